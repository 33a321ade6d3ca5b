/*
 * Runs a message box modally. Run fills the caption, the text font, the text and the buttons of
 * the mask, optionally scales in, and loops. OnGUIMessage turns the first Esc or button click into
 * a result through Finish, which either scales out or ends the loop at once. The caller reads
 * m_nResult after Run returns.
 */
#include "client/GUIWndMessageBox.h"

#include "client/MessageLoops.h"
#include "gui/GUIManager3.h"
#include "gui/GUIStaticText3.h"

using namespace GE20;

namespace
{

// A missing child leaves the font unchanged. UpdateFont applies the name only after it is
// assigned.
void SetTextFont(CGUIControl3* pWnd, const WCHAR* pszChildID, const WCHAR* pszFontName)
{
    if (auto* pText = FindChildOfClass<CGUIStaticText3>(pWnd, pszChildID, EGUIClassID_StaticText))
    {
        pText->m_strFontName.Assign(pszFontName);
        pText->UpdateFont();
        pText->Release();
    }
}

} // namespace

int CGUIWndMessageBox::Run(CGUIManager3* pManager, const WCHAR* pszTextKey, const WCHAR* pszCaptionKey,
                           int nButtons, DWORD dwWndFlags, bool blSmallFont)
{
    if (!pManager || !pszTextKey || !CreateGameWnd(pManager, WND_FILE, *this, dwWndFlags))
        return 0;
    m_pCtrl->SetChildText(u"stext_caption", pszCaptionKey);
    SetTextFont(m_pCtrl, u"stext_msgbox", blSmallFont ? u"Font_small" : u"Font_big");
    m_pCtrl->SetChildText(u"stext_msgbox", pManager->GetLocString(pszTextKey));
    m_pCtrl->ShowChild(u"btn_ok", (nButtons & BUTTON_OK) != 0);
    m_pCtrl->ShowChild(u"btn_yes", (nButtons & BUTTON_YES) != 0);
    m_pCtrl->ShowChild(u"btn_no", (nButtons & BUTTON_NO) != 0);
    if (m_blScaleIn)
        ShowScale();
    // GWR_None marks the box as still open, and OnGUIMessage ignores commands once this changes.
    m_nResult = GWR_None;
    m_nModalLoop = 1;
    const int nLoop = RunModalLoop(this);
    Close();
    return nLoop;
}

int CGUIWndMessageBox::OnGUIMessage(const CGUIMessage3* pMsg)
{
    if (pMsg->m_nMsgID == c_nGUIMsg3_KeyEsc)
    {
        // A later Esc is consumed with 1 but leaves the first result in place.
        if (m_nResult != GWR_None)
            return 1;
        Finish(GWR_Esc);
        return m_nResult;
    }
    if (pMsg->m_nMsgID != c_nGUIMsg3_Command || m_nResult != GWR_None)
        return 0;
    if (IsCommand(pMsg, u"btn_ok"))
        Finish(GWR_OK);
    else if (IsCommand(pMsg, u"btn_yes"))
        Finish(GWR_Yes);
    else if (IsCommand(pMsg, u"btn_no"))
        Finish(GWR_No);
    return m_nResult;
}

void CGUIWndMessageBox::Finish(int nResult)
{
    m_nResult = nResult;
    if (m_blScaleOut)
        HideScale(true);
    else
        EndModal(*this);
}
