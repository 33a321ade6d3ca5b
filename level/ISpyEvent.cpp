/*
 * Gives the I-spy event its editable parameters, its binary block and its copying. The parameter
 * table names five fields in one group. FindField maps each of those names to a typed reference to
 * the member and hands any other name to CGEvent. SaveBinary and LoadBinary handle the base block
 * first, then this kind's block in one fixed order. Loading leaves the current values in fields
 * that are newer than the stored version.
 */
#include "level/ISpyEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{
// The GroupBegin and GroupEnd rows bracket the five fields. The end row's name is the group name
// with two leading underscores, and neither row has a display name.
const SEditParamEntry s_Entries[] = {
    {u"ISpy properties", EGParamType_GroupBegin, nullptr},
    {u"m_nSubSetElementsCount", EGParamType_Int, u"Subset Elements Count"},
    {u"m_blGenerateRootStrings", EGParamType_Bool, u"Generate Root TextString"},
    {u"m_strISpyContainerID", EGParamType_String, u"ISpy Container ID"},
    {u"m_strTemplateStringName", EGParamType_String, u"Template TextString Name"},
    {u"m_strNumberObjectID", EGParamType_String, u"Number Object ID"},
    {u"__ISpy properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);
} // namespace

CGISpyEvent::CGISpyEvent()
    : CGEvent(EGEventID_ISpy, u"ispy_event_", EGEventFrameAddr_ToCurrent, EGEventHandler_ToFrame)
{
}

GE_PARAM_LIST_IMPL(CGISpyEvent, CGEvent, s_Table);

SEditParamField CGISpyEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_nSubSetElementsCount"))
        return SEditParamField::Int(m_nSubSetElementsCount);
    if (GEParams_NameEquals(pszName, u"m_blGenerateRootStrings"))
        return SEditParamField::Bool(m_blGenerateRootStrings);
    // The two object ID fields pass CGString_ObjectName as the string's type name; the template
    // name field passes none.
    if (GEParams_NameEquals(pszName, u"m_strISpyContainerID"))
        return SEditParamField::String(m_strISpyContainerID, u"CGString_ObjectName");
    if (GEParams_NameEquals(pszName, u"m_strTemplateStringName"))
        return SEditParamField::String(m_strTemplateStringName);
    if (GEParams_NameEquals(pszName, u"m_strNumberObjectID"))
        return SEditParamField::String(m_strNumberObjectID, u"CGString_ObjectName");
    return CGEvent::FindField(pszName);
}

bool CGISpyEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // The write order differs from the parameter table: the bool and the template name come first,
    // then the fields in the order of the versions that added them. LoadBinary depends on this
    // order.
    out.Int(KIND_VERSION);
    out.Byte(m_blGenerateRootStrings);
    out.String(m_strTemplateStringName);
    out.Int(m_nSubSetElementsCount);
    out.String(m_strISpyContainerID);
    out.String(m_strNumberObjectID);
    return out.Ok();
}

bool CGISpyEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    // A version 1 block holds only the bool and the template name. For example, a version 3 block
    // also reads the count and the container ID but leaves m_strNumberObjectID as it was before
    // the load.
    const int nVersion = ReadKindVersion(file);
    GERecord_ReadBool(file, m_blGenerateRootStrings);
    m_strTemplateStringName.Read(file);
    if (nVersion >= 2)
        GERecord_ReadInt(file, m_nSubSetElementsCount);
    if (nVersion >= 3)
        m_strISpyContainerID.Read(file);
    if (nVersion >= 4)
        m_strNumberObjectID.Read(file);
    return true;
}

void CGISpyEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // The base fields are copied from any source. The I-spy fields are copied only from a source
    // of the I-spy kind, which is what makes the static_cast below valid.
    if (!IsKind(pSource, EGEventID_ISpy))
        return;
    const auto* pISpy = static_cast<const CGISpyEvent*>(pSource);
    m_nSubSetElementsCount = pISpy->m_nSubSetElementsCount;
    m_blGenerateRootStrings = pISpy->m_blGenerateRootStrings;
    m_strISpyContainerID.Assign(pISpy->m_strISpyContainerID);
    m_strTemplateStringName.Assign(pISpy->m_strTemplateStringName);
    m_strNumberObjectID.Assign(pISpy->m_strNumberObjectID);
}

} // namespace GE20
