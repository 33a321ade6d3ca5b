/*
 * Gives the sound event its editor fields, including a three-way command list, its binary block
 * and its copy. The block stores the command before the sound ID, the reverse of the edit order.
 */
#include "level/SoundEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"Sound properties", EGParamType_GroupBegin, nullptr},
    {u"m_strSoundID", EGParamType_String, u"Sound ID"},
    {u"m_nCmdID", EGParamType_Enum, u"Command"},
    {u"__Sound properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Names and values are parallel: the i-th name shows the i-th command, so both arrays must keep
// the same length and order.
const LPCWSTR s_CmdNames[] = {u"GSound_Cmd_Play", u"GSound_Cmd_Stop", u"GSound_Cmd_Pause"};
const int s_CmdValues[] = {EGSoundEventCmd_Play, EGSoundEventCmd_Stop, EGSoundEventCmd_Pause};
const SEditParamEnum s_CmdEnum = GEParams_MakeEnum(s_CmdNames, s_CmdValues);

} // namespace

CGSoundEvent::CGSoundEvent() : CGEvent(EGEventID_Sound, u"snd_event_") {}

GE_PARAM_LIST_IMPL(CGSoundEvent, CGEvent, s_Table);

SEditParamField CGSoundEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strSoundID"))
        return SEditParamField::String(m_strSoundID);
    if (GEParams_NameEquals(pszName, u"m_nCmdID"))
        return SEditParamField::Enum(m_nCmdID, s_CmdEnum);
    return CGEvent::FindField(pszName);
}

bool CGSoundEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    out.Int(m_nCmdID);
    out.String(m_strSoundID);
    return out.Ok();
}

bool CGSoundEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    // The version is read past and not checked; only one layout is read.
    ReadKindVersion(file);
    GERecord_ReadInt(file, m_nCmdID);
    m_strSoundID.Read(file);
    return true;
}

void CGSoundEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // Only another sound event supplies the ID and command; any other source leaves them as they
    // were after the base copy.
    if (!IsKind(pSource, EGEventID_Sound))
        return;
    const auto* pSound = static_cast<const CGSoundEvent*>(pSource);
    m_strSoundID.Assign(pSound->m_strSoundID);
    m_nCmdID = pSound->m_nCmdID;
}

} // namespace GE20
