/*
 * Hosts the trophy room level in a modal window. Run takes the level from its "level_trophies"
 * control, becomes its user handler and fades in. The level's command events come back as command
 * messages, and Esc or "btn_ok" fades out and ends the loop. Unhook, reached from both Close and
 * the destructor, lets go of the level.
 */
#include "client/GUIWndTrophies.h"

#include "client/MainLogic.h"
#include "client/MessageLoops.h"
#include "client/UserProfile.h"
#include "hud/GUILevel3.h"
#include "level/CmdStringEvent.h"
#include "level/Level.h"

using namespace GE20;

CGUIWndTrophies::~CGUIWndTrophies()
{
    Unhook();
}

int CGUIWndTrophies::Run(CGUIManager3* pManager)
{
    if (!CreateGameWnd(pManager, WND_FILE, *this, WND_FLAGS))
        return 0;
    // A level left hooked by an earlier run is let go before a new one is taken.
    Unhook();
    if (CGUILevel3* pRoom = FindChildOfClass<CGUILevel3>(m_pCtrl, u"level_trophies", EGUIClassID_Level))
    {
        m_pLevel = pRoom->GetLevel();
        pRoom->Release();
    }
    if (m_pLevel)
    {
        m_pLevel->SetUserHandler(this);
        const CUserProfile* pProfile = g_pMainLogic ? g_pMainLogic->m_pProfile : nullptr;
        m_pLevel->SetLogicVariable(u"var_enable_rakushka", pProfile && (pProfile->m_nTrophyFlags & 0x1) != 0);
    }
    if (g_pMainLogic)
        g_pMainLogic->ModalFade(true, true);
    m_nModalLoop = 1;
    const int nLoop = RunModalLoop(this);
    Close();
    return nLoop;
}

void CGUIWndTrophies::Close()
{
    Unhook();
    CGUIWndHandler3::Close();
}

void CGUIWndTrophies::Unhook()
{
    if (!m_pLevel)
        return;
    // The handler is cleared before the release, so the level calls nothing on this object once it
    // is let go.
    m_pLevel->SetUserHandler(nullptr);
    m_pLevel->Release();
    m_pLevel = nullptr;
}

int CGUIWndTrophies::OnGUIMessage(const CGUIMessage3* pMsg)
{
    if (pMsg->m_nMsgID != c_nGUIMsg3_KeyEsc && !IsCommand(pMsg, u"btn_ok"))
        return 0;
    FadeOutAndStayBlack();
    EndModal(*this);
    return 1;
}

void CGUIWndTrophies::OnLevelEvent(CGEvent* pEvent)
{
    if (!pEvent || pEvent->GetEventID() != EGEventID_CmdString)
        return;
    PostMessage(static_cast<CGCmdStringEvent*>(pEvent)->m_strCmdID.GetText(), c_nGUIMsg3_Command,
                EGUISysCmd3_None, nullptr, 0);
    // Events of any other kind are left unprocessed.
    pEvent->SetProcessed(true);
}

void CGUIWndTrophies::OnSceneClick(int /*nResult*/, float /*x*/, float /*y*/, DWORD /*dwKeys*/) {}

void CGUIWndTrophies::OnPredicateExecuted(CGPredicate* /*pPredicate*/) {}
