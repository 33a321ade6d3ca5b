/*
 * Caches device textures so that callers asking for the same source, format and pool share one.
 * GetTextureFromFiles and GetTextureFromImg32 look the key up with Find, a bisection over the
 * sorted entry array using CompareEntries. On a hit they add a reference for the caller; on a miss
 * the renderer builds the texture and Insert stores it with copied names and a reference of the
 * cache's own. RemoveAt undoes Insert, and the three drop passes call it from the last entry to
 * the first, logging each entry while its names still exist.
 */
#include "render/TextureManager.h"

#include "core/GLog.h"
#include "platform/WinText.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "render/GEStr.h"
#include "render/GImg32.h"

namespace GE20
{

namespace
{

// Orders entries by kind, format, pool, then the file and alpha names without regard to case. Find
// and Insert both rely on this one order, so a field added to the key must be compared here too;
// the texture pointer is not part of the key.
int CompareEntries(const void* key, const void* item)
{
    const auto* a = static_cast<const CTextureManager::SEntry*>(key);
    const auto* b = static_cast<const CTextureManager::SEntry*>(item);
    if (a->nKind != b->nKind)
        return a->nKind - b->nKind;
    if (a->format != b->format)
        return static_cast<int>(a->format) - static_cast<int>(b->format);
    if (a->pool != b->pool)
        return static_cast<int>(a->pool) - static_cast<int>(b->pool);
    const int files = _wcsicmp(a->pszFile, b->pszFile);
    if (files != 0)
        return files;
    return _wcsicmp(a->pszAlphaFile, b->pszAlphaFile);
}

} // namespace

CTextureManager::CTextureManager() : m_arrEntries(16, CompareEntries) {}

CTextureManager::~CTextureManager()
{
    CleanUp();
    m_arrEntries.Free();
}

int CTextureManager::Find(int nKind, const WCHAR* pszFile, const WCHAR* pszAlphaFile, D3DFORMAT format,
                          D3DPOOL pool) const
{
    // The key only borrows the caller's strings for the comparison and is never stored, so nothing
    // is duplicated or freed.
    SEntry key{nKind, const_cast<WCHAR*>(pszFile), const_cast<WCHAR*>(pszAlphaFile), format, pool, nullptr};
    return m_arrEntries.Find(&key);
}

bool CTextureManager::Insert(int nKind, const WCHAR* pszFile, const WCHAR* pszAlphaFile, D3DFORMAT format,
                             D3DPOOL pool, CGERTexture* pTexture)
{
    SEntry entry{nKind, GEStr_Duplicate(pszFile), GEStr_Duplicate(pszAlphaFile), format, pool, pTexture};
    int index = -1;
    // Insert fails when a non-null name could not be copied, when the key is already stored, or
    // when the array cannot grow. Search also yields the index that keeps the order. On failure
    // the copies are freed and no reference is taken.
    if ((pszFile && !entry.pszFile) || (pszAlphaFile && !entry.pszAlphaFile) ||
        m_arrEntries.Search(&entry, &index) != EGUtilSearch_NotFound || !m_arrEntries.InsertAt(index, entry))
    {
        GEStr_Free(entry.pszFile);
        GEStr_Free(entry.pszAlphaFile);
        return false;
    }
    pTexture->AddRef();
    return true;
}

int CTextureManager::RemoveAt(int i)
{
    const SEntry* address = m_arrEntries.GetItemAddress(i);
    if (!address)
        return 0;
    // The entry is copied out because removing it moves the array's items.
    const SEntry entry = *address;
    m_arrEntries.RemoveAt(i);
    // Release answers the count left after the cache's reference goes; an entry without a texture
    // counts as 0.
    const int refs = entry.pTexture ? entry.pTexture->Release() : 0;
    GEStr_Free(entry.pszFile);
    GEStr_Free(entry.pszAlphaFile);
    return refs;
}

void CTextureManager::LogFree(const WCHAR* pszMethod, const SEntry& entry, int nRefs)
{
    if (entry.pszAlphaFile)
        GELog_Print(nullptr, u"CTextureManager::%s() FREE texture = [%s, %s], n_refs = %d", pszMethod,
                    entry.pszFile, entry.pszAlphaFile, nRefs);
    else
        GELog_Print(nullptr, u"CTextureManager::%s() FREE texture = %s, n_refs = %d", pszMethod,
                    entry.pszFile, nRefs);
}

CGERTexture* CTextureManager::GetTextureFromFiles(CGERenderer* pRenderer, const WCHAR* pszFile,
                                                  const WCHAR* pszAlphaFile, D3DFORMAT format, D3DPOOL pool,
                                                  DWORD dwFilter, DWORD dwMipFilter)
{
    if (!pRenderer || !pszFile)
        return nullptr;
    const int found = Find(EEntryKind_Files, pszFile, pszAlphaFile, format, pool);
    if (found >= 0)
    {
        // On a hit the caller gets its own reference while the cache keeps its one. The filters
        // are not in the key, so those of the first load stay.
        CGERTexture* texture = m_arrEntries.GetItemAddress(found)->pTexture;
        texture->AddRef();
        return texture;
    }
    CGERTexture* texture =
        pRenderer->LoadTexture(pszFile, pszAlphaFile, format, pool, dwFilter, dwMipFilter, false);
    // If Insert fails, the texture still goes to the caller, uncached.
    if (texture)
        Insert(EEntryKind_Files, pszFile, pszAlphaFile, format, pool, texture);
    return texture;
}

CGERTexture* CTextureManager::GetTextureFromImg32(CGImg32* pImg, CGERenderer* pRenderer, D3DFORMAT format)
{
    if (!pImg || !pRenderer)
        return nullptr;
    // Images are shared by their name: one without a name is nobody else's, and gets its own texture.
    const WCHAR* name = pImg->GetName().GetText();
    // Image entries always use the managed pool and no alpha name.
    const int found = name[0] ? Find(EEntryKind_Img32, name, nullptr, format, D3DPOOL_MANAGED) : -1;
    if (found >= 0)
    {
        CGERTexture* texture = m_arrEntries.GetItemAddress(found)->pTexture;
        texture->AddRef();
        return texture;
    }
    IDirect3DTexture9* d3dTexture = pRenderer->CreateTextureFromImg32(format, pImg);
    if (!d3dTexture)
        return nullptr;
    auto* texture = new CGERTexture(d3dTexture, static_cast<UINT>(pImg->GetWidth()),
                                    static_cast<UINT>(pImg->GetHeight()));
    if (name[0])
        Insert(EEntryKind_Img32, name, nullptr, format, D3DPOOL_MANAGED, texture);
    return texture;
}

void CTextureManager::OnReleaseResources(int nKind)
{
    for (int i = m_arrEntries.GetCount() - 1; i >= 0; --i)
    {
        const SEntry entry = *m_arrEntries.GetItemAddress(i);
        // A default-pool entry falls only with EGERResKind_DefaultPool, and managed and
        // system-memory entries only with EGERResKind_Managed. Entries of any other pool survive
        // both.
        const bool drop = (entry.pool == D3DPOOL_DEFAULT && nKind == EGERResKind_DefaultPool) ||
                          ((entry.pool == D3DPOOL_MANAGED || entry.pool == D3DPOOL_SYSTEMMEM) &&
                           nKind == EGERResKind_Managed);
        if (!drop)
            continue;
        // The names are logged before RemoveAt frees them.
        const int refsAfter = entry.pTexture ? entry.pTexture->GetRefCount() - 1 : 0;
        LogFree(u"OnReleaseResources", entry, refsAfter);
        RemoveAt(i);
    }
}

void CTextureManager::FreeUnusedManagedResources()
{
    for (int i = m_arrEntries.GetCount() - 1; i >= 0; --i)
    {
        const SEntry entry = *m_arrEntries.GetItemAddress(i);
        const int refs = entry.pTexture ? entry.pTexture->GetRefCount() : 0;
        // A texture held by the cache and one user counts 2 and stays; at 1 only the cache holds
        // it. An entry without a texture counts 0 and is dropped.
        if (refs > 1)
            continue;
        LogFree(u"FreeUnusedManagedResources", entry, refs);
        RemoveAt(i);
    }
}

void CTextureManager::CleanUp()
{
    for (int i = m_arrEntries.GetCount() - 1; i >= 0; --i)
    {
        const SEntry entry = *m_arrEntries.GetItemAddress(i);
        // Entries without a file name are removed without a log line.
        if (entry.pszFile)
            LogFree(u"CleanUp", entry, entry.pTexture ? entry.pTexture->GetRefCount() - 1 : 0);
        RemoveAt(i);
    }
}

} // namespace GE20
