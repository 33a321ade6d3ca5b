#pragma once
// Encoding of generated sounds: 16-bit PCM samples, channels interleaved.

#include <cstdint>
#include <string>
#include <vector>

namespace toolkit
{

// The RIFF WAVE file of 16-bit PCM samples at the rate; empty when channels or rate is not positive
// or the samples do not fill whole frames.
std::string EncodeWav(int rate, int channels, const std::vector<std::int16_t>& samples);

} // namespace toolkit
