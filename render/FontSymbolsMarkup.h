#pragma once
// CFontSymbolsMarkup: the glyph table of an image font. Glyphs come in ranges of character codes
// (UTF-16 units); a range's glyphs are indexed by code - first. Look-up takes the first range that
// contains the code, so ranges may be given in any order and may overlap.
//
// Record in a stream (little-endian): int32 range count N, then N ranges, each int32 first code,
// int32 last code, int32 glyph count G and G glyphs of five int32 (x, y, width, height, y offset).

#include "core/GArray.h"
#include "core/RefCounter.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGFile;

// One glyph of the atlas (20 bytes in files).
struct SFontGlyph
{
    int x;       // left edge in the atlas, pixels
    int y;       // top edge in the atlas
    int width;   // glyph width; also the pen advance (plus the letter spacing)
    int height;  // glyph height
    int yOffset; // added to the pen y to place the glyph's top
};
static_assert(sizeof(SFontGlyph) == 20);

struct SFontSymbolsRange
{
    SFontSymbolsRange() = default;
    ~SFontSymbolsRange() { delete[] pGlyphs; }
    SFontSymbolsRange(const SFontSymbolsRange&) = delete;
    SFontSymbolsRange& operator=(const SFontSymbolsRange&) = delete;

    int nFirst = 0;
    int nLast = -1;
    int nGlyphCount = 0;           // codes of the range past its glyphs have none
    SFontGlyph* pGlyphs = nullptr; // owned
};

class CFontSymbolsMarkup : public CRefCounter
{
public:
    CFontSymbolsMarkup();
    ~CFontSymbolsMarkup() override;
    CFontSymbolsMarkup(const CFontSymbolsMarkup&) = delete;
    CFontSymbolsMarkup& operator=(const CFontSymbolsMarkup&) = delete;

    // Drops the old ranges and reads a record. A count of 0 or less holds no range or no glyph; a range
    // that carries fewer glyphs than its codes leaves the codes past them without a glyph. False when
    // the file is not open, when a count does not fit in what remains of the file, or when the file
    // ends early; the markup is then empty.
    bool Read(CGFile& file);

    // Deletes every range and its glyphs.
    void Clear();

    int GetRangeCount() const { return m_arrRanges.GetCount(); }
    const SFontSymbolsRange* GetRange(int i) const { return m_arrRanges.GetAt(i); }
    // The glyph of the first range that contains the code, or null.
    const SFontGlyph* FindGlyph(int nCode) const;

private:
    TGOwnArray<SFontSymbolsRange> m_arrRanges;
};

} // namespace GE20
