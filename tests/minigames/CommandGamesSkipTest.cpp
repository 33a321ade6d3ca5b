// One skip table over the command-driven games: which of them a command 13 or a "skip_btn" finishes,
// and which command and command-string events each takes.

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "level/LevelObjectFactory.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

class CommandGamesSkipTest : public MiniGameTest::MiniGameFixture
{
};

} // namespace

TEST_F(CommandGamesSkipTest, OneSkipTableOverTheFiveGames)
{
    constexpr DWORD AUTO = EGLevObjFlag_AutoLogic;
    const struct
    {
        const char* what;
        int classID;
        int cmd; // -1: the command string instead
        const char16_t* string;
        DWORD raised;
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
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(c.classID));
        ASSERT_TRUE(game);
        game->Reset();
        game->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
        const DWORD dwBefore = game->m_nFlags;
        Held<CGEvent> event(c.cmd >= 0 ? Command(c.cmd) : CommandString(c.string));
        game->OnEvent(event.get());
        EXPECT_EQ(game->m_nFlags & ~dwBefore, c.raised);
        EXPECT_EQ(event->IsProcessed(), c.processed);
    }
}
