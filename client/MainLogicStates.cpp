// CMainLogic: the game states with their entry and exit actions, one frame's update and render, and
// the modal fade.

#include "client/FrameClock.h"
#include "client/MainLogic.h"
#include "client/MessageLoops.h"
#include "client/UserProfile.h"
#include "core/GMatrix.h"
#include "core/GRect.h"
#include "gui/GUIManager3.h"
#include "movie/Movie.h"
#include "platform/WinFile.h"
#include "platform/WinTime.h"
#include "render/GERPostEffect.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

using namespace GE20;

namespace
{

constexpr float kGameWidth = 800.0f;
constexpr float kGameHeight = 600.0f;
constexpr DWORD kMessageBoxFlags = 0x80000007;
const WCHAR* const kBonusLevelFile = u"L_about.glv2";

bool FadeFinished(const CGERFadePostEffect* pFade)
{
    return pFade && pFade->GetState() == EGERPostEffectState_Finished;
}

void SetIdentityWorld(CGERenderer* pRenderer)
{
    CGMatrix4 identity;
    identity.SetIdentity();
    pRenderer->SetWorldMatrix(identity);
}

} // namespace

// ---- Entering and leaving states ---------------------------------------------------------------------

void CMainLogic::EnterState(int nState)
{
    // Entering the state already current is a no-op, so its exit and entry actions never run twice
    // in a row.
    if (nState == m_nState)
        return;
    // LeaveState must run while m_nState still holds the old state, because it picks its exit
    // action from that field.
    LeaveState();
    m_nState = nState;
    switch (nState)
    {
    case EGS_Logo1In:
    case EGS_Logo1Show:
    case EGS_Logo1Out:
    case EGS_Logo2In:
    case EGS_Logo2Show:
    case EGS_Logo2Out:
        EnterLogo(nState);
        break;
    case EGS_Intro:
        EnterIntro();
        break;
    // Both menu states end as EGS_MainMenu; the fade-in variant only chooses ShowMainMenu's
    // argument. EnterState(EGS_MainMenuFadeIn) therefore leaves m_nState at EGS_MainMenu.
    case EGS_MainMenu:
    case EGS_MainMenuFadeIn:
        SwitchMusic(0, false);
        if (m_pRenderer)
            m_pRenderer->SelectCursor(u"default");
        ShowMainMenu(nState == EGS_MainMenuFadeIn);
        m_nState = EGS_MainMenu;
        break;
    case EGS_BonusLevel:
        EnterBonusLevel();
        break;
    default:
        break;
    }
}

// States with no exit action, such as the movie, book and map states, return through the default
// case. The renderer's unused resources are then not freed.
void CMainLogic::LeaveState()
{
    switch (m_nState)
    {
    case EGS_Logo1In:
    case EGS_Logo1Show:
    case EGS_Logo1Out:
    case EGS_Logo2In:
    case EGS_Logo2Show:
    case EGS_Logo2Out:
        m_fLogoTimer = 0.0f;
        ReleaseLogo();
        break;
    case EGS_Intro:
        ReleaseMovie();
        break;
    case EGS_MainMenu:
    case EGS_MainMenuFadeIn:
        CloseMainMenu();
        // The menu returns early, so leaving it keeps the renderer's unused resources.
        return;
    case EGS_Level:
    case EGS_BonusLevel:
        CloseBorder();
        ReleaseLevel();
        break;
    default:
        return;
    }
    // What only the renderer's caches still hold goes with the state that used it.
    if (m_pRenderer)
        m_pRenderer->FreeUnusedResources();
}

// LeaveState releases the logo texture on every change between logo sub-states. Each EnterLogo
// call reached through EnterState therefore loads its picture afresh.
void CMainLogic::EnterLogo(int nState)
{
    const bool first = nState <= EGS_Logo1Out;
    m_fLogoTimer = LOGO_TIME;
    // The UV scale is replaced by the texture's own scale when the picture loads; without a
    // picture it stays 1 by 1.
    m_vLogoUV = CGVector2(1.0f, 1.0f);
    if (m_pRenderer && !m_pLogoTexture)
    {
        // The logo pictures are read relative to the executable's folder, not the folder
        // SetGfxFolder selects.
        if (m_strExeFolder.GetLength() > 0)
            SetCurrentDirectoryW(m_strExeFolder.GetText());
        m_pLogoTexture = m_pRenderer->LoadTexture(first ? u"logo_1.jpg" : u"logo_2.jpg", nullptr,
                                                  D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 1, 1, true);
        if (m_pLogoTexture)
            m_vLogoUV = m_pLogoTexture->GetUVScale();
    }
    // The Show states start no fade, so an active fade from the In state is not restarted.
    const bool fadeIn = nState == EGS_Logo1In || nState == EGS_Logo2In;
    const bool fadeOut = nState == EGS_Logo1Out || nState == EGS_Logo2Out;
    if ((fadeIn || fadeOut) && m_pFade)
    {
        m_pFade->Start(fadeIn);
        m_blFadeActive = true;
        g_frameClock.ResetStamp();
    }
    // A missing picture passes over its fades: the logo counts as shown.
    if (!m_pLogoTexture)
        m_nState = first ? EGS_Logo1Show : EGS_Logo2Show;
}

// When the movie cannot be loaded, m_pMovie stays null. Update's intro case then goes to the main
// menu on the next frame.
void CMainLogic::EnterIntro()
{
    SetGfxFolder();
    m_pMovie = GEMovie_LoadFromFile(u"Intro.mov", m_pRenderer, m_pSndManager, m_pGUIManager);
    if (!m_pMovie)
        return;
    SwitchMusic(0, true);
    Sleep(100);
    m_pMovie->Play();
}

void CMainLogic::GoToIntro()
{
    if (m_nState == EGS_Intro)
        return;
    LeaveState();
    m_nState = EGS_Intro;
    EnterIntro();
}

// The guard compares against the requested state, but m_nState always ends as EGS_MainMenu. For
// example, GoToMainMenu(true) while in the menu compares EGS_MainMenuFadeIn with EGS_MainMenu. It
// therefore still closes the menu and shows it again with a fade.
void CMainLogic::GoToMainMenu(bool blFadeIn)
{
    const int state = blFadeIn ? EGS_MainMenuFadeIn : EGS_MainMenu;
    if (m_nState == state)
        return;
    LeaveState();
    m_nState = state;
    SwitchMusic(0, false);
    if (m_pRenderer)
        m_pRenderer->SelectCursor(u"default");
    ShowMainMenu(blFadeIn);
    m_nState = EGS_MainMenu;
}

void CMainLogic::EnterBonusLevel()
{
    if (!m_pProfile)
        return;
    // The request flag is cleared first, so the check at the end of Update does not ask for the
    // bonus level again.
    m_blBonusRequested = false;
    CUserLevelSave& entry = m_pProfile->m_bonusSave;
    if (m_pProfile->m_blBonusDone)
    {
        // Completed before: this entry starts the bonus level afresh.
        CUserProfile::EnterUserFolder();
        entry.DeleteSave();
        entry.DeleteGuiSave();
        m_pProfile->m_blBonusDone = false;
        m_pProfile->Save(nullptr);
    }
    if (!LoadLevelOrItsSave(&entry, kBonusLevelFile, EGS_BonusLevel))
    {
        ShowMessageBox(u"Fatal error! Level not found!", u"MsgBoxCap_warning", 1, kMessageBoxFlags);
        // m_nState is still EGS_BonusLevel here, so this leaves that state (closing the border,
        // releasing any level) before showing the menu.
        EnterState(EGS_MainMenu);
    }
}

// The pointer is nulled, so a second call is a no-op; the same holds for ReleaseMovie.
void CMainLogic::ReleaseLogo()
{
    if (m_pLogoTexture)
        m_pLogoTexture->Release();
    m_pLogoTexture = nullptr;
}

void CMainLogic::ReleaseMovie()
{
    if (!m_pMovie)
        return;
    m_pMovie->CleanUp();
    m_pMovie->Release();
    m_pMovie = nullptr;
}

// ---- One frame ---------------------------------------------------------------------------------------

int CMainLogic::Update(float fSeconds)
{
    // The renderer, the GUI, an active fade and the profile's total time advance every frame,
    // whatever the state. The state's own work follows.
    if (m_pRenderer)
        m_pRenderer->Update(fSeconds);
    if (m_pGUIManager)
        m_pGUIManager->Update(fSeconds);
    if (m_blFadeActive && m_pFade)
        m_pFade->Update(fSeconds);
    if (m_pProfile)
        m_pProfile->m_fTotalTime += fSeconds;

    switch (m_nState)
    {
    // A finished fade moves to the next state by enum order: Logo1In to Logo1Show, Logo1Out to
    // Logo2In, Logo2In to Logo2Show.
    case EGS_Logo1In:
    case EGS_Logo1Out:
    case EGS_Logo2In:
        if (FadeFinished(m_pFade))
        {
            m_blFadeActive = false;
            EnterState(m_nState + 1);
        }
        break;
    case EGS_Logo1Show:
    case EGS_Logo2Show:
        // With a picture, the Show state counts LOGO_TIME down and then moves to its Out state,
        // one enum value on.
        if (m_pLogoTexture)
        {
            m_fLogoTimer -= fSeconds;
            if (m_fLogoTimer <= 0.0f)
                EnterState(m_nState + 1);
        }
        else
        {
            // Without a picture, the out fade is passed over: Logo1Show goes straight to Logo2In,
            // which tries logo_2, and Logo2Show goes straight to the intro.
            m_fLogoTimer = 0.0f;
            if (m_nState == EGS_Logo1Show)
                EnterState(EGS_Logo2In);
            else
                GoToIntro();
        }
        break;
    // The last out fade leads to the intro instead of the next enum value.
    case EGS_Logo2Out:
        if (FadeFinished(m_pFade))
        {
            m_blFadeActive = false;
            GoToIntro();
        }
        break;
    case EGS_Intro:
        // The movie answers 0 once its last chunk has ended.
        if (!m_pMovie || m_pMovie->Update(fSeconds) == EGMovieResult_Ended)
            GoToMainMenu(false);
        break;
    // Level time grows only in ordinary levels; the bonus level does not add to it.
    case EGS_Level:
        UpdateAntiClick(fSeconds);
        UpdateLevelComplete(fSeconds);
        if (m_pProfile)
            m_pProfile->m_fLevelTime += fSeconds;
        break;
    case EGS_BonusLevel:
        UpdateAntiClick(fSeconds);
        UpdateBonusLevel(fSeconds);
        break;
    case EGS_Movie:
        if (m_pProfile)
            m_pProfile->m_fMovieTime += fSeconds;
        break;
    default:
        break;
    }

    // Both requests are handled after the state's own update, so one set during this frame (for
    // example by UpdateLevelComplete) runs before the frame ends.
    if (m_blBonusRequested)
        EnterState(EGS_BonusLevel);
    if (m_blStepPending)
        RunNextStep();
    return 0;
}

// When the penalty finishes, the border character goes back to animation 0. StopAntiClick then
// plays the UI sound and restores the default cursor.
void CMainLogic::UpdateAntiClick(float fSeconds)
{
    if (!m_blAntiClickActive)
        return;
    m_antiClick.Update(fSeconds);
    if (m_antiClick.IsFinished())
    {
        SetBorderCharacterAnim(0);
        StopAntiClick();
    }
}

void CMainLogic::UpdateLevelComplete(float fSeconds)
{
    // A timer at or below zero means no completion is pending: -1 after a load, -1000 after one
    // has fired. Only then do the scene clicks decay.
    if (m_fLevelCompleteTimer <= 0.0f)
    {
        DecayClicks(fSeconds);
        return;
    }
    StopAntiClick();
    m_fLevelCompleteTimer -= fSeconds;
    // The countdown fires on the frame it crosses zero. For example, 0.05 left with fSeconds 0.1
    // gives -0.05, and the level ends.
    if (m_fLevelCompleteTimer > 0.0f)
        return;
    SetLevelInputOn(false);
    // The timer is set to -1000 so the completion cannot fire a second time.
    m_fLevelCompleteTimer = -1000.0f;
    ModalFade(false, true);
    LeaveState();
    // What comes next starts with a load: the loading window stays on the screen, instead of black,
    // while the profile is saved and the next step begins.
    SetGfxFolder();
    ShowLoadingFrame();
    AdvanceStep();
    // RunNextStep, called at the end of this same Update, picks up the step that AdvanceStep just
    // stored.
    m_blStepPending = true;
}

void CMainLogic::UpdateBonusLevel(float fSeconds)
{
    if (!m_blBonusComplete)
    {
        DecayClicks(fSeconds);
        return;
    }
    StopAntiClick();
    m_blBonusComplete = false;
    SetLevelInputOn(false);
    if (m_pProfile)
    {
        // A bonus level marked done is started afresh by EnterBonusLevel the next time it is
        // entered.
        m_pProfile->m_blBonusDone = true;
        m_pProfile->Save(nullptr);
    }
    GoToMainMenu(true);
}

// The count is cleared once CLICK_WINDOW passes with no counted click (OnSceneClick zeroes the
// timer). The timer grows only while there are clicks to forget.
void CMainLogic::DecayClicks(float fSeconds)
{
    if (m_nClickCount == 0)
        return;
    m_fClickTimer += fSeconds;
    if (m_fClickTimer > CLICK_WINDOW)
        m_nClickCount = 0;
}

// Draw order, back to front: the logo over the whole back buffer, the movie in the 800 by 600 game
// rectangle, the GUI, the anti-click overlay, and the fade on top. The frame is presented even
// when BeginScene fails.
void CMainLogic::Render()
{
    if (!m_pRenderer || !m_blStarted || !m_blActive)
        return;
    m_pRenderer->Clear(1.0f);
    const bool begun = m_pRenderer->GetDevice() && SUCCEEDED(m_pRenderer->BeginScene());
    if (begun)
    {
        if (m_blFadeActive && m_pFade)
            m_pFade->BeginDraw();
        SetIdentityWorld(m_pRenderer);
        if (m_pLogoTexture)
        {
            SetIdentityWorld(m_pRenderer);
            m_pRenderer->ApplyTransforms();
            const CGERInitParams& params = m_pRenderer->GetInitParams();
            const CGRect rect(0.0f, 0.0f, static_cast<float>(params.m_nWidth),
                              static_cast<float>(params.m_nHeight));
            m_pRenderer->DrawTexturedQuad(rect, m_pLogoTexture, 0xFFFFFFFF, 0.0f, 0.0f, m_vLogoUV.x,
                                          m_vLogoUV.y);
        }
        if (m_pMovie)
        {
            const CGRect rect(0.0f, 0.0f, kGameWidth, kGameHeight);
            SetIdentityWorld(m_pRenderer);
            m_pRenderer->ApplyTransforms();
            m_pMovie->Render(m_pRenderer, rect);
        }
        if (m_pGUIManager)
            m_pGUIManager->Render();
        if (m_blAntiClickActive)
            m_antiClick.Render(m_pRenderer);
        if (m_blFadeActive && m_pFade)
            m_pFade->Draw();
        m_pRenderer->EndScene();
    }
    m_pRenderer->PresentFrame(false);
}

// RunFadeLoop blocks until the fade ends. GUI input is off for that time, so TakesGUIInput turns
// clicks and keys away. Afterwards the fade is marked inactive and GUI input is turned on,
// whatever it was before.
void CMainLogic::ModalFade(bool blFadeIn, bool blResetClock)
{
    if (!m_pFade)
        return;
    m_pFade->Start(blFadeIn);
    m_blFadeActive = true;
    m_blGUIInput = false;
    RunFadeLoop(m_pFade, blResetClock);
    m_blFadeActive = false;
    m_blGUIInput = true;
}
