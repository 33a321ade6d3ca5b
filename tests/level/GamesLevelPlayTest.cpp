// A scripted play of the sample game's first mini-game level on the offscreen device, on a fixed tick
// of 20 ms with a fixed random seed: each game is won by moves planned from the state it was dealt (a
// search over the sliding board and over the triplets' layouts, swaps into place for the picture swap,
// the shelf scrolled to each star), the solved game opens the next scene, and the last ends the level.
// Frames are written to <build>/tests/screenshots/games1_*.png and checked at a few pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Held.h"
#include "level/GamePlans.h"
#include "level/GamesLevelPlayFixture.h"
#include "level/Level.h"
#include "level/LevelDoubles.h"
#include "level/LevelFrame.h"
#include "level/LevelPlay.h"
#include "minigames/CatalogLevelObject.h"
#include "minigames/Game15LevelObject.h"
#include "minigames/GameSimple15LevelObject.h"
#include "minigames/GameTripletsLevelObject.h"

using namespace GE20;
using MaterialTest::Near;
namespace games1 = contentbuild::games1;

namespace
{

class GamesLevelPlayTest : public LevelTest::GamesLevelPlayFixture
{
protected:
    GamesLevelPlayTest() : GamesLevelPlayFixture(games1::LEVEL_FILE, games1::SCENES, "games1_") {}

    // The centre of a cell of the sliding boards.
    static float BoardX(int nCell)
    {
        return games1::BOARD_X + games1::BOARD_CELL * (nCell % games1::BOARD_SIDE + 0.5f);
    }
    static float BoardY(int nCell)
    {
        return games1::BOARD_Y + games1::BOARD_CELL * (nCell / games1::BOARD_SIDE + 0.5f);
    }

    void WinFifteen()
    {
        CGGame15LevelObject* pGame = Game<CGGame15LevelObject>(0);
        ASSERT_NE(pGame, nullptr);
        ASSERT_NE(pGame->GetMisplaced(), 0) << "dealt unsolved";
        const std::vector<int> moves = LevelTest::PlanSlides(*pGame);
        ASSERT_FALSE(moves.empty());
        for (std::size_t i = 0; i < moves.size(); ++i)
        {
            if (i == moves.size() / 2)
            {
                Shot("fifteen");
                // Every cell but the gap shows a tile, whose dark frame lines its top left corner.
                for (int nCell = 0; nCell < 9; ++nCell)
                {
                    const int x = static_cast<int>(BoardX(nCell) - games1::BOARD_CELL / 2) + 2;
                    const int y = static_cast<int>(BoardY(nCell) - games1::BOARD_CELL / 2) + 2;
                    EXPECT_EQ(Near(Rgb(x, y), 0x20303A, 24), nCell != pGame->GetGap()) << nCell;
                }
            }
            Click(BoardX(moves[i]), BoardY(moves[i]));
        }
        EXPECT_EQ(pGame->GetMisplaced(), 0);
    }

    // The pixels of a board cell's inside (its frame left out), every fourth one, with the cell's
    // left-top corner moved by (dx, dy).
    std::vector<std::uint32_t> CellPixels(int nCell, float dx = 0.0f, float dy = 0.0f)
    {
        const int x0 = static_cast<int>(BoardX(nCell) - games1::BOARD_CELL / 2 + dx + 0.5f);
        const int y0 = static_cast<int>(BoardY(nCell) - games1::BOARD_CELL / 2 + dy + 0.5f);
        std::vector<std::uint32_t> pixels;
        for (int y = 10; y < 90; y += 4)
            for (int x = 10; x < 90; x += 4)
                pixels.push_back(Rgb(x0 + x, y0 + y));
        return pixels;
    }
    // How many of the pixels differ from the expected ones.
    static int Differing(const std::vector<std::uint32_t>& pixels, const std::vector<std::uint32_t>& expected)
    {
        int nDiffering = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            nDiffering += !Near(pixels[i], expected[i], 24);
        return nDiffering;
    }

    void WinSimple15()
    {
        CGGameSimple15LevelObject* pGame = Game<CGGameSimple15LevelObject>(1);
        ASSERT_NE(pGame, nullptr);
        ASSERT_NE(pGame->GetMisplaced(), 0);
        bool blChecked = false;
        for (int nCell = 0; nCell < 9; ++nCell)
        {
            const std::vector<std::int32_t>& cells = pGame->GetCells();
            if (cells[static_cast<std::size_t>(nCell)] == nCell)
                continue;
            const int nFrom = static_cast<int>(std::find(cells.begin(), cells.end(), nCell) - cells.begin());
            if (blChecked)
            {
                Click(BoardX(nCell), BoardY(nCell));
                Click(BoardX(nFrom), BoardY(nFrom));
                m_play.RunFor(0.5f);
                continue;
            }
            // The first swap as the player sees it: the two tiles as they lay, with the pointer off the
            // board ...
            m_play.MoveTo(50.0f, 560.0f);
            Shot("simple15_before");
            const std::vector<std::uint32_t> tileHere = CellPixels(nCell), tileThere = CellPixels(nFrom);
            ASSERT_GT(Differing(tileHere, tileThere), 0) << "two tiles that look alike";
            // ... then a tenth of a second after the second click: the tile that lay in the cell clicked
            // first is on its way to the other cell, a fifth of the way (drawn on top of the other) ...
            Click(BoardX(nCell), BoardY(nCell));
            Click(BoardX(nFrom), BoardY(nFrom));
            Shot("simple15_sliding");
            const float dx = (BoardX(nFrom) - BoardX(nCell)) * 0.2f,
                        dy = (BoardY(nFrom) - BoardY(nCell)) * 0.2f;
            EXPECT_EQ(Differing(CellPixels(nCell, dx, dy), tileHere), 0);
            EXPECT_GT(Differing(CellPixels(nCell), tileHere), 0) << "the tile has left its cell";
            // ... and once the slide is over, each tile in the other's cell, for good.
            m_play.RunFor(0.5f);
            Shot("simple15_swapped");
            EXPECT_EQ(Differing(CellPixels(nCell), tileThere), 0);
            EXPECT_EQ(Differing(CellPixels(nFrom), tileHere), 0);
            m_play.RunFor(5.0f);
            Shot("simple15_swapped_later");
            EXPECT_EQ(Differing(CellPixels(nCell), tileThere), 0);
            blChecked = true;
        }
        EXPECT_TRUE(blChecked);
        EXPECT_EQ(pGame->GetMisplaced(), 0);
    }

    void WinTriplets()
    {
        CGGameTripletsLevelObject* pGame = Game<CGGameTripletsLevelObject>(2);
        ASSERT_NE(pGame, nullptr);
        const std::vector<int> moves = LevelTest::PlanHops(pGame->GetBoard());
        ASSERT_FALSE(moves.empty());
        for (std::size_t i = 0; i < moves.size(); ++i)
        {
            const float x = games1::TRIPLETS_X + games1::TRIPLETS_STEP * moves[i] + games1::TRIPLETS_CELL / 2;
            if (i == 4)
            {
                m_play.MoveTo(x, games1::TRIPLETS_Y + 20);
                Shot("triplets");
                // The hovered piece is drawn paler than a piece of its kind that is not hovered.
                ASSERT_EQ(pGame->GetHoveredCell(), moves[i]);
                const int nKind = pGame->GetBoard().Cell(moves[i]).nKind;
                for (int j = 0; j < 7; ++j)
                    if (j != moves[i] && pGame->GetBoard().Cell(j).nKind == nKind)
                    {
                        const int y = static_cast<int>(games1::TRIPLETS_Y + 40);
                        const std::uint32_t hovered = Rgb(static_cast<int>(x) - 14, y);
                        const std::uint32_t plain =
                            Rgb(static_cast<int>(x + games1::TRIPLETS_STEP * (j - moves[i])) - 14, y);
                        EXPECT_GT(hovered & 0xFF, (plain & 0xFF) + 30) << std::hex << hovered << " " << plain;
                        break;
                    }
            }
            Click(x, games1::TRIPLETS_Y + games1::TRIPLETS_CELL / 2);
        }
    }

    void WinCatalogue()
    {
        CGCatalogLevelObject* pGame = Game<CGCatalogLevelObject>(3);
        ASSERT_NE(pGame, nullptr);
        ASSERT_EQ(pGame->GetRemaining(), 3);
        for (int i = 0; i < pGame->m_arrRightTiles.GetCount(); ++i)
        {
            const CGRightTile* pStar = pGame->m_arrRightTiles.GetAt(i);
            // The window shows three columns from its offset; its buttons move it by three.
            while (pStar->m_nCol >= pGame->GetColOffset() + games1::SHELF_SHOWN_COLS)
                Click(games1::SCROLL_RIGHT_X, games1::SCROLL_Y);
            while (pStar->m_nCol < pGame->GetColOffset())
                Click(games1::SCROLL_LEFT_X, games1::SCROLL_Y);
            const float x =
                games1::SHELF_X + games1::SHELF_CELL * (pStar->m_nCol - pGame->GetColOffset() + 0.5f);
            const float y = games1::SHELF_Y + games1::SHELF_CELL * (pStar->m_nRow + 0.5f);
            if (i == 1)
            {
                // A wrong cell first: a cross, nothing found.
                Click(games1::SHELF_X + games1::SHELF_CELL * 0.5f,
                      games1::SHELF_Y + games1::SHELF_CELL * 0.5f);
                EXPECT_EQ(pGame->GetRemaining(), 2);
            }
            Click(x, y);
            if (i == 1)
            {
                Shot("catalogue");
                // The tick over the star found (green over the wood), the cross over the wrong cell.
                const std::uint32_t tick = Rgb(static_cast<int>(x - 3), static_cast<int>(y + 12));
                const std::uint32_t cross = Rgb(static_cast<int>(games1::SHELF_X + games1::SHELF_CELL / 2),
                                                static_cast<int>(games1::SHELF_Y + games1::SHELF_CELL / 2));
                EXPECT_GT((tick >> 8) & 0xFF, ((tick >> 16) & 0xFF) + 60) << std::hex << tick;
                EXPECT_GT((cross >> 16) & 0xFF, ((cross >> 8) & 0xFF) + 60) << std::hex << cross;
            }
        }
    }
};

} // namespace

TEST_F(GamesLevelPlayTest, EveryGameIsWonAndTheLastEndsTheLevel)
{
    m_play.RunTo(0.5f);
    EXPECT_EQ(ActiveFrameName(), "Fifteen");
    // Each scene sets its own hint text, which the border's hint button shows.
    const std::string hint = LevelTest::Text(m_level->GetTextHint());
    EXPECT_NE(hint.find("empty square"), std::string::npos) << hint;
    WinFifteen();
    m_play.RunFor(0.2f);
    EXPECT_EQ(ActiveFrameName(), "Simple15");
    EXPECT_NE(LevelTest::Text(m_level->GetTextHint()).find("tile with that number"), std::string::npos);

    WinSimple15();
    m_play.RunFor(0.2f);
    EXPECT_EQ(ActiveFrameName(), "Triplets");

    WinTriplets();
    m_play.RunFor(0.2f);
    EXPECT_EQ(ActiveFrameName(), "Catalog");

    EXPECT_EQ(Completions(), 0);
    WinCatalogue();
    m_play.RunFor(0.2f);
    EXPECT_EQ(Completions(), 1) << "the level ends once";
    for (const char* rule : {"Fifteen solved", "Simple15 solved", "Triplets solved", "Catalog solved"})
        EXPECT_EQ(std::count(m_handler.predicates.begin(), m_handler.predicates.end(), rule), 1) << rule;
}
