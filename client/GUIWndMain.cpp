/*
 * Drives the main menu. Show opens it without a modal loop and greets the player. OnGUIMessage
 * sends each command to a handler that runs another window modally or changes the application's
 * state. Play and OpenMap both stop at WarnWithoutProfile when no profile exists. The map's play
 * choice comes back as a posted "btn_play" whose flags hold PLAY_FROM_MAP, which tells Play that
 * the screen is already faded out.
 */
#include "client/GUIWndMain.h"

#include "client/FrameClock.h"
#include "client/GUIWndAbout.h"
#include "client/GUIWndMap.h"
#include "client/GUIWndOptions.h"
#include "client/GUIWndStoryBook.h"
#include "client/MainLogic.h"
#include "client/UserProfile.h"
#include "gui/GUIStaticText3.h"

using namespace GE20;

namespace
{

// Without a current profile the player is told to make one first; true then.
bool WarnWithoutProfile(CMainLogic& logic)
{
    if (logic.m_pProfile)
        return false;
    logic.ShowMessageBox(u"UserMustExist", u"MsgBoxCap_warning", GWR_OK, GAME_DIALOG_FLAGS);
    return true;
}

} // namespace

void CGUIWndMain::Show(CGUIManager3* pManager, bool blFadeIn)
{
    if (!pManager)
        return;
    if (CreateGameWnd(pManager, WND_FILE, *this, WND_FLAGS))
    {
        UpdateWelcome();
        // The command is queued, so the players window opens later through the "btn_welcome"
        // branch of OnGUIMessage.
        if (g_pMainLogic && !g_pMainLogic->m_pProfile)
            PostMessage(u"btn_welcome", c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
    }
    g_frameClock.ResetStamp();
    if (blFadeIn)
        FadeInBypassingHandler(m_pCtrl);
}

void CGUIWndMain::UpdateWelcome()
{
    auto* pWelcome = FindChildOfClass<CGUIStaticText3>(m_pCtrl, u"stext_welcome", EGUIClassID_StaticText);
    if (!pWelcome)
        return;
    const CUserProfile* pProfile = g_pMainLogic ? g_pMainLogic->m_pProfile : nullptr;
    CGString strText;
    if (pProfile)
    {
        strText.Assign(m_pCtrl->GetLocString(u"WELCOME_PLAYER"));
        strText.Append(pProfile->m_strName);
        strText.Append(u"!");
    }
    else
        strText.Assign(m_pCtrl->GetLocString(u"WELCOME_GUEST"));
    pWelcome->ShowLocalizedText(strText.GetText());
    // FindChildOfClass hands back a referenced control, which is released once the text is set.
    pWelcome->Release();
}

int CGUIWndMain::OnGUIMessage(const CGUIMessage3* pMsg)
{
    // CreateWnd is claimed with 1. Any other non-command, or any command without an application
    // object, answers 0.
    if (pMsg->m_nMsgID == c_nGUIMsg3_CreateWnd)
        return 1;
    if (pMsg->m_nMsgID != c_nGUIMsg3_Command || !g_pMainLogic)
        return 0;
    CMainLogic& logic = *g_pMainLogic;
    if (IsCommand(pMsg, u"btn_play"))
        Play(pMsg);
    else if (IsCommand(pMsg, u"btn_welcome"))
        logic.ShowPlayers(true);
    else if (IsCommand(pMsg, u"btn_exit"))
    {
        if (logic.ShowMessageBox(u"msgExitQuestion", u"MsgBoxCap_Exit", GWR_Yes | GWR_No,
                                 GAME_DIALOG_FLAGS) == GWR_Yes)
            logic.Quit();
    }
    else if (IsCommand(pMsg, u"btn_options"))
        CGUIWndOptions().Run(logic.m_pGUIManager, true);
    else if (IsCommand(pMsg, u"btn_map"))
        OpenMap();
    else if (IsCommand(pMsg, u"btn_story"))
        CGUIWndStoryBook().Run(logic.m_pGUIManager);
    else if (IsCommand(pMsg, u"btn_about"))
        OpenAbout();
    else
        return 0;
    return 1;
}

void CGUIWndMain::OpenMap()
{
    CMainLogic& logic = *g_pMainLogic;
    if (WarnWithoutProfile(logic))
        return;
    logic.SwitchMusic(1, false);
    logic.ModalFade(false, true);
    CGUIWndMap map;
    // With target -1 the map starts on the player's location and flies out to the whole map.
    const int nResult = map.Run(-1, logic.m_pGUIManager);
    logic.SwitchMusic(0, false);
    // On play the screen stays black, and the posted command reaches Play, which then skips its
    // own fade-out. Otherwise the menu fades back in and the fade flag is cleared.
    if (nResult == CGUIWndMap::RESULT_PLAY)
        PostMessage(u"btn_play", c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, PLAY_FROM_MAP);
    else
    {
        logic.ModalFade(true, true);
        logic.m_blFadeActive = false;
    }
}

void CGUIWndMain::OpenAbout()
{
    CMainLogic& logic = *g_pMainLogic;
    logic.ModalFade(false, true);
    CGUIWndAbout about;
    about.Run(logic.m_pGUIManager);
    // Only the flag is set here; result 1 is the about screen's bonus choice.
    if (about.m_nResult == 1)
        logic.m_blBonusRequested = true;
    logic.SwitchMusic(0, false);
    logic.ModalFade(true, true);
}

void CGUIWndMain::Play(const CGUIMessage3* pMsg)
{
    CMainLogic& logic = *g_pMainLogic;
    if (WarnWithoutProfile(logic))
        return;
    // From the map the screen is already faded, so the fade below is skipped.
    const bool blFromMap = pMsg->m_nFlags == PLAY_FROM_MAP;
    if (logic.m_pProfile->m_blStoryFinished)
    {
        if (blFromMap)
            logic.m_blFadeActive = false;
        if (logic.ShowMessageBox(u"msgReplayQuestion", u"MsgBoxCap_Exit", GWR_Yes | GWR_No,
                                 GAME_DIALOG_FLAGS) != GWR_Yes)
            return;
        // Only after a Yes is the profile reset for a replay. A No returns with the profile
        // unchanged.
        CUserProfile::EnterUserFolder();
        logic.m_pProfile->ResetForReplay();
    }
    if (!blFromMap)
        logic.ModalFade(false, true);
    // The pending flag is set in every case. The state is entered only when another state is
    // current.
    logic.m_blStepPending = true;
    if (logic.m_nState != EGS_StepScript)
        logic.EnterState(EGS_StepScript);
}
