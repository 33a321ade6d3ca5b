// The placement puzzle: a piece put down far from every place goes back to its start, one put onto a
// foreign place stays wrong, one put onto an occupied place hands the occupant to the mouse; the anchor
// types; the editing mode; a fixed piece that blocks the pieces below; and its record, also with a
// piece stored without a geometry.

#include <gtest/gtest.h>

#include "GameSounds.h"
#include "MiniGameFixture.h"
#include "anim/GPosPSList.h"
#include "anim/ParticleFactory.h"
#include "anim/ParticleSystem.h"
#include "minigames/LogicPuzzleLevelObject.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

// Pieces of 40 x 40 with their homes at (50, 50) and (150, 50), scattered to (250, 200) and (350, 200);
// the game's space is the frame's.
class LogicPuzzleTest : public MiniGameTest::MiniGameFixture
{
protected:
    CGLogicPuzzleLevelObject* MakeGame()
    {
        auto* p = MiniGameFixture::Make<CGLogicPuzzleLevelObject>(EGLevObjClass_LogicPuzzle);
        p->m_rcGame = CGRect(0, 0, 400, 300);
        for (float x : {50.0f, 150.0f})
        {
            Held<CGExpSimpleGeometryR> quad(Quad(QuadGeometry::Desc(u"piece").Size(40, 40).Offset(x, 50, 0)));
            p->AddPiece(quad.get(), CGVector3(200, 150, 0), true);
        }
        p->Init();
        return p;
    }
    // A press, the mouse carried there first.
    static void Press(CGLogicPuzzleLevelObject* p, float x, float y)
    {
        p->OnMouseMove(x, y, 0);
        p->OnMouseLBtnDown(x, y, 1);
    }
};

TEST_F(LogicPuzzleTest, PiecesGoHomeSwapOrReturn)
{
    HeldObject<CGLogicPuzzleLevelObject> game(MakeGame());
    CGLogicPuzzleElement* pA = game->m_arrPuzzle.GetAt(0);
    CGLogicPuzzleElement* pB = game->m_arrPuzzle.GetAt(1);
    ASSERT_EQ(game->GetPlaces().size(), 2u);
    EXPECT_EQ(game->GetNotPlacedCount(), 2);

    // Put down 10 units off its place on each axis (not within the tolerance): back to the start.
    Press(game.get(), 250, 200);
    ASSERT_EQ(game->GetDragElement(), pA);
    Press(game.get(), 60, 60);
    EXPECT_EQ(game->GetDragElement(), nullptr);
    EXPECT_FLOAT_EQ(pA->m_vCurPos.x, 200.0f);

    // Onto the second piece's place: it snaps there but stays wrong.
    Press(game.get(), 250, 200);
    Press(game.get(), 155, 45);
    EXPECT_FLOAT_EQ(pA->m_vCurPos.x, 100.0f);
    EXPECT_FLOAT_EQ(pA->m_vCurPos.y, 0.0f);
    EXPECT_FALSE(pA->m_blOnOwnPlace);
    EXPECT_EQ(game->GetPlaces()[1].nOccupant, 0);
    EXPECT_EQ(game->GetNotPlacedCount(), 2);

    // The second piece onto its own, occupied place: it is home, and the first goes to the mouse.
    Press(game.get(), 350, 200);
    Press(game.get(), 152, 48);
    EXPECT_TRUE(pB->m_blOnOwnPlace);
    EXPECT_EQ(game->GetNotPlacedCount(), 1);
    EXPECT_EQ(game->GetDragElement(), pA);
    EXPECT_EQ(game->GetDragIndex(), 0);
    EXPECT_EQ(pA->m_nPlaceIndex, -1);
    // The carried piece follows the mouse to its own place: solved.
    Press(game.get(), 50, 50);
    EXPECT_TRUE(pA->m_blOnOwnPlace);
    EXPECT_EQ(game->GetNotPlacedCount(), 0);
    EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS);
    EXPECT_FALSE(Click(game.get(), 50, 50));
    EXPECT_FALSE(game->IsClickConsumed());
}

// The anchor is the bounds' centre moved on y by the type: a half height up or down, or a half width.
TEST_F(LogicPuzzleTest, AnchorTypes)
{
    HeldObject<CGLogicPuzzleLevelObject> game(
        MiniGameFixture::Make<CGLogicPuzzleLevelObject>(EGLevObjClass_LogicPuzzle));
    Held<CGExpSimpleGeometryR> tall(Quad(QuadGeometry::Desc(u"tall").Size(40, 80).Offset(100, 100, 0)));
    CGLogicPuzzleElement* pPiece = game->AddPiece(tall.get(), CGVector3(), true);
    const struct
    {
        int nType;
        float fAnchorY;
    } cases[] = {{0, 60}, {1, 80}, {2, 100}, {3, 120}, {4, 140}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nType);
        CEditParamValue value;
        value.SetInt(c.nType);
        ASSERT_TRUE(game->SetParam(u"m_nAnchorType", value));
        EXPECT_FLOAT_EQ(game->AnchorOf(*pPiece).x, 100.0f);
        EXPECT_FLOAT_EQ(game->AnchorOf(*pPiece).y, c.fAnchorY);
    }
    EXPECT_EQ(game->GetEnumCount(u"m_nAnchorType"), 5);
}

// Editing mode: a press picks a piece up, the mouse moves its start offset, the release puts it down;
// nothing snaps and no count changes. A fixed piece over another is hit first and never carried.
TEST_F(LogicPuzzleTest, EditingModeAndFixedPieces)
{
    HeldObject<CGLogicPuzzleLevelObject> game(MakeGame());
    CGLogicPuzzleElement* pA = game->m_arrPuzzle.GetAt(0);
    game->m_blEditingMode = true;
    Press(game.get(), 250, 200);
    ASSERT_EQ(game->GetDragElement(), pA);
    game->OnMouseMove(52, 48, 1);
    EXPECT_FLOAT_EQ(pA->m_vDefaultPos.x, 200.0f - 198.0f);
    EXPECT_FLOAT_EQ(pA->m_vCurPos.x, pA->m_vDefaultPos.x);
    EXPECT_TRUE(game->OnMouseLBtnUp(52, 48, 0));
    EXPECT_EQ(game->GetDragElement(), nullptr);
    EXPECT_FALSE(pA->m_blOnOwnPlace);
    EXPECT_EQ(game->GetNotPlacedCount(), 2);

    game->m_blEditingMode = false;
    Held<CGExpSimpleGeometryR> cover(Quad(QuadGeometry::Desc(u"cover").Size(60, 60).Offset(350, 200, 0)));
    game->AddPiece(cover.get(), CGVector3(), false);
    game->Init();
    EXPECT_EQ(game->GetPlaces().size(), 2u) << "a fixed piece has no place";
    EXPECT_TRUE(Click(game.get(), 350, 200));
    EXPECT_EQ(game->GetDragElement(), nullptr) << "the fixed piece is hit and not carried";
    EXPECT_EQ(game->GetDragIndex(), 2);
}

TEST_F(LogicPuzzleTest, RecordsKeepPlacesOccupantsAndPiecesWithoutGeometry)
{
    HeldObject<CGLogicPuzzleLevelObject> game(MakeGame());
    Press(game.get(), 250, 200);
    Press(game.get(), 155, 45);
    game->AddPiece(nullptr, CGVector3(), true);
    const std::string bytes = Save(game.get());
    HeldObject<CGLogicPuzzleLevelObject> back(Reload<CGLogicPuzzleLevelObject>(bytes));
    EXPECT_EQ(Save(back.get()), bytes);
    ASSERT_EQ(back->m_arrPuzzle.GetCount(), 3) << "the piece without a geometry is kept";
    EXPECT_EQ(back->GetPlaces()[1].nOccupant, 0);
    EXPECT_EQ(back->m_arrPuzzle.GetAt(0)->m_nPlaceIndex, 1);
    EXPECT_FLOAT_EQ(back->m_arrPuzzle.GetAt(1)->m_vCurPos.x, 200.0f);
    EXPECT_EQ(back->GetNotPlacedCount(), 2);

    // A place count past the file fails the record (it is the last count, 16 bytes a place).
    std::string huge = bytes;
    const std::size_t nAt = huge.size() - 4 - 2 * 16 - 4;
    huge.replace(nAt, 4, std::string("\x00\x00\x00\x10", 4));
    bool blLoaded = true;
    HeldObject<CGLevelObject> refused(Load(huge, &blLoaded));
    EXPECT_FALSE(blLoaded);
    EXPECT_TRUE(LogHas("CGLogicPuzzleLevelObject::LoadBinary() error"));
}

// Attaching keeps the sound manager, not the renderer, and makes the sound from its name; a clear lets
// go of the pieces, the sound and the template but leaves the effects already thrown to play out.
TEST_F(LogicPuzzleTest, AttachingMakesTheSoundAndAClearLeavesTheEffectsPlaying)
{
    MiniGameTest::GameSounds sounds(m_dir.Path());
    HeldObject<CGLogicPuzzleLevelObject> game(MakeGame());
    game->m_strSndFilename.Assign(u"move.wav");
    EXPECT_EQ(game->GetSound(), nullptr);
    game->AttachResources(m_renderer, sounds.Manager());
    EXPECT_NE(game->GetSound(), nullptr);
    EXPECT_EQ(game->GetSndManager(), sounds.Manager());
    EXPECT_EQ(game->GetRenderer(), nullptr);

    game->m_pPSEffect = GEParticle_CreateByClassID(1, m_renderer);
    Press(game.get(), 250, 200);
    Press(game.get(), 50, 50);
    ASSERT_EQ(game->GetEffects().GetCount(), 1);
    game->Clear();
    EXPECT_EQ(game->m_arrPuzzle.GetCount(), 0);
    EXPECT_EQ(game->GetSound(), nullptr);
    EXPECT_EQ(game->GetEffects().GetCount(), 1) << "the effect plays on";
}

// A record whose place names as its occupant a piece that no longer sits there (the piece lies at its
// start): putting that piece onto the place does not hand it back to the mouse, so it can go home.
TEST_F(LogicPuzzleTest, APlaceNamingTheCarriedPieceDoesNotHandItBack)
{
    HeldObject<CGLogicPuzzleLevelObject> game(MakeGame());
    std::string bytes = Save(game.get());
    // The places are the last records before the count: x, y, z and the occupant (-1) of each.
    const std::size_t nFirstOccupant = bytes.size() - 4 - 2 * 16 + 12;
    bytes.replace(nFirstOccupant, 4, MiniGameTest::Bytes().Int(0).s);
    HeldObject<CGLogicPuzzleLevelObject> back(Reload<CGLogicPuzzleLevelObject>(bytes));
    ASSERT_EQ(back->GetPlaces()[0].nOccupant, 0);
    Press(back.get(), 250, 200);
    ASSERT_EQ(back->GetDragIndex(), 0);
    Press(back.get(), 50, 50);
    EXPECT_EQ(back->GetDragElement(), nullptr);
    EXPECT_TRUE(back->m_arrPuzzle.GetAt(0)->m_blOnOwnPlace);
    EXPECT_EQ(back->GetNotPlacedCount(), 1);
}

} // namespace
