/*
 * Gives the two replace event kinds their editor parameters, binary blocks and copying. Each kind
 * has a static entry table that wraps its own fields and CGFlightEvent's flag and event-list
 * entries in one named group, and FindField maps a parameter name to the member behind it, passing
 * unknown names on to CGFlightEvent. SaveBinary writes the CGEvent block first, then the kind's
 * block at KIND_VERSION. LoadBinary reads them in the same order and skips pieces that older
 * versions lack, so any change to one method needs the same change in the other.
 */
#include "level/ReplaceLOEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{

// Passed as the second argument of SEditParamField::String for every field that holds an object
// ID; the two suffix fields are built without it.
constexpr LPCWSTR OBJECT_NAME = u"CGString_ObjectName";

// The editor lists entries in this order: the group opener, the four replace fields,
// CGFlightEvent's flag entries and event-list entries, then the closer, whose name is the opener's
// prefixed with two underscores.
constexpr auto s_ReplaceEntries = GEParams_JoinEntries(
    std::to_array<SEditParamEntry>({
        {u"ReplaceLO properties", EGParamType_GroupBegin, nullptr},
        {u"m_strReplacedLOID", EGParamType_String, u"Replaced ObjID"},
        {u"m_strNewLOID", EGParamType_String, u"New ObjID"},
        {u"m_strFlyLOID", EGParamType_String, u"Flying ObjID"},
        {u"m_blDelReplacedLO", EGParamType_Bool, u"Delete Replaced Object"},
    }),
    CGFlightEvent::FLY_FLAG_ENTRIES, CGFlightEvent::EVENT_LIST_ENTRIES,
    std::to_array<SEditParamEntry>({{u"__ReplaceLO properties", EGParamType_GroupEnd, nullptr}}));
const CEditParamTable s_ReplaceTable(s_ReplaceEntries);

// Unlike the replace table, the I-spy container field sits after the flight entries, just before
// the group closer, matching where SaveBinary writes it.
constexpr auto s_AutoEntries =
    GEParams_JoinEntries(std::to_array<SEditParamEntry>({
                             {u"AutoReplaceLO properties", EGParamType_GroupBegin, nullptr},
                             {u"m_strReplacedLOIDSuff", EGParamType_String, u"Replaced Obj Suffix"},
                             {u"m_strNewLOIDSuff", EGParamType_String, u"New Obj Suffix"},
                             {u"m_blCutPrefix", EGParamType_Bool, u"Cut Prefix"},
                             {u"m_blDelReplacedLO", EGParamType_Bool, u"Delete Replaced Object"},
                         }),
                         CGFlightEvent::FLY_FLAG_ENTRIES, CGFlightEvent::EVENT_LIST_ENTRIES,
                         std::to_array<SEditParamEntry>({
                             {u"m_strISpyListContainerID", EGParamType_String, u"ISpyList Container"},
                             {u"__AutoReplaceLO properties", EGParamType_GroupEnd, nullptr},
                         }));
const CEditParamTable s_AutoTable(s_AutoEntries);

} // namespace

// ---- CGReplaceLOEvent ----

CGReplaceLOEvent::CGReplaceLOEvent()
    : CGFlightEvent(EGEventID_ReplaceLO, u"replace_obj_event_"), m_strReplacedLOID(u"Silhouette Object"),
      m_strNewLOID(u"Icon Object"), m_strFlyLOID(u"Fly Object")
{
}

GE_PARAM_LIST_IMPL(CGReplaceLOEvent, CGFlightEvent, s_ReplaceTable);

SEditParamField CGReplaceLOEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strReplacedLOID"))
        return SEditParamField::String(m_strReplacedLOID, OBJECT_NAME);
    if (GEParams_NameEquals(pszName, u"m_strNewLOID"))
        return SEditParamField::String(m_strNewLOID, OBJECT_NAME);
    if (GEParams_NameEquals(pszName, u"m_strFlyLOID"))
        return SEditParamField::String(m_strFlyLOID, OBJECT_NAME);
    if (GEParams_NameEquals(pszName, u"m_blDelReplacedLO"))
        return SEditParamField::Bool(m_blDelReplacedLO);
    return CGFlightEvent::FindField(pszName);
}

bool CGReplaceLOEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // Always written at KIND_VERSION 3 with every piece, so a saved block never takes the shorter
    // layouts that LoadBinary still accepts.
    out.Int(KIND_VERSION).String(m_strReplacedLOID).String(m_strNewLOID).String(m_strFlyLOID);
    out.Byte(m_blDelReplacedLO).Also(SaveFlyFlags(file));
    // Also folds each piece writer's result into the writer's state, so Ok is false if any piece
    // failed.
    return out.Also(SaveFlyDropEvents(file)).Also(SaveStartAndTemplate(file)).Ok();
}

bool CGReplaceLOEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    // Version 1 blocks end after the fly flags; their fly, drop, start and template members keep
    // whatever values they held before the load.
    const int nVersion = ReadKindVersion(file);
    m_strReplacedLOID.Read(file);
    m_strNewLOID.Read(file);
    m_strFlyLOID.Read(file);
    GERecord_ReadBool(file, m_blDelReplacedLO);
    LoadFlyFlags(file);
    // Only these two pieces can fail the load; the strings and flags above are read without a
    // check.
    if (nVersion >= 2 && !LoadFlyDropEvents(file))
        return false;
    if (nVersion >= 3 && !LoadStartAndTemplate(file))
        return false;
    return true;
}

void CGReplaceLOEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // When the source is another kind, only the CGEvent fields are copied; the cast below relies
    // on this check.
    if (!IsKind(pSource, EGEventID_ReplaceLO))
        return;
    const auto* pReplace = static_cast<const CGReplaceLOEvent*>(pSource);
    m_strReplacedLOID.Assign(pReplace->m_strReplacedLOID);
    m_strNewLOID.Assign(pReplace->m_strNewLOID);
    m_strFlyLOID.Assign(pReplace->m_strFlyLOID);
    m_blDelReplacedLO = pReplace->m_blDelReplacedLO;
    CopyFlightFrom(*pReplace);
}

// ---- CGAutoReplaceLOEvent ----

CGAutoReplaceLOEvent::CGAutoReplaceLOEvent()
    : CGFlightEvent(EGEventID_AutoReplaceLO, u"autoreplace_obj_event_"),
      m_strReplacedLOIDSuff(u"Silhouette Suffix"), m_strNewLOIDSuff(u"Icon Suffix")
{
}

GE_PARAM_LIST_IMPL(CGAutoReplaceLOEvent, CGFlightEvent, s_AutoTable);

SEditParamField CGAutoReplaceLOEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strReplacedLOIDSuff"))
        return SEditParamField::String(m_strReplacedLOIDSuff);
    if (GEParams_NameEquals(pszName, u"m_strNewLOIDSuff"))
        return SEditParamField::String(m_strNewLOIDSuff);
    if (GEParams_NameEquals(pszName, u"m_blCutPrefix"))
        return SEditParamField::Bool(m_blCutPrefix);
    if (GEParams_NameEquals(pszName, u"m_blDelReplacedLO"))
        return SEditParamField::Bool(m_blDelReplacedLO);
    if (GEParams_NameEquals(pszName, u"m_strISpyListContainerID"))
        return SEditParamField::String(m_strISpyListContainerID, OBJECT_NAME);
    return CGFlightEvent::FindField(pszName);
}

bool CGAutoReplaceLOEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // The same leading fields as the replace kind, but the two version-gated extras come after the
    // flight pieces rather than between them.
    out.Int(KIND_VERSION).String(m_strReplacedLOIDSuff).String(m_strNewLOIDSuff).Byte(m_blDelReplacedLO);
    out.Also(SaveFlyFlags(file)).Also(SaveFlyDropEvents(file)).Also(SaveStartAndTemplate(file));
    out.Byte(m_blCutPrefix).String(m_strISpyListContainerID);
    return out.Ok();
}

bool CGAutoReplaceLOEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    const int nVersion = ReadKindVersion(file);
    m_strReplacedLOIDSuff.Read(file);
    m_strNewLOIDSuff.Read(file);
    GERecord_ReadBool(file, m_blDelReplacedLO);
    LoadFlyFlags(file);
    // For this kind the fly, drop, start and template pieces are present from version 1, so they
    // are read without a version check.
    if (!LoadFlyDropEvents(file) || !LoadStartAndTemplate(file))
        return false;
    // Older blocks leave m_blCutPrefix and the container ID at their current values.
    if (nVersion >= 2)
        GERecord_ReadBool(file, m_blCutPrefix);
    if (nVersion >= 3)
        m_strISpyListContainerID.Read(file);
    return true;
}

void CGAutoReplaceLOEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // A source of another kind copies only the CGEvent fields.
    if (!IsKind(pSource, EGEventID_AutoReplaceLO))
        return;
    const auto* pAuto = static_cast<const CGAutoReplaceLOEvent*>(pSource);
    m_strReplacedLOIDSuff.Assign(pAuto->m_strReplacedLOIDSuff);
    m_strNewLOIDSuff.Assign(pAuto->m_strNewLOIDSuff);
    m_blCutPrefix = pAuto->m_blCutPrefix;
    m_blDelReplacedLO = pAuto->m_blDelReplacedLO;
    m_strISpyListContainerID.Assign(pAuto->m_strISpyListContainerID);
    CopyFlightFrom(*pAuto);
}

} // namespace GE20
