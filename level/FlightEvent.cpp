/*
 * Shares the flight-starting kinds' fields: editor access by property name, three block pieces
 * that the kinds save and load in matching order, and a copy that clones the three event lists.
 * Each save gathers its write results in a CGRecordWriter and answers whether all went out. The
 * loads read the same fields in the same order, so changing one side without the other shifts
 * every later field.
 */
#include "level/FlightEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

CGFlightEvent::CGFlightEvent(int nEventID, LPCWSTR pszDefaultName)
    : TGEventListParams(nEventID, pszDefaultName, EGEventFrameAddr_ToCurrent, EGEventHandler_ToSystem)
{
}

SEditParamField CGFlightEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_blDelFlyLO"))
        return SEditParamField::Bool(m_blDelFlyLO);
    if (GEParams_NameEquals(pszName, u"m_blCloneFlyLO"))
        return SEditParamField::Bool(m_blCloneFlyLO);
    if (GEParams_NameEquals(pszName, u"m_blRotateFlyLO"))
        return SEditParamField::Bool(m_blRotateFlyLO);
    if (GEParams_NameEquals(pszName, u"m_blScaleFlyLO"))
        return SEditParamField::Bool(m_blScaleFlyLO);
    if (GEParams_NameEquals(pszName, u"m_nOnStartEventExec"))
        return SEditParamField::Enum(m_nOnStartEventExec, GELevel_GetEventExecEnum());
    if (GEParams_NameEquals(pszName, u"m_nOnFlyEventExec"))
        return SEditParamField::Enum(m_nOnFlyEventExec, GELevel_GetEventExecEnum());
    if (GEParams_NameEquals(pszName, u"m_nOnDropEventExec"))
        return SEditParamField::Enum(m_nOnDropEventExec, GELevel_GetEventExecEnum());
    if (GEParams_NameEquals(pszName, u"m_nSysReplaceLOAddr"))
        return SEditParamField::Enum(m_nSysReplaceLOAddr, GELevel_GetTemplateAddrEnum());
    if (GEParams_NameEquals(pszName, u"m_strSysReplaceLOID"))
        return SEditParamField::String(m_strSysReplaceLOID, u"CGString_TemplateObjectName");
    // Any other name goes on to the base event's fields.
    return TGEventListParams::FindField(pszName);
}

CGEventList* CGFlightEvent::FindEventList(LPCWSTR pszName)
{
    // The three lists the editor reaches through the event-list protocol; other names go to the
    // base, which answers null.
    if (GEParams_NameEquals(pszName, u"m_arrOnStartEventsExt"))
        return &m_arrOnStartEventsExt;
    if (GEParams_NameEquals(pszName, u"m_arrOnFlyEventsExt"))
        return &m_arrOnFlyEventsExt;
    if (GEParams_NameEquals(pszName, u"m_arrOnDropEventsExt"))
        return &m_arrOnDropEventsExt;
    return TGEventListParams::FindEventList(pszName);
}

bool CGFlightEvent::SaveFlyFlags(CGFile& file)
{
    CGRecordWriter out(file);
    // One byte per flag, in the same order LoadFlyFlags reads them.
    out.Byte(m_blDelFlyLO).Byte(m_blCloneFlyLO).Byte(m_blRotateFlyLO).Byte(m_blScaleFlyLO);
    return out.Ok();
}

void CGFlightEvent::LoadFlyFlags(CGFile& file)
{
    // No read result is checked and none is reported.
    GERecord_ReadBool(file, m_blDelFlyLO);
    GERecord_ReadBool(file, m_blCloneFlyLO);
    GERecord_ReadBool(file, m_blRotateFlyLO);
    GERecord_ReadBool(file, m_blScaleFlyLO);
}

bool CGFlightEvent::SaveFlyDropEvents(CGFile& file)
{
    CGRecordWriter out(file);
    out.Int(m_nOnFlyEventExec).Int(m_nOnDropEventExec);
    // Each list save runs whatever the earlier writes gave, since it is evaluated as an argument
    // of Also.
    out.Also(GEEventList_Save(file, m_arrOnFlyEventsExt)).Also(GEEventList_Save(file, m_arrOnDropEventsExt));
    return out.Ok();
}

bool CGFlightEvent::LoadFlyDropEvents(CGFile& file)
{
    GERecord_ReadInt(file, m_nOnFlyEventExec);
    GERecord_ReadInt(file, m_nOnDropEventExec);
    // The && skips the drop list when the fly list fails, leaving it unread; the loads append, so
    // lists already holding events keep them ahead of the loaded ones.
    return GEEventList_Load(file, m_arrOnFlyEventsExt) && GEEventList_Load(file, m_arrOnDropEventsExt);
}

bool CGFlightEvent::SaveStartAndTemplate(CGFile& file)
{
    CGRecordWriter out(file);
    out.Int(m_nOnStartEventExec).Also(GEEventList_Save(file, m_arrOnStartEventsExt));
    out.Int(m_nSysReplaceLOAddr).String(m_strSysReplaceLOID);
    return out.Ok();
}

bool CGFlightEvent::LoadStartAndTemplate(CGFile& file)
{
    GERecord_ReadInt(file, m_nOnStartEventExec);
    // A start list that does not load whole stops here, leaving the template address and name
    // unread.
    if (!GEEventList_Load(file, m_arrOnStartEventsExt))
        return false;
    GERecord_ReadInt(file, m_nSysReplaceLOAddr);
    m_strSysReplaceLOID.Read(file);
    return true;
}

void CGFlightEvent::CopyFlightFrom(const CGFlightEvent& source)
{
    m_blDelFlyLO = source.m_blDelFlyLO;
    m_blCloneFlyLO = source.m_blCloneFlyLO;
    m_blRotateFlyLO = source.m_blRotateFlyLO;
    m_blScaleFlyLO = source.m_blScaleFlyLO;
    m_nOnStartEventExec = source.m_nOnStartEventExec;
    m_nOnFlyEventExec = source.m_nOnFlyEventExec;
    m_nOnDropEventExec = source.m_nOnDropEventExec;
    // Each destination list releases its own events before taking clones, so the flight's lists
    // end as independent copies of the source's.
    GEEventList_AssignClones(m_arrOnStartEventsExt, source.m_arrOnStartEventsExt);
    GEEventList_AssignClones(m_arrOnFlyEventsExt, source.m_arrOnFlyEventsExt);
    GEEventList_AssignClones(m_arrOnDropEventsExt, source.m_arrOnDropEventsExt);
    m_nSysReplaceLOAddr = source.m_nSysReplaceLOAddr;
    m_strSysReplaceLOID.Assign(source.m_strSysReplaceLOID);
}

} // namespace GE20
