/*
 * Shares sounds between descriptions: entries of (owned name copy, creation flags, sound) are kept
 * sorted by CompareKeys. CreateSound looks up the key, hands out an added reference on a hit, and
 * otherwise asks the manager for an uncached sound and records it. CleanUp, run on destruction,
 * stops every sound and drops the cache's references.
 */
#include "sound/SoundCache.h"

#include <cstring>
#include <new>

#include "core/GLog.h"
#include "platform/Utf16.h"
#include "sound/BassSound.h"
#include "sound/GSndManager.h"

namespace GE20
{

namespace
{
WCHAR* CopyName(const WCHAR* pszName)
{
    // One extra unit makes room for the terminating zero, which memcpy copies along with the name.
    const std::size_t nUnits = Utf16Length(pszName) + 1;
    // With nothrow, an out-of-memory failure gives null, and CreateSound then returns the sound
    // without caching it.
    auto* pszCopy = new (std::nothrow) WCHAR[nUnits];
    if (pszCopy)
        std::memcpy(pszCopy, pszName, nUnits * sizeof(WCHAR));
    return pszCopy;
}
} // namespace

CSoundCache::CSoundCache() : m_arrEntries(&CSoundCache::CompareKeys, GROW_BY) {}

CSoundCache::~CSoundCache()
{
    CleanUp();
    m_arrEntries.Free();
}

int CSoundCache::CompareKeys(const void* pKey, const void* pItem)
{
    const auto* pA = static_cast<const CSoundCacheEntry*>(pKey);
    const auto* pB = static_cast<const CSoundCacheEntry*>(pItem);
    // Compared as signed, so flags with the top bit set sort first: 0x80000000 becomes negative
    // and comes before 0x1.
    const auto nFlagsA = static_cast<std::int32_t>(pA->dwCreateFlags);
    const auto nFlagsB = static_cast<std::int32_t>(pB->dwCreateFlags);
    if (nFlagsA != nFlagsB)
        return nFlagsA < nFlagsB ? -1 : 1;
    // A missing name gives 0 - 1 = -1 against a present one; two missing names compare equal.
    if (!pA->pszName || !pB->pszName)
        return (pA->pszName ? 1 : 0) - (pB->pszName ? 1 : 0);
    const WCHAR* a = pA->pszName;
    const WCHAR* b = pB->pszName;
    while (*a && *a == *b)
    {
        ++a;
        ++b;
    }
    // When one name is a prefix of the other, its terminating zero is compared. For example, "ab"
    // against "abc" gives 0 - 'c', which is negative.
    return static_cast<int>(static_cast<std::uint16_t>(*a)) -
           static_cast<int>(static_cast<std::uint16_t>(*b));
}

int CSoundCache::Find(DWORD dwCreateFlags, const WCHAR* pszName) const
{
    // The name is only read during the search; the cast just fits the entry's field type.
    CSoundCacheEntry key = {const_cast<WCHAR*>(pszName), dwCreateFlags, nullptr};
    return m_arrEntries.Find(&key);
}

bool CSoundCache::Grow()
{
    return m_arrEntries.Grow();
}

int CSoundCache::Insert(const CSoundCacheEntry& entry)
{
    // The array grows only when it is full; if the growth fails, nothing is inserted.
    if (m_arrEntries.GetCount() >= m_arrEntries.GetCapacity() && !Grow())
        return -1;
    return m_arrEntries.InsertSorted(entry);
}

CGBassSound* CSoundCache::CreateSound(DWORD dwCreateFlags, const WCHAR* pszName, CGSndManager* pManager,
                                      int nGroup)
{
    if (!pszName || !pManager)
        return nullptr;
    const int nFound = Find(dwCreateFlags, pszName);
    CSoundCacheEntry* pFound = m_arrEntries.GetItemAddress(nFound);
    if (pFound && pFound->pSound)
    {
        GELog_Print(nullptr, u"CSoundCache::CreateSound() share sound = %s", pszName);
        // This reference belongs to the caller, and the cache keeps its own.
        pFound->pSound->AddRef();
        pFound->pSound->AcquireChannel();
        return pFound->pSound;
    }

    CGBassSound* pSound = pManager->CreateSoundUncached(pszName, dwCreateFlags, nGroup);
    if (!pSound)
        return nullptr;
    // An entry that exists but has no sound is filled in place. The caller keeps the reference
    // from the manager, and the cache adds its own.
    if (pFound)
    {
        pFound->pSound = pSound;
        pSound->AddRef();
        return pSound;
    }
    CSoundCacheEntry entry = {CopyName(pszName), dwCreateFlags, pSound};
    // After a successful insert the sound has two references, the caller's and the cache's.
    if (entry.pszName && Insert(entry) >= 0)
        pSound->AddRef();
    else
        delete[] entry.pszName; // not cached: the caller's reference is the only one
    return pSound;
}

void CSoundCache::ApplyGroupVolume(int nGroup, float fVolume)
{
    for (int i = m_arrEntries.GetCount() - 1; i >= 0; --i)
    {
        CGBassSound* pSound = m_arrEntries.GetItemAddress(i)->pSound;
        if (pSound && pSound->m_nGroup == nGroup)
            pSound->SetVolume(fVolume);
    }
}

void CSoundCache::CleanUp()
{
    for (int i = m_arrEntries.GetCount() - 1; i >= 0; --i)
    {
        // The entry is copied first, because RemoveAt takes it out of the array.
        CSoundCacheEntry entry = *m_arrEntries.GetItemAddress(i);
        int nRefs = 0;
        if (entry.pSound)
        {
            entry.pSound->StopNow();
            // The count left after the cache's release is logged; a count above zero means
            // descriptions still hold the sound.
            nRefs = entry.pSound->Release();
        }
        GELog_Print(nullptr, u"CSoundCache::CleanUp() FREE sound = %s, n_refs = %d",
                    entry.pszName ? entry.pszName : u"", nRefs);
        delete[] entry.pszName;
        m_arrEntries.RemoveAt(i);
    }
}

} // namespace GE20
