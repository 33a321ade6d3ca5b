// The fourth puzzle level, the waterworks, played along a player's route: the pipes turned home by
// clicks, the numbered blocks moved by the level's planned solution, the snails (laid out again once by
// their reset button) and the beetles exchanged, and the sudoku filled through its digit dialog from the
// grid it was dealt; after a move the screen shows it, after a win the next scene, and the level's end
// goes on to the next step's level.

#include <gtest/gtest.h>

#include <string>

#include "PuzzleRoute.h"
#include "minigames/GameDirectTripletsLevelObject.h"
#include "minigames/GamePipeExtLevelObject.h"
#include "minigames/GamePipeLevelObject.h"
#include "minigames/GameSudoku4x4LevelObject.h"
#include "minigames/GameTripletsExtLevelObject.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GamesLevel4Content.h"

using namespace GE20;
using namespace ClientTest;
using MaterialTest::Near;
namespace games4 = contentbuild::games4;

namespace
{

constexpr std::uint32_t WATER = 0x3C8CD8, STONE = 0x56606A, DIALOG = 0xFFF8E0;

class PuzzleRouteLevel4Test : public PuzzleRouteTest
{
protected:
    PuzzleRouteLevel4Test() : PuzzleRouteTest(games4::LEVEL_FILE, games4::SCENES, "route4_") {}

    // The left edge of a block's slot and of a cell of the one-way exchange.
    static int SlotLeft(int nSlot)
    {
        return static_cast<int>(games4::BLOCKS_X + nSlot * (games4::BLOCK_SLOT + games4::BLOCK_MARGIN));
    }
    static int CellLeft(int nCell)
    {
        return static_cast<int>(games4::DIRECT_X + nCell * (games4::DIRECT_TILE + games4::DIRECT_MARGIN));
    }

    // The board's pipe ends as the screen shows them: water beside the board, at each side of each row,
    // just where the way in or the way out lies.
    static void ExpectPipeEnds(const Screenshot& shot, float x, float y, int nCols,
                               const games4::SPipeEnds& ends);

    void WinPipes();
    void WinPipesExt();
    void WinBlocks();
    void WinExchange(int nScene, bool blReset);
    void WinSudoku();
};

void PuzzleRouteLevel4Test::ExpectPipeEnds(const Screenshot& shot, float x, float y, int nCols,
                                           const games4::SPipeEnds& ends)
{
    const auto same = [](const games4::SPipe& a, const games4::SPipe& b)
    { return a.col == b.col && a.row == b.row && a.sides == b.sides; };
    for (int row = 0; row < 2; ++row)
        for (const int side : {8, 2})
        {
            const games4::SPipe spot{side == 8 ? 0 : nCols - 1, row, side};
            const int cx = static_cast<int>(x + games4::PipeEndCentreX(spot)),
                      cy = static_cast<int>(y + games4::PipeCentreY(spot));
            const int nWater = PixelsNear(shot, cx - 20, cy - 30, cx + 20, cy + 30, WATER, 40);
            if (same(spot, ends.in) || same(spot, ends.out))
                EXPECT_GT(nWater, 200) << "a pipe end at row " << row << " side " << side;
            else
                EXPECT_EQ(nWater, 0) << "no pipe end at row " << row << " side " << side;
        }
}

// The way in and the way out drawn beside the board; each piece clicked round to its home step; once
// home it shows water at its open sides and stone at its closed ones.
void PuzzleRouteLevel4Test::WinPipes()
{
    auto* pGame = Game<CGGamePipeLevelObject>(0);
    ASSERT_NE(pGame, nullptr);
    ASSERT_EQ(pGame->GetWrongCount(), 4) << "every piece dealt away from home";
    MoveTo(AWAY_X, AWAY_Y);
    ExpectPipeEnds(Shot("pipes_ends"), games4::PIPES_X, games4::PIPES_Y, 2, games4::PIPES_ENDS);
    for (int i = 0; i < 4; ++i)
    {
        const games4::SPipe& pipe = games4::PIPES[i];
        for (int nClick = 0; nClick < 4 && pGame->Piece(i).nStep != 0; ++nClick)
            Click(games4::PIPES_X + games4::PipeCentreX(pipe), games4::PIPES_Y + games4::PipeCentreY(pipe));
        if (i != 1)
            continue;
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(0.3f);
        const Screenshot shot = Shot("pipes");
        for (int j = 0; j < 2; ++j)
            for (const int bit : {1, 2, 4, 8})
            {
                // The middle of the side of the piece's cell (bits N 1, E 2, S 4, W 8).
                const games4::SPipe& home = games4::PIPES[j];
                const float dx = bit == 2 ? 30.0f : bit == 8 ? -30.0f : 0.0f;
                const float dy = bit == 1 ? -30.0f : bit == 4 ? 30.0f : 0.0f;
                const std::uint32_t rgb =
                    shot.At(static_cast<int>(games4::PIPES_X + games4::PipeCentreX(home) + dx),
                            static_cast<int>(games4::PIPES_Y + games4::PipeCentreY(home) + dy));
                EXPECT_TRUE(Near(rgb, (home.sides & bit) ? WATER : STONE, 40))
                    << "piece " << j << " side " << bit;
            }
    }
    EXPECT_EQ(pGame->GetWrongCount(), 0);
}

// The way in and the way out drawn beside the board; each piece clicked a quarter at a time until it
// lies right; a click turns the piece on the screen.
void PuzzleRouteLevel4Test::WinPipesExt()
{
    auto* pGame = Game<CGGamePipeExtLevelObject>(1);
    ASSERT_NE(pGame, nullptr);
    MoveTo(AWAY_X, AWAY_Y);
    ExpectPipeEnds(Shot("pipes_ext_ends"), games4::PIPES_EXT_X, games4::PIPES_EXT_Y, 3,
                   games4::PIPES_EXT_ENDS);
    bool blWatched = false;
    for (int i = 0; i < 4; ++i)
    {
        const games4::SPipe& pipe = games4::PIPES_EXT[i];
        const float x = games4::PIPES_EXT_X + games4::PipeCentreX(pipe),
                    y = games4::PIPES_EXT_Y + games4::PipeCentreY(pipe);
        for (int nClick = 0; nClick < 4 && !pGame->Pieces().GetAt(i)->IsRight(); ++nClick)
        {
            if (blWatched || pGame->GetWrongCount() == 1)
            {
                Click(x, y);
                continue;
            }
            blWatched = true;
            MoveTo(AWAY_X, AWAY_Y);
            const Screenshot before = Shot("pipes_ext");
            Click(x, y);
            MoveTo(AWAY_X, AWAY_Y);
            RunFor(0.5f);
            const Screenshot turned = Shot("pipes_ext_turned");
            const int half = static_cast<int>(games4::PIPE_CELL / 2) - 2;
            EXPECT_GT(ChangedPixels(before, turned, static_cast<int>(x) - half, static_cast<int>(y) - half,
                                    static_cast<int>(x) + half, static_cast<int>(y) + half),
                      300)
                << "piece " << i << " turned on the screen";
        }
    }
    EXPECT_TRUE(blWatched);
    EXPECT_EQ(pGame->GetWrongCount(), 0);
}

// The level's planned solution, block by block; a block clicked is drawn on the slot that was empty,
// and its old slot shows empty.
void PuzzleRouteLevel4Test::WinBlocks()
{
    auto* pGame = Game<CGGameTripletsExtLevelObject>(2);
    ASSERT_NE(pGame, nullptr);
    ASSERT_EQ(pGame->GetEmptyTileIndex(), 2);
    const float y = games4::BLOCKS_Y + games4::BLOCK_SLOT / 2;
    const int top = static_cast<int>(games4::BLOCKS_Y), side = static_cast<int>(games4::BLOCK_SLOT);
    for (std::size_t i = 0; i < std::size(games4::BLOCK_SOLUTION); ++i)
    {
        const int nFrom = pGame->Tiles().GetAt(games4::BLOCK_SOLUTION[i] - 1)->m_nCurIndex;
        const int nTo = pGame->GetEmptyTileIndex();
        if (i != 0)
        {
            Click(SlotLeft(nFrom) + games4::BLOCK_SLOT / 2, y, 0.5f);
            continue;
        }
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot before = Shot("blocks");
        Click(SlotLeft(nFrom) + games4::BLOCK_SLOT / 2, y);
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(0.5f);
        const Screenshot after = Shot("blocks_moved");
        EXPECT_GT(SameArea(before, SlotLeft(nFrom), top, after, SlotLeft(nTo), top, side, side), 0.9f)
            << "the block drawn on the empty slot";
        EXPECT_GT(SameArea(before, SlotLeft(nTo), top, after, SlotLeft(nFrom), top, side, side), 0.9f)
            << "its old slot empty";
    }
    EXPECT_EQ(pGame->GetMisplaced(), 0);
}

// The planned cells clicked in turn. With the reset, three moves first: the snail moved into the
// middle cell shows its shell there, the beetle that jumped into cell 2 its back; the reset button lays
// the row out again as it was dealt.
void PuzzleRouteLevel4Test::WinExchange(int nScene, bool blReset)
{
    auto* pGame = Game<CGGameDirectTripletsLevelObject>(nScene);
    ASSERT_NE(pGame, nullptr);
    const float y = games4::DIRECT_Y + games4::DIRECT_TILE / 2;
    const auto cellX = [](int nCell) { return CellLeft(nCell) + games4::DIRECT_TILE / 2; };
    if (blReset)
    {
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot dealt = Shot("snails");
        for (int i = 0; i < 3; ++i)
            Click(cellX(games4::DIRECT_SOLUTION[i]), y, 0.4f);
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot moved = Shot("snails_moved");
        const std::uint32_t shell = moved.At(static_cast<int>(cellX(3)) + 2, static_cast<int>(y));
        EXPECT_GT((shell >> 16) & 0xFF, (shell & 0xFF) + 80) << std::hex << shell << " a shell in the middle";
        const std::uint32_t back = moved.At(static_cast<int>(cellX(2)) + 8, static_cast<int>(y) + 8);
        EXPECT_GT(back & 0xFF, ((back >> 16) & 0xFF) + 80) << std::hex << back << " a beetle in cell 2";
        Click(games4::RESET_X, games4::RESET_Y, 0.4f);
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot reset = Shot("snails_reset");
        const int width = static_cast<int>(games4::DIRECT_WIDTH), top = static_cast<int>(games4::DIRECT_Y);
        EXPECT_GT(SameArea(dealt, CellLeft(0), top, reset, CellLeft(0), top, width,
                           static_cast<int>(games4::DIRECT_TILE)),
                  0.98f)
            << "laid out again";
    }
    for (int nCell : games4::DIRECT_SOLUTION)
        Click(cellX(nCell), y, 0.4f);
}

// The four boxes marked: the dark board shows in the thick lines between the boxes, all along the grid,
// and not in the thin lines between the cells of a box.
void ExpectSudokuBoxesMarked(const Screenshot& shot)
{
    const int left = static_cast<int>(games4::SUDOKU_X), top = static_cast<int>(games4::SUDOKU_Y);
    const int side = static_cast<int>(games4::SUDOKU_SIDE), box = static_cast<int>(games4::SUDOKU_BOX);
    const int gap = static_cast<int>(games4::SUDOKU_GAP);
    const auto board = [&](int x0, int y0, int x1, int y1)
    { return PixelsNear(shot, x0, y0, x1, y1, games4::SUDOKU_BOARD & 0xFFFFFF, 20); };
    const int nLine = (gap - 4) * side; // a thick line's pixels off its blurred edges
    EXPECT_GT(board(left + box + 2, top, left + box + gap - 2, top + side), nLine * 9 / 10)
        << "between columns";
    EXPECT_GT(board(left, top + box + 2, left + side, top + box + gap - 2), nLine * 9 / 10) << "between rows";
    for (const int x : {left, left + box + gap})
        for (const int y : {top, top + box + gap})
        {
            EXPECT_EQ(board(x + box / 2 - 3, y + 2, x + box / 2 + 3, y + box - 2), 0) << "in a box, down";
            EXPECT_EQ(board(x + 2, y + box / 2 - 3, x + box - 2, y + box / 2 + 3), 0) << "in a box, across";
        }
}

// Each empty cell clicked: the digit dialog grows over it; the digit clicked in it shows in the cell.
void PuzzleRouteLevel4Test::WinSudoku()
{
    auto* pGame = Game<CGGameSudoku4x4LevelObject>(5);
    ASSERT_NE(pGame, nullptr);
    ASSERT_FALSE(pGame->m_blSolved);
    bool blWatched = false;
    for (int k = 0; k < 16; ++k)
    {
        const std::int32_t nDesign = pGame->m_arrGameFields[k];
        if (nDesign > GESUDOKU_GIVEN)
            continue;
        const CGRect rc = GESudoku_CellRect(pGame->m_arrRects, k);
        const float cx = games4::SUDOKU_X + (rc.left + rc.right) / 2;
        const float cy = games4::SUDOKU_Y + (rc.top + rc.bottom) / 2;
        const float dx = games4::DIALOG_STEP * (static_cast<float>(nDesign - 1) - 1.5f);
        if (blWatched)
        {
            Click(cx, cy, 0.4f);
            Click(cx + dx, cy, 0.4f);
            continue;
        }
        blWatched = true;
        MoveTo(AWAY_X, AWAY_Y);
        const Screenshot empty = Shot("sudoku");
        ExpectSudokuBoxesMarked(empty);
        Click(cx, cy, 0.4f);
        const Screenshot dialog = Shot("sudoku_dialog");
        // The dialog, wider than the cell, covers the grid's line at the cell's left edge.
        const int lineX = static_cast<int>(games4::SUDOKU_X + rc.left), lineY = static_cast<int>(cy + 26);
        EXPECT_TRUE(Near(dialog.At(lineX, lineY), DIALOG, 24)) << "the dialog";
        Click(cx + dx, cy, 0.4f);
        MoveTo(AWAY_X, AWAY_Y);
        RunFor(0.2f);
        const Screenshot filled = Shot("sudoku_filled");
        const int half = static_cast<int>((rc.right - rc.left) / 2) - 4;
        EXPECT_GT(ChangedPixels(empty, filled, static_cast<int>(cx) - half, static_cast<int>(cy) - half,
                                static_cast<int>(cx) + half, static_cast<int>(cy) + half),
                  40)
            << "the digit in the cell";
        EXPECT_FALSE(Near(filled.At(lineX, lineY), DIALOG, 24)) << "the dialog gone";
    }
    EXPECT_TRUE(pGame->m_blSolved);
}

} // namespace

TEST_F(PuzzleRouteLevel4Test, EverySceneIsWonByClicksWhereItsPiecesAreDrawn)
{
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    Screenshot last = Shot("0_pipes");
    WinPipes();
    ExpectNextSceneShown(1, last);
    WinPipesExt();
    ExpectNextSceneShown(2, last);
    WinBlocks();
    ExpectNextSceneShown(3, last);
    WinExchange(3, true);
    ExpectNextSceneShown(4, last);
    WinExchange(4, false);
    ExpectNextSceneShown(5, last);
    WinSudoku();
    ExpectNextStep();
}
