// The first puzzle level played along a player's route: the sliding tiles, the picture swap, the frogs
// and the shelf, each won by clicks where its pieces are drawn, planned from the deal; after a move the
// screen shows the pieces where the move put them, after a win the next scene, and the level's end
// goes on to the next step's level.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "PuzzleRoute.h"
#include "level/GamePlans.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameSimple15LevelObject.h"
#include "minigames/GameTripletsLevelObject.h"
#include "tools/contentbuild/GamesLevelContent.h"

using namespace GE20;
using namespace ClientTest;
namespace games1 = contentbuild::games1;

namespace
{

class PuzzleRouteLevel1Test : public PuzzleRouteTest
{
protected:
    PuzzleRouteLevel1Test() : PuzzleRouteTest(games1::LEVEL_FILE, games1::SCENES, "route1_") {}

    // A cell of the sliding boards: its left-top corner and its centre.
    static int CellLeft(int nCell)
    {
        return static_cast<int>(games1::BOARD_X + games1::BOARD_CELL * (nCell % 3));
    }
    static int CellTop(int nCell)
    {
        return static_cast<int>(games1::BOARD_Y + games1::BOARD_CELL * (nCell / 3));
    }
    static float CellX(int nCell) { return CellLeft(nCell) + games1::BOARD_CELL / 2; }
    static float CellY(int nCell) { return CellTop(nCell) + games1::BOARD_CELL / 2; }
    // Whether the cell of the later screen shows the picture the other cell showed before.
    static bool ShowsMovedTile(const Screenshot& before, int nFrom, const Screenshot& after, int nTo)
    {
        const int side = static_cast<int>(games1::BOARD_CELL) - 8;
        return SameArea(before, CellLeft(nFrom) + 4, CellTop(nFrom) + 4, after, CellLeft(nTo) + 4,
                        CellTop(nTo) + 4, side, side) > 0.9f;
    }

    void WinFifteen();
    void WinPictureSwap();
    void WinFrogs();
    void WinShelf();
};

void PuzzleRouteLevel1Test::WinFifteen()
{
    auto* pGame = Game<CGGame15LevelObject>(0);
    ASSERT_NE(pGame, nullptr);
    ASSERT_NE(pGame->GetMisplaced(), 0) << "dealt unsolved";
    const std::vector<int> moves = LevelTest::PlanSlides(*pGame);
    ASSERT_FALSE(moves.empty());
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        if (i != moves.size() / 2)
        {
            Click(CellX(moves[i]), CellY(moves[i]));
            continue;
        }
        // One move watched: the tile clicked is drawn in the gap, and the gap where it was.
        const int nGap = pGame->GetGap();
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot before = Shot("fifteen_before");
        Click(CellX(moves[i]), CellY(moves[i]));
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(0.1f);
        const Screenshot after = Shot("fifteen_after");
        EXPECT_TRUE(ShowsMovedTile(before, moves[i], after, nGap)) << "the tile slid into the gap";
        EXPECT_TRUE(ShowsMovedTile(before, nGap, after, moves[i])) << "the gap where the tile was";
    }
    EXPECT_EQ(pGame->GetMisplaced(), 0);
}

// Each swap is drawn as it is made: once its slide is over, each of the two cells shows the tile the
// other showed before the swap. The last swap too, drawn while the won scene stays: a deal one swap
// from solved is checked as well.
void PuzzleRouteLevel1Test::WinPictureSwap()
{
    auto* pGame = Game<CGGameSimple15LevelObject>(1);
    ASSERT_NE(pGame, nullptr);
    ASSERT_NE(pGame->GetMisplaced(), 0) << "dealt unsolved";
    MoveTo(AWAY_X, AWAY_Y);
    Screenshot before = Shot("swap_dealt");
    int nSwap = 0;
    for (int nCell = 0; nCell < 9; ++nCell)
    {
        const std::vector<std::int32_t>& cells = pGame->GetCells();
        if (cells[static_cast<std::size_t>(nCell)] == nCell)
            continue;
        const int nFrom = static_cast<int>(std::find(cells.begin(), cells.end(), nCell) - cells.begin());
        Click(CellX(nCell), CellY(nCell));
        Click(CellX(nFrom), CellY(nFrom));
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(CGGameSimple15LevelObject::SLIDE_TIME + 0.1f);
        const Screenshot after = Shot("swap_" + std::to_string(++nSwap));
        EXPECT_TRUE(ShowsMovedTile(before, nFrom, after, nCell) &&
                    ShowsMovedTile(before, nCell, after, nFrom))
            << "swap " << nSwap << " of cells " << nCell << " and " << nFrom
            << " not drawn once its slide was over";
        if (pGame->GetMisplaced() == 0)
            break; // the last swap: the scene moves on
        before = after;
    }
    EXPECT_GT(nSwap, 0) << "no swap checked on the screen";
    EXPECT_EQ(pGame->GetMisplaced(), 0);
}

void PuzzleRouteLevel1Test::WinFrogs()
{
    auto* pGame = Game<CGGameTripletsLevelObject>(2);
    ASSERT_NE(pGame, nullptr);
    const std::vector<int> moves = LevelTest::PlanHops(pGame->GetBoard());
    ASSERT_FALSE(moves.empty());
    const auto cellLeft = [](int nCell)
    { return static_cast<int>(games1::TRIPLETS_X + games1::TRIPLETS_STEP * nCell); };
    const int top = static_cast<int>(games1::TRIPLETS_Y), side = static_cast<int>(games1::TRIPLETS_CELL);
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        const float x = cellLeft(moves[i]) + games1::TRIPLETS_CELL / 2;
        const float y = games1::TRIPLETS_Y + games1::TRIPLETS_CELL / 2;
        if (i != 2)
        {
            Click(x, y, 0.4f);
            continue;
        }
        // One hop watched: the frog is drawn in the cell that was empty, the cell it left is empty.
        int nEmpty = 0;
        while (pGame->GetBoard().Cell(nEmpty).nKind != 0)
            ++nEmpty;
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot before = Shot("frogs_before");
        Click(x, y);
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(0.5f);
        const Screenshot after = Shot("frogs_after");
        EXPECT_GT(SameArea(before, cellLeft(moves[i]), top, after, cellLeft(nEmpty), top, side, side), 0.9f)
            << "the frog drawn where it hopped";
        EXPECT_GT(SameArea(before, cellLeft(nEmpty), top, after, cellLeft(moves[i]), top, side, side), 0.9f)
            << "the cell it left empty";
    }
    EXPECT_EQ(pGame->GetBoard().Cell(3).nKind, 0);
}

void PuzzleRouteLevel1Test::WinShelf()
{
    auto* pGame = Game<CGCatalogLevelObject>(3);
    ASSERT_NE(pGame, nullptr);
    ASSERT_EQ(pGame->GetRemaining(), 3);
    const int shelfLeft = static_cast<int>(games1::SHELF_X), shelfTop = static_cast<int>(games1::SHELF_Y);
    const int shelfRight = shelfLeft + static_cast<int>(games1::SHELF_CELL) * games1::SHELF_SHOWN_COLS;
    const int shelfBottom = shelfTop + static_cast<int>(games1::SHELF_CELL) * games1::SHELF_ROWS;
    for (const games1::SStar& star : games1::STARS)
    {
        // The window shows three columns from its offset; its round buttons move it by three. A scroll
        // shows other cells.
        while (star.col >= pGame->GetColOffset() + games1::SHELF_SHOWN_COLS ||
               star.col < pGame->GetColOffset())
        {
            MoveTo(AWAY_X, AWAY_Y);
            const Screenshot before = Shot("shelf_before_scroll");
            const bool blOn = star.col >= pGame->GetColOffset() + games1::SHELF_SHOWN_COLS;
            Click(blOn ? games1::SCROLL_RIGHT_X : games1::SCROLL_LEFT_X, games1::SCROLL_Y);
            MoveTo(AWAY_X, AWAY_Y);
            RunFor(0.1f);
            EXPECT_GT(
                ChangedPixels(before, Shot("shelf_scrolled"), shelfLeft, shelfTop, shelfRight, shelfBottom),
                5000)
                << "the shelf scrolled";
        }
        const float x = games1::SHELF_X + games1::SHELF_CELL * (star.col - pGame->GetColOffset() + 0.5f);
        const float y = games1::SHELF_Y + games1::SHELF_CELL * (star.row + 0.5f);
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot before = Shot("shelf_before");
        Click(x, y);
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(0.1f);
        if (pGame->GetRemaining() == 0)
            break;
        // The star's cell gets its tick; the other cells stay as they were.
        const Screenshot after = Shot("shelf_found");
        const int left = static_cast<int>(x - games1::SHELF_CELL / 2),
                  top = static_cast<int>(y - games1::SHELF_CELL / 2);
        const int side = static_cast<int>(games1::SHELF_CELL);
        EXPECT_GT(ChangedPixels(before, after, left, top, left + side, top + side), 200) << "the tick";
        EXPECT_LT(ChangedPixels(before, after, shelfLeft, shelfTop, shelfRight, shelfBottom) -
                      ChangedPixels(before, after, left, top, left + side, top + side),
                  50)
            << "only the star's cell changed";
    }
    EXPECT_EQ(pGame->GetRemaining(), 0);
}

} // namespace

TEST_F(PuzzleRouteLevel1Test, EverySceneIsWonByClicksWhereItsPiecesAreDrawn)
{
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    Screenshot last = Shot("0_fifteen");
    WinFifteen();
    ExpectNextSceneShown(1, last);
    WinPictureSwap();
    ExpectNextSceneShown(2, last);
    WinFrogs();
    ExpectNextSceneShown(3, last);
    WinShelf();
    ExpectNextStep();
}
