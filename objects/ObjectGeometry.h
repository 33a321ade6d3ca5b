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

// The presence word, then the geometry's exported record when there is one.
void GEObj_WriteGeometry(CGRecordWriter& out, CGExpSimpleGeometryR* pGeometry);
// Reads the presence word and, when it is non-zero, an exported geometry record made drawable with the
// renderer; the field then holds it (null without a renderer), and it is empty after a presence word
// of 0. A record that is not a geometry (whose end is unknown) fails the reader with a log line naming
// the owner; the field is then left as it was.
void GEObj_ReadGeometry(CGRecordReader& in, CGERenderer* pRenderer, CGExpSimpleGeometryR*& pField,
                        const WCHAR* pszOwner);
// The translation of the geometry's own matrix; zero without geometry.
CGVector3 GEObj_GetGeometryOffset(const CGExpSimpleGeometryR* pGeometry);
// Replaces the field by the geometry that an Object value holds (a null object empties it). False,
// nothing changed, when the value holds an object that is not a drawable geometry.
bool GEObj_TakeGeometryParam(const CEditParamValue& value, CGExpSimpleGeometryR*& pField);

} // namespace GE20
