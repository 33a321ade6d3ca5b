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
#include "minigames/SevenCellGame.h"

namespace GE20
{

class CGBassSound;

class CGGameDirectTripletsLevelObject : public TGSevenCellGame<CGSecondSetGameLevelObject>
{
public:
    CGGameDirectTripletsLevelObject();
    ~CGGameDirectTripletsLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // ---- Level object ----
    // The skip protocol, and the command string "reset", which lays the start layout (marked processed
    // like every command string).
    bool OnEvent(CGEvent* pEvent) override;
    // Flag words back to 0x40000006, name, position, texture name, hover and resources emptied; the
    // board stays.
    void Clear() override;
    void Reset() override { Init(); }
    // False without a renderer; without the atlas nothing is drawn.
    bool Render(CGERenderer* pRenderer) override;

    // The start layout; offsets, hover and flags stay.
    void Init() override { m_board.SetStartLayout(); }
    // The exchanged layout and the solved bits; no sound.
    void Skip() override;
    // Moves the piece of cell i its own way: one step, else a jump over one piece, into an empty cell;
    // the wrong-action sound when it cannot move (an empty cell, a blocked piece, a cell off the board).
    // Then, whether or not it moved, raises the solved bits when the groups have changed sides.
    void Move(int nCell) override;
    // Cell i's rectangle: the tile's size about its cell's centre, the cells spread evenly across the
    // playing rectangle's width (its left and top do not move them); z 0.
    CGRect CellRect(int nCell) const override;

    CGBassSound* GetMoveSound() const { return m_pSound; }
    CGBassSound* GetWrongActionSound() const { return m_pWrongActionSound; }

    float m_fTileWidth = 0.0f;
    float m_fTileHeight = 0.0f;
    float m_fTileMargin = 0.0f;
    CGString m_strSndFilename;
    CGString m_strWrongActionSndFilename;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    CGBassSound* m_pSound = nullptr;
    CGBassSound* m_pWrongActionSound = nullptr;
};

} // namespace GE20
