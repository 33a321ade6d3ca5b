// The play states that records of the pipes, the extended pipes, the extended triplets, the memorizer
// and the similarity game carry: a counter saved beside the pieces (pieces not right, tiles misplaced,
// pairs or groups still to find) that disagrees with them, and a state that play cannot go on from,
// fail the read with a log line instead of leaving a game that is never won or one won that takes no
// clicks; the same games saved as play leaves them read back whole.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "MiniGameFixture.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameMemorizerLevelObject.h"
#include "minigames/GamePipeExtLevelObject.h"
#include "minigames/GamePipeLevelObject.h"
#include "minigames/GameSimilarityLevelObject.h"
#include "minigames/GameTripletsExtLevelObject.h"
#include "render/ExpGeometryR.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

class SavedPlayStateTest : public MiniGameTest::MiniGameFixture
{
protected:
    CGExpSimpleGeometryR* Square(const char16_t* id, float x)
    {
        return Quad(QuadGeometry::Desc(id).Size(40, 40).Offset(x, 50, 0));
    }
    // Two pipe pieces, dealt.
    CGGamePipeLevelObject* Pipe()
    {
        auto* p = Make<CGGamePipeLevelObject>(EGLevObjClass_GamePipe);
        for (float x : {50.0f, 150.0f})
        {
            Held<CGExpSimpleGeometryR> square(Square(u"pipe", x));
            p->AddPiece(square.get());
        }
        p->Init();
        return p;
    }
    // Two quarter-turn pieces, the second symmetric, dealt.
    CGGamePipeExtLevelObject* PipeExt()
    {
        auto* p = Make<CGGamePipeExtLevelObject>(EGLevObjClass_GamePipeExt);
        for (float x : {50.0f, 150.0f})
        {
            const int k = p->AddArrayElement(u"m_arrPuzzle");
            p->Pieces().GetAt(k)->m_pGeometry = Square(u"pipe", x);
            p->Pieces().GetAt(k)->m_blSymmetry = k == 1;
        }
        p->Init();
        return p;
    }
    // Two tiles on slots 1 and 2 that belong on 0 and 1.
    CGGameTripletsExtLevelObject* TripletsExt()
    {
        auto* p = Make<CGGameTripletsExtLevelObject>(EGLevObjClass_GameTripletsExt);
        p->m_rcGame = CGRect(0, 0, 300, 40);
        for (int k = 0; k < 2; ++k)
        {
            p->AddArrayElement(u"m_arrTiles");
            CGTripletsElement* pTile = p->Tiles().GetAt(k);
            pTile->m_pGeometry = Quad(QuadGeometry::Desc(u"tile").Size(40, 40));
            pTile->m_nStartIndex = k + 1;
            pTile->m_nTrueIndex = k;
        }
        p->Init();
        return p;
    }
    template <class T> T* TilesGame(int nClassID, std::initializer_list<const char16_t*> ids)
    {
        auto* p = Make<T>(nClassID);
        float x = 50;
        for (const char16_t* id : ids)
        {
            Held<CGExpSimpleGeometryR> face(Square(id, x));
            p->AddTile(face.get());
            x += 100;
        }
        p->Reset();
        return p;
    }
    // The record with the int32 nBack bytes before its end replaced.
    static std::string Patched(std::string bytes, std::size_t nBack, std::int32_t nValue)
    {
        std::memcpy(&bytes[bytes.size() - nBack], &nValue, sizeof nValue);
        return bytes;
    }
};

struct SCase
{
    const char* what;
    // The record of a game in the state.
    std::function<std::string()> record;
    // What the log line says.
    const char* log;
};

} // namespace

TEST_F(SavedPlayStateTest, AStateThatDisagreesWithItselfFailsTheRead)
{
    // The game's record; the game is let go of.
    const auto save = [this](CGLevelObject* pGame)
    {
        HeldObject<CGLevelObject> held(pGame);
        return Save(pGame);
    };
    const SCase cases[] = {
        {"pipes turned home behind the count",
         [&]
         {
             CGGamePipeLevelObject* p = Pipe();
             for (int i = 0; i < 2; ++i)
                 p->Piece(i).nStep = 0;
             return save(p);
         },
         "the wrong-piece count saved as 2 where the play state counts 0"},
        {"quarter-turn pipes turned home behind the count",
         [&]
         {
             CGGamePipeExtLevelObject* p = PipeExt();
             const int nWrong = p->GetWrongCount();
             for (CGPipeElement* pPiece : p->Pieces())
                 pPiece->m_nStep = 2 * (pPiece->m_blSymmetry ? 1 : 0);
             EXPECT_GT(nWrong, 0);
             return save(p);
         },
         "the wrong-piece count saved as"},
        {"triplets moved home behind the count",
         [&]
         {
             CGGameTripletsExtLevelObject* p = TripletsExt();
             for (CGTripletsElement* pTile : p->Tiles())
                 pTile->m_nCurIndex = pTile->m_nTrueIndex;
             return save(p);
         },
         "the misplaced count saved as 2 where the play state counts 0"},
        {"a memorizer pair matched behind the count",
         [&]
         {
             auto* p =
                 TilesGame<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer, {u"cup_1", u"cup_2"});
             for (CGMemorizerTile* pTile : p->m_arrTiles)
                 pTile->m_nState = EGMemorizerTile_Matched;
             return save(p);
         },
         "the pairs remaining saved as 1 where the play state counts 0"},
        {"a memorizer in a game state of its own",
         [&]
         {
             auto* p =
                 TilesGame<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer, {u"cup_1", u"cup_2"});
             return Patched(save(p), 4, 7);
         },
         "a play state that play cannot go on from"},
        {"a memorizer partner that does not name its tile back",
         [&]
         {
             auto* p =
                 TilesGame<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer, {u"cup_1", u"cup_2"});
             // The table's two entries, then the open tiles, the pause, the pairs and the game state.
             return Patched(save(p), 20 + 4, 1);
         },
         "a play state that play cannot go on from"},
        {"a similarity group collected behind the count",
         [&]
         {
             auto* p =
                 TilesGame<CGGameSimilarityLevelObject>(EGLevObjClass_GameSimilarity, {u"star_1", u"star_2"});
             for (CGSimilarityTile* pTile : p->m_arrTiles)
                 pTile->m_nState = EGSimilarityTile_Collected;
             return save(p);
         },
         "the groups remaining saved as 1 where the play state counts 0"},
        {"a similarity tile in a group past the tiles",
         [&]
         {
             auto* p =
                 TilesGame<CGGameSimilarityLevelObject>(EGLevObjClass_GameSimilarity, {u"star_1", u"star_2"});
             // Tile 0's group: before tile 1's state and group, the one size and its count, and the four
             // words of the selection and the end.
             return Patched(save(p), 16 + 8 + 8 + 4, 9);
         },
         "a play state that play cannot go on from"},
        {"a similarity selection of two groups",
         [&]
         {
             auto* p =
                 TilesGame<CGGameSimilarityLevelObject>(EGLevObjClass_GameSimilarity, {u"star_1", u"moon_1"});
             for (CGSimilarityTile* pTile : p->m_arrTiles)
                 pTile->m_nState = EGSimilarityTile_Selected;
             return save(p);
         },
         "a play state that play cannot go on from"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string bytes = c.record();
        bool blLoaded = true;
        HeldObject<CGLevelObject> back(Load(bytes, &blLoaded));
        EXPECT_FALSE(blLoaded);
        EXPECT_TRUE(LogHas(c.log));
    }
}

TEST_F(SavedPlayStateTest, PlayedStatesReadBackWhole)
{
    // Each game a move into play, saved, read and saved again byte for byte with its counter.
    HeldObject<CGGamePipeLevelObject> pipe(Pipe());
    for (int nTurn = 0; nTurn < 4 && pipe->Piece(0).nStep != 0; ++nTurn)
        EXPECT_TRUE(Click(pipe.get(), 50, 50));
    HeldObject<CGGamePipeLevelObject> pipeBack(RoundTrip(pipe.get()));
    EXPECT_EQ(pipeBack->GetWrongCount(), 1);
    HeldObject<CGGameTripletsExtLevelObject> triplets(TripletsExt());
    ASSERT_TRUE(Click(triplets.get(), triplets->SlotCentre(1).x, 20));
    HeldObject<CGGameTripletsExtLevelObject> tripletsBack(RoundTrip(triplets.get()));
    EXPECT_EQ(tripletsBack->GetMisplaced(), 1);
    HeldObject<CGGameMemorizerLevelObject> memo(
        TilesGame<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer, {u"cup_1", u"key_1", u"cup_2"}));
    EXPECT_FALSE(Click(memo.get(), 50, 50));
    EXPECT_FALSE(Click(memo.get(), 250, 50));
    ASSERT_EQ(memo->GetPairsRemaining(), 0) << "the pair counted at its second pick";
    HeldObject<CGGameMemorizerLevelObject> memoBack(RoundTrip(memo.get()));
    EXPECT_EQ(memoBack->GetGameState(), EGMemorizerGame_Pausing);
    HeldObject<CGGameSimilarityLevelObject> sim(TilesGame<CGGameSimilarityLevelObject>(
        EGLevObjClass_GameSimilarity, {u"star_1", u"star_2", u"moon_1", u"moon_2"}));
    EXPECT_TRUE(Click(sim.get(), 50, 50));
    EXPECT_TRUE(Click(sim.get(), 150, 50));
    HeldObject<CGGameSimilarityLevelObject> simBack(RoundTrip(sim.get()));
    EXPECT_EQ(simBack->GetGroupsRemaining(), 1);
}
