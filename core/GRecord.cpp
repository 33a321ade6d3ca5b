#include "core/GRecord.h"

#include <cstring>

#include "core/GFile.h"

namespace GE20
{

bool GERecord_Fits(CGFile& file, std::int32_t count, int itemBytes)
{
    if (count < 0 || itemBytes < 0)
        return false;
    return static_cast<std::int64_t>(count) * itemBytes <= file.GetRemaining();
}

bool GERecord_WriteBytes(CGFile& file, const void* pData, DWORD dwBytes)
{
    return file.Write(dwBytes, pData) == dwBytes;
}

bool GERecord_ReadBytes(CGFile& file, void* pData, DWORD dwBytes)
{
    return file.Read(dwBytes, pData) == dwBytes;
}

bool GERecord_WriteInt(CGFile& file, std::int32_t value)
{
    return GERecord_WriteValue(file, value);
}

bool GERecord_WriteDword(CGFile& file, DWORD value)
{
    return GERecord_WriteValue(file, value);
}

bool GERecord_WriteFloat(CGFile& file, float value)
{
    return GERecord_WriteValue(file, value);
}

bool GERecord_WriteBool(CGFile& file, bool value)
{
    const BYTE byte = value ? 1 : 0;
    return GERecord_WriteValue(file, byte);
}

bool GERecord_ReadInt(CGFile& file, std::int32_t& value)
{
    return GERecord_ReadValue(file, value);
}

bool GERecord_ReadDword(CGFile& file, DWORD& value)
{
    return GERecord_ReadValue(file, value);
}

bool GERecord_ReadFloat(CGFile& file, float& value)
{
    return GERecord_ReadValue(file, value);
}

bool GERecord_ReadKind(CGFile& file, std::int32_t& nKind)
{
    return file.IsOpen() && GERecord_ReadInt(file, nKind);
}

bool GERecord_ReadBool(CGFile& file, bool& value)
{
    BYTE byte = 0;
    if (!GERecord_ReadValue(file, byte))
        return false;
    value = byte != 0;
    return true;
}

} // namespace GE20
