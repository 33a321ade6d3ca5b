#pragma once
// The two block-turning picture games. A picture is cut into m_nRows x m_nCols square tiles and
// shuffled by turning 2 x 2 blocks; a click turns the four tiles of the block under the pointer a
// quarter turn clockwise, sliding them along the block's edges for half a second, and the block under
// the pointer is marked with an overlay. When every tile is home the game raises its solved bits.
// Both games share everything but the rules of one table (EGRotateRectKind):
//
//                      checkerboard game                    simple game
//   blocks that turn   anchors (r, c) with r + c even       every anchor
//   block at a point   the cell's diagonals                 the cell's quadrants
//   deal               clockwise turns of listed anchors    counter-clockwise turns of random anchors
//   turn sound         none                                 the sound, from its start
//   rows, columns set  rounded down to even, at least 4     stored as given
//
// CGGameRotateRectLevelObject is the checkerboard game, CGGameSimpleRotateRectLevelObject the simple.
//
// A block's anchor is its top-left cell (row r, column c; index r x columns + c); a block lies whole on
// the grid (r <= rows - 2, c <= columns - 2). A point on the grid's right or bottom edge lies in the last
// column or row. A deal that happens to land on the finished picture is dealt again; one that cannot
// leave it (no turns, no block) starts solved (GEMiniGame_StartSolved). Any sides are taken; a board
// past the work budget is neither laid nor dealt and starts solved, and a frame draws at most the tiles
// it holds.
//
// Record block after the base record: int32 version (1), name, position, game rectangle, picture,
// overlay and sound names, int32 rows, columns, texture rows and texture columns, float tile width and
// height (texels), the tiles (int32 count and the piece in each cell, appended to those held as
// stored; a board is played and drawn only while it holds rows x columns tiles), int32 misplaced
// count, int32 deal turn count. Saved tiles give the misplaced count (a saved count that differs is
// logged).

#include <cstdint>
#include <vector>

#include "core/GRect.h"
#include "minigames/SecondSetGame.h"
#include "minigames/TileGrid.h"

namespace GE20
{

class CGBassSound;
class CGERTexture;
class CGWorkBudget;

enum class EGRotateRectKind
{
    Checkerboard,
    Simple,
};

class CGGameRotateRectLevelObject : public CGSecondSetGameLevelObject
{
public:
    // Seconds the four tiles of a turned block take to slide into their cells.
    static constexpr float TURN_TIME = 0.5f;

    CGGameRotateRectLevelObject() : CGGameRotateRectLevelObject(EGRotateRectKind::Checkerboard) {}
    ~CGGameRotateRectLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // ---- Level object ----
    void Clear() override;
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    // Marks the block under the point while no turn runs; true always.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Turns the block under the point clockwise; false when nothing turned.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_nMisplaced != 0; }
    void Reset() override { Init(); }
    bool Render(CGERenderer* pRenderer) override;
    // Runs the turn's slide down.
    int OnTimeUpdate(int nStamp, float fDt) override;

    // Deals: the finished picture turned m_nGenerateTurnCount times by the kind's deal. A grid of no
    // cells changes nothing.
    void Init() override;
    // The finished picture at once, solved; no sound, no slide.
    void Skip() override;

    // A block's four tiles a quarter turn clockwise (top-left to top-right and on round), or back.
    void Rotate(int nAnchor);
    void RotateBack(int nAnchor);
    // The anchor of the block under a point of the holder's space by the kind's rule; -1 for none.
    int PickBlock(float x, float y) const;
    // The anchors the checkerboard deal draws from, row by row.
    std::vector<int> CheckerboardAnchors() const;

    EGRotateRectKind GetKind() const { return m_nKind; }
    CGTileGrid Grid() const { return CGTileGrid(m_nRows, m_nCols); }
    const std::vector<std::int32_t>& GetTiles() const { return m_tiles; }
    int GetMisplaced() const { return m_nMisplaced; }
    int GetActiveBlock() const { return m_nActiveBlock; }
    float GetTurnTime() const { return m_fTurnTime; }

    CGString m_strGameTexFilename;
    CGString m_strOverRectTexFilename;
    CGString m_strSndFilename;
    int m_nRows = 4;
    int m_nCols = 4;
    // Kept and saved; the pictures are cut by m_nTexCols alone.
    int m_nTexRows = 4;
    int m_nTexCols = 4;
    int m_nGenerateTurnCount = 5;
    float m_fTileWidth = 32.0f;
    float m_fTileHeight = 32.0f;

protected:
    explicit CGGameRotateRectLevelObject(EGRotateRectKind nKind);
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    // Rows and columns deal again (the checkerboard game rounds them first).
    void OnParamSet(LPCWSTR pszName) override;
    // The picture's surface size and the overlay's image extent.
    void OnTexturesLoaded() override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // The side a row or column count set by property becomes (the checkerboard game's are even, 4 at
    // least).
    int SideSet(int nValue) const;
    // One deal on the grid as it lies (all home), turned within what the budget still holds (the
    // checkerboard game turns the listed anchors); answers the misplaced count.
    int Deal(const std::vector<int>& anchors, const CGTileGrid& grid, CGWorkBudget& budget);
    bool HasBoard() const;
    CGVector2 CellSize() const;
    void DrawTiles(CGERenderer* pRenderer, DWORD dwColor);

    EGRotateRectKind m_nKind;
    CGERTexture* m_pPicture = nullptr;
    CGERTexture* m_pOverlay = nullptr;
    CGBassSound* m_pSound = nullptr;
    int m_nActiveBlock = -1;
    int m_nMisplaced = 0;
    std::vector<std::int32_t> m_tiles;
    float m_fTurnTime = 0.0f;
    float m_fTexWidth = 256.0f;
    float m_fTexHeight = 256.0f;
    CGVector2 m_vOverlayUV{0.0f, 0.0f};
};

// The game in which every 2 x 2 block turns.
class CGGameSimpleRotateRectLevelObject : public CGGameRotateRectLevelObject
{
public:
    CGGameSimpleRotateRectLevelObject() : CGGameRotateRectLevelObject(EGRotateRectKind::Simple) {}
};

} // namespace GE20
