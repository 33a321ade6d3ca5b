/*
 * Runs the survey screen modally between a fade-in and a fade-out, then asks the application
 * object to quit. OnGUIMessage keeps the first choice, Esc or "btn_ok", in m_nResult and ends the
 * loop.
 */
#include "client/GUIWndSurvey.h"

#include "client/MainLogic.h"
#include "client/MessageLoops.h"
#include "gui/GUIControl3.h"

using namespace GE20;

int CGUIWndSurvey::Run(CGUIManager3* pManager)
{
    if (!CreateGameWnd(pManager, WND_FILE, *this, WND_FLAGS))
        return 0;
    m_pCtrl->ModifyGUICtrlFlags(EGUICtrlFlags_Visible, 0);
    if (g_pMainLogic)
        g_pMainLogic->ModalFade(true, true);
    m_nResult = GWR_None;
    m_nModalLoop = 1;
    const int nLoop = RunModalLoop(this);
    if (g_pMainLogic)
        g_pMainLogic->ModalFade(false, true);
    Close();
    if (g_pMainLogic)
        g_pMainLogic->Quit();
    return nLoop;
}

int CGUIWndSurvey::OnGUIMessage(const CGUIMessage3* pMsg)
{
    if (pMsg->m_nMsgID == c_nGUIMsg3_KeyEsc)
    {
        if (m_nResult == GWR_None)
        {
            m_nResult = GWR_Esc;
            EndModal(*this);
        }
        return 1;
    }
    if (!IsCommand(pMsg, u"btn_ok"))
        return 0;
    // Only the first choice counts: a later Esc or "btn_ok" leaves both the result and the loop
    // alone.
    if (m_nResult == GWR_None)
    {
        m_nResult = GWR_OK;
        EndModal(*this);
    }
    return m_nResult;
}
