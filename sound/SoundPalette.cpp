/*
 * Keeps sound descriptions in a reference-counted array sorted by ID, and plays or stops them by
 * ID. Lookups reuse one private search description, whose ID is overwritten for each query.
 * FindSound returns a description with an extra reference, which PlayFX, PlayMusic and Stop each
 * release when done. Load reads a count and builds, loads and inserts each description, and Save
 * writes the count and then each description's own record. The editor sees one array entry,
 * "m_arraySounds", through which it can add, remove and clear descriptions.
 */
#include "sound/SoundPalette.h"

#include "sound/GSndManager.h"
#include "sound/SoundRecord.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"m_arraySounds", EGParamType_Array, u"Sound palette"},
};
const CEditParamTable s_Table(s_Entries);

bool IsSoundArray(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_arraySounds");
}

} // namespace

CGSoundPalette::CGSoundPalette()
    : m_arraySounds(&CGSoundPalette::CompareIDs, GROW_BY), m_pSearchKey(new CGSoundCPI)
{
}

CGSoundPalette::~CGSoundPalette()
{
    Clear();
    GERef_Reset(m_pSearchKey);
}

int CGSoundPalette::CompareIDs(const void* pKey, const void* pItem)
{
    // The array stores pointers, so each argument is the address of a pointer: Find gets &pCPI or
    // &m_pSearchKey.
    const CGSoundCPI* pA = *static_cast<CGSoundCPI* const*>(pKey);
    const CGSoundCPI* pB = *static_cast<CGSoundCPI* const*>(pItem);
    if (!pA || !pB)
        return 0;
    return pA->m_strID.Compare(pB->m_strID);
}

void CGSoundPalette::Clear()
{
    // Each description holds its own manager reference, so this only drops the palette's
    // reference.
    GERef_Reset(m_pManager);
    m_arraySounds.ReleaseAll();
}

bool CGSoundPalette::InsertSound(CGSoundCPI* pCPI)
{
    // The Find check keeps IDs unique: a second description with a known ID is refused before
    // insertion.
    if (m_arraySounds.Find(&pCPI) >= 0)
        return false;
    return m_arraySounds.InsertSortedRef(pCPI);
}

bool CGSoundPalette::Save(CGFile& file)
{
    if (!GESndRecord_BeginWrite(file))
        return false;
    CGRecordWriter out(file);
    // The count comes first, as Load expects, and then each description writes its record into the
    // same file.
    out.Int(m_arraySounds.GetCount());
    for (CGSoundCPI* pCPI : m_arraySounds)
        out.Also(pCPI->Save(file));
    return out.Ok();
}

bool CGSoundPalette::Load(CGFile& file, CGSndManager* pManager)
{
    if (!GESndRecord_BeginRead(file))
        return false;
    GERef_Set(m_pManager, pManager);
    std::int32_t nCount = 0;
    // If the count cannot be read it stays 0, and a negative count also skips the loop.
    GERecord_ReadInt(file, nCount);
    for (std::int32_t i = 0; i < nCount; ++i)
    {
        // A count beyond what the file can hold is a corrupt record: read what fits.
        if (file.GetRemaining() < CGSoundCPI::MIN_RECORD_BYTES)
            return false;
        auto* pCPI = new CGSoundCPI;
        // The load result is not checked. Passing the manager lets the description create its
        // sound and start it with AutoPlay.
        pCPI->Load(file, pManager);
        InsertSound(pCPI);
        // This drops the creation reference. If InsertSound refused a duplicate ID, the
        // description is destroyed here and its sound stopped at once.
        pCPI->Release();
    }
    return true;
}

CGSoundCPI* CGSoundPalette::FindSound(const WCHAR* pszID)
{
    if (!pszID)
        return nullptr;
    m_pSearchKey->SetID(pszID);
    return m_arraySounds.GetItemAddRef(m_arraySounds.Find(&m_pSearchKey));
}

void CGSoundPalette::PlayFX(const WCHAR* pszID)
{
    if (CGSoundCPI* pCPI = FindSound(pszID))
    {
        pCPI->Play();
        pCPI->Release();
    }
}

void CGSoundPalette::PlayMusic(const WCHAR* pszID)
{
    CGSoundCPI* pPlayed = FindSound(pszID);
    if (!pPlayed)
        return;
    // The chosen piece is started before the others of its type are stopped.
    pPlayed->Play();
    // Another description of the same file with the same flags holds the very sound just started:
    // stopping it would silence the piece asked for.
    for (CGSoundCPI* pCPI : m_arraySounds)
        if (pCPI != pPlayed && pCPI->m_dwSndType == pPlayed->m_dwSndType &&
            pCPI->m_pSound != pPlayed->m_pSound)
            pCPI->Stop();
    pPlayed->Release();
}

void CGSoundPalette::Stop(const WCHAR* pszID)
{
    // A null ID stops every description. The command list passes an empty ID as null.
    if (!pszID)
    {
        for (CGSoundCPI* pCPI : m_arraySounds)
            pCPI->Stop();
        return;
    }
    if (CGSoundCPI* pCPI = FindSound(pszID))
    {
        pCPI->Stop();
        pCPI->Release();
    }
}

CEditParams* CGSoundPalette::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID);
}

GE_PARAM_LIST_IMPL(CGSoundPalette, CEditParams, s_Table);

EGParamType CGSoundPalette::GetArrayElementType(LPCWSTR pszName)
{
    return IsSoundArray(pszName) ? EGParamType_Object : CEditParams::GetArrayElementType(pszName);
}

int CGSoundPalette::GetArraySize(LPCWSTR pszName)
{
    return IsSoundArray(pszName) ? m_arraySounds.GetCount() : CEditParams::GetArraySize(pszName);
}

bool CGSoundPalette::GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value)
{
    if (!IsSoundArray(pszName))
        return CEditParams::GetArrayElement(pszName, nIndex, value);
    // With no description at the index, the value is left unset, yet the call still answers true.
    if (CGSoundCPI* pCPI = m_arraySounds.GetAt(nIndex))
        value.SetObject(pCPI);
    return true;
}

int CGSoundPalette::AddArrayElement(LPCWSTR pszName)
{
    if (!IsSoundArray(pszName))
        return CEditParams::AddArrayElement(pszName);
    auto* pCPI = new CGSoundCPI;
    // If a default description with ID "snd_" is already present, it is refused and the Release
    // below destroys the new one, although 1 is still returned.
    InsertSound(pCPI);
    pCPI->Release();
    return 1;
}

bool CGSoundPalette::RemoveArrayElement(LPCWSTR pszName, int nIndex)
{
    if (!IsSoundArray(pszName))
        return CEditParams::RemoveArrayElement(pszName, nIndex);
    // Dropping the palette's reference destroys a description that nothing else holds, which stops
    // its sound at once.
    return m_arraySounds.ReleaseAt(nIndex);
}

bool CGSoundPalette::ClearArray(LPCWSTR pszName)
{
    if (!IsSoundArray(pszName))
        return CEditParams::ClearArray(pszName);
    m_arraySounds.ReleaseAll();
    return true;
}

} // namespace GE20
