// The base part of every level object's property list.

#include "core/EditParamValue.h"
#include "level/LevelObject.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicFlags.h"

namespace GE20
{

namespace
{

// The values line up with s_Entries rows as IndexOf numbers them: CLSID = 1 matches m_nCLSID,
// which follows the group-begin row at 0. A row added to the table needs a value added at the same
// place.
enum EParam
{
    EParam_CLSID = 1,
    EParam_OBJID,
    EParam_Flags,
    EParam_AvailableFlags,
    EParam_MouseCur,
    EParam_MouseCurDisable,
    EParam_RealZ,
    EParam_AlphaSpeedIn,
    EParam_AlphaSpeedOut,
    EParam_ScaleSpeedIn,
    EParam_ScaleSpeedOut,
    EParam_ViewMode,
    EParam_VibroTime,
    EParam_MinAlpha,
    EParam_MaxAlpha,
    EParam_InventoryCategory,
    EParam_HintPosEnable,
    EParam_HintPos,
    EParam_EnableModalDialog,
    EParam_DisableModalDialog,
    EParam_EnableOnCloseVar,
    EParam_DisableOnCloseVar,
    EParam_EnableSound,
    EParam_DisableSound,
    EParam_UserExecFlags,
    EParam_InitialPos,
};

// The first column is the name used to look a parameter up, the second its editor type, and the
// third its label. The group rows carry no label.
const SEditParamEntry s_Entries[] = {
    {u"Common properties", EGParamType_GroupBegin, nullptr},
    {u"m_nCLSID", EGParamType_String, u"Object class"},
    {u"m_nOBJID", EGParamType_String, u"Object ID"},
    {u"m_nFlags", EGParamType_Flags, u"Logic flags"},
    {u"m_nAvailableFlags", EGParamType_Flags, u"Available flags"},
    {u"m_strMouseCur", EGParamType_String, u"Mouse cursor"},
    {u"m_strMouseCurDisable", EGParamType_String, u"Disable Mouse cursor"},
    {u"m_real_Z", EGParamType_Float, u"(read only) Real Z"},
    {u"m_fFadeAlphaSpeedIn", EGParamType_Float, u"Alpha speed FadeIn"},
    {u"m_fFadeAlphaSpeedOut", EGParamType_Float, u"Alpha speed FadeOut"},
    {u"m_fFadeScaleSpeedIn", EGParamType_Float, u"Scale speed FadeIn"},
    {u"m_fFadeScaleSpeedOut", EGParamType_Float, u"Scale speed FadeOut"},
    {u"m_nViewMode", EGParamType_Enum, u"View mode"},
    {u"m_fVibroTime", EGParamType_Float, u"Vibro Time"},
    {u"m_fMinAlphaValue", EGParamType_Float, u"MinAlphaValue"},
    {u"m_fMaxAlphaValue", EGParamType_Float, u"MaxAlphaValue"},
    {u"m_nInventoryCategory", EGParamType_Enum, u"Inventory Category"},
    {u"m_blHintPosEnable", EGParamType_Bool, u"Hint Position Enable"},
    {u"m_vHintPos", EGParamType_Vector3, u"Hint Position"},
    {u"m_strEnableModalDialog", EGParamType_String, u"Enable Modal Dialog Name"},
    {u"m_strDisableModalDialog", EGParamType_String, u"Disable Modal Dialog Name"},
    {u"m_strEnableModalDlgOnCloseVarName", EGParamType_String, u"OnClose Enable Modal Dialog Var"},
    {u"m_strDisableModalDlgOnCloseVarName", EGParamType_String, u"OnClose Disable Modal Dialog Var"},
    {u"m_strEnableSound", EGParamType_String, u"OnClick Enable Sound"},
    {u"m_strDisableSound", EGParamType_String, u"OnClick Disable Sound"},
    {u"m_nUserExecFlags", EGParamType_Int, u"UserExec Flags"},
    {u"m_vInitialPos", EGParamType_Vector3, u"Initial Pos"},
    {u"__Common properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Parallel to s_ViewModeValues; the same index gives a mode's label and its value.
const LPCWSTR s_ViewModeNames[] = {u"Frame", u"MouseCursor", u"Inventory"};
const int s_ViewModeValues[] = {EGLevObjViewMode_Frame, EGLevObjViewMode_MouseCursor,
                                EGLevObjViewMode_Inventory};
const SEditParamEnum s_ViewModeEnum = GEParams_MakeEnum(s_ViewModeNames, s_ViewModeValues);

// Parallel to s_CategoryValues entry for entry; GELevel_GetInventoryCategoryEnum also shares the
// resulting enum.
const LPCWSTR s_CategoryNames[] = {u"Default", u"Text Items", u"Inventory Items", u"Silhouette Items",
                                   u"No Arrangeable Items"};
const int s_CategoryValues[] = {
    EGLevObjInventoryCategory_Default,
    EGLevObjInventoryCategory_TextItems,
    EGLevObjInventoryCategory_InventoryItems,
    EGLevObjInventoryCategory_SilhouetteItems,
    EGLevObjInventoryCategory_NoArrangeableItems,
};
const SEditParamEnum s_CategoryEnum = GEParams_MakeEnum(s_CategoryNames, s_CategoryValues);

// Given to the modal dialog name fields, while TAG_OBJECT goes to the on-close variable fields.
constexpr LPCWSTR TAG_TEMPLATE = u"CGString_TemplateObjectName";
constexpr LPCWSTR TAG_OBJECT = u"CGString_ObjectName";

} // namespace

const SEditParamEnum& GELevel_GetInventoryCategoryEnum()
{
    return s_CategoryEnum;
}

GE_PARAM_LIST_IMPL(CGLevelObject, IGLVCAPI, s_Table);

// Binds each editable entry to its member. CLSID, OBJID and RealZ are not bound here, so GetParam
// and SetParam answer them. Unknown names go to the base class.
SEditParamField CGLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Flags:
        // Both flag words are shown through the same logic flag table.
        return SEditParamField::Flags(GEParams_FlagWord(m_nFlags), GELevel_GetLogicFlagTable());
    case EParam_AvailableFlags:
        return SEditParamField::Flags(GEParams_FlagWord(m_nAvailableFlags), GELevel_GetLogicFlagTable());
    case EParam_MouseCur:
        return SEditParamField::String(m_strMouseCur);
    case EParam_MouseCurDisable:
        return SEditParamField::String(m_strMouseCurDisable);
    case EParam_AlphaSpeedIn:
        return SEditParamField::Float(m_fFadeAlphaSpeedIn);
    case EParam_AlphaSpeedOut:
        return SEditParamField::Float(m_fFadeAlphaSpeedOut);
    case EParam_ScaleSpeedIn:
        return SEditParamField::Float(m_fFadeScaleSpeedIn);
    case EParam_ScaleSpeedOut:
        return SEditParamField::Float(m_fFadeScaleSpeedOut);
    case EParam_ViewMode:
        return SEditParamField::Enum(m_nViewMode, s_ViewModeEnum);
    case EParam_VibroTime:
        return SEditParamField::Float(m_fVibroTime);
    case EParam_MinAlpha:
        return SEditParamField::Float(m_fMinAlphaValue);
    case EParam_MaxAlpha:
        return SEditParamField::Float(m_fMaxAlphaValue);
    case EParam_InventoryCategory:
        return SEditParamField::Enum(m_nInventoryCategory, s_CategoryEnum);
    case EParam_HintPosEnable:
        return SEditParamField::Bool(m_blHintPosEnable);
    case EParam_HintPos:
        return SEditParamField::Vector3(m_vHintPos);
    case EParam_EnableModalDialog:
        return SEditParamField::String(m_strEnableModalDialog, TAG_TEMPLATE);
    case EParam_DisableModalDialog:
        return SEditParamField::String(m_strDisableModalDialog, TAG_TEMPLATE);
    case EParam_EnableOnCloseVar:
        return SEditParamField::String(m_strEnableModalDlgOnCloseVarName, TAG_OBJECT);
    case EParam_DisableOnCloseVar:
        return SEditParamField::String(m_strDisableModalDlgOnCloseVarName, TAG_OBJECT);
    case EParam_EnableSound:
        return SEditParamField::String(m_strEnableSound);
    case EParam_DisableSound:
        return SEditParamField::String(m_strDisableSound);
    case EParam_UserExecFlags:
        return SEditParamField::Int(m_nUserExecFlags);
    case EParam_InitialPos:
        return SEditParamField::Vector3(m_vInitialPos);
    default:
        return TGEditParamFields<IGLVCAPI>::FindField(pszName);
    }
}

// CLSID and RealZ cannot be set. A value of the wrong type is refused with false, leaving the
// object unchanged.
bool CGLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const EGParamType nType = value.m_nType;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_CLSID:
    case EParam_RealZ:
        return false;
    case EParam_OBJID:
        if (nType != EGParamType_String)
            return false;
        // The id is written through SetName rather than to a member.
        SetName(value.GetString());
        return true;
    case EParam_ViewMode:
        if (nType != EGParamType_Int)
            return false;
        // The view mode is written through SetDragState.
        SetDragState(value.m_nValue);
        return true;
    case EParam_Flags:
    {
        if (nType != EGParamType_Int && nType != EGParamType_Flags)
            return false;
        const DWORD dwOld = m_nFlags;
        // Bits outside the available set are dropped. For example, with available 0x7, old 0x2 and
        // value 0xD, the new flags are 0x5.
        m_nFlags = static_cast<DWORD>(value.m_nValue) & m_nAvailableFlags;
        // Reports raised bits (new & ~old) and lowered ones (old & ~new & available). In the
        // example, raised is 0x5 and lowered is 0x2.
        OnFlagsChanged(m_nFlags & ~dwOld, dwOld & ~m_nFlags & m_nAvailableFlags);
        return true;
    }
    case EParam_AvailableFlags:
        if (nType != EGParamType_Int && nType != EGParamType_Flags)
            return false;
        m_nAvailableFlags = static_cast<DWORD>(value.m_nValue);
        // Flags cut here by a narrower available set are not reported through OnFlagsChanged.
        m_nFlags &= m_nAvailableFlags;
        return true;
    default:
        return TGEditParamFields<IGLVCAPI>::SetParam(pszName, value);
    }
}

// CLSID, OBJID, RealZ and the view mode are answered from accessors; every other name goes to the
// base class.
bool CGLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_CLSID:
        // The class is given as its display name, which is null for class 35 or an out-of-range
        // id.
        value.SetString(GELevel_GetLevelObjectClassName(m_nCLSID));
        return true;
    case EParam_OBJID:
        value.SetString(GetName());
        return true;
    case EParam_RealZ:
        value.SetFloat(GetDepth());
        return true;
    case EParam_ViewMode:
        value.SetInt(GetDragState());
        return true;
    default:
        return TGEditParamFields<IGLVCAPI>::GetParam(pszName, value);
    }
}

} // namespace GE20
