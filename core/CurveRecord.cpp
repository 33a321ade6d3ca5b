/*
 * Fixed-size binary fields for curve records. Each value is written or read as its in-memory
 * bytes: an int32 or a float as four bytes, and a bool as one byte, 0 or 1. GECurveRec_Fits checks
 * a count against the bytes left in the file before a caller reads that many items.
 */
#include "core/CurveRecord.h"

#include <cstring>

#include "core/GFile.h"
#include "platform/WinFile.h"

namespace GE20
{

// Bytes from the current position to the end of the file, from the Win32 size and pointer; -1 when
// the file is closed or either query fails.
long long GECurveRec_Remaining(CGFile& file)
{
    if (!file.IsOpen())
        return -1;
    DWORD sizeHigh = 0;
    const DWORD sizeLow = GetFileSize(file.GetHandle(), &sizeHigh);
    // A file over 4 GiB can have a low part equal to INVALID_FILE_SIZE, so a failure is assumed
    // only when the high part is zero as well.
    if (sizeLow == INVALID_FILE_SIZE && sizeHigh == 0)
        return -1;
    LONG positionHigh = 0;
    const DWORD positionLow = SetFilePointer(file.GetHandle(), 0, &positionHigh, FILE_CURRENT);
    if (positionLow == INVALID_SET_FILE_POINTER && positionHigh == -1)
        return -1;
    const long long size = (static_cast<long long>(sizeHigh) << 32) | sizeLow;
    // Casting to DWORD before the shift keeps a high part from sign-extending into the result.
    const long long position = (static_cast<long long>(static_cast<DWORD>(positionHigh)) << 32) | positionLow;
    return size - position;
}

bool GECurveRec_Fits(CGFile& file, std::int32_t count, int itemBytes)
{
    if (count < 0 || itemBytes < 0)
        return false;
    const long long remaining = GECurveRec_Remaining(file);
    // The product is taken in 64 bits, so even a count of 2147483647 with 16-byte items cannot
    // overflow.
    return remaining >= 0 && static_cast<long long>(count) * itemBytes <= remaining;
}

namespace
{
template <typename T> bool WriteRaw(CGFile& file, const T& value)
{
    return file.Write(sizeof(T), &value) == sizeof(T);
}

template <typename T> bool ReadRaw(CGFile& file, T& value)
{
    // A short read leaves the caller's value unchanged.
    T read{};
    if (file.Read(sizeof(T), &read) != sizeof(T))
        return false;
    value = read;
    return true;
}
} // namespace

bool GECurveRec_WriteInt(CGFile& file, std::int32_t value)
{
    return WriteRaw(file, value);
}

bool GECurveRec_WriteFloat(CGFile& file, float value)
{
    return WriteRaw(file, value);
}

bool GECurveRec_WriteBool(CGFile& file, bool value)
{
    const BYTE byte = value ? 1 : 0;
    return WriteRaw(file, byte);
}

bool GECurveRec_ReadInt(CGFile& file, std::int32_t& value)
{
    return ReadRaw(file, value);
}

bool GECurveRec_ReadFloat(CGFile& file, float& value)
{
    return ReadRaw(file, value);
}

bool GECurveRec_ReadBool(CGFile& file, bool& value)
{
    BYTE byte = 0;
    if (!ReadRaw(file, byte))
        return false;
    // Any nonzero byte reads as true.
    value = byte != 0;
    return true;
}

} // namespace GE20
