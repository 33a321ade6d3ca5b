#pragma once
// CGCatalogLevelObject: the catalogue game. A large grid of picture cells (one atlas) of which a window
// of m_nShowRows x m_nShowCols cells shows at a time; the command strings "left" and "right" scroll the
// window sideways by m_nDeltaColScroll columns. The player clicks the cells that match what is asked: a
// right cell gets a tick, plays the right sound and sets the frame's logic variable named for it; a
// wrong one gets a cross and plays the wrong sound. When every right cell has been found the game
// raises its solved bits; a grid without a right cell on it has nothing to find once it is reset (its
// flags are left as they are). Right cells listed twice count once, and those whose index lies off the
// grid not at all.
// The game has no skip. Any grid and window sizes are taken; a reset lays the cell states within the
// work budget (a grid past it gets none and starts solved, until a reset finds the grid within it
// again), and a frame draws at most the window's slots it holds.
//
// Record block after the base record: int32 version (4), name, position, game rectangle, state, over
// and check texture names, int32 real rows, real columns, shown rows, shown columns, row and column
// offsets, float cell width and height on screen, float cell width and height in the atlas, int32 row
// and column scroll steps, the right cells (int32 count, per cell a presence word, int32 row, int32
// column and the variable name; the right cells and cell states read come after those held), right and
// wrong sound names (v >= 3), then the play state (v >= 2):
// the cell states (v >= 4: int32 count, read whatever it is, a negative one as none; 0 untouched, 1
// found, 2 wrong; a cell without a state takes no click and draws no mark)
// and the int32 count of right cells still to find; where the cell states are saved, the count is the
// one they give (a saved count that differs is logged).

#include <cstdint>
#include <vector>

#include "core/GRect.h"
#include "level/EditParamFields.h"
#include "minigames/ElementArrayParams.h"
#include "minigames/MiniGame.h"
#include "minigames/TileGrid.h"

namespace GE20
{

class CGBassSound;
class CGERTexture;

// A right cell of the catalogue: its row and column in the whole grid and the logic variable set when
// it is found.
class CGRightTile : public TGEditParamFields<CEditParams>
{
public:
    static constexpr int CLSID = 0x411;

    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    // " (row, column)".
    LPCWSTR GetCaption() override;
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    int m_nRow = 0;
    int m_nCol = 0;
    CGString m_strLogicVarName;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

private:
    CGString m_strCaption;
};

// The states of the grid's cells.
enum EGCatalogCellState : std::int32_t
{
    EGCatalogCell_Untouched = 0,
    EGCatalogCell_Right = 1,
    EGCatalogCell_Wrong = 2,
};

class CGCatalogLevelObject : public TGElementArrayParams<CGMiniGameLevelObject, CGRightTile>
{
public:
    static constexpr int CLSID = 0x412;
    static constexpr int VERSION = 4;

    CGCatalogLevelObject();
    ~CGCatalogLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // ---- Level object ----
    bool CanSkip() const override { return false; }
    // "left" (or an empty command string) and "right" scroll and are marked processed; every event
    // then goes to the base.
    bool OnEvent(CGEvent* pEvent) override;
    // Flags, name, position, textures, sounds, window size and right cells back to their empty values.
    void Clear() override;
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    // Hovers the cell under the point while unsolved (a point off the grid keeps the old one).
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Marks the cell under the point right or wrong; true when a cell was hit.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nRemaining != 0; }
    // Every cell untouched, every right cell still to find, the window at the grid's left-top corner;
    // the hovered cell and the flags are left as they are, but for the solved bits that a grid past the
    // work budget raised, which a grid within it lowers.
    void Reset() override;
    bool Render(CGERenderer* pRenderer) override;
    float GetDepth() override { return m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // The window m_nDeltaColScroll columns further right ("left"), when its offset stays below the
    // column count, or back ("right"), when the offset is at least the step.
    void ScrollLeft();
    void ScrollRight();

    CGTileGrid RealGrid() const { return CGTileGrid(m_nRealRows, m_nRealCols); }
    // The grid cell under a point of the holder's space: the slot of the game rectangle under it (cells
    // of the real size from its left-top corner; a point on its far edges lies in the last slot begun)
    // moved by the window's offsets; -1 off the rectangle or the grid.
    int CellAtPoint(float x, float y) const;
    // The grid cell of a right cell (row x real columns + column), -1 where that index is off the grid.
    int CellOf(const CGRightTile& tile) const;
    // The number of the grid cell in the row and column (both on the grid), -1 past the int range: no
    // state is kept for such a cell.
    int GridCell(std::int64_t nRow, std::int64_t nCol) const;

    const std::vector<std::int32_t>& GetCellStates() const { return m_cellStates; }
    int GetRemaining() const { return m_nRemaining; }
    int GetRowOffset() const { return m_nRowOffset; }
    int GetColOffset() const { return m_nColOffset; }
    int GetHoveredCell() const { return m_nHoveredCell; }
    // Appends a right cell; answers it (held by the array).
    CGRightTile* AddRightTile(int nRow, int nCol, LPCWSTR pszLogicVarName);

    CGRect m_rcGame;
    CGString m_strStateTexFilename;
    CGString m_strOverTexFilename;
    CGString m_strCheckTexFilename;
    CGString m_strRightSndFilename;
    CGString m_strWrongSndFilename;
    int m_nRealRows = 3;
    int m_nRealCols = 3;
    int m_nShowRows = 3;
    int m_nShowCols = 3;
    int m_nDeltaRowScroll = 1;
    int m_nDeltaColScroll = 1;
    float m_fRealTileWidth = 32.0f;
    float m_fRealTileHeight = 32.0f;
    float m_fTexTileWidth = 32.0f;
    float m_fTexTileHeight = 32.0f;
    TGElementArray<CGRightTile> m_arrRightTiles;

protected:
    // A button is pressed by a Button value only, a file named by a FileName value only.
    bool TakesListedTypesOnly() const override { return true; }
    SEditParamField FindField(LPCWSTR pszName) override;
    TGElementArray<CGRightTile>* FindElementArray(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    // Grid sizes reset the game; the buttons reset and scroll.
    void OnParamSet(LPCWSTR pszName) override;
    void OnTexturesLoaded() override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // Right cells on the grid, each cell once.
    int CountRightCells() const;
    // Right cells on the grid already found, each cell once.
    int CountFoundCells() const;
    // The first right cell at the grid cell, or null.
    CGRightTile* FindRightTile(int nCell) const;
    // Draws the window's slot in that row and column, which shows a cell of the grid: the cell's piece
    // of the atlas (highlighted when hovered) and its mark.
    void DrawSlot(CGERenderer* pRenderer, std::int64_t nSlotRow, std::int64_t nSlotCol,
                  const CGVector2& vOrigin, DWORD dwColor);

    CGERTexture* m_pState = nullptr;
    CGERTexture* m_pOver = nullptr;
    CGERTexture* m_pCheck = nullptr;
    CGBassSound* m_pRightSound = nullptr;
    CGBassSound* m_pWrongSound = nullptr;
    int m_nRowOffset = 0;
    int m_nColOffset = 0;
    int m_nHoveredCell = -1;
    int m_nRemaining = 0;
    std::vector<std::int32_t> m_cellStates;
    float m_fAtlasWidth = 256.0f;
    float m_fAtlasHeight = 256.0f;
    CGVector2 m_vCheckExtent{1.0f, 1.0f};
};

} // namespace GE20
