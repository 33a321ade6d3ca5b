/*
 * Loads an image font: LoadFromFile opens the path and passes the open file to ReadFromStream.
 * ReadFromStream reads four int32 metrics, then an optional glyph markup and an optional atlas
 * image, each behind an int32 presence flag. Every failed read after the metrics calls CleanUp, so
 * a failed load leaves the font empty.
 */
#include "render/ImgFont.h"

#include <new>

#include "core/GFile.h"
#include "core/GRecord.h"
#include "render/FontSymbolsMarkup.h"
#include "render/GImg32.h"

namespace GE20
{

CGImgFont::CGImgFont() : m_header{}, m_pAtlas(nullptr), m_pMarkup(nullptr) {}

CGImgFont::~CGImgFont()
{
    CleanUp();
}

void CGImgFont::CleanUp()
{
    m_header = SImgFontHeader{};
    m_strName.FreeBuffer();
    GERef_Reset(m_pMarkup);
    GERef_Reset(m_pAtlas);
}

bool CGImgFont::LoadFromFile(const WCHAR* pszPath)
{
    CleanUp();
    if (!pszPath)
        return false;
    CGFile file(FILE_SHARE_READ);
    if (!file.Open(pszPath, GENERIC_READ))
        return false;
    const bool ok = ReadFromStream(file);
    if (ok)
        m_strName.Assign(pszPath);
    file.Close();
    return ok;
}

bool CGImgFont::ReadFromStream(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    CleanUp();

    SImgFontHeader header{};
    int markupPresent = 0;
    if (!GERecord_ReadInt(file, header.m_nLineHeight) || !GERecord_ReadInt(file, header.m_nTopBaseline) ||
        !GERecord_ReadInt(file, header.m_nBottomBaseline) ||
        !GERecord_ReadInt(file, header.m_nLetterSpacing) || !GERecord_ReadInt(file, markupPresent))
    {
        return false;
    }
    // The metrics are stored only after all five ints have read, so a short header leaves them at
    // zero.
    m_header = header;

    if (markupPresent != 0)
    {
        m_pMarkup = new (std::nothrow) CFontSymbolsMarkup;
        if (!m_pMarkup || !m_pMarkup->Read(file))
        {
            // Clearing here drops both the metrics stored above and a half-read markup, so no
            // partial font survives.
            CleanUp();
            return false;
        }
    }

    int atlasPresent = 0;
    if (!GERecord_ReadInt(file, atlasPresent))
    {
        CleanUp();
        return false;
    }
    if (atlasPresent != 0)
    {
        m_pAtlas = new (std::nothrow) CGImg32;
        if (!m_pAtlas || !m_pAtlas->Read(file))
        {
            CleanUp();
            return false;
        }
    }
    return true;
}

} // namespace GE20
