#pragma once
// CGGame15LevelObject: the sliding-tile game. A picture is cut into m_nRows x m_nCols cells, one of
// which is the gap; a click on a tile next to the gap slides it there at once. When every tile lies in
// its home cell again the game raises its solved bits. The deal walks the gap randomly from its home
// cell, m_nReplacingCount steps a pass, until some tile is out of place (at most GEMINIGAME_MAX_DEALS
// passes: a board of one cell, or of no steps, stays finished). A gap home off the board deals nothing.
//
// Record block after the base record: int32 version (7), name, position, game rectangle (five floats),
// picture and highlight texture names, int32 rows and columns, float tile width and height (texels),
// sound name (v >= 3), int32 gap row and column (v >= 5), int32 steps a pass (v >= 6), byte "show the
// gap's tile when finished" (v >= 7), then the play state (v >= 2): the cells (v >= 4: int32 count, 0 or
// rows x columns, and the tile of each cell), int32 gap cell (-1: none) and int32 misplaced count.

#include <cstdint>
#include <vector>

#include "core/GRect.h"
#include "minigames/MiniGame.h"
#include "minigames/TileGrid.h"

namespace GE20
{

class CGBassSound;
class CGERTexture;

class CGGame15LevelObject : public CGMiniGameLevelObject
{
public:
    static constexpr int CLSID = 0x407;
    static constexpr int VERSION = 7;
    // Steps a deal pass takes at most, whatever the record asks.
    static constexpr int MAX_REPLACING_COUNT = 65536;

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
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    // Hovers the tile under the point when it can move; false always.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Slides the hovered tile into the gap; true when a tile moved.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nMisplaced != 0; }
    void Reset() override { Shuffle(); }
    bool Render(CGERenderer* pRenderer) override;
    float GetDepth() override { return m_rcGame.z + m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // Deals a new board.
    void Shuffle();
    // Lays the finished picture and raises the solved bits.
    void Skip() override;

    CGTileGrid Grid() const { return CGTileGrid(m_nRows, m_nCols); }
    // One cell of the game rectangle.
    CGVector2 CellSize() const;
    // The cell under a point of the holder's space, -1 for none.
    int CellAtPoint(float x, float y) const;
    // The gap's home cell, -1 when it lies off the board.
    int EmptyHome() const;
    // Whether the cell is next to the gap.
    bool IsMovable(int nCell) const;

    const std::vector<std::int32_t>& GetCells() const { return m_cells; }
    int GetGap() const { return m_nGap; }
    int GetMisplaced() const { return m_nMisplaced; }
    int GetHoveredCell() const { return m_nHoveredCell; }

    CGRect m_rcGame;
    CGString m_strStateTexFilename;
    CGString m_strOverTexFilename;
    CGString m_strSndFilename;
    int m_nRows = 0;
    int m_nCols = 0;
    int m_nEmptyRow = 0;
    int m_nEmptyCol = 0;
    bool m_blShowEmptyTile = true;
    int m_nReplacingCount = 20;
    float m_fTileWidth = 32.0f;
    float m_fTileHeight = 32.0f;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    // Sizes and the gap home deal again; "m_btnReset" deals.
    void OnParamSet(LPCWSTR pszName) override;
    void OnTexturesLoaded() override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // Whether the cells hold a board of the grid's size (a record without cells has none until Reset).
    bool HasBoard() const;
    // One deal pass from the current gap; answers the misplaced count.
    int DealPass(const CGTileGrid& grid, int nHome);

    CGERTexture* m_pPicture = nullptr;
    CGERTexture* m_pOver = nullptr;
    CGBassSound* m_pMoveSound = nullptr;
    int m_nHoveredCell = -1;
    int m_nGap = -1;
    int m_nMisplaced = 0;
    std::vector<std::int32_t> m_cells;
    float m_fTexWidth = 256.0f;
    float m_fTexHeight = 256.0f;
};

} // namespace GE20
