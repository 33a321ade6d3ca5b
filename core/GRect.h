#pragma once
// The engine's rectangle: left, top, right, bottom in screen convention (y grows downward, so top <
// bottom for a normal rectangle) and a depth z carried along. Five floats, read and written raw.

#include "core/GVector.h"

namespace GE20
{

class CGMatrix4;

class CGRect
{
public:
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float z = 0.0f;

    CGRect() = default;
    CGRect(float fLeft, float fTop, float fRight, float fBottom, float fZ = 0.0f)
        : left(fLeft), top(fTop), right(fRight), bottom(fBottom), z(fZ)
    {
    }

    void Set(float fLeft, float fTop, float fRight, float fBottom, float fZ)
    {
        left = fLeft;
        top = fTop;
        right = fRight;
        bottom = fBottom;
        z = fZ;
    }
    void Assign(const CGRect& other) { *this = other; }

    // left = cx - hw, top = cy - hh, right = cx + hw, bottom = cy + hh.
    void SetFromCenter(const CGVector2& vCenter, float fHalfWidth, float fHalfHeight, float fZ);
    void SetFromCenter(const CGVector3& vCenter, float fHalfWidth, float fHalfHeight, float fZ)
    {
        SetFromCenter(CGVector2(vCenter.x, vCenter.y), fHalfWidth, fHalfHeight, fZ);
    }

    float GetWidth() const { return right - left; }
    float GetHeight() const { return bottom - top; }
    CGVector2 GetCenter() const { return CGVector2((left + right) * 0.5f, (top + bottom) * 0.5f); }

    void Offset(float dx, float dy, float dz);
    void OffsetVec3(const CGVector3& v) { Offset(v.x, v.y, v.z); }

    // The point-in-rectangle test of the whole engine: edges count as inside. ClassifyPoint answers 0
    // inside and 2 outside.
    bool ContainsPoint(float x, float y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    bool ContainsPoint(const CGVector2& p) const { return ContainsPoint(p.x, p.y); }
    bool ContainsPoint(const CGVector3& p) const { return ContainsPoint(p.x, p.y); }
    int ClassifyPoint(const CGVector2& p) const { return ContainsPoint(p.x, p.y) ? 0 : 2; }
    int ClassifyPoint(const CGVector3& p) const { return ContainsPoint(p.x, p.y) ? 0 : 2; }

    // Overlap test: when the rectangles overlap (touching edges count) this becomes the intersection
    // and true is answered; otherwise left, top, right and bottom become 0. z is not touched.
    bool Intersect(const CGRect& other);
    // Grows left, top, right and bottom to the bounding box of both rectangles; z is not touched.
    void Widen(const CGRect& other);

    // Replaces left, top, right, bottom by the bounding box of the four corners transformed by the
    // matrix's 2-D part; z unchanged. TransformBoundsRet answers this rectangle afterwards.
    void TransformBounds(const CGMatrix4& m);
    CGRect& TransformBoundsRet(const CGMatrix4& m)
    {
        TransformBounds(m);
        return *this;
    }
    // The same bounding box written to another rectangle, whose z becomes 0.
    void GetTransformedBounds(const CGMatrix4& m, CGRect& out) const;

    bool operator==(const CGRect& o) const = default;
};

static_assert(sizeof(CGRect) == 20 && std::is_trivially_copyable_v<CGRect>);

} // namespace GE20
