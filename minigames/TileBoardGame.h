#pragma once
// CGTileBoardGameLevelObject: what the two sliding-tile games share (CGGame15LevelObject and
// CGGameSimple15LevelObject): a picture cut into m_nRows x m_nCols cells laid over the game rectangle
// m_rcGame (relative to the position), the tiles lying in the cells (tile t belongs in cell t), the
// count of tiles out of place (0: finished, and the board takes no input), the cell under the mouse, and
// the picture and its highlighted look, whose surface size cuts the tiles.
//
// The board's place: a point hits the game in the game rectangle moved by the position, edges included,
// at the depth of the rectangle's z plus the position's. Any sides are taken; the board has
// m_nRows x m_nCols cells, both read unsigned (a negative side is a side of billions), and a board past
// the work budget is not laid. Saved cells are read as they stand, after those held (a tile twice or off
// the board, a count that is not the board's: a board whose cells are not its own count is not played
// or drawn until dealt), and the misplaced count is the one they give; a saved count that differs is
// logged.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/GRect.h"
#include "minigames/MiniGame.h"
#include "minigames/TileGrid.h"

namespace GE20
{

class CGERTexture;

class CGTileBoardGameLevelObject : public CGMiniGameLevelObject
{
public:
    // A new board of nSide x nSide cells (not dealt) at (100, 100, 100).
    CGTileBoardGameLevelObject(int nClassID, LPCWSTR pszClassName, LPCWSTR pszDefaultName, int nSide,
                               DWORD dwFlags, DWORD dwAvailableFlags);

    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nMisplaced != 0; }
    float GetDepth() override { return m_rcGame.z + m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;

    CGTileGrid Grid() const { return CGTileGrid(m_nRows, m_nCols); }
    // One cell of the game rectangle.
    CGVector2 CellSize() const;
    // The cell under a point of the holder's space, -1 for none.
    int CellAtPoint(float x, float y) const;

    const std::vector<std::int32_t>& GetCells() const { return m_cells; }
    int GetMisplaced() const { return m_nMisplaced; }
    int GetHoveredCell() const { return m_nHoveredCell; }

    CGRect m_rcGame;
    CGString m_strStateTexFilename;
    CGString m_strOverTexFilename;
    int m_nRows;
    int m_nCols;
    float m_fTileWidth = 32.0f;
    float m_fTileHeight = 32.0f;

protected:
    // The world position is the holder's (the origin of a hint position); the world rectangle still
    // stands where the game is drawn.
    bool WorldPosHoldsPosition() const override { return false; }
    // A button is pressed by a Button value only, a file named by a FileName value only.
    bool TakesListedTypesOnly() const override { return true; }
    // The picture's surface size cuts the tiles.
    void OnTexturesLoaded() override;

    // The board's cells: rows x columns, both read unsigned, in 64 bits.
    std::uint64_t BoardCellCount() const;
    // Every tile home (CGTileGrid::LayHome), a unit of the budget a cell; a board past the budget is
    // not laid (logged), and no cells are kept, so that none counts against the game's count.
    bool LayHome(CGWorkBudget& budget);
    // LayHome for a deal: a board past the budget, which no deal can reach, keeps no cells and nothing
    // out of place, and the game starts solved (StartSolvedPastBudget) instead of waiting for ever; a
    // board laid lowers the solved bits that such a start raised. True when the board is laid.
    bool LayHomeOrStartSolved(CGWorkBudget& budget);
    // Whether the cells hold a board of the grid's size (a record without cells has none until dealt).
    bool HasBoard() const;
    // No board to play: no cells; the misplaced count and the hovered cell (never saved) stay.
    void DropBoard();
    // The board part of Clear: no texture names, no rows or columns, no cells, nothing hovered, tiles of
    // 32 x 32 texels in a texture of 256 x 256.
    void ClearBoard();
    // Draws the tile lying in the cell over the rectangle with the texture, the picture cut nTexCols
    // tiles to a row; nothing without a texture or a picture grid.
    void DrawTile(CGERenderer* pRenderer, CGERTexture* pTexture, int nCell, int nTexCols, const CGRect& rc,
                  DWORD dwColor);

    // ---- Record ----
    // Rows and columns, as stored.
    void ReadSides(CGRecordReader& in);
    // The saved cells (blSaved: a uint32 count and the tiles), as they stand, after those held; a record
    // without cells leaves the cells held.
    bool ReadCells(CGRecordReader& in, bool blSaved);
    // The cells whose tile is not their own, a tile equal to nUncountedTile not counted (none given:
    // every cell counts).
    int CountMisplaced(std::optional<std::int32_t> nUncountedTile) const;
    // The misplaced count of the cells read (CountMisplaced), a saved count nStored that differs logged;
    // a record without cells keeps nStored, the count kept beside them.
    void TakeMisplaced(CGRecordReader& in, int nStored, std::optional<std::int32_t> nUncountedTile);

    CGERTexture* m_pPicture = nullptr;
    CGERTexture* m_pOver = nullptr;
    int m_nHoveredCell = -1;
    int m_nMisplaced = 0;
    std::vector<std::int32_t> m_cells;
    float m_fTexWidth = 256.0f;
    float m_fTexHeight = 256.0f;
};

} // namespace GE20
