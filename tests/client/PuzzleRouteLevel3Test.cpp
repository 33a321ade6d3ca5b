// The third puzzle level, the toy box, played along a player's route: the lever's handle clicked and
// its arrow pressed to the green mark, the rings turned by their buttons along moves planned from the
// deal, the lamps lit, the melody heard and rung back after one wrong bell, and the dice thrown until
// the third won bout; after a move the screen shows it, after a win the next scene, and the level's end
// goes on to the next step's level.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "PuzzleRoute.h"
#include "level/GamePlans.h"
#include "minigames/GameDiceLevelObject.h"
#include "minigames/GameEightLevelObject.h"
#include "minigames/GameSoundLevelObject.h"
#include "minigames/LeverLevelObject.h"
#include "minigames/LightsTriggerLevelObject.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GamesLevel3Content.h"

using namespace GE20;
using namespace ClientTest;
using MaterialTest::Near;
namespace games3 = contentbuild::games3;

namespace
{

// The warm wall and the table of the backdrop, a lit lamp, a won bout's star.
constexpr std::uint32_t WALL = 0xE0D2B8, TABLE = 0x8A6238, LIT_LAMP = 0xFFE890, WON_MARK = 0xFFC820;

class PuzzleRouteLevel3Test : public PuzzleRouteTest
{
protected:
    PuzzleRouteLevel3Test() : PuzzleRouteTest(games3::LEVEL_FILE, games3::SCENES, "route3_") {}

    void Press(const games3::SButton& button, float fThen = 0.1f) { Click(button.x, button.y, fThen); }
    static bool IsBackdrop(const Screenshot& shot, float x, float y)
    {
        const std::uint32_t rgb = shot.At(static_cast<int>(x), static_cast<int>(y));
        return Near(rgb, WALL, 40) || Near(rgb, TABLE, 30);
    }

    void WinLever();
    void WinRings();
    void WinLamps();
    void WinBells();
    void WinDice();
};

// One click on the handle stands it upright, the arrow takes it on to the green mark.
void PuzzleRouteLevel3Test::WinLever()
{
    auto* pLever = Game<CGLeverLevelObject>(0);
    ASSERT_NE(pLever, nullptr);
    ASSERT_EQ(pLever->GetCurState(), 0);
    MoveTo(AWAY_X, AWAY_Y);
    const Screenshot before = Shot("lever");
    EXPECT_FALSE(IsBackdrop(before, games3::LEVER_X - 92, games3::LEVER_Y - 92)) << "the handle leans left";
    Click(games3::LEVER_X - 40.0f, games3::LEVER_Y - 60.0f, 1.0f);
    MoveTo(AWAY_X, AWAY_Y);
    const Screenshot upright = Shot("lever_upright");
    EXPECT_FALSE(IsBackdrop(upright, games3::LEVER_X, games3::LEVER_Y - 130)) << "the handle stands upright";
    EXPECT_TRUE(IsBackdrop(upright, games3::LEVER_X - 92, games3::LEVER_Y - 92)) << "where it stood before";
    Press(games3::LEVER_BUTTONS[1], 0.3f);
    EXPECT_EQ(pLever->GetCurState(), games3::LEVER_TRUE_STATE);
}

// The shortest turns from the deal to a blue ring 1, each turn let run out; after a turn each ball of
// ring 1 is drawn in the colour of its kind where the turn put it.
void PuzzleRouteLevel3Test::WinRings()
{
    auto* pEight = Game<CGGameEightLevelObject>(1);
    ASSERT_NE(pEight, nullptr);
    ASSERT_LT(pEight->GetMatched(), games3::EIGHT_N) << "dealt unsolved";
    const std::vector<int> moves =
        LevelTest::PlanRingTurns(pEight->GetRings(), games3::EIGHT_A, games3::EIGHT_B);
    ASSERT_FALSE(moves.empty());
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        // The buttons in the order of the turns: ring 1 left, ring 1 right, ring 2 left, ring 2 right.
        Press(games3::EIGHT_BUTTONS[moves[i]], 0.8f);
        if (i != 0 || moves.size() == 1)
            continue;
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot turned = Shot("rings_turned");
        for (int nPlace = 0; nPlace < games3::EIGHT_N; ++nPlace)
        {
            const CGVector3 at = pEight->Ring1Place(nPlace);
            const std::uint32_t ball = turned.At(static_cast<int>(games3::EIGHT_X + at.x) + 3,
                                                 static_cast<int>(games3::EIGHT_Y + at.y) + 3);
            const bool blBlue = (ball & 0xFF) > ((ball >> 16) & 0xFF) + 80;
            const bool blRed = ((ball >> 16) & 0xFF) > (ball & 0xFF) + 80;
            EXPECT_TRUE(pEight->GetRings().Ring1()[static_cast<std::size_t>(nPlace)] == 0 ? blBlue : blRed)
                << "place " << nPlace << std::hex << " " << ball;
        }
    }
    EXPECT_EQ(pEight->GetMatched(), games3::EIGHT_N);
}

// Every button once lights all three lamps; the first lights the first two.
void PuzzleRouteLevel3Test::WinLamps()
{
    auto* pLights = Game<CGLightsTriggerLevelObject>(2);
    ASSERT_NE(pLights, nullptr);
    Press(games3::LAMP_BUTTONS[0], 1.2f);
    MoveTo(AWAY_X, AWAY_Y);
    const Screenshot lamps = Shot("lamps");
    const auto lit = [&](int i)
    {
        return Near(lamps.At(static_cast<int>(games3::LAMP_X[i]), static_cast<int>(games3::LAMP_Y - 8)),
                    LIT_LAMP, 40);
    };
    EXPECT_TRUE(lit(0));
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(2));
    Press(games3::LAMP_BUTTONS[1]);
    Press(games3::LAMP_BUTTONS[2], 0.3f);
    EXPECT_TRUE(pLights->AreAllRight());
}

// The melody heard (each bell glows while its note rings), one wrong bell and the melody again, then the
// melody rung back.
void PuzzleRouteLevel3Test::WinBells()
{
    auto* pBells = Game<CGGameSoundLevelObject>(3);
    ASSERT_NE(pBells, nullptr);
    const auto waitToListen = [&]
    { return RunUntil([&] { return pBells->GetGameState() == EGSoundGame_Listening; }, 20.0f); };
    Press(games3::REPLAY_BUTTON, 0.2f);
    ASSERT_EQ(pBells->GetGameState(), EGSoundGame_Playing);
    MoveTo(AWAY_X, AWAY_Y);
    RunFor(0.2f);
    const Screenshot ringing = Shot("bells_ringing");
    const int nFirst = pBells->GetMelody().GetAt(0);
    const auto beside = [&](int nBell)
    {
        return Brightness(
            ringing.At(static_cast<int>(games3::BELL_X[nBell] - 35), static_cast<int>(games3::BELL_Y - 20)));
    };
    EXPECT_GT(beside(nFirst), beside((nFirst + 1) % 3) + 30) << "the first note's bell glows";
    ASSERT_TRUE(waitToListen());
    Press(games3::BELL_BUTTONS[(nFirst + 1) % 3], 0.2f);
    EXPECT_EQ(pBells->GetGameState(), EGSoundGame_WaitingToReplay) << "a wrong bell";
    ASSERT_TRUE(waitToListen()) << "the melody was played again";
    for (int i = 0; i < pBells->GetMelody().GetCount(); ++i)
        Press(games3::BELL_BUTTONS[pBells->GetMelody().GetAt(i)], 0.5f);
}

// Thrown until the third won bout; each bout's mark shows under its winner's tray, and the winner is
// announced before the level ends.
void PuzzleRouteLevel3Test::WinDice()
{
    auto* pDice = Game<CGGameDiceLevelObject>(4);
    ASSERT_NE(pDice, nullptr);
    // Each bout played shows its star under its winner's tray.
    const auto expectStars = [&](const Screenshot& shot, const char* what)
    {
        for (int nBout = 0; nBout < pDice->GetBoutCount(); ++nBout)
        {
            const bool blWon = pDice->GetResults()[static_cast<std::size_t>(nBout)] != 0;
            const int y = static_cast<int>(games3::DICE_MARK_Y + games3::DICE_MARK / 2);
            const float x = (blWon ? games3::DICE_USER_X : games3::DICE_COMP_X) +
                            games3::DICE_MARK_STEP * nBout + games3::DICE_MARK / 2;
            EXPECT_TRUE(Near(shot.At(static_cast<int>(x), y), WON_MARK, 40))
                << "bout " << nBout << "'s star " << what;
        }
    };
    Screenshot dice;
    for (int nThrow = 0; nThrow < 5 && pDice->GetPlayerWins() < 3; ++nThrow)
    {
        Press(games3::DICE_BUTTON, games3::DICE_DELAY + 0.3f);
        if (nThrow != 1)
            continue;
        MoveTo(AWAY_X, AWAY_Y);
        dice = Shot("dice");
        expectStars(dice, "after two throws");
    }
    EXPECT_EQ(pDice->GetPlayerWins(), 3);
    // The winner is announced where the throw button stood, below the stars, and stands a while before
    // the level ends.
    MoveTo(AWAY_X, AWAY_Y);
    RunFor(1.0f);
    const Screenshot won = Shot("dice_won");
    const int y = static_cast<int>(games3::DICE_WINNER_Y), half = static_cast<int>(games3::DICE_WINNER_W / 2);
    EXPECT_GT(ChangedPixels(dice, won, 400 - half, y - 16, 400 + half, y + 16), half * 8)
        << "the winner's announcement";
    expectStars(won, "beside the winner's announcement");
    EXPECT_LT(Logic().m_fLevelCompleteTimer, 0.0f) << "the announcement stands first";
    EXPECT_TRUE(
        RunUntil([&] { return Logic().m_fLevelCompleteTimer >= 0.0f; }, games3::DICE_ANNOUNCE_SECONDS + 1.0f))
        << "the level's end";
}

} // namespace

TEST_F(PuzzleRouteLevel3Test, EverySceneIsWonByItsButtonsAndPieces)
{
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    Screenshot last = Shot("0_lever");
    WinLever();
    ExpectNextSceneShown(1, last);
    WinRings();
    ExpectNextSceneShown(2, last);
    WinLamps();
    ExpectNextSceneShown(3, last);
    WinBells();
    ExpectNextSceneShown(4, last);
    WinDice();
    ExpectNextStep();
}
