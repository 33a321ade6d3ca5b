/*
 * A sound placed in a level. It owns one CGSoundCPI description, and the object's name is that
 * description's ID. Sound events play or stop the sound. The record holds the position and the
 * description's flags, type, ID and file name. After loading, the sound is created and auto-plays
 * when its flag asks. In the property interface, the names in s_SoundParams are forwarded to the
 * description, s_Table lists entries after the base's own, and m_vPos is the one field kept here.
 */
#include "objects/SndLevelObject.h"

#include <cstdint>

#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "level/SoundEvent.h"
#include "sound/GSndManager.h"
#include "sound/SoundCPI.h"

namespace GE20
{

namespace
{

enum EParam
{
    // Matches the position of "m_vPos" in s_Entries, counting the group opener as 0.
    EParam_Pos = 4,
};

// The listed entries; the sound description answers for its own (their types and labels are its).
const SEditParamEntry s_Entries[] = {
    {u"SndLevelObject", EGParamType_GroupBegin, nullptr},
    {u"m_strFilename", EGParamType_FileName, u"Filename"},
    {u"m_dwSndType", EGParamType_Enum, u"Sound Type"},
    {u"m_dwSndFlags", EGParamType_Flags, u"Sound Flags"},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_btnSoundPlay", EGParamType_Button, u"Play"},
    {u"m_btnSoundStop", EGParamType_Button, u"Stop"},
    {u"__Snd Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// The sound description's properties; its ID is not listed.
const LPCWSTR s_SoundParams[] = {u"m_strID",      u"m_strFilename",  u"m_dwSndType",
                                 u"m_dwSndFlags", u"m_btnSoundPlay", u"m_btnSoundStop"};

} // namespace

// The object owns the description from construction until the destructor releases it.
CGSndLevelObject::CGSndLevelObject() : m_pSound(new CGSoundCPI())
{
    m_nCLSID = EGLevObjClass_Snd;
    m_nFlags = EGLevObjFlag_Enable;
    m_nAvailableFlags = EGLevObjFlag_Enable;
    m_nInventoryCategory = EGLevObjInventoryCategory_NoArrangeableItems;
    // The name is stored as the sound description's ID.
    SetName(u"snd_");
}

CGSndLevelObject::~CGSndLevelObject()
{
    CGSndLevelObject::Clear();
    m_pSound->Release();
}

void CGSndLevelObject::Clear()
{
    m_pSound->Clear();
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    CGLevelObject::Clear();
}

LPCWSTR CGSndLevelObject::GetName()
{
    return m_pSound->m_strID.GetText();
}

void CGSndLevelObject::SetName(LPCWSTR pszName)
{
    m_pSound->SetID(pszName);
}

void CGSndLevelObject::AttachResources(CGERenderer*, CGSndManager* pSndManager)
{
    GERef_Set(m_pSound->m_pManager, pSndManager);
}

bool CGSndLevelObject::OnEvent(CGEvent* pEvent)
{
    if (!pEvent || pEvent->GetEventID() != EGEventID_Sound)
        return CGLevelObject::OnEvent(pEvent);
    // Without a created sound, the event is left unprocessed and false is returned. Unknown
    // commands do the same.
    if (!m_pSound->m_pSound)
        return false;
    switch (static_cast<CGSoundEvent*>(pEvent)->m_nCmdID)
    {
    case EGSoundEventCmd_Play:
        m_pSound->Play();
        break;
    case EGSoundEventCmd_Stop:
        m_pSound->Stop();
        break;
    default:
        return false;
    }
    pEvent->SetProcessed(true);
    return true;
}

bool CGSndLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // Order: version, position, flags, type, ID, file name. LoadBinary reads in the same order.
    out.Int(VERSION).Vector3(m_vPos).Dword(m_pSound->m_dwSndFlags).Int(m_pSound->m_dwSndType);
    out.String(m_pSound->m_strID).String(m_pSound->m_strFilename);
    return out.Ok();
}

bool CGSndLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    // The version is read but selects nothing.
    std::int32_t nVersion = 0;
    in.Int(nVersion).Vector3(m_vPos).Dword(m_pSound->m_dwSndFlags).Int(m_pSound->m_dwSndType);
    in.String(m_pSound->m_strID).String(m_pSound->m_strFilename);
    // The manager is attached before CreateSound, and an auto-play sound starts as soon as it is
    // loaded.
    GERef_Set(m_pSound->m_pManager, pSndManager);
    m_pSound->CreateSound();
    if (m_pSound->m_dwSndFlags & GESNDCPI_AUTO_PLAY)
        m_pSound->Play();
    return in.Ok();
}

// ---- Property interface -----------------------------------------------------------------------

bool CGSndLevelObject::IsSoundParam(LPCWSTR pszName)
{
    for (LPCWSTR pszSoundParam : s_SoundParams)
        if (GEParams_NameEquals(pszName, pszSoundParam))
            return true;
    return false;
}

int CGSndLevelObject::GetParamCount()
{
    // The count includes the group opener and closer of s_Table.
    return CGLevelObject::GetParamCount() + s_Table.GetCount();
}

LPCWSTR CGSndLevelObject::GetParamName(int nIndex)
{
    const int nBase = CGLevelObject::GetParamCount();
    // Example: with 10 base properties, index 12 is table entry 2, "m_dwSndType".
    return nIndex < nBase ? CGLevelObject::GetParamName(nIndex) : s_Table.GetName(nIndex - nBase);
}

EGParamType CGSndLevelObject::GetParamType(LPCWSTR pszName)
{
    // Sound-description names are checked first, so their types come from the description, not
    // from s_Table.
    if (IsSoundParam(pszName))
        return m_pSound->GetParamType(pszName);
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    return pEntry ? pEntry->nType : CGLevelObject::GetParamType(pszName);
}

LPCWSTR CGSndLevelObject::GetParamDisplayName(LPCWSTR pszName)
{
    if (IsSoundParam(pszName))
        return m_pSound->GetParamDisplayName(pszName);
    LPCWSTR pszDisplay = s_Table.GetDisplayName(pszName);
    return pszDisplay ? pszDisplay : CGLevelObject::GetParamDisplayName(pszName);
}

bool CGSndLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (IsSoundParam(pszName))
        return m_pSound->SetParam(pszName, value);
    // Everything not in s_SoundParams goes to the base, m_vPos included.
    return CGLevelObject::SetParam(pszName, value);
}

bool CGSndLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (IsSoundParam(pszName))
        return m_pSound->GetParam(pszName, value);
    return CGLevelObject::GetParam(pszName, value);
}

SEditParamField CGSndLevelObject::FindField(LPCWSTR pszName)
{
    // Only the position is mapped to a field here.
    return s_Table.IndexOf(pszName) == EParam_Pos ? SEditParamField::Vector3(m_vPos)
                                                  : CGLevelObject::FindField(pszName);
}

int CGSndLevelObject::GetEnumCount(LPCWSTR pszName)
{
    // Enum and flag queries follow the same split: description names to the description, all
    // others to the base.
    return IsSoundParam(pszName) ? m_pSound->GetEnumCount(pszName) : CGLevelObject::GetEnumCount(pszName);
}

int CGSndLevelObject::GetEnumValueType(LPCWSTR pszName)
{
    return IsSoundParam(pszName) ? m_pSound->GetEnumValueType(pszName)
                                 : CGLevelObject::GetEnumValueType(pszName);
}

const LPCWSTR* CGSndLevelObject::GetEnumNames(LPCWSTR pszName)
{
    return IsSoundParam(pszName) ? m_pSound->GetEnumNames(pszName) : CGLevelObject::GetEnumNames(pszName);
}

const int* CGSndLevelObject::GetEnumValues(LPCWSTR pszName)
{
    return IsSoundParam(pszName) ? m_pSound->GetEnumValues(pszName) : CGLevelObject::GetEnumValues(pszName);
}

int CGSndLevelObject::GetFlagCount(LPCWSTR pszName)
{
    return IsSoundParam(pszName) ? m_pSound->GetFlagCount(pszName) : CGLevelObject::GetFlagCount(pszName);
}

const LPCWSTR* CGSndLevelObject::GetFlagNames(LPCWSTR pszName)
{
    return IsSoundParam(pszName) ? m_pSound->GetFlagNames(pszName) : CGLevelObject::GetFlagNames(pszName);
}

const DWORD* CGSndLevelObject::GetFlagValues(LPCWSTR pszName)
{
    return IsSoundParam(pszName) ? m_pSound->GetFlagValues(pszName) : CGLevelObject::GetFlagValues(pszName);
}

} // namespace GE20
