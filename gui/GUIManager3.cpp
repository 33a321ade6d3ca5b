#include "gui/GUIManager3.h"

#include "gui/GUIControl3.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{
// Set while a routed message is being delivered; one for the whole process.
bool s_blRouting = false;
} // namespace

CGUIManager3::~CGUIManager3()
{
    GERef_Reset(m_pRenderer);
}

CGERenderer* CGUIManager3::GetRenderer()
{
    return GERef_Get(m_pRenderer);
}

void CGUIManager3::SetScreenRect(int x, int y, int nWidth, int nHeight)
{
    m_rcScreen.left = static_cast<float>(x);
    m_rcScreen.top = static_cast<float>(y);
    m_rcScreen.right = static_cast<float>(x + nWidth);
    m_rcScreen.bottom = static_cast<float>(y + nHeight);
}

CGUIControl3* CGUIManager3::FindControl(const WCHAR*, const WCHAR*)
{
    return nullptr;
}

bool CGUIManager3::RouteMessage(const WCHAR* pszPath, CGUIManager3* pManager, int nMsgID, int nSysCmdID,
                                const WCHAR* pszUserCmdID, int nFlags)
{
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
        pControl->Release();
    }
    s_blRouting = false;
    return blFound;
}

CGImgFontR* CGUIManager3::GetFont(const WCHAR*)
{
    return nullptr;
}

const WCHAR* CGUIManager3::GetLocString(const WCHAR* pszKey)
{
    return pszKey;
}

void CGUIManager3::SetCursor(const WCHAR*) {}

bool CGUIManager3::CloseWnd(CGUIWnd3*)
{
    return false;
}

} // namespace GE20
