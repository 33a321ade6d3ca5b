/*
 * Gives the target-list event its editor fields, its binary block and its copy. The names live in
 * m_arrTargets, which the editor reaches through FindStringList and not FindField. Loading and
 * copying both append to the list, so an event that already holds names ends up with both sets.
 */
#include "level/TargetListEvent.h"

#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"TargetList properties", EGParamType_GroupBegin, nullptr},
    {u"m_nCmd", EGParamType_Enum, u"Command"},
    {u"m_arrTargets", EGParamType_Array, u"TargetList"},
    {u"__TargetList properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

const LPCWSTR s_CmdNames[] = {u"Add Target List", u"Del Target List"};
const int s_CmdValues[] = {EGTargetListCmd_Add, EGTargetListCmd_Del};
const SEditParamEnum s_CmdEnum = GEParams_MakeEnum(s_CmdNames, s_CmdValues);

} // namespace

CGTargetListEvent::CGTargetListEvent() : CGEvent(EGEventID_TargetList, u"targetlist_event_") {}

GE_PARAM_LIST_IMPL(CGTargetListEvent, CGEvent, s_Table);

SEditParamField CGTargetListEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_nCmd"))
        return SEditParamField::Enum(m_nCmd, s_CmdEnum);
    return CGEvent::FindField(pszName);
}

CGStringArray* CGTargetListEvent::FindStringList(LPCWSTR pszName, bool* pblSettable)
{
    if (!GEParams_NameEquals(pszName, u"m_arrTargets"))
        return CGEvent::FindStringList(pszName, pblSettable);
    // The caller may pass null when it does not ask whether elements can be set.
    if (pblSettable)
        *pblSettable = false;
    return &m_arrTargets;
}

bool CGTargetListEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    out.Int(m_nCmd);
    // The count precedes the names so that LoadBinary can check it against the rest of the file
    // before reading any.
    out.Int(m_arrTargets.GetCount());
    for (CGString* pName : m_arrTargets)
        out.String(*pName);
    return out.Ok();
}

bool CGTargetListEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    ReadKindVersion(file);
    GERecord_ReadInt(file, m_nCmd);
    std::int32_t nCount = 0;
    GERecord_ReadInt(file, nCount);
    // Each name takes at least its count word.
    if (!GERecord_CountFits(file, nCount, 4))
    {
        // For example, a count of 10 needs at least 40 bytes left; with fewer, nothing is appended
        // and the load fails.
        GELog_Print(
            nullptr,
            u"CGTargetListEvent::LoadBinary( <%s> ) ->> %d target names cannot fit in the rest of the file",
            m_strEventName.GetText(), nCount);
        return false;
    }
    for (std::int32_t i = 0; i < nCount; ++i)
    {
        CGString strName;
        strName.Read(file);
        m_arrTargets.AppendString(strName.GetText());
    }
    return true;
}

void CGTargetListEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // Only another target-list event supplies the command and names. Its names follow any the
    // event already holds, so two names copied onto three give five.
    if (!IsKind(pSource, EGEventID_TargetList))
        return;
    const auto* pList = static_cast<const CGTargetListEvent*>(pSource);
    m_nCmd = pList->m_nCmd;
    GELevel_AppendStrings(m_arrTargets, pList->m_arrTargets);
}

} // namespace GE20
