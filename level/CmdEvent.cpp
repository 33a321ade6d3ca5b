/*
 * Gives the command event its editor properties, its binary block and its copy. The command is
 * chosen from an enum of twenty named codes. The two string arguments and the float argument carry
 * what the chosen command uses, as the help text describes for Close Frame and the cursor
 * commands. The block follows CGEvent's part: version 1 holds only the command, version 2 adds the
 * two strings, and version 3 adds the float. LoadBinary reads only what the block's version has,
 * and CopyFrom copies the four fields only between command events.
 */
#include "level/CmdEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{

// str_help names no member: FindField answers it with the fixed help text, shown inside the
// command group.
const SEditParamEntry s_Entries[] = {
    {u"Command params", EGParamType_GroupBegin, nullptr}, {u"m_nCmdID", EGParamType_Enum, u"Command"},
    {u"m_strArg1", EGParamType_String, u"Arg 1"},         {u"m_strArg2", EGParamType_String, u"Arg 2"},
    {u"m_fFloatArg", EGParamType_Float, u"Float Arg"},    {u"str_help", EGParamType_HelpText, u"Help"},
    {u"__Command params", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Display names pair by index with s_CmdValues. The name DropDraggedObject goes with
// EGCEC_DropDraggedObjectToInventory. Both arrays must keep the same length and order.
const LPCWSTR s_CmdNames[] = {u"None",
                              u"SetActiveFrame",
                              u"DeleteObject",
                              u"LevelComplete",
                              u"DropDraggedObject",
                              u"AddTarget",
                              u"DelTarget",
                              u"DisableUILogic",
                              u"EnableUILogic",
                              u"SendMouseLBtnDown",
                              u"Close Frame",
                              u"Skip",
                              u"Hint",
                              u"Lock Frame",
                              u"Unlock Frame",
                              u"Close all Modal Dialogs",
                              u"Set TextHint",
                              u"Update Inventory",
                              u"Set Cursor Object From Inventory",
                              u"Set Cursor Object From Active Frm"};
const int s_CmdValues[] = {EGCEC_None,
                           EGCEC_SetActiveFrame,
                           EGCEC_DeleteObject,
                           EGCEC_LevelComplete,
                           EGCEC_DropDraggedObjectToInventory,
                           EGCEC_AddTarget,
                           EGCEC_DelTarget,
                           EGCEC_DisableUILogic,
                           EGCEC_EnableUILogic,
                           EGCEC_SendMouseLBtnDown,
                           EGCEC_CloseFrame,
                           EGCEC_Skip,
                           EGCEC_Hint,
                           EGCEC_LockFrame,
                           EGCEC_UnlockFrame,
                           EGCEC_CloseAllModalDialogs,
                           EGCEC_SetTextHint,
                           EGCEC_UpdateInventory,
                           EGCEC_SetCursorObjectFromInventory,
                           EGCEC_SetCursorObjectFromActiveFrm};
const SEditParamEnum s_CmdEnum = GEParams_MakeEnum(s_CmdNames, s_CmdValues);

// The help text given for the str_help entry.
const WCHAR s_szHelp[] = u" <Close Frame> : Arg1 - active frame path; FloatArg - delay time. \r\n"
                         u"<SetCursorObjectFrom_XXX> : Arg1 - ObjectID";

} // namespace

// Delegates with EGCEC_None, so a default-built event holds the None command.
CGCmdEvent::CGCmdEvent() : CGCmdEvent(EGCEC_None) {}

// Routed To System frame and To System handler, with the given command code.
CGCmdEvent::CGCmdEvent(int nCmdID)
    : CGEvent(EGEventID_Cmd, u"cmd_event_", EGEventFrameAddr_ToSystem, EGEventHandler_ToSystem),
      m_nCmdID(nCmdID)
{
}

GE_PARAM_LIST_IMPL(CGCmdEvent, CGEvent, s_Table);

SEditParamField CGCmdEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_nCmdID"))
        return SEditParamField::Enum(m_nCmdID, s_CmdEnum);
    if (GEParams_NameEquals(pszName, u"m_strArg1"))
        return SEditParamField::String(m_strArg1);
    if (GEParams_NameEquals(pszName, u"m_strArg2"))
        return SEditParamField::String(m_strArg2);
    if (GEParams_NameEquals(pszName, u"m_fFloatArg"))
        return SEditParamField::Float(m_fFloatArg);
    // The help entry maps to the static help string rather than to a member.
    if (GEParams_NameEquals(pszName, u"str_help"))
        return SEditParamField::HelpText(s_szHelp);
    return CGEvent::FindField(pszName);
}

bool CGCmdEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    // Written in the order the versions added the fields: command, the two strings, then the
    // float.
    out.Int(m_nCmdID);
    out.String(m_strArg1);
    out.String(m_strArg2);
    out.Float(m_fFloatArg);
    return out.Ok();
}

bool CGCmdEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    // Example: a version 2 block reads the command and both strings and leaves m_fFloatArg as it
    // was; a version 1 block reads the command alone.
    const int nVersion = ReadKindVersion(file);
    GERecord_ReadInt(file, m_nCmdID);
    if (nVersion >= 2)
    {
        m_strArg1.Read(file);
        m_strArg2.Read(file);
    }
    if (nVersion >= 3)
        GERecord_ReadFloat(file, m_fFloatArg);
    // Answers true once CGEvent's part loaded; the kind reads are not checked.
    return true;
}

void CGCmdEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // CGEvent's part is copied from any source; the command fields only from another command
    // event, which makes the static_cast valid.
    if (!IsKind(pSource, EGEventID_Cmd))
        return;
    const auto* pCmd = static_cast<const CGCmdEvent*>(pSource);
    m_nCmdID = pCmd->m_nCmdID;
    m_strArg1.Assign(pCmd->m_strArg1);
    m_strArg2.Assign(pCmd->m_strArg2);
    m_fFloatArg = pCmd->m_fFloatArg;
}

} // namespace GE20
