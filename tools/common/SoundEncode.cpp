/*
 * Builds a RIFF WAVE file of 16-bit PCM in memory: a RIFF header, a 16-byte format chunk and a
 * data chunk, with every number little-endian.
 */
#include "tools/common/SoundEncode.h"

namespace toolkit
{

namespace
{

// Appends the low bytes of value, least significant first; PutLE(out, 0x1234, 2) appends 0x34 and
// then 0x12.
void PutLE(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::string EncodeWav(int rate, int channels, const std::vector<std::int16_t>& samples)
{
    if (rate <= 0 || channels <= 0 || samples.size() % static_cast<std::size_t>(channels) != 0)
        return {};
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts everything after itself: 36 header bytes plus the data.
    PutLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4); // the format chunk's size
    PutLE(out, 1, 2);  // PCM
    PutLE(out, static_cast<std::uint32_t>(channels), 2);
    PutLE(out, static_cast<std::uint32_t>(rate), 4);
    PutLE(out, static_cast<std::uint32_t>(rate) * blockAlign, 4); // bytes per second
    PutLE(out, blockAlign, 2);
    PutLE(out, 16, 2); // bits per sample
    out += "data";
    PutLE(out, dataBytes, 4);
    for (std::int16_t sample : samples)
        PutLE(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

} // namespace toolkit
