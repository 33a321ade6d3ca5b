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
#include "minigames/SevenCellBoard.h"

namespace GE20
{

class CGERTexture;

class CGGameTripletsLevelObject : public CGMiniGameLevelObject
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
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    // Hovers the first cell under the point; true when there is one.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Moves the piece of the cell under the point; true always (a click beside every cell is taken).
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return true; }
    void Reset() override { InitLayout(); }
    bool Render(CGERenderer* pRenderer) override;
    // Brings the slide offsets back to 0 at m_fSpeed.
    int OnTimeUpdate(int nStamp, float fDt) override;
    float GetDepth() override { return m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    // The union of the seven cells (z of the first).
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // Moves the piece of cell i into the first empty cell within reach (none for the empty cell or a
    // cell off the board), then raises the solved bits when the groups have changed sides.
    virtual void Move(int nCell);

    // The start layout; offsets, hover and flags stay.
    void InitLayout() { m_board.SetStartLayout(); }
    // The first cell under a point of the holder's space, -1 for none.
    int CellAtPoint(float x, float y) const;

    const CGSevenCellBoard& GetBoard() const { return m_board; }
    CGSevenCellBoard& Board() { return m_board; }
    int GetHoveredCell() const { return m_nHoveredCell; }

    CGRect m_rcTile[CGSevenCellBoard::CELL_COUNT];
    CGString m_strTexFilename;
    float m_fSpeed = 50.0f;
    int m_nTexType = EGSevenCellTexType_Square;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    // "m_btnReset" lays the start layout.
    void OnParamSet(LPCWSTR pszName) override;
    void OnTexturesLoaded() override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    CGSevenCellBoard m_board;
    CGERTexture* m_pTexture = nullptr;
    CGVector2 m_vUVExtent{1.0f, 1.0f};
    int m_nHoveredCell = -1;
};

} // namespace GE20
