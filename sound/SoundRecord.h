#pragma once
// Reading and writing the little-endian words of the sound records. A word that cannot be read whole
// leaves the field as it was (short reads are not reported); counts are checked against what is left
// of the file.

#include <cstdint>

#include "core/GFile.h"
#include "platform/WinFile.h"

namespace GE20
{

template <typename T> inline void GESndRecord_Read(CGFile& file, T& field)
{
    static_assert(sizeof(T) == 4, "sound records hold 32-bit words");
    T value{};
    if (file.Read(sizeof(value), &value) == sizeof(value))
        field = value;
}

template <typename T> inline bool GESndRecord_Write(CGFile& file, T value)
{
    static_assert(sizeof(T) == 4, "sound records hold 32-bit words");
    return file.Write(sizeof(value), &value) == sizeof(value);
}

// Bytes between the file position and the end of the file; 0 when unknown.
inline std::uint64_t GESndRecord_Remaining(CGFile& file)
{
    DWORD dwSizeHigh = 0;
    const DWORD dwSizeLow = GetFileSize(file.GetHandle(), &dwSizeHigh);
    LONG nPosHigh = 0;
    const DWORD dwPosLow = SetFilePointer(file.GetHandle(), 0, &nPosHigh, FILE_CURRENT);
    if (dwSizeLow == INVALID_FILE_SIZE || dwPosLow == INVALID_SET_FILE_POINTER)
        return 0;
    const std::uint64_t size = (static_cast<std::uint64_t>(dwSizeHigh) << 32) | dwSizeLow;
    const std::uint64_t pos = (static_cast<std::uint64_t>(static_cast<DWORD>(nPosHigh)) << 32) | dwPosLow;
    return size > pos ? size - pos : 0;
}

} // namespace GE20
