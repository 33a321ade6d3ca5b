// One skip table over the rubbing, placement, assembly, colouring and scanner games: command 13 and the
// command string "skip_btn" skip each, any other command or command string is taken whole and changes
// nothing, and what a skip leaves (a complete mask, nothing left to place or build, every element right, the
// search on its way to the end).

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "minigames/GameCleaningLevelObject.h"
#include "minigames/GameConstructLevelObject.h"
#include "minigames/GamePaintingLevelObject.h"
#include "minigames/GameScannerLevelObject.h"
#include "minigames/LogicPuzzleLevelObject.h"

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
        case EGLevObjClass_LogicPuzzle:
            return static_cast<CGLogicPuzzleLevelObject*>(pGame)->GetNotPlacedCount() == 0;
        case EGLevObjClass_GameConstruct:
            return static_cast<CGGameConstructLevelObject*>(pGame)->GetNotPlacedCount() == 0;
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
        {EGLevObjClass_LogicPuzzle, EGCEC_Skip, nullptr, true},
        {EGLevObjClass_LogicPuzzle, -1, u"skip_btn", true},
        {EGLevObjClass_LogicPuzzle, -1, u"reset", false},
        {EGLevObjClass_GameConstruct, EGCEC_Skip, nullptr, true},
        {EGLevObjClass_GameConstruct, -1, u"skip_btn", true},
        {EGLevObjClass_GameConstruct, 4, nullptr, false},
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
        // One element, piece or part to play; the scanner scanning for one target.
        if (c.classID == EGLevObjClass_GamePainting)
            static_cast<CGGamePaintingLevelObject*>(game.get())->AddElement(nullptr, 1);
        if (c.classID == EGLevObjClass_GameConstruct)
            static_cast<CGGameConstructLevelObject*>(game.get())->AddPart();
        if (c.classID == EGLevObjClass_LogicPuzzle)
        {
            Held<CGExpSimpleGeometryR> quad(Quad(QuadGeometry::Desc(u"piece")));
            static_cast<CGLogicPuzzleLevelObject*>(game.get())->AddPiece(quad.get(), CGVector3(), true);
        }
        if (c.classID == EGLevObjClass_GameScanner)
        {
            Held<CGLevelObject> target(new CGLevelObject());
            target->m_nFlags = target->m_nAvailableFlags = EGLevObjFlag_Visible | EGLevObjFlag_Enable;
            static_cast<CGGameScannerLevelObject*>(game.get())->AddObject(target.get());
        }
        game->Reset();
        ASSERT_FALSE(skipped(game.get()));
        Held<CGEvent> event(c.cmd >= 0 ? Command(c.cmd) : CommandString(c.string));
        EXPECT_TRUE(game->OnEvent(event.get()));
        EXPECT_TRUE(event->IsProcessed());
        EXPECT_EQ(skipped(game.get()), c.blSkipped);
        // The games that finish at once raise the solved bits they have (the placement puzzle all three).
        if (c.classID != EGLevObjClass_GameScanner)
        {
            const DWORD dwBits = c.classID == EGLevObjClass_LogicPuzzle
                                     ? GEMINIGAME_SOLVED_FLAGS
                                     : static_cast<DWORD>(EGLevObjFlag_AutoLogic);
            EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, c.blSkipped ? dwBits : 0u);
        }
    }
}

} // namespace
