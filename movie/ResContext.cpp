/*
 * Implements the resource context, which holds counted references to a renderer and a string table
 * and caches fonts by name. Translation falls back to the id itself. A font lookup translates the
 * name into a file name, returns a cached font with a new reference, or loads, builds and keeps
 * one.
 */
#include "movie/ResContext.h"

#include "core/EditParams.h"
#include "core/StrLocTable.h"
#include "platform/WinFile.h"
#include "render/GERenderer.h"
#include "render/ImgFont.h"
#include "render/ImgFontR.h"

namespace GE20
{

CGResContext::CGResContext() = default;

CGResContext::~CGResContext()
{
    m_arrFonts.ReleaseAndFree();
    GERef_Reset(m_pTable);
    GERef_Reset(m_pRenderer);
}

void CGResContext::SetRenderer(CGERenderer* pRenderer)
{
    GERef_Set(m_pRenderer, pRenderer);
}

void CGResContext::SetTable(CStrLocTable* pTable)
{
    GERef_Set(m_pTable, pTable);
}

LPCWSTR GEResContext_Translate(CGResContext* pContext, LPCWSTR pszID)
{
    const WCHAR* pszValue =
        pContext && pContext->PeekTable() ? pContext->PeekTable()->GetString(pszID) : nullptr;
    return pszValue ? pszValue : pszID;
}

CGImgFontR* GEResContext_GetFont(LPCWSTR pszName, CGResContext* pContext)
{
    if (!pContext || !pszName)
        return nullptr;
    LPCWSTR pszFile = GEResContext_Translate(pContext, pszName);
    for (CGImgFontR* pFont : pContext->m_arrFonts)
        if (GEParams_NameEquals(pFont->GetName().GetText(), pszFile))
            return GERef_Get(pFont);

    // The process's current directory is changed here and not restored.
    if (!pContext->m_strFolder.IsEmpty())
        SetCurrentDirectoryW(pContext->m_strFolder.GetText());
    CGImgFont* pImage = new CGImgFont();
    CGImgFontR* pFont = nullptr;
    if (pImage->LoadFromFile(pszFile))
    {
        pFont = new CGImgFontR();
        // If building the font or appending it to the cache fails, the font is dropped and null is
        // returned.
        if (!pFont->Create(pImage, pContext->m_pRenderer) || !pContext->m_arrFonts.AppendRef(pFont))
            GERef_Reset(pFont);
    }
    // The image is released whether or not a font was built from it.
    pImage->Release();
    return pFont;
}

} // namespace GE20
