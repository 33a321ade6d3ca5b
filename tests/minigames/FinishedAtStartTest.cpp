// Games whose deal leaves nothing to do are not won by the deal: rings dealt lined up, a search with
// nothing to find and a token that starts on the finish wait, solved bits down, for the player's own
// step that the win test follows (a release or a leave, a click or a skip, a step off and back onto
// the finish), and that step wins them.

#include <gtest/gtest.h>

#include <functional>

#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameLabyrinthLevelObject.h"
#include "minigames/GameRingsLevelObject.h"
#include "minigames/GameScannerLevelObject.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

class FinishedAtStartTest : public MiniGameTest::MiniGameFixture
{
protected:
    // Two rings about (400, 300) that every deal leaves at 0: the click angle gives no step.
    CGLevelObject* LinedUpRings()
    {
        auto* p = Make<CGGameRingsLevelObject>(EGLevObjClass_GameRings);
        p->m_vPos.Set(400, 300, 0);
        p->m_fClickAngle = 0.0f;
        for (float fSize : {200.0f, 100.0f})
        {
            Held<CGExpSimpleGeometryR> ring(Quad(QuadGeometry::Desc(u"ring").Size(fSize, fSize)));
            p->AddRing(ring.get(), nullptr);
        }
        return p;
    }
    // A search holding one target that cannot show, or none.
    CGLevelObject* EmptySearch(bool blHiddenTarget)
    {
        auto* p = Make<CGGameScannerLevelObject>(EGLevObjClass_GameScanner);
        if (blHiddenTarget)
        {
            Held<CGLevelObject> target(new CGLevelObject());
            target->m_nFlags = target->m_nAvailableFlags = EGLevObjFlag_Enable;
            p->AddObject(target.get());
        }
        return p;
    }
    // A 3 x 3 maze of open cells whose token starts on the finish, the middle cell.
    CGLevelObject* StartOnFinish()
    {
        auto* p = Make<CGGameLabyrinthLevelObject>(EGLevObjClass_GameLabyrinth);
        p->m_fTileWidth = p->m_fTileHeight = 100.0f;
        CEditParamValue value;
        value.SetInt(3);
        EXPECT_TRUE(p->SetParam(u"m_nRows", value));
        EXPECT_TRUE(p->SetParam(u"m_nCols", value));
        for (std::int32_t& cell : p->Cells())
            cell = 1;
        p->m_nStartRow = p->m_nStartCol = p->m_nFinishRow = p->m_nFinishCol = 1;
        return p;
    }
    static void Send(CGLevelObject* p, const char16_t* pszCmd)
    {
        Held<CGEvent> event(CommandString(pszCmd));
        p->OnEvent(event.get());
    }
};

struct SFinishedCase
{
    const char* what;
    std::function<CGLevelObject*()> make;
    // The player's step that the game's win test follows.
    std::function<void(CGLevelObject*)> step;
};

} // namespace

TEST_F(FinishedAtStartTest, TheDealWinsNothingThePlayersNextStepDoes)
{
    const SFinishedCase cases[] = {
        {"rings lined up, a release", [&] { return LinedUpRings(); },
         [](CGLevelObject* p) { p->OnMouseLBtnUp(400, 300, 0); }},
        {"rings lined up, a leave", [&] { return LinedUpRings(); },
         [](CGLevelObject* p) { p->OnMouseLeave(0, 0, 0); }},
        {"no target, a click", [&] { return EmptySearch(false); },
         [](CGLevelObject* p) { p->OnMouseLBtnDown(10, 10, 1); }},
        {"a target that cannot show, a click", [&] { return EmptySearch(true); },
         [](CGLevelObject* p) { p->OnMouseLBtnDown(10, 10, 1); }},
        {"no target, a skip", [&] { return EmptySearch(false); },
         [](CGLevelObject* p) { Send(p, GEMINIGAME_SKIP_COMMAND); }},
        {"the token on the finish, a step off and back", [&] { return StartOnFinish(); },
         [](CGLevelObject* p)
         {
             Send(p, GELABYRINTH_CMD_LEFT);
             Send(p, GELABYRINTH_CMD_RIGHT);
         }},
    };
    for (const SFinishedCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGLevelObject> game(c.make());
        game->Reset();
        int nStamp = 0;
        const auto runOn = [&]
        {
            // Long enough for a search's delay, flight and dying out.
            for (int i = 0; i < 200; ++i)
                game->OnTimeUpdate(++nStamp, 0.1f);
        };
        runOn();
        EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, 0u) << "won by the deal";
        c.step(game.get());
        runOn();
        EXPECT_EQ(game->m_nFlags & GEMINIGAME_SOLVED_FLAGS, GEMINIGAME_SOLVED_FLAGS)
            << "the step did not win";
    }
}
