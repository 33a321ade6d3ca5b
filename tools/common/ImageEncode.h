#pragma once
// Encoding of generated pictures. Pixels are 0xAARRGGBB values, rows top-down.

#include <cstdint>
#include <string>

namespace toolkit
{

// The PNG file of a width x height picture (8-bit RGBA); empty when encoding fails.
std::string EncodePng(int width, int height, const std::uint32_t* argb);

} // namespace toolkit
