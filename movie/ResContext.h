#pragma once
// CGResContext: an optional provider of fonts and strings for movies (and levels): a string table,
// the folder its fonts are loaded from, the renderer that builds them and the fonts built so far.
// Where a movie has one, it asks it before anything else.

#include "core/GArray.h"
#include "core/GString.h"
#include "core/RefCounter.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGImgFontR;
class CStrLocTable;

class CGResContext : public CRefCounter
{
public:
    CGResContext();
    // Releases the fonts, the table and the renderer.
    ~CGResContext() override;
    CGResContext(const CGResContext&) = delete;
    CGResContext& operator=(const CGResContext&) = delete;

    // The folder made current before a font file is opened (none when empty).
    void SetFolder(LPCWSTR pszFolder) { m_strFolder.Assign(pszFolder); }
    // Each held with a reference (null clears).
    void SetRenderer(CGERenderer* pRenderer);
    void SetTable(CStrLocTable* pTable);

    const CGString& GetFolder() const { return m_strFolder; }
    CGERenderer* PeekRenderer() const { return m_pRenderer; }
    CStrLocTable* PeekTable() const { return m_pTable; }
    int GetFontCount() const { return m_arrFonts.GetCount(); }

private:
    friend CGImgFontR* GEResContext_GetFont(LPCWSTR pszName, CGResContext* pContext);

    CGString m_strFolder;
    CGERenderer* m_pRenderer = nullptr;
    CStrLocTable* m_pTable = nullptr;
    TGRefArray<CGImgFontR> m_arrFonts{8};
};

// The context table's value for the id, else the id itself (also without a context).
LPCWSTR GEResContext_Translate(CGResContext* pContext, LPCWSTR pszID);
// The font of the name translated through the context's table, with a reference added: a font built
// before under that name, else the image-font file of that name loaded from the context's folder and
// built with its renderer, and kept. Null without a context or a name, or when the file does not load
// or the font cannot be built.
CGImgFontR* GEResContext_GetFont(LPCWSTR pszName, CGResContext* pContext);

} // namespace GE20
