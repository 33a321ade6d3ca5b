// Games dealt with nothing left to do: a deal of the quarter-turn pipes that leaves every piece right
// is dealt again; a game that cannot be dealt otherwise (no pieces, triplets that start in order, a
// memorizer with fewer than two tiles to turn and no pair) counts as solved at once, its solved bits
// raised, instead of refusing every click without ever raising them.

#include <gtest/gtest.h>

#include <functional>

#include "MiniGameFixture.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameMemorizerLevelObject.h"
#include "minigames/GamePipeExtLevelObject.h"
#include "minigames/GamePipeLevelObject.h"
#include "minigames/GameTripletsExtLevelObject.h"
#include "platform/WinText.h"
#include "render/ExpGeometryR.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

class NothingToSolveTest : public MiniGameTest::MiniGameFixture
{
protected:
    CGExpSimpleGeometryR* Square(const char16_t* id, float x)
    {
        return Quad(QuadGeometry::Desc(id).Size(40, 40).Offset(x, 50, 0));
    }
    // The quarter-turn pipes with one plain piece per x, not dealt.
    CGGamePipeExtLevelObject* PipeExt(std::initializer_list<float> xs)
    {
        auto* p = Make<CGGamePipeExtLevelObject>(EGLevObjClass_GamePipeExt);
        for (float x : xs)
            p->Pieces().GetAt(p->AddArrayElement(u"m_arrPuzzle"))->m_pGeometry = Square(u"pipe", x);
        return p;
    }
    // A memorizer with a face per ID, not reset.
    CGGameMemorizerLevelObject* Memorizer(std::initializer_list<const char16_t*> ids)
    {
        auto* p = Make<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer);
        float x = 50;
        for (const char16_t* id : ids)
        {
            Held<CGExpSimpleGeometryR> face(Square(id, x));
            p->AddTile(face.get());
            x += 100;
        }
        return p;
    }
};

struct SCase
{
    const char* what;
    // A new game of that kind, not dealt.
    std::function<CGMiniGameLevelObject*()> make;
};

} // namespace

TEST_F(NothingToSolveTest, AGameWithNothingToDoCountsAsSolvedAtOnce)
{
    const SCase cases[] = {
        {"pipes without pieces", [&] { return Make<CGGamePipeLevelObject>(EGLevObjClass_GamePipe); }},
        {"quarter-turn pipes without pieces", [&] { return PipeExt({}); }},
        {"triplets that start in order",
         [&]
         {
             auto* p = Make<CGGameTripletsExtLevelObject>(EGLevObjClass_GameTripletsExt);
             p->m_rcGame = CGRect(0, 0, 300, 40);
             for (int k = 0; k < 2; ++k)
             {
                 CGTripletsElement* pTile = p->Tiles().GetAt(p->AddArrayElement(u"m_arrTiles"));
                 pTile->m_pGeometry = Quad(QuadGeometry::Desc(u"tile").Size(40, 40));
                 pTile->m_nStartIndex = pTile->m_nTrueIndex = k;
             }
             return p;
         }},
        {"a memorizer of one tile", [&] { return Memorizer({u"cup_1"}); }},
        {"a memorizer without tiles", [&] { return Memorizer({}); }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGMiniGameLevelObject> game(c.make());
        game->Reset();
        EXPECT_TRUE(game->IsSolvedFlagRaised());
        EXPECT_FALSE(game->IsClickConsumed());
    }

    // Still to play: a memorizer of two tiles without a pair ends at its first resolution.
    HeldObject<CGGameMemorizerLevelObject> unpaired(Memorizer({u"cup_1", u"key_1"}));
    unpaired->Reset();
    EXPECT_FALSE(unpaired->IsSolvedFlagRaised());
    EXPECT_EQ(unpaired->GetGameState(), EGMemorizerGame_NoneOpen);
}

TEST_F(NothingToSolveTest, AnAllRightQuarterTurnDealIsDealtAgain)
{
    // A seed whose first draw leaves the one piece right.
    unsigned nSeed = 1;
    for (WinSrand(nSeed); WinRand() % 4 != 0; WinSrand(++nSeed))
    {
    }
    // Each deal draws once for the one piece, until a draw leaves it wrong.
    WinSrand(nSeed);
    int nStep = 0;
    while (nStep == 0)
        nStep = WinRand() % 4;

    HeldObject<CGGamePipeExtLevelObject> game(PipeExt({50}));
    WinSrand(nSeed);
    game->Reset();
    EXPECT_EQ(game->Pieces().GetAt(0)->m_nStep, nStep) << "the first draw that leaves it wrong";
    EXPECT_EQ(game->GetWrongCount(), 1);
    EXPECT_FALSE(game->IsSolvedFlagRaised());
    EXPECT_TRUE(game->IsClickConsumed());
    EXPECT_TRUE(Click(game.get(), 50, 50));
}
