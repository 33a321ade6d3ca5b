// Image files of any content through the header reader and the decoder. A decoded image must agree with
// its header and survive a BMP round trip unchanged.

#include "platform/ImageCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DetectImageFormat(data, size);
    ImageInfo info;
    const bool headerOk = ReadImageInfo(data, size, info);
    // Large claimed sizes only cost time here; the size limits themselves are covered by the tests.
    if (headerOk && static_cast<std::uint64_t>(info.width) * info.height > 4096u * 4096u)
        return 0;

    DecodedImage image;
    if (!DecodeImage(data, size, image))
        return 0;
    if (!headerOk || image.width != info.width || image.height != info.height ||
        image.bgra.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        __builtin_trap();

    const std::vector<std::uint8_t> bmp =
        EncodeBmp(image.width, image.height, image.bgra.data(), static_cast<std::size_t>(image.width) * 4);
    DecodedImage again;
    if (!DecodeImage(bmp.data(), bmp.size(), again) || again.width != image.width ||
        again.height != image.height)
        __builtin_trap();
    // A bitmap whose alpha bytes are all zero reads back opaque; everything else is kept exactly.
    bool anyAlpha = false;
    for (std::size_t i = 3; i < image.bgra.size(); i += 4)
        anyAlpha = anyAlpha || image.bgra[i] != 0;
    for (std::size_t i = 0; i < image.bgra.size(); ++i)
    {
        const std::uint8_t expected = (i % 4 == 3 && !anyAlpha) ? 255 : image.bgra[i];
        if (again.bgra[i] != expected)
            __builtin_trap();
    }
    return 0;
}
