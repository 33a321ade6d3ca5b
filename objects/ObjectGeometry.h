#pragma once
// What the objects that carry exported geometry share beyond the geometry's record
// (render/ExpGeometryRecord.h): the offset of the geometry's own matrix.

#include "core/GVector.h"

namespace GE20
{

class CGExpSimpleGeometryR;

// The translation of the geometry's own matrix; zero without geometry.
CGVector3 GEObj_GetGeometryOffset(const CGExpSimpleGeometryR* pGeometry);

} // namespace GE20
