/*
 * Maps a local rectangle to parent-space bounds, and hit-tests a point against a control's own
 * bounds, reporting the control's z as the depth.
 */
#include "hud/HudGeometry.h"

#include "gui/GUIControl3.h"

namespace GE20
{

bool GEHud_AreaBounds(const CGUIControl3& control, const CGRect& rcArea, CGRect* pRect)
{
    if (!pRect)
        return false;
    pRect->z = rcArea.z;
    control.LocalToParentBounds(rcArea, *pRect);
    return true;
}

bool GEHud_HitBounds(CGUIControl3& control, float x, float y, float* pDepth)
{
    CGRect rcBounds;
    // A control with no bounds is never hit.
    if (!control.GetBounds(&rcBounds) || !rcBounds.ContainsPoint(x, y))
        return false;
    if (pDepth)
        *pDepth = control.m_vPos.z;
    return true;
}

} // namespace GE20
