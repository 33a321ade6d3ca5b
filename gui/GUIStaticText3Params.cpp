// CGUIStaticText3: the static text's entries of the property interface.

#include "gui/GUIStaticText3.h"
#include "gui/GUITextParams.h"

namespace GE20
{

namespace
{

// The order of the entries fixes the indexes in EParam: the group start is 0, the eleven values
// run from 1 to 11 and the group end is 12, so moving or adding an entry means changing the enum
// too.
const SEditParamEntry s_Entries[] = {
    {u"Static Text properties", EGParamType_GroupBegin, nullptr},
    {u"m_rcTextArea", EGParamType_Rect, u"Text Area"},
    {u"m_blShowRect", EGParamType_Bool, u"Show Rect"},
    {u"m_strFontName", EGParamType_String, u"Font name"},
    {u"m_strTextID", EGParamType_String, u"TextID"},
    {u"m_dwFontColor", EGParamType_Color, u"Font color"},
    {u"m_dwFontShadowColor", EGParamType_Color, u"Font stroke color"},
    {u"m_dwFontTextParams", EGParamType_Flags, u"Anchors"},
    {u"m_dwBackColor", EGParamType_Color, u"Back color"},
    {u"m_blDrawBack", EGParamType_Bool, u"Draw back"},
    {u"m_nBackMarginH", EGParamType_Int, u"Back margin H"},
    {u"m_nBackMarginV", EGParamType_Int, u"Back margin V"},
    {u"__Static Text properties", EGParamType_GroupEnd, nullptr},
};
// Find, IndexOf and the list interface all read this one table.
const CEditParamTable s_Table(s_Entries);

enum EParam
{
    EParam_TextArea = 1,
    EParam_ShowRect,
    EParam_FontName,
    EParam_TextID,
    EParam_FontColor,
    EParam_FontShadowColor,
    EParam_FontTextParams,
    EParam_BackColor,
    EParam_DrawBack,
    EParam_BackMarginH,
    EParam_BackMarginV,
};

} // namespace

// The count, names, types and display names list the base's entries first and then this table's.
GE_PARAM_LIST_IMPL(CGUIStaticText3, CGUIControl3, s_Table);

bool CGUIStaticText3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // A name that is not in this table is handed to the base unchanged.
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIControl3::SetParam(pszName, value);
    // A value of a type the entry does not take is refused before anything changes.
    if (!GEGUI_ParamTakesType(pEntry->nType, value.m_nType))
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_TextArea:
        // SetTextArea also resets the wrap width and shows the text id's text again.
        SetTextArea(value.GetRect());
        return true;
    case EParam_ShowRect:
        m_blShowRect = value.m_blValue;
        return true;
    case EParam_FontName:
        m_strFontName.Assign(value.GetString());
        // The font is looked up again and the text id's text rewrapped with it, replacing any text
        // set by key or literal.
        UpdateFont();
        ShowLocalizedText(m_strTextID.GetText());
        return true;
    case EParam_TextID:
        m_strTextID.Assign(value.GetString());
        // The new id's text is shown at once, even when it is empty.
        ShowLocalizedText(m_strTextID.GetText());
        return true;
    case EParam_FontColor:
        m_dwFontColor = value.GetColorARGB();
        return true;
    case EParam_FontShadowColor:
        m_dwFontShadowColor = value.GetColorARGB();
        return true;
    case EParam_FontTextParams:
        // Stored bit for bit; GetParam casts back to int, so the value survives the round trip.
        m_dwFontTextParams = static_cast<DWORD>(value.m_nValue);
        return true;
    case EParam_BackColor:
        m_dwBackColor = value.GetColorARGB();
        return true;
    case EParam_DrawBack:
        m_blDrawBack = value.m_blValue;
        return true;
    case EParam_BackMarginH:
        // Any int is taken; a negative margin makes the back rectangle smaller than the area.
        m_nBackMarginH = value.m_nValue;
        return true;
    case EParam_BackMarginV:
        m_nBackMarginV = value.m_nValue;
        return true;
    default:
        return false; // the group entries have no value
    }
}

bool CGUIStaticText3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // No table lookup first: a name that is none of the eleven values, the group entries included,
    // is answered by the base.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_TextArea:
        value.SetRect(m_rcTextArea);
        return true;
    case EParam_ShowRect:
        value.SetBool(m_blShowRect);
        return true;
    case EParam_FontName:
        value.SetString(m_strFontName.GetText());
        return true;
    case EParam_TextID:
        value.SetString(m_strTextID.GetText());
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
    case EParam_BackColor:
        value.SetColorARGB(m_dwBackColor);
        return true;
    case EParam_DrawBack:
        value.SetBool(m_blDrawBack);
        return true;
    case EParam_BackMarginH:
        value.SetInt(m_nBackMarginH);
        return true;
    case EParam_BackMarginV:
        value.SetInt(m_nBackMarginV);
        return true;
    default:
        return CGUIControl3::GetParam(pszName, value);
    }
}

int CGUIStaticText3::GetFlagCount(LPCWSTR pszName)
{
    // Only the text-parameter name gets these flags; every other name gets the base's answer, as
    // in the two methods below.
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_TEXT_PARAM_FLAG_COUNT
                                           : CGUIControl3::GetFlagCount(pszName);
}

const LPCWSTR* CGUIStaticText3::GetFlagNames(LPCWSTR pszName)
{
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_GetTextParamFlagNames()
                                           : CGUIControl3::GetFlagNames(pszName);
}

const DWORD* CGUIStaticText3::GetFlagValues(LPCWSTR pszName)
{
    return GEGUI_IsTextParamsName(pszName) ? GEGUI_GetTextParamFlagValues()
                                           : CGUIControl3::GetFlagValues(pszName);
}

} // namespace GE20
