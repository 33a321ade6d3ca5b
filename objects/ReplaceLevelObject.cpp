/*
 * Template settings for the replace flight: the param table lists three event lists, the flight
 * numbers and four flag sets, FindField and FindEventList map table positions to fields, and the
 * two Landed methods compute how a landing changes a flown object's flags. CopyFrom and the record
 * carry the same settings; the record gates the two phase switches on its version, so older
 * records still load.
 */
#include "objects/ReplaceLevelObject.h"

#include <cstdint>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicFlags.h"

namespace GE20
{

namespace
{

// Values are table positions: entry 0 is the group start, so the first real entry is 1, and the
// order must match s_Entries.
enum EParam
{
    EParam_StartEvents = 1,
    EParam_FlyEvents,
    EParam_DropEvents,
    EParam_FlySin,
    EParam_FlyingSpeed,
    EParam_AngleSpeed,
    EParam_Scale,
    EParam_Fly,
    EParam_FlagsOn,
    EParam_FlagsOff,
    EParam_AvailableFlagsOn,
    EParam_AvailableFlagsOff,
    EParam_Help,
};

const SEditParamEntry s_Entries[] = {
    {u"Replace Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_arrOnStartEvents", EGParamType_Array, u"Array of start events"},
    {u"m_arrOnFlyEvents", EGParamType_Array, u"Array of flight events"},
    {u"m_arrOnDropEvents", EGParamType_Array, u"Array of drop events"},
    {u"m_blFlySin", EGParamType_Bool, u"Sin change speed"},
    {u"m_fFlyingSpeed", EGParamType_Float, u"Flying Speed"},
    {u"m_fAngleSpeed", EGParamType_Float, u"Angle Speed"},
    {u"m_blScale", EGParamType_Bool, u"Enable Scale State"},
    {u"m_blFly", EGParamType_Bool, u"Enable Fly State"},
    {u"m_nFlyLOFlagsOn", EGParamType_Flags, u"On Drop FlyLO flags ON"},
    {u"m_nFlyLOFlagsOff", EGParamType_Flags, u"On Drop FlyLO flags OFF"},
    {u"m_nFlyLOAvailableFlagsOn", EGParamType_Flags, u"On Drop FlyLO available flags ON"},
    {u"m_nFlyLOAvailableFlagsOff", EGParamType_Flags, u"On Drop FlyLO available flags OFF"},
    {u"str_help", EGParamType_HelpText, u"Help"},
    {u"__Replace Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// A landed object always becomes available to fade out.
constexpr DWORD LANDED_AVAILABLE = EGLevObjFlag_AlphaFadeOut;

} // namespace

GE_PARAM_LIST_IMPL(CGReplaceLevelObject, TGEventListParams<CGSysHandlerLevelObject>, s_Table);

CGReplaceLevelObject::CGReplaceLevelObject()
{
    m_nCLSID = EGLevObjClass_Replace;
    SetName(u"replace_");
}

DWORD CGReplaceLevelObject::LandedAvailableFlags(DWORD dwAvailable) const
{
    // The off set is applied last, so a bit in both sets ends cleared, even the fade-out bit.
    // Example: available 0b0001, on 0b0110, off 0b0100 give 0b0011 plus the fade-out bit.
    return (dwAvailable | m_nFlyLOAvailableFlagsOn | LANDED_AVAILABLE) & ~m_nFlyLOAvailableFlagsOff;
}

DWORD CGReplaceLevelObject::LandedFlags(DWORD dwFlags, DWORD dwAvailable) const
{
    // On bits and Visible are added only where available, and off bits are removed only where
    // available. Example, with Visible not available: flags 0b1000, available 0b0110, on 0b0011,
    // off 0b0100 give 0b1000 | 0b0010, then lose 0b0100, ending at 0b1010.
    return (dwFlags | ((m_nFlyLOFlagsOn | EGLevObjFlag_Visible) & dwAvailable)) &
           ~(m_nFlyLOFlagsOff & dwAvailable);
}

void CGReplaceLevelObject::CopyFrom(CGLevelObject* pSource)
{
    CGSysHandlerLevelObject::CopyFrom(pSource);
    // A null source, or one of another class, gets only the base copy.
    if (!pSource || pSource->GetObjectClass() != EGLevObjClass_Replace)
        return;
    auto* pReplace = static_cast<CGReplaceLevelObject*>(pSource);
    // The source's events are cloned onto the end of these lists; events already here stay.
    GEEventList_AppendClones(m_arrOnStartEvents, pReplace->m_arrOnStartEvents);
    GEEventList_AppendClones(m_arrOnFlyEvents, pReplace->m_arrOnFlyEvents);
    GEEventList_AppendClones(m_arrOnDropEvents, pReplace->m_arrOnDropEvents);
    m_blFlySin = pReplace->m_blFlySin;
    m_fFlyingSpeed = pReplace->m_fFlyingSpeed;
    m_fAngleSpeed = pReplace->m_fAngleSpeed;
    m_nFlyLOFlagsOn = pReplace->m_nFlyLOFlagsOn;
    m_nFlyLOFlagsOff = pReplace->m_nFlyLOFlagsOff;
    m_nFlyLOAvailableFlagsOn = pReplace->m_nFlyLOAvailableFlagsOn;
    m_nFlyLOAvailableFlagsOff = pReplace->m_nFlyLOAvailableFlagsOff;
    m_blScale = pReplace->m_blScale;
    m_blFly = pReplace->m_blFly;
}

CGLevelObject* CGReplaceLevelObject::Clone()
{
    auto* pClone = new CGReplaceLevelObject();
    pClone->CopyFrom(this);
    return pClone;
}

bool CGReplaceLevelObject::SaveBinary(CGFile& file)
{
    if (!CGSysHandlerLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION);
    // The event lists write straight to the file between the writer's fields, so this order is the
    // record order LoadBinary reads back.
    out.Also(GEEventList_SaveWithPresence(file, m_arrOnStartEvents));
    out.Also(GEEventList_SaveWithPresence(file, m_arrOnFlyEvents));
    out.Also(GEEventList_SaveWithPresence(file, m_arrOnDropEvents));
    out.Byte(m_blFlySin).Float(m_fFlyingSpeed).Float(m_fAngleSpeed);
    out.Dword(m_nFlyLOFlagsOn).Dword(m_nFlyLOFlagsOff).Dword(m_nFlyLOAvailableFlagsOn);
    out.Dword(m_nFlyLOAvailableFlagsOff).Byte(m_blScale).Byte(m_blFly);
    return out.Ok();
}

bool CGReplaceLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGSysHandlerLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    // The events are read in the order they were saved; a failure in any of them stops the read
    // before the numbers.
    if (!in.Int(nVersion).Ok() || !GEEventList_LoadWithPresence(file, m_arrOnStartEvents) ||
        !GEEventList_LoadWithPresence(file, m_arrOnFlyEvents) ||
        !GEEventList_LoadWithPresence(file, m_arrOnDropEvents))
        return false;
    in.Byte(m_blFlySin).Float(m_fFlyingSpeed).Float(m_fAngleSpeed);
    in.Dword(m_nFlyLOFlagsOn).Dword(m_nFlyLOFlagsOff).Dword(m_nFlyLOAvailableFlagsOn);
    in.Dword(m_nFlyLOAvailableFlagsOff);
    // Older records lack these bytes, so the switches keep their current values, true on a new
    // object.
    if (nVersion >= 2)
        in.Byte(m_blScale);
    if (nVersion >= 3)
        in.Byte(m_blFly);
    // One status check covers the flight numbers and flag sets read above.
    return in.Ok();
}

SEditParamField CGReplaceLevelObject::FindField(LPCWSTR pszName)
{
    // The four flag sets are shown against the logic flag table; names not in the table go to the
    // system handler.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_FlySin:
        return SEditParamField::Bool(m_blFlySin);
    case EParam_FlyingSpeed:
        return SEditParamField::Float(m_fFlyingSpeed);
    case EParam_AngleSpeed:
        return SEditParamField::Float(m_fAngleSpeed);
    case EParam_Scale:
        return SEditParamField::Bool(m_blScale);
    case EParam_Fly:
        return SEditParamField::Bool(m_blFly);
    case EParam_FlagsOn:
        return SEditParamField::Flags(m_nFlyLOFlagsOn, GELevel_GetLogicFlagTable());
    case EParam_FlagsOff:
        return SEditParamField::Flags(m_nFlyLOFlagsOff, GELevel_GetLogicFlagTable());
    case EParam_AvailableFlagsOn:
        return SEditParamField::Flags(m_nFlyLOAvailableFlagsOn, GELevel_GetLogicFlagTable());
    case EParam_AvailableFlagsOff:
        return SEditParamField::Flags(m_nFlyLOAvailableFlagsOff, GELevel_GetLogicFlagTable());
    case EParam_Help:
        return SEditParamField::HelpText(u"Имя по умолчанию replace_default");
    default:
        return CGSysHandlerLevelObject::FindField(pszName);
    }
}

bool CGReplaceLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nIndex = s_Table.IndexOf(pszName);
    // Relies on the four flag entries being adjacent in EParam. A Flags value for one of the four
    // sets is passed on as an Int value of the same bits; anything else goes to the event-list
    // params.
    if (nIndex >= EParam_FlagsOn && nIndex <= EParam_AvailableFlagsOff && value.m_nType == EGParamType_Flags)
    {
        const SEditParamField field = FindField(pszName);
        CEditParamValue asInt;
        asInt.SetInt(value.m_nValue);
        return field.Set(asInt);
    }
    return TGEventListParams::SetParam(pszName, value);
}

CGEventList* CGReplaceLevelObject::FindEventList(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    // Each name maps to its own list; other names go to the event-list params' own lookup.
    case EParam_StartEvents:
        return &m_arrOnStartEvents;
    case EParam_FlyEvents:
        return &m_arrOnFlyEvents;
    case EParam_DropEvents:
        return &m_arrOnDropEvents;
    default:
        return TGEventListParams::FindEventList(pszName);
    }
}

} // namespace GE20
