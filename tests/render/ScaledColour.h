#pragma once
// A colour scaled channel by channel: what a picture faded over black shows.

#include <cstdint>

namespace RenderTest
{

// 0xRRGGBB times the factor (0..1), each channel rounded; the alpha byte of the result is 0.
inline std::uint32_t Scaled(std::uint32_t rgb, float factor)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= static_cast<std::uint32_t>(static_cast<float>((rgb >> shift) & 0xFF) * factor + 0.5f) << shift;
    return out;
}

} // namespace RenderTest
