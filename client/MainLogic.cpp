// CMainLogic: folders, start-up and shut-down, the renderer's callbacks, the window operations, sound
// and the game windows it drives.

#include "client/MainLogic.h"

#include "client/FrameClock.h"
#include "client/GUIWndMessageBox.h"
#include "client/GameFolders.h"
#include "client/UserProfile.h"
#include "core/GLog.h"
#include "core/GMatrix.h"
#include "core/StrLocTable.h"
#include "gui/GUIManager3.h"
#include "level/Level.h"
#include "movie/Movie.h"
#include "platform/WinFile.h"
#include "platform/WinText.h"
#include "platform/WinTime.h"
#include "render/GERPostEffect.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"
#include "sound/BassSound.h"
#include "sound/GSndManager.h"

using namespace GE20;

CMainLogic* g_pMainLogic = nullptr;

namespace
{

// The game space. The projection, the renderer's window size, the GUI screen rectangle and the
// desktop test all use these two values.
constexpr int kGameWidth = 800;
constexpr int kGameHeight = 600;

// Flags of the message box the game's own warnings use: modal, topmost, shading the others, centred.
constexpr DWORD kMessageBoxFlags = 0x80000007;

// Indexed like m_pMusic: SwitchMusic's index 0 is the menu track, 1 the map and 2 the third track.
const WCHAR* const kMusicFiles[CMainLogic::MUSIC_COUNT] = {u"Interface\\main_menu.ogg", u"Interface\\Map.ogg",
                                                           u"Music\\Tolsen.ogg"};
// Indexed like m_pUISounds. Entry 1 is the sound OnGameStart hands to the anti-click effect.
const WCHAR* const kUISoundNames[CMainLogic::UI_SOUND_COUNT] = {
    u"Interface\\cursor_appear", u"Interface\\cursor_destroy", u"Interface\\skip_ok", u"Interface\\hint_fail",
    u"Interface\\page"};

// Streams that loop, fade in when played and fade out when stopped.
constexpr DWORD kMusicFlags = GESND_CREATE_LOOP | GESND_CREATE_FADEIN | GESND_CREATE_FADEOUT;

// An empty folder string leaves the current directory as it was. The result of
// SetCurrentDirectoryW is ignored, so a folder that cannot be entered also leaves the previous one
// current for the next loader.
void EnterFolder(const CGString& strFolder)
{
    if (strFolder.GetLength() > 0)
        SetCurrentDirectoryW(strFolder.GetText());
}

// The game space as an orthographic projection, y growing downward.
void SetGameProjection(CGERenderer* pRenderer)
{
    CGMatrix4 projection;
    projection.SetOrthoOffCenter(0.0f, 0.0f, static_cast<float>(kGameWidth), static_cast<float>(kGameHeight),
                                 -1000.0f, 1000.0f);
    pRenderer->SetProjectionMatrix(projection);
}

bool DesktopHoldsWindow(const CGERenderer* pRenderer)
{
    // The test is strictly greater in both directions: a 1024 by 768 desktop holds the window, but
    // an 800 by 600 or 1024 by 600 one does not. A null renderer answers false.
    return pRenderer && pRenderer->GetDesktopSize().cx > kGameWidth &&
           pRenderer->GetDesktopSize().cy > kGameHeight;
}

// Nulls the member after releasing it, so a second shutdown pass finds nothing to release.
template <class T> void ReleaseRef(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

} // namespace

CMainLogic::CMainLogic(const WCHAR* pszMakerFolder) : CMainLogic(pszMakerFolder, nullptr) {}

CMainLogic::CMainLogic(const WCHAR* pszMakerFolder, const WCHAR* pszExeFolder)
{
    if (pszExeFolder)
        m_strExeFolder.Assign(pszExeFolder);
    else
        ::GetExeFolder(m_strExeFolder);
    // Holding references lets one loop assign all three members. The executable folder has no
    // trailing backslash, so each name starts with one: "...\Game" becomes "...\Game\gfx\".
    const struct
    {
        CGString& folder;
        const WCHAR* name;
    } dataFolders[] = {
        {m_strGfxFolder, u"\\gfx\\"}, {m_strSndFolder, u"\\snd\\"}, {m_strFxFolder, u"\\fx\\"}};
    for (const auto& data : dataFolders)
    {
        data.folder.Assign(m_strExeFolder);
        data.folder.Append(data.name);
    }
    BuildUserFolder(pszMakerFolder, m_strUserFolder);
}

CMainLogic::~CMainLogic()
{
    // ExitCleanUp cleans the anti-click effect up too, so on a normal exit this is its second
    // CleanUp.
    m_antiClick.CleanUp();
}

// ---- Start-up and shut-down ------------------------------------------------------------------------

bool CMainLogic::StartupInit(HWND hWnd, HINSTANCE hInstance)
{
    GELog_Print(nullptr, u"\n\t-----------------CMainLogic::StartupInit()-----------------\n");
    m_hInstance = hInstance;
    m_hWnd = hWnd;
    m_nState = EGS_None;
    // GetInitParams reads the screen options from m_pConfig and falls back to defaults while it is
    // null, so the table is loaded before the renderer is made.
    LoadConfig();

    m_pRenderer = GERender_CreateGERenderer(this, 0, hWnd);
    if (!m_pRenderer)
    {
        GELog_Print(nullptr, u"GERender_CreateGERenderer() failed!");
        return false;
    }
    // Loaders read from the current directory, so the graphics folder must be current before the
    // cursor table loads.
    SetGfxFolder();
    m_pRenderer->LoadCursorTable();
    m_pRenderer->SelectCursor(u"default");

    m_pSndManager = new CGSndManager();
    m_pSndManager->Init(m_strSndFolder.GetText(), hWnd);
    // Missing keys give FX half volume and music a quarter.
    const float fxVolume = m_pConfig->GetFloat(u"SoundFX", 0.5f);
    const float musicVolume = m_pConfig->GetFloat(u"SoundMusic", 0.25f);
    m_pSndManager->SetGroupVolume(GESND_GROUP_MUSIC, musicVolume);
    m_pSndManager->SetGroupVolume(GESND_GROUP_FX, fxVolume);
    // The sound names are read relative to the sound folder.
    EnterFolder(m_strSndFolder);
    m_pSndManager->LoadSoundNames();

    // The old value is kept for this run, then 1 is put into the table. It reaches the disk only
    // when ExitCleanUp saves the configuration, so a first run reads 0.
    m_nNotFirstTimeRun = m_pConfig->GetInt(u"NotFirstTimeRun", 0);
    m_pConfig->SetInt(u"NotFirstTimeRun", 1);

    // The sound folder became current above, and the GUI manager loads from the graphics folder.
    SetGfxFolder();
    m_pGUIManager = new CGUIManager3();
    m_pGUIManager->Init(m_pSndManager, m_pRenderer, m_strGfxFolder.GetText());
    // GetFont hands back a reference. Once the font is given to the renderer, this local reference
    // is released.
    if (CGImgFontR* font = m_pGUIManager->GetFont(u"Font_small"))
    {
        m_pRenderer->SetFpsFont(font);
        font->Release();
    }
    SetWindowTextW(hWnd, m_pGUIManager->GetLocString(u"AppWndTitle"));

    WinSrand(GetTickCount());
    m_blFadeActive = false;
    m_pFade = new CGERFadePostEffect();
    m_pFade->SetRenderer(m_pRenderer);
    // Profiles are read and written from the user folder, which is given to CUserProfile before
    // any profile loads.
    CUserProfile::SetUserFolder(m_strUserFolder.GetText());
    GELog_Print(nullptr, u"\n\t+++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n\n\n");
    return true;
}

bool CMainLogic::OnGameStart()
{
    GELog_Print(nullptr, u"\n\t-----------------CMainLogic::OnGameStart()-----------------\n");
    // Reset as at construction before the first state runs.
    m_fLevelCompleteTimer = -1.0f;
    m_blStepPending = false;
    SetGameProjection(m_pRenderer);
    Relayout();
    LoadSounds();
    // LoadSounds must run first, or the effect gets a null sound.
    m_antiClick.Init(m_pRenderer, m_pUISounds[1]);
    m_pRenderer->SelectCursor(u"default");

    // The step table "game" loads relative to the graphics folder, made current just before.
    m_pStepTable = new CStrLocTable();
    SetGfxFolder();
    GELoc_LoadTable(u"game", u".map", m_pStepTable, u".cmap", false);

    // The player named by the configuration, or none: the configuration then names none (an empty
    // "CurUserProfile").
    if (!m_pProfile)
        SetCurrentProfile(CUserProfile::LoadByName(m_pConfig->GetString(u"CurUserProfile")));

    // Entered only after the sounds, step table and profile exist, since the states use them.
    EnterState(EGS_Logo1In);
    GELog_Print(nullptr, u"\n\t+++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n\n\n");
    // Set last: ToggleFullScreen does nothing until start-up is complete.
    m_blStarted = true;
    return true;
}

void CMainLogic::OnGameExit()
{
    // Cleared first, so a full-screen toggle cannot run during the teardown below.
    m_blStarted = false;
    GELog_Print(nullptr, u"\n\t-----------------CMainLogic::OnGameExit()-----------------\n");
    // The current state's exit action runs while its windows, movie and level still exist.
    LeaveState();
    CloseMainMenu();
    CloseBorder();
    ReleaseMovie();
    ReleaseLevel();
    if (m_pProfile)
    {
        // Saving happens relative to the user folder. The profile list is freed and the level
        // saves cleared before the profile itself is deleted.
        CUserProfile::EnterUserFolder();
        m_pProfile->Save(nullptr);
        CUserProfile::FreeList();
        m_pProfile->ClearLevelSaves();
        delete m_pProfile;
        m_pProfile = nullptr;
    }
    // The table is cleared before its reference is dropped.
    if (m_pStepTable)
        m_pStepTable->Clear();
    ReleaseRef(m_pStepTable);
    ReleaseSounds();
    m_nState = EGS_None;
    GELog_Print(nullptr, u"\n\t++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n\n\n");
}

// The configuration is saved first, while the table still holds this run's changes, such as
// WindowedScreenMode. After that the GUI manager, renderer, sound manager and fade are each
// cleaned up and then released.
void CMainLogic::ExitCleanUp()
{
    GELog_Print(nullptr, u"\n\t-----------------CMainLogic::ExitCleanUp()-----------------\n");
    m_antiClick.CleanUp();
    SaveConfig();
    ReleaseRef(m_pConfig);
    if (m_pGUIManager)
        m_pGUIManager->CleanUp();
    ReleaseRef(m_pGUIManager);
    if (m_pRenderer)
        m_pRenderer->CleanUp();
    ReleaseRef(m_pRenderer);
    if (m_pSndManager)
        m_pSndManager->CleanUp();
    ReleaseRef(m_pSndManager);
    if (m_pFade)
        m_pFade->ReleaseRenderer();
    ReleaseRef(m_pFade);
    m_blFadeActive = false;
    m_nState = EGS_None;
    GELog_Print(nullptr, u"\n\t+++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n\n\n");
}

// Each call makes a new table, so it is meant to run once per start-up.
void CMainLogic::LoadConfig()
{
    m_pConfig = new CStrLocTable();
    EnterFolder(m_strUserFolder);
    GELoc_LoadConfig(m_pConfig);
}

void CMainLogic::SaveConfig()
{
    if (!m_pConfig)
        return;
    EnterFolder(m_strUserFolder);
    GELoc_SaveConfig(m_pConfig);
}

// A sound that fails to load stays null. SwitchMusic, StopMusic, PlayUISound and ReleaseSounds all
// skip null entries.
void CMainLogic::LoadSounds()
{
    if (!m_pSndManager)
        return;
    for (int i = 0; i < MUSIC_COUNT; ++i)
        m_pMusic[i] = m_pSndManager->CreateSound(kMusicFiles[i], kMusicFlags, GESND_GROUP_MUSIC);
    for (int i = 0; i < UI_SOUND_COUNT; ++i)
        m_pUISounds[i] = m_pSndManager->CreateSound(kUISoundNames[i], GESND_CREATE_SAMPLE, GESND_GROUP_FX);
}

void CMainLogic::ReleaseSounds()
{
    // Each sound is stopped at once, with no fade-out, then freed and released, and its slot
    // nulled.
    auto release = [](CGBassSound*& sound)
    {
        if (!sound)
            return;
        sound->StopNow();
        sound->Free();
        ReleaseRef(sound);
    };
    for (CGBassSound*& music : m_pMusic)
        release(music);
    for (CGBassSound*& sound : m_pUISounds)
        release(sound);
}

// ---- IGERenderCallback -------------------------------------------------------------------------------

void CMainLogic::SetEffectFolder(bool blWindowed)
{
    // In full screen the relative subfolder ".\Fullscreen\" of the effects folder becomes current.
    // With an empty effects folder it is taken relative to whatever directory was current.
    EnterFolder(m_strFxFolder);
    if (!blWindowed)
        SetCurrentDirectoryW(u".\\Fullscreen\\");
}

void CMainLogic::SetGfxFolder()
{
    EnterFolder(m_strGfxFolder);
}

// Resources are freed for each owner that exists, in the same order OnRecreateResources rebuilds
// them.
void CMainLogic::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    GELog_Print(nullptr, u"\n\tCMainLogic::OnFreeResources()");
    if (m_pGUIManager)
        m_pGUIManager->OnFreeResources(pRenderer, nKind);
    if (m_pLevel)
        m_pLevel->OnFreeResources(pRenderer, nKind);
    if (m_pMovie)
        m_pMovie->OnFreeResources(pRenderer, nKind);
    m_antiClick.OnFreeResources(nKind);
    GELog_Print(nullptr, u"\n\tCMainLogic::OnFreeResources() ended\n");
}

void CMainLogic::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    GELog_Print(nullptr, u"\n\tCMainLogic::OnRecreateResources()");
    if (m_pGUIManager)
        m_pGUIManager->OnRecreateResources(pRenderer, nKind);
    if (m_pLevel)
        m_pLevel->OnRecreateResources(pRenderer, nKind);
    if (m_pMovie)
        m_pMovie->OnRecreateResources(pRenderer, nKind);
    m_antiClick.OnRecreateResources(nKind);
    GELog_Print(nullptr, u"\n\tCMainLogic::OnRecreateResources() ended\n");
}

void CMainLogic::SetDefaultRenderStates(CGERenderer* pRenderer)
{
    // Without a device the render states are skipped, but the projection is still set.
    IDirect3DDevice9* device = pRenderer->GetDevice();
    if (device)
    {
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
        device->SetRenderState(D3DRS_DITHERENABLE, FALSE);
        device->SetRenderState(D3DRS_ZENABLE, TRUE);
        device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }
    SetGameProjection(pRenderer);
}

void CMainLogic::GetInitParams(CGERenderer* pRenderer, CGERInitParams* pParams)
{
    // Without a configuration: full screen, wide-screen correction on, system cursor.
    bool windowed = false;
    bool wideScreen = true;
    bool customCursor = false;
    if (m_pConfig)
    {
        windowed = m_pConfig->GetInt(u"WindowedScreenMode", 0) != 0;
        wideScreen = m_pConfig->GetInt(u"WideScreenCorrection", 1) != 0;
        customCursor = m_pConfig->GetInt(u"CustomMouseCursor", 0) != 0;
    }
    // A desktop no larger than the game space cannot hold the window: full screen then.
    windowed = windowed && DesktopHoldsWindow(pRenderer);
    // The renderer is given the window's current style.
    pParams->m_dwWndStyle = static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE));
    pParams->m_nWidth = kGameWidth;
    pParams->m_nHeight = kGameHeight;
    pParams->m_nFullScreenWidth = 0;
    pParams->m_nFullScreenHeight = 0;
    pParams->m_nFullScreenFormat = D3DFMT_A8R8G8B8;
    pParams->m_nDepthStencilFormat = D3DFMT_D32;
    pParams->m_nTextureFormat = D3DFMT_A8R8G8B8;
    pParams->m_nTextureFilter = 1;
    pParams->m_nBufferCount = 2;
    pParams->m_blWindowed = windowed;
    pParams->m_blWideScreenCorrection = wideScreen;
    pParams->m_blCustomMouseCursor = customCursor;
    pParams->m_nAdapter = 0;
    pParams->m_dwVSVersion = D3DVS_VERSION(2, 0);
}

// ---- Window --------------------------------------------------------------------------------------------

void CMainLogic::Relayout()
{
    if (m_pGUIManager)
        m_pGUIManager->SetScreenRect(0, 0, kGameWidth, kGameHeight);
}

// While windowed, minimum, maximum and tracking sizes all equal the window size, so the window
// cannot be resized. In full screen, without a renderer or with an empty size, it answers false
// and the structure is left as it was.
bool CMainLogic::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    if (!pInfo || !m_pRenderer || !m_pRenderer->IsWindowed())
        return false;
    const SIZE size = m_pRenderer->GetWindowSize();
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    pInfo->ptMaxSize = {size.cx, size.cy};
    pInfo->ptMinTrackSize = {size.cx, size.cy};
    pInfo->ptMaxTrackSize = {size.cx, size.cy};
    return true;
}

bool CMainLogic::CanRunWindowed()
{
    return DesktopHoldsWindow(m_pRenderer);
}

// Ignored while inactive or before start-up completes. From full screen, a desktop too small for
// the window shows the low-resolution warning and the mode stays as it is.
void CMainLogic::ToggleFullScreen()
{
    if (!m_blActive || !m_blStarted || !m_pRenderer)
        return;
    if (m_pRenderer->IsWindowed())
        m_pRenderer->SwitchToFullscreen();
    else if (CanRunWindowed())
        m_pRenderer->SwitchToWindowed();
    else
        ShowMessageBox(u"msgLowResError", u"MsgBoxCap_warning", 1, kMessageBoxFlags);
    // The mode actually in effect is stored, not the one requested.
    if (m_pConfig)
        m_pConfig->SetInt(u"WindowedScreenMode", m_pRenderer->IsWindowed() ? 1 : 0);
}

void CMainLogic::SetActive(bool blActive)
{
    if (blActive != m_blActive)
    {
        m_blActive = blActive;
        if (m_pSndManager)
            m_pSndManager->SetOutputActive(blActive);
    }
    // Reset on every call, even when the activation did not change.
    g_frameClock.ResetStamp();
}

// Music is stopped and the screen faded out before WM_QUIT is posted. The fade flag then keeps the
// screen black until the loop ends.
void CMainLogic::Quit()
{
    StopMusic();
    ModalFade(false, true);
    PostMessageW(m_hWnd, WM_QUIT, 0, 0);
    m_blFadeActive = true;
    m_blQuit = true;
}

// ---- Sound
// -------------------------------------------------------------------------------------------------

void CMainLogic::SwitchMusic(int nIndex, bool blNoFadeIn)
{
    // Tracing current 0 and index 1: track 0 is stopped and the current becomes NO_MUSIC, then
    // track 1 plays and becomes current. A requested track that failed to load is skipped, so the
    // current index does not take its value.
    if (nIndex == m_nCurMusic)
        return;
    for (int i = 0; i < MUSIC_COUNT; ++i)
    {
        if (!m_pMusic[i])
            continue;
        if (i == nIndex)
        {
            m_nCurMusic = nIndex;
            m_pMusic[i]->Play(blNoFadeIn);
        }
        else
        {
            if (i == m_nCurMusic)
                m_nCurMusic = NO_MUSIC;
            m_pMusic[i]->Stop();
        }
    }
}

bool CMainLogic::PlayUISound(int nIndex)
{
    if (nIndex < 0 || nIndex >= UI_SOUND_COUNT || !m_pUISounds[nIndex])
        return false;
    // Stopping first makes the sound restart from its beginning.
    m_pUISounds[nIndex]->Stop();
    m_pUISounds[nIndex]->Play(false);
    return true;
}

void CMainLogic::StopMusic()
{
    m_nCurMusic = NO_MUSIC;
    for (CGBassSound* music : m_pMusic)
        if (music)
            music->Stop();
}

// ---- Game windows ----------------------------------------------------------------------------------------

int CMainLogic::ShowMessageBox(const WCHAR* pszTextKey, const WCHAR* pszCaptionKey, int nButtons,
                               DWORD dwWndFlags)
{
    // No key means no window; 0 is the same answer a running window has.
    if (!pszTextKey)
        return 0;
    CGUIWndMessageBox box(true, true);
    // GUI input is switched on so the box's buttons take clicks even when it was off, as during a
    // modal fade.
    m_blGUIInput = true;
    box.Run(m_pGUIManager, pszTextKey, pszCaptionKey, nButtons, dwWndFlags, false);
    // Read after Run returns, when the modal loop has ended.
    return box.m_nResult;
}

void CMainLogic::ShowMainMenu(bool blFadeIn)
{
    m_wndMain.Show(m_pGUIManager, blFadeIn);
}

void CMainLogic::CloseMainMenu()
{
    m_wndMain.Close();
}

void CMainLogic::CloseBorder()
{
    m_wndBorder.Close();
}

void CMainLogic::SetBorderCharacterAnim(int nIndex)
{
    m_wndBorder.SetCharacterAnim(nIndex);
}

void CMainLogic::ResetBorderIdle()
{
    m_wndBorder.ResetIdle();
}
