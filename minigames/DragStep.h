#pragma once
// A piece dragged inside a game rectangle moves with the mouse one step at a time; a step that would
// carry the piece too close to an edge is taken back whole, on both axes, so the piece stops at the
// border instead of sliding along it.

#include "core/GRect.h"
#include "core/GVector.h"

namespace GE20
{

// Moves vOffset by (dx, dy) when the piece's reference point after the step (vBase plus the moved
// offset, in the rectangle's space) keeps at least fHalfWidth from the left and right and fHalfHeight
// from the top and bottom of rc (a point exactly that far is inside); otherwise vOffset keeps its value.
// True when the step stands.
bool GEMiniGame_DragStepInside(CGVector3& vOffset, float dx, float dy, const CGVector2& vBase,
                               float fHalfWidth, float fHalfHeight, const CGRect& rc);

} // namespace GE20
