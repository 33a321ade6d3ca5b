/*
 * Gives the logic and appear events their editor property tables and their binary save, load and
 * copy. Saving chains the blocks: the base event record, then the logic block behind its own
 * version word, then, for appear events, the appear block. Loading reads in the same order, each
 * class calling its base first and stopping when the base fails. Copying takes the base part, then
 * the masks from a logic or appear source, then the appear fields only from an appear source.
 */
#include "level/LogicEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/EventEnums.h"
#include "level/LogicFlags.h"

namespace GE20
{

namespace
{

// The group rows bracket the entries; each entry name must match a string that FindField tests, or
// the editor finds no field for it.
const SEditParamEntry s_LogicEntries[] = {
    {u"Logic properties", EGParamType_GroupBegin, nullptr},
    {u"m_nOn", EGParamType_Flags, u"Flags ON"},
    {u"m_nOff", EGParamType_Flags, u"Flags OFF"},
    {u"m_nAvailableOn", EGParamType_Flags, u"Available flags ON"},
    {u"m_nAvailableOff", EGParamType_Flags, u"Available flags OFF"},
    {u"__Logic properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_LogicTable(s_LogicEntries);

const SEditParamEntry s_AppearEntries[] = {
    {u"AppearLO properties", EGParamType_GroupBegin, nullptr},
    {u"m_blAppear", EGParamType_Bool, u"Appearance"},
    {u"m_nSysAppearEffectLOAddr", EGParamType_Enum, u"Appear Effect Addr"},
    {u"m_strAppearEffectLOID", EGParamType_String, u"Appear Effect Name"},
    {u"__AppearLO properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_AppearTable(s_AppearEntries);

// Masks pass through GELevel_ConvertOldLogicFlags like the object's flag words; when the read
// fails, nMask keeps its value and is still converted.
void ReadMask(CGFile& file, int& nMask)
{
    GERecord_ReadInt(file, nMask);
    // The cast to DWORD lets a negative int, which has bit 31 set, be taken as an old record's
    // mask.
    nMask = static_cast<int>(GELevel_ConvertOldLogicFlags(static_cast<DWORD>(nMask)));
}

} // namespace

// ---- CGLogicEvent ----

CGLogicEvent::CGLogicEvent() : CGLogicEvent(EGEventID_Logic, u"logic_event_") {}

CGLogicEvent::CGLogicEvent(int nEventID, LPCWSTR pszDefaultName) : CGEvent(nEventID, pszDefaultName) {}

GE_PARAM_LIST_IMPL(CGLogicEvent, CGEvent, s_LogicTable);

SEditParamField CGLogicEvent::FindField(LPCWSTR pszName)
{
    const SEditParamFlags& flags = GELevel_GetLogicFlagTable();
    if (GEParams_NameEquals(pszName, u"m_nOn"))
        return SEditParamField::Flags(m_nOn, flags);
    if (GEParams_NameEquals(pszName, u"m_nOff"))
        return SEditParamField::Flags(m_nOff, flags);
    if (GEParams_NameEquals(pszName, u"m_nAvailableOn"))
        return SEditParamField::Flags(m_nAvailableOn, flags);
    if (GEParams_NameEquals(pszName, u"m_nAvailableOff"))
        return SEditParamField::Flags(m_nAvailableOff, flags);
    return CGEvent::FindField(pszName);
}

// The base record is written first; if it fails, no logic block follows.
bool CGLogicEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    out.Int(m_nOn);
    out.Int(m_nOff);
    out.Int(m_nAvailableOn);
    out.Int(m_nAvailableOff);
    return out.Ok();
}

bool CGLogicEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    // A version-1 block has no available masks, so m_nAvailableOn and m_nAvailableOff keep their
    // current values.
    const int nVersion = ReadKindVersion(file);
    ReadMask(file, m_nOn);
    ReadMask(file, m_nOff);
    if (nVersion >= 2)
    {
        ReadMask(file, m_nAvailableOn);
        ReadMask(file, m_nAvailableOff);
    }
    return true;
}

void CGLogicEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // CGAppearLOEvent derives from CGLogicEvent, so a source of either kind can be cast to
    // CGLogicEvent below.
    if (!IsKind(pSource, EGEventID_Logic) && !IsKind(pSource, EGEventID_AppearLO))
        return;
    const auto* pLogic = static_cast<const CGLogicEvent*>(pSource);
    m_nOn = pLogic->m_nOn;
    m_nOff = pLogic->m_nOff;
    m_nAvailableOn = pLogic->m_nAvailableOn;
    m_nAvailableOff = pLogic->m_nAvailableOff;
}

// ---- CGAppearLOEvent ----

CGAppearLOEvent::CGAppearLOEvent() : CGLogicEvent(EGEventID_AppearLO, u"appear_") {}

GE_PARAM_LIST_IMPL(CGAppearLOEvent, CGLogicEvent, s_AppearTable);

SEditParamField CGAppearLOEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_blAppear"))
        return SEditParamField::Bool(m_blAppear);
    if (GEParams_NameEquals(pszName, u"m_nSysAppearEffectLOAddr"))
        return SEditParamField::Enum(m_nSysAppearEffectLOAddr, GELevel_GetTemplateAddrEnum());
    if (GEParams_NameEquals(pszName, u"m_strAppearEffectLOID"))
        return SEditParamField::String(m_strAppearEffectLOID);
    return CGLogicEvent::FindField(pszName);
}

bool CGAppearLOEvent::SaveBinary(CGFile& file)
{
    if (!CGLogicEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    // Stored as one byte, not as the int32 word the object record uses for booleans;
    // GERecord_ReadBool reads it back.
    out.Byte(m_blAppear);
    out.Int(m_nSysAppearEffectLOAddr);
    out.String(m_strAppearEffectLOID);
    return out.Ok();
}

bool CGAppearLOEvent::LoadBinary(CGFile& file)
{
    if (!CGLogicEvent::LoadBinary(file))
        return false;
    ReadKindVersion(file);
    GERecord_ReadBool(file, m_blAppear);
    GERecord_ReadInt(file, m_nSysAppearEffectLOAddr);
    m_strAppearEffectLOID.Read(file);
    return true;
}

void CGAppearLOEvent::CopyFrom(CGEvent* pSource)
{
    // A plain logic source gives only its masks; this event's appear fields stay as they were.
    CGLogicEvent::CopyFrom(pSource);
    if (!IsKind(pSource, EGEventID_AppearLO))
        return;
    const auto* pAppear = static_cast<const CGAppearLOEvent*>(pSource);
    m_blAppear = pAppear->m_blAppear;
    m_nSysAppearEffectLOAddr = pAppear->m_nSysAppearEffectLOAddr;
    m_strAppearEffectLOID.Assign(pAppear->m_strAppearEffectLOID);
}

} // namespace GE20
