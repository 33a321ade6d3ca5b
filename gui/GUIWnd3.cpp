#include "gui/GUIWnd3.h"

#include <iterator>

#include "core/GFile.h"
#include "core/GRecord.h"
#include "gui/GUIManager3.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"Wnd properties", EGParamType_GroupBegin, nullptr},
    {u"m_nGUIWndFlags", EGParamType_Flags, u"Window Flags"},
    {u"__Wnd properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

const LPCWSTR s_FlagNames[] = {u"ModalMode", u"Topmost", u"ShadeOther", u"ViewOnly", u"ScreenCentered"};
const DWORD s_FlagValues[] = {EGUIWndFlags_ModalMode, EGUIWndFlags_Topmost, EGUIWndFlags_ShadeOther,
                              EGUIWndFlags_ViewOnly, EGUIWndFlags_ScreenCentered};

bool IsWndFlags(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_nGUIWndFlags");
}

} // namespace

CGUIWnd3::CGUIWnd3()
{
    m_nCLSID = EGUIClassID_Wnd;
    m_strID.Assign(u"wnd_");
}

CGUIWnd3::~CGUIWnd3()
{
    CGUIWnd3::Clear();
}

GE_PARAM_LIST_IMPL(CGUIWnd3, CGUIContainer3, s_Table);

bool CGUIWnd3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (!IsWndFlags(pszName))
        return s_Table.Find(pszName) ? false : CGUIContainer3::SetParam(pszName, value);
    if (value.m_nType != EGParamType_Int)
        return false;
    m_nGUIWndFlags = static_cast<DWORD>(value.m_nValue);
    return true;
}

bool CGUIWnd3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (!IsWndFlags(pszName))
        return CGUIContainer3::GetParam(pszName, value);
    value.SetInt(static_cast<int>(m_nGUIWndFlags));
    return true;
}

int CGUIWnd3::GetFlagCount(LPCWSTR pszName)
{
    return IsWndFlags(pszName) ? static_cast<int>(std::size(s_FlagNames))
                               : CGUIContainer3::GetFlagCount(pszName);
}

const LPCWSTR* CGUIWnd3::GetFlagNames(LPCWSTR pszName)
{
    return IsWndFlags(pszName) ? s_FlagNames : CGUIContainer3::GetFlagNames(pszName);
}

const DWORD* CGUIWnd3::GetFlagValues(LPCWSTR pszName)
{
    return IsWndFlags(pszName) ? s_FlagValues : CGUIContainer3::GetFlagValues(pszName);
}

void CGUIWnd3::Clear()
{
    GERef_Reset(m_pManager);
    m_nGUIWndFlags = 0;
    CGUIContainer3::Clear();
}

bool CGUIWnd3::Save(CGFile& file)
{
    // The window part follows whatever the container answered, so that the record keeps its shape.
    bool ok = CGUIContainer3::Save(file);
    ok = GERecord_WriteInt(file, WND_RECORD_VERSION) && ok;
    return GERecord_WriteDword(file, m_nGUIWndFlags) && ok;
}

bool CGUIWnd3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIContainer3::Load(file, pRenderer, pSndManager))
        return false;
    std::int32_t nVersion = WND_RECORD_VERSION;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadDword(file, m_nGUIWndFlags);
    return true;
}

CGUIManager3* CGUIWnd3::GetManager()
{
    return GERef_Get(m_pManager);
}

CGImgFontR* CGUIWnd3::GetFont(const WCHAR* pszName)
{
    return m_pManager ? m_pManager->GetFont(pszName) : nullptr;
}

const WCHAR* CGUIWnd3::GetLocString(const WCHAR* pszKey)
{
    return m_pManager ? m_pManager->GetLocString(pszKey) : nullptr;
}

void CGUIWnd3::OnActivate()
{
    CGUIContainer3::OnActivate();
    CGUIContainer3::OnSetFocus();
}

void CGUIWnd3::OnDeactivate()
{
    CGUIContainer3::OnKillFocus();
    CGUIContainer3::OnDeactivate();
}

void CGUIWnd3::SetManager(CGUIManager3* pManager)
{
    GERef_Set(m_pManager, pManager);
}

} // namespace GE20
