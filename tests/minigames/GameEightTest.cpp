// The figure-eight game: the turns and what they carry across the shared places, turns refused or
// lengthened while one runs, the solved bits raised by ring-2 turns only, deals worked out from the
// generator and never solved, the ring geometry meeting at the shared places, and layouts refused where
// they are set and read as stored from a record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "MiniGameFixture.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameEightLevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using MiniGameTest::Bytes;
using MiniGameTest::HeldObject;

namespace
{

using Ring = std::vector<std::int32_t>;

class GameEightTest : public MiniGameTest::MiniGameFixture
{
protected:
    // n 10, a 1, b 5, radius 100, every bit available; laid solved.
    CGGameEightLevelObject* Solved()
    {
        auto* p = Make<CGGameEightLevelObject>(EGLevObjClass_GameEight);
        p->m_fCircleRad = 100.0f;
        p->m_rcBall = CGRect(-10, -10, 10, 10);
        p->Skip();
        p->m_nFlags &= ~GEMINIGAME_SOLVED_FLAGS;
        return p;
    }
    static bool Turn(CGLevelObject* p, const char16_t* pszCmd)
    {
        Held<CGEvent> event(CommandString(pszCmd));
        p->OnEvent(event.get());
        return event->IsProcessed();
    }
    // Ticks until the running turn has ended.
    static void FinishTurn(CGGameEightLevelObject* p, int& nStamp)
    {
        for (int i = 0; i < 100 && p->GetAnimation() != EGEightTurn_None; ++i)
            p->OnTimeUpdate(++nStamp, 0.1f);
        ASSERT_EQ(p->GetAnimation(), EGEightTurn_None);
    }
    static bool Solved(const CGLevelObject* p)
    {
        return (p->m_nFlags & GEMINIGAME_SOLVED_FLAGS) == GEMINIGAME_SOLVED_FLAGS;
    }
};

} // namespace

TEST_F(GameEightTest, RingTwoTurnsCarryBallsAcrossAndReportTheSolution)
{
    HeldObject<CGGameEightLevelObject> game(Solved());
    int nStamp = 0;
    EXPECT_TRUE(Turn(game.get(), u"circle2_left"));
    EXPECT_EQ(game->GetMatched(), 8) << "ring 1's places 1 and 5 now hold kind 1";
    EXPECT_EQ(game->GetRings().Ring1(), (Ring{0, 1, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(game->GetRings().Ring2(), (Ring{0, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(game->GetAnimation(), EGEightTurn_Ring2Left);
    FinishTurn(game.get(), nStamp);
    EXPECT_FALSE(Solved(game.get()));
    EXPECT_TRUE(Turn(game.get(), u"circle2_right"));
    EXPECT_EQ(game->GetMatched(), 10);
    EXPECT_TRUE(Solved(game.get()));

    // Two left turns (the second during the first's animation), then two right turns.
    game->m_nFlags &= ~GEMINIGAME_SOLVED_FLAGS;
    FinishTurn(game.get(), nStamp);
    EXPECT_TRUE(Turn(game.get(), u"circle2_left"));
    game->OnTimeUpdate(++nStamp, 0.1f);
    EXPECT_TRUE(Turn(game.get(), u"circle2_left"));
    EXPECT_NEAR(game->GetRemainingAngle(), 2 * game->StepAngle() - 0.1f * 12.566371f / 10, 1e-5);
    FinishTurn(game.get(), nStamp);
    Turn(game.get(), u"circle2_right");
    Turn(game.get(), u"circle2_right");
    EXPECT_EQ(game->GetMatched(), 10);
    EXPECT_TRUE(Solved(game.get()));
}

TEST_F(GameEightTest, ATurnOfAnotherKindWaitsForTheRunningOne)
{
    HeldObject<CGGameEightLevelObject> game(Solved());
    int nStamp = 0;
    Turn(game.get(), u"circle2_right");
    const Ring ring1 = game->GetRings().Ring1();
    EXPECT_TRUE(Turn(game.get(), u"circle1_left")) << "refused, but taken";
    EXPECT_EQ(game->GetRings().Ring1(), ring1);
    EXPECT_EQ(game->GetAnimation(), EGEightTurn_Ring2Right);
    EXPECT_FLOAT_EQ(game->GetRemainingAngle(), game->StepAngle());
    Turn(game.get(), u"circle2_right");
    EXPECT_FLOAT_EQ(game->GetRemainingAngle(), 2 * game->StepAngle()) << "the same kind lengthens it";
    // One step takes half a second: two steps have run after seven ticks of 0.15 s, and the tick
    // after that ends the turn.
    for (int i = 0; i < 7; ++i)
        game->OnTimeUpdate(++nStamp, 0.15f);
    EXPECT_NE(game->GetAnimation(), EGEightTurn_None);
    game->OnTimeUpdate(++nStamp, 0.15f);
    EXPECT_EQ(game->GetAnimation(), EGEightTurn_None);
    EXPECT_TRUE(Turn(game.get(), u"circle1_left"));
    EXPECT_NE(game->GetRings().Ring1(), ring1);
    // Unknown command strings are taken too; other kinds go to the base.
    EXPECT_TRUE(Turn(game.get(), u"circle3_left"));
}

TEST_F(GameEightTest, RingOneTurnsNeverRaiseTheBits)
{
    HeldObject<CGGameEightLevelObject> game(Solved());
    int nStamp = 0;
    for (const char16_t* cmd : {u"circle1_left", u"circle1_right", u"circle1_right", u"circle1_left"})
    {
        Turn(game.get(), cmd);
        FinishTurn(game.get(), nStamp);
        EXPECT_EQ(game->GetRings().CountMatched(), 10);
        EXPECT_FALSE(Solved(game.get())) << "ring 1 stays solved, yet nothing is reported";
    }
}

TEST_F(GameEightTest, DealsFollowTheGeneratorAndNeverStartSolved)
{
    // The deal worked out here: 4 n turns drawn by rand() % 4 from the solved rings, again while ring 1
    // is solved.
    const auto Expected = [](unsigned seed, int n, int a, int b)
    {
        WinSrand(seed);
        Ring r1(n, 0), r2(n, 1);
        r2[a] = r2[b] = 0;
        do
        {
            for (int i = 0; i < 4 * n; ++i)
            {
                switch (WinRand() % 4)
                {
                case 0:
                    std::rotate(r1.begin(), r1.end() - 1, r1.end());
                    r2[a] = r1[a], r2[b] = r1[b];
                    break;
                case 1:
                    std::rotate(r1.begin(), r1.begin() + 1, r1.end());
                    r2[a] = r1[a], r2[b] = r1[b];
                    break;
                case 2:
                    std::rotate(r2.begin(), r2.begin() + 1, r2.end());
                    r1[a] = r2[a], r1[b] = r2[b];
                    break;
                default:
                    std::rotate(r2.begin(), r2.end() - 1, r2.end());
                    r1[a] = r2[a], r1[b] = r2[b];
                    break;
                }
            }
        } while (std::count(r1.begin(), r1.end(), 0) == n);
        return std::make_pair(r1, r2);
    };
    for (unsigned seed : {1u, 7u, 2026u})
    {
        SCOPED_TRACE(seed);
        HeldObject<CGGameEightLevelObject> game(Make<CGGameEightLevelObject>(EGLevObjClass_GameEight));
        const auto expected = Expected(seed, 10, 1, 5);
        WinSrand(seed);
        game->Reset();
        EXPECT_EQ(game->GetRings().Ring1(), expected.first);
        EXPECT_EQ(game->GetRings().Ring2(), expected.second);
        EXPECT_LT(game->GetMatched(), 10);
        EXPECT_EQ(game->GetMatched(), game->GetRings().CountMatched());
    }
    // Rings whose places are all shared cannot be left unsolved: the deal ends and says so.
    HeldObject<CGGameEightLevelObject> tiny(Make<CGGameEightLevelObject>(EGLevObjClass_GameEight));
    CEditParamValue value;
    value.SetInt(0);
    ASSERT_TRUE(tiny->SetParam(u"m_nIntersectID1", value));
    value.SetInt(1);
    ASSERT_TRUE(tiny->SetParam(u"m_nIntersectID2", value));
    value.SetInt(2);
    ASSERT_TRUE(tiny->SetParam(u"m_nBallsCount", value));
    EXPECT_EQ(tiny->GetMatched(), 2);
    EXPECT_TRUE(LogHas("shuffles left ring 1 solved"));
}

TEST_F(GameEightTest, TheRingsMeetAtTheSharedPlaces)
{
    HeldObject<CGGameEightLevelObject> game(Solved());
    game->InitGame();
    for (int nShared : {1, 5})
    {
        const CGVector3 p1 = game->Ring1Place(nShared);
        const CGVector3 p2 = game->Ring2Place(nShared);
        EXPECT_NEAR(p1.x, p2.x, 1e-3);
        EXPECT_NEAR(p1.y, p2.y, 1e-3);
    }
    // Ring 2 has ring 1's radius about its own centre.
    const CGVector3 c2 = game->GetCircle2Pos();
    const CGVector3 d = game->Ring2Place(3) - c2;
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 100.0f, 1e-3);
    // Hit area: both rings' boxes, a ball's half size beyond the radius.
    CGRect rc;
    ASSERT_TRUE(game->GetRect(&rc, false));
    EXPECT_FLOAT_EQ(rc.left, std::min(0.0f, c2.x) - 110.0f);
    EXPECT_FLOAT_EQ(rc.bottom, std::max(0.0f, c2.y) + 110.0f);
    EXPECT_TRUE(game->HitTest(0, 0, nullptr));
    EXPECT_FALSE(game->HitTest(rc.right + 1, 0, nullptr));
}

TEST_F(GameEightTest, LayoutsWithASharedPlaceOffTheRingsAreRefused)
{
    HeldObject<CGGameEightLevelObject> game(Solved());
    const struct
    {
        const char16_t* name;
        int value;
        bool taken;
    } cases[] = {
        {u"m_nIntersectID2", 10, false}, {u"m_nIntersectID1", -1, false}, {u"m_nBallsCount", 5, false},
        {u"m_nBallsCount", 0, false},    {u"m_nBallsCount", 65, false},   {u"m_nBallsCount", 6, true},
        {u"m_nIntersectID2", 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        const Ring before = game->GetRings().Ring1();
        CEditParamValue value;
        value.SetInt(c.value);
        EXPECT_EQ(game->SetParam(c.name, value), c.taken);
        CEditParamValue back;
        ASSERT_TRUE(game->GetParam(c.name, back));
        EXPECT_EQ(back.m_nValue == c.value, c.taken);
        if (!c.taken)
        {
            EXPECT_EQ(game->GetRings().Ring1(), before);
        }
    }
    EXPECT_EQ(game->GetRings().Ring1().size(), 6u);
}

TEST_F(GameEightTest, RecordsKeepTheRingsMidTurnAndLayoutsOffTheRingsAsStored)
{
    HeldObject<CGGameEightLevelObject> game(Solved());
    game->m_strTexFilename.Assign(u"balls.png");
    game->m_vScale.Set(2, 2, 1);
    WinSrand(4);
    game->InitGame();
    Turn(game.get(), u"circle2_left");
    game->OnTimeUpdate(1, 0.2f);
    const std::string first = Save(game.get());
    HeldObject<CGGameEightLevelObject> back(Reload<CGGameEightLevelObject>(first));
    EXPECT_EQ(Save(back.get()), first);
    EXPECT_EQ(back->GetRings().Ring1(), game->GetRings().Ring1());
    EXPECT_EQ(back->GetAnimation(), EGEightTurn_Ring2Left);
    EXPECT_FLOAT_EQ(back->GetRemainingAngle(), game->GetRemainingAngle());
    EXPECT_EQ(back->GetCircle2Pos(), game->GetCircle2Pos());

    // Version 2: no play state; version 3: a play state without rings, which stay empty until a
    // deal: turns, drawing and saving leave them alone.
    Held<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_GameEight;
    const std::string head = Save(base.get());
    // The fields up to the play state: n places, shared places a and b.
    const auto Layout = [](int nVersion, int n, int a, int b)
    {
        Bytes bytes;
        bytes.Int(nVersion).Str(u"old8").Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0);
        bytes.Str(u"b.png").Float(-8).Float(-8).Float(8).Float(8).Float(0).Float(0).Float(0).Float(0);
        bytes.Int(n).Float(50).Int(a).Int(b);
        return bytes;
    };
    HeldObject<CGGameEightLevelObject> two(Reload<CGGameEightLevelObject>(head + Layout(2, 6, 0, 3).s));
    EXPECT_EQ(two->m_nBallsCount, 6);
    EXPECT_TRUE(two->GetRings().Ring1().empty());
    Bytes v3 = Layout(3, 6, 0, 3);
    v3.Int(EGEightTurn_Ring1Left).Int(4).Float(1).Float(2).Float(0).Float(0.5f);
    HeldObject<CGGameEightLevelObject> three(Reload<CGGameEightLevelObject>(head + v3.s));
    EXPECT_EQ(three->GetMatched(), 4);
    EXPECT_TRUE(Turn(three.get(), u"circle2_right"));
    EXPECT_TRUE(three->GetRings().Ring2().empty());
    three->Render(m_renderer);
    three->Reset();
    EXPECT_EQ(three->GetRings().Ring1().size(), 6u);
    EXPECT_LT(three->GetMatched(), 6);

    // Whole records holding what play cannot make load as stored and write back as read; the game then
    // turns nothing, draws what it read, and skips only where the layout holds. Only a record cut
    // short fails.
    const auto End = [](Bytes bytes) { return bytes.Int(0).Int(0).Float(0).Float(0).Float(0).Float(0); };
    const struct
    {
        const char* what;
        Bytes bytes;
        const char* log;
        bool loads, skips;
    } cases[] = {
        {"a shared place off the rings", End(Layout(4, 6, 0, 6).Int(0)), "places 0 and 6 are not both", true,
         false},
        {"no places", End(Layout(4, 0, 0, 0).Int(0)), "places 0 and 0 are not both on rings of 0", true,
         false},
        {"saved rings of another size", End(Layout(4, 6, 0, 3).Int(4).Raw(std::string(8 * 4, '\0'))), nullptr,
         true, true},
        {"rings off a layout off the rings", End(Layout(4, 70, 0, 80).Int(2).Raw(std::string(8 * 2, '\1'))),
         "places 0 and 80 are not both on rings of 70", true, false},
        {"cut short", Layout(4, 6, 0, 3).Int(0), nullptr, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool blLoaded = !c.loads;
        HeldObject<CGLevelObject> bad(Load(head + c.bytes.s, &blLoaded));
        EXPECT_EQ(blLoaded, c.loads);
        if (c.log)
        {
            EXPECT_TRUE(LogHas(c.log)) << c.log;
        }
        if (c.loads)
        {
            EXPECT_EQ(Save(bad.get()), head + c.bytes.s) << "written back as read";
        }
        auto* pEight = static_cast<CGGameEightLevelObject*>(bad.get());
        const std::vector<std::int32_t> ring1 = pEight->GetRings().Ring1();
        Turn(bad.get(), u"circle1_left");
        EXPECT_EQ(pEight->GetRings().Ring1(), ring1) << "nothing turned";
        bad->OnTimeUpdate(1, 0.1f);
        EXPECT_TRUE(bad->Render(m_renderer));
        pEight->Skip();
        EXPECT_EQ(pEight->GetRings().Ring1(), c.skips ? std::vector<std::int32_t>(6, 0) : ring1);
    }
}
