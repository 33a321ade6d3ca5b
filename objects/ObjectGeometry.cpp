/*
 * Placement helpers for objects with geometry: the translation row of a geometry's world matrix,
 * and a rectangle moved by an object's own position or its world position.
 */
#include "objects/ObjectGeometry.h"

#include "level/LevelObject.h"
#include "render/ExpGeometryR.h"

namespace GE20
{

CGVector3 GEObj_GetGeometryOffset(const CGExpSimpleGeometryR* pGeometry)
{
    if (!pGeometry)
        return CGVector3();
    const CGMatrix4& m = pGeometry->m_mtrxWorld;
    return CGVector3(m.m[3][0], m.m[3][1], m.m[3][2]);
}

bool GEObj_PlaceRect(CGLevelObject& object, const CGRect& rc, const CGVector3& vPos, CGRect* pRect,
                     bool blWorld)
{
    if (!pRect)
        return false;
    // The given position is used unless world space is asked for.
    CGVector3 vOffset = vPos;
    if (blWorld)
        object.GetWorldPos(vOffset);
    *pRect = rc;
    pRect->OffsetVec3(vOffset);
    return true;
}

} // namespace GE20
