#pragma once
// The shape the HUD controls share: a rectangle of the control's local space (m_rcArea) whose bounds
// under the local matrix are the control's bounds and its hit area (edges included, at the control's z).

#include "gui/GUIControl3.h"

namespace GE20
{

// The area's bounding box under the control's local matrix, with the area's z; false without an
// output.
inline bool GEGUI_GetAreaBounds(const CGUIControl3& control, const CGRect& rcArea, CGRect* pRect)
{
    if (!pRect)
        return false;
    pRect->z = rcArea.z;
    control.LocalToParentBounds(rcArea, *pRect);
    return true;
}

// Whether the point (parent space) lies in those bounds; the depth is the control's z.
inline bool GEGUI_HitArea(const CGUIControl3& control, const CGRect& rcArea, float x, float y, float* pDepth)
{
    CGRect rcBounds;
    GEGUI_GetAreaBounds(control, rcArea, &rcBounds);
    if (!rcBounds.ContainsPoint(x, y))
        return false;
    if (pDepth)
        *pDepth = control.m_vPos.z;
    return true;
}

} // namespace GE20
