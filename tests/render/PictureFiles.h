#pragma once
// Pictures for tests, benchmarks and fuzz seeds: made from a function of (x, y) and encoded as PNG (the
// tools' encoder) or JPEG files. Users link ge_tools.

#include <turbojpeg.h>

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
    std::vector<std::uint8_t> bgra(picture.argb.size() * 4);
    for (std::size_t i = 0; i < picture.argb.size(); ++i)
    {
        const std::uint32_t c = picture.argb[i];
        bgra[i * 4 + 0] = static_cast<std::uint8_t>(c);
        bgra[i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
        bgra[i * 4 + 2] = static_cast<std::uint8_t>(c >> 16);
        bgra[i * 4 + 3] = 255;
    }
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, bgra.data(), picture.width, picture.width * 4, picture.height, TJPF_BGRA, &buffer,
                &size, TJSAMP_444, quality, 0);
    std::string file(reinterpret_cast<char*>(buffer), size);
    tjFree(buffer);
    tjDestroy(handle);
    return file;
}

} // namespace RenderTest
