// The ring puzzle on quads standing in for rings (device-less renderer): alignment to 0 or to the first
// ring, the nearest ring hovered, a click turning by the click angle across 2 pi, a drag that returns
// to the press point turning no click step, a skip that leaves the rings playable, a player's solve
// that does not, seeded deals (kept when they line the rings up, until a leave wins them) and deals
// with a click angle that gives no whole count of steps, and the record: byte for byte, version 1 without
// angles, a ring dropped on reading taking its angle along, a solved mark kept only over rings lined up.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MiniGameFixture.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameRingsLevelObject.h"
#include "platform/WinText.h"
#include "render/ExpGeometryRecord.h"
#include "tools/common/QuadGeometry.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

// The game stands at (400, 300); the outer ring is 200 units wide at depth 5, the inner 100 wide at 1.
constexpr float X = 400.0f, Y = 300.0f;

class RingsTest : public MiniGameTest::MiniGameFixture
{
protected:
    CGExpSimpleGeometryR* Quad(const char16_t* pszID, float fSize, float z)
    {
        return QuadGeometry::MakeDrawable(QuadGeometry::Desc(pszID).Size(fSize, fSize).Z(z), m_renderer);
    }
    // The two rings at the angles given.
    CGGameRingsLevelObject* Rings(float fOuter, float fInner)
    {
        auto* p = Make<CGGameRingsLevelObject>(EGLevObjClass_GameRings);
        p->m_vPos.Set(X, Y, 0);
        const struct
        {
            const char16_t* id;
            float size, z, angle;
        } rings[] = {{u"ring_outer", 200, 5, fOuter}, {u"ring_inner", 100, 1, fInner}};
        for (const auto& r : rings)
        {
            Held<CGExpSimpleGeometryR> normal(Quad(r.id, r.size, r.z));
            Held<CGExpSimpleGeometryR> hover(Quad(r.id, r.size, r.z));
            p->AddRing(normal.get(), hover.get(), r.angle);
        }
        p->RecalcGameRect();
        return p;
    }
    // A click: the mouse over the point, pressed and released there.
    static void ClickAt(CGGameRingsLevelObject* p, float x, float y)
    {
        p->OnMouseMove(x, y, 0);
        p->OnMouseLBtnDown(x, y, 1);
        p->OnMouseLBtnUp(x, y, 0);
    }
    std::string BaseRecord()
    {
        Held<CGLevelObject> base(new CGLevelObject());
        base->m_nCLSID = EGLevObjClass_GameRings;
        return Save(base.get());
    }
};

TEST_F(RingsTest, AlignedRingsSolveAndSnapHome)
{
    const struct
    {
        const char* what;
        bool fixedZero;
        float outer, inner;
        bool solved;
    } cases[] = {
        {"0.1 and 6.2 about 0", true, 0.1f, 6.2f, true},
        {"0.2 is off 0", true, 0.0f, 0.2f, false},
        {"both at 1.0, not about 0", true, 1.0f, 1.0f, false},
        {"both at 1.0 about the first", false, 1.0f, 1.0f, true},
        {"1.0 and 1.2 about the first", false, 1.0f, 1.2f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameRingsLevelObject> game(Rings(c.outer, c.inner));
        game->m_blFixedZeroAngle = c.fixedZero;
        EXPECT_EQ(game->IsSolved(), c.solved);
        EXPECT_EQ(game->IsSolvedMark(), c.solved);
        EXPECT_EQ(game->IsSolvedFlagRaised(), c.solved);
        if (c.solved)
        {
            EXPECT_EQ(game->Ring(0).fAngle, 0.0f);
            EXPECT_EQ(game->Ring(1).fAngle, 0.0f);
        }
        else
            EXPECT_EQ(game->Ring(1).fAngle, c.inner) << "a failed test changes nothing";
    }
}

TEST_F(RingsTest, AClickTurnsTheNearestRingAcrossTwoPi)
{
    HeldObject<CGGameRingsLevelObject> game(Rings(3.0f, 6.2f));
    EXPECT_EQ(game->m_rcGame, CGRect(-100, -100, 100, 100, 5));
    // Where the two overlap the inner, nearer one answers; outside it the outer one.
    game->OnMouseMove(X + 10, Y, 0);
    EXPECT_EQ(game->GetHoveredRing(), 1);
    game->OnMouseMove(X + 80, Y, 0);
    EXPECT_EQ(game->GetHoveredRing(), 0);
    // Off every ring the hover stays.
    game->OnMouseMove(X + 150, Y, 0);
    EXPECT_EQ(game->GetHoveredRing(), 0);
    ClickAt(game.get(), X + 10, Y + 10);
    EXPECT_FLOAT_EQ(game->Ring(1).fAngle, 6.2f + 0.31415927f - CGGameRingsLevelObject::TWO_PI);
    EXPECT_EQ(game->Ring(0).fAngle, 3.0f);
    EXPECT_FALSE(game->IsSolvedMark());
    EXPECT_TRUE(game->IsClickConsumed());
}

TEST_F(RingsTest, ADragBackToThePressPointTurnsNoClickStep)
{
    HeldObject<CGGameRingsLevelObject> game(Rings(3.0f, 2.0f));
    game->OnMouseMove(X + 60, Y - 60, 0);
    ASSERT_EQ(game->GetHoveredRing(), 0);
    game->OnMouseLBtnDown(X + 60, Y - 60, 1);
    // Above the centre, rightwards turns forward: 20 units of a 200-unit ring are a tenth of pi.
    game->OnMouseMove(X + 80, Y - 60, 1);
    EXPECT_NEAR(game->Ring(0).fAngle, 3.0f + 0.31415927f, 1e-5);
    game->OnMouseMove(X + 60, Y - 60, 1);
    game->OnMouseLBtnUp(X + 60, Y - 60, 0);
    EXPECT_NEAR(game->Ring(0).fAngle, 3.0f, 1e-5);
    // Below the centre the same move turns back.
    game->OnMouseLBtnDown(X + 60, Y + 60, 1);
    game->OnMouseMove(X + 80, Y + 60, 1);
    EXPECT_NEAR(game->Ring(0).fAngle, 3.0f - 0.31415927f, 1e-5);
    game->OnMouseLBtnUp(X + 80, Y + 60, 0);
    // A drag of more than two whole turns in one move (a thin ring, a fast hand), 10.5 pi here, still
    // leaves the angle inside [0, 2 pi], where one step of the wrap would leave it past 2 pi: a ring
    // drawn home must count as home.
    const float fBefore = game->Ring(0).fAngle;
    game->OnMouseLBtnDown(X + 60, Y - 60, 1);
    game->OnMouseMove(X + 2160, Y - 60, 1);
    EXPECT_GE(game->Ring(0).fAngle, 0.0f);
    EXPECT_LE(game->Ring(0).fAngle, CGGameRingsLevelObject::TWO_PI);
    EXPECT_NEAR(game->Ring(0).fAngle, std::fmod(fBefore + 10.5f * 3.1415927f, CGGameRingsLevelObject::TWO_PI),
                1e-4);
    game->OnMouseLBtnUp(X + 2160, Y - 60, 0);
}

TEST_F(RingsTest, ASkipLeavesTheRingsPlayableAPlayersSolveDoesNot)
{
    HeldObject<CGGameRingsLevelObject> game(Rings(3.0f, 2.0f));
    Held<CGEvent> skip(CommandString(GEMINIGAME_SKIP_COMMAND));
    game->OnEvent(skip.get());
    EXPECT_TRUE(skip->IsProcessed());
    EXPECT_EQ(game->Ring(0).fAngle, 0.0f);
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    EXPECT_FALSE(game->IsSolvedMark());
    ClickAt(game.get(), X + 80, Y);
    EXPECT_FLOAT_EQ(game->Ring(0).fAngle, 0.31415927f);
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);

    // Nineteen more clicks bring the outer ring round to 2 pi: aligned, solved by the player.
    for (int i = 0; i < 19 && !game->IsSolvedMark(); ++i)
        ClickAt(game.get(), X + 80, Y);
    ASSERT_TRUE(game->IsSolvedMark());
    EXPECT_EQ(game->GetHoveredRing(), -1);
    ClickAt(game.get(), X + 80, Y);
    game->OnMouseLBtnDown(X + 80, Y, 1);
    game->OnMouseMove(X + 90, Y - 50, 1);
    EXPECT_EQ(game->Ring(0).fAngle, 0.0f) << "solved: the mouse changes nothing";
}

TEST_F(RingsTest, SeededDealsAndClickAnglesWithoutAWholeCount)
{
    const struct
    {
        float click;
        int steps; // 0: every ring at 0
    } cases[] = {
        {0.31415927f, 20}, {1.0f, 6}, {0.0f, 0}, {1e-30f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
        {-0.5f, -12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.click);
        HeldObject<CGGameRingsLevelObject> game(Rings(1.0f, 1.0f));
        game->m_fClickAngle = c.click;
        WinSrand(17);
        game->Reset();
        WinSrand(17);
        for (int i = 0; i < 2; ++i)
        {
            const int k =
                static_cast<int>(static_cast<float>(WinRand()) / 32768.0f * static_cast<float>(c.steps));
            const float expected = c.steps != 0 ? static_cast<float>(k) * c.click : 0.0f;
            EXPECT_EQ(game->Ring(i).fAngle, expected) << i;
            EXPECT_TRUE(std::isfinite(game->Ring(i).fAngle));
        }
        EXPECT_FALSE(game->IsSolvedMark());
    }
}

// A deal that lines the rings up is kept as dealt, unsolved: the next release or leave wins it.
TEST_F(RingsTest, ADealThatLinesTheRingsUpIsKept)
{
    // Half-turn steps: each ring at 0 or pi, both at 0 (lined up) in one deal of four.
    constexpr float HALF_TURN = 3.1415927f;
    int nLinedUp = 0;
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        HeldObject<CGGameRingsLevelObject> game(Rings(1.0f, 1.0f));
        game->m_fClickAngle = HALF_TURN;
        WinSrand(seed);
        const bool blFirstZero = WinRand() / 32768.0f * 2.0f < 1.0f;
        const bool blSecondZero = WinRand() / 32768.0f * 2.0f < 1.0f;
        WinSrand(seed);
        game->Reset();
        EXPECT_EQ(game->Ring(0).fAngle, blFirstZero ? 0.0f : HALF_TURN);
        EXPECT_EQ(game->Ring(1).fAngle, blSecondZero ? 0.0f : HALF_TURN);
        EXPECT_FALSE(game->IsSolvedMark());
        EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, 0);
        if (!(blFirstZero && blSecondZero))
            continue;
        ++nLinedUp;
        game->OnMouseLeave(0, 0, 0);
        EXPECT_TRUE(game->IsSolvedMark());
        EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    }
    EXPECT_GT(nLinedUp, 0) << "some seed's deal lined the rings up";
}

TEST_F(RingsTest, ASolvedMarkIsKeptOnlyOverRingsLinedUp)
{
    const struct
    {
        float outer, inner;
        bool kept;
    } cases[] = {{0.0f, 0.0f, true}, {0.05f, 6.25f, true}, {0.0f, 3.0f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.outer << " " << c.inner);
        HeldObject<CGGameRingsLevelObject> game(Rings(0.0f, 0.0f));
        // The play state: an angle per ring and the solved mark.
        HeldObject<CGGameRingsLevelObject> read(Reload<CGGameRingsLevelObject>(
            WithState(game.get(), 12, Bytes().Float(c.outer).Float(c.inner).Int(1))));
        EXPECT_EQ(read->IsSolvedMark(), c.kept);
        // A game whose mark was dropped still plays: a click turns a ring.
        ClickAt(read.get(), X + 80, Y);
        EXPECT_EQ(read->Ring(0).fAngle != c.outer, !c.kept);
    }
}

TEST_F(RingsTest, RecordsByteForByteOldOnesAndDroppedRings)
{
    HeldObject<CGGameRingsLevelObject> game(Rings(2.5f, 4.0f));
    const std::string first = Save(game.get());
    HeldObject<CGGameRingsLevelObject> back(Reload<CGGameRingsLevelObject>(first));
    EXPECT_EQ(Save(back.get()), first);
    ASSERT_EQ(back->GetRingCount(), 2);
    EXPECT_EQ(back->Ring(1).fAngle, 4.0f);
    EXPECT_EQ(std::u16string(back->Ring(0).pNormal->GetID()), u"ring_outer");

    // Three ring records, the middle one without geometry; version 2 keeps the angles of the kept ones.
    Held<CGExpSimpleGeometryR> a(Quad(u"a", 50, 0)), b(Quad(u"b", 80, 0));
    for (int version : {1, 2})
    {
        SCOPED_TRACE(version);
        std::string block = Bytes().Int(version).Str(u"rings").Float(1).Float(2).Float(3).s;
        block += Bytes().Float(0).Float(0).Float(0).Float(0).Float(0).Float(0.1f).Float(0.3f).s;
        block += std::string(1, '\0') + Bytes().Int(3).s;
        block += WriteWith(
            [&](CGFile& file)
            {
                CGRecordWriter out(file);
                GEExp_WriteRenderGeometry(out, a.get());
                GEExp_WriteRenderGeometry(out, nullptr);
                GEExp_WriteRenderGeometry(out, nullptr);
                GEExp_WriteRenderGeometry(out, nullptr);
                GEExp_WriteRenderGeometry(out, nullptr);
                GEExp_WriteRenderGeometry(out, b.get());
                return out.Ok();
            });
        if (version >= 2)
            block += Bytes().Float(1.5f).Float(9.0f).Float(2.5f).Int(1).s;
        HeldObject<CGGameRingsLevelObject> read(Reload<CGGameRingsLevelObject>(BaseRecord() + block));
        ASSERT_EQ(read->GetRingCount(), 2);
        EXPECT_EQ(read->Ring(0).fAngle, version >= 2 ? 1.5f : 0.0f);
        EXPECT_EQ(read->Ring(1).fAngle, version >= 2 ? 2.5f : 0.0f);
        EXPECT_EQ(read->Ring(1).pNormal, nullptr);
        // The mark is dropped: the rings stand apart (1.5 and 2.5, against the first ring's angle).
        EXPECT_FALSE(read->IsSolvedMark());
        EXPECT_FALSE(read->m_blFixedZeroAngle);
    }
}

} // namespace
