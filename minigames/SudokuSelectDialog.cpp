/*
 * Drives the sudoku's digit dialog: Show and Hide start a 0.25 s countdown, Update runs it down
 * and ends the animation, and GetScale turns the time left into the drawing scale. DigitAt, Hover
 * and Click test the pointer against the four digit rectangles, which are relative to
 * m_vDialogPos.
 */
#include "minigames/SudokuSelectDialog.h"

#include <algorithm>

namespace GE20
{

void CGSudokuSelectDialog::Show()
{
    m_fDialogTime = ANIM_TIME;
    m_nDialogAnim = EGSudokuDialogAnim_Show;
    m_blDialogVisible = true;
    m_nDialogDigit = -1;
}

void CGSudokuSelectDialog::Hide()
{
    m_fDialogTime = ANIM_TIME;
    m_nDialogAnim = EGSudokuDialogAnim_Hide;
    // The dialog stays visible until Update finishes the hide animation.
    m_nDialogDigit = -1;
}

void CGSudokuSelectDialog::Update(float fDt)
{
    if (m_nDialogAnim == EGSudokuDialogAnim_None)
        return;
    m_fDialogTime -= fDt;
    if (m_fDialogTime > 0.0f)
        return;
    if (m_nDialogAnim == EGSudokuDialogAnim_Hide)
        m_blDialogVisible = false;
    m_fDialogTime = 0.0f;
    m_nDialogAnim = EGSudokuDialogAnim_None;
}

float CGSudokuSelectDialog::GetScale() const
{
    // For example, while showing with 0.1 s left, the scale is 1 - 0.4 = 0.6.
    const float s = 4.0f * m_fDialogTime;
    switch (m_nDialogAnim)
    {
    case EGSudokuDialogAnim_Show:
        return 1.0f - s;
    case EGSudokuDialogAnim_Hide:
        return s;
    default:
        return 1.0f;
    }
}

int CGSudokuSelectDialog::DigitAt(float x, float y) const
{
    for (int i = 0; i < 4; ++i)
        if (m_arrDialogRects[i].ContainsPoint(x - m_vDialogPos.x, y - m_vDialogPos.y))
            return i;
    return -1;
}

void CGSudokuSelectDialog::Hover(float x, float y)
{
    const int nDigit = DigitAt(x, y);
    if (nDigit >= 0)
        m_nDialogDigit = nDigit;
}

bool CGSudokuSelectDialog::Click(float x, float y)
{
    const int nDigit = DigitAt(x, y);
    if (nDigit < 0)
        return false;
    // Click stores the digit 1 to 4, while Hover stores the index 0 to 3 in the same field.
    m_nDialogDigit = nDigit + 1;
    return true;
}

CGRect GESudoku_ScaleRect(const CGRect& rc, float fScale)
{
    const float x1 = rc.left * fScale, x2 = rc.right * fScale;
    const float y1 = rc.top * fScale, y2 = rc.bottom * fScale;
    // Taking min and max keeps left at or below right, and top at or below bottom, even for a
    // negative scale.
    return CGRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), rc.z);
}

} // namespace GE20
