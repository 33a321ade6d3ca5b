/*
 * Text drawing for generated pictures: Load bakes the wanted characters of a font into a glyph
 * atlas once, and Width, Draw and the centred variants then look up each character's glyph and
 * blend its atlas coverage onto a canvas. Characters with no baked glyph are skipped everywhere,
 * both when measuring and when drawing, so width and drawing always agree.
 */
#include "CanvasText.h"

#include <cstdio>
#include <string>

namespace contentbuild
{

bool CTextFace::Load(const char* fontName, int pixelSize, std::string_view alphabet)
{
    fontbake::BakeOptions options;
    options.fontFile = std::string(GE_FONT_DIR) + "/" + fontName;
    options.pixelSize = pixelSize;
    options.atlasWidth = 4096;
    // Each printable character becomes its own one-character range, in the order of the alphabet;
    // a repeated character adds a second range that Find never reaches.
    for (char c : alphabet)
        if (c >= 0x20 && c < 0x7F)
            options.ranges.push_back({c, c});
    std::string error;
    if (fontbake::Bake(options, m_font, error))
        return true;
    std::fprintf(stderr, "contentbuild: %s at %d pixels: %s\n", fontName, pixelSize, error.c_str());
    return false;
}

const fontbake::Glyph* CTextFace::Find(char c) const
{
    // Ranges are searched in order and the first that holds the character wins; the glyph's index
    // is its offset from the range's first character.
    for (const fontbake::GlyphRange& range : m_font.ranges)
        if (c >= range.first && c <= range.last)
            return &range.glyphs[static_cast<std::size_t>(c - range.first)];
    return nullptr;
}

int CTextFace::Width(std::string_view text) const
{
    int width = 0;
    for (char c : text)
        if (const fontbake::Glyph* glyph = Find(c))
            width += glyph->width + m_font.letterSpacing;
    return width;
}

void CTextFace::Draw(CCanvas& canvas, std::string_view text, int x, int y, std::uint32_t argb) const
{
    for (char c : text)
    {
        const fontbake::Glyph* glyph = Find(c);
        if (!glyph)
            continue;
        for (int gy = 0; gy < glyph->height; ++gy)
            for (int gx = 0; gx < glyph->width; ++gx)
            {
                const std::size_t at = static_cast<std::size_t>(glyph->y + gy) * m_font.atlasWidth +
                                       static_cast<std::size_t>(glyph->x + gx);
                // Only the atlas texel's alpha byte is used, as coverage for the single text
                // colour; its colour bits play no part.
                const float coverage = static_cast<float>(m_font.atlas[at] >> 24) / 255.0f;
                if (coverage > 0.0f)
                    canvas.Blend(x + gx, y + glyph->yOffset + gy, argb, coverage);
            }
        x += glyph->width + m_font.letterSpacing;
    }
}

void CTextFace::DrawCentred(CCanvas& canvas, std::string_view text, int centreX, int y,
                            std::uint32_t argb) const
{
    // Integer halving puts an odd-width text half a pixel to the left of the centre.
    Draw(canvas, text, centreX - Width(text) / 2, y, argb);
}

void CTextFace::DrawCentredShadowed(CCanvas& canvas, std::string_view text, int centreX, int y,
                                    std::uint32_t argb, std::uint32_t shadowArgb, int offset) const
{
    // The shadow goes down first so the text is blended over it.
    DrawCentred(canvas, text, centreX + offset, y + offset, shadowArgb);
    DrawCentred(canvas, text, centreX, y, argb);
}

} // namespace contentbuild
