#pragma once
// CGImgFont: an image-font file in memory: four metrics, the glyph table (CFontSymbolsMarkup) and the
// atlas picture (CGImg32). The drawable font (CGImgFontR) is built from it and shares the glyph table
// and the atlas.
//
// File (little-endian, no magic number, no version):
//   16 bytes  metrics: line height, top baseline, bottom baseline, letter spacing (int32 each)
//   int32     markup present (0 = absent), then the markup record when present
//   int32     atlas present (0 = absent), then the 32-bit image record when present

#include "core/GString.h"
#include "core/RefCounter.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CFontSymbolsMarkup;
class CGFile;
class CGImg32;

// The metrics of an image font, in pixels.
struct SImgFontHeader
{
    int m_nLineHeight;     // step between lines; what vertical centring and bottom alignment subtract
    int m_nTopBaseline;    // subtracted from the pen y for "<top_baseline>"
    int m_nBottomBaseline; // subtracted from the pen y for "<bottom_baseline>"
    int m_nLetterSpacing;  // added to every glyph's advance
};
static_assert(sizeof(SImgFontHeader) == 16);

class CGImgFont : public CRefCounter
{
public:
    CGImgFont();
    ~CGImgFont() override;
    CGImgFont(const CGImgFont&) = delete;
    CGImgFont& operator=(const CGImgFont&) = delete;

    // Opens the file for reading and reads it; the path becomes the font's name. False when the file
    // cannot be opened or does not read (the font is then empty).
    bool LoadFromFile(const WCHAR* pszPath);
    // Reads a whole font from the file's position. False when the file is not open, and when the
    // metrics, a present markup or a present atlas do not read whole or hold counts out of bounds:
    // a truncated or inconsistent file is a failed load, after which the font is empty. The metrics and
    // glyph values are any int32: what measures and draws them does so without overflow.
    bool ReadFromStream(CGFile& file);
    // Metrics 0, empty name, markup and atlas released.
    void CleanUp();

    const CGString& GetName() const { return m_strName; }
    const SImgFontHeader& GetHeader() const { return m_header; }
    // Shared parts, without a reference added (null when absent).
    CFontSymbolsMarkup* GetMarkup() const { return m_pMarkup; }
    CGImg32* GetAtlas() const { return m_pAtlas; }

private:
    CGString m_strName;
    SImgFontHeader m_header;
    CGImg32* m_pAtlas;
    CFontSymbolsMarkup* m_pMarkup;
};

} // namespace GE20
