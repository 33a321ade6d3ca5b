#include <spng.h>

#include <cstdio>
#include <memory>

#include "FontBake.h"

namespace fontbake
{

namespace
{

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 24));
}

// Writes the bytes to "<path>.tmp", then renames that over the path, so that a failed write never
// leaves a half-written file where a good one stood.
bool WriteWhole(const std::string& path, const void* data, std::size_t size, std::string& error)
{
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
    {
        error = "cannot create \"" + temp + "\"";
        return false;
    }
    const bool written = std::fwrite(data, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0)
    {
        std::remove(temp.c_str());
        error = "cannot write \"" + path + "\"";
        return false;
    }
    return true;
}

} // namespace

bool WriteFontFile(const BakedFont& font, const std::string& path, std::string& error)
{
    std::vector<std::uint8_t> out;
    PutInt32(out, font.lineHeight);
    PutInt32(out, font.topBaseline);
    PutInt32(out, font.bottomBaseline);
    PutInt32(out, font.letterSpacing);

    PutInt32(out, 1); // markup present
    PutInt32(out, static_cast<std::int32_t>(font.ranges.size()));
    for (const GlyphRange& range : font.ranges)
    {
        PutInt32(out, range.first);
        PutInt32(out, range.last);
        PutInt32(out, static_cast<std::int32_t>(range.glyphs.size()));
        for (const Glyph& g : range.glyphs)
        {
            PutInt32(out, g.x);
            PutInt32(out, g.y);
            PutInt32(out, g.width);
            PutInt32(out, g.height);
            PutInt32(out, g.yOffset);
        }
    }

    PutInt32(out, 1); // atlas present
    PutInt32(out, font.atlasWidth);
    PutInt32(out, font.atlasHeight);
    PutInt32(out, 1); // pixels present
    for (const std::uint32_t pixel : font.atlas)
        PutInt32(out, static_cast<std::int32_t>(pixel)); // bytes blue, green, red, alpha
    return WriteWhole(path, out.data(), out.size(), error);
}

bool WriteAtlasPng(const BakedFont& font, const std::string& path, std::string& error)
{
    std::vector<std::uint8_t> rgba;
    rgba.reserve(font.atlas.size() * 4);
    for (const std::uint32_t pixel : font.atlas)
    {
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgba.push_back(static_cast<std::uint8_t>(pixel));
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 24));
    }
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    if (!ctx)
    {
        error = "cannot start the PNG encoder";
        return false;
    }
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(font.atlasWidth);
    ihdr.height = static_cast<std::uint32_t>(font.atlasHeight);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int result = spng_set_ihdr(ctx.get(), &ihdr);
    if (result == 0)
        result = spng_encode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    void* png = result == 0 ? spng_get_png_buffer(ctx.get(), &size, &result) : nullptr;
    if (!png || result != 0)
    {
        error = std::string("PNG encoding failed: ") + spng_strerror(result);
        std::free(png);
        return false;
    }
    const bool ok = WriteWhole(path, png, size, error);
    std::free(png);
    return ok;
}

} // namespace fontbake
