#pragma once
// CGPosPSList: particle systems placed at points. Mini-games drop effects with it, the particle-area
// control spawns its systems into one and HUD controls use it the same way. Each entry has a name by
// which it can be found again, a position (a translation applied when drawn), a keep flag and a
// particle system held with a reference. The list resets, updates and draws every entry, passes the
// renderer's resource events on, and drops an entry whose system has died unless it is kept.

#include "anim/ParticleSystem.h"
#include "core/GArray.h"
#include "core/GString.h"
#include "core/GVector.h"

namespace GE20
{

class CGPosPSList
{
public:
    // The owner that embeds the list chooses its grow step.
    explicit CGPosPSList(int nGrowBy = 8) : m_arrEntries(nGrowBy) {}
    ~CGPosPSList() = default;
    CGPosPSList(const CGPosPSList&) = delete;
    CGPosPSList& operator=(const CGPosPSList&) = delete;

    // Appends an entry holding a reference to the system, the position, the keep flag and a copy of
    // the name (may be null). False for a null system or when there is no memory.
    bool Add(const CGVector3& vPos, CParticleSystem* pSystem, const WCHAR* pszName, bool blKeep);
    // Reset of every entry's system, first to last.
    void ResetAll();
    // Updates every system from the last entry to the first and removes each entry whose system is no
    // longer alive afterwards, unless the entry is kept.
    void UpdateAll(float fDt);
    // Draws every system, first to last, with the world matrix translated by the entry's position.
    void RenderAll(CGERenderer* pRenderer);
    void CreateResources(CGERenderer* pRenderer, int nKind);
    void ReleaseResources(CGERenderer* pRenderer, int nKind);

    int GetCount() const { return m_arrEntries.GetCount(); }
    // False out of range.
    bool SetPos(int nIndex, const CGVector3& vPos);
    // (0, 0, 0) out of range.
    CGVector3 GetPos(int nIndex) const;
    // The entry's system with a reference added for the caller; null out of range.
    CParticleSystem* GetPS(int nIndex) const;
    // The entry's name; null out of range or when empty.
    const WCHAR* GetName(int nIndex) const;
    // Index of the first entry whose name equals the text unit by unit; an entry without a name
    // matches any name. -1 for a null name or no match.
    int FindByName(const WCHAR* pszName) const;
    // Releases the entry's system and deletes the entry; the later entries move down. False out of
    // range.
    bool RemoveAt(int nIndex);
    // Every entry deleted, the storage freed.
    void Clear() { m_arrEntries.DeleteAndFree(); }

private:
    struct SEntry
    {
        SEntry(const CGVector3& vPosition, CParticleSystem* pPS, bool blKeepEntry);
        ~SEntry();
        SEntry(const SEntry&) = delete;
        SEntry& operator=(const SEntry&) = delete;

        CGString strName;
        CGVector3 vPos;
        bool blKeep;
        CParticleSystem* pSystem;
    };

    // The entry's system with a reference held for the duration of fn(system, entry); entries without a
    // system are skipped.
    template <class F> void WithSystem(SEntry* pEntry, F fn) const;

    TGArray<SEntry*, EGArrayOwn::Owned> m_arrEntries;
};

} // namespace GE20
