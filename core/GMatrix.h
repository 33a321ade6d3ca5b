#pragma once
// The 4x4 float matrix of every transform, for row vectors: a point transforms as v' = v x M, the
// translation sits in the fourth row (m[3][0], m[3][1], m[3][2]). Element m[i][j] is row i, column j,
// stored row by row, so the sixteen floats read and write as raw bytes.

#include "core/GVector.h"

namespace GE20
{

class CGMatrix4
{
public:
    float m[4][4] = {};

    // All zero; builders overwrite all sixteen elements.
    CGMatrix4() = default;

    void SetIdentity();
    void SetZero();
    void Assign(const CGMatrix4& other) { *this = other; }
    void CopyFrom(const CGMatrix4& other) { *this = other; }

    void SetScaling(float sx, float sy, float sz);
    void SetScalingVec(const CGVector3& v) { SetScaling(v.x, v.y, v.z); }
    void SetTranslation(float x, float y, float z);
    void SetTranslationVec(const CGVector3& v) { SetTranslation(v.x, v.y, v.z); }
    // Rotation about z; SetRotationZInverse is the rotation by minus the angle.
    void SetRotationZ(float fAngle);
    void SetRotationZInverse(float fAngle);
    // Scale, then rotation about x, y and z (angles in radians), then the translation.
    void SetScaleRotationTranslation(const CGVector3& vScale, const CGVector3& vAngles,
                                     const CGVector3& vTrans);
    // Orthographic projection with y growing downward: y = top maps to +1, y = bottom to -1, x = left to
    // -1, x = right to +1, depth near..far to 0..1.
    void SetOrthoOffCenter(float fLeft, float fTop, float fRight, float fBottom, float fNear, float fFar);
    // The three vectors as columns 0, 1 and 2 of the upper 3x3 block.
    void SetFromAxes(const CGVector3& vX, const CGVector3& vY, const CGVector3& vZ);

    // out = this x b (this applied first, then b); out may be either operand.
    void Multiply(const CGMatrix4& b, CGMatrix4& out) const;
    // this = this x b.
    void MultiplyInPlace(const CGMatrix4& b);

    // Inverts in place; false and unchanged when the determinant's magnitude is at most the epsilon.
    bool Invert();
    float Determinant() const;

    bool operator==(const CGMatrix4& o) const = default;
};

static_assert(sizeof(CGMatrix4) == 64 && std::is_trivially_copyable_v<CGMatrix4>);

} // namespace GE20
