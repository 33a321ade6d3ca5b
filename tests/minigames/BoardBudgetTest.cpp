// Every game that lays or deals a board, at boards around the work budget (half of it, past half, one
// budget, just past it): the game's Init (its Reset, after it was sized) and its skip count at most a few
// budgets of work on the meter, and at least a unit for each cell they lay; the count the game keeps is
// what its cells give, recounted here; and a board past the budget leaves the game solved, not waiting
// for ever, with solved bits that a board back within the budget lowers again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "MiniGameFixture.h"
#include "core/EditParamValue.h"
#include "core/WorkBudget.h"
#include "level/LevelObjectFactory.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameEightLevelObject.h"
#include "minigames/GameGraphLevelObject.h"
#include "minigames/GameLabyrinthLevelObject.h"
#include "minigames/GameRotateRectLevelObject.h"
#include "minigames/GameSimple15LevelObject.h"

using namespace GE20;
using MiniGameTest::HeldObject;

namespace
{

constexpr std::int64_t UNITS = CGWorkBudget::UNITS;

// The cells whose tile is not their own, a tile equal to nUncounted (a gap's) not counted.
std::int64_t Misplaced(const std::vector<std::int32_t>& cells, std::int64_t nUncounted = -1)
{
    std::int64_t n = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
        n += cells[i] != static_cast<std::int64_t>(i) && cells[i] != nUncounted;
    return n;
}

struct SCounts
{
    std::int64_t kept, given;
};

// A game of the table: made empty, sized for a board of rows x columns (not dealt; sized again, it
// takes the new board in place of the old one), the units of work its board lays, and the count it
// keeps beside the one its cells give.
struct SGame
{
    const char* what;
    std::function<CGMiniGameLevelObject*()> make;
    std::function<void(CGMiniGameLevelObject*, int nRows, int nCols)> size;
    std::function<std::int64_t(int nRows, int nCols)> units;
    std::function<SCounts(CGMiniGameLevelObject*)> counts;
};

CGMiniGameLevelObject* MakeGame(int nClassID)
{
    auto* p = static_cast<CGMiniGameLevelObject*>(GELevel_CreateLevelObject(nClassID));
    p->m_nAvailableFlags |= GEMINIGAME_SOLVED_FLAGS;
    return p;
}

template <class T> void SizeSides(CGMiniGameLevelObject* p, int nRows, int nCols)
{
    static_cast<T*>(p)->m_nRows = nRows;
    static_cast<T*>(p)->m_nCols = nCols;
}

std::int64_t Cells(int nRows, int nCols)
{
    return std::int64_t{nRows} * nCols;
}

SCounts RotateRectCounts(CGMiniGameLevelObject* p)
{
    const auto* pGame = static_cast<CGGameRotateRectLevelObject*>(p);
    return {pGame->GetMisplaced(), Misplaced(pGame->GetTiles())};
}

const SGame s_Games[] = {
    {"sliding tiles", [] { return MakeGame(EGLevObjClass_Game15); }, SizeSides<CGGame15LevelObject>, Cells,
     [](CGMiniGameLevelObject* p)
     {
         const auto* pGame = static_cast<CGGame15LevelObject*>(p);
         return SCounts{pGame->GetMisplaced(),
                        Misplaced(pGame->GetCells(),
                                  std::int64_t{pGame->m_nEmptyRow} * pGame->m_nCols + pGame->m_nEmptyCol)};
     }},
    {"picture swap", [] { return MakeGame(EGLevObjClass_GameSimple15); },
     SizeSides<CGGameSimple15LevelObject>, Cells,
     [](CGMiniGameLevelObject* p)
     {
         const auto* pGame = static_cast<CGGameSimple15LevelObject*>(p);
         return SCounts{pGame->GetMisplaced(), Misplaced(pGame->GetCells())};
     }},
    {"block turning, checkerboard", [] { return MakeGame(EGLevObjClass_GameRotateRect); },
     SizeSides<CGGameRotateRectLevelObject>, Cells, RotateRectCounts},
    {"block turning, every block", [] { return MakeGame(EGLevObjClass_GameSimpleRotateRect); },
     SizeSides<CGGameRotateRectLevelObject>, Cells, RotateRectCounts},
    {"catalogue",
     []
     {
         CGMiniGameLevelObject* p = MakeGame(EGLevObjClass_Catalog);
         static_cast<CGCatalogLevelObject*>(p)->AddRightTile(0, 1, u"a");
         return p;
     },
     [](CGMiniGameLevelObject* p, int r, int c)
     {
         auto* pGame = static_cast<CGCatalogLevelObject*>(p);
         pGame->m_nRealRows = r;
         pGame->m_nRealCols = c;
     },
     Cells,
     [](CGMiniGameLevelObject* p)
     {
         const auto* pGame = static_cast<CGCatalogLevelObject*>(p);
         const std::vector<std::int32_t>& states = pGame->GetCellStates();
         // The right cell at (0, 1) while it has a state and is not found.
         const std::int64_t nGiven = states.size() > 1 && states[1] != EGCatalogCell_Right ? 1 : 0;
         return SCounts{pGame->GetRemaining(), nGiven};
     }},
    {"maze", [] { return MakeGame(EGLevObjClass_GameLabyrinth); },
     [](CGMiniGameLevelObject* p, int r, int c)
     {
         static_cast<CGGameLabyrinthLevelObject*>(p)->m_nRows = r;
         // Sized by property: the grid's cells are laid then.
         CEditParamValue value;
         value.SetInt(c);
         EXPECT_TRUE(p->SetParam(u"m_nCols", value));
     },
     Cells,
     [](CGMiniGameLevelObject*) {
         return SCounts{0, 0};
     }},
    {"game eight (two places a cell pair)", [] { return MakeGame(EGLevObjClass_GameEight); },
     [](CGMiniGameLevelObject* p, int r, int c)
     { static_cast<CGGameEightLevelObject*>(p)->m_nBallsCount = static_cast<int>(Cells(r, c) / 2); },
     [](int r, int c) { return Cells(r, c) / 2 * 2; },
     [](CGMiniGameLevelObject* p)
     {
         const auto* pGame = static_cast<CGGameEightLevelObject*>(p);
         const std::vector<std::int32_t>& ring1 = pGame->GetRings().Ring1();
         return SCounts{pGame->GetMatched(), std::count(ring1.begin(), ring1.end(), 0)};
     }},
    // A graph's nodes are objects a record lists one by one: a tenth of the board's cells is enough to
    // show whether its walks are counted. Node 0 stays empty and trades with node 1.
    {"graph (a node for ten cells)",
     []
     {
         CGMiniGameLevelObject* p = MakeGame(EGLevObjClass_GameGraph);
         static_cast<CGGameGraphLevelObject*>(p)->m_nGenerateShift = 1;
         return p;
     },
     [](CGMiniGameLevelObject* p, int r, int c)
     {
         auto* pGame = static_cast<CGGameGraphLevelObject*>(p);
         const std::int64_t nNodes = Cells(r, c) / 10;
         pGame->m_arrNodes.ReleaseAll();
         pGame->m_arrNodes.Reserve(static_cast<int>(nNodes));
         for (std::int64_t i = 0; i < nNodes; ++i)
         {
             auto* pNode = new CGGraphNode();
             pNode->m_nTrueID = pNode->m_nCurID = i == 0 ? -1 : static_cast<std::int32_t>(i);
             if (i < 2)
                 pNode->m_arrNeighbours = {static_cast<int>(1 - i)};
             pGame->m_arrNodes.AppendRef(pNode);
             pNode->Release();
         }
     },
     [](int r, int c) { return Cells(r, c) / 10; },
     [](CGMiniGameLevelObject* p)
     {
         auto* pGame = static_cast<CGGameGraphLevelObject*>(p);
         std::int64_t nGiven = 0;
         for (int i = 0; i < pGame->GetNodeCount(); ++i)
             nGiven += pGame->Node(i)->m_nCurID != pGame->Node(i)->m_nTrueID;
         return SCounts{pGame->GetWrongCount(), nGiven};
     }},
};

// The game made and sized for the board.
CGMiniGameLevelObject* MakeSized(const SGame& game, int nRows, int nCols)
{
    CGMiniGameLevelObject* p = game.make();
    game.size(p, nRows, nCols);
    return p;
}

class BoardBudgetTest : public MiniGameTest::MiniGameFixture
{
};

TEST_F(BoardBudgetTest, DealsCountTheirWorkKeepTheirCellsCountAndAreSolvedPastTheBudget)
{
    const struct
    {
        const char* what;
        int rows, cols;
    } boards[] = {
        {"half a budget", 2000, 2500},
        {"past half a budget", 2000, 3000},
        {"one budget", 2500, 4000},
        {"just past one budget", 2500, 4002},
    };
    for (const SGame& game : s_Games)
        for (const auto& board : boards)
        {
            SCOPED_TRACE(testing::Message() << game.what << ", " << board.what);
            const std::int64_t nUnits = game.units(board.rows, board.cols);
            const bool blPast = nUnits > UNITS;

            std::int64_t nBefore = CGWorkMeter::Read();
            HeldObject<CGMiniGameLevelObject> p(MakeSized(game, board.rows, board.cols));
            p->Reset();
            const std::int64_t nInit = CGWorkMeter::Read() - nBefore;
            EXPECT_LE(nInit, 4 * UNITS) << "Init";
            if (!blPast)
            {
                EXPECT_GE(nInit, nUnits) << "every cell laid is counted";
            }
            SCounts counts = game.counts(p.get());
            EXPECT_EQ(counts.kept, counts.given) << "after Init";
            if (blPast)
            {
                EXPECT_TRUE(p->IsSolvedFlagRaised()) << "past the budget";
            }

            if (!p->CanSkip())
                continue;
            nBefore = CGWorkMeter::Read();
            p->Skip();
            EXPECT_LE(CGWorkMeter::Read() - nBefore, 4 * UNITS) << "skip";
            counts = game.counts(p.get());
            EXPECT_EQ(counts.kept, counts.given) << "after the skip";
            EXPECT_TRUE(p->IsSolvedFlagRaised());
        }
}

// A board past the budget starts solved, but those solved bits are the budget's: sized back within it,
// the next Init deals the board as any other, unsolved, with the count its cells give. A skip while it
// was past makes them the skip's, and they stay.
TEST_F(BoardBudgetTest, TheSolvedBitsOfABoardPastTheBudgetAreTheBudgetsOnly)
{
    const int nPastRows = 2500, nPastCols = 4002;
    const struct
    {
        const char* what;
        bool skip, solved;
    } cases[] = {
        {"sized back within the budget", false, false},
        {"skipped past it, then sized back within it", true, true},
    };
    for (const SGame& game : s_Games)
    {
        if (game.units(nPastRows, nPastCols) <= UNITS)
            continue;
        for (const auto& c : cases)
        {
            HeldObject<CGMiniGameLevelObject> p(MakeSized(game, nPastRows, nPastCols));
            if (c.skip && !p->CanSkip())
                continue;
            SCOPED_TRACE(testing::Message() << game.what << ", " << c.what);
            p->Reset();
            EXPECT_TRUE(p->IsSolvedFlagRaised()) << "past the budget";
            if (c.skip)
                p->Skip();

            game.size(p.get(), 4, 5);
            p->Reset();
            EXPECT_EQ(p->IsSolvedFlagRaised(), c.solved);
            const SCounts counts = game.counts(p.get());
            EXPECT_EQ(counts.kept, counts.given);
        }
    }
}

} // namespace
