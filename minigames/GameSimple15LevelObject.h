#pragma once
// CGGameSimple15LevelObject: the picture-swap game. A picture is cut into m_nRows x m_nCols tiles and
// shuffled; a click selects a tile and a second click swaps the two, which slide past each other for
// half a second (on the frame's time updates). When every tile lies in its home cell the game raises its
// solved bits. The deal is a forward shuffle, one random draw per cell, dealt again while it leaves every
// tile home; a board no deal can leave unsolved (one cell) is dealt finished and counts as solved at
// once (GEMiniGame_DealOrSolve); the cells laid and dealt are at most what the work budget holds (a pass
// is dealt whole or not at all, and a board past the budget keeps no cells and starts solved). A board
// without cells is neither dealt nor skipped: its cells stay as they stand. Tile pictures are cut from a
// texture grid m_nTexCols tiles wide, which may differ from the board's.
//
// Record block after the base record: int32 version (4), name, position, game rectangle, picture, hover
// and select texture names, int32 rows and columns, int32 texture rows and columns (v >= 2), float tile
// width and height (texels), then the play state (v >= 3): the cells (v >= 4: uint32 count and the tile
// of each cell, added after the cells held), int32 selected cell, int32 misplaced count, float slide time,
// two floats slide offset, int32 first and second sliding cells (-1 for "none"). The cells, the selection and
// the slide are read as they stand (a selected or sliding cell off the board is none where it is used); the
// misplaced count is the one the cells give, a saved one that differs logged.

#include <cstdint>

#include "minigames/TileBoardGame.h"

namespace GE20
{

class CGERTexture;

class CGGameSimple15LevelObject : public CGTileBoardGameLevelObject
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
    // Keeps the renderer; the sound manager is not kept.
    void AttachResources(CGERenderer* pRenderer, CGSndManager*) override
    {
        CGTileBoardGameLevelObject::AttachResources(pRenderer, nullptr);
    }
    // Hovers the cell under the point (not the selected one); true always.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Selects a cell, or swaps it with the selected one; false when nothing happened.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    void Reset() override { Shuffle(); }
    bool Render(CGERenderer* pRenderer) override;
    // Runs the slide down.
    int OnTimeUpdate(int nStamp, float fDt) override;

    // Deals a new board.
    void Shuffle();
    // Lays the finished picture and raises the solved bits; a running slide goes on.
    void Skip() override;

    int GetSelectedCell() const { return m_nSelectedCell; }
    float GetSlideTime() const { return m_fSlideTime; }
    int GetFirstSlidingCell() const { return m_nFirstSliding; }
    int GetSecondSlidingCell() const { return m_nSecondSliding; }

    CGString m_strSelectTexFilename;
    // Kept and saved; the pictures are cut by m_nTexCols alone.
    int m_nTexRows = 3;
    int m_nTexCols = 3;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    // Rows and columns deal again; "m_btnReset" deals, "m_btnSkip" skips.
    void OnParamSet(LPCWSTR pszName) override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // One deal of the cells, which lie home, taking a unit of the budget a cell before it starts; a
    // deal the budget does not hold is not made. Answers the misplaced count.
    int Deal(CGWorkBudget& budget);
    // Swaps the selected cell's tile with the cell's and starts the slide.
    void Swap(int nCell);
    // Starts the slide of the two cells' tiles, each from the other's cell, for SLIDE_TIME.
    void StartSlide(int nFirst, int nSecond);
    // No slide runs.
    void EndSlide();

    CGERTexture* m_pSelect = nullptr;
    int m_nSelectedCell = -1;
    float m_fSlideTime = 0.0f;
    CGVector2 m_vSlideOffset{0.0f, 0.0f};
    int m_nFirstSliding = -1;
    int m_nSecondSliding = -1;
};

} // namespace GE20
