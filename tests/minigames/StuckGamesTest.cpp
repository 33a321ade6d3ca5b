// Games that could be left stuck: one dealt with nothing left to do (the quarter-turn pipes deal again;
// pipes without pieces, triplets that start in order and a memorizer with fewer than two tiles to turn
// and no pair count as solved at once, their solved bits raised, instead of refusing every click
// without ever raising them); and the play states their records carry: a counter saved beside the
// pieces (pieces not right, tiles misplaced, pairs or groups still to find) is read as the pieces give
// it, not as saved, so that a damaged record cannot leave a game that is never won or one won that
// takes no clicks; partners and group numbers left over from other tiles count as none; a state play
// does not know is read as stored, and the skip still ends the game; the games saved as play leaves them
// read back byte for byte.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>

#include "MiniGameFixture.h"
#include "level/LevelObjectFactory.h"
#include "minigames/GameMemorizerLevelObject.h"
#include "minigames/GamePipeExtLevelObject.h"
#include "minigames/GamePipeLevelObject.h"
#include "minigames/GameSimilarityLevelObject.h"
#include "minigames/GameTripletsExtLevelObject.h"
#include "platform/WinText.h"
#include "render/ExpGeometryR.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

class StuckGamesTest : public MiniGameTest::MiniGameFixture
{
protected:
    // A 40 x 40 square centred at (x, 50).
    CGExpSimpleGeometryR* Square(const char16_t* id, float x)
    {
        return Quad(QuadGeometry::Desc(id).Size(40, 40).Offset(x, 50, 0));
    }
    // Pipe pieces centred at the x given, not dealt.
    CGGamePipeLevelObject* Pipe(std::initializer_list<float> xs)
    {
        auto* p = Make<CGGamePipeLevelObject>(EGLevObjClass_GamePipe);
        for (float x : xs)
        {
            Held<CGExpSimpleGeometryR> square(Square(u"pipe", x));
            p->AddPiece(square.get());
        }
        return p;
    }
    // Quarter-turn pieces centred at the x given, the second symmetric, not dealt.
    CGGamePipeExtLevelObject* PipeExt(std::initializer_list<float> xs)
    {
        auto* p = Make<CGGamePipeExtLevelObject>(EGLevObjClass_GamePipeExt);
        for (float x : xs)
        {
            CGPipeElement* pPiece = p->Pieces().GetAt(p->AddArrayElement(u"m_arrPuzzle"));
            pPiece->m_pGeometry = Square(u"pipe", x);
            pPiece->m_blSymmetry = p->Pieces().GetCount() == 2;
        }
        return p;
    }
    // Tiles of the (start, true) slots given on a row 300 x 40 at the origin, not laid out.
    CGGameTripletsExtLevelObject* TripletsExt(std::initializer_list<std::pair<int, int>> tiles)
    {
        auto* p = Make<CGGameTripletsExtLevelObject>(EGLevObjClass_GameTripletsExt);
        p->m_rcGame = CGRect(0, 0, 300, 40);
        for (const auto& [nStart, nTrue] : tiles)
        {
            CGTripletsElement* pTile = p->Tiles().GetAt(p->AddArrayElement(u"m_arrTiles"));
            pTile->m_pGeometry = Quad(QuadGeometry::Desc(u"tile").Size(40, 40));
            pTile->m_nStartIndex = nStart;
            pTile->m_nTrueIndex = nTrue;
        }
        return p;
    }
    // A memorizer or similarity game of a tile per ID, 100 apart from x = 50, not reset.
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
        return p;
    }
    template <class T> T* ResetTilesGame(int nClassID, std::initializer_list<const char16_t*> ids)
    {
        T* p = TilesGame<T>(nClassID, ids);
        p->Reset();
        return p;
    }
    // The record with the int32 nBack bytes before its end replaced.
    static std::string Patched(const std::string& bytes, std::size_t nBack, std::int32_t nValue)
    {
        return PatchedAt(bytes, bytes.size() - nBack, nValue);
    }
    // The record with the int32 at nAt replaced.
    static std::string PatchedAt(std::string bytes, std::size_t nAt, std::int32_t nValue)
    {
        std::memcpy(&bytes[nAt], &nValue, sizeof nValue);
        return bytes;
    }
};

// A game with nothing to do, not dealt yet.
struct SNothingCase
{
    const char* what;
    std::function<CGMiniGameLevelObject*()> make;
};

// A game whose counter was left behind its pieces, saved, and what its record reads back.
struct SCounterCase
{
    const char* what;
    // The record of the game.
    std::function<std::string()> record;
    // The counter of the game read back.
    std::function<int(CGLevelObject*)> counter;
    int nSaved, nRead;
};

} // namespace

TEST_F(StuckGamesTest, AGameWithNothingToDoCountsAsSolvedAtOnce)
{
    const SNothingCase cases[] = {
        {"pipes without pieces", [&] { return Pipe({}); }},
        {"quarter-turn pipes without pieces", [&] { return PipeExt({}); }},
        {"triplets that start in order",
         [&] {
             return TripletsExt({{0, 0}, {1, 1}});
         }},
        {"a memorizer of one tile",
         [&] { return TilesGame<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer, {u"cup_1"}); }},
        {"a memorizer without tiles",
         [&] { return TilesGame<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer, {}); }},
    };
    for (const SNothingCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGMiniGameLevelObject> game(c.make());
        game->Reset();
        EXPECT_TRUE(game->IsSolvedFlagRaised());
        EXPECT_FALSE(game->IsClickConsumed());
    }

    // Still to play: a memorizer of two tiles without a pair ends at its first resolution.
    HeldObject<CGGameMemorizerLevelObject> unpaired(
        ResetTilesGame<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer, {u"cup_1", u"key_1"}));
    EXPECT_FALSE(unpaired->IsSolvedFlagRaised());
    EXPECT_EQ(unpaired->GetGameState(), EGMemorizerGame_NoneOpen);
}

TEST_F(StuckGamesTest, AnAllRightQuarterTurnDealIsDealtAgain)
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

TEST_F(StuckGamesTest, CountersAreThoseThePiecesGive)
{
    // The game's record and its counter as saved; the game is let go of.
    int nSaved = -1;
    const auto save = [&](CGLevelObject* pGame, int nCounter)
    {
        HeldObject<CGLevelObject> held(pGame);
        nSaved = nCounter;
        return Save(pGame);
    };
    const SCounterCase cases[] = {
        {"pipes turned home behind the count",
         [&]
         {
             CGGamePipeLevelObject* p = Pipe({50, 150});
             p->Init();
             for (int i = 0; i < 2; ++i)
                 p->Piece(i).nStep = 0;
             return save(p, p->GetWrongCount());
         },
         [](CGLevelObject* p) { return static_cast<CGGamePipeLevelObject*>(p)->GetWrongCount(); }, 2, 0},
        {"quarter-turn pipes turned home behind the count",
         [&]
         {
             CGGamePipeExtLevelObject* p = PipeExt({50, 150});
             p->Init();
             for (CGPipeElement* pPiece : p->Pieces())
                 pPiece->m_nStep = pPiece->m_blSymmetry ? 2 : 0;
             return save(p, p->GetWrongCount());
         },
         [](CGLevelObject* p) { return static_cast<CGGamePipeExtLevelObject*>(p)->GetWrongCount(); }, -1, 0},
        {"triplets moved home behind the count",
         [&]
         {
             CGGameTripletsExtLevelObject* p = TripletsExt({{1, 0}, {2, 1}});
             p->Init();
             for (CGTripletsElement* pTile : p->Tiles())
                 pTile->m_nCurIndex = pTile->m_nTrueIndex;
             return save(p, p->GetMisplaced());
         },
         [](CGLevelObject* p) { return static_cast<CGGameTripletsExtLevelObject*>(p)->GetMisplaced(); }, 2,
         0},
        {"a triplets gap on a taken slot",
         [&]
         {
             CGGameTripletsExtLevelObject* p = TripletsExt({{1, 0}, {2, 1}});
             p->Init();
             // The gap's word: after the base record, the version, the name "triplets_ext_", the
             // position, the playing rectangle and the margin.
             const std::size_t nAt =
                 BaseRecord(EGLevObjClass_GameTripletsExt).size() + 4 + 4 + 2 * 13 + 12 + 20 + 4;
             const std::string bytes = save(p, p->GetEmptyTileIndex());
             std::int32_t words[2] = {};
             std::memcpy(words, &bytes[nAt], sizeof words);
             EXPECT_EQ(words[0], 0) << "the gap";
             EXPECT_EQ(words[1], 2) << "the misplaced count after it";
             return PatchedAt(bytes, nAt, 2);
         },
         [](CGLevelObject* p) { return static_cast<CGGameTripletsExtLevelObject*>(p)->GetEmptyTileIndex(); },
         0, 0},
        {"a memorizer pair matched behind the count",
         [&]
         {
             auto* p = ResetTilesGame<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer,
                                                                  {u"cup_1", u"cup_2"});
             for (CGMemorizerTile* pTile : p->m_arrTiles)
                 pTile->m_nState = EGMemorizerTile_Matched;
             return save(p, p->GetPairsRemaining());
         },
         [](CGLevelObject* p) { return static_cast<CGGameMemorizerLevelObject*>(p)->GetPairsRemaining(); }, 1,
         0},
        {"a memorizer partner that does not name its tile back",
         [&]
         {
             auto* p = ResetTilesGame<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer,
                                                                  {u"cup_1", u"cup_2"});
             // Tile 1's entry, then the open tiles, the pause, the pairs and the game state: 1 names itself.
             return Patched(save(p, p->GetPairsRemaining()), 20 + 4, 1);
         },
         [](CGLevelObject* p) { return static_cast<CGGameMemorizerLevelObject*>(p)->GetPairsRemaining(); }, 1,
         0},
        {"a similarity group collected behind the count",
         [&]
         {
             auto* p = ResetTilesGame<CGGameSimilarityLevelObject>(EGLevObjClass_GameSimilarity,
                                                                   {u"star_1", u"star_2"});
             for (CGSimilarityTile* pTile : p->m_arrTiles)
                 pTile->m_nState = EGSimilarityTile_Collected;
             return save(p, p->GetGroupsRemaining());
         },
         [](CGLevelObject* p) { return static_cast<CGGameSimilarityLevelObject*>(p)->GetGroupsRemaining(); },
         1, 0},
        {"a similarity tile in a group past the tiles",
         [&]
         {
             auto* p = ResetTilesGame<CGGameSimilarityLevelObject>(EGLevObjClass_GameSimilarity,
                                                                   {u"star_1", u"star_2"});
             // Tile 0's group: before tile 1's state and group, the one size and its count, and the four
             // words of the selection and the end. The stars are then a tile each.
             return Patched(save(p, p->GetGroupsRemaining()), 16 + 8 + 8 + 4, 9);
         },
         [](CGLevelObject* p) { return static_cast<CGGameSimilarityLevelObject*>(p)->GetGroupsRemaining(); },
         1, 0},
    };
    for (const SCounterCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string bytes = c.record();
        if (c.nSaved >= 0)
        {
            EXPECT_EQ(nSaved, c.nSaved) << "saved behind the pieces";
        }
        HeldObject<CGLevelObject> back(Reload<CGLevelObject>(bytes));
        ASSERT_NE(back.get(), nullptr);
        EXPECT_EQ(c.counter(back.get()), c.nRead);
    }
}

TEST_F(StuckGamesTest, StatesPlayDoesNotKnowAreReadAsStored)
{
    HeldObject<CGGameMemorizerLevelObject> memo(
        ResetTilesGame<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer, {u"cup_1", u"cup_2"}));
    HeldObject<CGGameSimilarityLevelObject> sim(
        ResetTilesGame<CGGameSimilarityLevelObject>(EGLevObjClass_GameSimilarity, {u"star_1", u"star_2"}));
    const auto memoState = [](CGMiniGameLevelObject* p)
    { return static_cast<CGGameMemorizerLevelObject*>(p)->GetGameState(); };
    const auto memoTile = [](CGMiniGameLevelObject* p)
    { return static_cast<CGGameMemorizerLevelObject*>(p)->m_arrTiles.GetAt(1)->m_nState; };
    const auto simTile = [](CGMiniGameLevelObject* p)
    { return static_cast<CGGameSimilarityLevelObject*>(p)->m_arrTiles.GetAt(1)->m_nState; };
    const struct
    {
        const char* what;
        std::string record;
        std::function<int(CGMiniGameLevelObject*)> state;
        int stored;
    } cases[] = {
        {"a memorizer game state", Patched(Save(memo.get()), 4, 7), memoState, 7},
        // Tile 1's state: before its bits, fade timer and length, the table (count and two entries) and
        // the five words after it.
        {"a memorizer tile state", Patched(Save(memo.get()), 20 + 12 + 16, 5), memoTile, 5},
        // Tile 1's state: before its group, the one size and its count, and the four words after them.
        {"a similarity tile state", Patched(Save(sim.get()), 16 + 8 + 4 + 4, -2), simTile, -2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeldObject<CGMiniGameLevelObject> back(Reload<CGMiniGameLevelObject>(c.record));
        ASSERT_NE(back.get(), nullptr);
        EXPECT_EQ(c.state(back.get()), c.stored);
        EXPECT_EQ(Save(back.get()), c.record) << "written back as read";
        // Drawn, clicked and updated as it stands; the skip ends it.
        EXPECT_TRUE(back->Render(m_renderer));
        back->OnMouseMove(150, 50, 0);
        back->OnMouseLBtnDown(150, 50, 1);
        back->OnTimeUpdate(1, 1.0f);
        back->Skip();
        back->OnTimeUpdate(2, 1.0f);
        EXPECT_TRUE(back->IsSolvedFlagRaised());
        EXPECT_FALSE(back->IsClickConsumed());
    }

    // A selection of two groups goes back into play.
    HeldObject<CGGameSimilarityLevelObject> two(
        ResetTilesGame<CGGameSimilarityLevelObject>(EGLevObjClass_GameSimilarity, {u"star_1", u"moon_1"}));
    for (CGSimilarityTile* pTile : two->m_arrTiles)
        pTile->m_nState = EGSimilarityTile_Selected;
    HeldObject<CGGameSimilarityLevelObject> back(Reload<CGGameSimilarityLevelObject>(Save(two.get())));
    EXPECT_EQ(back->m_arrTiles.GetAt(0)->m_nState, EGSimilarityTile_InPlay);
    EXPECT_EQ(back->GetSelectedCount(), 0);
    EXPECT_EQ(back->GetCurrentGroup(), -1);
}

TEST_F(StuckGamesTest, PlayedStatesReadBackWhole)
{
    // Each game a move into play, saved, read and saved again byte for byte with its counter.
    HeldObject<CGGamePipeLevelObject> pipe(Pipe({50, 150}));
    pipe->Init();
    for (int nTurn = 0; nTurn < 4 && pipe->Piece(0).nStep != 0; ++nTurn)
        EXPECT_TRUE(Click(pipe.get(), 50, 50));
    HeldObject<CGGamePipeLevelObject> pipeBack(RoundTrip(pipe.get()));
    EXPECT_EQ(pipeBack->GetWrongCount(), 1);
    HeldObject<CGGameTripletsExtLevelObject> triplets(TripletsExt({{1, 0}, {2, 1}}));
    triplets->Init();
    ASSERT_TRUE(Click(triplets.get(), triplets->SlotCentre(1).x, 20));
    HeldObject<CGGameTripletsExtLevelObject> tripletsBack(RoundTrip(triplets.get()));
    EXPECT_EQ(tripletsBack->GetMisplaced(), 1);
    HeldObject<CGGameMemorizerLevelObject> memo(ResetTilesGame<CGGameMemorizerLevelObject>(
        EGLevObjClass_GameMemorizer, {u"cup_1", u"key_1", u"cup_2"}));
    EXPECT_FALSE(Click(memo.get(), 50, 50));
    EXPECT_FALSE(Click(memo.get(), 250, 50));
    ASSERT_EQ(memo->GetPairsRemaining(), 0) << "the pair counted at its second pick";
    HeldObject<CGGameMemorizerLevelObject> memoBack(RoundTrip(memo.get()));
    EXPECT_EQ(memoBack->GetGameState(), EGMemorizerGame_Pausing);
    HeldObject<CGGameSimilarityLevelObject> sim(ResetTilesGame<CGGameSimilarityLevelObject>(
        EGLevObjClass_GameSimilarity, {u"star_1", u"star_2", u"moon_1", u"moon_2"}));
    EXPECT_TRUE(Click(sim.get(), 50, 50));
    EXPECT_TRUE(Click(sim.get(), 150, 50));
    HeldObject<CGGameSimilarityLevelObject> simBack(RoundTrip(sim.get()));
    EXPECT_EQ(simBack->GetGroupsRemaining(), 1);

    // Skipped mid-selection: every tile collected, the selection as it stood; read back as saved (the
    // tiles do not contradict it), byte for byte.
    HeldObject<CGGameSimilarityLevelObject> skipped(ResetTilesGame<CGGameSimilarityLevelObject>(
        EGLevObjClass_GameSimilarity, {u"star_1", u"star_2", u"moon_1", u"moon_2"}));
    EXPECT_TRUE(Click(skipped.get(), 250, 50));
    skipped->Skip();
    const int nMoons = skipped->m_arrTiles.GetAt(2)->m_nGroupId;
    ASSERT_EQ(skipped->GetCurrentGroup(), nMoons);
    ASSERT_EQ(skipped->GetSelectedCount(), 1);
    HeldObject<CGGameSimilarityLevelObject> skippedBack(RoundTrip(skipped.get()));
    EXPECT_EQ(skippedBack->GetCurrentGroup(), nMoons);
    EXPECT_EQ(skippedBack->GetSelectedCount(), 1);
    EXPECT_EQ(skippedBack->GetGroupsRemaining(), 0);
}
