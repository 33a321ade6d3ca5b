#pragma once
// Pictures for tests, benchmarks and fuzz seeds: made from a function of (x, y) and encoded as PNG or
// JPEG files by the tools' encoders. Users link ge_tools.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/common/ImageEncode.h"

namespace RenderTest
{

// A picture as 0xAARRGGBB values, rows top-down.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

// Each pixel from a function of (x, y).
template <class F> Picture MakePicture(int width, int height, F f)
{
    Picture p;
    p.width = width;
    p.height = height;
    p.argb.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.argb[static_cast<std::size_t>(y) * width + x] = f(x, y);
    return p;
}

inline std::string EncodePng(const Picture& picture)
{
    return toolkit::EncodePng(picture.width, picture.height, picture.argb.data());
}

inline std::string EncodeJpeg(const Picture& picture, int quality = 95)
{
    return toolkit::EncodeJpeg(picture.width, picture.height, picture.argb.data(), quality);
}

} // namespace RenderTest
