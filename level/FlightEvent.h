#pragma once
// CGFlightEvent: what the four kinds that start flights share (replace, add to inventory, and their
// automatic forms): the flags handed to the replace handler, three lists of further events sent when
// the flight starts, while it flies and when it lands, how each list combines with the replace
// template's own list, and how that template is found. The system executes these kinds by starting a
// replace handler.
//
// The kinds write the shared fields in three pieces of their blocks:
//   fly flags:       one byte each m_blDelFlyLO, m_blCloneFlyLO, m_blRotateFlyLO, m_blScaleFlyLO;
//   fly and drop:    int32 m_nOnFlyEventExec, int32 m_nOnDropEventExec, fly events, drop events;
//   start, template: int32 m_nOnStartEventExec, start events, int32 m_nSysReplaceLOAddr,
//                    m_strSysReplaceLOID;
// each event list an int32 count and that many event records.

#include <array>

#include "level/EventEnums.h"
#include "level/EventListParams.h"

namespace GE20
{

class CGFlightEvent : public TGEventListParams<CGEvent>
{
public:
    // The property entries of the four fly flags, and of the three execution types with their event
    // lists and the template address and name, as each kind lists them (GEParams_JoinEntries).
    static constexpr std::array<SEditParamEntry, 4> FLY_FLAG_ENTRIES = {{
        {u"m_blDelFlyLO", EGParamType_Bool, u"Delete Flying Object"},
        {u"m_blCloneFlyLO", EGParamType_Bool, u"Clone Flying Object"},
        {u"m_blRotateFlyLO", EGParamType_Bool, u"Rotate Flying Object"},
        {u"m_blScaleFlyLO", EGParamType_Bool, u"Scale Flying Object"},
    }};
    static constexpr std::array<SEditParamEntry, 8> EVENT_LIST_ENTRIES = {{
        {u"m_nOnStartEventExec", EGParamType_Enum, u"Extended OnStartEvents Exec Type"},
        {u"m_arrOnStartEventsExt", EGParamType_Array, u"Extended OnStartEvents"},
        {u"m_nOnFlyEventExec", EGParamType_Enum, u"Extended OnFlyEvents Exec Type"},
        {u"m_arrOnFlyEventsExt", EGParamType_Array, u"Extended OnFlyEvents"},
        {u"m_nOnDropEventExec", EGParamType_Enum, u"Extended OnDropEvents Exec Type"},
        {u"m_arrOnDropEventsExt", EGParamType_Array, u"Extended OnDropEvents"},
        {u"m_nSysReplaceLOAddr", EGParamType_Enum, u"Sys ReplaceLO Addr"},
        {u"m_strSysReplaceLOID", EGParamType_String, u"SysReplaceLOID"},
    }};

    bool m_blDelFlyLO = true;
    // A clone flies and the object itself stays.
    bool m_blCloneFlyLO = false;
    bool m_blRotateFlyLO = true;
    bool m_blScaleFlyLO = true;
    int m_nOnStartEventExec = EGEventExec_NotExecute;
    CGEventList m_arrOnStartEventsExt;
    int m_nOnFlyEventExec = EGEventExec_NotExecute;
    CGEventList m_arrOnFlyEventsExt;
    int m_nOnDropEventExec = EGEventExec_NotExecute;
    CGEventList m_arrOnDropEventsExt;
    int m_nSysReplaceLOAddr = EGEventTemplateAddr_Default;
    // The replace template's name ("replace_default" when the address is "Default" and no name is
    // given).
    CGString m_strSysReplaceLOID;

protected:
    // Routed To Current / To System.
    CGFlightEvent(int nEventID, LPCWSTR pszDefaultName);

    // The shared properties: the four fly flags, the three execution types and event lists, and the
    // template address and name.
    SEditParamField FindField(LPCWSTR pszName) override;
    CGEventList* FindEventList(LPCWSTR pszName) override;

    // The saves answer whether every write went out.
    bool SaveFlyFlags(CGFile& file);
    void LoadFlyFlags(CGFile& file);
    bool SaveFlyDropEvents(CGFile& file);
    // False when an event list does not load whole.
    bool LoadFlyDropEvents(CGFile& file);
    bool SaveStartAndTemplate(CGFile& file);
    bool LoadStartAndTemplate(CGFile& file);

    // Copies the shared fields; the event lists become clones of the source's.
    void CopyFlightFrom(const CGFlightEvent& source);
};

} // namespace GE20
