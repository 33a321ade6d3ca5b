#pragma once
// CGGameTripletsLevelObject: the seven-cell exchange game on cells that the level designer places
// freely. A click on a piece moves it into the empty cell when that cell is at most two cells away,
// in either direction. When the two groups have changed sides the game raises its solved bits; pieces
// keep moving afterwards and nothing lowers the bits. The game has no skip.
//
// Record block after the base record: int32 version (3), name, position, float slide speed, the seven
// cell rectangles (five floats each), texture name, int32 texture type (v >= 2), then the play state in
// every version: seven times (int32 kind, float slide offset).

#include "minigames/MiniGame.h"
#include "minigames/SevenCellGame.h"

namespace GE20
{

class CGGameTripletsLevelObject : public TGSevenCellGame<CGMiniGameLevelObject>
{
public:
    static constexpr int CLSID = 0x40F;
    static constexpr int VERSION = 3;
    // How far a piece reaches: into the neighbouring cell or over one cell.
    static constexpr int MOVE_REACH = 2;

    CGGameTripletsLevelObject();
    ~CGGameTripletsLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // ---- Level object ----
    bool CanSkip() const override { return false; }
    // Flags, name, position, hover, texture and renderer back to their empty values; the board stays.
    void Clear() override;
    // Keeps the renderer; the sound manager is not kept.
    void AttachResources(CGERenderer* pRenderer, CGSndManager*) override
    {
        TGSevenCellGame::AttachResources(pRenderer, nullptr);
    }
    void Reset() override { InitLayout(); }
    // True also without a renderer (nothing drawn then).
    bool Render(CGERenderer* pRenderer) override;
    float GetDepth() override { return m_vPos.z; }
    // The union of the seven cells (z of the first).
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // Moves the piece of cell i into the first empty cell within reach, then raises the solved bits when
    // the groups have changed sides. A click on the empty cell moves nothing but sets its slide offset
    // to 0; a cell off the board moves nothing.
    void Move(int nCell) override;
    // The cell's rectangle as placed, its z the depth of a hit there.
    CGRect CellRect(int nCell) const override { return m_rcTile[nCell]; }

    // The start layout; offsets, hover and flags stay.
    void InitLayout() { m_board.SetStartLayout(); }

    CGRect m_rcTile[CGSevenCellBoard::CELL_COUNT];

protected:
    // The world position is the holder's (the origin of a hint position); the world rectangle still
    // stands where the game is drawn.
    bool WorldPosHoldsPosition() const override { return false; }
    // A button is pressed by a Button value only, a file named by a FileName value only.
    bool TakesListedTypesOnly() const override { return true; }
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    // "m_btnReset" lays the start layout.
    void OnParamSet(LPCWSTR pszName) override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;
};

} // namespace GE20
