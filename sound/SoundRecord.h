#pragma once
// What the sound records share: each starts with the same version word, and their fields go through
// the engine's record-field module. The sound readers do not check the field reads: a word that
// cannot be read whole leaves the field as it was; list counts are bounded by what is left of the file.

#include <cstdint>

#include "core/GRecord.h"

namespace GE20
{

// The version word that starts every sound record.
constexpr std::int32_t GESND_RECORD_VERSION = 1;

} // namespace GE20
