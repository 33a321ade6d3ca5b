/*
 * Holds the out-of-line vector operations: normalizing, cutting components toward zero, and
 * componentwise minimum and maximum. It also transforms points as row vectors by a 4x4 matrix and
 * runs a barycentric point-in-triangle test. The 3-D triangle overload drops z and reuses the 2-D
 * test.
 */
#include "core/GVector.h"

#include "core/GMatrix.h"

#include <algorithm>

namespace GE20
{

float CGVector2::Normalize()
{
    const float fLenSq = x * x + y * y;
    // Checking the squared length avoids a square root for the rejected case and keeps the
    // divisions below from using a zero length.
    if (fLenSq < GEMath_Epsilon)
    {
        return 0.0f;
    }
    const float fLen = GEMath_Sqrt(fLenSq);
    x /= fLen;
    y /= fLen;
    return fLen;
}

void CGVector2::Truncate()
{
    x = std::trunc(x);
    y = std::trunc(y);
}

void CGVector2::Minimize(const CGVector2& other)
{
    x = std::min(x, other.x);
    y = std::min(y, other.y);
}

void CGVector2::Maximize(const CGVector2& other)
{
    x = std::max(x, other.x);
    y = std::max(y, other.y);
}

void CGVector2::MinimizeVec3(const CGVector3& other)
{
    // Only x and y of the 3-D vector take part; its z is ignored.
    x = std::min(x, other.x);
    y = std::min(y, other.y);
}

void CGVector2::MaximizeVec3(const CGVector3& other)
{
    x = std::max(x, other.x);
    y = std::max(y, other.y);
}

void CGVector2::Transform(const CGMatrix4& m)
{
    TransformTo(m, *this);
}

void CGVector2::TransformTo(const CGMatrix4& m, CGVector2& out) const
{
    // Results go to locals before out is written, since Transform passes this vector itself as
    // out.
    const float fX = x * m.m[0][0] + y * m.m[1][0] + m.m[3][0];
    const float fY = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1];
    out.x = fX;
    out.y = fY;
}

float CGVector3::Normalize()
{
    const float fLenSq = x * x + y * y + z * z;
    if (fLenSq < GEMath_Epsilon)
    {
        return 0.0f;
    }
    const float fLen = GEMath_Sqrt(fLenSq);
    x /= fLen;
    y /= fLen;
    z /= fLen;
    return fLen;
}

void CGVector3::TruncateToInt()
{
    x = std::trunc(x);
    y = std::trunc(y);
    z = std::trunc(z);
}

void CGVector3::TransformCoord(const CGMatrix4& m)
{
    TransformCoordTo(m, *this);
}

void CGVector3::TransformCoordTo(const CGMatrix4& m, CGVector3& out) const
{
    float fX = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
    float fY = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
    float fZ = x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2];
    const float fW = x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3];
    // With w 2, the point (4, 6, 8) becomes (2, 3, 4); a w this close to 1 skips the division.
    if (!(std::fabs(fW - 1.0f) < GEMath_Epsilon))
    {
        fX /= fW;
        fY /= fW;
        fZ /= fW;
    }
    out.x = fX;
    out.y = fY;
    out.z = fZ;
}

bool GEMath_PointInTriangle2D(const CGVector2& p, const CGVector2& a, const CGVector2& b, const CGVector2& c)
{
    const CGVector2 e = b - a;
    const CGVector2 f = c - a;
    const CGVector2 g = p - a;
    const float d00 = e.x * e.x + e.y * e.y;
    const float d01 = e.x * f.x + e.y * f.y;
    const float d02 = e.x * g.x + e.y * g.y;
    const float d11 = f.x * f.x + f.y * f.y;
    const float d12 = f.x * g.x + f.y * g.y;
    const float fDenom = d00 * d11 - d01 * d01;
    // A triangle without area contains nothing; nor does one whose area overflows the float range,
    // where the inverse would be 0 and every point near a corner would pass.
    if (fDenom == 0.0f || !std::isfinite(fDenom))
    {
        return false;
    }
    const float fInv = 1.0f / fDenom;
    // u weighs edge b - a and v edge c - a: p equal to a gives u = v = 0, inside; p at the
    // midpoint of b and c gives u = v = 0.5, on the edge and so inside.
    const float u = (d11 * d02 - d01 * d12) * fInv;
    const float v = (d00 * d12 - d01 * d02) * fInv;
    return u >= 0.0f && v >= 0.0f && u + v <= 1.0f;
}

bool GEMath_PointInTriangle2D(const CGVector3& p, const CGVector3& a, const CGVector3& b, const CGVector3& c)
{
    return GEMath_PointInTriangle2D(CGVector2(p.x, p.y), CGVector2(a.x, a.y), CGVector2(b.x, b.y),
                                    CGVector2(c.x, c.y));
}

} // namespace GE20
