/*
 * Ties a handler to one top-level window. Attach accepts only window-class controls, and Close
 * removes the window through its manager. The show and hide calls start timed animations, and the
 * end of a hide animation can lower the modal loop counter.
 */
#include "gui/GUIWndHandler3.h"

#include "gui/GUIManager3.h"
#include "gui/GUIWnd3.h"

namespace GE20
{

CGUIWndHandler3::~CGUIWndHandler3()
{
    CGUIWndHandler3::Close();
}

void CGUIWndHandler3::Close()
{
    // The window is taken with a reference of its own before Detach, which would leave GetWnd
    // nothing to return. After CloseWnd, that reference and the manager's are both released.
    CGUIWnd3* pWnd = GetWnd();
    Detach();
    if (!pWnd)
        return;
    if (CGUIManager3* pManager = pWnd->GetManager())
    {
        pManager->CloseWnd(pWnd);
        pManager->Release();
    }
    pWnd->Release();
}

bool CGUIWndHandler3::Attach(CGUIControl3* pControl)
{
    Detach();
    if (!pControl || pControl->m_nCLSID != EGUIClassID_Wnd)
        return false;
    return CGUICtrlHandler3::Attach(pControl);
}

void CGUIWndHandler3::OnAnimEnd(int nKind)
{
    // Other animation kinds, and hides started without end-modal, leave the counter as it is.
    if ((nKind == EGUIAnimEnd_FadeOut || nKind == EGUIAnimEnd_ScaleOut) && m_blEndModalOnHide)
        --m_nModalLoop;
}

void CGUIWndHandler3::ShowFade()
{
    if (m_pCtrl)
        m_pCtrl->StartFadeIn(SHOW_FADE_SPEED);
}

void CGUIWndHandler3::HideFade(bool blEndModal)
{
    if (m_pCtrl)
        m_pCtrl->StartFadeOut(HIDE_FADE_SPEED);
    m_blEndModalOnHide = blEndModal;
}

void CGUIWndHandler3::ShowScale()
{
    if (m_pCtrl)
        m_pCtrl->StartScaleIn(SCALE_SPEED);
}

void CGUIWndHandler3::HideScale(bool blEndModal)
{
    if (m_pCtrl)
        m_pCtrl->StartScaleOut(SCALE_SPEED);
    m_blEndModalOnHide = blEndModal;
}

CGUIWnd3* CGUIWndHandler3::GetWnd() const
{
    if (!m_pCtrl || m_pCtrl->m_nCLSID != EGUIClassID_Wnd)
        return nullptr;
    m_pCtrl->AddRef();
    return static_cast<CGUIWnd3*>(m_pCtrl);
}

} // namespace GE20
