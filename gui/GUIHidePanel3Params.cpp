// CGUIHidePanel3: the hide panel's entries of the property interface.

#include "gui/GUIHidePanel3.h"

#include <iterator>

#include "gui/GUIMessage.h"
#include "gui/GUIMessageArray.h"

namespace GE20
{

namespace
{

// The panel's part of the property table, in the order the editor lists it. Index 0 is the group
// marker, so the 13 editable entries sit at indices 1 to 13, and the closing marker is at 14.
const SEditParamEntry s_Entries[] = {
    {u"HidePanel properties", EGParamType_GroupBegin, nullptr},
    {u"m_vPosActive", EGParamType_Vector3, u"Active position"},
    {u"m_vPosHide", EGParamType_Vector3, u"Hide position"},
    {u"m_fAlphaActive", EGParamType_Float, u"Active alpha"},
    {u"m_fAlphaHide", EGParamType_Float, u"Hide alpha"},
    {u"m_fHideSpeed", EGParamType_Float, u"Hide Speed"},
    {u"m_fShowDelay", EGParamType_Float, u"Show Delay"},
    {u"m_blFixed", EGParamType_Bool, u"Fixed"},
    {u"m_blFirstHide", EGParamType_Bool, u"First Hide"},
    {u"m_nOnHideSysCmdID", EGParamType_Enum, u"OnHide SysCmdID"},
    {u"m_strOnHideUserCmdID", EGParamType_String, u"OnHide UserCmdID"},
    {u"m_pOnShowCmdMsgArray", EGParamType_Object, u"OnShow GUIMsg Array"},
    {u"m_pOnHideCmdMsgArray", EGParamType_Object, u"OnHide GUIMsg Array"},
    {u"m_nUIMask", EGParamType_Flags, u"UIMask"},
    {u"__HidePanel properties", EGParamType_GroupEnd, nullptr},
};
// Find answers null for a name that is not in this table, so SetParam hands that name to the
// container. IndexOf gives the entry's position in s_Entries.
const CEditParamTable s_Table(s_Entries);

// Each value is a position in s_Entries: PosActive is 1 because the group marker takes index 0,
// and UIMask is 13. The closing marker has no value here. Reordering the table without this list
// would send a name to the wrong member.
enum EParam
{
    EParam_PosActive = 1,
    EParam_PosHide,
    EParam_AlphaActive,
    EParam_AlphaHide,
    EParam_HideSpeed,
    EParam_ShowDelay,
    EParam_Fixed,
    EParam_FirstHide,
    EParam_OnHideSysCmdID,
    EParam_OnHideUserCmdID,
    EParam_OnShowCmdMsgArray,
    EParam_OnHideCmdMsgArray,
    EParam_UIMask,
};

// The names and values are paired by index, and GetFlagCount reports their count, 3.
const LPCWSTR s_UIMaskNames[] = {u"OnMouseLBtn_Activate", u"OnMouseLBtn_Invert", u"OnMouseMove_Activate"};
const DWORD s_UIMaskValues[] = {EGUIHidePanelUIMask_LBtnActivate, EGUIHidePanelUIMask_LBtnInvert,
                                EGUIHidePanelUIMask_MoveActivate};

// True only for the system-command entry. Its enumeration answers come from the global
// system-command lists rather than from the container.
bool IsOnHideSysCmdID(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_OnHideSysCmdID;
}

bool IsUIMask(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EParam_UIMask;
}

} // namespace

GE_PARAM_LIST_IMPL(CGUIHidePanel3, CGUIContainer3, s_Table);

// Only for the panel's own names is the type checked and a member set; every other name goes to
// the container's SetParam.
bool CGUIHidePanel3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIContainer3::SetParam(pszName, value);
    // The enumeration and the flags are set as int values.
    const bool blIntEntry = pEntry->nType == EGParamType_Enum || pEntry->nType == EGParamType_Flags;
    // For example, an Int value for "m_fHideSpeed" fails here, while "m_nUIMask" needs an Int
    // rather than a Flags value.
    if (value.m_nType != (blIntEntry ? EGParamType_Int : pEntry->nType))
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_PosActive:
        m_vPosActive = value.m_vVector3;
        return true;
    case EParam_PosHide:
        m_vPosHide = value.m_vVector3;
        return true;
    case EParam_AlphaActive:
        m_fAlphaActive = value.m_fValue;
        return true;
    case EParam_AlphaHide:
        m_fAlphaHide = value.m_fValue;
        return true;
    case EParam_HideSpeed:
        m_fHideSpeed = value.m_fValue;
        return true;
    case EParam_ShowDelay:
        m_fShowDelay = value.m_fValue;
        return true;
    case EParam_Fixed:
        // Setting Fixed also moves the panel: true starts it opening, and false on an unfixed
        // panel starts it closing (see SetShown).
        m_blFixed = value.m_blValue;
        SetShown(m_blFixed);
        return true;
    case EParam_FirstHide:
        m_blFirstHide = value.m_blValue;
        return true;
    case EParam_OnHideSysCmdID:
        m_nOnHideSysCmdID = value.m_nValue;
        return true;
    case EParam_OnHideUserCmdID:
        m_strOnHideUserCmdID.Assign(value.GetString());
        return true;
    case EParam_UIMask:
    {
        // Toggling wins over opening: the two are not stored together.
        DWORD dwMask = static_cast<DWORD>(value.m_nValue);
        if (dwMask & EGUIHidePanelUIMask_LBtnInvert)
            dwMask &= ~static_cast<DWORD>(EGUIHidePanelUIMask_LBtnActivate);
        m_nUIMask = dwMask;
        return true;
    }
    default:
        return false; // the message lists are edited in place; the groups have no value
    }
}

// Both group markers, and every name the table lacks, fall to the default branch and so reach the
// container's GetParam.
bool CGUIHidePanel3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_PosActive:
        value.SetVector3(m_vPosActive);
        return true;
    case EParam_PosHide:
        value.SetVector3(m_vPosHide);
        return true;
    case EParam_AlphaActive:
        value.SetFloat(m_fAlphaActive);
        return true;
    case EParam_AlphaHide:
        value.SetFloat(m_fAlphaHide);
        return true;
    case EParam_HideSpeed:
        value.SetFloat(m_fHideSpeed);
        return true;
    case EParam_ShowDelay:
        value.SetFloat(m_fShowDelay);
        return true;
    case EParam_Fixed:
        value.SetBool(m_blFixed);
        return true;
    case EParam_FirstHide:
        value.SetBool(m_blFirstHide);
        return true;
    case EParam_OnHideSysCmdID:
        value.SetInt(m_nOnHideSysCmdID);
        return true;
    case EParam_OnHideUserCmdID:
        value.SetString(m_strOnHideUserCmdID.GetText());
        return true;
    // The list may be null after Clear, and it is handed over as it is.
    case EParam_OnShowCmdMsgArray:
        value.SetObject(m_pOnShowCmdMsgArray);
        return true;
    case EParam_OnHideCmdMsgArray:
        value.SetObject(m_pOnHideCmdMsgArray);
        return true;
    case EParam_UIMask:
        value.SetInt(static_cast<int>(m_nUIMask));
        return true;
    default:
        return CGUIContainer3::GetParam(pszName, value);
    }
}

// Any other name answers 0 here, without asking the container, whereas GetEnumValueType asks it.
int CGUIHidePanel3::GetEnumCount(LPCWSTR pszName)
{
    return IsOnHideSysCmdID(pszName) ? GEGUI_SYSCMD_COUNT : 0;
}

int CGUIHidePanel3::GetEnumValueType(LPCWSTR pszName)
{
    return IsOnHideSysCmdID(pszName) ? EGParamType_Int : CGUIContainer3::GetEnumValueType(pszName);
}

const LPCWSTR* CGUIHidePanel3::GetEnumNames(LPCWSTR pszName)
{
    return IsOnHideSysCmdID(pszName) ? GEGUI_GetSysCmdNames() : nullptr;
}

const int* CGUIHidePanel3::GetEnumValues(LPCWSTR pszName)
{
    return IsOnHideSysCmdID(pszName) ? GEGUI_GetSysCmdValues() : nullptr;
}

// The UI mask's three flags; any other name is asked of the container.
int CGUIHidePanel3::GetFlagCount(LPCWSTR pszName)
{
    return IsUIMask(pszName) ? static_cast<int>(std::size(s_UIMaskValues))
                             : CGUIContainer3::GetFlagCount(pszName);
}

const LPCWSTR* CGUIHidePanel3::GetFlagNames(LPCWSTR pszName)
{
    return IsUIMask(pszName) ? s_UIMaskNames : CGUIContainer3::GetFlagNames(pszName);
}

const DWORD* CGUIHidePanel3::GetFlagValues(LPCWSTR pszName)
{
    return IsUIMask(pszName) ? s_UIMaskValues : CGUIContainer3::GetFlagValues(pszName);
}

} // namespace GE20
