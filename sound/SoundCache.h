#pragma once
// CSoundCache: every sound the manager has created, sorted by (creation flags, file name), so that a
// second request for the same file with the same flags shares the sound already made. Owned by the
// manager; it holds one reference on each sound.

#include "core/GArray.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGBassSound;
class CGSndManager;

struct CSoundCacheEntry
{
    WCHAR* pszName;      // owned copy of the file name
    DWORD dwCreateFlags; // creation flags
    CGBassSound* pSound; // one reference owned by the cache
};

class CSoundCache
{
public:
    static constexpr int GROW_BY = 16;

    CSoundCache();
    // Cleans up and frees the entry buffer.
    ~CSoundCache();
    CSoundCache(const CSoundCache&) = delete;
    CSoundCache& operator=(const CSoundCache&) = delete;

    // The cached sound for (flags, name) with a reference added for the caller (a sample gets a
    // fresh channel), or a new sound made by the manager and cached. Null for a null name or
    // manager, or when memory runs out.
    CGBassSound* CreateSound(DWORD dwCreateFlags, const WCHAR* pszName, CGSndManager* pManager, int nGroup);
    // SetVolume on every cached sound of the group, from the last entry to the first.
    void ApplyGroupVolume(int nGroup, float fVolume);
    // From the last entry to the first: stops the sound at once, releases the cache's reference and
    // logs it, frees the name and removes the entry.
    void CleanUp();

    // Index of the entry with the key, or -1.
    int Find(DWORD dwCreateFlags, const WCHAR* pszName) const;
    // Inserts an entry in key order (an entry with an equal key stays alone). The index of the entry
    // with the key, -1 when there was no room.
    int Insert(const CSoundCacheEntry& entry);
    // Capacity += 16, the entries copied to the new buffer.
    bool Grow();

    int GetCount() const { return m_arrEntries.GetCount(); }
    int GetCapacity() const { return m_arrEntries.GetCapacity(); }
    const CSoundCacheEntry* GetEntry(int nIndex) const { return m_arrEntries.GetItemAddress(nIndex); }

    // Order of the entries: creation flags as signed 32-bit integers, then the names unit by unit as
    // unsigned 16-bit values (a missing name first). Both arguments point at entries.
    static int CompareKeys(const void* pKey, const void* pItem);

private:
    TGSortedArray<CSoundCacheEntry> m_arrEntries;
};

} // namespace GE20
