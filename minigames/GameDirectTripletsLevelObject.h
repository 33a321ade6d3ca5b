#pragma once
// CGGameDirectTripletsLevelObject: the one-way seven-cell exchange game. Seven cells in a row, laid
// evenly across the playing rectangle's width: three pieces of the first kind on the left, an empty
// cell, three of the second kind on the right. A piece of the first kind moves only right, one of the
// second kind only left, into the empty cell one step away or, over one piece, two steps away. When the
// groups have changed sides the game raises its solved bits; a move that cannot be made plays the
// wrong-action sound. The command string "reset" (and the "m_btnReset" button) lays the start layout
// again, since a player can get stuck; the skip lays the exchanged layout.
//
// Record block after the base record: int32 version (2), name, position, playing rectangle, floats
// tile width, tile height, tile margin and slide speed, texture name, int32 texture type, the board
// (seven times int32 kind and float slide offset), then (v >= 2) the move and wrong-action sound names.

#include "minigames/SecondSetGame.h"
#include "minigames/SevenCellBoard.h"

namespace GE20
{

class CGBassSound;
class CGERTexture;

class CGGameDirectTripletsLevelObject : public CGSecondSetGameLevelObject
{
public:
    CGGameDirectTripletsLevelObject();
    ~CGGameDirectTripletsLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The rectangle; the texture name reloads the texture, a sound name remakes both sounds.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    // The skip protocol, and the command string "reset", which lays the start layout (marked processed
    // like every command string).
    bool OnEvent(CGEvent* pEvent) override;
    // Flag words back to 0x40000006, name, position, texture name, hover and resources emptied; the
    // board stays.
    void Clear() override;
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    // Hovers the first cell under the point; true when there is one.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Moves the piece of the cell under the point; true always.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return true; }
    void Reset() override { Init(); }
    // False without a renderer.
    bool Render(CGERenderer* pRenderer) override;
    // Brings the slide offsets back to 0 at m_fSpeed.
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // Whether the point lies in one of the seven cells (empty ones too); depth the position's z.
    bool HitTest(float x, float y, float* pDepth) override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

    // The start layout; offsets, hover and flags stay.
    void Init() override { m_board.SetStartLayout(); }
    // The exchanged layout and the solved bits; no sound.
    void Skip() override;
    // Moves the piece of cell i its own way: one step, else a jump over one piece, into an empty cell;
    // the wrong-action sound when it cannot move (an empty cell, a blocked piece, a cell off the board).
    // Then, whether or not it moved, raises the solved bits when the groups have changed sides.
    virtual void Move(int nCell);

    // Cell i's rectangle relative to the position.
    CGRect CellRect(int nCell) const;
    // The first cell under a point of the holder's space, -1 for none.
    int CellAtPoint(float x, float y) const;
    bool LoadTileTexture();
    void CreateSounds();

    const CGSevenCellBoard& GetBoard() const { return m_board; }
    CGSevenCellBoard& Board() { return m_board; }
    int GetHoveredCell() const { return m_nHoveredCell; }
    CGBassSound* GetMoveSound() const { return m_pSound; }
    CGBassSound* GetWrongActionSound() const { return m_pWrongActionSound; }

    float m_fTileWidth = 0.0f;
    float m_fTileHeight = 0.0f;
    float m_fTileMargin = 0.0f;
    CGString m_strTexFilename;
    float m_fSpeed = 50.0f;
    int m_nTexType = EGSevenCellTexType_Square;
    CGString m_strSndFilename;
    CGString m_strWrongActionSndFilename;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;

private:
    CGSevenCellBoard m_board;
    CGERTexture* m_pTexture = nullptr;
    CGVector2 m_vUVExtent{1.0f, 1.0f};
    int m_nHoveredCell = -1;
    CGBassSound* m_pSound = nullptr;
    CGBassSound* m_pWrongActionSound = nullptr;
};

} // namespace GE20
