#pragma once
// Little-endian field transfers shared by the binding, time-function and scalar-function records,
// and the measure that record readers use to bound the counts they read.

#include <cstdint>

#include "platform/WinTypes.h"

namespace GE20
{

class CGFile;

// Whether count items of itemBytes each fit in what remains of the file (a negative count never does).
bool GECurveRec_Fits(CGFile& file, std::int32_t count, int itemBytes);

// Each write answers whether all of its bytes went out.
bool GECurveRec_WriteInt(CGFile& file, std::int32_t value);
bool GECurveRec_WriteFloat(CGFile& file, float value);
bool GECurveRec_WriteBool(CGFile& file, bool value);

// Each read answers whether all of its bytes came in; on a short read the value keeps what it held.
bool GECurveRec_ReadInt(CGFile& file, std::int32_t& value);
bool GECurveRec_ReadFloat(CGFile& file, float& value);
// One byte; any non-zero byte reads as true.
bool GECurveRec_ReadBool(CGFile& file, bool& value);

} // namespace GE20
