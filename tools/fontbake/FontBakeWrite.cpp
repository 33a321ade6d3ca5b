/*
 * Serialises a baked font as a flat run of little-endian 32-bit integers: the four metrics, each
 * range with its glyph cells, then the atlas size and pixels. It can also encode the atlas as a
 * PNG for viewing. Both writers hand a finished buffer to WriteWholeFile, which reports failure
 * through error.
 */
#include <cstdio>
#include <memory>

#include "FontBake.h"
#include "tools/common/ImageEncode.h"
#include "tools/common/WholeFile.h"

namespace fontbake
{

namespace
{

// Least significant byte first whatever the host order: 0x11223344 gives 44 33 22 11, and -1 gives
// FF FF FF FF.
void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 24));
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
    // Each range is written as first, last and glyph count, followed by five integers per glyph in
    // this order.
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

    // The presence flags are written as 1 because this writer always emits the atlas and its
    // pixels.
    PutInt32(out, 1); // atlas present
    PutInt32(out, font.atlasWidth);
    PutInt32(out, font.atlasHeight);
    PutInt32(out, 1); // pixels present
    for (const std::uint32_t pixel : font.atlas)
        PutInt32(out, static_cast<std::int32_t>(pixel)); // bytes blue, green, red, alpha
    return toolkit::WriteWholeFile(path, out.data(), out.size(), error);
}

bool WriteAtlasPng(const BakedFont& font, const std::string& path, std::string& error)
{
    const std::string png = toolkit::EncodePng(font.atlasWidth, font.atlasHeight, font.atlas.data());
    // An empty result is how EncodePng reports failure.
    if (png.empty())
    {
        error = "PNG encoding failed";
        return false;
    }
    return toolkit::WriteWholeFile(path, png.data(), png.size(), error);
}

} // namespace fontbake
