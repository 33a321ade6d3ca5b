#include "minigames/TileGrid.h"

namespace GE20
{

namespace
{

bool IsSide(int n)
{
    return n >= 1 && n <= CGTileGrid::MAX_SIDE;
}

// The column (or row) of a distance along the board: -1 off [0, n x size]; the far edge is in the last.
int IndexAlong(float g, float fSize, int n)
{
    if (!(fSize > 0.0f) || !(g >= 0.0f && g <= fSize * static_cast<float>(n)))
        return -1;
    const int i = static_cast<int>(g / fSize);
    return i < n ? i : n - 1;
}

} // namespace

CGTileGrid::CGTileGrid(int nRows, int nCols)
    : m_nRows(nRows), m_nCols(nCols), m_nCellCount(IsSide(nRows) && IsSide(nCols) ? nRows * nCols : 0)
{
}

CGVector2 CGTileGrid::CellSize(float fBoardW, float fBoardH) const
{
    if (m_nCellCount == 0)
        return CGVector2(0.0f, 0.0f);
    return CGVector2(fBoardW / static_cast<float>(m_nCols), fBoardH / static_cast<float>(m_nRows));
}

int CGTileGrid::CellAt(float gx, float gy, float fCellW, float fCellH) const
{
    if (m_nCellCount == 0)
        return -1;
    const int nCol = IndexAlong(gx, fCellW, m_nCols);
    const int nRow = IndexAlong(gy, fCellH, m_nRows);
    return nCol < 0 || nRow < 0 ? -1 : nRow * m_nCols + nCol;
}

int CGTileGrid::Neighbour(int nCell, int nDir) const
{
    if (!IsCell(nCell))
        return -1;
    switch (nDir)
    {
    case EGTileDir_Right:
        return ColOf(nCell) != m_nCols - 1 ? nCell + 1 : -1;
    case EGTileDir_Left:
        return ColOf(nCell) != 0 ? nCell - 1 : -1;
    case EGTileDir_Up:
        return RowOf(nCell) != 0 ? nCell - m_nCols : -1;
    case EGTileDir_Down:
        return RowOf(nCell) != m_nRows - 1 ? nCell + m_nCols : -1;
    default:
        return -1;
    }
}

bool CGTileGrid::AreNeighbours(int nCellA, int nCellB) const
{
    if (!IsCell(nCellB))
        return false;
    for (int nDir = EGTileDir_Right; nDir <= EGTileDir_Down; ++nDir)
        if (Neighbour(nCellA, nDir) == nCellB)
            return true;
    return false;
}

CGRect CGTileGrid::CellRect(int nCell, float fCellW, float fCellH) const
{
    const float x = static_cast<float>(ColOf(nCell)) * fCellW;
    const float y = static_cast<float>(RowOf(nCell)) * fCellH;
    return CGRect(x, y, x + fCellW, y + fCellH);
}

void CGTileGrid::LayHome(std::vector<std::int32_t>& cells) const
{
    cells.resize(static_cast<std::size_t>(m_nCellCount));
    for (int i = 0; i < m_nCellCount; ++i)
        cells[static_cast<std::size_t>(i)] = i;
}

bool GETileGrid_TileUV(std::int32_t nTile, int nTexCols, float fTileW, float fTileH, float fTexW, float fTexH,
                       SGTexRect& uv)
{
    if (nTexCols < 1 || nTile < 0 || !(fTexW > 0.0f) || !(fTexH > 0.0f))
        return false;
    const float x = static_cast<float>(nTile % nTexCols) * fTileW;
    const float y = static_cast<float>(nTile / nTexCols) * fTileH;
    uv.uLeft = x / fTexW;
    uv.vTop = y / fTexH;
    uv.uRight = (x + fTileW) / fTexW;
    uv.vBottom = (y + fTileH) / fTexH;
    return true;
}

int GETileGrid_CountMisplaced(const std::vector<std::int32_t>& cells, std::int32_t nIgnoredTile)
{
    int nMisplaced = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] != nIgnoredTile && cells[i] != static_cast<std::int32_t>(i))
            ++nMisplaced;
    return nMisplaced;
}

} // namespace GE20
