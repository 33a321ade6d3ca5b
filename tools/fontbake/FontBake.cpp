/*
 * Turns a TrueType font into measured glyph cells and one atlas of white pixels whose alpha is the
 * glyph coverage. ParseRanges reads the requested code list, and Bake checks the options, opens
 * and sizes the face through FreeType, and renders each requested code that has a glyph into a
 * Rendered buffer. While rendering, Bake groups consecutive rendered codes into GlyphRanges. It
 * then packs the cells left to right on shelves and copies the coverage into the atlas. The order
 * vector ties each buffer to its Glyph slot, so the packing and copying passes run only after
 * every range is built.
 */
#include "FontBake.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>

namespace fontbake
{

namespace
{

// Tallest atlas the engine's font reader accepts a glyph in (its positions stay below 1 << 16).
constexpr int kMaxAtlasHeight = 1 << 16;

// 26.6 fixed point rounded up to whole pixels.
int CeilPixels(long value)
{
    // Adding 63 before the shift rounds up, so 65 (just over one pixel in 26.6) gives 128 >> 6 =
    // 2.
    return static_cast<int>((value + 63) >> 6);
}

// One glyph rendered by FreeType, before packing.
struct Rendered
{
    int advance = 0;
    int left = 0; // bitmap origin relative to the pen
    int top = 0;  // bitmap top above the baseline
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage; // width x rows
};

bool ParseCode(const std::string& text, int& code)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    // Base 0 takes decimal, 0x hex and leading-zero octal; end must reach the terminator, so "20x"
    // or "0x20 " fails, and a minus sign fails the range test.
    const long value = std::strtol(text.c_str(), &end, 0);
    if (errno != 0 || !end || *end != '\0' || value < 0 || value > 0xFFFF)
        return false;
    code = static_cast<int>(value);
    return true;
}

// Owns the library and face so each early return from Bake releases them, the face before the
// library.
class FreeTypeFace
{
public:
    ~FreeTypeFace()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

bool Render(FT_Face face, FT_UInt index, Rendered& out)
{
    // With FT_LOAD_RENDER the slot holds an antialiased bitmap; only 8-bit grey is taken, but an
    // empty bitmap (a space, say) passes whatever its mode.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.rows > 0 && bitmap.width > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return false;
    // The advance is 26.6 fixed point and +32 rounds to nearest: 600 (9.375 px) gives 632 >> 6 =
    // 9.
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.rows, 0);
    for (int y = 0; y < out.rows; ++y)
    {
        // pitch is the buffer's row stride and can exceed width, so rows are copied one by one to
        // leave coverage packed as width x rows.
        const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<long>(y) * out.width);
    }
    return true;
}

} // namespace

bool ParseRanges(const std::string& text, std::vector<CodeRange>& ranges, std::string& error)
{
    ranges.clear();
    std::size_t start = 0;
    // Going up to size() lets a trailing comma or an empty text produce an empty item, which
    // ParseCode rejects, so "0x20," fails.
    while (start <= text.size())
    {
        const std::size_t comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t dash = item.find('-');
        CodeRange range;
        // Without a dash the one code fills both ends, so "0x401" becomes 0x401..0x401; with a
        // dash at the start, as in "-5", the empty first half fails.
        const bool ok = dash == std::string::npos
                            ? ParseCode(item, range.first) && ParseCode(item, range.last)
                            : ParseCode(item.substr(0, dash), range.first) &&
                                  ParseCode(item.substr(dash + 1), range.last);
        if (!ok || range.last < range.first)
        {
            error = "bad character range \"" + item + "\" (expected FIRST-LAST or CODE, 0..0xFFFF)";
            return false;
        }
        ranges.push_back(range);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return !ranges.empty();
}

bool Bake(const BakeOptions& options, BakedFont& font, std::string& error)
{
    // Cleared first so a failed bake never leaves values from an earlier one.
    font = BakedFont{};
    if (options.pixelSize < 4 || options.pixelSize > 256 || options.padding < 0 || options.padding > 16 ||
        options.atlasWidth < 64 || options.atlasWidth > 8192)
    {
        error = "pixel size must be 4..256, padding 0..16, atlas width 64..8192";
        return false;
    }
    FreeTypeFace ft;
    if (FT_Init_FreeType(&ft.library) != 0)
    {
        error = "FreeType does not start";
        return false;
    }
    if (FT_New_Face(ft.library, options.fontFile.c_str(), 0, &ft.face) != 0)
    {
        error = "cannot open the font \"" + options.fontFile + "\"";
        return false;
    }
    if (FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(options.pixelSize)) != 0)
    {
        error = "the font has no size of " + std::to_string(options.pixelSize) + " pixels";
        return false;
    }
    const FT_Size_Metrics& metrics = ft.face->size->metrics;
    const int ascent = CeilPixels(metrics.ascender);
    const int descent = CeilPixels(-metrics.descender);
    // At least ascent plus descent, e.g. ascender 12.3 px → 13, descender 3.1 px → 4, height 16 →
    // max(16, 17) = 17.
    font.lineHeight = std::max(CeilPixels(metrics.height), ascent + descent);
    font.bottomBaseline = ascent;
    font.letterSpacing = options.letterSpacing;

    // Render every code that has a glyph; runs of such codes become the ranges.
    std::vector<Rendered> rendered;
    std::vector<std::pair<int, std::size_t>> order; // (range index, glyph index) of each rendered glyph
    for (const CodeRange& wanted : options.ranges)
    {
        for (int code = wanted.first; code <= wanted.last; ++code)
        {
            const FT_UInt index = FT_Get_Char_Index(ft.face, static_cast<FT_ULong>(code));
            Rendered glyph;
            if (index == 0 || !Render(ft.face, index, glyph))
                continue;
            // A code not directly after the last range's end opens a new range; a gap without a
            // glyph, or a repeated or descending code from overlapping requests, therefore starts
            // a separate range. Setting last to code - 1 lets the next line extend new and old
            // ranges alike.
            if (font.ranges.empty() || font.ranges.back().last != code - 1)
                font.ranges.push_back(GlyphRange{code, code - 1, {}});
            GlyphRange& range = font.ranges.back();
            range.last = code;
            range.glyphs.emplace_back();
            // Indexes rather than references, because later push_backs can reallocate ranges and
            // glyphs.
            order.emplace_back(static_cast<int>(font.ranges.size() - 1), range.glyphs.size() - 1);
            rendered.push_back(std::move(glyph));
        }
    }
    if (rendered.empty())
    {
        error = "none of the requested characters has a glyph in the font";
        return false;
    }
    // The top of a rendered capital H gives topBaseline; without an H it stays 0.
    const FT_UInt capital = FT_Get_Char_Index(ft.face, 'H');
    Rendered h;
    if (capital != 0 && Render(ft.face, capital, h))
        font.topBaseline = ascent - h.top;

    // Cells: as wide as the advance (the engine advances the pen by the glyph width), as high as the
    // ink; the ink is moved inside the cell where it overhangs.
    const int pad = options.padding;
    const int atlasWidth = options.atlasWidth;
    int penX = pad, penY = pad, shelf = 0;
    std::vector<int> inkX(rendered.size());
    for (std::size_t i = 0; i < rendered.size(); ++i)
    {
        const Rendered& r = rendered[i];
        Glyph& g = font.ranges[order[i].first].glyphs[order[i].second];
        // A negative advance clamps to a zero-width cell. Ink overhanging the right edge is moved
        // left to end at it, and ink left of the cell clamps to 0: advance 8, left -1, width 10
        // gives x0 = -2, then 0.
        g.width = std::max(r.advance, 0);
        g.height = r.rows;
        g.yOffset = ascent - r.top;
        int x0 = r.left;
        if (x0 + r.width > g.width)
            x0 = g.width - r.width;
        inkX[i] = std::max(x0, 0);
        // Rejects a cell that would not fit even at the start of a fresh shelf.
        if (g.width + 2 * pad > atlasWidth)
        {
            error = "a glyph is wider than the atlas";
            return false;
        }
        // Shelf packing: atlas 64, pad 1, penX 50, cell 14 gives 50 + 14 + 1 = 65 > 64, so the pen
        // drops below the tallest cell of the shelf.
        if (penX + g.width + pad > atlasWidth)
        {
            penX = pad;
            penY += shelf + pad;
            shelf = 0;
        }
        g.x = penX;
        g.y = penY;
        penX += g.width + pad;
        shelf = std::max(shelf, g.height);
    }
    font.atlasWidth = atlasWidth;
    // The engine reads glyph positions and atlas sizes below 65536 pixels: a taller atlas would make a
    // file it rejects.
    if (penY + shelf + pad > kMaxAtlasHeight)
    {
        error = "the glyphs do not fit in an atlas " + std::to_string(kMaxAtlasHeight) +
                " pixels high: bake fewer characters, a smaller size or a wider atlas";
        return false;
    }
    // Rounded up to a power of two, e.g. 300 used rows → 512; the check above keeps this at or
    // below 65536.
    font.atlasHeight = static_cast<int>(std::bit_ceil(static_cast<unsigned>(penY + shelf + pad)));
    // Transparent white background, so only alpha changes between glyph and empty pixels.
    font.atlas.assign(static_cast<std::size_t>(font.atlasWidth) * font.atlasHeight, 0x00FFFFFFu);
    for (std::size_t i = 0; i < rendered.size(); ++i)
    {
        const Rendered& r = rendered[i];
        const Glyph& g = font.ranges[order[i].first].glyphs[order[i].second];
        // Clips ink to the cell so it never spills into the next cell on the shelf.
        const int columns = std::min(r.width, g.width - inkX[i]);
        for (int y = 0; y < r.rows; ++y)
            for (int x = 0; x < columns; ++x)
            {
                const std::uint32_t a = r.coverage[static_cast<std::size_t>(y) * r.width + x];
                // Coverage becomes alpha over white: coverage 0x80 gives 0x80FFFFFF.
                font.atlas[static_cast<std::size_t>(g.y + y) * font.atlasWidth + g.x + inkX[i] + x] =
                    (a << 24) | 0x00FFFFFFu;
            }
    }
    return true;
}

} // namespace fontbake
