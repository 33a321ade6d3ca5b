/*
 * Carries out the header's rectangle operations on the five float fields. The bounds routines pass
 * corners through CGVector2::TransformTo and keep the box that encloses them.
 */
#include "core/GRect.h"

#include "core/GMatrix.h"

#include <algorithm>

namespace GE20
{

void CGRect::SetFromCenter(const CGVector2& vCenter, float fHalfWidth, float fHalfHeight, float fZ)
{
    left = vCenter.x - fHalfWidth;
    top = vCenter.y - fHalfHeight;
    right = vCenter.x + fHalfWidth;
    bottom = vCenter.y + fHalfHeight;
    z = fZ;
}

void CGRect::Offset(float dx, float dy, float dz)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    z += dz;
}

bool CGRect::Intersect(const CGRect& other)
{
    // Example: (0, 0, 10, 10) with (5, 5, 20, 20) becomes (5, 5, 10, 10). With (10, 0, 20, 10) the
    // edges touch, and it becomes (10, 0, 10, 10), zero wide but still true.
    if (right >= other.left && other.right >= left && bottom >= other.top && other.bottom >= top)
    {
        left = std::max(left, other.left);
        top = std::max(top, other.top);
        right = std::min(right, other.right);
        bottom = std::min(bottom, other.bottom);
        return true;
    }
    left = top = right = bottom = 0.0f;
    return false;
}

void CGRect::Widen(const CGRect& other)
{
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

void CGRect::GetTransformedBounds(const CGMatrix4& m, CGRect& out) const
{
    // Corners in the order (left, top), (left, bottom), (right, bottom), (right, top); the box starts
    // at the first and is widened by the others.
    CGVector2 vMin;
    CGVector2(left, top).TransformTo(m, vMin);
    CGVector2 vMax = vMin;
    // All four corners are needed, since a rotation can make any of them an extreme. They are
    // built from this rectangle before out is written, so out may be this rectangle, as
    // TransformBounds relies on.
    const CGVector2 corners[3] = {CGVector2(left, bottom), CGVector2(right, bottom), CGVector2(right, top)};
    for (const CGVector2& corner : corners)
    {
        CGVector2 p;
        corner.TransformTo(m, p);
        vMin.Minimize(p);
        vMax.Maximize(p);
    }
    out.left = vMin.x;
    out.top = vMin.y;
    out.right = vMax.x;
    out.bottom = vMax.y;
    out.z = 0.0f;
}

void CGRect::TransformBounds(const CGMatrix4& m)
{
    // Kept because GetTransformedBounds sets out.z to 0.
    const float fZ = z;
    GetTransformedBounds(m, *this);
    z = fZ;
}

} // namespace GE20
