/*
 * Implements the command string event: its two words are bound to the editor through the property
 * table and FindField, written after the common event block with kind version 2, and copied
 * between events. LoadBinary mirrors SaveBinary field for field but skips the second word for
 * version-1 records.
 */
#include "level/CmdStringEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{
const SEditParamEntry s_Entries[] = {
    {u"Command string properties", EGParamType_GroupBegin, nullptr},
    {u"m_strCmdID", EGParamType_String, u"Command String"},
    {u"m_strSecondCmdID", EGParamType_String, u"Command 2 String"},
    {u"__Command string properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);
} // namespace

CGCmdStringEvent::CGCmdStringEvent() : CGEvent(EGEventID_CmdString, u"cmdstr_event_") {}

GE_PARAM_LIST_IMPL(CGCmdStringEvent, CGEvent, s_Table);

SEditParamField CGCmdStringEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strCmdID"))
        return SEditParamField::String(m_strCmdID);
    if (GEParams_NameEquals(pszName, u"m_strSecondCmdID"))
        return SEditParamField::String(m_strSecondCmdID);
    return CGEvent::FindField(pszName);
}

bool CGCmdStringEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    out.String(m_strCmdID);
    out.String(m_strSecondCmdID);
    return out.Ok();
}

// A version-1 record ends after m_strCmdID, so m_strSecondCmdID keeps whatever value it held
// before the load.
bool CGCmdStringEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    const int nVersion = ReadKindVersion(file);
    m_strCmdID.Read(file);
    if (nVersion >= 2)
        m_strSecondCmdID.Read(file);
    return true;
}

// The common fields are copied from any event; the two words are copied only when the source is
// also a command string event, which is what makes the static_cast below valid.
void CGCmdStringEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    if (!IsKind(pSource, EGEventID_CmdString))
        return;
    const auto* pCmd = static_cast<const CGCmdStringEvent*>(pSource);
    m_strCmdID.Assign(pCmd->m_strCmdID);
    m_strSecondCmdID.Assign(pCmd->m_strSecondCmdID);
}

} // namespace GE20
