#pragma once
// Ogg Vorbis files of generated sounds, the format the game's sounds and music are read in. The
// encoder runs in variable-bit-rate mode and every stream gets the same serial number, so a file is the
// same bytes on every build (a random serial would change it each time).

#include <filesystem>
#include <string>

#include "SoundGen.h"

namespace contentbuild
{

// The serial number of every logical stream the builder writes.
constexpr int OGG_STREAM_SERIAL = 0x5A554221;

// The Ogg Vorbis file of the clip at the quality (-0.1 .. 1.0, as libvorbisenc takes it); empty when
// encoding fails.
std::string EncodeOggVorbis(const CSoundClip& clip, float quality = 0.4f);

// Encodes the clip and writes the file whole (parent folders made); false after printing why.
bool WriteOggVorbis(const std::filesystem::path& path, const CSoundClip& clip, float quality = 0.4f);

} // namespace contentbuild
