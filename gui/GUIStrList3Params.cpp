// CGUIStrList3: the string list's entries of the property interface.

#include "gui/GUIStrList3.h"
#include "gui/GUITextParams.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"StrList properties", EGParamType_GroupBegin, nullptr},
    {u"m_rcListArea", EGParamType_Rect, u"List Area"},
    {u"m_strFontName", EGParamType_String, u"Font name"},
    {u"m_dwFontColor", EGParamType_Color, u"Font color"},
    {u"m_dwFontShadowColor", EGParamType_Color, u"Font stroke color"},
    {u"m_dwFontTextParams", EGParamType_Flags, u"Anchors"},
    {u"m_nMaxStrCount", EGParamType_Int, u"Max string count"},
    {u"m_nBorderLinesCount", EGParamType_Int, u"Border Lines count"},
    {u"m_dwSelBorderColors_0", EGParamType_Color, u"SelBorderColor 1"},
    {u"m_dwSelBorderColors_1", EGParamType_Color, u"SelBorderColor 2"},
    {u"m_dwSelBorderColors_2", EGParamType_Color, u"SelBorderColor 3"},
    {u"__StrList properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EParam
{
    EParam_ListArea = 1,
    EParam_FontName,
    EParam_FontColor,
    EParam_FontShadowColor,
    EParam_FontTextParams,
    EParam_MaxStrCount,
    EParam_BorderLinesCount,
    EParam_SelBorderColor0,
    EParam_SelBorderColor1,
    EParam_SelBorderColor2,
};

} // namespace

GE_PARAM_LIST_IMPL(CGUIStrList3, CGUIControl3, s_Table);

bool CGUIStrList3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIControl3::SetParam(pszName, value);
    if (!GEGUI_ParamTakesType(pEntry->nType, value.m_nType))
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ListArea:
        m_rcListArea = value.GetRect();
        return true;
    case EParam_FontName:
        m_strFontName.Assign(value.GetString());
        UpdateFont();
        return true;
    case EParam_FontColor:
        m_dwFontColor = value.GetColorARGB();
        return true;
    case EParam_FontShadowColor:
        m_dwFontShadowColor = value.GetColorARGB();
        return true;
    case EParam_FontTextParams:
        m_dwFontTextParams = static_cast<DWORD>(value.m_nValue);
        return true;
    case EParam_MaxStrCount:
        // The editor sees the list filled to its new size.
        m_nMaxStrCount = value.m_nValue;
        FillToMaxCount();
        return true;
    case EParam_BorderLinesCount:
        m_nBorderLinesCount = value.m_nValue;
        return true;
    case EParam_SelBorderColor0:
        m_dwSelBorderColors_0 = value.GetColorARGB();
        return true;
    case EParam_SelBorderColor1:
        m_dwSelBorderColors_1 = value.GetColorARGB();
        return true;
    case EParam_SelBorderColor2:
        m_dwSelBorderColors_2 = value.GetColorARGB();
        return true;
    default:
        return false; // the group entries have no value
    }
}

bool CGUIStrList3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ListArea:
        value.SetRect(m_rcListArea);
        return true;
    case EParam_FontName:
        value.SetString(m_strFontName.GetText());
        return true;
    case EParam_FontColor:
        value.SetColorARGB(m_dwFontColor);
        return true;
    case EParam_FontShadowColor:
        value.SetColorARGB(m_dwFontShadowColor);
        return true;
    case EParam_FontTextParams:
        value.SetInt(static_cast<int>(m_dwFontTextParams));
        return true;
    case EParam_MaxStrCount:
        value.SetInt(m_nMaxStrCount);
        return true;
    case EParam_BorderLinesCount:
        value.SetInt(m_nBorderLinesCount);
        return true;
    case EParam_SelBorderColor0:
        value.SetColorARGB(m_dwSelBorderColors_0);
        return true;
    case EParam_SelBorderColor1:
        value.SetColorARGB(m_dwSelBorderColors_1);
        return true;
    case EParam_SelBorderColor2:
        value.SetColorARGB(m_dwSelBorderColors_2);
        return true;
    default:
        return CGUIControl3::GetParam(pszName, value);
    }
}

int CGUIStrList3::GetFlagCount(LPCWSTR pszName)
{
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_TEXT_PARAM_FLAG_COUNT
                                           : CGUIControl3::GetFlagCount(pszName);
}

const LPCWSTR* CGUIStrList3::GetFlagNames(LPCWSTR pszName)
{
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_GetTextParamFlagNames()
                                           : CGUIControl3::GetFlagNames(pszName);
}

const DWORD* CGUIStrList3::GetFlagValues(LPCWSTR pszName)
{
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_GetTextParamFlagValues()
                                           : CGUIControl3::GetFlagValues(pszName);
}

} // namespace GE20
