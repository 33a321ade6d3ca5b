#pragma once
// What the sound records share: each starts with the same version word, and their fields go through
// the engine's record-field module. The sound readers do not check the field reads: a word that
// cannot be read whole leaves the field as it was; list counts are bounded by what is left of the file.

#include <cstdint>

#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

// The version word that starts every sound record.
constexpr std::int32_t GESND_RECORD_VERSION = 1;

// Starts writing a record: false for a closed file or a version word that could not be written.
inline bool GESndRecord_BeginWrite(CGFile& file)
{
    return file.IsOpen() && GERecord_WriteInt(file, GESND_RECORD_VERSION);
}

// Starts reading a record: false for a closed file, otherwise reads past the version word (every
// version is read the same way).
inline bool GESndRecord_BeginRead(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    std::int32_t nVersion = GESND_RECORD_VERSION;
    GERecord_ReadInt(file, nVersion);
    return true;
}

} // namespace GE20
