// The jigsaw: snapping home within the place epsilon, turned pieces placed only unturned (and placed
// by the turn that brings them home), drag steps refused at the rectangle's border, the nearest piece
// taken and kept on top however many drags there were (the depths moved halfway to 1 at each release,
// equal depths giving the piece drawn later), a piece without geometry that only the skip can
// place, the seeded scatter worked out from the generator (and kept inside the rectangle whatever its
// extent), and the placing effect and sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "MiniGameFixture.h"
#include "anim/ParticleFactory.h"
#include "anim/ParticleSystem.h"
#include "core/EditParamValue.h"
#include "level/LevelObjectFactory.h"
#include "minigames/PuzzleLevelObject.h"
#include "platform/WinText.h"
#include "render/ExpGeometryR.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

// The game origin: position (100, 50) plus the rectangle's top left (0, 0).
constexpr float OX = 100.0f;
constexpr float OY = 50.0f;

class PuzzleTest : public MiniGameTest::MiniGameFixture
{
protected:
    // A 400 x 300 game at (100, 50) that may raise its solved bits; scatter off.
    CGPuzzleLevelObject* NewPuzzle()
    {
        auto* p = Make<CGPuzzleLevelObject>(EGLevObjClass_Puzzle);
        p->m_vPos.Set(OX, OY, 0);
        p->m_rcGame = CGRect(0, 0, 400, 300);
        p->m_blRandomPos = false;
        p->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
        return p;
    }
    // A 40 x 40 piece whose home centre is (x, y) in game space, at the depth, starting at the offset.
    CGPuzzleElement* AddPiece(CGPuzzleLevelObject* p, float x, float y, float z, const CGVector3& vStart,
                              int nTurns = 0)
    {
        Held<CGExpSimpleGeometryR> quad(Quad(QuadGeometry::Desc(u"piece").Size(40, 40).Offset(x, y, z)));
        CGPuzzleElement* pPiece = p->AddPiece(quad.get());
        pPiece->m_vDefaultPos = vStart;
        pPiece->m_nDefaultAngle = nTurns;
        return pPiece;
    }
    // Three pieces, dealt: the first two lie over each other around (158, 158), away from their homes;
    // the third lies apart, under (300, 250).
    struct SThreePieces
    {
        CGPuzzleElement* pFirst;
        CGPuzzleElement* pSecond;
        CGPuzzleElement* pApart;
    };
    SThreePieces AddOverlappingPieces(CGPuzzleLevelObject* p)
    {
        const SThreePieces pieces{AddPiece(p, 60, 60, 0, CGVector3(90, 90, 0)),
                                  AddPiece(p, 200, 60, 0, CGVector3(-35, 105, 0)),
                                  AddPiece(p, 300, 200, 0, CGVector3(0, 50, 0))};
        p->InitGame();
        return pieces;
    }
    // Two pieces made at the depths given, lying over each other around (150, 150) (centres (150, 150)
    // and (140, 140)), and two apart at depths 1 and 0 so that the deal keeps the two depths; dealt.
    std::pair<CGPuzzleElement*, CGPuzzleElement*> AddPairAtDepths(CGPuzzleLevelObject* p, float zFirst,
                                                                  float zSecond)
    {
        const std::pair pair{AddPiece(p, 60, 60, zFirst, CGVector3(90, 90, 0)),
                             AddPiece(p, 200, 60, zSecond, CGVector3(-60, 80, 0))};
        AddPiece(p, 300, 200, 1.0f, CGVector3());
        AddPiece(p, 300, 100, 0.0f, CGVector3());
        p->InitGame();
        return pair;
    }
    // Drags from the point by (dx, dy) in one step and drops.
    static bool DragDrop(CGPuzzleLevelObject* p, float x, float y, float dx, float dy)
    {
        if (!p->OnMouseLBtnDown(x, y, 1))
            return false;
        p->OnMouseMove(x + dx, y + dy, 1);
        return p->OnMouseLBtnUp(x + dx, y + dy, 0);
    }
};

} // namespace

TEST_F(PuzzleTest, APieceSnapsHomeOnlyWithinTheEpsilon)
{
    const struct
    {
        float ox, oy;
        bool placed;
    } cases[] = {
        {9.9f, -9.9f, true}, {10, 0, false}, {0, -10, false}, {-9.99f, 0, true}, {30, 30, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ox << ", " << c.oy);
        HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
        CGPuzzleElement* pPiece = AddPiece(puzzle.get(), 60, 60, 0, CGVector3(c.ox, c.oy, 0));
        puzzle->InitGame();
        ASSERT_EQ(puzzle->GetRemaining(), 1);
        // Taken and dropped where it lies.
        ASSERT_TRUE(DragDrop(puzzle.get(), OX + 60 + c.ox, OY + 60 + c.oy, 0, 0));
        EXPECT_EQ(pPiece->m_blPlaced, c.placed);
        EXPECT_EQ(puzzle->GetRemaining(), c.placed ? 0 : 1);
        EXPECT_EQ(puzzle->IsSolvedFlagRaised(), c.placed);
        EXPECT_EQ(puzzle->IsClickConsumed(), !c.placed);
        if (c.placed)
        {
            EXPECT_EQ(pPiece->m_vOffset, CGVector3()) << "snapped home";
            EXPECT_FALSE(puzzle->OnMouseLBtnDown(OX + 60, OY + 60, 1)) << "solved: presses go by";
        }
    }
}

TEST_F(PuzzleTest, ATurnedPieceIsPlacedOnlyUnturned)
{
    HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
    puzzle->m_blRotate = true;
    CGPuzzleElement* pPiece = AddPiece(puzzle.get(), 60, 60, 0, CGVector3(), 1);
    AddPiece(puzzle.get(), 200, 60, 0, CGVector3(0, 100, 0));
    puzzle->InitGame();
    ASSERT_EQ(pPiece->m_nQuarterTurns, 1);
    ASSERT_TRUE(DragDrop(puzzle.get(), OX + 60, OY + 60, 0, 0));
    EXPECT_FALSE(pPiece->m_blPlaced) << "home, but turned";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(puzzle->OnMouseRBtnDown(OX + 60, OY + 60, 0));
    EXPECT_EQ(pPiece->m_nQuarterTurns, 0);
    EXPECT_TRUE(pPiece->m_blPlaced) << "the turn that brings it home counts as its drop there";
    EXPECT_EQ(puzzle->GetRemaining(), 1);
    EXPECT_FALSE(puzzle->OnMouseRBtnDown(OX + 60, OY + 60, 0)) << "a placed piece is not found";

    // Without rotation a right press raises the piece and leaves its turns.
    HeldObject<CGPuzzleLevelObject> flat(NewPuzzle());
    CGPuzzleElement* pFirst = AddPiece(flat.get(), 60, 60, 0, CGVector3());
    AddPiece(flat.get(), 200, 60, 0, CGVector3());
    flat->InitGame();
    EXPECT_TRUE(flat->OnMouseRBtnDown(OX + 60, OY + 60, 0));
    EXPECT_EQ(flat->m_arrPuzzle.GetAt(1), pFirst);
    EXPECT_EQ(pFirst->m_nQuarterTurns, 0);
    EXPECT_FALSE(pFirst->m_blPlaced) << "without rotation only a drop places";
    EXPECT_FALSE(flat->OnMouseRBtnDown(OX + 130, OY + 60, 0)) << "nothing there";
}

// A right press turns a loose piece a quarter; when that leaves it unturned within the place epsilon of
// home it is placed there and then, as its drop would place it: the effect, the count, the solved bits.
TEST_F(PuzzleTest, ATurnThatBringsAPieceHomeCountsAsItsDrop)
{
    const struct
    {
        const char* what;
        CGVector3 vStart;
        int nStartTurns;
        int nPresses;
        bool blRotate, blEditing, blHeld, blPlaced;
    } cases[] = {
        {"three quarters home", CGVector3(5, -5, 0), 1, 3, true, false, false, true},
        {"a full round", CGVector3(), 0, 4, true, false, false, true},
        {"turned away from home", CGVector3(), 0, 1, true, false, false, false},
        {"unturned but away", CGVector3(12, 0, 0), 3, 1, true, false, false, false},
        {"no rotation", CGVector3(), 0, 1, false, false, false, false},
        {"editing mode", CGVector3(), 1, 3, true, true, false, false},
        {"held by the mouse: judged when dropped", CGVector3(), 1, 3, true, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
        puzzle->m_blRotate = c.blRotate;
        puzzle->m_blEditingMode = c.blEditing;
        puzzle->m_pPSEffect = GEParticle_CreateByClassID(EGParticleClass_General, m_renderer);
        CGPuzzleElement* pPiece = AddPiece(puzzle.get(), 60, 60, 0, c.vStart, c.nStartTurns);
        puzzle->InitGame();
        const float x = OX + 60 + c.vStart.x, y = OY + 60 + c.vStart.y;
        if (c.blHeld)
        {
            ASSERT_TRUE(puzzle->OnMouseLBtnDown(x, y, 1));
        }
        for (int i = 0; i < c.nPresses; ++i)
            EXPECT_TRUE(puzzle->OnMouseRBtnDown(x, y, 0)) << i;
        EXPECT_EQ(pPiece->m_blPlaced, c.blPlaced);
        EXPECT_EQ(puzzle->GetRemaining(), c.blPlaced ? 0 : 1);
        EXPECT_EQ(puzzle->IsSolvedFlagRaised(), c.blPlaced);
        EXPECT_EQ(puzzle->GetEffects().GetCount(), c.blPlaced ? 1 : 0);
        if (c.blPlaced)
        {
            EXPECT_EQ(pPiece->m_vOffset, CGVector3()) << "snapped home";
        }
        if (c.blHeld)
        {
            EXPECT_TRUE(puzzle->OnMouseLBtnUp(x, y, 0));
            EXPECT_TRUE(pPiece->m_blPlaced) << "the drop places it";
            EXPECT_EQ(puzzle->GetRemaining(), 0);
        }
    }
}

// A 40 x 40 piece (half 20) keeps its centre in [20, 380] x [20, 280] of game space; a step that would
// leave on one axis is refused on both.
TEST_F(PuzzleTest, ADragStepOverTheBorderIsRefusedWhole)
{
    const struct
    {
        float dx, dy;
        bool moves;
    } cases[] = {
        {-40, 0, true}, {-41, 0, false}, {-41, 30, false}, {0, -41, false}, {320, 220, true}, {321, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
        CGPuzzleElement* pPiece = AddPiece(puzzle.get(), 60, 60, 0, CGVector3(0, 0, 0));
        puzzle->InitGame();
        ASSERT_TRUE(puzzle->OnMouseLBtnDown(OX + 60, OY + 60, 1));
        EXPECT_TRUE(puzzle->OnMouseMove(OX + 60 + c.dx, OY + 60 + c.dy, 1));
        EXPECT_EQ(pPiece->m_vOffset, c.moves ? CGVector3(c.dx, c.dy, 0) : CGVector3());
        // The next step counts from where the mouse now is, wherever the piece stayed.
        EXPECT_TRUE(puzzle->OnMouseMove(OX + 60 + c.dx + 1, OY + 60 + c.dy, 1));
    }
}

TEST_F(PuzzleTest, TheNearestPieceIsTakenAndStaysOnTop)
{
    HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
    // Depth 0.2 is nearer than 0.8.
    const auto [pFar, pNear] = AddPairAtDepths(puzzle.get(), 0.8f, 0.2f);
    EXPECT_FLOAT_EQ(pFar->GetDepth(), 0.8f) << "depths spread over 0..1";
    EXPECT_FLOAT_EQ(pNear->GetDepth(), 0.2f);
    EXPECT_EQ(puzzle->PieceAt(OX + 150, OY + 150), pNear);
    // The far one, taken where only it lies, ends nearest and last in the array.
    ASSERT_TRUE(DragDrop(puzzle.get(), OX + 165, OY + 165, 0, 0));
    EXPECT_EQ(puzzle->m_arrPuzzle.GetAt(3), pFar);
    EXPECT_LT(pFar->GetDepth(), pNear->GetDepth());
    EXPECT_EQ(puzzle->PieceAt(OX + 150, OY + 150), pFar);
    // Hovering follows the piece under the mouse.
    puzzle->OnMouseMove(OX + 125, OY + 125, 0);
    EXPECT_EQ(puzzle->GetHovered(), pNear);
    puzzle->OnMouseLeave(0, 0, 0);
    EXPECT_EQ(puzzle->GetHovered(), nullptr);
}

// Each release moves every depth halfway to 1, the piece just held (lowered by 1 when taken) landing
// nearest: many drags run the depths together, and a press where two pieces lie over each other takes
// the one drawn on top, of equal depths the one drawn later, after 60 drags as after one.
TEST_F(PuzzleTest, APressTakesThePieceDrawnOnTopAfterManyDrags)
{
    HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
    // A and B lie over each other around (158, 158), away from their homes; C lies apart.
    const auto [pA, pB, pC] = AddOverlappingPieces(puzzle.get());
    EXPECT_EQ(puzzle->PieceAt(OX + 158, OY + 158), pB) << "one depth: the one drawn later";
    const auto depths = [&] { return std::vector<float>{pA->GetDepth(), pB->GetDepth(), pC->GetDepth()}; };
    const auto dragC = [&] { ASSERT_TRUE(DragDrop(puzzle.get(), OX + 300, OY + 250, 0, 0)); };

    dragC();
    EXPECT_EQ(depths(), (std::vector<float>{0.5f, 0.5f, 0.0f}));
    // A taken where only it lies, and dropped: now A is drawn over B, and nearer.
    ASSERT_TRUE(DragDrop(puzzle.get(), OX + 140, OY + 140, 0, 0));
    EXPECT_EQ(depths(), (std::vector<float>{0.25f, 0.75f, 0.5f}));
    EXPECT_EQ(puzzle->PieceAt(OX + 158, OY + 158), pA);
    for (int i = 0; i < 60; ++i)
        dragC();
    EXPECT_EQ(pA->GetDepth(), 1.0f);
    EXPECT_EQ(pB->GetDepth(), 1.0f) << "run together";
    EXPECT_EQ(puzzle->m_arrPuzzle.GetAt(0), pB);
    EXPECT_EQ(puzzle->m_arrPuzzle.GetAt(1), pA);
    EXPECT_EQ(puzzle->PieceAt(OX + 158, OY + 158), pA);
    ASSERT_TRUE(puzzle->OnMouseLBtnDown(OX + 158, OY + 158, 1));
    EXPECT_EQ(puzzle->GetDragged(), pA);
}

// Depths closer than the pieces' order tells apart count as equal in a press too: of two pieces dealt
// 0.0000003 apart, drawn in the order they were made, the press takes the one drawn on top.
TEST_F(PuzzleTest, DepthsTheOrderCountsAsEqualGiveThePieceDrawnLater)
{
    HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
    const auto [pUnder, pOver] = AddPairAtDepths(puzzle.get(), 0.5f, 0.5000003f);
    ASSERT_LT(pUnder->GetDepth(), pOver->GetDepth());
    EXPECT_EQ(puzzle->m_arrPuzzle.GetAt(1), pUnder);
    EXPECT_EQ(puzzle->m_arrPuzzle.GetAt(2), pOver);
    EXPECT_EQ(puzzle->PieceAt(OX + 150, OY + 150), pOver);
}

// A piece is carried until a step is refused at the rectangle's top, so the mouse leaves it over a
// second piece, which a right press turns while the first is still held. The turned piece is drawn
// last, over the carried one, and a press where the two lie over each other takes it there, after the
// release too.
TEST_F(PuzzleTest, APieceTurnedMidDragIsTakenWhereItIsDrawnOverTheHeldOne)
{
    HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
    puzzle->m_blRotate = true;
    // Made at depths 0 (apart), 1, 2 and 3 (apart): dealt at 0, 1/3, 2/3 and 1. The carried piece lies
    // centred at (100, 30), the other at (100, 10), so the two share y 10..30.
    AddPiece(puzzle.get(), 300, 250, 0.0f, CGVector3());
    CGPuzzleElement* pCarried = AddPiece(puzzle.get(), 200, 100, 1.0f, CGVector3(-100, -70, 0));
    CGPuzzleElement* pTurned = AddPiece(puzzle.get(), 300, 100, 2.0f, CGVector3(-200, -90, 0));
    AddPiece(puzzle.get(), 50, 250, 3.0f, CGVector3());
    puzzle->InitGame();
    ASSERT_EQ(puzzle->PieceAt(OX + 100, OY + 20), pCarried) << "nearer, and drawn over the other";

    ASSERT_TRUE(puzzle->OnMouseLBtnDown(OX + 100, OY + 25, 1));
    // Up by 20: the centre would reach 10, closer to the top than half the piece.
    puzzle->OnMouseMove(OX + 100, OY + 5, 1);
    ASSERT_EQ(pCarried->m_vOffset, CGVector3(-100, -70, 0)) << "the step is refused";
    ASSERT_TRUE(puzzle->OnMouseRBtnDown(OX + 100, OY + 5, 0));
    EXPECT_EQ(pTurned->m_nQuarterTurns, 1);
    EXPECT_EQ(puzzle->m_arrPuzzle.GetAt(3), pTurned) << "drawn last";
    EXPECT_EQ(puzzle->GetDragged(), pCarried) << "still carried";
    EXPECT_EQ(puzzle->PieceAt(OX + 100, OY + 20), pTurned) << "while the other is carried";
    puzzle->OnMouseLBtnUp(OX + 100, OY + 5, 0);
    EXPECT_FALSE(pCarried->m_blPlaced);
    EXPECT_EQ(puzzle->m_arrPuzzle.GetAt(3), pTurned);
    EXPECT_EQ(puzzle->PieceAt(OX + 100, OY + 20), pTurned) << "after the release";
    ASSERT_TRUE(puzzle->OnMouseLBtnDown(OX + 100, OY + 20, 1));
    EXPECT_EQ(puzzle->GetDragged(), pTurned);
}

TEST_F(PuzzleTest, OnlyTheSkipPlacesAPieceWithoutGeometry)
{
    HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
    AddPiece(puzzle.get(), 60, 60, 0, CGVector3());
    puzzle->AddPiece(nullptr);
    puzzle->InitGame();
    EXPECT_EQ(puzzle->GetRemaining(), 2);
    ASSERT_TRUE(DragDrop(puzzle.get(), OX + 60, OY + 60, 0, 0));
    EXPECT_EQ(puzzle->GetRemaining(), 1);
    EXPECT_FALSE(puzzle->IsSolvedFlagRaised());
    EXPECT_TRUE(puzzle->IsClickConsumed());
    // The piece without geometry sorts behind the placed ones.
    EXPECT_EQ(puzzle->m_arrPuzzle.GetAt(0)->m_pGeometry, nullptr);

    Held<CGEvent> other(Command(5));
    EXPECT_TRUE(puzzle->OnEvent(other.get()));
    EXPECT_TRUE(other->IsProcessed());
    EXPECT_EQ(puzzle->GetRemaining(), 1) << "another command is taken and ignored";
    Held<CGEvent> skip(CommandString(u"skip_btn"));
    puzzle->OnEvent(skip.get());
    EXPECT_EQ(puzzle->GetRemaining(), 0);
    EXPECT_TRUE(puzzle->IsSolvedFlagRaised());
    EXPECT_FALSE(puzzle->OnMouseLBtnDown(OX + 60, OY + 60, 1));
    EXPECT_FALSE(puzzle->IsClickConsumed());
}

// The skip places every piece and leaves the hover as it was; the next move finds no loose piece there.
// A piece's geometries and the game's effect slot take only an object of their own class.
TEST_F(PuzzleTest, ObjectPropertiesRefuseAnObjectOfAnotherClass)
{
    HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
    CGPuzzleElement* pPiece = AddPiece(puzzle.get(), 60, 60, 0, CGVector3());
    CGExpSimpleGeometryR* pGeometry = pPiece->m_pGeometry;
    Held<CParticleSystem> system(GEParticle_CreateByClassID(EGParticleClass_General, m_renderer));
    CEditParamValue value;
    value.SetObject(system.get());
    EXPECT_FALSE(pPiece->SetParam(u"m_pGeometry", value));
    EXPECT_FALSE(pPiece->SetParam(u"m_pOverGeometry", value));
    EXPECT_EQ(pPiece->m_pGeometry, pGeometry);
    EXPECT_EQ(pPiece->m_pOverGeometry, nullptr);
    value.SetObject(pGeometry);
    EXPECT_FALSE(puzzle->SetParam(u"m_pPSEffect", value));
    EXPECT_EQ(puzzle->m_pPSEffect, nullptr);
    value.SetObject(system.get());
    EXPECT_TRUE(puzzle->SetParam(u"m_pPSEffect", value));
    EXPECT_EQ(puzzle->m_pPSEffect, system.get());
}

TEST_F(PuzzleTest, TheSkipLeavesTheHoverToTheNextMove)
{
    HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
    CGPuzzleElement* pPiece = AddPiece(puzzle.get(), 60, 60, 0, CGVector3(100, 100, 0));
    puzzle->InitGame();
    puzzle->OnMouseMove(OX + 160, OY + 160, 0);
    ASSERT_EQ(puzzle->GetHovered(), pPiece);
    puzzle->Build();
    EXPECT_TRUE(pPiece->m_blPlaced);
    EXPECT_EQ(puzzle->GetHovered(), pPiece);
    puzzle->OnMouseMove(OX + 160, OY + 160, 0);
    EXPECT_EQ(puzzle->GetHovered(), nullptr);
}

// The scatter from a seed: x = rand % trunc(w - bw), y = rand % trunc(h - bh), turns = rand % 4, per
// piece in that order; the piece's bounds' centre lands on (x + bw / 2, y + bh / 2). A piece as wide as
// the rectangle lies at 0 on that axis and still takes its draw; equal depths all become 0.
TEST_F(PuzzleTest, TheSeededScatterFollowsTheGenerator)
{
    HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
    puzzle->m_blRandomPos = true;
    puzzle->m_blRotate = true;
    CGPuzzleElement* pA = AddPiece(puzzle.get(), 60, 60, 0.5f, CGVector3());
    Held<CGExpSimpleGeometryR> wide(Quad(QuadGeometry::Desc(u"wide").Size(400, 20).Offset(200, 10, 0.5f)));
    CGPuzzleElement* pWide = puzzle->AddPiece(wide.get());

    WinSrand(11);
    const int r[6] = {WinRand(), WinRand(), WinRand(), WinRand(), WinRand(), WinRand()};
    WinSrand(11);
    puzzle->InitGame();
    EXPECT_FLOAT_EQ(pA->m_vOffset.x, static_cast<float>(r[0] % 360) + 20 - 60);
    EXPECT_FLOAT_EQ(pA->m_vOffset.y, static_cast<float>(r[1] % 260) + 20 - 60);
    EXPECT_EQ(pA->m_nQuarterTurns, r[2] % 4);
    EXPECT_FLOAT_EQ(pWide->m_vOffset.x, 0 + 200 - 200) << "no room across: at 0";
    EXPECT_FLOAT_EQ(pWide->m_vOffset.y, static_cast<float>(r[4] % 280) + 10 - 10);
    EXPECT_EQ(pWide->m_nQuarterTurns, r[5] % 4);
    EXPECT_EQ(pA->GetDepth(), 0.0f);
    EXPECT_EQ(pWide->GetDepth(), 0.0f);
    EXPECT_EQ(puzzle->GetRemaining(), 2);
}

TEST_F(PuzzleTest, APlacedPieceShowsTheEffectWhereItLies)
{
    HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
    puzzle->m_pPSEffect = GEParticle_CreateByClassID(EGParticleClass_General, m_renderer);
    AddPiece(puzzle.get(), 60, 70, 0, CGVector3(5, 5, 0));
    AddPiece(puzzle.get(), 200, 60, 0, CGVector3(5, 5, 0));
    puzzle->InitGame();
    ASSERT_TRUE(DragDrop(puzzle.get(), OX + 65, OY + 75, -5, -5));
    ASSERT_EQ(puzzle->GetEffects().GetCount(), 1);
    EXPECT_EQ(puzzle->GetEffects().GetPos(0), CGVector3(OX + 60, OY + 70, 2)) << "placed depth 2";
    EXPECT_EQ(puzzle->GetRemaining(), 1);
}

// The scatter's room on an axis is the rectangle's extent less the piece's: an extent that is not a
// number, or one beyond what an int holds, leaves no room, and the piece lies at 0 on that axis, whether
// the rectangle came through the property or from a record.
TEST_F(PuzzleTest, TheScatterKeepsAPieceInsideARectangleOfAnyExtent)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN(), fInf = std::numeric_limits<float>::infinity();
    const float extents[] = {fNaN, fInf, -fInf, 1e10f, -1e10f, 3e9f};
    for (const bool blFromRecord : {false, true})
        for (const float fRight : extents)
        {
            SCOPED_TRACE(testing::Message()
                         << fRight << (blFromRecord ? " from a record" : " as a property"));
            HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
            puzzle->m_blRandomPos = true;
            CGPuzzleElement* pPiece = AddPiece(puzzle.get(), 60, 60, 0, CGVector3());
            CEditParamValue value;
            value.SetRect(CGRect(0, 0, fRight, 300));
            ASSERT_TRUE(puzzle->SetParam(u"m_rcGame", value));
            HeldObject<CGPuzzleLevelObject> dealt(
                blFromRecord ? Reload<CGPuzzleLevelObject>(Save(puzzle.get())) : GERef_Get(puzzle.get()));
            WinSrand(5);
            const int nFirst = WinRand();
            const int nSecond = WinRand();
            WinSrand(5);
            dealt->Reset();
            pPiece = dealt->m_arrPuzzle.GetAt(0);
            EXPECT_FLOAT_EQ(pPiece->m_vOffset.x, 20.0f - 60.0f)
                << "at 0 across, the draw " << nFirst << " unused";
            EXPECT_FLOAT_EQ(pPiece->m_vOffset.y, static_cast<float>(nSecond % 260) + 20.0f - 60.0f);
        }
}

// Pieces read with depths far apart or not a number are ordered like any others: the order compares the
// depths without turning their difference into an integer, and a release moves each halfway to 1.
TEST_F(PuzzleTest, PiecesOfAnyDepthAreStacked)
{
    HeldObject<CGPuzzleLevelObject> puzzle(NewPuzzle());
    const auto [pNaN, pFar, pNear] = AddOverlappingPieces(puzzle.get());
    // As a damaged record might leave them.
    pNaN->SetDepth(std::numeric_limits<float>::quiet_NaN());
    pFar->SetDepth(5000.0f);
    pNear->SetDepth(-5000.0f);
    // The piece apart dragged home: placed at depth 2, the pieces sorted, every depth settled.
    ASSERT_TRUE(DragDrop(puzzle.get(), OX + 300, OY + 250, 0, -50));
    ASSERT_TRUE(pNear->m_blPlaced);
    EXPECT_TRUE(std::isnan(pNaN->GetDepth()));
    EXPECT_EQ(pFar->GetDepth(), 2500.5f);
    EXPECT_EQ(pNear->GetDepth(), 1.5f);
    const auto& pieces = puzzle->m_arrPuzzle;
    EXPECT_LT(std::find(pieces.begin(), pieces.end(), pFar), std::find(pieces.begin(), pieces.end(), pNear))
        << "the farther drawn first";
    EXPECT_NE(puzzle->PieceAt(OX + 158, OY + 158), nullptr);
}
