/*
 * Gives the channel-data event its editor properties, its binary block and its copy. The channel
 * id is found through FindField. The payload is found through FindChanelData, which
 * TGChanelDataParams uses to answer the Object-typed property. Any other name falls through to the
 * base. SaveBinary and LoadBinary let CGEvent handle its part first, then the kind block, whose
 * payload goes through the optional-datum helpers. The event owns m_pChanelData: the destructor
 * releases it and CopyFrom replaces it with a clone.
 */
#include "level/ChanelDataEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{
const SEditParamEntry s_Entries[] = {
    {u"ChanelData properties", EGParamType_GroupBegin, nullptr},
    {u"m_strChanelID", EGParamType_String, u"Chanel ID"},
    {u"m_pChanelData", EGParamType_Object, u"Chanel Data"},
    {u"__ChanelData properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);
} // namespace

CGChanelDataEvent::CGChanelDataEvent()
    : TGChanelDataParams(EGEventID_ChanelData, u"chanel_event_", EGEventFrameAddr_ToSystem,
                         EGEventHandler_ToSystem)
{
}

CGChanelDataEvent::~CGChanelDataEvent()
{
    // Releases the event's reference to its payload.
    GERef_Reset(m_pChanelData);
}

GE_PARAM_LIST_IMPL(CGChanelDataEvent, TGChanelDataParams<CGEvent>, s_Table);

SEditParamField CGChanelDataEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strChanelID"))
        return SEditParamField::String(m_strChanelID);
    return TGChanelDataParams::FindField(pszName);
}

// Only m_pChanelData is a channel-data property here; every other name goes to the base, so
// TGChanelDataParams falls back to CBase for it.
CGChanelData** CGChanelDataEvent::FindChanelData(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_pChanelData") ? &m_pChanelData
                                                          : TGChanelDataParams::FindChanelData(pszName);
}

bool CGChanelDataEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    out.String(m_strChanelID);
    // Folds the result of writing the presence word and payload into the writer's status, so a
    // payload that fails to write makes SaveBinary answer false.
    out.Also(GEChanel_WriteOptional(file, m_pChanelData));
    return out.Ok();
}

bool CGChanelDataEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    // The block version is read but not tested; there is one layout.
    ReadKindVersion(file);
    m_strChanelID.Read(file);
    // The result rests on the payload alone. A present payload that fails to load leaves
    // m_pChanelData as it was and answers false.
    return GEChanel_ReadOptional(file, m_pChanelData);
}

void CGChanelDataEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // The base part is copied from any source; the kind fields only from another channel-data
    // event, which makes the static_cast below valid.
    if (!IsKind(pSource, EGEventID_ChanelData))
        return;
    const auto* pChanel = static_cast<const CGChanelDataEvent*>(pSource);
    m_strChanelID.Assign(pChanel->m_strChanelID);
    // Cloned rather than shared, so each event owns its own payload; a source with none leaves
    // this event with none.
    GEChanel_AssignClone(m_pChanelData, pChanel->m_pChanelData);
}

} // namespace GE20
