/*
 * Grid arithmetic for tile boards: it maps points to cells, finds neighbours and cell rectangles,
 * lays tiles home under a work budget, gives texture rectangles for tile pictures and counts
 * misplaced tiles. CellAt runs each axis through GETileGrid_IndexAlong and joins the two indices
 * row by row in 64 bits. GETileGrid_CellNumber turns a cell number past the int range into -1.
 * Both texture-rectangle forms share TileUVAt and differ only in whether the tile and column count
 * are divided signed or unsigned. The misplaced counts share IsMisplaced, which takes the ignored
 * tile as an optional pointer.
 */
#include "minigames/TileGrid.h"

namespace GE20
{

namespace
{

// Past this, a quotient no longer fits an int.
constexpr float INDEX_LIMIT = 2147483520.0f;

} // namespace

// The negated comparisons also turn away a NaN size or coordinate. Example: fExtent 96 and fSize
// 32. At g 96, q is 3 and 3 * 32 >= 96, so the result is 2, the last cell. At g 32 the result is
// 1, the later of the two cells.
int GETileGrid_IndexAlong(float g, float fExtent, float fSize)
{
    if (!(fSize > 0.0f) || !(g >= 0.0f && g <= fExtent))
        return -1;
    const float q = g / fSize;
    // Casting a float outside the int range to int is undefined, so the cast happens only below
    // this limit; an infinite quotient is refused here too.
    if (!(q < INDEX_LIMIT))
        return -1;
    const int i = static_cast<int>(q);
    // When the truncated index already reaches the far end, the point lies on that end, and
    // stepping back by one puts it in the last cell begun.
    return i > 0 && static_cast<float>(i) * fSize >= fExtent ? i - 1 : i;
}

// A side below 1 gives a count of 0, which every method here reads as "no cells". The product is
// taken in 64 bits because 65536 x 65536 would overflow an int.
CGTileGrid::CGTileGrid(int nRows, int nCols)
    : m_nRows(nRows), m_nCols(nCols), m_nCellCount(nRows >= 1 && nCols >= 1 ? std::int64_t{nRows} * nCols : 0)
{
}

// Width divides by columns and height by rows. Example: a 300 x 200 board with 2 rows and 3
// columns gives cells of 100 x 100.
CGVector2 CGTileGrid::CellSize(float fBoardW, float fBoardH) const
{
    if (m_nCellCount == 0)
        return CGVector2(0.0f, 0.0f);
    return CGVector2(fBoardW / static_cast<float>(m_nCols), fBoardH / static_cast<float>(m_nRows));
}

int GETileGrid_CellNumber(std::int64_t nCell)
{
    return nCell <= INT32_MAX ? static_cast<int>(nCell) : -1;
}

// Example: 32 x 32 cells, 3 columns, point (40, 70). Column 1 and row 2 give cell 2 * 3 + 1 = 7.
int CGTileGrid::CellAt(float gx, float gy, float fCellW, float fCellH) const
{
    if (m_nCellCount == 0)
        return -1;
    const int nCol = GETileGrid_IndexAlong(gx, fCellW * static_cast<float>(m_nCols), fCellW);
    const int nRow = GETileGrid_IndexAlong(gy, fCellH * static_cast<float>(m_nRows), fCellH);
    if (nCol < 0 || nRow < 0 || nCol >= m_nCols || nRow >= m_nRows)
        return -1;
    return GETileGrid_CellNumber(std::int64_t{nRow} * m_nCols + nCol);
}

// Right and down add to the cell, so they are summed in 64 bits and passed through
// GETileGrid_CellNumber. Left and up only subtract from a valid cell. Example at 3 columns and 3
// rows, cell 5: right is -1 (last column), down is 8.
int CGTileGrid::Neighbour(int nCell, int nDir) const
{
    if (!IsCell(nCell))
        return -1;
    switch (nDir)
    {
    case EGTileDir_Right:
        return ColOf(nCell) != m_nCols - 1 ? GETileGrid_CellNumber(std::int64_t{nCell} + 1) : -1;
    case EGTileDir_Left:
        return ColOf(nCell) != 0 ? nCell - 1 : -1;
    case EGTileDir_Up:
        return RowOf(nCell) != 0 ? nCell - m_nCols : -1;
    case EGTileDir_Down:
        return RowOf(nCell) != m_nRows - 1 ? GETileGrid_CellNumber(std::int64_t{nCell} + m_nCols) : -1;
    default:
        return -1;
    }
}

// Only B is checked here; Neighbour returns -1 for an A that is not a cell, and -1 never equals a
// valid B.
bool CGTileGrid::AreNeighbours(int nCellA, int nCellB) const
{
    if (!IsCell(nCellB))
        return false;
    for (int nDir = EGTileDir_Right; nDir <= EGTileDir_Down; ++nDir)
        if (Neighbour(nCellA, nDir) == nCellB)
            return true;
    return false;
}

// Example: cell 7 at 3 columns with 32 x 32 cells lies in column 1 and row 2, so its rectangle is
// (32, 64)-(64, 96).
CGRect CGTileGrid::CellRect(int nCell, float fCellW, float fCellH) const
{
    const float x = static_cast<float>(ColOf(nCell)) * fCellW;
    const float y = static_cast<float>(RowOf(nCell)) * fCellH;
    return CGRect(x, y, x + fCellW, y + fCellH);
}

// The whole board is charged to the budget before any change, so a refused board leaves the cells
// exactly as they were.
bool CGTileGrid::LayHome(std::vector<std::int32_t>& cells, CGWorkBudget& budget) const
{
    if (!budget.Take(m_nCellCount))
        return false;
    cells.resize(static_cast<std::size_t>(m_nCellCount));
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<std::int32_t>(i);
    return true;
}

namespace
{

// The texture rectangle of the picture tile in column fCol and row fRow.
void TileUVAt(float fCol, float fRow, float fTileW, float fTileH, float fTexW, float fTexH, SGQuadUV& uv)
{
    // Example: column 1, row 1, 32 x 32 tiles, 256 x 256 texture. This gives u from 0.125 to 0.25
    // and v from 0.125 to 0.25.
    const float x = fCol * fTileW;
    const float y = fRow * fTileH;
    uv.uLeft = x / fTexW;
    uv.vTop = y / fTexH;
    uv.uRight = (x + fTileW) / fTexW;
    uv.vBottom = (y + fTileH) / fTexH;
}

} // namespace

bool GETileGrid_TileUV(std::int32_t nTile, int nTexCols, float fTileW, float fTileH, float fTexW, float fTexH,
                       SGQuadUV& uv)
{
    // Zero columns is refused because both the remainder and the quotient below divide by it.
    if (nTexCols == 0)
        return false;
    // In 64 bits: the one quotient that leaves the int range (the lowest tile over -1 columns) is taken
    // as it is, 2147483648, not overflowed.
    const std::int64_t nTile64 = nTile, nCols64 = nTexCols;
    TileUVAt(static_cast<float>(nTile64 % nCols64), static_cast<float>(nTile64 / nCols64), fTileW, fTileH,
             fTexW, fTexH, uv);
    return true;
}

bool GETileGrid_TileUVUnsigned(std::int32_t nTile, int nTexCols, float fTileW, float fTileH, float fTexW,
                               float fTexH, SGQuadUV& uv)
{
    if (nTexCols == 0 || !(fTexW > 0.0f) || !(fTexH > 0.0f))
        return false;
    // The casts wrap negatives: tile -1 becomes 4294967295, which at 4 columns lies in column 3 of
    // row 1073741823.
    const auto nTileU = static_cast<std::uint32_t>(nTile);
    const auto nColsU = static_cast<std::uint32_t>(nTexCols);
    TileUVAt(static_cast<float>(nTileU % nColsU), static_cast<float>(nTileU / nColsU), fTileW, fTileH, fTexW,
             fTexH, uv);
    return true;
}

namespace
{

// A null pIgnoredTile counts every tile not equal to its cell index.
bool IsMisplaced(std::int32_t nTile, std::size_t nCell, const std::int32_t* pIgnoredTile)
{
    return nTile != static_cast<std::int32_t>(nCell) && !(pIgnoredTile && nTile == *pIgnoredTile);
}

int CountMisplaced(const std::vector<std::int32_t>& cells, const std::int32_t* pIgnoredTile)
{
    int nMisplaced = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (IsMisplaced(cells[i], i, pIgnoredTile))
            ++nMisplaced;
    return nMisplaced;
}

} // namespace

int GETileGrid_CountMisplaced(const std::vector<std::int32_t>& cells)
{
    return CountMisplaced(cells, nullptr);
}

int GETileGrid_CountMisplaced(const std::vector<std::int32_t>& cells, std::int32_t nIgnoredTile)
{
    return CountMisplaced(cells, &nIgnoredTile);
}

// The test on nCell >= 0 comes before i is used, so a negative cell reads as 0 instead of indexing
// with a wrapped size.
int GETileGrid_CountMisplacedAt(const std::vector<std::int32_t>& cells, int nCell, std::int32_t nIgnoredTile)
{
    const auto i = static_cast<std::size_t>(nCell);
    return nCell >= 0 && i < cells.size() && IsMisplaced(cells[i], i, &nIgnoredTile) ? 1 : 0;
}

} // namespace GE20
