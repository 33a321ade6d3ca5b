/*
 * Describes the animation event to the parameter editor, with its command as an enum, and stores,
 * loads and copies its animation ID and command.
 */
#include "level/AnimationEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"Animation properties", EGParamType_GroupBegin, nullptr},
    {u"m_strAnimID", EGParamType_String, u"Animation ID"},
    {u"m_nCmdID", EGParamType_Enum, u"Command"},
    {u"__Animation properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Parallel to s_CmdValues: the name at index i shows the value at index i, so "GAnim_Cmd_Reverse"
// (index 3) stands for 4. Both arrays must keep the same length and order.
const LPCWSTR s_CmdNames[] = {u"GAnim_Cmd_Play",
                              u"GAnim_Cmd_Stop",
                              u"GAnim_Cmd_Pause",
                              u"GAnim_Cmd_Reverse",
                              u"GAnim_Cmd_Forward",
                              u"GAnim_Cmd_Reset",
                              u"GAnim_Cmd_DisableParticleBorn",
                              u"GAnim_Cmd_EnableParticleBorn"};
const int s_CmdValues[] = {EGAnimEventCmd_Play,
                           EGAnimEventCmd_Stop,
                           EGAnimEventCmd_Pause,
                           EGAnimEventCmd_Reverse,
                           EGAnimEventCmd_Forward,
                           EGAnimEventCmd_Reset,
                           EGAnimEventCmd_DisableParticleBorn,
                           EGAnimEventCmd_EnableParticleBorn};
const SEditParamEnum s_CmdEnum = GEParams_MakeEnum(s_CmdNames, s_CmdValues);

} // namespace

CGAnimationEvent::CGAnimationEvent() : CGEvent(EGEventID_Animation, u"anim_event_") {}

// The editor's parameter list comes from s_Table: one group with m_strAnimID and m_nCmdID.
GE_PARAM_LIST_IMPL(CGAnimationEvent, CGEvent, s_Table);

SEditParamField CGAnimationEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strAnimID"))
        return SEditParamField::String(m_strAnimID);
    if (GEParams_NameEquals(pszName, u"m_nCmdID"))
        return SEditParamField::Enum(m_nCmdID, s_CmdEnum);
    return CGEvent::FindField(pszName);
}

bool CGAnimationEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // Written as version, command, then animation ID; LoadBinary reads them in this order.
    out.Int(KIND_VERSION);
    out.Int(m_nCmdID);
    out.String(m_strAnimID);
    return out.Ok();
}

bool CGAnimationEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    // The version is read and not looked at; the fields follow in the order SaveBinary wrote them.
    ReadKindVersion(file);
    GERecord_ReadInt(file, m_nCmdID);
    m_strAnimID.Read(file);
    return true;
}

void CGAnimationEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // The base part is copied from any event; the ID and command only from another animation
    // event.
    if (!IsKind(pSource, EGEventID_Animation))
        return;
    const auto* pAnim = static_cast<const CGAnimationEvent*>(pSource);
    m_strAnimID.Assign(pAnim->m_strAnimID);
    m_nCmdID = pAnim->m_nCmdID;
}

} // namespace GE20
