/*
 * Describes the two inventory-flight event kinds to the parameter editor through entry tables and
 * name-to-field lookups, and stores, loads and copies their fields. The flight parts common to
 * both come from CGFlightEvent: its entry groups are spliced into each table, and its pieces are
 * written between the kinds' own fields.
 */
#include "level/AddToInventoryEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{

constexpr LPCWSTR OBJECT_NAME = u"CGString_ObjectName";

// Shared by both tables, so the position field sits between the fly flags and the event lists in
// each.
constexpr std::array<SEditParamEntry, 1> s_InvPosEntry = {
    {{u"m_nInvPosType", EGParamType_Enum, u"Pos Type"}}};

// Joined in order: the group's begin, the kind's own entries, then the flight entries, the
// position and the event lists, and the group's end. The end entry's name is the begin's with a
// "__" prefix.
constexpr auto s_AddEntries = GEParams_JoinEntries(
    std::to_array<SEditParamEntry>({
        {u"AddToInventory properties", EGParamType_GroupBegin, nullptr},
        {u"m_strNewLOID", EGParamType_String, u"New ObjID"},
        {u"m_strFlyLOID", EGParamType_String, u"Flying ObjID"},
    }),
    CGFlightEvent::FLY_FLAG_ENTRIES, s_InvPosEntry, CGFlightEvent::EVENT_LIST_ENTRIES,
    std::to_array<SEditParamEntry>({{u"__AddToInventory properties", EGParamType_GroupEnd, nullptr}}));
const CEditParamTable s_AddTable(s_AddEntries);

constexpr auto s_AutoEntries = GEParams_JoinEntries(
    std::to_array<SEditParamEntry>({
        {u"AutoAddToInventory properties", EGParamType_GroupBegin, nullptr},
        {u"m_strNewLOIDSuff", EGParamType_String, u"New Obj Suffix"},
    }),
    CGFlightEvent::FLY_FLAG_ENTRIES, s_InvPosEntry, CGFlightEvent::EVENT_LIST_ENTRIES,
    std::to_array<SEditParamEntry>({{u"__AutoAddToInventory properties", EGParamType_GroupEnd, nullptr}}));
const CEditParamTable s_AutoTable(s_AutoEntries);

} // namespace

// ---- CGAddToInventoryEvent ----

CGAddToInventoryEvent::CGAddToInventoryEvent()
    : CGFlightEvent(EGEventID_AddToInventory, u"add_to_inv_obj_event_"), m_strNewLOID(u"Icon Object"),
      m_strFlyLOID(u"Fly Object")
{
}

GE_PARAM_LIST_IMPL(CGAddToInventoryEvent, CGFlightEvent, s_AddTable);

SEditParamField CGAddToInventoryEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strNewLOID"))
        return SEditParamField::String(m_strNewLOID, OBJECT_NAME);
    if (GEParams_NameEquals(pszName, u"m_strFlyLOID"))
        return SEditParamField::String(m_strFlyLOID, OBJECT_NAME);
    if (GEParams_NameEquals(pszName, u"m_nInvPosType"))
        return SEditParamField::Enum(m_nInvPosType, GELevel_GetInvPosEnum());
    return CGFlightEvent::FindField(pszName);
}

bool CGAddToInventoryEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // In a chain, each call's object is evaluated before its argument (C++17). So each piece
    // CGFlightEvent writes lands after the fields to its left, in the order LoadBinary reads them.
    out.Int(KIND_VERSION).String(m_strNewLOID).String(m_strFlyLOID).Also(SaveFlyFlags(file));
    out.Int(m_nInvPosType).Also(SaveFlyDropEvents(file)).Also(SaveStartAndTemplate(file));
    return out.Ok();
}

bool CGAddToInventoryEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    const int nVersion = ReadKindVersion(file);
    m_strNewLOID.Read(file);
    m_strFlyLOID.Read(file);
    LoadFlyFlags(file);
    GERecord_ReadInt(file, m_nInvPosType);
    // Pieces are read by the block's version: a version-1 block ends at m_nInvPosType, version 2
    // adds the fly and drop piece, and version 3 adds the start and template piece. Pieces a block
    // lacks are not read here.
    if (nVersion >= 2 && !LoadFlyDropEvents(file))
        return false;
    if (nVersion >= 3 && !LoadStartAndTemplate(file))
        return false;
    return true;
}

void CGAddToInventoryEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // The base part is copied from any event; the kind's own fields only from one of the same
    // kind.
    if (!IsKind(pSource, EGEventID_AddToInventory))
        return;
    const auto* pAdd = static_cast<const CGAddToInventoryEvent*>(pSource);
    m_strNewLOID.Assign(pAdd->m_strNewLOID);
    m_strFlyLOID.Assign(pAdd->m_strFlyLOID);
    m_nInvPosType = pAdd->m_nInvPosType;
    CopyFlightFrom(*pAdd);
}

// ---- CGAutoAddToInventoryEvent ----

CGAutoAddToInventoryEvent::CGAutoAddToInventoryEvent()
    : CGFlightEvent(EGEventID_AutoAddToInventory, u"autoadd_to_inv_obj_event_"),
      m_strNewLOIDSuff(u"Icon Obj Suffix")
{
}

GE_PARAM_LIST_IMPL(CGAutoAddToInventoryEvent, CGFlightEvent, s_AutoTable);

SEditParamField CGAutoAddToInventoryEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strNewLOIDSuff"))
        return SEditParamField::String(m_strNewLOIDSuff, OBJECT_NAME);
    if (GEParams_NameEquals(pszName, u"m_nInvPosType"))
        return SEditParamField::Enum(m_nInvPosType, GELevel_GetInvPosEnum());
    return CGFlightEvent::FindField(pszName);
}

bool CGAutoAddToInventoryEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION).String(m_strNewLOIDSuff).Also(SaveFlyFlags(file)).Int(m_nInvPosType);
    return out.Also(SaveFlyDropEvents(file)).Also(SaveStartAndTemplate(file)).Ok();
}

bool CGAutoAddToInventoryEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    // The version is read and not looked at: every piece is read whatever it says.
    ReadKindVersion(file);
    m_strNewLOIDSuff.Read(file);
    LoadFlyFlags(file);
    GERecord_ReadInt(file, m_nInvPosType);
    // Short-circuits: the start and template piece is not read when the fly and drop piece fails.
    return LoadFlyDropEvents(file) && LoadStartAndTemplate(file);
}

void CGAutoAddToInventoryEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    if (!IsKind(pSource, EGEventID_AutoAddToInventory))
        return;
    const auto* pAuto = static_cast<const CGAutoAddToInventoryEvent*>(pSource);
    m_strNewLOIDSuff.Assign(pAuto->m_strNewLOIDSuff);
    m_nInvPosType = pAuto->m_nInvPosType;
    CopyFlightFrom(*pAuto);
}

} // namespace GE20
