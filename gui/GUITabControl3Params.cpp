// CGUITabControl3: the tab control's entries of the property interface.

#include "gui/GUITabControl3.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"TabControl properties", EGParamType_GroupBegin, nullptr},
    {u"m_strActiveSheetName", EGParamType_String, u"ActiveSheet Name"},
    {u"m_blDisableActiveBtn", EGParamType_Bool, u"Disable Active Button"},
    {u"m_fShowTabSheetTime", EGParamType_Float, u"Show TabSheet Time"},
    {u"str_help", EGParamType_HelpText, u"Help"},
    {u"__TabControl properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EParam
{
    EParam_ActiveSheetName = 1,
    EParam_DisableActiveBtn,
    EParam_ShowTabSheetTime,
    EParam_Help,
};

} // namespace

GE_PARAM_LIST_IMPL(CGUITabControl3, CGUIContainer3, s_Table);

bool CGUITabControl3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry)
        return CGUIContainer3::SetParam(pszName, value);
    if (value.m_nType != pEntry->nType)
        return false;
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ActiveSheetName:
        m_strActiveSheetName.Assign(value.GetString()); // shown at the next switch
        return true;
    case EParam_DisableActiveBtn:
        m_blDisableActiveBtn = value.m_blValue;
        return true;
    case EParam_ShowTabSheetTime:
        m_fShowTabSheetTime = value.m_fValue;
        return true;
    default:
        return false; // the help text is read only; the groups have no value
    }
}

bool CGUITabControl3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ActiveSheetName:
        value.SetString(m_strActiveSheetName.GetText());
        return true;
    case EParam_DisableActiveBtn:
        value.SetBool(m_blDisableActiveBtn);
        return true;
    case EParam_ShowTabSheetTime:
        value.SetFloat(m_fShowTabSheetTime);
        return true;
    case EParam_Help:
        value.SetHelpText(HELP_TEXT);
        return true;
    default:
        return pszName && CGUIContainer3::GetParam(pszName, value);
    }
}

} // namespace GE20
