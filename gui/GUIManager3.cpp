// CGUIManager3: set-up, the window list, lookups, fonts, strings and cursors.

#include "gui/GUIManager3.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/StrLocTable.h"
#include "gui/GUIControl3.h"
#include "gui/GUIWnd3.h"
#include "gui/GUIWndHandler3.h"
#include "platform/WinFile.h"
#include "render/GERenderer.h"
#include "render/ImgFont.h"
#include "render/ImgFontR.h"
#include "sound/GSndManager.h"

namespace GE20
{

namespace
{

// Set while a routed message is being delivered; one for the whole process.
bool s_blRouting = false;

// The Topmost bit of the window flags, the first key of the list order.
bool IsTopmost(const CGUIWnd3* pWnd)
{
    return (pWnd->m_nGUIWndFlags & EGUIWndFlags_Topmost) != 0;
}

} // namespace

// For example, a Topmost window sorts before a non-Topmost one whatever their z. Two non-Topmost
// windows with the same z are ordered by their ids, and only windows with equal ids as well
// compare as 0.
int GEGUI_CompareWindows(const void* pA, const void* pB)
{
    CGUIWnd3* a = *static_cast<CGUIWnd3* const*>(pA);
    CGUIWnd3* b = *static_cast<CGUIWnd3* const*>(pB);
    if (IsTopmost(a) != IsTopmost(b))
        return IsTopmost(a) ? -1 : 1;
    const int nOrder = GEGUI_CompareZ(a->m_vPos.z, b->m_vPos.z);
    return nOrder != 0 ? nOrder : a->CompareID(b->GetID());
}

// The window list carries the comparator that its binary Search in InsertWnd relies on. The font
// list has none and is searched linearly.
CGUIManager3::CGUIManager3() : m_arrWnds(GROW_BY, &GEGUI_CompareWindows), m_arrFonts(GROW_BY) {}

CGUIManager3::~CGUIManager3()
{
    CleanUp();
}

// ---- Set-up ----

bool CGUIManager3::Init(CGSndManager* pSndManager, CGERenderer* pRenderer, const WCHAR* pszFolder)
{
    // CleanUp first, so a second Init releases everything the first one held.
    CleanUp();
    GERef_Set(m_pSndManager, pSndManager);
    GERef_Set(m_pRenderer, pRenderer);
    m_strFolder.Assign(pszFolder);
    // This changes the process's current directory, against which the relative window and font
    // file names are opened.
    SetCurrentDirectoryW(m_strFolder.GetText());
    // When allocation fails there is no table, and GetLocString then returns keys unchanged. Init
    // still returns true.
    m_pStrTable = new (std::nothrow) CStrLocTable;
    if (m_pStrTable)
        GELoc_LoadTable(u"default", u".loc", m_pStrTable, u".cloc", false);
    return true;
}

void CGUIManager3::CleanUp()
{
    // The level and the active and focus references go first. The renderer goes last, after the
    // fonts and windows that were built with it.
    ReleaseLevel();
    GERef_Reset(m_pActiveWnd);
    GERef_Reset(m_pFocusWnd);
    GERef_Reset(m_pSndManager);
    // Cleared before they leave the list: a window and its manager reference each other.
    for (CGUIWnd3* pWnd : m_arrWnds)
        pWnd->Clear();
    m_arrWnds.ReleaseAll();
    m_arrFonts.ReleaseAll();
    GERef_Reset(m_pStrTable);
    m_strFolder.Clear();
    GERef_Reset(m_pRenderer);
}

CGERenderer* CGUIManager3::GetRenderer()
{
    return GERef_Get(m_pRenderer);
}

CGSndManager* CGUIManager3::GetSndManager()
{
    return GERef_Get(m_pSndManager);
}

// For example, (0, 0, 800, 600) gives right 800 and bottom 600, so the rectangle is 800 wide.
void CGUIManager3::SetScreenRect(int x, int y, int nWidth, int nHeight)
{
    m_rcScreen.left = static_cast<float>(x);
    m_rcScreen.top = static_cast<float>(y);
    m_rcScreen.right = static_cast<float>(x + nWidth);
    m_rcScreen.bottom = static_cast<float>(y + nHeight);
}

// ---- Windows ----

bool CGUIManager3::CreateWnd(const WCHAR* pszFileName, CGUIWndHandler3* pHandler, DWORD dwWndFlags)
{
    if (!pHandler)
        return false;
    CGUIWnd3* pWnd = LoadWnd(pszFileName, dwWndFlags);
    if (!pWnd)
        return false;
    const bool blAttached = pHandler->Attach(pWnd);
    // LoadWnd's result is add-ref'd, whether the window was just read or found already open, so
    // this release balances it.
    pWnd->Release(); // the list and the handler hold their own references
    return blAttached;
}

CGUIWnd3* CGUIManager3::LoadWnd(const WCHAR* pszFileName, DWORD dwWndFlags)
{
    if (!pszFileName || !m_pRenderer)
        return nullptr;
    // An already open window is returned as it is: no file is read and dwWndFlags is ignored.
    if (CGUIWnd3* pOpen = FindWnd(pszFileName))
        return pOpen;
    // Entered again so that a relative name is opened from the GUI folder even if the current
    // directory has changed since Init.
    SetCurrentDirectoryW(m_strFolder.GetText());
    CGFile file;
    if (!file.Open(pszFileName, GENERIC_READ))
        return nullptr;
    return ReadWnd(file, dwWndFlags);
}

CGUIWnd3* CGUIManager3::ReadWnd(CGFile& file, DWORD dwWndFlags)
{
    auto* pWnd = new (std::nothrow) CGUIWnd3;
    if (!pWnd)
        return nullptr;
    pWnd->SetManager(this);
    // Starts as -1, so a failed read cannot match the window class id.
    std::int32_t nCLSID = -1;
    GERecord_ReadInt(file, nCLSID);
    if (nCLSID != EGUIClassID_Wnd || !pWnd->Load(file, m_pRenderer, m_pSndManager))
    {
        // A window whose record fails is cleared before its only reference is dropped, so nothing
        // is listed or returned.
        pWnd->Clear();
        pWnd->Release();
        return nullptr;
    }
    // The list takes its own reference; the reference from new goes to the caller.
    InsertWnd(pWnd, dwWndFlags);
    return pWnd;
}

void CGUIManager3::InsertWnd(CGUIWnd3* pWnd, DWORD dwWndFlags)
{
    if (!pWnd)
        return;
    pWnd->SetManager(this);
    pWnd->SortByZ(false);
    // A zero override keeps the flags loaded from the file.
    if (dwWndFlags != 0)
        pWnd->m_nGUIWndFlags = dwWndFlags;
    // After the windows that compare equal to it: a window loaded a second time is listed too.
    int nPlace = 0;
    // When equal windows exist, the loop walks from the found place past every window comparing
    // equal. A duplicate therefore lands after them; when nothing is found, nPlace is already the
    // insertion point.
    if (m_arrWnds.Search(&pWnd, &nPlace) == EGUtilSearch_Found)
    {
        while (nPlace < m_arrWnds.GetCount() &&
               GEGUI_CompareWindows(&pWnd, m_arrWnds.GetItemAddress(nPlace)) == 0)
            ++nPlace;
    }
    m_arrWnds.InsertAtRef(nPlace, pWnd);
    if (pWnd->m_nGUIWndFlags & EGUIWndFlags_ScreenCentered)
    {
        const CGVector2 vOffset = GetCenteringOffset(pWnd);
        pWnd->m_vPos.Set(vOffset.x, vOffset.y, 0.0f);
    }
    if (pWnd->m_nGUIWndFlags & (EGUIWndFlags_ModalMode | EGUIWndFlags_Topmost))
        ActivateAndRaiseWnd(pWnd);
}

// For example, a screen 800 wide and a window whose bounds start at 10 and are 301 wide give (800
// - 301) * 0.5 - 10 = 239.5, truncated to 239.
CGVector2 CGUIManager3::GetCenteringOffset(CGUIWnd3* pWnd) const
{
    CGRect rcBounds;
    pWnd->GetBounds(&rcBounds);
    return CGVector2(std::trunc((m_rcScreen.GetWidth() - rcBounds.GetWidth()) * 0.5f - rcBounds.left),
                     std::trunc((m_rcScreen.GetHeight() - rcBounds.GetHeight()) * 0.5f - rcBounds.top));
}

bool CGUIManager3::CloseWnd(CGUIWnd3* pWnd)
{
    if (!pWnd)
        return false;
    const CGUIKeepAlive keepAlive(pWnd);
    // Tested before the active reference is reset below.
    const bool blWasActive = pWnd == m_pActiveWnd;
    if (blWasActive)
    {
        GERef_Reset(m_pActiveWnd);
        GERef_Reset(m_pFocusWnd);
    }
    pWnd->Clear();
    const int nIndex = std::find(m_arrWnds.begin(), m_arrWnds.end(), pWnd) - m_arrWnds.begin();
    m_arrWnds.ReleaseAt(nIndex);
    if (blWasActive)
    {
        // The list is sorted again so that index 0 is the first window in list order, which then
        // becomes the new active window.
        SortWnds();
        if (m_arrWnds.GetCount() > 0)
            ActivateAndRaiseWnd(m_arrWnds.GetAt(0));
    }
    return true;
}

CGUIWnd3* CGUIManager3::FindWnd(const WCHAR* pszID)
{
    if (!pszID)
        return nullptr;
    for (CGUIWnd3* pWnd : m_arrWnds)
    {
        // CompareID answering 0 is a match; the first match in list order wins.
        if (pWnd->CompareID(pszID) == 0)
            return GERef_Get(pWnd);
    }
    return nullptr;
}

CGUIWnd3* CGUIManager3::GetWnd(int nIndex)
{
    return m_arrWnds.GetItemAddRef(nIndex);
}

CGUIWnd3* CGUIManager3::WndFromPoint(float x, float y)
{
    CGUIWnd3* pHit = nullptr;
    // Any real hit depth is below this start. The strict < keeps the earlier window when two
    // depths are equal.
    float fBest = 1e38f;
    for (CGUIWnd3* pWnd : m_arrWnds)
    {
        float fDepth = 0.0f;
        if (pWnd->IsVisible() && pWnd->HitTest(x, y, &fDepth) && fDepth < fBest)
        {
            fBest = fDepth;
            pHit = pWnd;
        }
    }
    return GERef_Get(pHit);
}

bool CGUIManager3::ActivateWnd(CGUIWnd3* pWnd)
{
    if (!pWnd)
        return false;
    const CGUIKeepAlive keepAlive(pWnd);
    // The active slot is emptied before OnDeactivate, so the old window is no longer active during
    // its callback. Reactivating the current window deactivates it first.
    if (CGUIWnd3* pOld = m_pActiveWnd)
    {
        m_pActiveWnd = nullptr;
        pOld->OnDeactivate();
        pOld->Release();
    }
    pWnd->OnActivate();
    GERef_Set(m_pActiveWnd, pWnd);
    GERef_Set(m_pFocusWnd, pWnd);
    return true;
}

// For example, with windows [W, X, Y], raising X gives it -200, so it sorts before the other
// non-Topmost windows. The loop then gives -99, -89 and -79 in list order, and X's -99 is replaced
// by -100; Topmost windows stay before it and take the first depths.
bool CGUIManager3::ActivateAndRaiseWnd(CGUIWnd3* pWnd)
{
    if (!ActivateWnd(pWnd))
        return false;
    pWnd->m_vPos.z = RAISING_Z;
    SortWnds();
    float fZ = FIRST_Z;
    for (CGUIWnd3* pListed : m_arrWnds)
    {
        pListed->m_vPos.z = fZ;
        fZ += Z_STEP;
    }
    pWnd->m_vPos.z = RAISED_Z;
    return true;
}

void CGUIManager3::SortWnds()
{
    // Stable, so windows comparing equal keep their current order.
    std::stable_sort(m_arrWnds.begin(), m_arrWnds.end(),
                     [](CGUIWnd3* a, CGUIWnd3* b) { return GEGUI_CompareWindows(&a, &b) < 0; });
}

void CGUIManager3::DropActiveWnd()
{
    // Like the first half of ActivateWnd; the focus reference is left in place.
    if (CGUIWnd3* pOld = m_pActiveWnd)
    {
        m_pActiveWnd = nullptr;
        pOld->OnDeactivate();
        pOld->Release();
    }
}

CGUIWnd3* CGUIManager3::GetActiveWnd()
{
    return GERef_Get(m_pActiveWnd);
}

CGUIWnd3* CGUIManager3::GetFocusWnd()
{
    return GERef_Get(m_pFocusWnd);
}

// ---- Controls and messages ----

CGUIControl3* CGUIManager3::FindControl(const WCHAR* pszPath, const WCHAR* pszChildID)
{
    // The first window in list order whose FindByPath succeeds answers.
    for (CGUIWnd3* pWnd : m_arrWnds)
    {
        if (CGUIControl3* pFound = pWnd->FindByPath(pszPath, pszChildID))
            return pFound;
    }
    return nullptr;
}

bool CGUIManager3::RouteMessage(const WCHAR* pszPath, CGUIManager3* pManager, int nMsgID, int nSysCmdID,
                                const WCHAR* pszUserCmdID, int nFlags)
{
    // The process-wide flag rejects any routing that starts while a delivery runs, including
    // routing from inside the handler that is receiving the message.
    if (!pszPath || !pManager || s_blRouting)
        return false;
    s_blRouting = true;
    CGUIControl3* pControl = pManager->FindControl(pszPath, nullptr);
    const bool blFound = pControl != nullptr;
    if (pControl)
    {
        // The control's own id (not the path) names it: its system commands apply to it.
        const CGString strID(pControl->GetID());
        pControl->SendMessage(strID.GetText(), nMsgID, nSysCmdID, pszUserCmdID, nFlags);
        // Balances the reference that FindControl added.
        pControl->Release();
    }
    s_blRouting = false;
    return blFound;
}

// ---- Fonts, strings and cursors ----

CGImgFontR* CGUIManager3::GetFont(const WCHAR* pszName)
{
    if (!pszName)
        return nullptr;
    // A copy: the translation may be a string of the table, and loading enters folders.
    const CGString strName(GetLocString(pszName));
    for (CGImgFontR* pFont : m_arrFonts)
    {
        // A cached font with an empty name matches every request, and the first match in cache
        // order wins.
        if (pFont->GetName().IsEmpty() || pFont->GetName().Compare(strName) == 0)
            return GERef_Get(pFont);
    }
    auto* pImgFont = new (std::nothrow) CGImgFont;
    if (!pImgFont)
        return nullptr;
    SetCurrentDirectoryW(m_strFolder.GetText());
    CGImgFontR* pFont = nullptr;
    if (pImgFont->LoadFromFile(strName.GetText()))
    {
        pFont = new (std::nothrow) CGImgFontR;
        // If the build or the caching fails, the new font is released and pFont becomes null, so
        // nothing is cached and null is returned. On success the cache and the caller each hold a
        // reference.
        if (pFont && (!pFont->Create(pImgFont, m_pRenderer) || !m_arrFonts.AppendRef(pFont)))
            GERef_Reset(pFont);
    }
    // The image font's loader reference is dropped whether or not the drawable font was built.
    pImgFont->Release();
    return pFont;
}

const WCHAR* CGUIManager3::GetLocString(const WCHAR* pszKey)
{
    const WCHAR* pszValue = FindLocString(pszKey);
    // With no table or no entry, the key itself is shown.
    return pszValue ? pszValue : pszKey;
}

const WCHAR* CGUIManager3::FindLocString(const WCHAR* pszKey)
{
    return m_pStrTable ? m_pStrTable->GetString(pszKey) : nullptr;
}

void CGUIManager3::SetCursor(const WCHAR* pszCursorID)
{
    // Without a renderer nothing changes.
    if (m_pRenderer)
        m_pRenderer->SelectCursorStr(CGString(pszCursorID));
}

void CGUIManager3::SetDragCursor()
{
    SetCursor(u"drag_object");
}

// ---- Device resources ----

void CGUIManager3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // Fonts are recreated before the windows, and OnFreeResources frees them after the windows, in
    // mirrored order.
    for (CGImgFontR* pFont : m_arrFonts)
        pFont->OnCreateResources(pRenderer, nKind);
    for (CGUIWnd3* pWnd : m_arrWnds)
        pWnd->OnRecreateResources(pRenderer, nKind);
}

void CGUIManager3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    for (CGUIWnd3* pWnd : m_arrWnds)
        pWnd->OnFreeResources(pRenderer, nKind);
    for (CGImgFontR* pFont : m_arrFonts)
        pFont->OnReleaseResources(nKind);
}

} // namespace GE20
