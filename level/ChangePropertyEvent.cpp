/*
 * Gives the change-property event its editor properties, its versioned binary block and its copy.
 * FindField maps each property name to its field. It attaches the operation and category enums,
 * the field-mask flags, and a name-list hint to some string fields. SaveBinary always writes the
 * version 5 layout after CGEvent's part. LoadBinary reads the same order but only the fields the
 * block's version has, so older blocks leave later fields as they were. CopyFrom copies every kind
 * field, and only between change-property events.
 */
#include "level/ChangePropertyEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{

// Entry order is the order the editor lists the properties, bracketed by the group begin and end
// entries.
const SEditParamEntry s_Entries[] = {
    {u"Change properties", EGParamType_GroupBegin, nullptr},
    {u"m_nCmdID", EGParamType_Enum, u"Operation"},
    {u"m_nFieldMask", EGParamType_Flags, u"Field Mask"},
    {u"m_strMouseCur", EGParamType_String, u"Mouse Cur"},
    {u"m_strMouseCurDisable", EGParamType_String, u"Mouse Cur Disable"},
    {u"m_strEnableModalDialog", EGParamType_String, u"Enable Modal Dialog"},
    {u"m_strDisableModalDialog", EGParamType_String, u"Disable Modal Dialog"},
    {u"m_strEnableModalDlgOnCloseVarName", EGParamType_String, u"OnClose Enable Modal Dialog Var "},
    {u"m_strDisableModalDlgOnCloseVarName", EGParamType_String, u"OnClose Disable Modal Dialog Var"},
    {u"m_strEnableSound", EGParamType_String, u"Enable Sound"},
    {u"m_strDisableSound", EGParamType_String, u"Disable Sound"},
    {u"m_nInventoryCategory", EGParamType_Enum, u"Inventory Category"},
    {u"__Change properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Names pair by index with s_OpValues; both arrays must keep the same length and order.
const LPCWSTR s_OpNames[] = {u"Set", u"Set if empty"};
const int s_OpValues[] = {EGChangePropertyOp_Set, EGChangePropertyOp_SetIfEmpty};
const SEditParamEnum s_OpEnum = GEParams_MakeEnum(s_OpNames, s_OpValues);

// Listed in display order, not bit order: Enable Modal Dialog (0x8) comes before Disable Modal
// Dialog (0x4). Each name pairs by index with s_FieldValues, so a reorder must touch both arrays
// alike.
const LPCWSTR s_FieldNames[] = {u"Mouse Cur",
                                u"Mouse Cur Disable",
                                u"Enable Modal Dialog",
                                u"Disable Modal Dialog",
                                u"OnClose Enable Modal Dialog Var",
                                u"OnClose Disable Modal Dialog Var",
                                u"Inventory Category",
                                u"Enable Sound",
                                u"Disable Sound"};
const DWORD s_FieldValues[] = {EGChangePropertyField_MouseCur,
                               EGChangePropertyField_MouseCurDisable,
                               EGChangePropertyField_EnableModalDialog,
                               EGChangePropertyField_DisableModalDialog,
                               EGChangePropertyField_EnableModalDlgOnCloseVar,
                               EGChangePropertyField_DisableModalDlgOnCloseVar,
                               EGChangePropertyField_InventoryCategory,
                               EGChangePropertyField_EnableSound,
                               EGChangePropertyField_DisableSound};
const SEditParamFlags s_FieldFlags = GEParams_MakeFlags(s_FieldNames, s_FieldValues);

const LPCWSTR s_CategoryNames[] = {u"Default", u"Text Items", u"Inventory Items", u"Silhouette Items",
                                   u"No Arrangeable Items"};
// Each value equals its index, from Default 0 to No Arrangeable Items 4.
const int s_CategoryValues[] = {0, 1, 2, 3, 4};
const SEditParamEnum s_CategoryEnum = GEParams_MakeEnum(s_CategoryNames, s_CategoryValues);

// Second argument of SEditParamField::String below. TEMPLATE_NAME goes with the two modal-dialog
// strings, OBJECT_NAME with the on-close variable names and the two sounds.
constexpr LPCWSTR TEMPLATE_NAME = u"CGString_TemplateObjectName";
constexpr LPCWSTR OBJECT_NAME = u"CGString_ObjectName";

} // namespace

// Only the event id and name prefix are passed; routing is left to CGEvent's constructor.
CGChangePropertyEvent::CGChangePropertyEvent() : CGEvent(EGEventID_ChangeProperty, u"change_event_") {}

GE_PARAM_LIST_IMPL(CGChangePropertyEvent, CGEvent, s_Table);

SEditParamField CGChangePropertyEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_nCmdID"))
        return SEditParamField::Enum(m_nCmdID, s_OpEnum);
    if (GEParams_NameEquals(pszName, u"m_nFieldMask"))
        return SEditParamField::Flags(m_nFieldMask, s_FieldFlags);
    if (GEParams_NameEquals(pszName, u"m_strMouseCur"))
        return SEditParamField::String(m_strMouseCur);
    if (GEParams_NameEquals(pszName, u"m_strMouseCurDisable"))
        return SEditParamField::String(m_strMouseCurDisable);
    if (GEParams_NameEquals(pszName, u"m_strEnableModalDialog"))
        return SEditParamField::String(m_strEnableModalDialog, TEMPLATE_NAME);
    if (GEParams_NameEquals(pszName, u"m_strDisableModalDialog"))
        return SEditParamField::String(m_strDisableModalDialog, TEMPLATE_NAME);
    if (GEParams_NameEquals(pszName, u"m_strEnableModalDlgOnCloseVarName"))
        return SEditParamField::String(m_strEnableModalDlgOnCloseVarName, OBJECT_NAME);
    if (GEParams_NameEquals(pszName, u"m_strDisableModalDlgOnCloseVarName"))
        return SEditParamField::String(m_strDisableModalDlgOnCloseVarName, OBJECT_NAME);
    if (GEParams_NameEquals(pszName, u"m_strEnableSound"))
        return SEditParamField::String(m_strEnableSound, OBJECT_NAME);
    if (GEParams_NameEquals(pszName, u"m_strDisableSound"))
        return SEditParamField::String(m_strDisableSound, OBJECT_NAME);
    // The category takes the enum above, so the editor offers the five named categories.
    if (GEParams_NameEquals(pszName, u"m_nInventoryCategory"))
        return SEditParamField::Enum(m_nInventoryCategory, s_CategoryEnum);
    return CGEvent::FindField(pszName);
}

// The write order is not the declaration order: Disable Modal Dialog comes before Enable Modal
// Dialog, and the category before the sounds. This follows the order in which versions added the
// fields, which LoadBinary reads back; moving a write would misread every file.
bool CGChangePropertyEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    out.Int(m_nCmdID);
    out.Int(m_nFieldMask);
    out.String(m_strMouseCur);
    out.String(m_strMouseCurDisable);
    out.String(m_strDisableModalDialog);
    out.String(m_strEnableModalDialog);
    out.String(m_strEnableModalDlgOnCloseVarName);
    out.String(m_strDisableModalDlgOnCloseVarName);
    out.Int(m_nInventoryCategory);
    out.String(m_strEnableSound);
    out.String(m_strDisableSound);
    return out.Ok();
}

bool CGChangePropertyEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    // The version decides how far the reads go. Example: a version 3 block reads the two on-close
    // names and stops, leaving m_nInventoryCategory and both sound strings untouched.
    const int nVersion = ReadKindVersion(file);
    GERecord_ReadInt(file, m_nCmdID);
    GERecord_ReadInt(file, m_nFieldMask);
    m_strMouseCur.Read(file);
    m_strMouseCurDisable.Read(file);
    // Version 1 ends here.
    m_strDisableModalDialog.Read(file);
    if (nVersion >= 2)
        m_strEnableModalDialog.Read(file);
    if (nVersion >= 3)
    {
        m_strEnableModalDlgOnCloseVarName.Read(file);
        m_strDisableModalDlgOnCloseVarName.Read(file);
    }
    if (nVersion >= 4)
        GERecord_ReadInt(file, m_nInventoryCategory);
    if (nVersion >= 5)
    {
        m_strEnableSound.Read(file);
        m_strDisableSound.Read(file);
    }
    // Answers true whatever the kind reads gave; only CGEvent's part can make the load fail.
    return true;
}

void CGChangePropertyEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // CGEvent's part is copied from any source; the change fields only when the source has this
    // event id, which makes the static_cast valid.
    if (!IsKind(pSource, EGEventID_ChangeProperty))
        return;
    const auto* pChange = static_cast<const CGChangePropertyEvent*>(pSource);
    m_nCmdID = pChange->m_nCmdID;
    m_nFieldMask = pChange->m_nFieldMask;
    m_strMouseCur.Assign(pChange->m_strMouseCur);
    m_strMouseCurDisable.Assign(pChange->m_strMouseCurDisable);
    m_strEnableModalDialog.Assign(pChange->m_strEnableModalDialog);
    m_strDisableModalDialog.Assign(pChange->m_strDisableModalDialog);
    m_strEnableModalDlgOnCloseVarName.Assign(pChange->m_strEnableModalDlgOnCloseVarName);
    m_strDisableModalDlgOnCloseVarName.Assign(pChange->m_strDisableModalDlgOnCloseVarName);
    m_strEnableSound.Assign(pChange->m_strEnableSound);
    m_strDisableSound.Assign(pChange->m_strDisableSound);
    m_nInventoryCategory = pChange->m_nInventoryCategory;
}

} // namespace GE20
