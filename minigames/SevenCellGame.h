#pragma once
// What the seven-cell exchange games share over their base (a mini-game of either set): the board, the
// piece atlas (m_strTexFilename, laid out as m_nTexType says) and its share of the texture, the hovered
// cell, the slide speed, and the play a cell under the pointer gets. The games place the seven cells
// each in their own way (CellRect, relative to the position, its z the depth of a hit there above the
// position's) and move a piece each by their own rule (Move):
//
// - the hover follows the first cell under the pointer (-1 beside every cell; leaving clears it);
// - a press on a cell moves its piece, and a press beside every cell is taken all the same;
// - the time update, unless the base reports the tick as already handled, brings the slide offsets
//   back to 0 at m_fSpeed units per second;
// - a point hits the game when it lies in one of the seven cells, empty ones included.

#include <utility>

#include "core/GString.h"
#include "minigames/SevenCellBoard.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

template <class CBase> class TGSevenCellGame : public CBase
{
public:
    // The base's constructor arguments; the atlas is named to the base as the game's texture.
    template <class... TArgs> explicit TGSevenCellGame(TArgs&&... args) : CBase(std::forward<TArgs>(args)...)
    {
        this->AddTexture(m_strTexFilename, m_pTexture);
    }

    bool OnMouseLeave(float, float, DWORD) override
    {
        m_nHoveredCell = -1;
        return true;
    }
    // Hovers the first cell under the point; true when there is one.
    bool OnMouseMove(float x, float y, DWORD) override
    {
        m_nHoveredCell = CellAtPoint(x, y);
        return m_nHoveredCell >= 0;
    }
    // Moves the piece of the cell under the point; true always.
    bool OnMouseLBtnDown(float x, float y, DWORD) override
    {
        const int nCell = CellAtPoint(x, y);
        if (nCell >= 0)
            Move(nCell);
        return true;
    }
    bool IsClickConsumed() override { return true; }
    int OnTimeUpdate(int nStamp, float fDt) override
    {
        const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
        if (nDone)
            return nDone;
        m_board.StepOffsets(fDt * m_fSpeed);
        return 0;
    }
    bool HitTest(float x, float y, float* pDepth) override
    {
        const int nCell = CellAtPoint(x, y);
        if (nCell < 0)
            return false;
        if (pDepth)
            *pDepth = CellRect(nCell).z + this->m_vPos.z;
        return true;
    }

    // Moves the piece of the cell by the game's rule (and raises the solved bits when it is won).
    virtual void Move(int nCell) = 0;
    // Cell i's rectangle relative to the position.
    virtual CGRect CellRect(int nCell) const = 0;

    // The first cell under a point of the holder's space, -1 for none.
    int CellAtPoint(float x, float y) const
    {
        CGRect rects[CGSevenCellBoard::CELL_COUNT];
        for (int i = 0; i < CGSevenCellBoard::CELL_COUNT; ++i)
            rects[i] = CellRect(i);
        return GESevenCell_CellAt(rects, this->m_vPos.x, this->m_vPos.y, x, y);
    }

    const CGSevenCellBoard& GetBoard() const { return m_board; }
    CGSevenCellBoard& Board() { return m_board; }
    int GetHoveredCell() const { return m_nHoveredCell; }

    CGString m_strTexFilename;
    float m_fSpeed = 50.0f;
    int m_nTexType = EGSevenCellTexType_Square;

protected:
    void OnTexturesLoaded() override
    {
        if (m_pTexture)
            m_vUVExtent = m_pTexture->GetUVScale();
    }
    // Whether the atlas is held.
    bool HasAtlas() const { return m_pTexture != nullptr; }
    // The atlas name and the hover emptied (the game's Clear); the board stays.
    void ClearCells()
    {
        m_strTexFilename.Clear();
        m_nHoveredCell = -1;
    }
    // Draws each piece over its cell, at the position (shaken while the base shakes); the hovered cell's
    // piece highlighted.
    void DrawCells(CGERenderer* pRenderer)
    {
        this->BeginDrawAt(pRenderer, this->m_vPos);
        const DWORD dwColor = this->DrawColor();
        for (int i = 0; i < CGSevenCellBoard::CELL_COUNT; ++i)
        {
            SGQuadUV uv;
            if (GESevenCell_PieceUV(m_nTexType, m_board.Cell(i).nKind, i == m_nHoveredCell, m_vUVExtent, uv))
                pRenderer->DrawTexturedQuad(CellRect(i), m_pTexture, dwColor, uv.uLeft, uv.vTop, uv.uRight,
                                            uv.vBottom);
        }
        this->EndDraw(pRenderer);
    }

    CGSevenCellBoard m_board;

private:
    CGERTexture* m_pTexture = nullptr;
    CGVector2 m_vUVExtent{1.0f, 1.0f};
    int m_nHoveredCell = -1;
};

} // namespace GE20
