// One skip table over the rubbing, colouring and scanner games: command 13 and the command string
// "skip_btn" skip each, any other command or command string is taken whole and changes nothing, and
// what a skip leaves (a complete mask, every element right, the search on its way to the end).

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "minigames/GameCleaningLevelObject.h"
#include "minigames/GamePaintingLevelObject.h"
#include "minigames/GameScannerLevelObject.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

class GamesSkipTableTest : public MiniGameTest::MiniGameFixture
{
};

TEST_F(GamesSkipTableTest, SkipsAndOtherCommands)
{
    // Whether the game was skipped, for each class.
    const auto skipped = [](CGLevelObject* pGame)
    {
        switch (pGame->m_nCLSID)
        {
        case EGLevObjClass_GameCleaning:
            return static_cast<CGGameCleaningLevelObject*>(pGame)->IsComplete();
        case EGLevObjClass_GamePainting:
            return static_cast<CGGamePaintingLevelObject*>(pGame)->GetWrongElementsCount() == 0;
        case EGLevObjClass_GameScanner:
            return static_cast<CGGameScannerLevelObject*>(pGame)->GetState() == EGScannerState_PreComplete;
        default:
            return false;
        }
    };
    const struct
    {
        int classID;
        int cmd; // -1: the command string instead
        const char16_t* string;
        bool blSkipped;
    } cases[] = {
        {EGLevObjClass_GameCleaning, EGCEC_Skip, nullptr, true},
        {EGLevObjClass_GameCleaning, -1, u"skip_btn", true},
        {EGLevObjClass_GameCleaning, -1, u"skip", false},
        {EGLevObjClass_GamePainting, EGCEC_Skip, nullptr, true},
        {EGLevObjClass_GamePainting, -1, u"skip_btn", true},
        {EGLevObjClass_GamePainting, 5, nullptr, false},
        {EGLevObjClass_GameScanner, EGCEC_Skip, nullptr, true},
        {EGLevObjClass_GameScanner, -1, u"skip_btn", true},
        {EGLevObjClass_GameScanner, -1, u"left", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.classID << " " << c.cmd);
        HeldObject<CGLevelObject> game(GELevel_CreateLevelObject(c.classID));
        ASSERT_TRUE(game);
        // Painting: one element to colour; scanner: scanning (a game without targets).
        if (c.classID == EGLevObjClass_GamePainting)
        {
            auto* pPainting = static_cast<CGGamePaintingLevelObject*>(game.get());
            pPainting->AddElement(nullptr, 1);
            pPainting->Init();
        }
        game->Reset();
        ASSERT_FALSE(skipped(game.get()));
        Held<CGEvent> event(c.cmd >= 0 ? Command(c.cmd) : CommandString(c.string));
        EXPECT_TRUE(game->OnEvent(event.get()));
        EXPECT_TRUE(event->IsProcessed());
        EXPECT_EQ(skipped(game.get()), c.blSkipped);
        // The two games that finish at once raise AutoLogic, the one bit of the solved set they have.
        if (c.classID != EGLevObjClass_GameScanner)
        {
            EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, c.blSkipped ? EGLevObjFlag_AutoLogic : 0u);
        }
    }
}

} // namespace
