#pragma once
// CFxManager: the effect cache. Each compiled effect file is loaded once and handed out with a
// reference per caller. Effects are default-pool resources: every kind-17 release empties the cache
// (holders release their own references and ask again after the reset, which loads the files anew).
//
// Entries are sorted by file name, compared exactly (UTF-16 units, case-sensitive), found by bisection.

#include "core/GArray.h"
#include "platform/D3DXEffect.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;

class CFxManager
{
public:
    struct SEntry
    {
        ID3DXEffect* pEffect; // one reference held by the cache
        WCHAR* pszName;       // owned copy of the file name
    };

    CFxManager();
    ~CFxManager();
    CFxManager(const CFxManager&) = delete;
    CFxManager& operator=(const CFxManager&) = delete;

    // The cached effect of the file, else the file loaded from the current folder; with a reference
    // for the caller, or null.
    ID3DXEffect* GetMaterialFx(const WCHAR* pszName, CGERenderer* pRenderer);

    // Kind 17 only: a release tells every effect the device is lost and empties the cache; a creation
    // tells the cached effects the device was reset.
    void OnCreateResources(int nKind);
    void OnReleaseResources(int nKind);
    // Drops the effects nobody but the cache holds.
    void FreeUnusedEffects();
    // Releases every effect and name, leaving the cache empty.
    void ReleaseAll();

    int GetCount() const { return m_arrEntries.GetCount(); }
    const SEntry* GetEntry(int i) const { return m_arrEntries.GetItemAddress(i); }
    // Index of the entry of that name, or -1.
    int Find(const WCHAR* pszName) const;

private:
    bool Insert(ID3DXEffect* pEffect, const WCHAR* pszName);
    void RemoveAt(int i);

    TGArray<SEntry> m_arrEntries;
};

} // namespace GE20
