#pragma once
// A board of rows x columns cells numbered row by row (cell i lies in column i mod columns and row
// i div columns), the geometry of the sliding-tile games and of every game laid out on a grid. Tile t
// belongs in cell t, and its picture is the t-th tile of a texture grid of its own width. Any sides are
// served: a grid with a side below 1 has no cells, and the cells of any other are counted in 64 bits.
// What a game does over its cells (laying them, dealing, drawing them each frame) is bounded by the
// work budget (CGWorkBudget), not by the grid: a board past the budget is not laid, and a frame draws
// at most the cells the budget holds.

#include <cstdint>
#include <vector>

#include "core/GRect.h"
#include "core/GVector.h"
#include "core/WorkBudget.h"
#include "platform/WinTypes.h"

namespace GE20
{

// The texture coordinates of a textured quad, in the order the renderer's DrawTexturedQuad takes them.
struct SGQuadUV
{
    float uLeft = 0.0f, vTop = 0.0f, uRight = 0.0f, vBottom = 0.0f;
};

// The four neighbours of a cell, in the order the sliding-tile shuffle draws them.
enum EGTileDir : int
{
    EGTileDir_Right = 0,
    EGTileDir_Left = 1,
    EGTileDir_Up = 2,
    EGTileDir_Down = 3,
};

class CGTileGrid
{
public:
    CGTileGrid(int nRows, int nCols);

    int GetRows() const { return m_nRows; }
    int GetCols() const { return m_nCols; }
    // rows x columns, or 0 for a grid with a side below 1.
    std::int64_t GetCellCount() const { return m_nCellCount; }
    bool IsCell(std::int64_t nCell) const { return nCell >= 0 && nCell < m_nCellCount; }
    int ColOf(int nCell) const { return nCell % m_nCols; }
    int RowOf(int nCell) const { return nCell / m_nCols; }

    // The size of one cell of a board fBoardW x fBoardH large; (0, 0) for a grid without cells.
    CGVector2 CellSize(float fBoardW, float fBoardH) const;
    // The cell under (gx, gy), given relative to the board's left-top corner, for cells of fCellW x
    // fCellH: -1 off the board (edges belong to it), and for a cell whose number passes the int range.
    // A point on a far edge lies in the last column or row; on the line between two cells it lies in the
    // right or lower one.
    int CellAt(float gx, float gy, float fCellW, float fCellH) const;
    // The neighbour in that direction, or -1 at the border.
    int Neighbour(int nCell, int nDir) const;
    // Whether the two cells share an edge.
    bool AreNeighbours(int nCellA, int nCellB) const;
    // The cell's rectangle relative to the board's left-top corner; z 0.
    CGRect CellRect(int nCell, float fCellW, float fCellH) const;

    // Every tile home: cells[i] = i for the whole board, a unit of the budget a cell. False, the cells
    // as they stood, for a board past what the budget holds.
    bool LayHome(std::vector<std::int32_t>& cells, CGWorkBudget& budget) const;

private:
    int m_nRows;
    int m_nCols;
    std::int64_t m_nCellCount;
};

// The number of a cell counted in 64 bits, or -1 for one past the int range (no board holding it can be
// laid).
int GETileGrid_CellNumber(std::int64_t nCell);
// The index of the cell under g along a line of cells fSize long that covers [0, fExtent]: -1 off the
// line (ends included) or for cells without size; a point on the line between two cells lies in the
// later one, a point on the far end in the last cell begun.
int GETileGrid_IndexAlong(float g, float fExtent, float fSize);
// The texture rectangle of tile t in a picture cut into tiles of fTileW x fTileH texels, nTexCols to a
// row, in a texture of fTexW x fTexH texels: the tile lies in column t mod nTexCols and row t div
// nTexCols, both signed (a tile of -1 at 4 columns lies in column -1 of row 0; a negative width counts
// its rows downwards). False (nothing to draw) only for nTexCols 0.
bool GETileGrid_TileUV(std::int32_t nTile, int nTexCols, float fTileW, float fTileH, float fTexW, float fTexH,
                       SGQuadUV& uv);
// The same for the sliding-tile boards, which keep the tile and nTexCols unsigned (a tile of -1 is the
// 4294967295th). False (nothing to draw) for nTexCols 0 or an empty texture size.
bool GETileGrid_TileUVUnsigned(std::int32_t nTile, int nTexCols, float fTileW, float fTileH, float fTexW,
                               float fTexH, SGQuadUV& uv);
// The cells whose tile is not their own, whatever they hold.
int GETileGrid_CountMisplaced(const std::vector<std::int32_t>& cells);
// The same, a tile equal to nIgnoredTile (a gap's own) not counted.
int GETileGrid_CountMisplaced(const std::vector<std::int32_t>& cells, std::int32_t nIgnoredTile);
// Whether cell nCell (one of cells) counts in that count: 1 when it does, else 0.
int GETileGrid_CountMisplacedAt(const std::vector<std::int32_t>& cells, int nCell, std::int32_t nIgnoredTile);
} // namespace GE20
