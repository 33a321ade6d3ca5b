#pragma once
// Text drawn into generated pictures: the glyphs a text needs, rendered from one of the TrueType fonts
// the build uses (with FreeType, through the font baker), blended over a canvas in one colour.

#include <string_view>

#include "Canvas.h"
#include "tools/fontbake/FontBake.h"

namespace contentbuild
{

class CTextFace
{
public:
    // Renders the printable ASCII characters of the alphabet from the font file (a name in the font
    // folder, e.g. "DejaVuSans-Bold.ttf") at the pixel size; false after printing why.
    bool Load(const char* fontName, int pixelSize, std::string_view alphabet);

    // Pixels from the line top to the baseline, and the width of a text on one line.
    int Ascent() const { return m_font.bottomBaseline; }
    int Width(std::string_view text) const;

    // Blends the text over the canvas with its line top at y, its left edge at x (or centred on x).
    void Draw(CCanvas& canvas, std::string_view text, int x, int y, std::uint32_t argb) const;
    void DrawCentred(CCanvas& canvas, std::string_view text, int centreX, int y, std::uint32_t argb) const;
    // Centred, over a shadow of itself moved by the offset down and to the right.
    void DrawCentredShadowed(CCanvas& canvas, std::string_view text, int centreX, int y, std::uint32_t argb,
                             std::uint32_t shadowArgb, int offset) const;

private:
    const fontbake::Glyph* Find(char c) const;

    fontbake::BakedFont m_font;
};

} // namespace contentbuild
