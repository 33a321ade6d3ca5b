// The figure-eight game: the turns and what they carry across the shared places, turns refused or
// lengthened while one runs, the solved bits raised by ring-2 turns only, deals worked out from the
// generator and never solved, any layout dealt within the work budget, the ring geometry meeting at the
// shared places, and records holding what play cannot make turned and skipped as they stand.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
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

// Any count of places and any shared places are taken and dealt: a deal costs a unit of the work budget
// a place laid and a turn made, so that one past the budget is cut where it ends.
TEST_F(GameEightTest, AnyLayoutIsTakenAndDealtWithinTheWorkBudget)
{
    HeldObject<CGGameEightLevelObject> game(Solved());
    const struct
    {
        const char16_t* name;
        int value;
        std::size_t places;
        const char* log;
    } cases[] = {
        {u"m_nBallsCount", 65, 65, nullptr},
        {u"m_nBallsCount", 4000, 4000, nullptr},
        {u"m_nBallsCount", 6, 6, nullptr},
        {u"m_nIntersectID2", 6, 6, nullptr}, // a shared place off the rings
        {u"m_nBallsCount", 0, 0, nullptr},
        {u"m_nBallsCount", -3, 0, nullptr},
        {u"m_nBallsCount", 3000000, 3000000,
         "the shuffle of 3000000 places is cut where the work budget ends"},
        {u"m_nBallsCount", INT_MAX, 0, "rings of 2147483647 places are past the work budget; none are laid"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        CEditParamValue value;
        value.SetInt(c.value);
        EXPECT_TRUE(game->SetParam(c.name, value));
        CEditParamValue back;
        ASSERT_TRUE(game->GetParam(c.name, back));
        EXPECT_EQ(back.m_nValue, c.value);
        EXPECT_EQ(game->GetRings().Ring1().size(), c.places);
        EXPECT_EQ(game->GetRings().Ring2().size(), c.places);
        EXPECT_EQ(game->GetMatched(), game->GetRings().CountMatched());
        if (c.places > 0)
        {
            EXPECT_LT(game->GetMatched(), static_cast<int>(c.places)) << "dealt unsolved";
        }
        if (c.log)
        {
            EXPECT_TRUE(LogHas(c.log)) << c.log;
        }
    }
}

TEST_F(GameEightTest, RecordsKeepTheRingsMidTurnAndOlderOnesWaitForADeal)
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
}

// A record may hold what play cannot make: rings of another size than n, a shared place off them, a
// negative ring size (no rings; the fields after it read in step). Such a game loads, turns the rings
// as they stand, passing over a shared place off them, and its skip lays n places where it can and
// always reports the game solved.
TEST_F(GameEightTest, ADamagedGameTurnsItsRingsAsStoredAndSkips)
{
    Held<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_GameEight;
    base->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
    const std::string head = Save(base.get());
    // n places, shared places a and b, then the rings: ring 1 and ring 2 of the same size (none for
    // an empty list); the play state after them: no turn running, matched 4.
    const auto Record = [](int n, int a, int b, std::int32_t nSize, const Ring& r1, const Ring& r2)
    {
        Bytes bytes;
        bytes.Int(4).Str(u"hurt8").Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(0);
        bytes.Str(u"b.png").Float(-8).Float(-8).Float(8).Float(8).Float(0).Float(0).Float(0).Float(0);
        bytes.Int(n).Float(50).Int(a).Int(b).Int(nSize);
        for (const Ring* pRing : {&r1, &r2})
            for (std::int32_t nKind : *pRing)
                bytes.Int(nKind);
        return bytes.Int(EGEightTurn_None).Int(4).Float(0).Float(0).Float(0).Float(0);
    };
    const struct
    {
        const char* what;
        Bytes bytes;
        Ring turned1, turned2; // after "circle1_left"
        Ring skipped2;
        int matched; // after the skip
        bool asRead; // written back as read
    } cases[] = {
        {"a shared place off the rings",
         Record(6, 0, 6, 3, {1, 0, 0}, {1, 1, 1}),
         {0, 1, 0},
         {0, 1, 1},
         {0, 1, 1, 1, 1, 1},
         6,
         true},
        {"rings of another size",
         Record(6, 0, 3, 4, {1, 0, 0, 0}, {1, 1, 1, 1}),
         {0, 1, 0, 0},
         {0, 1, 1, 0},
         {0, 1, 1, 0, 1, 1},
         6,
         true},
        {"no places", Record(0, 0, 0, 0, {}, {}), {}, {}, {}, 0, true},
        {"a negative ring size", Record(6, 0, 3, -5, {}, {}), {}, {}, {0, 1, 1, 0, 1, 1}, 6, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameEightLevelObject> game(Reload<CGGameEightLevelObject>(head + c.bytes.s));
        EXPECT_EQ(game->GetMatched(), 4) << "the play state read in step";
        if (c.asRead)
        {
            EXPECT_EQ(Save(game.get()), head + c.bytes.s) << "written back as read";
        }
        EXPECT_TRUE(Turn(game.get(), u"circle1_left"));
        EXPECT_EQ(game->GetAnimation(), EGEightTurn_Ring1Left);
        EXPECT_EQ(game->GetRings().Ring1(), c.turned1);
        EXPECT_EQ(game->GetRings().Ring2(), c.turned2);
        EXPECT_TRUE(game->Render(m_renderer));
        Held<CGEvent> skip(Command(EGCEC_Skip));
        game->OnEvent(skip.get());
        EXPECT_EQ(game->GetRings().Ring1(), Ring(c.skipped2.size(), 0));
        EXPECT_EQ(game->GetRings().Ring2(), c.skipped2);
        EXPECT_EQ(game->GetMatched(), c.matched);
        EXPECT_TRUE(Solved(game.get()));
    }
    // A record cut short inside the rings fails.
    const std::string whole = head + Record(6, 0, 3, 4, {1, 0, 0, 0}, {1, 1, 1, 1}).s;
    bool blLoaded = true;
    HeldObject<CGLevelObject> cut(Load(whole.substr(0, whole.size() - 30), &blLoaded));
    EXPECT_FALSE(blLoaded);
}
