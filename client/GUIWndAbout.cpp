/*
 * Runs the about screen modally and answers its buttons. Back, Esc or the end of a movie closes
 * it. The bonus button closes it with result 1 once the bonus is unlocked, and otherwise shows a
 * warning box. ShowCobweb picks the cobweb control from the profile's flags, and the first visit
 * after the story unlocks the bonus and saves the profile.
 */
#include "client/GUIWndAbout.h"

#include "client/MainLogic.h"
#include "client/MessageLoops.h"
#include "client/UserProfile.h"
#include "gui/GUIControl3.h"

using namespace GE20;

int CGUIWndAbout::Run(CGUIManager3* pManager)
{
    if (!g_pMainLogic || !CreateGameWnd(pManager, WND_FILE, *this, WND_FLAGS))
        return 0;
    g_pMainLogic->SwitchMusic(2, false);
    ShowCobweb();
    m_nResult = 0;
    g_pMainLogic->ModalFade(true, true);
    m_nModalLoop = 1;
    const int nLoop = RunModalLoop(this);
    g_pMainLogic->ModalFade(false, true);
    Close();
    return nLoop;
}

void CGUIWndAbout::ShowCobweb()
{
    CUserProfile* pProfile = g_pMainLogic->m_pProfile;
    // Without a profile, or with the bonus already unlocked, both cobwebs stay as the window file
    // sets them.
    if (!pProfile || pProfile->m_blBonusUnlocked)
        return;
    constexpr DWORD kShown = EGUICtrlFlags_Visible | EGUICtrlFlags_WantTU;
    if (pProfile->m_blStoryFinished)
    {
        pProfile->m_blBonusUnlocked = true;
        pProfile->Save(nullptr);
        m_pCtrl->ModifyChildGUIFlags(u"pautina_out", kShown, 0);
    }
    else
        m_pCtrl->ModifyChildGUIFlags(u"pautina_static", kShown, 0);
}

int CGUIWndAbout::OnGUIMessage(const CGUIMessage3* pMsg)
{
    if (pMsg->m_nMsgID == c_nGUIMsg3_KeyEsc || pMsg->m_nMsgID == c_nGUIMsg3_MovieCtrlPlayEnd ||
        IsCommand(pMsg, u"btn_back"))
    {
        EndModal(*this);
        return 1;
    }
    if (!IsCommand(pMsg, u"btn_bonus"))
        return 0;
    if (g_pMainLogic && g_pMainLogic->m_pProfile && g_pMainLogic->m_pProfile->m_blBonusUnlocked)
    {
        m_nResult = 1;
        EndModal(*this);
        return 1;
    }
    if (g_pMainLogic)
        g_pMainLogic->ShowMessageBox(u"msgBonusLevelDisable", u"MsgBoxCap_warning", GWR_OK,
                                     GAME_DIALOG_FLAGS);
    return 0;
}
