/*
 * Builds and combines the row-vector 4x4 matrices declared in the header. Each builder except
 * SetScaleRotationTranslation starts from SetZero or SetIdentity, so nothing of an earlier value
 * survives, and SetScaleRotationTranslation writes all sixteen elements itself. Multiply computes
 * into a local matrix before copying, which lets the output be either operand. Determinant and
 * Invert share the file-local Cofactor: the determinant expands along row 0, and the inverse is
 * the transposed cofactor matrix scaled by 1 / determinant.
 */
#include "core/GMatrix.h"

namespace GE20
{

void CGMatrix4::SetIdentity()
{
    SetZero();
    m[0][0] = m[1][1] = m[2][2] = m[3][3] = 1.0f;
}

void CGMatrix4::SetZero()
{
    for (auto& row : m)
    {
        for (float& e : row)
        {
            e = 0.0f;
        }
    }
}

void CGMatrix4::SetScaling(float sx, float sy, float sz)
{
    SetZero();
    m[0][0] = sx;
    m[1][1] = sy;
    m[2][2] = sz;
    m[3][3] = 1.0f;
}

void CGMatrix4::SetTranslation(float x, float y, float z)
{
    SetIdentity();
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
}

// With row vectors, (1, 0) maps to (c, s). For an angle of pi/2, x' = 1*c + 0*(-s) = 0 and y' =
// 1*s + 0*c = 1.
void CGMatrix4::SetRotationZ(float fAngle)
{
    const float s = GEMath_Sin(fAngle);
    const float c = GEMath_Cos(fAngle);
    SetIdentity();
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
}

// This is SetRotationZ with the sign of s swapped, the transpose of that rotation. Its product
// with SetRotationZ of the same angle is the identity.
void CGMatrix4::SetRotationZInverse(float fAngle)
{
    const float s = GEMath_Sin(fAngle);
    const float c = GEMath_Cos(fAngle);
    SetIdentity();
    m[0][0] = c;
    m[0][1] = -s;
    m[1][0] = s;
    m[1][1] = c;
}

// Row i is the scale factor of axis i times rotated basis vector i, and row 3 holds the
// translation. With all angles 0, every sine is 0 and every cosine is 1, which leaves diag(s.x,
// s.y, s.z, 1) with t in row 3.
void CGMatrix4::SetScaleRotationTranslation(const CGVector3& s, const CGVector3& vAngles, const CGVector3& t)
{
    const float sx = GEMath_Sin(vAngles.x), cx = GEMath_Cos(vAngles.x);
    const float sy = GEMath_Sin(vAngles.y), cy = GEMath_Cos(vAngles.y);
    const float sz = GEMath_Sin(vAngles.z), cz = GEMath_Cos(vAngles.z);

    m[0][0] = s.x * cy * cz;
    m[0][1] = s.x * cy * sz;
    m[0][2] = -s.x * sy;
    m[0][3] = 0.0f;

    m[1][0] = s.y * (sx * sy * cz - cx * sz);
    m[1][1] = s.y * (sx * sy * sz + cx * cz);
    m[1][2] = s.y * sx * cy;
    m[1][3] = 0.0f;

    m[2][0] = s.z * (cx * sy * cz + sx * sz);
    m[2][1] = s.z * (cx * sy * sz - sx * cz);
    m[2][2] = s.z * cx * cy;
    m[2][3] = 0.0f;

    m[3][0] = t.x;
    m[3][1] = t.y;
    m[3][2] = t.z;
    m[3][3] = 1.0f;
}

// Example with left 0, right 640, top 0, bottom 480: x = 0 gives 0 * 2/640 - 1 = -1 and x = 640
// gives 2 - 1 = 1. Likewise y = 0 gives 1 and y = 480 gives -2 + 1 = -1. Equal left and right (or
// top and bottom, or near and far) divide by zero.
void CGMatrix4::SetOrthoOffCenter(float fLeft, float fTop, float fRight, float fBottom, float fNear,
                                  float fFar)
{
    SetZero();
    m[0][0] = 2.0f / (fRight - fLeft);
    m[1][1] = -2.0f / (fBottom - fTop);
    m[2][2] = 1.0f / (fFar - fNear);
    m[3][0] = -(fLeft + fRight) / (fRight - fLeft);
    m[3][1] = (fTop + fBottom) / (fBottom - fTop);
    m[3][2] = -fNear / (fFar - fNear);
    m[3][3] = 1.0f;
}

// Because the vectors are columns, a row vector times this matrix gets its dot products with vX,
// vY and vZ as its new x, y and z.
void CGMatrix4::SetFromAxes(const CGVector3& vX, const CGVector3& vY, const CGVector3& vZ)
{
    SetZero();
    m[0][0] = vX.x;
    m[1][0] = vX.y;
    m[2][0] = vX.z;
    m[0][1] = vY.x;
    m[1][1] = vY.y;
    m[2][1] = vY.z;
    m[0][2] = vZ.x;
    m[1][2] = vZ.y;
    m[2][2] = vZ.z;
    m[3][3] = 1.0f;
}

// The product goes into the local r first. Writing straight into out would, when out is this or b,
// overwrite elements that later sums still read.
void CGMatrix4::Multiply(const CGMatrix4& b, CGMatrix4& out) const
{
    CGMatrix4 r;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j] + m[i][3] * b.m[3][j];
        }
    }
    out = r;
}

void CGMatrix4::MultiplyInPlace(const CGMatrix4& b)
{
    Multiply(b, *this);
}

namespace
{

// The signed 3x3 minor of element (row, col): the determinant of the matrix without that row and
// column, negated when row + col is odd.
float Cofactor(const CGMatrix4& a, int row, int col)
{
    // r and c collect the three kept indices in ascending order; for row 1, r is {0, 2, 3}.
    int r[3];
    int c[3];
    for (int i = 0, n = 0; i < 4; ++i)
    {
        if (i != row)
        {
            r[n++] = i;
        }
    }
    for (int j = 0, n = 0; j < 4; ++j)
    {
        if (j != col)
        {
            c[n++] = j;
        }
    }
    const auto e = [&](int i, int j) { return a.m[r[i]][c[j]]; };
    const float fMinor = e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
                         e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
                         e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
    return ((row + col) & 1) ? -fMinor : fMinor;
}

} // namespace

float CGMatrix4::Determinant() const
{
    // This is a Laplace expansion along row 0: each element times its cofactor. For diag(2, 2, 2,
    // 1) only the first term is non-zero, giving 2 * 4 = 8.
    return m[0][0] * Cofactor(*this, 0, 0) + m[0][1] * Cofactor(*this, 0, 1) +
           m[0][2] * Cofactor(*this, 0, 2) + m[0][3] * Cofactor(*this, 0, 3);
}

bool CGMatrix4::Invert()
{
    const float fDet = Determinant();
    // A matrix holding non-finite values has no usable inverse either.
    if ((fDet >= -GEMath_Epsilon && fDet <= GEMath_Epsilon) || !std::isfinite(fDet))
    {
        return false;
    }
    const float fInvDet = 1.0f / fDet;
    CGMatrix4 r;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            // Element (i, j) takes cofactor (j, i), so r is the transposed cofactor matrix. The
            // cofactors read *this, which stays unchanged until all of r is built. For diag(2, 2,
            // 2, 1), det 8 and cofactor (0, 0) = 4 give 0.5.
            r.m[i][j] = Cofactor(*this, j, i) * fInvDet;
        }
    }
    *this = r;
    return true;
}

} // namespace GE20
