#pragma once
// Render geometry as an optional part of a longer record, shared by every record that carries one
// (scene objects, GUI controls): an int32 presence word (1 when a geometry follows, 0 when none), then
// the geometry written back as an exported geometry record.

#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGExpSimpleGeometryR;
class CGRecordReader;
class CGRecordWriter;

// The presence word, then the geometry's exported record when there is one.
void GEExp_WriteRenderGeometry(CGRecordWriter& out, CGExpSimpleGeometryR* pGeometry);
// Reads the presence word and, when it is non-zero, an exported geometry record made drawable with the
// renderer; the field then holds it (the geometry held before is released). A presence word of 0
// leaves the field as it is. A record that is not a geometry (whose end is unknown) fails the reader
// with a log line naming the owner; the field is then left as it was. Nothing is read from a failed
// reader.
// Answers whether the record said a geometry follows (its presence word was non-zero), whether or not
// the geometry could then be read; false when not even the presence word could be read.
bool GEExp_ReadRenderGeometry(CGRecordReader& in, CGERenderer* pRenderer, CGExpSimpleGeometryR*& pField,
                              const WCHAR* pszOwner);

} // namespace GE20
