/*
 * Holds the 4 x 4 sudoku's grid arithmetic: it maps cells to rows, columns and boxes, places cell
 * rectangles inside box rectangles, finds the cell under a point, shuffles a design, builds the
 * player's grid, marks conflicts and checks for a win. Marks are stored in the player's grid
 * itself by adding 10 to a digit. For that reason GESudoku_MarkConflicts first removes every mark,
 * and GESudoku_IsSolved fails while any mark remains.
 */
#include "minigames/SudokuGrid.h"

#include <utility>

#include "platform/WinText.h"

namespace GE20
{

namespace
{

int RowOf(int nCell)
{
    return nCell / GESUDOKU_SIDE;
}

int ColOf(int nCell)
{
    return nCell % GESUDOKU_SIDE;
}

int CellOf(int nRow, int nCol)
{
    return nRow * GESUDOKU_SIDE + nCol;
}

// The value a mark adds.
constexpr std::int32_t MARK = GESUDOKU_GIVEN;

// Marks the cell when it holds the digit; true when it did.
bool MarkIfEqual(TGSudokuCells& player, int nCell, std::int32_t nDigit)
{
    if (player[nCell] != nDigit)
        return false;
    player[nCell] += MARK;
    return true;
}

} // namespace

int GESudoku_BoxOf(int nCell)
{
    // For example, cell 6 is row 1, column 2, so its box is 0 * 2 + 1 = 1, the top right box.
    return RowOf(nCell) / 2 * 2 + ColOf(nCell) / 2;
}

int GESudoku_BoxCell(int nBox, int nIndex)
{
    // For example, box 3, index 2 gives row 1 * 2 + 1 = 3 and column 1 * 2 + 0 = 2, which is cell
    // 14.
    return CellOf(nBox / 2 * 2 + nIndex / 2, nBox % 2 * 2 + nIndex % 2);
}

CGRect GESudoku_CellRect(const CGRect (&boxes)[4], int nCell)
{
    const CGRect& box = boxes[GESudoku_BoxOf(nCell)];
    const float fQuarterW = box.GetWidth() / 4.0f;
    const float fQuarterH = box.GetHeight() / 4.0f;
    // Each cell is centred a quarter of the box away from the box centre; for a box from 0 to 100,
    // an even column is centred at 25 and spans 0 to 50.
    const float cx = (box.left + box.right) / 2.0f + (ColOf(nCell) % 2 == 0 ? -fQuarterW : fQuarterW);
    const float cy = (box.top + box.bottom) / 2.0f + (RowOf(nCell) % 2 == 0 ? -fQuarterH : fQuarterH);
    return CGRect(cx - fQuarterW, cy - fQuarterH, cx + fQuarterW, cy + fQuarterH);
}

int GESudoku_CellAt(const CGRect (&boxes)[4], float x, float y)
{
    for (int b = 0; b < 4; ++b)
    {
        const CGRect& box = boxes[b];
        if (!box.ContainsPoint(x, y))
            continue;
        const float cx = (box.left + box.right) / 2.0f;
        const float cy = (box.top + box.bottom) / 2.0f;
        // A point exactly on the box's middle line belongs to no quarter, so the loop goes on to
        // the next box.
        if (x == cx || y == cy)
            continue;
        // The quarter index is 0 to 3 in reading order, which matches GESudoku_BoxCell.
        return GESudoku_BoxCell(b, (y > cy ? 2 : 0) + (x > cx ? 1 : 0));
    }
    return -1;
}

void GESudoku_Shuffle(TGSudokuCells& design)
{
    for (int nSwap = 0; nSwap < 10; ++nSwap)
    {
        const bool blRows = WinRand() % 2 == 1;
        const int nFirst = WinRand() % 4 < 2 ? 0 : 2;
        for (int i = 0; i < GESUDOKU_SIDE; ++i)
        {
            if (blRows)
                std::swap(design[CellOf(nFirst, i)], design[CellOf(nFirst + 1, i)]);
            else
                std::swap(design[CellOf(i, nFirst)], design[CellOf(i, nFirst + 1)]);
        }
    }
}

void GESudoku_FillPlayerGrid(const TGSudokuCells& design, TGSudokuCells& player)
{
    for (int k = 0; k < GESUDOKU_CELLS; ++k)
        player[k] = design[k] > GESUDOKU_GIVEN ? design[k] - GESUDOKU_GIVEN : 0;
}

bool GESudoku_MarkConflicts(TGSudokuCells& player, int nCell)
{
    // Old marks are removed first, so only conflicts with cell k's current digit end up marked.
    for (std::int32_t& nValue : player)
        if (nValue > MARK)
            nValue -= MARK;
    const std::int32_t nDigit = player[nCell];
    if (nDigit == 0 || nDigit > MARK)
        return false;
    bool blMarked = false;
    for (int i = 0; i < GESUDOKU_SIDE; ++i)
    {
        const int nInColumn = CellOf(i, ColOf(nCell));
        if (nInColumn != nCell)
            blMarked = MarkIfEqual(player, nInColumn, nDigit) || blMarked;
    }
    for (int i = 0; i < GESUDOKU_SIDE; ++i)
    {
        const int nInRow = CellOf(RowOf(nCell), i);
        if (nInRow != nCell)
            blMarked = MarkIfEqual(player, nInRow, nDigit) || blMarked;
    }
    // A cell in both the row and the box is already digit + 10 after the row pass, so it no longer
    // equals the digit and is not marked twice.
    for (int i = 0; i < 4; ++i)
    {
        const int nInBox = GESudoku_BoxCell(GESudoku_BoxOf(nCell), i);
        if (nInBox != nCell)
            blMarked = MarkIfEqual(player, nInBox, nDigit) || blMarked;
    }
    if (blMarked)
        player[nCell] += MARK;
    return blMarked;
}

bool GESudoku_IsSolved(const TGSudokuCells& player)
{
    for (int i = 0; i < GESUDOKU_SIDE; ++i)
    {
        std::int64_t nRow = 0, nCol = 0, nBox = 0;
        for (int j = 0; j < GESUDOKU_SIDE; ++j)
        {
            nRow += player[CellOf(i, j)];
            nCol += player[CellOf(j, i)];
            nBox += player[GESudoku_BoxCell(i, j)];
        }
        // Four digits 1 to 4 sum to 10; an empty cell or a marked cell pushes the sum away from
        // 10.
        if (nRow != 10 || nCol != 10 || nBox != 10)
            return false;
    }
    return true;
}

} // namespace GE20
