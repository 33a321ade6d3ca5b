// One skip table over the command-driven games: which of them a command 13 or a "skip_btn" finishes,
// and which command and command-string events each takes; a command string never given text is none of
// their commands.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "MiniGameFixture.h"
#include "level/CmdStringEvent.h"
#include "level/LevelObjectFactory.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameDiceLevelObject.h"
#include "minigames/GameEightLevelObject.h"
#include "minigames/GameSoundLevelObject.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

// Adds nothing to the mini-game fixture; it only gives these tests their own suite name.
class CommandGamesSkipTest : public MiniGameTest::MiniGameFixture
{
};

} // namespace

TEST_F(CommandGamesSkipTest, OneSkipTableOverTheFiveGames)
{
    // Only the lights trigger expects this one bit alone rather than the full solved set.
    constexpr DWORD AUTO = EGLevObjFlag_AutoLogic;
    const struct
    {
        const char* what;
        int classID;
        int cmd; // -1: the command string instead
        const char16_t* string;
        // The bits the event must newly set; bits already set before the event are not counted.
        DWORD raised;
        // Whether the event is marked processed afterwards, whatever the flags did.
        bool processed;
    } cases[] = {
        {"lever, command 13", EGLevObjClass_Lever, EGCEC_Skip, nullptr, 0, false},
        {"lever, skip_btn", EGLevObjClass_Lever, -1, u"skip_btn", 0, false},
        {"game eight, command 13", EGLevObjClass_GameEight, EGCEC_Skip, nullptr, GEMINIGAME_SOLVED_FLAGS,
         true},
        {"game eight, skip_btn", EGLevObjClass_GameEight, -1, u"skip_btn", GEMINIGAME_SOLVED_FLAGS, true},
        {"game eight, another command", EGLevObjClass_GameEight, 5, nullptr, 0, true},
        {"game eight, another string", EGLevObjClass_GameEight, -1, u"skip", 0, true},
        {"lights, command 13", EGLevObjClass_LightsTrigger, EGCEC_Skip, nullptr, AUTO, true},
        {"lights, skip_btn", EGLevObjClass_LightsTrigger, -1, u"skip_btn", AUTO, true},
        {"lights, another command", EGLevObjClass_LightsTrigger, 5, nullptr, 0, true},
        {"sound, command 13", EGLevObjClass_GameSound, EGCEC_Skip, nullptr, GEMINIGAME_SOLVED_FLAGS, true},
        {"sound, skip_btn is a wrong note", EGLevObjClass_GameSound, -1, u"skip_btn", 0, true},
        {"sound, another command", EGLevObjClass_GameSound, 5, nullptr, 0, true},
        {"dice, command 13", EGLevObjClass_GameDice, EGCEC_Skip, nullptr, 0, false},
        {"dice, skip_btn", EGLevObjClass_GameDice, -1, u"skip_btn", 0, false},
    };
    // Each row takes the same path: make a game of its class, reset it, add the solved bits to its
    // available flags, send one event, then compare the new bits and the processed mark.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh object for each row, so bits raised by one case never reach the next.
        HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(c.classID));
        ASSERT_TRUE(game);
        game->Reset();
        game->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
        const DWORD dwBefore = game->m_nFlags;
        // A non-negative cmd sends a numbered command; -1 sends the row's string.
        Held<CGEvent> event(c.cmd >= 0 ? Command(c.cmd) : CommandString(c.string));
        game->OnEvent(event.get());
        EXPECT_EQ(game->m_nFlags & ~dwBefore, c.raised);
        EXPECT_EQ(event->IsProcessed(), c.processed);
    }
}

// A command string never given text compares equal to any text, but it is no "skip_btn", no "start", no
// turn and no "replay": the fifteen is not finished, the dice do not throw (and leave it), the rings do
// not turn, the melody does not play.
TEST_F(CommandGamesSkipTest, ACommandStringWithoutTextIsNoCommand)
{
    HeldObject<CGGame15LevelObject> fifteen(Make<CGGame15LevelObject>(EGLevObjClass_Game15));
    fifteen->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
    // A 3 x 3 board, so the shuffle has few cells to spread.
    fifteen->m_nRows = fifteen->m_nCols = 3;
    fifteen->Shuffle();
    // The shuffle must leave something out of place, or the unchanged count checked after the
    // event would prove nothing.
    ASSERT_GT(fifteen->GetMisplaced(), 0);
    // Default-built, so this event carries no text.
    Held<CGEvent> toFifteen(new CGCmdStringEvent());
    fifteen->OnEvent(toFifteen.get());
    EXPECT_TRUE(toFifteen->IsProcessed()) << "every command string is taken";
    EXPECT_GT(fifteen->GetMisplaced(), 0);
    EXPECT_FALSE(fifteen->IsSolvedFlagRaised());

    HeldObject<CGGameDiceLevelObject> dice(Make<CGGameDiceLevelObject>(EGLevObjClass_GameDice));
    Held<CGEvent> toDice(new CGCmdStringEvent());
    // Unlike the other three games, the dice both return false and leave the event unprocessed.
    EXPECT_FALSE(dice->OnEvent(toDice.get()));
    EXPECT_FALSE(toDice->IsProcessed());
    // Still not started with no bouts counted, so the event threw nothing.
    EXPECT_EQ(dice->GetGameState(), EGDiceGame_NotStarted);
    EXPECT_EQ(dice->GetBoutCount(), 0);

    HeldObject<CGGameEightLevelObject> eight(Make<CGGameEightLevelObject>(EGLevObjClass_GameEight));
    eight->Reset();
    // A copy of the first ring, taken before the event, so a turn would show as a difference.
    const std::vector<std::int32_t> ring1 = eight->GetRings().Ring1();
    Held<CGEvent> toEight(new CGCmdStringEvent());
    eight->OnEvent(toEight.get());
    EXPECT_TRUE(toEight->IsProcessed()) << "every command string is taken";
    EXPECT_EQ(eight->GetAnimation(), EGEightTurn_None);
    EXPECT_EQ(eight->GetRings().Ring1(), ring1);
    EXPECT_FALSE(eight->IsSolvedFlagRaised());

    HeldObject<CGGameSoundLevelObject> sound(Make<CGGameSoundLevelObject>(EGLevObjClass_GameSound));
    sound->Reset();
    Held<CGEvent> toSound(new CGCmdStringEvent());
    sound->OnEvent(toSound.get());
    EXPECT_TRUE(toSound->IsProcessed()) << "taken as a note while listening";
    // The game is still listening after the event, so no melody was played.
    EXPECT_EQ(sound->GetGameState(), EGSoundGame_Listening);
}
