// The gear train on quads standing in for gears (device-less renderer): meshing by the module and the
// teeth, the train turning at the ratio of the teeth, a dropped gear snapping onto the earliest free
// axis within the tolerance or going home, the complete chain refusing presses, saved indices off their
// arrays ignored, and the record: byte for byte, and version 2 with the gears' state and no axes. A
// press takes a gear anywhere on it (its hub hole too), a click on a free axle puts the carried gear
// there wherever it was taken, and teeth counts a record may hold never overflow.

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "core/WorkBudget.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameGearWheelLevelObject.h"
#include "tools/common/QuadGeometry.h"
#include "tools/common/RingGeometry.h"

#include <climits>
#include <cmath>

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

// The game's local origin (the rectangle's left-top corner) is at (100, 100).
constexpr float OX = 100.0f, OY = 100.0f;

class GearWheelTest : public MiniGameTest::MiniGameFixture
{
protected:
    struct SGear
    {
        int teeth;
        CGVector3 axis, def;
        bool movable;
    };
    // A train of module 4 with the gears given, dealt.
    CGGameGearWheelLevelObject* Train(std::initializer_list<SGear> gears)
    {
        auto* p = Make<CGGameGearWheelLevelObject>(EGLevObjClass_GameGearWheel);
        p->m_vPos.Set(OX - 10, OY - 20, 0);
        p->m_rcGame = CGRect(10, 20, 610, 420);
        p->m_fModule = 4;
        for (const SGear& g : gears)
        {
            const int i = p->AddArrayElement(u"m_arrWheels");
            CGGearWheel* pWheel = p->Wheel(i);
            Held<CGExpSimpleGeometryR> quad(
                QuadGeometry::MakeDrawable(QuadGeometry::Desc(u"gear").Size(30, 30), m_renderer));
            pWheel->SetGeometry(quad.get());
            pWheel->m_nTooth = g.teeth;
            pWheel->m_vAxisPos = g.axis;
            pWheel->m_vDefPos = g.def;
            pWheel->m_blDrag = g.movable;
        }
        p->Reset();
        return p;
    }
    // A press at a point of the game's local space.
    static bool Press(CGGameGearWheelLevelObject* p, float x, float y)
    {
        p->OnMouseMove(OX + x, OY + y, 0);
        return p->OnMouseLBtnDown(OX + x, OY + y, 1);
    }
    // Picks the gear at its place, carries it to (x, y) and drops it there.
    static void Carry(CGGameGearWheelLevelObject* p, const CGVector3& from, float x, float y)
    {
        Press(p, from.x, from.y);
        p->OnMouseMove(OX + x, OY + y, 0);
        p->OnMouseLBtnDown(OX + x, OY + y, 1);
    }
};

TEST_F(GearWheelTest, GearsMeshByTheModuleAndTheirTeeth)
{
    HeldObject<CGGameGearWheelLevelObject> train(Train({{10, {}, {}, false}, {20, {}, {}, false}}));
    const struct
    {
        float distance;
        bool meshes;
    } cases[] = {{60, true}, {58.5f, true}, {61.9f, true}, {62, false}, {57.5f, false}};
    for (const auto& c : cases)
    {
        train->Wheel(1)->m_vCurPos = CGVector3(0, c.distance, 0);
        EXPECT_EQ(train->Meshes(*train->Wheel(0), *train->Wheel(1)), c.meshes) << c.distance;
    }
}

TEST_F(GearWheelTest, TheTrainTurnsAtTheRatioOfTheTeeth)
{
    // Fixed gears laid at their meshing distances: the chain is complete from the start.
    HeldObject<CGGameGearWheelLevelObject> train(
        Train({{12, {0, 0, 0}, {}, false}, {24, {72, 0, 0}, {}, false}, {6, {72, 60, 0}, {}, false}}));
    ASSERT_TRUE(train->IsComplete());
    EXPECT_EQ(train->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    train->OnTimeUpdate(1, 0.25f);
    train->OnTimeUpdate(2, 0.75f);
    EXPECT_FLOAT_EQ(train->Wheel(0)->m_fAngle, 1.0f);
    EXPECT_FLOAT_EQ(train->Wheel(1)->m_fAngle, -0.5f);
    EXPECT_FLOAT_EQ(train->Wheel(2)->m_fAngle, 2.0f);
    // A complete chain takes no more presses.
    EXPECT_FALSE(Press(train.get(), 72, 0));
    EXPECT_FALSE(train->IsClickConsumed());
    EXPECT_EQ(train->GetHeldWheel(), -1);
}

// A tick walks every gear to turn the meshed ones, and counts that walk as work done.
TEST_F(GearWheelTest, ATickCountsEveryGearItWalks)
{
    constexpr int GEARS = 1000;
    HeldObject<CGGameGearWheelLevelObject> train(Train({{12, {0, 0, 0}, {}, false}}));
    for (int i = 1; i < GEARS; ++i)
        train->AddArrayElement(u"m_arrWheels");
    train->Reset();
    const std::int64_t before = CGWorkMeter::Read();
    train->OnTimeUpdate(1, 0.25f);
    EXPECT_GE(CGWorkMeter::Read() - before, GEARS);
}

TEST_F(GearWheelTest, ADroppedGearSnapsOntoTheEarliestFreeAxisNearIt)
{
    const struct
    {
        const char* what;
        float dx, dy;
        bool hooked;
    } cases[] = {
        {"9 off in x and y", 9, 9, true}, {"10 off in x", 10, 0, false}, {"10 off in y", 0, -10, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameGearWheelLevelObject> train(
            Train({{10, {0, 0, 0}, {}, false}, {20, {60, 0, 0}, {300, 300, 0}, true}}));
        ASSERT_FALSE(train->IsComplete());
        Carry(train.get(), CGVector3(300, 300, 0), 60 + c.dx, c.dy);
        EXPECT_EQ(train->GetHeldWheel(), -1);
        const CGGearWheel* pWheel = train->Wheel(1);
        EXPECT_EQ(pWheel->m_nAxis, c.hooked ? 1 : -1);
        EXPECT_EQ(train->GetAxes()[1].nWheel, c.hooked ? 1 : -1);
        EXPECT_EQ(pWheel->m_vCurPos.x, c.hooked ? 60.0f : 300.0f);
        EXPECT_EQ(train->IsComplete(), c.hooked);
    }

    // Two free axes within reach: the earlier in the list takes the gear.
    HeldObject<CGGameGearWheelLevelObject> two(Train({{10, {0, 0, 0}, {}, false},
                                                      {10, {40, 0, 0}, {200, 200, 0}, true},
                                                      {10, {46, 0, 0}, {300, 200, 0}, true}}));
    Carry(two.get(), CGVector3(300, 200, 0), 44, 0);
    EXPECT_EQ(two->Wheel(2)->m_nAxis, 1);
    // Picked off its axis again, the gear leaves it free.
    Press(two.get(), 40, 0);
    EXPECT_EQ(two->GetHeldWheel(), 2);
    EXPECT_EQ(two->GetAxes()[1].nWheel, -1);
    // A fixed gear is not picked up, and the press is still taken.
    two->OnMouseLeave(0, 0, 0);
    EXPECT_TRUE(Press(two.get(), 0, 0));
    EXPECT_EQ(two->GetHeldWheel(), -1);
}

TEST_F(GearWheelTest, SavedIndicesOffTheirArraysAreIgnored)
{
    HeldObject<CGGameGearWheelLevelObject> train(
        Train({{10, {0, 0, 0}, {}, false}, {0, {40, 0, 0}, {200, 200, 0}, true}}));
    train->Axes()[0].nWheel = 99;
    train->Axes()[1].nWheel = -7;
    train->Wheel(1)->m_nAxis = 3;
    const std::string bytes = Save(train.get());
    HeldObject<CGGameGearWheelLevelObject> back(Reload<CGGameGearWheelLevelObject>(bytes));
    EXPECT_EQ(Save(back.get()), bytes);
    back->CheckChain();
    EXPECT_FALSE(back->IsComplete());
    EXPECT_TRUE(back->Render(m_renderer));
    Press(back.get(), 200, 200);
    back->OnMouseLeave(0, 0, 0);
    back->OnTimeUpdate(1, 0.5f);
    // A gear without teeth on an odd axis turns by 0 and draws without the half-tooth turn.
    back->Skip();
    EXPECT_EQ(back->Wheel(1)->m_nAxis, 1);
    back->OnTimeUpdate(2, 0.5f);
    EXPECT_EQ(back->Wheel(1)->m_fAngle, 0.0f);
    EXPECT_TRUE(back->Render(m_renderer));
}

TEST_F(GearWheelTest, RecordsInPlayAndOfVersionTwo)
{
    HeldObject<CGGameGearWheelLevelObject> train(
        Train({{10, {0, 0, 0}, {}, false}, {20, {60, 0, 0}, {300, 300, 0}, true}}));
    train->m_strSndFilename.Assign(u"hook");
    Press(train.get(), 300, 300);
    train->OnMouseMove(OX + 250, OY + 210, 0);
    train->OnTimeUpdate(1, 0.3f);
    const std::string first = Save(train.get());
    HeldObject<CGGameGearWheelLevelObject> back(Reload<CGGameGearWheelLevelObject>(first));
    EXPECT_EQ(Save(back.get()), first);
    EXPECT_EQ(back->Wheel(1)->m_vCurPos.x, 250.0f);
    EXPECT_FLOAT_EQ(back->Wheel(0)->m_fAngle, 0.3f);
    EXPECT_EQ(back->GetAxes().size(), 2u);
    CEditParamValue value;
    ASSERT_TRUE(back->Wheel(1)->GetParam(u"m_vDefPos", value));
    EXPECT_EQ(value.m_vVector3.x, 300.0f);

    // Version 2: the gears' state, and axes only as many as the game holds (none after making it).
    std::string v2 = first;
    const std::size_t nState = 2 * (4 + 4 + 4 + 12);
    v2.resize(v2.size() - 4 - 2 * 20 - 4 - nState);
    Bytes state;
    state.Float(0.5f).Int(1).Int(0).Float(0).Float(0).Float(0);
    state.Float(0.25f).Int(0).Int(-1).Float(7).Float(8).Float(0).Int(1);
    // The game's block opens with its version and name.
    const std::size_t nHead = first.find(Bytes().Int(3).Str(u"gearwheel_").s);
    ASSERT_NE(nHead, std::string::npos);
    v2.replace(nHead, 4, Bytes().Int(2).s);
    HeldObject<CGGameGearWheelLevelObject> old(Reload<CGGameGearWheelLevelObject>(v2 + state.s));
    ASSERT_EQ(old->GetWheelCount(), 2);
    EXPECT_EQ(old->Wheel(0)->m_fAngle, 0.5f);
    EXPECT_TRUE(old->Wheel(0)->m_blMeshed);
    EXPECT_EQ(old->Wheel(1)->m_nAxis, -1);
    EXPECT_EQ(old->Wheel(1)->m_vCurPos.y, 8.0f);
    EXPECT_TRUE(old->GetAxes().empty());
    EXPECT_TRUE(old->IsComplete());
}

TEST_F(GearWheelTest, APressAnywhereOnAGearTakesIt)
{
    // A ring of radius 20 with a hub hole of radius 8; 10 teeth of module 4 reach out to 24.
    const struct
    {
        const char* what;
        float dx, dy;
        bool taken;
    } cases[] = {{"its hub hole", 0, 0, true},
                 {"its ring", 15, 0, true},
                 {"between its teeth", 0, -22, true},
                 {"beyond its teeth", 25, 0, false},
                 {"beside it", 18, 18, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameGearWheelLevelObject> train(
            Train({{10, {0, 0, 0}, {}, false}, {10, {40, 0, 0}, {300, 300, 0}, true}}));
        Held<CGExpSimpleGeometryR> ring(
            RingGeometry::MakeDrawable(RingGeometry::Desc(u"ring").Radii(8, 20), m_renderer));
        train->Wheel(1)->SetGeometry(ring.get());
        EXPECT_EQ(Press(train.get(), 300 + c.dx, 300 + c.dy), c.taken);
        EXPECT_EQ(train->GetHeldWheel(), c.taken ? 1 : -1);
    }
    // A gear without a drawable is not taken, even at its centre.
    HeldObject<CGGameGearWheelLevelObject> bare(
        Train({{10, {0, 0, 0}, {}, false}, {10, {40, 0, 0}, {300, 300, 0}, true}}));
    bare->Wheel(1)->SetGeometry(nullptr);
    EXPECT_FALSE(Press(bare.get(), 300, 300));
    EXPECT_EQ(bare->GetHeldWheel(), -1);
}

TEST_F(GearWheelTest, AClickOnAFreeAxleTakesTheCarriedGearWhereverItWasHeld)
{
    // Gear 1 taken 12 right of its centre (beyond the tolerance of 10); axes 1 and 2 free.
    const struct
    {
        const char* what;
        float x, y; // the dropping click, local
        int axis;   // where gear 1 ends, -1 home
    } cases[] = {
        {"on axle 1", 40, 0, 1},
        {"near axle 2", 86, 5, 2},
        {"with its centre on axle 1, the click beside it", 52, 0, 1},
        {"away from every axle", 200, 100, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameGearWheelLevelObject> train(Train({{10, {0, 0, 0}, {}, false},
                                                            {10, {40, 0, 0}, {300, 300, 0}, true},
                                                            {10, {80, 0, 0}, {400, 300, 0}, true}}));
        Press(train.get(), 312, 300);
        ASSERT_EQ(train->GetHeldWheel(), 1);
        Press(train.get(), c.x, c.y);
        const CGGearWheel* pWheel = train->Wheel(1);
        EXPECT_EQ(pWheel->m_nAxis, c.axis);
        EXPECT_EQ(pWheel->m_vCurPos.x, c.axis < 0 ? 300.0f : 40.0f * static_cast<float>(c.axis));
        EXPECT_EQ(train->GetHeldWheel(), -1);
    }
}

TEST_F(GearWheelTest, TeethCountsOfARecordNeverOverflow)
{
    // Two wheels of INT_MAX teeth (and one of INT_MIN), as a record may hold them: meshing, laying out
    // and driving compute with them without overflowing.
    HeldObject<CGGameGearWheelLevelObject> train(Train({{INT_MAX, {0, 0, 0}, {}, false},
                                                        {INT_MAX, {60, 0, 0}, {}, false},
                                                        {INT_MIN, {90, 0, 0}, {}, false}}));
    HeldObject<CGGameGearWheelLevelObject> back(Reload<CGGameGearWheelLevelObject>(Save(train.get())));
    ASSERT_EQ(back->Wheel(1)->m_nTooth, INT_MAX);
    // Laid out as the gears were added: gear 1 at its meshing distance from gear 0, 2^33 units away.
    EXPECT_EQ(back->Wheel(1)->m_vCurPos.x, 8589934592.0f);
    EXPECT_TRUE(back->Meshes(*back->Wheel(0), *back->Wheel(1)));
    back->CheckChain();
    EXPECT_FALSE(back->IsComplete());
    back->RecalcPositions();
    EXPECT_TRUE(std::isfinite(back->Wheel(1)->m_vAxisPos.x));
    EXPECT_TRUE(std::isfinite(back->Wheel(2)->m_vAxisPos.x));
    back->OnTimeUpdate(1, 0.5f);
    EXPECT_TRUE(back->Render(m_renderer));
}

// The game keeps the carried gear by its index: a gear removed from the array lets go of the carried
// one, whose index would now name another gear (that gear would follow the mouse instead).
TEST_F(GearWheelTest, RemovingAGearLetsGoOfTheCarriedOne)
{
    HeldObject<CGGameGearWheelLevelObject> game(
        Train({{12, {100, 100, 0}, {100, 100, 0}, false}, {24, {172, 100, 0}, {300, 300, 0}, true},
               {12, {244, 100, 0}, {400, 300, 0}, true}}));
    ASSERT_TRUE(Press(game.get(), 400, 300));
    ASSERT_EQ(game->GetHeldWheel(), 2);
    ASSERT_TRUE(game->RemoveArrayElement(u"m_arrWheels", 0));
    EXPECT_EQ(game->GetHeldWheel(), -1);
    const CGVector3 vBefore = game->Wheel(1)->m_vCurPos;
    game->OnMouseMove(OX + 450, OY + 350, 0);
    EXPECT_EQ(game->Wheel(1)->m_vCurPos, vBefore) << "no gear follows the mouse";
}

} // namespace
