// A record read into a game that already holds pieces adds the pieces it carries to those held, in
// step to the record's end: the extended and plain pipes, the gear wheels, the construct, the extended
// triplets, the painting's elements and paints, the logic puzzle, the maze's cells, the sliding tiles'
// and picture swap's cells, the catalogue's right cells and cell states, game eight's rings and the
// block-turning tiles. The jigsaw, memorizer and similarity give the play state they read to the pieces
// the record made, and those held before keep theirs.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PieceGamesFixture.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameEightLevelObject.h"
#include "minigames/GameGearWheelLevelObject.h"
#include "minigames/GameLabyrinthLevelObject.h"
#include "minigames/GameMemorizerLevelObject.h"
#include "minigames/GamePipeExtLevelObject.h"
#include "minigames/GamePipeLevelObject.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "minigames/GameSimilarityLevelObject.h"
#include "minigames/GameSimple15LevelObject.h"
#include "minigames/GameTripletsExtLevelObject.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

// One game kind for the add-on-read test: a name for the trace, a factory that returns a game
// already holding pieces, and a count that folds what the game holds into one number.
struct SHolderCase
{
    const char* name;
    // Builds a new game holding at least one piece, so that the test's check for a count above
    // zero passes before the record is read.
    std::function<CGLevelObject*()> make;
    // What the game holds: pieces, elements, cells...
    std::function<int(CGLevelObject*)> count;
};

// Fixture that reads a game's own saved record back into that same game, through the piece-game
// helpers such as Make, Save and the New* builders.
class ReadIntoAHolderTest : public MiniGameTest::PieceGamesFixture
{
protected:
    // Number of elements in the game's named editable array, as the game itself reports it.
    static int ArraySize(CGLevelObject* p, LPCWSTR pszArray) { return p->GetArraySize(pszArray); }
    // Makes a game of the class and adds two elements to the named array; each add must give an
    // index of zero or more, so the held count is 2 before any read.
    template <class T> T* WithElements(int nClassID, LPCWSTR pszArray)
    {
        T* p = Make<T>(nClassID);
        for (int i = 0; i < 2; ++i)
            EXPECT_GE(p->AddArrayElement(pszArray), 0);
        return p;
    }
    // Built per test, because the factories capture this to reach the fixture's renderer and
    // helpers.
    std::vector<SHolderCase> Cases();

    // Reads the record into the game, the class id first as the frame's reader takes it, to its end.
    void ReadInto(CGLevelObject* game, const std::string& bytes)
    {
        CGFile file;
        OpenBytes(file, bytes);
        std::int32_t nClassID = 0;
        // The class id is taken off first, because LoadBinary starts reading after it; when it
        // fails, the ASSERT leaves only this helper and the caller's checks still run.
        ASSERT_TRUE(GERecord_ReadInt(file, nClassID));
        ASSERT_TRUE(game->LoadBinary(file, m_renderer, nullptr));
        // Nothing may be left unread, so every byte the save wrote must be taken in step.
        EXPECT_EQ(file.GetRemaining(), 0) << "read in step to the record's end";
    }
};

// A game of two pieces whose play state keeps one number per piece.
struct SPlayStateCase
{
    const char* name;
    std::function<CGLevelObject*()> make;
    // Name of the array whose elements carry the play state.
    LPCWSTR pszArray;
    // The number of the element that the play state keeps.
    std::function<int&(CEditParams*)> state;
};

// Case list; each count is the number the record must double when it is read.
std::vector<SHolderCase> ReadIntoAHolderTest::Cases()
{
    return {
        {"extended pipes",
         [this] { return WithElements<CGGamePipeExtLevelObject>(EGLevObjClass_GamePipeExt, u"m_arrPuzzle"); },
         [](CGLevelObject* p) { return ArraySize(p, u"m_arrPuzzle"); }},
        {"pipes",
         [this]
         {
             auto* p = Make<CGGamePipeLevelObject>(EGLevObjClass_GamePipe);
             for (int i = 0; i < 2; ++i)
             {
                 // Each pipe piece is a square at its own PieceX position, so the two pieces
                 // differ.
                 Held<CGExpSimpleGeometryR> quad(Square(PieceX(i), 50));
                 p->AddPiece(quad.get());
             }
             return p;
         },
         [](CGLevelObject* p) { return static_cast<CGGamePipeLevelObject*>(p)->GetPieceCount(); }},
        {"gear wheels",
         [this]
         { return WithElements<CGGameGearWheelLevelObject>(EGLevObjClass_GameGearWheel, u"m_arrWheels"); },
         [](CGLevelObject* p) { return ArraySize(p, u"m_arrWheels"); }},
        {"construct", [this] { return NewConstruct(); },
         [](CGLevelObject* p) { return ArraySize(p, u"m_arrPuzzle"); }},
        {"extended triplets",
         [this]
         { return WithElements<CGGameTripletsExtLevelObject>(EGLevObjClass_GameTripletsExt, u"m_arrTiles"); },
         [](CGLevelObject* p) { return ArraySize(p, u"m_arrTiles"); }},
        {"painting", [this] { return NewPainting(0xFF808080u); },
         [](CGLevelObject* p) { return ArraySize(p, u"m_arrElements") * 10 + ArraySize(p, u"m_arrPaints"); }},
        {"logic puzzle", [this] { return NewLogicPuzzle(); },
         [](CGLevelObject* p)
         {
             auto* pGame = static_cast<CGLogicPuzzleLevelObject*>(p);
             // Puzzle pieces times ten plus the number of places, so a change in either part moves
             // the sum.
             return ArraySize(p, u"m_arrPuzzle") * 10 + static_cast<int>(pGame->GetPlaces().size());
         }},
        {"maze",
         [this]
         {
             auto* p = Make<CGGameLabyrinthLevelObject>(EGLevObjClass_GameLabyrinth);
             // A 1 by 2 maze with cells {1, 0}: two cells held, four expected after the read.
             p->m_nRows = 1;
             p->m_nCols = 2;
             p->Cells() = {1, 0};
             return p;
         },
         [](CGLevelObject* p)
         { return static_cast<int>(static_cast<CGGameLabyrinthLevelObject*>(p)->GetCells().size()); }},
        {"sliding tiles",
         [this]
         {
             auto* p = Make<CGGame15LevelObject>(EGLevObjClass_Game15);
             p->m_nRows = p->m_nCols = 2;
             // Shuffle fills the 2 by 2 grid, so the cell list is not empty when it is counted.
             p->Shuffle();
             return p;
         },
         [](CGLevelObject* p)
         { return static_cast<int>(static_cast<CGGame15LevelObject*>(p)->GetCells().size()); }},
        {"picture swap",
         [this]
         {
             auto* p = Make<CGGameSimple15LevelObject>(EGLevObjClass_GameSimple15);
             p->Shuffle();
             return p;
         },
         [](CGLevelObject* p)
         { return static_cast<int>(static_cast<CGGameSimple15LevelObject*>(p)->GetCells().size()); }},
        {"catalogue's right cells and cell states",
         [this]
         {
             auto* p = WithElements<CGCatalogLevelObject>(EGLevObjClass_Catalog, u"m_arrRightTiles");
             // Reset fills the cell states that the count adds to the right cells.
             p->Reset();
             return p;
         },
         [](CGLevelObject* p)
         {
             // Right cells weigh a hundred, kept apart from the cell-state count.
             return ArraySize(p, u"m_arrRightTiles") * 100 +
                    static_cast<int>(static_cast<CGCatalogLevelObject*>(p)->GetCellStates().size());
         }},
        {"game eight's rings",
         [this]
         {
             auto* p = Make<CGGameEightLevelObject>(EGLevObjClass_GameEight);
             // Reset lays out both rings; the count sums their sizes.
             p->Reset();
             return p;
         },
         [](CGLevelObject* p)
         {
             const CGEightRings& rings = static_cast<CGGameEightLevelObject*>(p)->GetRings();
             return static_cast<int>(rings.Ring1().size() + rings.Ring2().size());
         }},
        {"block-turning tiles",
         [this]
         {
             auto* p = Make<CGGameRotateRectLevelObject>(EGLevObjClass_GameRotateRect);
             p->m_nRows = p->m_nCols = 2;
             // Init lays the tiles of the 2 by 2 grid.
             p->Init();
             return p;
         },
         [](CGLevelObject* p)
         { return static_cast<int>(static_cast<CGGameRotateRectLevelObject*>(p)->GetTiles().size()); }},
    };
}

TEST_F(ReadIntoAHolderTest, ARecordAddsItsPiecesToThoseHeld)
{
    for (const SHolderCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        HeldObject<CGLevelObject> game(c.make());
        const int nHeld = c.count(game.get());
        // A game holding nothing would double to zero and pass, so a held count above zero is
        // required.
        ASSERT_GT(nHeld, 0);
        // The game's own record is read into the game itself, so the record carries exactly nHeld
        // pieces.
        ReadInto(game.get(), Save(game.get()));
        EXPECT_EQ(c.count(game.get()), 2 * nHeld);
    }
}

TEST_F(ReadIntoAHolderTest, ThePlayStateReadGoesToThePiecesTheRecordMade)
{
    // Each case holds two pieces and names the int in each piece that the record's play state
    // sets.
    const SPlayStateCase cases[] = {
        {"jigsaw", [this] { return NewJigsaw(2, 0); }, u"m_arrPuzzle",
         [](CEditParams* p) -> int& { return static_cast<CGPuzzleElement*>(p)->m_nQuarterTurns; }},
        {"memorizer",
         [this]
         { return WithElements<CGGameMemorizerLevelObject>(EGLevObjClass_GameMemorizer, u"m_arrTiles"); },
         u"m_arrTiles", [](CEditParams* p) -> int& { return static_cast<CGMemorizerTile*>(p)->m_nState; }},
        {"similarity",
         [this]
         { return WithElements<CGGameSimilarityLevelObject>(EGLevObjClass_GameSimilarity, u"m_arrTiles"); },
         u"m_arrTiles", [](CEditParams* p) -> int& { return static_cast<CGSimilarityTile*>(p)->m_nGroupId; }},
    };
    for (const SPlayStateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HeldObject<CGLevelObject> game(c.make());
        // Gives a reference straight into element i's state field, so the same helper both reads
        // and writes the piece.
        const auto stateOf = [&](int i) -> int&
        {
            CEditParamValue value;
            EXPECT_TRUE(game->GetArrayElement(c.pszArray, i, value));
            return c.state(value.m_pObject);
        };
        // Saved as 1, 0; the pieces held then show 0, 1 while the record is read.
        stateOf(0) = 1;
        stateOf(1) = 0;
        const std::string bytes = Save(game.get());
        // The held pieces are set to the opposite values, so a state read into the wrong pieces
        // shows in the check.
        stateOf(0) = 0;
        stateOf(1) = 1;
        ReadInto(game.get(), bytes);
        // Two pieces held and two added by the record.
        ASSERT_EQ(game->GetArraySize(c.pszArray), 4);
        // The held pieces keep 0, 1; the pieces the record made get the stored 1, 0.
        EXPECT_EQ((std::vector<int>{stateOf(0), stateOf(1), stateOf(2), stateOf(3)}),
                  (std::vector<int>{0, 1, 1, 0}));
    }
}

} // namespace
