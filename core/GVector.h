#pragma once
// 2-D, 3-D and 4-D float vectors. Plain values: copied freely, laid out as their floats in order so that
// records read and write them as raw bytes. Points transform as row vectors (v x M).

#include "core/GMath.h"

#include <type_traits>

namespace GE20
{

class CGMatrix4;
class CGVector3;

class CGVector2
{
public:
    float x = 0.0f;
    float y = 0.0f;

    CGVector2() = default;
    CGVector2(float fX, float fY) : x(fX), y(fY) {}

    void Set(float fX, float fY)
    {
        x = fX;
        y = fY;
    }

    float Length() const { return GEMath_Sqrt(x * x + y * y); }

    // Scales to unit length and answers the old length; a vector whose squared length is below the
    // epsilon is left as it is and 0 is answered.
    float Normalize();

    // Each component cut toward zero to a whole number.
    void Truncate();

    void Minimize(const CGVector2& other);
    void Maximize(const CGVector2& other);
    void MinimizeVec3(const CGVector3& other);
    void MaximizeVec3(const CGVector3& other);

    // x' = x m00 + y m10 + m30, y' = x m01 + y m11 + m31 (no division by w).
    void Transform(const CGMatrix4& m);
    void TransformTo(const CGMatrix4& m, CGVector2& out) const;

    static CGVector2 Subtract(const CGVector2& a, const CGVector2& b)
    {
        return CGVector2(a.x - b.x, a.y - b.y);
    }

    CGVector2 operator+(const CGVector2& o) const { return CGVector2(x + o.x, y + o.y); }
    CGVector2 operator-(const CGVector2& o) const { return CGVector2(x - o.x, y - o.y); }
    CGVector2 operator*(float f) const { return CGVector2(x * f, y * f); }
    CGVector2& operator+=(const CGVector2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    CGVector2& operator-=(const CGVector2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const CGVector2& o) const = default;
};

class CGVector3
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    CGVector3() = default;
    CGVector3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}

    void Set(float fX, float fY, float fZ)
    {
        x = fX;
        y = fY;
        z = fZ;
    }
    void Assign(const CGVector3& other) { *this = other; }

    float LengthSq() const { return x * x + y * y + z * z; }
    float Length() const { return GEMath_Sqrt(x * x + y * y + z * z); }
    float Dot(const CGVector3& o) const { return x * o.x + y * o.y + z * o.z; }

    // Scales to unit length and answers the old length; a vector whose squared length is below the
    // epsilon is left as it is and 0 is answered.
    float Normalize();

    // Each component cut toward zero to a whole number (2.7 -> 2, -2.7 -> -2).
    void TruncateToInt();

    // The point times the full matrix; x, y and z are divided by the resulting w unless w lies
    // strictly within the epsilon of 1.
    void TransformCoord(const CGMatrix4& m);
    void TransformCoordTo(const CGMatrix4& m, CGVector3& out) const;

    CGVector3 operator+(const CGVector3& o) const { return CGVector3(x + o.x, y + o.y, z + o.z); }
    CGVector3 operator-(const CGVector3& o) const { return CGVector3(x - o.x, y - o.y, z - o.z); }
    CGVector3 operator*(float f) const { return CGVector3(x * f, y * f, z * f); }
    CGVector3 operator-() const { return CGVector3(-x, -y, -z); }
    CGVector3& operator+=(const CGVector3& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    CGVector3& operator-=(const CGVector3& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    CGVector3& operator*=(float f)
    {
        x *= f;
        y *= f;
        z *= f;
        return *this;
    }
    bool operator==(const CGVector3& o) const = default;
};

class CGVector4
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    CGVector4() = default;
    CGVector4(float fX, float fY, float fZ, float fW) : x(fX), y(fY), z(fZ), w(fW) {}

    void Set(float fX, float fY, float fZ, float fW)
    {
        x = fX;
        y = fY;
        z = fZ;
        w = fW;
    }
    bool operator==(const CGVector4& o) const = default;
};

// Barycentric test in x and y; edges count as inside, a triangle without area contains no point.
bool GEMath_PointInTriangle2D(const CGVector2& p, const CGVector2& a, const CGVector2& b, const CGVector2& c);
bool GEMath_PointInTriangle2D(const CGVector3& p, const CGVector3& a, const CGVector3& b, const CGVector3& c);

static_assert(sizeof(CGVector2) == 8 && std::is_trivially_copyable_v<CGVector2>);
static_assert(sizeof(CGVector3) == 12 && std::is_trivially_copyable_v<CGVector3>);
static_assert(sizeof(CGVector4) == 16 && std::is_trivially_copyable_v<CGVector4>);

} // namespace GE20
