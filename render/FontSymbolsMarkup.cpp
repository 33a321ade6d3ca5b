#include "render/FontSymbolsMarkup.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "core/GFile.h"
#include "core/GRecord.h"

namespace GE20
{

namespace
{

// Bytes of a range before its glyphs: first, last and count.
constexpr int kRangeHeaderBytes = 12;

} // namespace

CFontSymbolsMarkup::CFontSymbolsMarkup() : m_arrRanges(8) {}

CFontSymbolsMarkup::~CFontSymbolsMarkup()
{
    Clear();
}

void CFontSymbolsMarkup::Clear()
{
    m_arrRanges.DeleteAndFree();
}

bool CFontSymbolsMarkup::Read(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    Clear();

    // A count of 0 or less holds no range, and the record goes on behind it.
    int count = 0;
    if (!GERecord_ReadInt(file, count) || !GERecord_CountFits(file, count, kRangeHeaderBytes))
        return false;
    // Room for every range in one allocation, as the count says (it fits in the file, so it is not
    // absurd). Growing by the array's step of 8 instead would take count / 8 allocations.
    if (!m_arrRanges.Reserve(count))
        return false;

    for (int i = 0; i < count; ++i)
    {
        int first = 0, last = 0, glyphs = 0;
        if (!GERecord_ReadInt(file, first) || !GERecord_ReadInt(file, last) ||
            !GERecord_ReadInt(file, glyphs) || !GERecord_CountFits(file, glyphs, sizeof(SFontGlyph)))
        {
            Clear();
            return false;
        }
        auto* range = new (std::nothrow) SFontSymbolsRange;
        if (!range)
        {
            Clear();
            return false;
        }
        range->nFirst = first;
        range->nLast = last;
        if (glyphs > 0)
        {
            const std::size_t bytes = sizeof(SFontGlyph) * static_cast<std::size_t>(glyphs);
            range->pGlyphs = new (std::nothrow) SFontGlyph[static_cast<std::size_t>(glyphs)];
            if (!range->pGlyphs || file.Read(static_cast<DWORD>(bytes), range->pGlyphs) != bytes)
            {
                delete range;
                Clear();
                return false;
            }
            range->nGlyphCount = glyphs;
        }
        if (!m_arrRanges.Append(range))
        {
            delete range;
            Clear();
            return false;
        }
    }
    return true;
}

const SFontGlyph* CFontSymbolsMarkup::FindGlyph(int nCode) const
{
    for (const SFontSymbolsRange* range : m_arrRanges)
    {
        if (range && nCode >= range->nFirst && nCode <= range->nLast)
        {
            const std::int64_t index = static_cast<std::int64_t>(nCode) - range->nFirst;
            return index < range->nGlyphCount ? &range->pGlyphs[index] : nullptr;
        }
    }
    return nullptr;
}

} // namespace GE20
