// fontbake: bakes an image-font file from a TrueType font.
//
//   fontbake FONT.ttf PIXELS RANGES OUT.fnt [--png ATLAS.png] [--padding N] [--spacing N] [--atlas-width N]
//
// RANGES is a comma-separated list of character codes and code ranges, for example
// 0x20-0x7E,0xA0-0xFF,0x100-0x17F,0x400-0x45F (ASCII, Latin-1, Latin Extended-A and Cyrillic). Codes
// the font has no glyph for are left out of the markup.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FontBake.h"

namespace
{

int Usage()
{
    std::fprintf(stderr, "usage: fontbake FONT.ttf PIXELS RANGES OUT [--png ATLAS.png] [--padding N] "
                         "[--spacing N] [--atlas-width N]\n");
    return 2;
}

bool ParseInt(const char* text, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < -100000 || v > 100000)
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        return Usage();
    fontbake::BakeOptions options;
    options.fontFile = argv[1];
    const std::string out = argv[4];
    std::string png;
    std::string error;
    if (!ParseInt(argv[2], options.pixelSize) || !fontbake::ParseRanges(argv[3], options.ranges, error))
    {
        if (!error.empty())
            std::fprintf(stderr, "fontbake: %s\n", error.c_str());
        return Usage();
    }
    for (int i = 5; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const char* value = argv[++i];
        bool ok = true;
        if (option == "--png")
            png = value;
        else if (option == "--padding")
            ok = ParseInt(value, options.padding);
        else if (option == "--spacing")
            ok = ParseInt(value, options.letterSpacing);
        else if (option == "--atlas-width")
            ok = ParseInt(value, options.atlasWidth);
        else
            ok = false;
        if (!ok)
            return Usage();
    }

    fontbake::BakedFont font;
    if (!fontbake::Bake(options, font, error) || !fontbake::WriteFontFile(font, out, error) ||
        (!png.empty() && !fontbake::WriteAtlasPng(font, png, error)))
    {
        std::fprintf(stderr, "fontbake: %s\n", error.c_str());
        return 1;
    }
    std::size_t glyphs = 0;
    for (const fontbake::GlyphRange& range : font.ranges)
        glyphs += range.glyphs.size();
    std::printf("fontbake: %s: %zu glyphs in %zu ranges, line height %d, atlas %d x %d\n", out.c_str(),
                glyphs, font.ranges.size(), font.lineHeight, font.atlasWidth, font.atlasHeight);
    return 0;
}
