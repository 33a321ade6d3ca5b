/*
 * Runs the name entry modally. OnGUIMessage sets the result only once, through Finish, and ignores
 * Esc and commands after that, so the scale-out that ends the loop starts once. Return is posted
 * as a btn_yes command so that it takes the same path as the button.
 */
#include "client/GUIWndEnterName.h"

#include "client/MessageLoops.h"
#include "gui/GUIControl3.h"

using namespace GE20;

int CGUIWndEnterName::Run(CGUIManager3* pManager)
{
    if (!CreateGameWnd(pManager, WND_FILE, *this, GAME_DIALOG_FLAGS))
        return 0;
    m_pCtrl->SetChildText(u"edit_name", u"");
    m_strName.Clear();
    m_nResult = GWR_None;
    ShowScale();
    m_nModalLoop = 1;
    const int nLoop = RunModalLoop(this);
    Close();
    return nLoop;
}

int CGUIWndEnterName::OnGUIMessage(const CGUIMessage3* pMsg)
{
    switch (pMsg->m_nMsgID)
    {
    case c_nGUIMsg3_KeyEsc:
        if (m_nResult != GWR_None)
            return 0;
        Finish(GWR_Esc);
        return 1;
    case c_nGUIMsg3_KeyReturn:
        PostMessage(u"btn_yes", c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
        return 1;
    case c_nGUIMsg3_Command:
        break;
    default:
        return 0;
    }
    if (m_nResult != GWR_None)
        return 0;
    if (IsCommand(pMsg, u"btn_yes") || IsCommand(pMsg, u"btn_ok"))
    {
        // The edit box is read before Finish starts the scale-out, so m_strName holds the text as
        // it stood when the player confirmed.
        m_strName.Assign(m_pCtrl ? m_pCtrl->GetChildText(u"edit_name") : nullptr);
        Finish(GWR_Yes);
        return 1;
    }
    if (IsCommand(pMsg, u"btn_no"))
    {
        Finish(GWR_No);
        return 1;
    }
    return 0;
}

void CGUIWndEnterName::Finish(int nResult)
{
    m_nResult = nResult;
    HideScale(true);
}
