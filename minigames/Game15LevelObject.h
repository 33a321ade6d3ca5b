#pragma once
// CGGame15LevelObject: the sliding-tile game. A picture is cut into m_nRows x m_nCols cells, one of
// which is the gap; a click on a tile next to the gap slides it there at once. When every tile lies in
// its home cell again the game raises its solved bits. The deal walks the gap randomly from its home
// cell, m_nReplacingCount steps a pass (the count read unsigned; the cells laid and the steps of the
// whole deal at most what the work budget holds), until some tile is out of place; a board no pass can
// leave unsolved (one cell, or no steps) is dealt finished and counts as solved at once
// (GEMiniGame_DealOrSolve); a board past the work budget keeps no cells and starts solved. A board
// without cells is neither dealt nor skipped: its cells stay as they stand. A gap home off the board
// deals no board, and the game then takes no click.
//
// Record block after the base record: int32 version (7), name, position, game rectangle (five floats),
// picture and highlight texture names, int32 rows and columns, float tile width and height (texels),
// sound name (v >= 3), int32 gap row and column (v >= 5), int32 steps a pass (v >= 6), byte "show the
// gap's tile when finished" (v >= 7), then the play state (v >= 2): the cells (v >= 4: uint32 count and
// the tile of each cell, added after the cells held), int32 gap cell (-1: none) and int32 misplaced count.
// The cells and the gap are read as they stand (a gap off the board leaves no tile movable); the misplaced
// count is the one the cells give, a saved one that differs logged. A slide changes the count by what the two
// cells it touches count before and after it, so that it stays the cells' own whatever tile the gap's cell
// holds.

#include <cstdint>

#include "minigames/TileBoardGame.h"

namespace GE20
{

class CGBassSound;

class CGGame15LevelObject : public CGTileBoardGameLevelObject
{
public:
    static constexpr int CLSID = 0x407;
    static constexpr int VERSION = 7;

    CGGame15LevelObject();
    ~CGGame15LevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // ---- Level object ----
    // Back to the constructor's flags with no name, position, board, textures or sound.
    void Clear() override;
    // Hovers the tile under the point when it can move; false always.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Slides the hovered tile into the gap; true when a tile moved.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    void Reset() override { Shuffle(); }
    bool Render(CGERenderer* pRenderer) override;

    // Deals a new board.
    void Shuffle();
    // Lays the finished picture and raises the solved bits.
    void Skip() override;

    // The gap's home cell (the gap's own tile), -1 when it lies off the board.
    int EmptyHome() const;
    // Whether the cell is next to the gap.
    bool IsMovable(int nCell) const;

    int GetGap() const { return m_nGap; }

    CGString m_strSndFilename;
    int m_nEmptyRow = 0;
    int m_nEmptyCol = 0;
    bool m_blShowEmptyTile = true;
    int m_nReplacingCount = 20;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    // Sizes and the gap home deal again; "m_btnReset" deals.
    void OnParamSet(LPCWSTR pszName) override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // Slides the tile of the cell into the gap, which moves there; the misplaced count changes by what
    // the two cells count before and after.
    void SlideIntoGap(int nCell);
    // One deal pass from the current gap, of m_nReplacingCount steps (read unsigned) as far as the
    // budget holds, a unit a step; answers the misplaced count.
    int DealPass(const CGTileGrid& grid, CGWorkBudget& budget);

    CGBassSound* m_pMoveSound = nullptr;
    int m_nGap = -1;
};

} // namespace GE20
