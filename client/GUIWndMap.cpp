/*
 * Runs the story map modally. Run places the map control from the profile's location and the
 * target, fades in, starts any zoom and loops. The loop ends when OnGUIMessage calls Finish, which
 * fades out, stores the result and ends the modal loop, leaving the screen black for the caller.
 */
#include "client/GUIWndMap.h"

#include "client/GUIWndStoryBook.h"
#include "client/MainLogic.h"
#include "client/MessageLoops.h"
#include "client/UserProfile.h"
#include "hud/GUIMap3.h"

using namespace GE20;

int CGUIWndMap::Run(int nTargetLocation, CGUIManager3* pManager)
{
    m_nResult = 0;
    if (!CreateGameWnd(pManager, WND_FILE, *this, WND_FLAGS))
        return 0;
    // Update calls are added on top of the handler flags from the window file.
    m_pCtrl->SetHandlerFlags(m_pCtrl->GetHandlerFlags() | EGUIHandlerFlags_WantUpdate);
    m_nCurrentLocation =
        g_pMainLogic && g_pMainLogic->m_pProfile ? g_pMainLogic->m_pProfile->m_nMapLocation : -1;
    m_nTargetLocation = nTargetLocation;
    CGUIMap3* pMap = GetMap();
    // For the same location the map shows the whole map (-1), then zooms in. Otherwise it starts
    // on the player's location, and the zoom to the target waits until after the fade-in.
    if (pMap && m_nTargetLocation == m_nCurrentLocation)
    {
        pMap->SetLocation(-1);
        pMap->ZoomToLocation(m_nCurrentLocation);
    }
    else if (pMap)
        pMap->SetLocation(m_nCurrentLocation);

    FadeInBypassingHandler(m_pCtrl);

    m_nModalLoop = 1;
    if (pMap && m_nTargetLocation != m_nCurrentLocation)
        pMap->ZoomToLocation(m_nTargetLocation);
    if (pMap)
        pMap->Release();
    RunModalLoop(this);
    Close();
    return m_nResult;
}

CGUIMap3* CGUIWndMap::GetMap() const
{
    return FindChildOfClass<CGUIMap3>(m_pCtrl, u"map", EGUIClassID_Map);
}

int CGUIWndMap::OnGUIMessage(const CGUIMessage3* pMsg)
{
    if (pMsg->m_nMsgID == c_nGUIMsg3_KeyEsc || IsCommand(pMsg, u"btn_menu"))
        Finish(RESULT_MENU);
    else if (IsCommand(pMsg, u"btn_play"))
        Finish(RESULT_PLAY);
    else if (IsCommand(pMsg, u"btn_story"))
        CGUIWndStoryBook().Run(g_pMainLogic ? g_pMainLogic->m_pGUIManager : nullptr);
    else
        return 0;
    return 1;
}

void CGUIWndMap::Finish(int nResult)
{
    FadeOutAndStayBlack();
    m_nResult = nResult;
    EndModal(*this);
}
