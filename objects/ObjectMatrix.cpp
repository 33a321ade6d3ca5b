/*
 * Row-vector matrix builders for level objects: scale and pulse factor first, then rotation about
 * z, then translation. The world matrix is the render matrix with a pulse factor of 1.
 */
#include "objects/ObjectMatrix.h"

#include "core/GMath.h"
#include "level/LevelObject.h"

namespace GE20
{

void GEMath_BuildPulseMatrix(const CGVector3& vPos, float fK, CGMatrix4& mtxOut)
{
    mtxOut.SetIdentity();
    mtxOut.m[0][0] = fK;
    mtxOut.m[1][1] = fK;
    mtxOut.m[3][0] = vPos.x;
    mtxOut.m[3][1] = vPos.y;
    mtxOut.m[3][2] = vPos.z;
}

void GEMath_BuildObjectRenderMatrix(const CGVector3& vPos, const CGVector3& vScale, float fAngleZ, float fK,
                                    CGMatrix4& mtxOut)
{
    // For example, angle 0, scale (2, 3, 1) and k 1.5 give the diagonal 3, 4.5, 1 with the
    // position in the last row.
    const float c = GEMath_Cos(fAngleZ);
    const float s = GEMath_Sin(fAngleZ);
    const float sx = vScale.x * fK;
    const float sy = vScale.y * fK;
    mtxOut.m[0][0] = sx * c;
    mtxOut.m[0][1] = sx * s;
    mtxOut.m[0][2] = 0.0f;
    mtxOut.m[0][3] = 0.0f;
    mtxOut.m[1][0] = -sy * s;
    mtxOut.m[1][1] = sy * c;
    mtxOut.m[1][2] = 0.0f;
    mtxOut.m[1][3] = 0.0f;
    mtxOut.m[2][0] = 0.0f;
    mtxOut.m[2][1] = 0.0f;
    mtxOut.m[2][2] = vScale.z;
    mtxOut.m[2][3] = 0.0f;
    mtxOut.m[3][0] = vPos.x;
    mtxOut.m[3][1] = vPos.y;
    mtxOut.m[3][2] = vPos.z;
    mtxOut.m[3][3] = 1.0f;
}

void GEMath_BuildObjectWorldMatrix(const CGVector3& vPos, const CGVector3& vScale, float fAngleZ,
                                   CGMatrix4& mtxOut)
{
    GEMath_BuildObjectRenderMatrix(vPos, vScale, fAngleZ, 1.0f, mtxOut);
}

void GEMath_AppendHolderMatrix(CGLevelObject& object, const CGMatrix4& mtxObject, CGMatrix4& mtxOut)
{
    CGMatrix4 mtxHolder;
    // The qualified call skips overrides and uses the base class's world matrix, which is the
    // holder's; the object's matrix comes first in the product, so it is applied before the
    // holder's.
    if (object.CGLevelObject::GetWorldMatrix(mtxHolder))
        mtxObject.Multiply(mtxHolder, mtxOut);
    else
        mtxOut = mtxObject;
}

} // namespace GE20
