#pragma once
// CTextureManager: the texture cache. Textures are shared by a key of kind (made from files or from a
// 32-bit image), file names, format and pool, so that the many objects showing one picture share one
// device texture. The cache holds one reference on each texture and drops it on the device events of
// the texture's pool, when it is the only holder left (FreeUnusedManagedResources) and at clean-up.
//
// Entries are kept sorted (kind, format, pool, then the file name and the alpha file name without
// regard to case, a missing name first) and found by bisection.

#include "core/GArray.h"
#include "platform/D3D9Types.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGERTexture;
class CGImg32;

class CTextureManager
{
public:
    enum EEntryKind
    {
        EEntryKind_Files = 0,
        EEntryKind_Img32 = 1,
    };

    struct SEntry
    {
        int nKind;
        WCHAR* pszFile;      // owned copy: the colour file, or the image's name
        WCHAR* pszAlphaFile; // owned copy, or null
        D3DFORMAT format;
        D3DPOOL pool;
        CGERTexture* pTexture; // one reference held by the cache
    };

    CTextureManager();
    ~CTextureManager();
    CTextureManager(const CTextureManager&) = delete;
    CTextureManager& operator=(const CTextureManager&) = delete;

    // The shared texture of the files (format already resolved from the renderer's default), with a
    // reference for the caller; made on a miss. The filters of the first creation stay.
    CGERTexture* GetTextureFromFiles(CGERenderer* pRenderer, const WCHAR* pszFile, const WCHAR* pszAlphaFile,
                                     D3DFORMAT format, D3DPOOL pool, DWORD dwFilter, DWORD dwMipFilter);
    // The shared texture of the image (by its name), managed pool, with a reference for the caller. An
    // image without a name is not cached: it gets a texture of its own.
    CGERTexture* GetTextureFromImg32(CGImg32* pImg, CGERenderer* pRenderer, D3DFORMAT format);

    // Drops the entries of the pools the kind concerns: the default pool for kind 17, the managed
    // and system-memory pools for kind 16.
    void OnReleaseResources(int nKind);
    // Drops every entry whose texture only the cache still holds.
    void FreeUnusedManagedResources();
    // Drops every entry.
    void CleanUp();

    int GetCount() const { return m_arrEntries.GetCount(); }
    const SEntry* GetEntry(int i) const { return m_arrEntries.GetItemAddress(i); }

    // Index of the entry with the key, or -1.
    int Find(int nKind, const WCHAR* pszFile, const WCHAR* pszAlphaFile, D3DFORMAT format,
             D3DPOOL pool) const;

private:
    // Stores a new entry with copies of the names and one reference on the texture for the cache.
    bool Insert(int nKind, const WCHAR* pszFile, const WCHAR* pszAlphaFile, D3DFORMAT format, D3DPOOL pool,
                CGERTexture* pTexture);
    // Releases the cache's reference (answering the count left), frees the names, removes the entry.
    int RemoveAt(int i);
    // The drop passes: from the last entry to the first, each dropped one logged with the method's name.
    void LogFree(const WCHAR* pszMethod, const SEntry& entry, int nRefs);

    TGArray<SEntry> m_arrEntries;
};

} // namespace GE20
