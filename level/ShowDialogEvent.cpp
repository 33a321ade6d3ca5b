/*
 * Describes the show-dialog event to the editor, writes and reads its block, and copies its fields
 * between events. The edit table, FindField and the block each list the same six fields, so a
 * field added to one must be added to the others. The block order differs from the edit order,
 * with the flag last so that a version-1 block ends before it.
 */
#include "level/ShowDialogEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/LevelRecord.h"

namespace GE20
{

namespace
{
// Entries between the group-begin and its "__"-prefixed end form the "ShowDialog properties"
// group.
const SEditParamEntry s_Entries[] = {
    {u"ShowDialog properties", EGParamType_GroupBegin, nullptr},
    {u"m_nPosSrc", EGParamType_Enum, u"Position source"},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_blPosByAppendix", EGParamType_Bool, u"Pos By Appendix"},
    {u"m_strLocID", EGParamType_String, u"Loc String ID"},
    {u"m_strOnCloseVarName", EGParamType_String, u"OnClose Var Name"},
    {u"m_strTemplateDlgName", EGParamType_String, u"Template Dialog Name"},
    {u"__ShowDialog properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);
} // namespace

CGShowDialogEvent::CGShowDialogEvent()
    : CGEvent(EGEventID_ShowDialog, u"show_dialog_event_", EGEventFrameAddr_ToSystem,
              EGEventHandler_ToSystem),
      m_strTemplateDlgName(u"blmsg_default")
{
}

GE_PARAM_LIST_IMPL(CGShowDialogEvent, CGEvent, s_Table);

SEditParamField CGShowDialogEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_nPosSrc"))
        return SEditParamField::Enum(m_nPosSrc, GELevel_GetPosSrcEnum());
    if (GEParams_NameEquals(pszName, u"m_vPos"))
        return SEditParamField::Vector3(m_vPos);
    if (GEParams_NameEquals(pszName, u"m_blPosByAppendix"))
        return SEditParamField::Bool(m_blPosByAppendix);
    if (GEParams_NameEquals(pszName, u"m_strLocID"))
        return SEditParamField::String(m_strLocID);
    // The two names the balloon works with also carry a kind string; the other fields are plain.
    if (GEParams_NameEquals(pszName, u"m_strOnCloseVarName"))
        return SEditParamField::String(m_strOnCloseVarName, u"CGString_ObjectName");
    if (GEParams_NameEquals(pszName, u"m_strTemplateDlgName"))
        return SEditParamField::String(m_strTemplateDlgName, u"CGString_TemplateObjectName");
    return CGEvent::FindField(pszName);
}

bool CGShowDialogEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // The version goes first so that LoadBinary can tell whether the trailing byte follows.
    out.Int(KIND_VERSION);
    out.Int(m_nPosSrc);
    out.Vector3(m_vPos);
    out.String(m_strLocID);
    out.String(m_strOnCloseVarName);
    out.String(m_strTemplateDlgName);
    out.Byte(m_blPosByAppendix);
    return out.Ok();
}

bool CGShowDialogEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    const int nVersion = ReadKindVersion(file);
    GERecord_ReadInt(file, m_nPosSrc);
    GELevelRecord_ReadVector3(file, m_vPos);
    m_strLocID.Read(file);
    m_strOnCloseVarName.Read(file);
    m_strTemplateDlgName.Read(file);
    // A version-1 block has no flag, so m_blPosByAppendix keeps what it held, which is true for a
    // fresh event.
    if (nVersion >= 2)
        GERecord_ReadBool(file, m_blPosByAppendix);
    return true;
}

void CGShowDialogEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // The base fields are copied from any event, but the dialog fields only from another
    // show-dialog event, and the static_cast below relies on that check.
    if (!IsKind(pSource, EGEventID_ShowDialog))
        return;
    const auto* pDialog = static_cast<const CGShowDialogEvent*>(pSource);
    m_nPosSrc = pDialog->m_nPosSrc;
    m_vPos = pDialog->m_vPos;
    m_blPosByAppendix = pDialog->m_blPosByAppendix;
    m_strLocID.Assign(pDialog->m_strLocID);
    m_strOnCloseVarName.Assign(pDialog->m_strOnCloseVarName);
    m_strTemplateDlgName.Assign(pDialog->m_strTemplateDlgName);
}

} // namespace GE20
