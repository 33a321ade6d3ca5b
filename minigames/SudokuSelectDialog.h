#pragma once
// The sudoku's digit dialog: a background and four digit rectangles around a point (the selected
// cell's centre), shown growing from nothing and hidden shrinking, 0.25 s each. While it moves, the
// drawing scale is 1 - 4t when showing and 4t when hiding (t the time left); 1 otherwise.

#include <cstdint>

#include "core/GRect.h"
#include "core/GVector.h"

namespace GE20
{

enum EGSudokuDialogAnim : std::int32_t
{
    EGSudokuDialogAnim_None = 0,
    EGSudokuDialogAnim_Show = 1,
    EGSudokuDialogAnim_Hide = 2,
};

struct CGSudokuSelectDialog
{
    static constexpr float ANIM_TIME = 0.25f;

    void Show();
    void Hide();
    // Runs the animation; a hiding dialog turns invisible at its end.
    void Update(float fDt);
    float GetScale() const;
    // The index of the digit rectangle under a point of the game's space (edges included), or -1.
    int DigitAt(float x, float y) const;
    // Hover: a digit under the point becomes the hovered index; elsewhere it stays.
    void Hover(float x, float y);
    // Click: a digit under the point becomes the chosen digit (index + 1) and the answer is true.
    bool Click(float x, float y);

    CGVector3 m_vDialogPos;
    CGRect m_rcDialog;
    CGRect m_arrDialogRects[4];
    std::int32_t m_nDialogDigit = -1;
    float m_fDialogTime = 0.0f;
    std::int32_t m_nDialogAnim = EGSudokuDialogAnim_None;
    bool m_blDialogVisible = false;
};

// The rectangle scaled by (s, s) about the origin, as the bounding box of its scaled corners.
CGRect GESudoku_ScaleRect(const CGRect& rc, float fScale);

} // namespace GE20
