#pragma once
// CGSoundPalette: a set of sound descriptions kept sorted by ID, so that sound commands can play and
// stop them by ID.
//
// Record: int32 version (1), int32 count, count sound-description records in ID order.

#include "core/EditParams.h"
#include "core/GArray.h"
#include "core/GFile.h"
#include "sound/SoundCPI.h"

namespace GE20
{

class CGSndManager;

constexpr int GESNDPALETTE_CLSID = 0x901;

class CGSoundPalette : public CEditParams
{
public:
    static constexpr int GROW_BY = 8;

    CGSoundPalette();
    // Clears the palette and destroys the search key.
    ~CGSoundPalette() override;
    CGSoundPalette(const CGSoundPalette&) = delete;
    CGSoundPalette& operator=(const CGSoundPalette&) = delete;

    // Releases the manager and every description (one destroyed by this stops its sound at once).
    virtual void Clear();
    // False for a closed file.
    virtual bool Save(CGFile& file);
    // Holds the manager and reads the record: each description loads itself (and may start playing)
    // and is inserted in ID order; one whose ID is already present is released (the first stays).
    // Descriptions already in the palette stay. False for a closed file, or when the count is more
    // than the rest of the file can hold (the descriptions that fit are read).
    virtual bool Load(CGFile& file, CGSndManager* pManager);

    // The description with the ID, with a reference for the caller; null for a null or unknown ID.
    CGSoundCPI* FindSound(const WCHAR* pszID);
    // Plays the description with the ID.
    void PlayFX(const WCHAR* pszID);
    // Plays the description with the ID and stops every other one of its type, in array order, except
    // those that share its sound.
    void PlayMusic(const WCHAR* pszID);
    // Stops the description with the ID; a null ID stops every description.
    void Stop(const WCHAR* pszID);

    int GetCount() const { return m_arraySounds.GetCount(); }
    CGSoundCPI* GetAt(int nIndex) const { return m_arraySounds.GetAt(nIndex); }

    // Order of the descriptions: their IDs unit by unit as unsigned 16-bit values; equal when either
    // description or either ID is missing. Both arguments point at CGSoundCPI pointers.
    static int CompareIDs(const void* pKey, const void* pItem);

    // ---- Property interface: the array "m_arraySounds" of descriptions ----
    int GetCLSID() override { return GESNDPALETTE_CLSID; }
    void* GetObjectPtr() override { return this; }
    CEditParams* QueryInterface(int nInterfaceID) override;
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    EGParamType GetArrayElementType(LPCWSTR pszName) override;
    int GetArraySize(LPCWSTR pszName) override;
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override;
    // Inserts a new default description (ID "snd_") unless that ID is present; answers 1.
    int AddArrayElement(LPCWSTR pszName) override;
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override;
    bool ClearArray(LPCWSTR pszName) override;

    CGSndManager* m_pManager = nullptr;
    TGSortedRefArray<CGSoundCPI> m_arraySounds;

private:
    // Inserts in ID order with a reference for the palette; false when the ID is present.
    bool InsertSound(CGSoundCPI* pCPI);

    CGSoundCPI* m_pSearchKey;
};

} // namespace GE20
