/*
 * Moves a dragged piece's offset by a step only when its reference point stays at least half its
 * size inside the rectangle; otherwise the offset is left untouched.
 */
#include "minigames/DragStep.h"

namespace GE20
{

bool GEMiniGame_DragStepInside(CGVector3& vOffset, float dx, float dy, const CGVector2& vBase,
                               float fHalfWidth, float fHalfHeight, const CGRect& rc)
{
    const float nx = vOffset.x + dx;
    const float ny = vOffset.y + dy;
    const float cx = nx + vBase.x;
    const float cy = ny + vBase.y;
    if (cx < rc.left + fHalfWidth || cx > rc.right - fHalfWidth || cy < rc.top + fHalfHeight ||
        cy > rc.bottom - fHalfHeight)
        return false;
    vOffset.x = nx;
    vOffset.y = ny;
    return true;
}

} // namespace GE20
