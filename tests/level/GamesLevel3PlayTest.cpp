// A scripted play of the sample game's third mini-game level, the built game's files on the offscreen
// device and its sound manager on the null output, on a fixed tick of 20 ms whose sound is mixed after
// every tick, so that the bells' notes end on the ticks they would: the lever is pulled to its green
// mark, the rings are turned by moves planned from their deal, the lamps are lit, the melody is heard
// and rung back after one wrong bell, and the dice (their trays labelled) are thrown until the third won
// bout announces the winner and then ends the level.
// With GE_CONTENT_SCREENSHOTS naming a folder, frames are written there as games3_*.png; a few pixels
// of each are checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "Held.h"
#include "content/ContentTestFixture.h"
#include "level/GamePlans.h"
#include "level/LevelDoubles.h"
#include "level/LevelFrame.h"
#include "level/LevelPlay.h"
#include "minigames/GameDiceLevelObject.h"
#include "minigames/GameEightLevelObject.h"
#include "minigames/GameSoundLevelObject.h"
#include "minigames/LeverLevelObject.h"
#include "minigames/LightsTriggerLevelObject.h"
#include "platform/AudioOutput.h"
#include "platform/WinText.h"
#include "tools/contentbuild/GamesLevel3Content.h"

using namespace GE20;
using ContentTest::Near;
namespace games3 = contentbuild::games3;

namespace
{

class GamesLevel3PlayTest : public ContentTest::BuiltLevelTest
{
protected:
    GamesLevel3PlayTest() : BuiltLevelTest("L_games_3.glv2") {}

    void SetUp() override
    {
        BuiltLevelTest::SetUp();
        ASSERT_NE(m_level, nullptr);
        m_level->SetUserHandler(&m_handler);
        m_play.m_pLevel = m_level;
        NullAudioOutput* pOut = BassDevice_GetNullOutput();
        ASSERT_NE(pOut, nullptr);
        m_play.m_afterTick = [pOut]
        { pOut->mix(static_cast<std::size_t>(44100 * LevelTest::CLevelPlay::TICK)); };
        // A fresh level deals its games, as the game does after loading one.
        WinSrand(42);
        m_level->ResetObjects();
    }

    void Click(float x, float y, float fThen = 0.1f)
    {
        m_play.Click(x, y);
        m_play.RunFor(fThen);
    }
    void Press(const games3::SButton& button, float fThen = 0.1f) { Click(button.x, button.y, fThen); }
    void Shot3(const std::string& name) { Shot("games3_" + name); }
    std::string ActiveFrameName()
    {
        Held<CGLevelFrame> frame(m_level->GetActiveFrame());
        return frame ? LevelTest::Text(frame->GetName()) : "";
    }
    template <class T> T* Game(int nScene)
    {
        Held<CGLevelFrame> root(m_level->GetRootFrame());
        Held<CGLevelFrame> scene(root->FindFrameByPath(games3::SCENES[nScene].path));
        CGLevelObject* pGame = scene ? scene->FindObject(games3::SCENES[nScene].game) : nullptr;
        m_held.emplace_back(pGame);
        return static_cast<T*>(pGame);
    }
    // The pixels of the rectangle dark enough to be ink.
    int Ink(int x0, int y0, int x1, int y1)
    {
        int nInk = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                const std::uint32_t rgb = Rgb(x, y);
                nInk += (rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF) < 240;
            }
        return nInk;
    }
    // Whether the pixel is the warm wall or the table of the backdrop rather than something drawn.
    bool IsBackdrop(int x, int y)
    {
        const std::uint32_t rgb = Rgb(x, y);
        return Near(rgb, 0xE0D2B8, 40) || Near(rgb, 0x8A6238, 30);
    }

    LevelTest::RecordingUserHandler m_handler;
    LevelTest::CLevelPlay m_play;
    std::deque<Held<CGLevelObject>> m_held;
};

} // namespace

TEST_F(GamesLevel3PlayTest, EveryGameIsWonByPlayAndTheDiceEndTheLevel)
{
    m_play.RunTo(0.5f);
    ASSERT_EQ(ActiveFrameName(), "Lever");
    EXPECT_NE(LevelTest::Text(m_level->GetTextHint()).find("green mark"), std::string::npos);

    // The lever: one click on its handle, one on the arrow; its green mark is the last position.
    CGLeverLevelObject* pLever = Game<CGLeverLevelObject>(0);
    ASSERT_NE(pLever, nullptr);
    EXPECT_EQ(pLever->GetCurState(), 0);
    Click(games3::LEVER_X - 40.0f, games3::LEVER_Y - 60.0f, 1.0f);
    EXPECT_EQ(pLever->GetCurState(), 1);
    Shot3("lever");
    EXPECT_FALSE(IsBackdrop(static_cast<int>(games3::LEVER_X), static_cast<int>(games3::LEVER_Y - 100)))
        << "the handle stands upright";
    EXPECT_TRUE(IsBackdrop(static_cast<int>(games3::LEVER_X - 90), static_cast<int>(games3::LEVER_Y - 120)))
        << "where it stood before";
    Press(games3::LEVER_BUTTONS[1], 0.3f);
    EXPECT_EQ(pLever->GetCurState(), games3::LEVER_TRUE_STATE);
    m_play.RunFor(contentbuild::GAMES_SOLVED_PAUSE);
    EXPECT_EQ(ActiveFrameName(), "Eight");

    // The rings: the shortest turns from the deal to a blue ring 1, each turn let run out.
    CGGameEightLevelObject* pEight = Game<CGGameEightLevelObject>(1);
    ASSERT_NE(pEight, nullptr);
    ASSERT_LT(pEight->GetMatched(), games3::EIGHT_N) << "dealt unsolved";
    const std::vector<int> moves =
        LevelTest::PlanRingTurns(pEight->GetRings(), games3::EIGHT_A, games3::EIGHT_B);
    ASSERT_FALSE(moves.empty());
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        // The buttons in the order of the turns: ring 1 left, ring 1 right, ring 2 left, ring 2 right.
        Press(games3::EIGHT_BUTTONS[moves[i]], i == 0 ? 0.2f : 0.6f);
        if (i == 0)
        {
            Shot3("rings_turning");
            // The balls glide: each ball of ring 1 drawn where it stands now, partway into its step.
            ASSERT_GT(pEight->GetRemainingAngle(), 0.0f);
            const bool blRing1 = moves[0] < 2;
            const int nPlace = 5;
            const CGVector3 at = blRing1 ? pEight->Ring1Place(nPlace) : pEight->Ring2Place(nPlace);
            const int x = static_cast<int>(games3::EIGHT_X + at.x),
                      y = static_cast<int>(games3::EIGHT_Y + at.y);
            const int nKind = (blRing1 ? pEight->GetRings().Ring1() : pEight->GetRings().Ring2())[nPlace];
            const std::uint32_t ball = Rgb(x + 3, y + 3);
            EXPECT_TRUE(nKind == 0 ? (ball & 0xFF) > ((ball >> 16) & 0xFF) + 80
                                   : ((ball >> 16) & 0xFF) > (ball & 0xFF) + 80)
                << std::hex << ball << " kind " << nKind;
            m_play.RunFor(0.4f);
        }
    }
    m_play.RunFor(0.3f);
    EXPECT_EQ(pEight->GetMatched(), games3::EIGHT_N);
    m_play.RunFor(contentbuild::GAMES_SOLVED_PAUSE);
    EXPECT_EQ(ActiveFrameName(), "Lights");

    // The lamps: every button once lights all three.
    CGLightsTriggerLevelObject* pLights = Game<CGLightsTriggerLevelObject>(2);
    ASSERT_NE(pLights, nullptr);
    Press(games3::LAMP_BUTTONS[0], 1.2f);
    Shot3("lamps");
    const auto LampLit = [&](int i)
    {
        const std::uint32_t rgb =
            Rgb(static_cast<int>(games3::LAMP_X[i]), static_cast<int>(games3::LAMP_Y - 8));
        return Near(rgb, 0xFFE890, 40);
    };
    EXPECT_TRUE(LampLit(0));
    EXPECT_TRUE(LampLit(1));
    EXPECT_FALSE(LampLit(2));
    Press(games3::LAMP_BUTTONS[1]);
    Press(games3::LAMP_BUTTONS[2], 0.3f);
    EXPECT_TRUE(pLights->AreAllRight());
    m_play.RunFor(contentbuild::GAMES_SOLVED_PAUSE);
    EXPECT_EQ(ActiveFrameName(), "Bells");

    // The bells: the melody heard, one wrong bell and its replay, then the melody rung back.
    CGGameSoundLevelObject* pBells = Game<CGGameSoundLevelObject>(3);
    ASSERT_NE(pBells, nullptr);
    ASSERT_NE(pBells->GetNoteSound(0), nullptr) << "the notes are made on the sound manager";
    Press(games3::REPLAY_BUTTON, 0.2f);
    ASSERT_EQ(pBells->GetGameState(), EGSoundGame_Playing);
    m_play.RunFor(0.3f);
    Shot3("bells_playing");
    // The first note's bell glows while it rings: beside it the wall is brighter than beside another.
    const int nFirst = pBells->GetMelody().GetAt(0);
    const auto Beside = [&](int nBell)
    {
        const std::uint32_t rgb =
            Rgb(static_cast<int>(games3::BELL_X[nBell] - 35), static_cast<int>(games3::BELL_Y - 20));
        return (rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF);
    };
    EXPECT_GT(Beside(nFirst), Beside((nFirst + 1) % 3) + 30);
    for (int i = 0; i < 200 && pBells->GetGameState() != EGSoundGame_Listening; ++i)
        m_play.RunFor(0.1f);
    ASSERT_EQ(pBells->GetGameState(), EGSoundGame_Listening);
    Press(games3::BELL_BUTTONS[(nFirst + 1) % 3], 0.2f);
    EXPECT_EQ(pBells->GetGameState(), EGSoundGame_WaitingToReplay) << "a wrong bell";
    for (int i = 0; i < 200 && pBells->GetGameState() != EGSoundGame_Listening; ++i)
        m_play.RunFor(0.1f);
    ASSERT_EQ(pBells->GetGameState(), EGSoundGame_Listening) << "the melody was played again";
    for (int i = 0; i < pBells->GetMelody().GetCount(); ++i)
        Press(games3::BELL_BUTTONS[pBells->GetMelody().GetAt(i)], 0.5f);
    m_play.RunFor(0.3f + contentbuild::GAMES_SOLVED_PAUSE);
    EXPECT_EQ(ActiveFrameName(), "Dice");

    // The dice: thrown until the third won bout; the marks of the bouts and the numbers show.
    CGGameDiceLevelObject* pDice = Game<CGGameDiceLevelObject>(4);
    ASSERT_NE(pDice, nullptr);
    EXPECT_EQ(std::count(m_handler.events.begin(), m_handler.events.end(), "level complete"), 0);
    for (int nThrow = 0; nThrow < 5 && pDice->GetPlayerWins() < 3; ++nThrow)
    {
        Press(games3::DICE_BUTTON, games3::DICE_DELAY + 0.3f);
        if (nThrow == 1)
        {
            ASSERT_EQ(pDice->GetGameState(), EGDiceGame_BothThrows);
            Shot3("dice");
            // Each bout's marks: the winner's gold star, the loser's grey cross.
            for (int nBout = 0; nBout < 2; ++nBout)
            {
                const bool blWon = pDice->GetResults()[static_cast<std::size_t>(nBout)] != 0;
                const int y = static_cast<int>(games3::DICE_MARK_Y + games3::DICE_MARK / 2);
                const int xUser = static_cast<int>(games3::DICE_USER_X + games3::DICE_MARK_STEP * nBout +
                                                   games3::DICE_MARK / 2);
                const int xComp = static_cast<int>(games3::DICE_COMP_X + games3::DICE_MARK_STEP * nBout +
                                                   games3::DICE_MARK / 2);
                const std::uint32_t star = Rgb(blWon ? xUser : xComp, y);
                EXPECT_TRUE(Near(star, 0xFFC820, 40)) << std::hex << star << " bout " << nBout;
            }
            // Each tray says whose it is: a word in ink above it.
            for (const games3::SDiceText& label : games3::DICE_LABELS)
                EXPECT_GT(Ink(static_cast<int>(label.x - 30), static_cast<int>(games3::DICE_LABEL_Y - 8),
                              static_cast<int>(label.x + 30), static_cast<int>(games3::DICE_LABEL_Y + 8)),
                          20)
                    << LevelTest::Text(label.key);
            // The four numbers stand out of the felt.
            for (int nDie = 0; nDie < EGDie_Count; ++nDie)
            {
                const CGVector3& at = pDice->GetDiePlace(nDie);
                int nLit = 0;
                for (int dy = -8; dy <= 8; ++dy)
                    for (int dx = -8; dx <= 8; ++dx)
                        nLit += (Rgb(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy) & 0xFF) > 0xB0;
                EXPECT_GT(nLit, 6) << "die " << nDie;
            }
        }
    }
    // Once Zub's last numbers show, the winner is announced where the throw button stood; the level
    // ends a while later.
    m_play.RunFor(0.3f);
    EXPECT_EQ(pDice->GetPlayerWins(), 3);
    m_play.RunFor(1.0f);
    Shot3("dice_won");
    const int y = static_cast<int>(games3::DICE_WINNER_Y);
    for (int x : {240, 560})
        EXPECT_TRUE(Near(Rgb(x, y + 19), 0xF5EEDC, 24)) << "the announcement's box below its words at " << x;
    EXPECT_GT(Ink(240, y - 8, 560, y + 8), 150) << "its words";
    EXPECT_EQ(std::count(m_handler.events.begin(), m_handler.events.end(), "level complete"), 0)
        << "the announcement stands first";
    m_play.RunFor(games3::DICE_ANNOUNCE_SECONDS);
    EXPECT_EQ(std::count(m_handler.events.begin(), m_handler.events.end(), "level complete"), 1)
        << "the level ends once";
    for (const char* rule : {"Lever solved", "Eight solved", "Lights solved", "Bells solved",
                             "dice match won", "dice winner shown", "Dice solved"})
        EXPECT_EQ(std::count(m_handler.predicates.begin(), m_handler.predicates.end(), rule), 1) << rule;
}
