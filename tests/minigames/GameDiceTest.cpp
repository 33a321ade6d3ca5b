// The dice duel in a level with its logic VM bound: ties going to the player, the throws made for the
// player after two lost bouts, the logic variables of each bout, "start" during the delay and after the
// match, where the numbers are placed, and its records (matches that play cannot reach read as they
// stand, one read short forgotten).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "MiniGameEvents.h"
#include "level/LevelLogicFixture.h"
#include "minigames/GameDiceLevelObject.h"
#include "platform/WinText.h"

using namespace GE20;
using LevelTest::Bytes;
using LevelTest::HeldObject;

namespace
{

// The four draws of a fair throw as the dice show them, before a tie is broken.
std::vector<int> FairDraws(unsigned seed)
{
    WinSrand(seed);
    std::vector<int> dice;
    for (int i = 0; i < 4; ++i)
        dice.push_back(WinRand() % 6 + 1);
    return dice;
}

// A seed whose first four draws make those dice; 0 when none below the limit does.
unsigned SeedFor(const std::vector<int>& dice)
{
    for (unsigned seed = 1; seed < 200000; ++seed)
        if (FairDraws(seed) == dice)
            return seed;
    return 0;
}

class GameDiceTest : public LevelTest::LevelLogicTest
{
protected:
    void SetUp() override
    {
        LevelLogicTest::SetUp();
        m_won = AddVariable(m_scene, u"won", false);
        m_lost = AddVariable(m_scene, u"lost", false);
        m_final = AddVariable(m_scene, u"final", false);
    }
    // A game in the scene reporting to the three variables, areas 100 wide and tall.
    CGGameDiceLevelObject* Dice(float fDelay = 1.0f)
    {
        auto* p = LevelTest::Create<CGGameDiceLevelObject>(EGLevObjClass_GameDice);
        p->m_strUserWinVarName.Assign(u"won");
        p->m_strCompWinVarName.Assign(u"lost");
        p->m_strFinalVarName.Assign(u"final");
        p->m_rcUser = CGRect(0, 0, 100, 100);
        p->m_rcComp = CGRect(200, 0, 300, 100);
        p->m_fDelayAfterFirstStep = fDelay;
        m_scene->AddObject(p);
        p->Release();
        return p;
    }
    static bool Start(CGLevelObject* p)
    {
        return MiniGameTest::SendTo(p, MiniGameTest::NewCommandString(u"start"));
    }
    static std::vector<int> Dice(const CGGameDiceLevelObject* p)
    {
        return {p->GetDie(EGDie_Player1), p->GetDie(EGDie_Player2), p->GetDie(EGDie_Comp1),
                p->GetDie(EGDie_Comp2)};
    }

    CGLogicVariable* m_won = nullptr;
    CGLogicVariable* m_lost = nullptr;
    CGLogicVariable* m_final = nullptr;
};

} // namespace

TEST_F(GameDiceTest, TiesGoToThePlayer)
{
    const struct
    {
        std::vector<int> drawn, shown;
    } cases[] = {
        {{3, 4, 5, 2}, {3, 5, 5, 2}}, // the player's second die goes up
        {{1, 6, 1, 6}, {1, 6, 1, 5}}, // it cannot: the computer's first cannot go down, its second does
        {{2, 6, 3, 5}, {2, 6, 2, 5}}, // the computer's first die goes down
        {{6, 6, 1, 1}, {6, 6, 1, 1}}, // no tie
    };
    for (const auto& c : cases)
    {
        const unsigned seed = SeedFor(c.drawn);
        ASSERT_NE(seed, 0u);
        CGGameDiceLevelObject* dice = Dice();
        WinSrand(seed);
        EXPECT_TRUE(Start(dice));
        EXPECT_EQ(Dice(dice), c.shown);
        EXPECT_EQ(dice->GetPlayerWins(), 1);
        EXPECT_TRUE(m_won->m_blValue);
        EXPECT_FALSE(m_lost->m_blValue);
        m_won->m_blValue = false;
    }
}

TEST_F(GameDiceTest, AfterTwoLostBoutsEveryThrowIsWon)
{
    // Matches played out from many seeds: at most five bouts, the third win ends it, and from two
    // losses on the player's first die is never 1 and the player wins.
    int nRigged = 0;
    for (unsigned seed = 1; seed <= 300; ++seed)
    {
        SCOPED_TRACE(seed);
        CGGameDiceLevelObject* dice = Dice(0.0f);
        WinSrand(seed);
        for (int bout = 0; bout < 8 && dice->GetPlayerWins() < 3; ++bout)
        {
            const bool blRigged = dice->GetBoutCount() - dice->GetPlayerWins() == 2;
            Start(dice);
            if (blRigged)
            {
                ++nRigged;
                EXPECT_GE(dice->GetDie(EGDie_Player1), 2);
                EXPECT_EQ(dice->GetResults().back(), 1);
            }
        }
        EXPECT_EQ(dice->GetPlayerWins(), 3);
        EXPECT_LE(dice->GetBoutCount(), 5);
        EXPECT_TRUE(m_final->m_blValue);
        m_final->m_blValue = false;
        m_scene->RemoveObject(dice);
    }
    EXPECT_GT(nRigged, 0);
}

TEST_F(GameDiceTest, StartDuringTheDelayAndAfterTheMatch)
{
    CGGameDiceLevelObject* dice = Dice(1.0f);
    int nStamp = 0;
    Start(dice);
    EXPECT_EQ(dice->GetGameState(), EGDiceGame_PlayerThrow);
    dice->OnTimeUpdate(++nStamp, 0.5f);
    EXPECT_FLOAT_EQ(dice->GetStepTimer(), 0.5f);
    Start(dice);
    EXPECT_EQ(dice->GetBoutCount(), 2) << "a new throw at once";
    EXPECT_FLOAT_EQ(dice->GetStepTimer(), 1.0f) << "the delay starts again";
    for (int i = 0; i < 3; ++i)
        dice->OnTimeUpdate(++nStamp, 0.5f);
    EXPECT_EQ(dice->GetGameState(), EGDiceGame_BothThrows);

    while (dice->GetPlayerWins() < 3)
        Start(dice);
    const int nBouts = dice->GetBoutCount();
    const std::vector<int> last = Dice(dice);
    EXPECT_TRUE(Start(dice));
    EXPECT_EQ(dice->GetBoutCount(), nBouts) << "the decided match only shows the last throw again";
    EXPECT_EQ(Dice(dice), last);
    EXPECT_EQ(dice->GetGameState(), EGDiceGame_PlayerThrow);

    // Other command strings are not taken; a reset starts a new match.
    EXPECT_FALSE(MiniGameTest::SendTo(dice, MiniGameTest::NewCommandString(u"skip_btn")));
    EXPECT_FALSE(MiniGameTest::SendTo(dice, MiniGameTest::NewCommand(EGCEC_Skip)));
    dice->Reset();
    EXPECT_EQ(dice->GetGameState(), EGDiceGame_NotStarted);
    EXPECT_EQ(dice->GetBoutCount(), 0);
    EXPECT_EQ(Dice(dice), last) << "the dice stay";

    // Without a delay the computer's numbers show from the next update on.
    CGGameDiceLevelObject* quick = Dice(0.0f);
    Start(quick);
    quick->OnTimeUpdate(++nStamp, 0.01f);
    EXPECT_EQ(quick->GetGameState(), EGDiceGame_BothThrows);
}

TEST_F(GameDiceTest, NumbersArePlacedInTheirAreas)
{
    const struct
    {
        float height;
        bool random;
    } cases[] = {{100.0f, true}, {21.0f, true}, {20.5f, false}, {20.0f, false}, {8.0f, false}, {1e10f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.height);
        CGGameDiceLevelObject* dice = Dice();
        dice->m_rcUser = CGRect(0, 10, 100, 10 + c.height);
        WinSrand(3);
        Start(dice);
        const CGVector3& first = dice->GetDiePlace(EGDie_Player1);
        const CGVector3& second = dice->GetDiePlace(EGDie_Player2);
        EXPECT_FLOAT_EQ(first.x, 25.0f);
        EXPECT_FLOAT_EQ(second.x, 75.0f);
        EXPECT_FLOAT_EQ(dice->GetDiePlace(EGDie_Comp1).x, 225.0f);
        if (c.random)
        {
            // The line height without a font is 20: a number's centre lies at least half a line inside.
            // An area taller than a million units places its numbers as one a million tall.
            const float fHeight = std::min(c.height, 1e6f);
            for (const CGVector3* p : {&first, &second})
            {
                EXPECT_GE(p->y, 20.0f);
                EXPECT_LT(p->y, 20.0f + (static_cast<float>(static_cast<int>(fHeight)) - 20.0f));
            }
        }
        else
        {
            EXPECT_FLOAT_EQ(first.y, 10.0f + c.height * 0.25f);
            EXPECT_FLOAT_EQ(second.y, 10.0f + c.height * 0.75f);
        }
    }
}

TEST_F(GameDiceTest, RecordsKeepTheMatchTheyHoldAndForgetOneReadShort)
{
    CGGameDiceLevelObject* dice = Dice(2.0f);
    dice->m_strTexFilename.Assign(u"marks.png");
    dice->m_arrCheckRects[7] = CGRect(1, 2, 3, 4, 5);
    WinSrand(11);
    Start(dice);
    Start(dice);
    dice->OnTimeUpdate(1, 0.5f);
    const std::string first = Save(dice);
    bool blLoaded = false;
    HeldObject<CGGameDiceLevelObject> back(LoadAs<CGGameDiceLevelObject>(first, &blLoaded));
    ASSERT_TRUE(blLoaded);
    EXPECT_EQ(Save(back.get()), first);
    EXPECT_EQ(back->GetResults(), dice->GetResults());
    EXPECT_EQ(Dice(back.get()), Dice(dice));
    EXPECT_FLOAT_EQ(back->GetStepTimer(), 1.5f);
    EXPECT_EQ(back->GetGameState(), EGDiceGame_PlayerThrow);

    // The block up to the play state, then saved matches: the bout results, state, timer, wins.
    Held<CGLevelObject> base(new CGLevelObject());
    base->m_nCLSID = EGLevObjClass_GameDice;
    Bytes head;
    head.Int(2).Str(u"d").Float(0).Float(0).Float(0);
    for (int i = 0; i < 5; ++i)
        head.Str(u"");
    head.Float(1);
    for (int i = 0; i < 12; ++i)
        head.Float(0).Float(0).Float(10).Float(10).Float(0);
    const auto Match = [](std::vector<int> results, int nWins)
    {
        Bytes b;
        b.Int(static_cast<std::int32_t>(results.size()));
        for (int r : results)
            b.Int(r);
        b.Int(2).Float(0).Int(nWins);
        for (int i = 0; i < 16; ++i)
            b.Int(1);
        return b.Str(u"7");
    };
    const std::string start = Save(base.get()) + head.s;
    // A match read whole is kept as it stands, one that play cannot reach too: its marks are drawn for
    // the first five bouts, and a throw goes by its counts (none after a third win, one made for the
    // player after two losses).
    const struct
    {
        const char* what;
        std::vector<int> results;
        int nWins;
        int nBoutsAfterStart;
    } kept[] = {
        {"two losses, then three wins", {0, 0, 1, 1, 1}, 3, 5},
        {"six bouts with four wins", {0, 0, 1, 1, 1, 1}, 4, 6},
        {"four wins", {1, 1, 1, 1}, 4, 4},
        {"three bouts all lost", {0, 0, 0}, 0, 4},
        {"wins that do not match the results", {1, 0}, 0, 3},
        {"wins at the int's lowest value", {}, INT32_MIN, 1},
    };
    for (const auto& c : kept)
    {
        SCOPED_TRACE(c.what);
        const std::string bytes = start + Match(c.results, c.nWins).s;
        HeldObject<CGGameDiceLevelObject> game(LoadAs<CGGameDiceLevelObject>(bytes, &blLoaded));
        ASSERT_TRUE(blLoaded);
        EXPECT_EQ(Save(game.get()), bytes);
        EXPECT_EQ(game->GetBoutCount(), static_cast<int>(c.results.size()));
        EXPECT_EQ(game->GetPlayerWins(), c.nWins);
        EXPECT_EQ(game->GetGameState(), EGDiceGame_BothThrows);
        game->Render(m_renderer);
        Start(game.get());
        EXPECT_EQ(game->GetBoutCount(), c.nBoutsAfterStart);
        if (c.nBoutsAfterStart > static_cast<int>(c.results.size()))
        {
            EXPECT_EQ(game->GetResults().back(), 1) << "two losses or more: made for the player";
        }
        game->Render(m_renderer);
    }

    // A count past the file, or a match cut short after its wins, is not read: the match is forgotten.
    const struct
    {
        const char* what;
        Bytes match;
    } refused[] = {
        {"a count past the file", Bytes().Int(400000)},
        {"a match cut short after its wins", Bytes().Int(0).Int(2).Float(0).Int(INT32_MIN)},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGGameDiceLevelObject> game(LoadAs<CGGameDiceLevelObject>(start + c.match.s, &blLoaded));
        EXPECT_FALSE(blLoaded);
        EXPECT_EQ(game->GetBoutCount(), 0);
        EXPECT_EQ(game->GetPlayerWins(), 0);
        game->Render(m_renderer);
        Start(game.get());
    }

    // Version 1 has no play state.
    Bytes v1 = head;
    v1.s.replace(0, 4, Bytes().Int(1).s);
    HeldObject<CGGameDiceLevelObject> old(LoadAs<CGGameDiceLevelObject>(Save(base.get()) + v1.s, &blLoaded));
    EXPECT_TRUE(blLoaded);
    EXPECT_EQ(old->GetGameState(), EGDiceGame_NotStarted);
    EXPECT_FLOAT_EQ(old->m_fDelayAfterFirstStep, 1.0f);
}
