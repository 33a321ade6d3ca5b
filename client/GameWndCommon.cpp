/*
 * Holds helpers the game's windows share: matching a command message to a control id, creating a
 * window from its file with the graphics folder set, and the two fades around modal windows.
 */
#include "client/GameWndCommon.h"

#include <string_view>

#include "client/MainLogic.h"
#include "gui/GUIManager3.h"

using namespace GE20;

bool IsCommand(const CGUIMessage3* pMsg, const WCHAR* pszCtrlID)
{
    if (!pMsg || pMsg->m_nMsgID != c_nGUIMsg3_Command || !pszCtrlID)
        return false;
    const WCHAR* pszID = pMsg->m_strCtrlID.GetText();
    // The comparison is exact, case included.
    return pszID && std::u16string_view(pszID) == pszCtrlID;
}

bool CreateGameWnd(CGUIManager3* pManager, const WCHAR* pszFileName, CGUIWndHandler3& handler,
                   DWORD dwWndFlags)
{
    if (!pManager)
        return false;
    if (g_pMainLogic)
        g_pMainLogic->SetGfxFolder();
    return pManager->CreateWnd(pszFileName, &handler, dwWndFlags);
}

void FadeInBypassingHandler(CGUIControl3* pWnd)
{
    if (!g_pMainLogic)
        return;
    if (pWnd)
        pWnd->SetHandlerFlags(pWnd->GetHandlerFlags() | EGUIHandlerFlags_Bypass);
    g_pMainLogic->ModalFade(true, true);
    if (pWnd)
        pWnd->SetHandlerFlags(pWnd->GetHandlerFlags() & ~EGUIHandlerFlags_Bypass);
}

void FadeOutAndStayBlack()
{
    if (!g_pMainLogic)
        return;
    g_pMainLogic->ModalFade(false, true);
    g_pMainLogic->m_blFadeActive = true;
}
