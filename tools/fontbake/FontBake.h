#pragma once
// The font baker: renders the glyphs of chosen character ranges of a TrueType font with FreeType into
// one atlas and measures them, in the form the engine's image-font files take.

#include <cstdint>
#include <string>
#include <vector>

namespace fontbake
{

// Character codes first..last (UTF-16 units), both included.
struct CodeRange
{
    int first = 0;
    int last = -1;
};

struct BakeOptions
{
    std::string fontFile;
    int pixelSize = 16;
    std::vector<CodeRange> ranges;
    int padding = 1;       // empty pixels around every glyph in the atlas (linear filtering reads them)
    int letterSpacing = 0; // the font's letter spacing
    int atlasWidth = 512;
};

// One glyph as the image-font file stores it.
struct Glyph
{
    std::int32_t x = 0, y = 0, width = 0, height = 0, yOffset = 0;
};

// A run of consecutive codes that all have glyphs.
struct GlyphRange
{
    int first = 0;
    int last = -1;
    std::vector<Glyph> glyphs;
};

struct BakedFont
{
    std::int32_t lineHeight = 0;
    std::int32_t topBaseline = 0;    // line top to the top of capitals
    std::int32_t bottomBaseline = 0; // line top to the baseline
    std::int32_t letterSpacing = 0;
    std::vector<GlyphRange> ranges;
    int atlasWidth = 0;
    int atlasHeight = 0;
    std::vector<std::uint32_t> atlas; // 0xAARRGGBB: white, alpha = coverage
};

// Parses "0x20-0x7E,0xA0-0xFF,0x401" (decimal or hex; a single code is a range of one). False with a
// reason on a malformed list or codes outside 0..0xFFFF.
bool ParseRanges(const std::string& text, std::vector<CodeRange>& ranges, std::string& error);

// Renders and packs the glyphs. False with a reason when the font cannot be opened or sized, or when
// none of the codes has a glyph.
bool Bake(const BakeOptions& options, BakedFont& font, std::string& error);

// The image-font file: metrics, markup, atlas. Written to a temporary file beside the target, then
// renamed over it. False with a reason.
bool WriteFontFile(const BakedFont& font, const std::string& path, std::string& error);
// The atlas as an RGBA PNG (for looking at it). False with a reason.
bool WriteAtlasPng(const BakedFont& font, const std::string& path, std::string& error);

} // namespace fontbake
