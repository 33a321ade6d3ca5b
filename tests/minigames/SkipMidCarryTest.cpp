// A skip while the mouse carries something (a jigsaw piece held, a construct part or a logic-puzzle
// piece picked up) ends the carry: the mouse that goes on moving and pressing where it would have put
// the thing down changes nothing of the solved game, counts no piece twice and throws no second effect.
// (A colouring page's picked paint is no carried thing: PaintingTest.AFinishedPageKeepsThePickedPaint.)

#include <gtest/gtest.h>

#include <functional>

#include "PieceGamesFixture.h"
#include "anim/GPosPSList.h"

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

class SkipMidCarryTest : public MiniGameTest::PieceGamesFixture
{
protected:
    std::vector<SCarryCase> Cases();
};

std::vector<SCarryCase> SkipMidCarryTest::Cases()
{
    std::vector<SCarryCase> cases;
    // Two jigsaw pieces away from home; the first held by the left button.
    cases.push_back({"jigsaw", [this]() { return NewJigsaw(2, 0); },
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
    cases.push_back({"construct", [this]() { return NewConstruct(); },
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
    cases.push_back({"logic puzzle", [this]() { return NewLogicPuzzle(); },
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
