#pragma once
// CGGameSimple15LevelObject: the picture-swap game. A picture is cut into m_nRows x m_nCols tiles and
// shuffled; a click selects a tile and a second click swaps the two, which slide past each other for
// half a second. When every tile lies in its home cell the game raises its solved bits. The deal is a
// forward shuffle, one random draw per cell, dealt again while it leaves every tile home (at most
// GEMINIGAME_MAX_DEALS times: a board of one cell stays finished). Tile pictures are cut from a texture
// grid m_nTexCols tiles wide, which may differ from the board's.
//
// Record block after the base record: int32 version (4), name, position, game rectangle, picture, hover
// and select texture names, int32 rows and columns, int32 texture rows and columns (v >= 2), float tile
// width and height (texels), then the play state (v >= 3): the cells (v >= 4: int32 count, 0 or rows x
// columns, and the tile of each cell), int32 selected cell, int32 misplaced count, float slide time,
// two floats slide offset, int32 first and second sliding cells (cells are -1 for "none").

#include <cstdint>
#include <vector>

#include "core/GRect.h"
#include "minigames/MiniGame.h"
#include "minigames/TileGrid.h"

namespace GE20
{

class CGERTexture;

class CGGameSimple15LevelObject : public CGMiniGameLevelObject
{
public:
    static constexpr int CLSID = 0x407;
    static constexpr int VERSION = 4;
    // Seconds two swapped tiles take to slide into their cells.
    static constexpr float SLIDE_TIME = 0.5f;

    CGGameSimple15LevelObject();
    ~CGGameSimple15LevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // ---- Level object ----
    // Back to the constructor's flags with no name, position, board or textures.
    void Clear() override;
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    // Hovers the cell under the point (not the selected one); true always.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Selects a cell, or swaps it with the selected one; false when nothing happened.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nMisplaced != 0; }
    void Reset() override { Shuffle(); }
    bool Render(CGERenderer* pRenderer) override;
    // Runs the slide down.
    int OnTimeUpdate(int nStamp, float fDt) override;
    float GetDepth() override { return m_rcGame.z + m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // Deals a new board.
    void Shuffle();
    // Lays the finished picture and raises the solved bits; a running slide goes on.
    void Skip() override;

    CGTileGrid Grid() const { return CGTileGrid(m_nRows, m_nCols); }
    CGVector2 CellSize() const;
    // The cell under a point of the holder's space, -1 for none.
    int CellAtPoint(float x, float y) const;

    const std::vector<std::int32_t>& GetCells() const { return m_cells; }
    int GetMisplaced() const { return m_nMisplaced; }
    int GetSelectedCell() const { return m_nSelectedCell; }
    int GetHoveredCell() const { return m_nHoveredCell; }
    float GetSlideTime() const { return m_fSlideTime; }
    int GetFirstSlidingCell() const { return m_nFirstSliding; }
    int GetSecondSlidingCell() const { return m_nSecondSliding; }

    CGRect m_rcGame;
    CGString m_strStateTexFilename;
    CGString m_strOverTexFilename;
    CGString m_strSelectTexFilename;
    int m_nRows = 3;
    int m_nCols = 3;
    // Kept and saved; the pictures are cut by m_nTexCols alone.
    int m_nTexRows = 3;
    int m_nTexCols = 3;
    float m_fTileWidth = 32.0f;
    float m_fTileHeight = 32.0f;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    // Rows and columns deal again; "m_btnReset" deals, "m_btnSkip" skips.
    void OnParamSet(LPCWSTR pszName) override;
    void OnTexturesLoaded() override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    bool HasBoard() const;
    // One deal; answers the misplaced count.
    int Deal(const CGTileGrid& grid);
    // Swaps the selected cell's tile with the cell's and starts the slide.
    void Swap(int nCell);
    // Draws the tile lying in the cell over the rectangle (board space) with the texture.
    void DrawTile(CGERenderer* pRenderer, CGERTexture* pTexture, int nCell, const CGRect& rc, DWORD dwColor);

    CGERTexture* m_pPicture = nullptr;
    CGERTexture* m_pOver = nullptr;
    CGERTexture* m_pSelect = nullptr;
    int m_nHoveredCell = -1;
    int m_nSelectedCell = -1;
    int m_nMisplaced = 0;
    std::vector<std::int32_t> m_cells;
    float m_fSlideTime = 0.0f;
    CGVector2 m_vSlideOffset{0.0f, 0.0f};
    int m_nFirstSliding = -1;
    int m_nSecondSliding = -1;
    float m_fTexWidth = 256.0f;
    float m_fTexHeight = 256.0f;
};

} // namespace GE20
