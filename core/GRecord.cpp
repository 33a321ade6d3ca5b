#include "core/GRecord.h"

#include <array>
#include <cstring>

#include "core/GFile.h"
#include "core/GVector.h"

namespace GE20
{

bool GERecord_Fits(CGFile& file, std::int32_t count, int itemBytes)
{
    if (count < 0 || itemBytes < 0)
        return false;
    return static_cast<std::int64_t>(count) * itemBytes <= file.GetRemaining();
}

namespace
{
template <typename T> bool WriteRaw(CGFile& file, const T& value)
{
    return file.Write(sizeof(T), &value) == sizeof(T);
}

template <typename T> bool ReadRaw(CGFile& file, T& value)
{
    T read{};
    if (file.Read(sizeof(T), &read) != sizeof(T))
        return false;
    value = read;
    return true;
}
} // namespace

bool GERecord_WriteInt(CGFile& file, std::int32_t value)
{
    return WriteRaw(file, value);
}

bool GERecord_WriteDword(CGFile& file, DWORD value)
{
    return WriteRaw(file, value);
}

bool GERecord_WriteFloat(CGFile& file, float value)
{
    return WriteRaw(file, value);
}

bool GERecord_WriteBool(CGFile& file, bool value)
{
    const BYTE byte = value ? 1 : 0;
    return WriteRaw(file, byte);
}

bool GERecord_WriteVector3(CGFile& file, const CGVector3& value)
{
    const std::array<float, 3> xyz{value.x, value.y, value.z};
    return WriteRaw(file, xyz);
}

bool GERecord_ReadInt(CGFile& file, std::int32_t& value)
{
    return ReadRaw(file, value);
}

bool GERecord_ReadDword(CGFile& file, DWORD& value)
{
    return ReadRaw(file, value);
}

bool GERecord_ReadFloat(CGFile& file, float& value)
{
    return ReadRaw(file, value);
}

bool GERecord_ReadVector3(CGFile& file, CGVector3& value)
{
    std::array<float, 3> xyz{};
    if (!ReadRaw(file, xyz))
        return false;
    value = CGVector3(xyz[0], xyz[1], xyz[2]);
    return true;
}

bool GERecord_ReadKind(CGFile& file, std::int32_t& nKind)
{
    return file.IsOpen() && GERecord_ReadInt(file, nKind);
}

bool GERecord_ReadBool(CGFile& file, bool& value)
{
    BYTE byte = 0;
    if (!ReadRaw(file, byte))
        return false;
    value = byte != 0;
    return true;
}

} // namespace GE20
