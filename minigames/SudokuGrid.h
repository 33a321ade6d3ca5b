#pragma once
// The 4 x 4 sudoku's grid: sixteen cells numbered row by row (cell k in row k / 4, column k mod 4) in
// four 2 x 2 boxes (box 0 top left, 1 top right, 2 bottom left, 3 bottom right). The level's design
// and the player's grid are both sixteen int32:
//
// - design: above 10 a given digit plus 10 (11 to 14); 1 to 4 the solution of a free cell; 0 a free
//   cell without solution. A cell of 10 or more cannot be selected.
// - player's grid: 0 empty; 1 to 4 a digit; a digit plus 10 a digit marked as conflicting.
//
// The boxes are placed by four rectangles; each cell is the quarter of its box's rectangle around the
// quarter's centre.

#include <cstdint>

#include "core/GRect.h"
#include "core/GVector.h"

namespace GE20
{

constexpr int GESUDOKU_SIDE = 4;
constexpr int GESUDOKU_CELLS = 16;
// Design values from this on are given digits; player's values above it are marked.
constexpr std::int32_t GESUDOKU_GIVEN = 10;

using TGSudokuCells = std::int32_t[GESUDOKU_CELLS];

// The box of a cell, and the cells of a box in reading order.
int GESudoku_BoxOf(int nCell);
int GESudoku_BoxCell(int nBox, int nIndex);
// Whether a design value can be selected (below 10).
inline bool GESudoku_IsFree(std::int32_t nDesign)
{
    return nDesign < GESUDOKU_GIVEN;
}
// The digit a cell shows: its value less 10 when above 10.
inline std::int32_t GESudoku_Digit(std::int32_t nValue)
{
    return nValue > GESUDOKU_GIVEN ? nValue - GESUDOKU_GIVEN : nValue;
}

// The rectangle of cell k, given the four box rectangles; z 0.
CGRect GESudoku_CellRect(const CGRect (&boxes)[4], int nCell);
// The cell under a point of the game's space: the boxes in order, edges included; within a box the
// quarter by strict comparison with its centre, so that a point on a middle line picks nothing there
// and the search goes on. -1 for none.
int GESudoku_CellAt(const CGRect (&boxes)[4], float x, float y);

// Ten swaps of two rows or two columns of one band, each drawn with two rand() values: the first's
// parity chooses rows (odd) or columns (even), the second modulo 4 the pair (0 or 1: the first two,
// 2 or 3: the last two). A valid solution stays valid.
void GESudoku_Shuffle(TGSudokuCells& design);
// The player's grid of a new game: the given digits, every other cell empty.
void GESudoku_FillPlayerGrid(const TGSudokuCells& design, TGSudokuCells& player);
// Clears every mark, then marks the other cells of cell k's column, row and box that hold its digit,
// and cell k too when any was marked. True when k's digit conflicts; false (nothing marked) for an
// empty or marked cell k.
bool GESudoku_MarkConflicts(TGSudokuCells& player, int nCell);
// Whether every row, column and box sums to 10 (values as stored: a mark or a gap fails it).
bool GESudoku_IsSolved(const TGSudokuCells& player);

} // namespace GE20
