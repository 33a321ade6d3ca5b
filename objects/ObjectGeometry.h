#pragma once
// What the objects that carry exported geometry share beyond the geometry's record
// (render/ExpGeometryRecord.h): the offset of the geometry's own matrix; and the bounds of an object
// that is a rectangle placed by its position.

#include "core/GRect.h"
#include "core/GVector.h"

namespace GE20
{

class CGExpSimpleGeometryR;
class CGLevelObject;

// The rectangle moved by the object's world position (blWorld) or by its own position vPos; false
// for a null out.
bool GEObj_PlaceRect(CGLevelObject& object, const CGRect& rc, const CGVector3& vPos, CGRect* pRect,
                     bool blWorld);

// The translation of the geometry's own matrix; zero without geometry.
CGVector3 GEObj_GetGeometryOffset(const CGExpSimpleGeometryR* pGeometry);

} // namespace GE20
