// CGUITargetList3: the target list's entries of the property interface.

#include "gui/GUIMessageArray.h"
#include "gui/GUITextParams.h"
#include "hud/GUITargetList3.h"

namespace GE20
{

namespace
{

// The order fixes the indices that EParam names: the group start is index 0, the fields run 1 to
// 15, and the group end at 16 falls to the default cases. Each name is the field name matched by
// lookups.
const SEditParamEntry s_Entries[] = {
    {u"TargetList properties", EGParamType_GroupBegin, nullptr},
    {u"m_rcArea", EGParamType_Rect, u"Target Rect"},
    {u"m_blFixedRect", EGParamType_Bool, u"Fixed Rect"},
    {u"m_fMinWidth", EGParamType_Float, u"Min Width"},
    {u"m_fMaxWidth", EGParamType_Float, u"Max Width"},
    {u"m_strFontName", EGParamType_String, u"Font Name"},
    {u"m_dwFontColor", EGParamType_Color, u"Font Color"},
    {u"m_dwFontTextParams", EGParamType_Flags, u"Font Text Params"},
    {u"m_fFadeInAlphaSpeed", EGParamType_Float, u"FadeIn Speed"},
    {u"m_fFadeOutAlphaSpeed", EGParamType_Float, u"FadeOut Speed"},
    {u"m_nMaxPriority", EGParamType_Int, u"Max Priority"},
    {u"m_nSysCmdID", EGParamType_Enum, u"OnChange Command ID"},
    {u"m_strUserCmdID", EGParamType_String, u"OnChange User Command ID"},
    {u"m_pOnChangeCmdMsgArray", EGParamType_Object, u"OnChange Command GUIMsg Array"},
    {u"m_pOnRecalcLayoutMsgArray", EGParamType_Object, u"OnRecalcLayout GUIMsg Array"},
    {u"m_nMaxStringCount", EGParamType_Int, u"MaxStringCount"},
    {u"__TargetList properties", EGParamType_GroupEnd, nullptr},
};
// The table answers lookups by name and by index in the order above.
const CEditParamTable s_Table(s_Entries);

// Answered by name but not listed.
const SEditParamEntry s_HashEntry = {u"m_dwHashCode", EGParamType_Int, u"Hash Code"};

// The values must follow s_Entries position for position; EParam_Area is 1 because index 0 is the
// group start.
enum EParam
{
    EParam_Area = 1,
    EParam_FixedRect,
    EParam_MinWidth,
    EParam_MaxWidth,
    EParam_FontName,
    EParam_FontColor,
    EParam_FontTextParams,
    EParam_FadeIn,
    EParam_FadeOut,
    EParam_MaxPriority,
    EParam_SysCmdID,
    EParam_UserCmdID,
    EParam_OnChange,
    EParam_OnRecalcLayout,
    EParam_MaxStringCount,
};

// Checked before the table in every lookup, so the hash name resolves although it is not listed.
bool IsHashName(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, s_HashEntry.pszName);
}

// A message-list value is held in place of the field's list (one reference taken on it, the old one
// released); a value with no object leaves the field without one. An object of another class is
// refused: false, and the field keeps its list.
bool TakeMessageArray(const CEditParamValue& value, CGUIMessageArray*& pField)
{
    // The reference taken here either becomes the field's or is released when the object is
    // refused.
    CEditParams* pObject = value.GetObject(); // add-ref'd
    // Only the message-array class id passes; a null object passes and empties the field.
    if (pObject && pObject->GetCLSID() != GEGUI_MESSAGEARRAY_CLSID)
    {
        pObject->Release();
        return false;
    }
    // The new list is stored before the old one is released. Setting the field to its own list
    // again keeps it: the reference from GetObject replaces the one released.
    CGUIMessageArray* pOld = pField;
    pField = static_cast<CGUIMessageArray*>(pObject);
    if (pOld)
        pOld->Release();
    return true;
}

} // namespace

int CGUITargetList3::GetParamCount()
{
    // The count includes the two group markers, so the list adds 17 names to the base's.
    return CGUIControl3::GetParamCount() + s_Table.GetCount();
}

LPCWSTR CGUITargetList3::GetParamName(int nIndex)
{
    const int nBase = CGUIControl3::GetParamCount();
    // Indices below the base count go to the base; the rest index s_Table from 0, the group start
    // first.
    return nIndex < nBase ? CGUIControl3::GetParamName(nIndex) : s_Table.GetName(nIndex - nBase);
}

EGParamType CGUITargetList3::GetParamType(LPCWSTR pszName)
{
    // The hash name comes first, then the table, then the base part for names neither knows.
    if (IsHashName(pszName))
        return s_HashEntry.nType;
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    return pEntry ? pEntry->nType : CGUIControl3::GetParamType(pszName);
}

LPCWSTR CGUITargetList3::GetParamDisplayName(LPCWSTR pszName)
{
    if (IsHashName(pszName))
        return s_HashEntry.pszDisplayName;
    const LPCWSTR pszLabel = s_Table.GetDisplayName(pszName);
    // The table's label when it has one, else the base part's answer.
    return pszLabel ? pszLabel : CGUIControl3::GetParamDisplayName(pszName);
}

int CGUITargetList3::GetFlagCount(LPCWSTR pszName)
{
    // Names that GEGUI_IsTextParamsName accepts get the shared text-parameter flags; all others go
    // to the base part.
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_TEXT_PARAM_FLAG_COUNT
                                           : CGUIControl3::GetFlagCount(pszName);
}

const LPCWSTR* CGUITargetList3::GetFlagNames(LPCWSTR pszName)
{
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_GetTextParamFlagNames()
                                           : CGUIControl3::GetFlagNames(pszName);
}

const DWORD* CGUITargetList3::GetFlagValues(LPCWSTR pszName)
{
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_GetTextParamFlagValues()
                                           : CGUIControl3::GetFlagValues(pszName);
}

bool CGUITargetList3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (IsHashName(pszName))
    {
        // The hash takes only an Int value. Its bits are kept as a DWORD, so -1 becomes
        // 0xFFFFFFFF.
        if (value.m_nType != EGParamType_Int)
            return false;
        m_dwHashCode = static_cast<DWORD>(value.m_nValue);
        return true;
    }
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIControl3::SetParam(pszName, value);
    // The type is checked before any field changes, so a refused value leaves the control as it
    // was.
    if (!GEGUI_ParamTakesType(pEntry->nType, value.m_nType))
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Area:
        // Fields are stored as given, with no clamping, Retext or SizeRect, so new values take
        // effect at the next sizing or draw.
        m_rcArea = value.GetRect();
        return true;
    case EParam_FixedRect:
        m_blFixedRect = value.m_blValue;
        return true;
    case EParam_MinWidth:
        m_fMinWidth = value.m_fValue;
        return true;
    case EParam_MaxWidth:
        m_fMaxWidth = value.m_fValue;
        return true;
    case EParam_FontName:
        // Only the name is kept; the font itself is looked up by name in Load, not here.
        m_strFontName.Assign(value.GetString());
        return true;
    case EParam_FontColor:
        m_dwFontColor = value.GetColorARGB();
        return true;
    case EParam_FontTextParams:
        // The flag set arrives as an int and is kept bit for bit.
        m_dwFontTextParams = static_cast<DWORD>(value.m_nValue);
        return true;
    case EParam_FadeIn:
        m_fFadeInAlphaSpeed = value.m_fValue;
        return true;
    case EParam_FadeOut:
        m_fFadeOutAlphaSpeed = value.m_fValue;
        return true;
    case EParam_MaxPriority:
        m_nMaxPriority = value.m_nValue;
        return true;
    case EParam_SysCmdID:
        m_nSysCmdID = value.m_nValue;
        return true;
    case EParam_UserCmdID:
        m_strUserCmdID.Assign(value.GetString());
        return true;
    case EParam_OnChange:
        // TakeMessageArray decides the answer: false for an object of another class.
        return TakeMessageArray(value, m_pOnChangeCmdMsgArray);
    case EParam_OnRecalcLayout:
        return TakeMessageArray(value, m_pOnRecalcLayoutMsgArray);
    case EParam_MaxStringCount:
        m_nMaxStringCount = value.m_nValue;
        return true;
    default:
        return false; // the group entries
    }
}

bool CGUITargetList3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (IsHashName(pszName))
    {
        // The hash is answered as an Int, so 0xFFFFFFFF comes back as -1.
        value.SetInt(static_cast<int>(m_dwHashCode));
        return true;
    }
    // No type check on the way out. Names outside the table, the group markers included, reach the
    // base part through default.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Area:
        value.SetRect(m_rcArea);
        return true;
    case EParam_FixedRect:
        value.SetBool(m_blFixedRect);
        return true;
    case EParam_MinWidth:
        value.SetFloat(m_fMinWidth);
        return true;
    case EParam_MaxWidth:
        value.SetFloat(m_fMaxWidth);
        return true;
    case EParam_FontName:
        value.SetString(m_strFontName.GetText());
        return true;
    case EParam_FontColor:
        value.SetColorARGB(m_dwFontColor);
        return true;
    case EParam_FontTextParams:
        value.SetInt(static_cast<int>(m_dwFontTextParams));
        return true;
    case EParam_FadeIn:
        value.SetFloat(m_fFadeInAlphaSpeed);
        return true;
    case EParam_FadeOut:
        value.SetFloat(m_fFadeOutAlphaSpeed);
        return true;
    case EParam_MaxPriority:
        value.SetInt(m_nMaxPriority);
        return true;
    case EParam_SysCmdID:
        value.SetInt(m_nSysCmdID);
        return true;
    case EParam_UserCmdID:
        value.SetString(m_strUserCmdID.GetText());
        return true;
    case EParam_OnChange:
        value.SetObject(m_pOnChangeCmdMsgArray);
        return true;
    case EParam_OnRecalcLayout:
        value.SetObject(m_pOnRecalcLayoutMsgArray);
        return true;
    case EParam_MaxStringCount:
        value.SetInt(m_nMaxStringCount);
        return true;
    default:
        return CGUIControl3::GetParam(pszName, value);
    }
}

} // namespace GE20
