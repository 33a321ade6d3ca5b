#pragma once
// The geometry the HUD controls share: bounds made of a local rectangle, and a hit inside a control's
// bounds.

#include "core/GRect.h"

namespace GE20
{

class CGUIControl3;

// The rectangle of the control's local space under its local matrix, as a bounding box in the parent's
// space, its z the rectangle's own. False without an output.
bool GEHud_AreaBounds(const CGUIControl3& control, const CGRect& rcArea, CGRect* pRect);

// Whether the point lies inside the control's bounds (GetBounds), edges included; the depth, when
// asked for, is the z of the control's position.
bool GEHud_HitBounds(CGUIControl3& control, float x, float y, float* pDepth);

} // namespace GE20
