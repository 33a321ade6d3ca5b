// A skip while the mouse carries something (a jigsaw piece held, a construct part or a logic-puzzle
// piece picked up, a paint's brush) ends the carry: the mouse that goes on moving and pressing where it
// would have put the thing down changes nothing of the solved game, counts no piece twice and throws no
// second effect.

#include <gtest/gtest.h>

#include <functional>

#include "MiniGameFixture.h"
#include "anim/GPosPSList.h"
#include "anim/ParticleFactory.h"
#include "anim/ParticleSystem.h"
#include "minigames/GameConstructLevelObject.h"
#include "minigames/GamePaintingLevelObject.h"
#include "minigames/LogicPuzzleLevelObject.h"
#include "minigames/PuzzleLevelObject.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

// What a game shows of its carry and of its count after the skip.
struct SCarryState
{
    bool blCarrying;
    int nLeft;
    int nEffects;
    bool blEverythingHome;
};

// A game, a carry begun on it, and the gesture that puts the carried thing down where it belongs.
struct SCarryCase
{
    const char* name;
    std::function<CGLevelObject*()> make;
    std::function<void(CGLevelObject*)> carry;
    std::function<void(CGLevelObject*)> putDown;
    std::function<SCarryState(CGLevelObject*)> state;
};

class SkipMidCarryTest : public MiniGameTest::MiniGameFixture
{
protected:
    CParticleSystem* Effect() { return GEParticle_CreateByClassID(EGParticleClass_General, m_renderer); }
    // A 40 x 40 square centred at (x, y).
    CGExpSimpleGeometryR* Square(float x, float y)
    {
        return Quad(QuadGeometry::Desc(u"piece").Size(40, 40).Offset(x, y, 0));
    }
    std::vector<SCarryCase> Cases();
};

std::vector<SCarryCase> SkipMidCarryTest::Cases()
{
    std::vector<SCarryCase> cases;
    // Two jigsaw pieces away from home; the first held by the left button.
    cases.push_back({"jigsaw",
                     [this]()
                     {
                         auto* p = LevelTest::Create<CGPuzzleLevelObject>(EGLevObjClass_Puzzle);
                         p->m_rcGame = CGRect(0, 0, 400, 300);
                         p->m_blRandomPos = false;
                         p->m_pPSEffect = Effect();
                         for (float x : {50.0f, 150.0f})
                         {
                             Held<CGExpSimpleGeometryR> quad(Square(x, 50));
                             p->AddPiece(quad.get())->m_vDefaultPos.Set(0, 150, 0);
                         }
                         p->InitGame();
                         return p;
                     },
                     [](CGLevelObject* p) { ASSERT_TRUE(p->OnMouseLBtnDown(50, 200, 1)); },
                     [](CGLevelObject* p)
                     {
                         p->OnMouseMove(50, 50, 1);
                         p->OnMouseLBtnUp(50, 50, 0);
                     },
                     [](CGLevelObject* p)
                     {
                         auto* g = static_cast<CGPuzzleLevelObject*>(p);
                         bool blHome = true;
                         for (CGPuzzleElement* pPiece : g->m_arrPuzzle)
                             blHome = blHome && pPiece->m_blPlaced && pPiece->m_vOffset == CGVector3();
                         return SCarryState{g->GetDragged() != nullptr, g->GetRemaining(),
                                            g->GetEffects().GetCount(), blHome};
                     }});
    // Two construct parts; the first picked up and carried over its slot.
    cases.push_back({"construct",
                     [this]()
                     {
                         auto* p = LevelTest::Create<CGGameConstructLevelObject>(EGLevObjClass_GameConstruct);
                         p->m_rcGame = CGRect(0, 0, 300, 300);
                         p->m_pPSEffect = Effect();
                         for (float x : {50.0f, 150.0f})
                         {
                             CGConstructElement* pPart = p->AddPart();
                             pPart->m_pSourceGeometry =
                                 Quad(QuadGeometry::Desc(u"src").Size(40, 40).Offset(x, 50, 0));
                             pPart->m_pCollisSourceGeometry =
                                 Quad(QuadGeometry::Desc(u"hit").Size(40, 40).Offset(x, 50, 0));
                             pPart->m_pCursorGeometry = Quad(QuadGeometry::Desc(u"cur").Size(40, 40));
                             pPart->m_pSlotGeometry =
                                 Quad(QuadGeometry::Desc(u"slot").Size(40, 40).Offset(x + 50, 200, 0));
                             pPart->m_pDestGeometry =
                                 Quad(QuadGeometry::Desc(u"dst").Size(40, 40).Offset(x + 50, 200, 0));
                         }
                         p->Init();
                         return p;
                     },
                     [](CGLevelObject* p)
                     {
                         p->OnMouseMove(50, 50, 0);
                         ASSERT_TRUE(p->OnMouseLBtnDown(50, 50, 1));
                         p->OnMouseMove(100, 200, 0);
                     },
                     [](CGLevelObject* p)
                     {
                         p->OnMouseMove(100, 201, 0);
                         p->OnMouseLBtnDown(100, 201, 1);
                     },
                     [](CGLevelObject* p)
                     {
                         auto* g = static_cast<CGGameConstructLevelObject*>(p);
                         bool blBuilt = true;
                         for (int i = 0; i < g->m_arrPuzzle.GetCount(); ++i)
                             blBuilt = blBuilt && g->m_arrPuzzle.GetAt(i)->m_nState == 1;
                         return SCarryState{g->GetDragElement() != nullptr, g->GetNotPlacedCount(),
                                            g->GetEffects().GetCount(), blBuilt};
                     }});
    // Two logic-puzzle pieces scattered below their places; the first picked up and carried home.
    cases.push_back({"logic puzzle",
                     [this]()
                     {
                         auto* p = LevelTest::Create<CGLogicPuzzleLevelObject>(EGLevObjClass_LogicPuzzle);
                         p->m_rcGame = CGRect(0, 0, 400, 300);
                         p->m_pPSEffect = Effect();
                         for (float x : {50.0f, 150.0f})
                         {
                             Held<CGExpSimpleGeometryR> quad(Square(x, 50));
                             p->AddPiece(quad.get(), CGVector3(0, 150, 0), true);
                         }
                         p->Init();
                         return p;
                     },
                     [](CGLevelObject* p)
                     {
                         p->OnMouseMove(50, 200, 0);
                         ASSERT_TRUE(p->OnMouseLBtnDown(50, 200, 1));
                         p->OnMouseMove(50, 60, 0);
                     },
                     [](CGLevelObject* p)
                     {
                         p->OnMouseMove(50, 50, 0);
                         p->OnMouseLBtnDown(50, 50, 1);
                     },
                     [](CGLevelObject* p)
                     {
                         auto* g = static_cast<CGLogicPuzzleLevelObject*>(p);
                         bool blHome = true;
                         for (int i = 0; i < g->m_arrPuzzle.GetCount(); ++i)
                             blHome = blHome && g->m_arrPuzzle.GetAt(i)->m_blOnOwnPlace &&
                                      g->m_arrPuzzle.GetAt(i)->m_vCurPos == CGVector3();
                         return SCarryState{g->GetDragElement() != nullptr, g->GetNotPlacedCount(),
                                            g->GetEffects().GetCount(), blHome};
                     }});
    // A colouring page with its second paint picked: the pointer carries its brush.
    cases.push_back({"painting",
                     [this]()
                     {
                         auto* p = LevelTest::Create<CGGamePaintingLevelObject>(EGLevObjClass_GamePainting);
                         p->m_rcGame = CGRect(0, 0, 400, 300);
                         p->m_pPSEffect = Effect();
                         for (int i = 0; i < 2; ++i)
                         {
                             const float x = 50.0f + 100.0f * static_cast<float>(i);
                             Held<CGExpSimpleGeometryR> shape(Square(x, 50));
                             p->AddElement(shape.get(), i);
                             p->AddPaint(i, 0xFF00FF00u)->m_pPaintNormalGeometry = Square(x, 250);
                         }
                         p->Init();
                         return p;
                     },
                     [](CGLevelObject* p)
                     {
                         p->OnMouseMove(150, 250, 0);
                         p->OnMouseLBtnDown(150, 250, 1);
                         p->OnMouseMove(150, 50, 0);
                     },
                     [](CGLevelObject* p)
                     {
                         p->OnMouseLBtnDown(150, 50, 1);
                         p->OnMouseLBtnUp(150, 50, 0);
                     },
                     [](CGLevelObject* p)
                     {
                         auto* g = static_cast<CGGamePaintingLevelObject*>(p);
                         bool blRight = true;
                         for (int i = 0; i < g->m_arrElements.GetCount(); ++i)
                             blRight = blRight && g->m_arrElements.GetAt(i)->IsRight();
                         return SCarryState{g->GetSelectedPaintSlot() >= 0, g->GetWrongElementsCount(),
                                            g->GetEffects().GetCount(), blRight};
                     }});
    return cases;
}

} // namespace

TEST_F(SkipMidCarryTest, ASkipEndsTheCarry)
{
    for (const SCarryCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        HeldObject<CGLevelObject> game(c.make());
        c.carry(game.get());
        const SCarryState before = c.state(game.get());
        ASSERT_TRUE(before.blCarrying);
        ASSERT_GT(before.nLeft, 0);
        Held<CGEvent> skip(CommandString(u"skip_btn"));
        game->OnEvent(skip.get());
        const SCarryState skipped = c.state(game.get());
        EXPECT_FALSE(skipped.blCarrying) << "the skip ends the carry";
        EXPECT_EQ(skipped.nLeft, 0);
        EXPECT_TRUE(skipped.blEverythingHome);
        EXPECT_TRUE(static_cast<CGMiniGameLevelObject*>(game.get())->IsSolvedFlagRaised());

        c.putDown(game.get());
        const SCarryState after = c.state(game.get());
        EXPECT_FALSE(after.blCarrying);
        EXPECT_EQ(after.nLeft, 0) << "nothing counted twice";
        EXPECT_EQ(after.nEffects, skipped.nEffects) << "no second effect";
        EXPECT_TRUE(after.blEverythingHome) << "nothing moved off its place";
    }
}
