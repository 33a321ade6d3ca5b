#pragma once
// Little-endian field transfers shared by the binary records of the engine, and the test that record
// readers use to bound the counts they read by what remains of the file.

#include <cstdint>

#include "platform/WinTypes.h"

namespace GE20
{

class CGFile;

// Whether count items of itemBytes each fit in what remains of the file (a negative count never does).
bool GERecord_Fits(CGFile& file, std::int32_t count, int itemBytes);

// Each write answers whether all of its bytes went out.
bool GERecord_WriteInt(CGFile& file, std::int32_t value);
bool GERecord_WriteDword(CGFile& file, DWORD value);
bool GERecord_WriteFloat(CGFile& file, float value);
bool GERecord_WriteBool(CGFile& file, bool value);

// Each read answers whether all of its bytes came in; on a short read the value keeps what it held.
bool GERecord_ReadInt(CGFile& file, std::int32_t& value);
bool GERecord_ReadDword(CGFile& file, DWORD& value);
bool GERecord_ReadFloat(CGFile& file, float& value);
// One byte; any non-zero byte reads as true.
bool GERecord_ReadBool(CGFile& file, bool& value);

} // namespace GE20
