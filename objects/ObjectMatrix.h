#pragma once
// The matrices of level objects placed by a position, a scale and an angle about z (radians): the
// layout that most object classes share (m_vPos, m_vScale, m_fAngleZ). Row vectors: scale first, then
// the rotation, then the translation.

#include "core/GMatrix.h"
#include "core/GVector.h"

namespace GE20
{

class CGLevelObject;

// Rows (sx c, sx s, 0, 0), (-sy s, sy c, 0, 0), (0, 0, sz, 0), (px, py, pz, 1).
void GEMath_BuildObjectWorldMatrix(const CGVector3& vPos, const CGVector3& vScale, float fAngleZ,
                                   CGMatrix4& mtxOut);
// As the world matrix with its first two rows multiplied by the pulse scale k (z is not pulsed).
void GEMath_BuildObjectRenderMatrix(const CGVector3& vPos, const CGVector3& vScale, float fAngleZ, float fK,
                                    CGMatrix4& mtxOut);

// The matrix of an object placed by position alone: x and y scaled by the pulse scale k, then moved
// to the position.
void GEMath_BuildPulseMatrix(const CGVector3& vPos, float fK, CGMatrix4& mtxOut);

// The object's own matrix followed by its holder's world matrix (the parent container, else the
// frame); the own matrix alone when there is no holder or it has no world matrix.
void GEMath_AppendHolderMatrix(CGLevelObject& object, const CGMatrix4& mtxObject, CGMatrix4& mtxOut);

// The same for an object of the shared layout.
template <class TObject> void GEMath_BuildObjectWorldMatrix(const TObject& object, CGMatrix4& mtxOut)
{
    GEMath_BuildObjectWorldMatrix(object.m_vPos, object.m_vScale, object.m_fAngleZ, mtxOut);
}
template <class TObject>
void GEMath_BuildObjectRenderMatrix(const TObject& object, float fK, CGMatrix4& mtxOut)
{
    GEMath_BuildObjectRenderMatrix(object.m_vPos, object.m_vScale, object.m_fAngleZ, fK, mtxOut);
}

} // namespace GE20
