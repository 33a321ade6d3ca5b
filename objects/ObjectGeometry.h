#pragma once
// What the objects that carry exported geometry share: the geometry as an optional sub-record of their
// records (an int32 presence word, then an exported geometry record), its offset, and a geometry taken
// from a property value.

#include "core/GVector.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CEditParamValue;
class CGERenderer;
class CGExpSimpleGeometryR;
class CGFile;
class CGRecordReader;
class CGRecordWriter;

// GEExp_WriteRenderGeometry and GEExp_ReadRenderGeometry (render/ExpGeometryRecord.h) under the objects'
// names.
void GEObj_WriteGeometry(CGRecordWriter& out, CGExpSimpleGeometryR* pGeometry);
void GEObj_ReadGeometry(CGRecordReader& in, CGERenderer* pRenderer, CGExpSimpleGeometryR*& pField,
                        const WCHAR* pszOwner);
// The translation of the geometry's own matrix; zero without geometry.
CGVector3 GEObj_GetGeometryOffset(const CGExpSimpleGeometryR* pGeometry);
// GEExp_TakeGeometryParam (render/ExpGeometryR.h) under the objects' name.
bool GEObj_TakeGeometryParam(const CEditParamValue& value, CGExpSimpleGeometryR*& pField);

} // namespace GE20
