/*
 * Implements the Command String channel data: the two texts are shown to the editor through a
 * four-row property table, copied from other data of the same kind, emptied by Clear and written
 * after the base block. Every operation runs the base class's step first and then handles m_strCmd
 * and m_strCmd2 in that fixed order, which SaveBinary and LoadBinary must keep in step.
 */
#include "level/CmdStringChanelData.h"

#include "core/GRecordStream.h"

namespace GE20
{

namespace
{
// The GroupBegin and GroupEnd rows bracket the two fields; the end row's name is the begin name
// with a "__" prefix.
const SEditParamEntry s_Entries[] = {
    {u"Command string properties", EGParamType_GroupBegin, nullptr},
    {u"m_strCmd", EGParamType_String, u"Command String"},
    {u"m_strCmd2", EGParamType_String, u"Command String 2"},
    {u"__Command string properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);
} // namespace

CGCmdStringChanelData::CGCmdStringChanelData() : CGChanelData(EGChanelKind_CmdString) {}

GE_PARAM_LIST_IMPL(CGCmdStringChanelData, CGChanelData, s_Table);

SEditParamField CGCmdStringChanelData::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strCmd"))
        return SEditParamField::String(m_strCmd);
    if (GEParams_NameEquals(pszName, u"m_strCmd2"))
        return SEditParamField::String(m_strCmd2);
    return CGChanelData::FindField(pszName);
}

// If the base copy fails or the source is of another kind, this answers false and leaves both
// texts as they were.
bool CGCmdStringChanelData::CopyFrom(CGChanelData* pSource)
{
    if (!CGChanelData::CopyFrom(pSource) || !IsKind(pSource))
        return false;
    const auto* pCmd = static_cast<const CGCmdStringChanelData*>(pSource);
    m_strCmd.Assign(pCmd->m_strCmd);
    m_strCmd2.Assign(pCmd->m_strCmd2);
    return true;
}

void CGCmdStringChanelData::Clear()
{
    CGChanelData::Clear();
    m_strCmd.Clear();
    m_strCmd2.Clear();
}

bool CGCmdStringChanelData::SaveBinary(CGFile& file)
{
    if (!CGChanelData::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Also(WriteBlockVersion(file));
    out.String(m_strCmd);
    out.String(m_strCmd2);
    return out.Ok();
}

// The block version is read but not checked, so both texts are read for any version.
bool CGCmdStringChanelData::LoadBinary(CGFile& file)
{
    if (!CGChanelData::LoadBinary(file))
        return false;
    ReadBlockVersion(file);
    m_strCmd.Read(file);
    m_strCmd2.Read(file);
    return true;
}

} // namespace GE20
