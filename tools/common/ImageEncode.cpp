/*
 * Turns a picture of 0xAARRGGBB pixels into the bytes of a PNG file with libspng. The pixels are
 * first reordered into an RGBA byte buffer, which is then encoded in memory and copied into the
 * returned string.
 */
#include "tools/common/ImageEncode.h"

#include <spng.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace toolkit
{

std::string EncodePng(int width, int height, const std::uint32_t* argb)
{
    if (width <= 0 || height <= 0 || !argb)
        return {};
    // The product is taken in size_t so that it cannot overflow int; a 3 x 2 picture gives 6
    // pixels and 24 bytes.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint32_t c = argb[i];
        // 0xFF112233 becomes the bytes 11 22 33 FF: red, green and blue come first, and alpha
        // comes from the top byte.
        rgba[i * 4 + 0] = static_cast<std::uint8_t>(c >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(c);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(c >> 24);
    }
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    if (!ctx)
        return {};
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int result = spng_set_ihdr(ctx.get(), &ihdr);
    if (result == 0)
        result = spng_encode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    void* png = result == 0 ? spng_get_png_buffer(ctx.get(), &size, &result) : nullptr;
    std::string file;
    if (png && result == 0)
        file.assign(static_cast<const char*>(png), size);
    std::free(png);
    return file;
}

} // namespace toolkit
