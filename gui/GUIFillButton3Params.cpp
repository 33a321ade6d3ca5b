// CGUIFillButton3: the fill button's entries of the property interface.

#include <iterator>

#include "gui/GUIBalonMsg3.h"
#include "gui/GUIFillButton3.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUIStaticText3.h"

namespace GE20
{

namespace
{

// Each entry's position in this array is its EParam value, with the group-begin entry at 0 and the
// group-end entry at 26. The switches below compare s_Table.IndexOf against EParam, so adding,
// removing or moving an entry means the same change in EParam, or the wrong field is read or
// written.
const SEditParamEntry s_Entries[] = {
    {u"FillButton properties", EGParamType_GroupBegin, nullptr},
    {u"m_blActiveAreaEnable", EGParamType_Bool, u"Active Area Enable"},
    {u"m_blOnlyActiveAreaCollision", EGParamType_Bool, u"ONLY Active Area Collizion"},
    {u"m_rcActiveArea", EGParamType_Rect, u"Active Area"},
    {u"m_rcButtonRect", EGParamType_Rect, u"Button rect"},
    {u"m_strTexFilename", EGParamType_FileName, u"Tex filename"},
    {u"m_fDelayTime", EGParamType_Float, u"Fill time"},
    {u"m_nFillMode", EGParamType_Enum, u"Fill mode"},
    {u"m_fMinFillPercent", EGParamType_Float, u"Min Fill Percent"},
    {u"m_fMaxFillPercent", EGParamType_Float, u"Max Fill Percent"},
    {u"m_fFillAlpha", EGParamType_Float, u"Fill Alpha"},
    {u"m_dwTextColorN", EGParamType_Color, u"TextColor Normal"},
    {u"m_dwTextColorMO", EGParamType_Color, u"TextColor MouseOver"},
    {u"m_dwTextColorMC", EGParamType_Color, u"TextColor MouseClick"},
    {u"m_dwTextColorDis", EGParamType_Color, u"TextColor Disabled"},
    {u"blStaticText_enable", EGParamType_Bool, u"Text enable"},
    {u"m_pStaticText", EGParamType_Object, u"Text params"},
    {u"m_nSysCmdID", EGParamType_Enum, u"System Command ID"},
    {u"m_strUserCmdID", EGParamType_String, u"User Command ID"},
    {u"m_blOneTime", EGParamType_Bool, u"One Time"},
    {u"m_strChanelID", EGParamType_String, u"Command ChanelID"},
    {u"cmd_del_chanel", EGParamType_Button, u"Delete ChanelData"},
    {u"m_pChanelCmd", EGParamType_Object, u"Command Chanel Data"},
    {u"m_pOnCmdMsgArray", EGParamType_Object, u"Command GUIMsg Array"},
    {u"m_pOnFillCompleteMsgArray", EGParamType_Object, u"OnFillComplete GUIMsg Array"},
    {u"btn_reset", EGParamType_Button, u"Reset"},
    {u"__FillButton properties", EGParamType_GroupEnd, nullptr},
};
// This is the table that every method below consults by name: Find gives the entry and its
// declared type, and IndexOf gives its position.
const CEditParamTable s_Table(s_Entries);

// These are positions in s_Entries. The group-end entry has no enumerator, so it falls into the
// default cases.
enum EParam
{
    // This starts at 1 because position 0 is the group-begin entry.
    EParam_ActiveAreaEnable = 1,
    EParam_OnlyActiveAreaCollision,
    EParam_ActiveArea,
    EParam_ButtonRect,
    EParam_TexFilename,
    EParam_DelayTime,
    EParam_FillMode,
    EParam_MinFillPercent,
    EParam_MaxFillPercent,
    EParam_FillAlpha,
    EParam_TextColorN,
    EParam_TextColorMO,
    EParam_TextColorMC,
    EParam_TextColorDis,
    EParam_StaticTextEnable,
    EParam_StaticText,
    EParam_SysCmdID,
    EParam_UserCmdID,
    EParam_OneTime,
    EParam_ChanelID,
    EParam_DelChanel,
    EParam_ChanelCmd,
    EParam_OnCmdMsgArray,
    EParam_OnFillCompleteMsgArray,
    EParam_Reset,
};

// This array is parallel to s_FillModeValues, so the i-th name stands for the i-th value.
// GetEnumCount counts only this array, so both arrays must keep the same length.
const LPCWSTR s_FillModeNames[] = {u"LeftToRight", u"RightToLeft", u"TopToBottom", u"BottomToTop"};
// These are the values stored in m_nFillMode when the matching name is picked. SetParam stores any
// int it is given, not only these four.
const int s_FillModeValues[] = {EGUIFillMode_LeftToRight, EGUIFillMode_RightToLeft, EGUIFillMode_TopToBottom,
                                EGUIFillMode_BottomToTop};

// This is the only enum whose names this class supplies itself. Any other enum name, m_nSysCmdID
// included, goes to TGChanelDataParams.
bool IsFillMode(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_nFillMode");
}

// A null field reports class id 0, so an unset object field reads as having no class.
int ClassIDOf(CEditParams* pObject)
{
    return pObject ? pObject->GetCLSID() : 0;
}

} // namespace

GE_PARAM_LIST_IMPL(CGUIFillButton3, CGUIControl3, s_Table);

// This hands out the field's address rather than its value, so the caller can replace the held
// datum. Any name other than m_pChanelCmd gets null.
CGChanelData** CGUIFillButton3::FindChanelData(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_pChanelCmd") ? &m_pChanelCmd : nullptr;
}

// For m_nFillMode this is 4, the length of s_FillModeNames.
int CGUIFillButton3::GetEnumCount(LPCWSTR pszName)
{
    return IsFillMode(pszName) ? static_cast<int>(std::size(s_FillModeNames))
                               : TGChanelDataParams::GetEnumCount(pszName);
}

// Int matches how the field is carried: SetParam stores value.m_nValue and GetParam answers with
// SetInt.
int CGUIFillButton3::GetEnumValueType(LPCWSTR pszName)
{
    return IsFillMode(pszName) ? EGParamType_Int : TGChanelDataParams::GetEnumValueType(pszName);
}

// The array is static, so the pointer stays valid after the call returns.
const LPCWSTR* CGUIFillButton3::GetEnumNames(LPCWSTR pszName)
{
    return IsFillMode(pszName) ? s_FillModeNames : TGChanelDataParams::GetEnumNames(pszName);
}

// Entry i pairs with GetEnumNames entry i for the same name.
const int* CGUIFillButton3::GetEnumValues(LPCWSTR pszName)
{
    return IsFillMode(pszName) ? s_FillModeValues : TGChanelDataParams::GetEnumValues(pszName);
}

// This routes on the table position. For the three held objects the class id comes from the object
// itself.
int CGUIFillButton3::GetParamClassID(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    // This answers the caption class even while m_pStaticText is null, unlike the three cases
    // below.
    case EParam_StaticText:
        return CGUIStaticText3::CLSID;
    // The datum, if any, is asked for its own class; with none held, the answer is 0.
    case EParam_ChanelCmd:
        return ClassIDOf(m_pChanelCmd);
    case EParam_OnCmdMsgArray:
        return ClassIDOf(m_pOnCmdMsgArray);
    case EParam_OnFillCompleteMsgArray:
        return ClassIDOf(m_pOnFillCompleteMsgArray);
    default:
        return CGUIControl3::GetParamClassID(pszName);
    }
}

// Names outside s_Table go to TGChanelDataParams. The two action entries run whatever the value's
// type. Every other entry must pass GEGUI_ParamTakesType before its field is written. For example,
// m_fDelayTime given a value of a type not accepted for a Float entry returns false and leaves the
// field as it was.
bool CGUIFillButton3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    // This delegates to TGChanelDataParams, not directly to CGUIControl3, so that class sees every
    // name this table lacks.
    if (!pEntry)
        return TGChanelDataParams::SetParam(pszName, value);
    const int nParam = s_Table.IndexOf(pszName);
    // The two actions take a value of any type.
    if (nParam == EParam_DelChanel)
    {
        // The delete action drops the held channel datum. This runs before the type check, so a
        // button press carries no particular value.
        SetChanelCmd(nullptr);
        return true;
    }
    if (nParam == EParam_Reset)
    {
        // Clearing the latch lets a one-time button fire again.
        m_blOneTimeFired = false;
        // The fill restarts with a time of 0, measured against the current m_fDelayTime.
        SetFillTime(0.0f, m_fDelayTime);
        return true;
    }
    // A rejected type returns false before any field is touched.
    if (!GEGUI_ParamTakesType(pEntry->nType, value.m_nType))
        return false;
    switch (nParam)
    {
    case EParam_ActiveAreaEnable:
        m_blActiveAreaEnable = value.m_blValue;
        return true;
    case EParam_OnlyActiveAreaCollision:
        m_blOnlyActiveAreaCollision = value.m_blValue;
        return true;
    case EParam_ActiveArea:
        m_rcActiveArea = value.GetRect();
        return true;
    case EParam_ButtonRect:
        m_rcButtonRect = value.GetRect();
        return true;
    case EParam_TexFilename:
        // The filename is stored first because LoadTexture reads the new name.
        m_strTexFilename.Assign(value.GetString());
        // Only the texture takes effect at once; the other fields are stored and read later.
        LoadTexture();
        return true;
    case EParam_DelayTime:
        m_fDelayTime = value.m_fValue;
        return true;
    case EParam_FillMode:
        // The value is not checked against s_FillModeValues.
        m_nFillMode = value.m_nValue;
        return true;
    // The bounds are stored as given: neither is clamped, and nothing checks that the minimum does
    // not exceed the maximum.
    case EParam_MinFillPercent:
        m_fMinFillPercent = value.m_fValue;
        return true;
    case EParam_MaxFillPercent:
        m_fMaxFillPercent = value.m_fValue;
        return true;
    case EParam_FillAlpha:
        m_fFillAlpha = value.m_fValue;
        return true;
    case EParam_TextColorN:
        // Each of the four text colours converts the value with GetColorARGB, matching
        // SetColorARGB in GetParam.
        m_dwTextColorN = value.GetColorARGB();
        return true;
    case EParam_TextColorMO:
        m_dwTextColorMO = value.GetColorARGB();
        return true;
    case EParam_TextColorMC:
        m_dwTextColorMC = value.GetColorARGB();
        return true;
    case EParam_TextColorDis:
        m_dwTextColorDis = value.GetColorARGB();
        return true;
    case EParam_StaticTextEnable:
        // No flag is stored. GEGUI_EnableCaption acts on m_pStaticText, and GetParam reads
        // "enabled" as m_pStaticText being non-null, so whether the caption exists is the setting.
        GEGUI_EnableCaption(this, m_pStaticText, value.m_blValue);
        return true;
    case EParam_SysCmdID:
        m_nSysCmdID = value.m_nValue;
        return true;
    case EParam_UserCmdID:
        m_strUserCmdID.Assign(value.GetString());
        return true;
    case EParam_OneTime:
        m_blOneTime = value.m_blValue;
        return true;
    case EParam_ChanelID:
        m_strChanelID.Assign(value.GetString());
        return true;
    case EParam_ChanelCmd:
        // This entry is in s_Table, so it never reached the delegation at the top; it is passed on
        // here instead.
        return TGChanelDataParams::SetParam(pszName, value);
    default:
        return false; // the caption, the arrays and the group entries are not set here
    }
}

// This reads by table position. m_pChanelCmd, the group entries and unknown names have no case
// here, so they reach TGChanelDataParams in the default.
bool CGUIFillButton3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ActiveAreaEnable:
        value.SetBool(m_blActiveAreaEnable);
        return true;
    case EParam_OnlyActiveAreaCollision:
        value.SetBool(m_blOnlyActiveAreaCollision);
        return true;
    case EParam_ActiveArea:
        value.SetRect(m_rcActiveArea);
        return true;
    case EParam_ButtonRect:
        value.SetRect(m_rcButtonRect);
        return true;
    case EParam_TexFilename:
        // The file name goes out with CGUIBalonMsg3's texture filter and its byte size, so the
        // editor's file picker filters the same way for both controls.
        value.SetFileName(m_strTexFilename.GetText(), CGUIBalonMsg3::TEXTURE_FILTER,
                          CGUIBalonMsg3::TEXTURE_FILTER_BYTES);
        return true;
    case EParam_DelayTime:
        value.SetFloat(m_fDelayTime);
        return true;
    case EParam_FillMode:
        value.SetInt(m_nFillMode);
        return true;
    case EParam_MinFillPercent:
        value.SetFloat(m_fMinFillPercent);
        return true;
    case EParam_MaxFillPercent:
        value.SetFloat(m_fMaxFillPercent);
        return true;
    case EParam_FillAlpha:
        value.SetFloat(m_fFillAlpha);
        return true;
    case EParam_TextColorN:
        value.SetColorARGB(m_dwTextColorN);
        return true;
    case EParam_TextColorMO:
        value.SetColorARGB(m_dwTextColorMO);
        return true;
    case EParam_TextColorMC:
        value.SetColorARGB(m_dwTextColorMC);
        return true;
    case EParam_TextColorDis:
        value.SetColorARGB(m_dwTextColorDis);
        return true;
    case EParam_StaticTextEnable:
        // The caption's presence is the flag, mirroring SetParam.
        value.SetBool(m_pStaticText != nullptr);
        return true;
    case EParam_StaticText:
        value.SetObject(m_pStaticText);
        return true;
    case EParam_SysCmdID:
        value.SetInt(m_nSysCmdID);
        return true;
    case EParam_UserCmdID:
        value.SetString(m_strUserCmdID.GetText());
        return true;
    case EParam_OneTime:
        value.SetBool(m_blOneTime);
        return true;
    case EParam_ChanelID:
        value.SetString(m_strChanelID.GetText());
        return true;
    // The action buttons hold no state, so they always read true.
    case EParam_DelChanel:
    case EParam_Reset:
        value.SetBool(true);
        return true;
    case EParam_OnCmdMsgArray:
        value.SetObject(m_pOnCmdMsgArray);
        return true;
    case EParam_OnFillCompleteMsgArray:
        value.SetObject(m_pOnFillCompleteMsgArray);
        return true;
    default:
        return TGChanelDataParams::GetParam(pszName, value); // the channel datum, then the base
    }
}

} // namespace GE20
