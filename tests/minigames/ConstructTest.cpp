// The assembly puzzle: a part picked up shows its cursor look where it lay and follows the mouse inside
// the game rectangle only; touching its slot shows the slot (never in advanced mode); a click there
// builds it, a click elsewhere puts it back; a built part is no longer hit; the nearest collision area
// wins; and its record, also an older version without the later fields.

#include <gtest/gtest.h>

#include "GameSounds.h"
#include "MiniGameFixture.h"
#include "core/GFile.h"
#include "level/LevelLogicFixture.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameConstructLevelObject.h"

using namespace GE20;
using LevelTest::HeldObject;

namespace
{

// Two parts lying at (50, 50) and (150, 50), 40 units square; their slots and destinations at
// (100, 200) and (200, 200); cursor looks centred on their origin. The game is 300 x 300 at the origin.
class ConstructTest : public LevelTest::LevelLogicTest
{
protected:
    CGGameConstructLevelObject* MakeGame()
    {
        auto* p = LevelTest::Create<CGGameConstructLevelObject>(EGLevObjClass_GameConstruct);
        p->m_rcGame = CGRect(0, 0, 300, 300);
        p->m_blShowSlot = true;
        p->m_strDragTileCursor.Assign(u"drag_object");
        for (float x : {50.0f, 150.0f})
        {
            CGConstructElement* pPart = p->AddPart();
            pPart->m_pSourceGeometry = Quad(QuadGeometry::Desc(u"src").Size(40, 40).Offset(x, 50, 0));
            pPart->m_pCollisSourceGeometry = Quad(QuadGeometry::Desc(u"hit").Size(40, 40).Offset(x, 50, 0));
            pPart->m_pCursorGeometry = Quad(QuadGeometry::Desc(u"cur").Size(40, 40));
            pPart->m_pSlotGeometry = Quad(QuadGeometry::Desc(u"slot").Size(40, 40).Offset(x + 50, 200, 0));
            pPart->m_pDestGeometry = Quad(QuadGeometry::Desc(u"dst").Size(40, 40).Offset(x + 50, 200, 0));
        }
        p->Init();
        m_scene->AddObject(p);
        p->Release();
        return p;
    }
    static void MoveAndPress(CGGameConstructLevelObject* p, float x, float y)
    {
        p->OnMouseMove(x, y, 0);
        p->OnMouseLBtnDown(x, y, 1);
    }
};

TEST_F(ConstructTest, PartsAreCarriedToTheirSlots)
{
    CGGameConstructLevelObject* pGame = MakeGame();
    CGConstructElement* pPart = pGame->m_arrPuzzle.GetAt(0);
    pGame->OnMouseMove(50, 50, 0);
    EXPECT_EQ(pGame->GetOverElement(), pPart);
    EXPECT_TRUE(pGame->IsDragCursor());
    EXPECT_TRUE(pGame->OnMouseLBtnDown(50, 50, 1));
    ASSERT_EQ(pGame->GetDragElement(), pPart);
    EXPECT_FLOAT_EQ(pPart->OriginPoint().x, 50.0f) << "the cursor look where the part lay";

    // A step that would take the part's origin out of the game rectangle is refused whole.
    pGame->OnMouseMove(-60, 60, 0);
    EXPECT_FLOAT_EQ(pPart->m_vCurPos.x, 50.0f);
    EXPECT_FLOAT_EQ(pPart->m_vCurPos.y, 50.0f);
    // Touching the slot: the slot shows, but not in advanced mode.
    pGame->OnMouseMove(30, 180, 0);
    EXPECT_TRUE(pPart->m_dwStateFlags & EGConstructPart_OnSlot);
    EXPECT_TRUE(pGame->ShowsSlot());
    m_level->SetAdvancedMode(true);
    EXPECT_FALSE(pGame->ShowsSlot());
    m_level->SetAdvancedMode(false);
    // Off the slot a click puts it back.
    pGame->OnMouseMove(-50, 100, 0);
    EXPECT_FALSE(pPart->m_dwStateFlags & EGConstructPart_OnSlot);
    EXPECT_FALSE(pGame->ShowsSlot());
    EXPECT_FALSE(pGame->OnMouseLBtnDown(-50, 100, 1));
    EXPECT_EQ(pGame->GetDragElement(), nullptr);
    EXPECT_EQ(pPart->m_nState, 0);
    EXPECT_EQ(pGame->GetNotPlacedCount(), 2);

    // Carried onto the slot and clicked: built in; no longer hit.
    MoveAndPress(pGame, 50, 50);
    MoveAndPress(pGame, 100, 200);
    EXPECT_EQ(pPart->m_nState, 1);
    EXPECT_EQ(pGame->GetNotPlacedCount(), 1);
    EXPECT_EQ(pGame->PartAt(50, 50), -1);
    EXPECT_FALSE(pGame->OnMouseLBtnDown(50, 50, 1));
    MoveAndPress(pGame, 150, 50);
    MoveAndPress(pGame, 200, 200);
    EXPECT_EQ(pGame->GetNotPlacedCount(), 0);
    EXPECT_EQ(pGame->m_nFlags & GEMINIGAME_SOLVED_FLAGS, static_cast<DWORD>(EGLevObjFlag_AutoLogic));
    EXPECT_FALSE(pGame->OnMouseLBtnDown(150, 50, 1));
    EXPECT_TRUE(pGame->IsClickConsumed());
}

// A press that takes another part than the hovered one (a level's press event comes without a move)
// clears the hovered part's mark with the hover: otherwise that part, no longer the hovered one, would
// be drawn in its hovered look until it is picked up itself, whatever the mouse did.
TEST_F(ConstructTest, APressOnAnotherPartClearsTheHoveredPartsMark)
{
    CGGameConstructLevelObject* pGame = MakeGame();
    CGConstructElement* pHovered = pGame->m_arrPuzzle.GetAt(0);
    CGConstructElement* pPressed = pGame->m_arrPuzzle.GetAt(1);
    pHovered->m_pOverSourceGeometry = Quad(QuadGeometry::Desc(u"over").Size(40, 40).Offset(50, 50, 0));
    pGame->OnMouseMove(50, 50, 0);
    ASSERT_TRUE(pHovered->m_dwStateFlags & EGConstructPart_MouseOver);
    EXPECT_TRUE(pGame->OnMouseLBtnDown(150, 50, 1));
    EXPECT_EQ(pGame->GetDragElement(), pPressed);
    EXPECT_EQ(pGame->GetOverElement(), nullptr);
    EXPECT_EQ(pHovered->m_dwStateFlags, 0u);
    // Put back, then the mouse goes elsewhere: no part shows its hovered look.
    EXPECT_FALSE(pGame->OnMouseLBtnDown(250, 250, 1));
    pGame->OnMouseMove(250, 250, 0);
    EXPECT_EQ(pHovered->m_dwStateFlags, 0u);
    EXPECT_EQ(pPressed->m_dwStateFlags, 0u);
}

// Overlapping collision areas: the smaller depth wins, and of equal depths the earlier part.
TEST_F(ConstructTest, TheNearestCollisionAreaIsPicked)
{
    HeldObject<CGGameConstructLevelObject> game(
        LevelTest::Create<CGGameConstructLevelObject>(EGLevObjClass_GameConstruct));
    for (float z : {5.0f, 1.0f, 1.0f})
        game->AddPart()->m_pCollisSourceGeometry = Quad(QuadGeometry::Desc(u"hit").Size(40, 40).Z(z));
    // A part without a collision area is counted, though it can never be picked up.
    game->AddPart();
    game->Init();
    EXPECT_EQ(game->PartAt(0, 0), 1);
    EXPECT_EQ(game->GetNotPlacedCount(), 4);
}

TEST_F(ConstructTest, RecordsKeepTheBuiltPartsAndOldOnesTheirDefaults)
{
    CGGameConstructLevelObject* pGame = MakeGame();
    MoveAndPress(pGame, 50, 50);
    MoveAndPress(pGame, 100, 200);
    const std::string bytes = Save(pGame);
    bool blLoaded = false;
    HeldObject<CGGameConstructLevelObject> back(LoadAs<CGGameConstructLevelObject>(bytes, &blLoaded));
    ASSERT_TRUE(blLoaded);
    EXPECT_EQ(Save(back.get()), bytes);
    EXPECT_EQ(back->m_arrPuzzle.GetAt(0)->m_nState, 1);
    EXPECT_EQ(back->GetNotPlacedCount(), 1);
    EXPECT_EQ(std::u16string(back->m_strDragTileCursor.GetText()), u"drag_object");

    // Version 2: no show-slot byte.
    HeldObject<CGGameConstructLevelObject> plain(
        LevelTest::Create<CGGameConstructLevelObject>(EGLevObjClass_GameConstruct));
    plain->m_strDragTileCursor.Assign(u"c");
    const std::string v3 = Save(plain.get());
    // The block: version, name, position, rect, sound, cursor, byte, float, int, presence, count.
    const std::size_t nBlock = 4 + 4 + 2 * 10 + 12 + 20 + 4 + 4 + 2 + 1 + 4 + 4 + 4 + 4;
    ASSERT_GT(v3.size(), nBlock);
    std::string v2 = v3;
    const std::size_t nStart = v3.size() - nBlock;
    v2.erase(nStart + 4 + 4 + 2 * 10 + 12 + 20 + 4 + 4 + 2, 1);
    v2.replace(nStart, 4, std::string("\x02\0\0\0", 4));
    HeldObject<CGGameConstructLevelObject> old(LoadAs<CGGameConstructLevelObject>(v2, &blLoaded));
    EXPECT_TRUE(blLoaded);
    EXPECT_FALSE(old->m_blShowSlot);
    EXPECT_EQ(std::u16string(old->m_strDragTileCursor.GetText()), u"c");
}

// Attaching keeps the sound manager and makes no sound: the sound is made when the game is read (with
// the sound manager of the read) or its name is set.
TEST_F(ConstructTest, TheSoundIsMadeByTheReadNotByAttaching)
{
    MiniGameTest::GameSounds sounds(m_dir.Path());
    CGGameConstructLevelObject* pGame = MakeGame();
    pGame->m_strSndFilename.Assign(u"move.wav");
    pGame->AttachResources(m_renderer, sounds.Manager());
    EXPECT_EQ(pGame->GetSndManager(), sounds.Manager());
    EXPECT_EQ(pGame->GetSound(), nullptr);

    CGFile file;
    OpenBytes(file, Save(pGame));
    bool blLoaded = false;
    HeldObject<CGGameConstructLevelObject> back(static_cast<CGGameConstructLevelObject*>(
        GELevel_ReadLevelObject(file, m_renderer, sounds.Manager(), &blLoaded)));
    ASSERT_TRUE(blLoaded);
    EXPECT_NE(back->GetSound(), nullptr);
}

} // namespace
