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

} // namespace GE20
