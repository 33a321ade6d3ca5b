// The base part of every level object's property list.

#include <iterator>

#include "core/EditParamValue.h"
#include "level/LevelObject.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicFlags.h"

namespace GE20
{

namespace
{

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

const LPCWSTR s_apszViewModes[] = {u"Frame", u"MouseCursor", u"Inventory"};
const int s_anViewModes[] = {EGLevObjViewMode_Frame, EGLevObjViewMode_MouseCursor,
                             EGLevObjViewMode_Inventory};
const LPCWSTR s_apszCategories[] = {u"Default", u"Text Items", u"Inventory Items", u"Silhouette Items",
                                    u"No Arrangeable Items"};
const int s_anCategories[] = {
    EGLevObjInventoryCategory_Default,
    EGLevObjInventoryCategory_TextItems,
    EGLevObjInventoryCategory_InventoryItems,
    EGLevObjInventoryCategory_SilhouetteItems,
    EGLevObjInventoryCategory_NoArrangeableItems,
};

CGString* StringField(CGLevelObject& o, int nParam)
{
    switch (nParam)
    {
    case EParam_MouseCur:
        return &o.m_strMouseCur;
    case EParam_MouseCurDisable:
        return &o.m_strMouseCurDisable;
    case EParam_EnableModalDialog:
        return &o.m_strEnableModalDialog;
    case EParam_DisableModalDialog:
        return &o.m_strDisableModalDialog;
    case EParam_EnableOnCloseVar:
        return &o.m_strEnableModalDlgOnCloseVarName;
    case EParam_DisableOnCloseVar:
        return &o.m_strDisableModalDlgOnCloseVarName;
    case EParam_EnableSound:
        return &o.m_strEnableSound;
    case EParam_DisableSound:
        return &o.m_strDisableSound;
    default:
        return nullptr;
    }
}

// The writable floats.
float* FloatField(CGLevelObject& o, int nParam)
{
    switch (nParam)
    {
    case EParam_AlphaSpeedIn:
        return &o.m_fFadeAlphaSpeedIn;
    case EParam_AlphaSpeedOut:
        return &o.m_fFadeAlphaSpeedOut;
    case EParam_ScaleSpeedIn:
        return &o.m_fFadeScaleSpeedIn;
    case EParam_ScaleSpeedOut:
        return &o.m_fFadeScaleSpeedOut;
    case EParam_VibroTime:
        return &o.m_fVibroTime;
    case EParam_MinAlpha:
        return &o.m_fMinAlphaValue;
    case EParam_MaxAlpha:
        return &o.m_fMaxAlphaValue;
    default:
        return nullptr;
    }
}

CGVector3* VectorField(CGLevelObject& o, int nParam)
{
    switch (nParam)
    {
    case EParam_HintPos:
        return &o.m_vHintPos;
    case EParam_InitialPos:
        return &o.m_vInitialPos;
    default:
        return nullptr;
    }
}

bool IsFlagSet(int nParam)
{
    return nParam == EParam_Flags || nParam == EParam_AvailableFlags;
}

} // namespace

GE_PARAM_LIST_IMPL(CGLevelObject, IGLVCAPI, s_Table);

LPCWSTR CGLevelObject::GetParamTypeName(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_EnableModalDialog:
    case EParam_DisableModalDialog:
        return u"CGString_TemplateObjectName";
    case EParam_EnableOnCloseVar:
    case EParam_DisableOnCloseVar:
        return u"CGString_ObjectName";
    default:
        return IGLVCAPI::GetParamTypeName(pszName);
    }
}

bool CGLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    const EGParamType nType = value.m_nType;
    if (nParam == EParam_OBJID && nType == EGParamType_String)
    {
        SetName(value.GetString());
        return true;
    }
    if (CGString* pString = StringField(*this, nParam); pString && nType == EGParamType_String)
    {
        pString->Assign(value.GetString());
        return true;
    }
    if (float* pFloat = FloatField(*this, nParam); pFloat && nType == EGParamType_Float)
    {
        *pFloat = value.m_fValue;
        return true;
    }
    if (CGVector3* pVector = VectorField(*this, nParam); pVector && nType == EGParamType_Vector3)
    {
        *pVector = value.m_vVector3;
        return true;
    }
    if (IsFlagSet(nParam) && (nType == EGParamType_Int || nType == EGParamType_Flags))
    {
        const DWORD dwValue = static_cast<DWORD>(value.m_nValue);
        if (nParam == EParam_AvailableFlags)
        {
            m_nAvailableFlags = dwValue;
            m_nFlags &= dwValue;
            return true;
        }
        const DWORD dwOld = m_nFlags;
        m_nFlags = dwValue & m_nAvailableFlags;
        const DWORD dwSet = m_nFlags & ~dwOld;
        const DWORD dwCleared = dwOld & ~m_nFlags & m_nAvailableFlags;
        if (dwSet || dwCleared)
            OnFlagsChanged(dwSet, dwCleared);
        return true;
    }
    if (nType == EGParamType_Int)
    {
        switch (nParam)
        {
        case EParam_ViewMode:
            SetDragState(value.m_nValue);
            return true;
        case EParam_InventoryCategory:
            m_nInventoryCategory = value.m_nValue;
            return true;
        case EParam_UserExecFlags:
            m_nUserExecFlags = value.m_nValue;
            return true;
        default:
            break;
        }
    }
    if (nParam == EParam_HintPosEnable && nType == EGParamType_Bool)
    {
        m_blHintPosEnable = value.m_blValue;
        return true;
    }
    return false;
}

bool CGLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    if (const CGString* pString = StringField(*this, nParam))
    {
        value.SetString(pString->GetText());
        return true;
    }
    if (const float* pFloat = FloatField(*this, nParam))
    {
        value.SetFloat(*pFloat);
        return true;
    }
    if (const CGVector3* pVector = VectorField(*this, nParam))
    {
        value.SetVector3(*pVector);
        return true;
    }
    switch (nParam)
    {
    case EParam_CLSID:
        value.SetString(GELevel_GetLevelObjectClassName(m_nCLSID));
        return true;
    case EParam_OBJID:
        value.SetString(GetName());
        return true;
    case EParam_Flags:
        value.SetInt(static_cast<int>(m_nFlags));
        return true;
    case EParam_AvailableFlags:
        value.SetInt(static_cast<int>(m_nAvailableFlags));
        return true;
    case EParam_RealZ:
        value.SetFloat(GetDepth());
        return true;
    case EParam_ViewMode:
        value.SetInt(GetDragState());
        return true;
    case EParam_InventoryCategory:
        value.SetInt(m_nInventoryCategory);
        return true;
    case EParam_HintPosEnable:
        value.SetBool(m_blHintPosEnable);
        return true;
    case EParam_UserExecFlags:
        value.SetInt(m_nUserExecFlags);
        return true;
    default:
        return IGLVCAPI::GetParam(pszName, value);
    }
}

int CGLevelObject::GetEnumCount(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ViewMode:
        return static_cast<int>(std::size(s_apszViewModes));
    case EParam_InventoryCategory:
        return static_cast<int>(std::size(s_apszCategories));
    default:
        return IGLVCAPI::GetEnumCount(pszName);
    }
}

int CGLevelObject::GetEnumValueType(LPCWSTR pszName)
{
    const int nParam = s_Table.IndexOf(pszName);
    if (nParam == EParam_ViewMode || nParam == EParam_InventoryCategory)
        return EGParamType_Int;
    return IGLVCAPI::GetEnumValueType(pszName);
}

const LPCWSTR* CGLevelObject::GetEnumNames(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ViewMode:
        return s_apszViewModes;
    case EParam_InventoryCategory:
        return s_apszCategories;
    default:
        return IGLVCAPI::GetEnumNames(pszName);
    }
}

const int* CGLevelObject::GetEnumValues(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ViewMode:
        return s_anViewModes;
    case EParam_InventoryCategory:
        return s_anCategories;
    default:
        return IGLVCAPI::GetEnumValues(pszName);
    }
}

int CGLevelObject::GetFlagCount(LPCWSTR pszName)
{
    return IsFlagSet(s_Table.IndexOf(pszName)) ? GELevel_GetLogicFlagTable().nCount
                                               : IGLVCAPI::GetFlagCount(pszName);
}

const LPCWSTR* CGLevelObject::GetFlagNames(LPCWSTR pszName)
{
    return IsFlagSet(s_Table.IndexOf(pszName)) ? GELevel_GetLogicFlagTable().pszNames
                                               : IGLVCAPI::GetFlagNames(pszName);
}

const DWORD* CGLevelObject::GetFlagValues(LPCWSTR pszName)
{
    return IsFlagSet(s_Table.IndexOf(pszName)) ? GELevel_GetLogicFlagTable().pdwValues
                                               : IGLVCAPI::GetFlagValues(pszName);
}

} // namespace GE20
