// CGUIEditString3: the edit string's entries of the property interface.

#include "gui/GUIEditString3.h"
#include "gui/GUITextParams.h"

namespace GE20
{

namespace
{

// The group opener sits at index 0, the six fields at 1 to 6 in EParam order, and the group closer
// last. A reordering here must be repeated in EParam.
const SEditParamEntry s_Entries[] = {
    {u"Edit string properties", EGParamType_GroupBegin, nullptr},
    {u"m_rcTextArea", EGParamType_Rect, u"Text Area"},
    {u"m_strFontName", EGParamType_String, u"Font name"},
    {u"m_dwFontColor", EGParamType_Color, u"Font color"},
    {u"m_dwFontShadowColor", EGParamType_Color, u"Font stroke color"},
    {u"m_dwFontTextParams", EGParamType_Flags, u"Anchors"},
    {u"m_nMaxChars", EGParamType_Int, u"Max Chars"},
    {u"__Edit string properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EParam
{
    // Starts at 1 because index 0 is the group opener; each value must match its row in s_Entries.
    EParam_TextArea = 1,
    EParam_FontName,
    EParam_FontColor,
    EParam_FontShadowColor,
    EParam_FontTextParams,
    EParam_MaxChars,
};

} // namespace

GE_PARAM_LIST_IMPL(CGUIEditString3, CGUIControl3, s_Table);

bool CGUIEditString3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Names not in this table go to the base, so the base's parameters keep working through this
    // override.
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIControl3::SetParam(pszName, value);
    if (!GEGUI_ParamTakesType(pEntry->nType, value.m_nType))
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_TextArea:
        SetTextArea(value.GetRect());
        return true;
    case EParam_FontName:
        m_strFontName.Assign(value.GetString());
        // A new font name is looked up at once; if no font is found, the old one stays held and
        // the set still answers true.
        UpdateFont();
        return true;
    case EParam_FontColor:
        m_dwFontColor = value.GetColorARGB();
        return true;
    case EParam_FontShadowColor:
        m_dwFontShadowColor = value.GetColorARGB();
        return true;
    case EParam_FontTextParams:
        // The flags word arrives as the value's int and is stored bit for bit.
        m_dwFontTextParams = static_cast<DWORD>(value.m_nValue);
        return true;
    case EParam_MaxChars:
        // A smaller maximum leaves a longer text as it is; only later typing and SetText keep to
        // it.
        m_nMaxChars = value.m_nValue; // the text is not cut
        return true;
    default:
        return false; // the group entries have no value
    }
}

bool CGUIEditString3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // Any index other than the six fields falls to the base, which covers the group entries and
    // the base's own names.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_TextArea:
        value.SetRect(m_rcTextArea);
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
    case EParam_MaxChars:
        value.SetInt(m_nMaxChars);
        return true;
    default:
        return CGUIControl3::GetParam(pszName, value);
    }
}

int CGUIEditString3::GetFlagCount(LPCWSTR pszName)
{
    // The text-parameter name is answered from the shared flag list; the two queries below follow
    // the same split.
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_TEXT_PARAM_FLAG_COUNT
                                           : CGUIControl3::GetFlagCount(pszName);
}

const LPCWSTR* CGUIEditString3::GetFlagNames(LPCWSTR pszName)
{
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_GetTextParamFlagNames()
                                           : CGUIControl3::GetFlagNames(pszName);
}

const DWORD* CGUIEditString3::GetFlagValues(LPCWSTR pszName)
{
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_GetTextParamFlagValues()
                                           : CGUIControl3::GetFlagValues(pszName);
}

} // namespace GE20
