// CMainLogic: keys, characters and mouse input from the window procedure, mapped to the game space and
// routed to the GUI; the keys and clicks the game keeps for itself (skipping logos and the intro, the
// screenshot key); and the level's user-handler side: level events and the scene-click count that sets
// off the anti-click penalty.

#include "client/InputMapping.h"
#include "client/MainLogic.h"
#include "client/UserProfile.h"
#include "core/GString.h"
#include "gui/GUIManager3.h"
#include "level/CmdEvent.h"
#include "level/CmdStringEvent.h"
#include "movie/Movie.h"
#include "render/GERenderer.h"

using namespace GE20;

namespace
{

bool IsLogoState(int nState)
{
    return nState >= EGS_Logo1In && nState <= EGS_Logo2Out;
}

} // namespace

bool CMainLogic::MapToGame(int x, int y, float& fGameX, float& fGameY) const
{
    if (!m_pRenderer)
    {
        fGameX = static_cast<float>(x);
        fGameY = static_cast<float>(y);
        return true;
    }
    const CGERInitParams& params = m_pRenderer->GetInitParams();
    MapWindowToGame(m_pRenderer->GetViewport(), params.m_nWidth, params.m_nHeight, x, y, fGameX, fGameY);
    return m_pRenderer->IsCursorVisible();
}

bool CMainLogic::OnKeyDown(UINT nKey, UINT nRepeat, UINT nKeyData)
{
    // Esc steps the intro, but only once the game has run before.
    if (m_pMovie && m_nState == EGS_Intro && nKey == VK_ESCAPE && m_nNotFirstTimeRun != 0)
        if (m_pMovie->NextChunk() == EGMovieResult_Ended)
            GoToMainMenu(false);
    if (m_pRenderer && nKey == VK_F12)
    {
        CUserProfile::EnterUserFolder();
        CGString strName(u"screenshot");
        strName.AppendTimestamp();
        strName.Append(u".bmp");
        m_pRenderer->SaveScreenshot(strName.GetText());
    }
    // Both keys then go to the GUI like every other key.
    if (TakesGUIInput())
        return m_pGUIManager->OnKeyDown(nKey, nRepeat);
    ResetBorderIdle();
    return false;
}

bool CMainLogic::OnChar(UINT nChar, UINT nRepeat, UINT nKeyData)
{
    return TakesGUIInput() && m_pGUIManager->OnChar(nChar, nRepeat);
}

bool CMainLogic::OnMouseMove(int x, int y, WPARAM keys)
{
    float gameX = 0.0f;
    float gameY = 0.0f;
    if (MapToGame(x, y, gameX, gameY) && TakesGUIInput())
        m_pGUIManager->OnMouseMove(gameX, gameY, static_cast<DWORD>(keys));
    ResetBorderIdle();
    return true;
}

bool CMainLogic::OnLButtonDown(int x, int y, WPARAM keys)
{
    float gameX = 0.0f;
    float gameY = 0.0f;
    // A press while the penalty runs reaches neither the GUI nor the level; the intro takes its own.
    if (MapToGame(x, y, gameX, gameY) && !m_blAntiClickActive && TakesGUIInput() && m_nState != EGS_Intro)
        m_pGUIManager->OnLButtonDown(gameX, gameY, static_cast<DWORD>(keys));
    if (IsLogoState(m_nState))
    {
        // The logo's fade stops being drawn, as when the logo ends by itself.
        m_blFadeActive = false;
        if (m_nState <= EGS_Logo1Out)
            EnterState(EGS_Logo2Show);
        else
            GoToIntro();
    }
    // On a later run a click moves the intro to its next time marker (the same click that started it).
    if (m_pMovie && m_nState == EGS_Intro && m_nNotFirstTimeRun != 0)
        if (!m_pMovie->Next())
            GoToMainMenu(false);
    ResetBorderIdle();
    return false;
}

bool CMainLogic::OnLButtonUp(int x, int y, WPARAM keys)
{
    return RouteMouse(&CGUIManager3::OnLButtonUp, x, y, keys);
}

bool CMainLogic::OnRButtonDown(int x, int y, WPARAM keys)
{
    return RouteMouse(&CGUIManager3::OnRButtonDown, x, y, keys);
}

bool CMainLogic::OnRButtonUp(int x, int y, WPARAM keys)
{
    return RouteMouse(&CGUIManager3::OnRButtonUp, x, y, keys);
}

bool CMainLogic::TakesGUIInput() const
{
    return m_pGUIManager && m_blGUIInput;
}

bool CMainLogic::RouteMouse(bool (CGUIManager3::*route)(float, float, DWORD), int x, int y, WPARAM keys)
{
    float gameX = 0.0f;
    float gameY = 0.0f;
    if (MapToGame(x, y, gameX, gameY) && TakesGUIInput())
        (m_pGUIManager->*route)(gameX, gameY, static_cast<DWORD>(keys));
    ResetBorderIdle();
    return false;
}

// ---- The level's user handler ------------------------------------------------------------------------

void CMainLogic::OnLevelEvent(CGEvent* pEvent)
{
    if (!pEvent)
        return;
    switch (pEvent->GetEventID())
    {
    case EGEventID_Cmd:
        if (static_cast<CGCmdEvent*>(pEvent)->m_nCmdID != EGCEC_LevelComplete)
            return;
        if (m_nState == EGS_Level)
            m_fLevelCompleteTimer = LEVEL_COMPLETE_DELAY;
        else if (m_nState == EGS_BonusLevel)
            m_blBonusComplete = true;
        pEvent->SetProcessed(true);
        break;
    case EGEventID_CmdString:
    {
        // The command strings compare as texts: a string never given text is no command, where the
        // string compare would answer "equal" for it.
        auto* command = static_cast<CGCmdStringEvent*>(pEvent);
        if (!m_pLevel || !command->m_strCmdID.Equals(u"zub"))
            return;
        if (command->m_strSecondCmdID.Equals(u"say"))
            SetBorderCharacterAnim(3);
        pEvent->SetProcessed(true);
        break;
    }
    default:
        break;
    }
}

void CMainLogic::OnSceneClick(int nResult, float x, float y, DWORD /*dwKeys*/)
{
    if ((nResult & SCENE_CLICK_ACTION_MASK) != 0 || x >= RIGHT_PANEL_X)
        return;
    ++m_nClickCount;
    m_fClickTimer = 0.0f;
    if (m_nClickCount < ANTI_CLICK_COUNT)
        return;
    SetBorderCharacterAnim(5);
    StartAntiClick(x, y);
}

void CMainLogic::OnPredicateExecuted(CGPredicate* /*pPredicate*/) {}

void CMainLogic::StartAntiClick(float x, float y)
{
    if (m_blAntiClickActive)
        return;
    m_antiClick.Start(x, y);
    m_blAntiClickActive = true;
    m_nClickCount = 0;
}

void CMainLogic::StopAntiClick()
{
    if (!m_blAntiClickActive)
        return;
    m_blAntiClickActive = false;
    PlayUISound(0);
    if (m_pRenderer)
        m_pRenderer->SelectCursor(u"default");
}
