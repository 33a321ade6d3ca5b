#pragma once
// CGGameLabyrinthLevelObject: the maze game. A token stands on a grid of m_nRows x m_nCols cells centred
// on the position, drawn over a maze picture that the level shows beneath it. The level moves the token
// one cell at a time with the command strings "left", "right", "up" and "down" (arrow buttons, say); a
// wall, the border or a finished game refuses the move with the wrong-move sound, played at once (no
// fade-in). Entering the finish cell raises the solved bits (a start on the finish is not an entry: a step
// off and back is). The game takes no mouse input in play; in editing mode a click opens or closes the
// cell under it, and the grid and its open cells are drawn instead of the token. A cell the stored list
// does not reach is a wall. Any sides are taken; a grid past the work budget gets no cells (all walls;
// without cells from a record either, it starts solved), and a frame draws at most the lines and cells
// the budget holds. A token a record leaves off the grid moves by the same tests as one on it: a step
// passes the border when it moves back from above index 0 or on from below the last index, and lands
// only on an open cell of the grid.
//
// Record block after the base record: int32 version (1), name, position, token texture name, wrong-move
// sound name, float token width and height, float cell width and height, int32 rows and columns, int32
// token row and column, int32 start row and column, int32 finish row and column, one byte solved mark,
// then the cells (int32 count and one int32 per cell: 0 a wall, anything else open), appended to those
// held.

#include <cstdint>
#include <vector>

#include "core/GRect.h"
#include "minigames/SecondSetGame.h"
#include "minigames/TileGrid.h"

namespace GE20
{

class CGBassSound;
class CGERTexture;

// The four move commands.
inline constexpr WCHAR GELABYRINTH_CMD_LEFT[] = u"left";
inline constexpr WCHAR GELABYRINTH_CMD_RIGHT[] = u"right";
inline constexpr WCHAR GELABYRINTH_CMD_UP[] = u"up";
inline constexpr WCHAR GELABYRINTH_CMD_DOWN[] = u"down";

class CGGameLabyrinthLevelObject : public CGSecondSetGameLevelObject
{
public:
    // Seconds the token takes to slide into the cell it moved to.
    static constexpr float SLIDE_TIME = 0.5f;

    CGGameLabyrinthLevelObject();
    ~CGGameLabyrinthLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // ---- Level object ----
    // Skips, moves by the four commands, and takes every command and command string whole.
    bool OnEvent(CGEvent* pEvent) override;
    // Back to no name, position, files, resources or cells, with the flags of a plain object.
    void Clear() override;
    // In editing mode, opens or closes the cell under the point.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return m_blEditingMode; }
    void Reset() override { Init(); }
    bool Render(CGERenderer* pRenderer) override;
    // Runs the slide down.
    int OnTimeUpdate(int nStamp, float fDt) override;
    // The grid's own rectangle about the position; the depth is the position's z.
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // The token back on the start cell, unsolved (the solved bits stay as they are), even on the finish;
    // nothing for a grid with a side of 0.
    void Init() override;
    // The token on the finish cell at once; solved.
    void Skip() override;
    // Moves the token to the cell and starts its slide; entering the finish cell solves the game.
    void MoveTo(int nCol, int nRow);
    // The cell list made anew: rows x columns walls.
    void ResizeGrid();

    CGTileGrid Grid() const { return CGTileGrid(m_nRows, m_nCols); }
    // The cell under a point of the holder's space (a point on the grid's far edges lies in the last
    // column or row), -1 off the grid.
    int CellAt(float x, float y) const;
    // Whether the token may stand on the cell (a cell past the stored list is a wall).
    bool IsOpen(int nRow, int nCol) const;

    int GetRow() const { return m_nRow; }
    int GetCol() const { return m_nCol; }
    bool IsSolvedMark() const { return m_blSolved; }
    const std::vector<std::int32_t>& GetCells() const { return m_cells; }
    std::vector<std::int32_t>& Cells() { return m_cells; }
    float GetSlideTime() const { return m_fSlideTime; }
    CGBassSound* GetWrongSound() const { return m_pWrongSound; }

    CGString m_strTexFilename;
    CGString m_strWrongSndFilename;
    float m_fFishkaWidth = 0.0f;
    float m_fFishkaHeight = 0.0f;
    float m_fTileWidth = 0.0f;
    float m_fTileHeight = 0.0f;
    int m_nRows = 3;
    int m_nCols = 3;
    int m_nStartRow = 0;
    int m_nStartCol = 0;
    int m_nFinishRow = 0;
    int m_nFinishCol = 0;
    bool m_blEditingMode = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    // Rows and columns make a grid of walls.
    void OnParamSet(LPCWSTR pszName) override;
    LPCWSTR GetHelpText() const override;
    // The token texture's image extent.
    void OnTexturesLoaded() override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // A move command: the target cell when the move is allowed, else the wrong-move sound.
    void TryMove(int nDCol, int nDRow);
    float GridWidth() const { return static_cast<float>(m_nCols) * m_fTileWidth; }
    float GridHeight() const { return static_cast<float>(m_nRows) * m_fTileHeight; }
    // The grid's rectangle about the position.
    CGRect GridRect() const;
    void DrawEditing(CGERenderer* pRenderer);
    void DrawToken(CGERenderer* pRenderer, DWORD dwColor);

    CGERTexture* m_pTexture = nullptr;
    CGBassSound* m_pWrongSound = nullptr;
    CGVector2 m_vTexUV{0.0f, 0.0f};
    int m_nRow = 0;
    int m_nCol = 0;
    bool m_blSolved = false;
    std::vector<std::int32_t> m_cells;
    CGVector2 m_vSlideOffset{0.0f, 0.0f};
    float m_fSlideTime = 0.0f;
};

} // namespace GE20
