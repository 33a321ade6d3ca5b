#pragma once
// CMainLogic: the game's one application object. It owns the configuration table, the renderer, the
// sound manager, the GUI manager, the fade effect, the music and interface sounds, the step-script
// table, the current player profile, the current level, the intro movie and the anti-click effect. It
// builds the folders the game reads and writes, runs start-up and shut-down in a fixed order, keeps
// the game's state machine, maps and routes input, and answers the renderer's callbacks.
//
// Folders (every loader makes its folder current right before it opens a file):
//   executable  GetExeFolder, no trailing backslash; the logos lie here
//   graphics    executable + "\gfx\", sound + "\snd\", effects + "\fx\"
//   user        application data + "\" + maker + "\Zub\" (GameFolders.h); configuration, log, profiles
//
// Configuration "config.cfg" in the user folder, read by StartupInit and written whole by
// ExitCleanUp: "CurUserProfile", "SoundFX" (0.5), "SoundMusic" (0.25), "NotFirstTimeRun" (0, always
// written 1), "WindowedScreenMode" (0), "WideScreenCorrection" (1), "CustomMouseCursor" (0).
//
// One frame: Update (renderer, GUI, fade, play time, the state machine, a pending bonus level or step)
// then Render (clear, fade begin, logo or intro movie, GUI, anti-click effect, fade end, present).

#include "client/AntiClickEffect.h"
#include "client/GUIWndGameBorder.h"
#include "client/GUIWndMain.h"
#include "client/GameStates.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "level/UserHandler.h"
#include "platform/WinWindow.h"
#include "render/GERRenderCallback.h"

namespace GE20
{
class CGBassSound;
class CGFile;
class CGERFadePostEffect;
class CGERenderer;
class CGERTexture;
class CGEvent;
class CGLevel;
class CGMovie;
class CGSndManager;
class CGUIManager3;
class CStrLocTable;
} // namespace GE20

class CUserLevelSave;
class CUserProfile;
struct CGBookMark;

// The commands of the step script, in the order their texts are matched.
enum EGStepCmd : int
{
    EGStepCmd_None = -1,
    EGStepCmd_Level = 0,
    EGStepCmd_Movie = 1,
    EGStepCmd_Book = 2,
    EGStepCmd_Map = 3,
    EGStepCmd_AboutMovie = 4,
    EGStepCmd_Next = 5,
    EGStepCmd_ReplayQuestion = 6,
    EGStepCmd_LoadingScreen = 7,
    EGStepCmd_SurveyScreen = 8,
};

class CMainLogic : public GE20::IGERenderCallback, public GE20::IUserHandler
{
public:
    static constexpr int MUSIC_COUNT = 3;
    static constexpr int NO_MUSIC = 4; // m_nCurMusic while no track plays
    static constexpr int UI_SOUND_COUNT = 5;
    static constexpr float LOGO_TIME = 3.0f;
    static constexpr float LEVEL_COMPLETE_DELAY = 0.75f;
    static constexpr float CLICK_WINDOW = 1.0f;     // quick clicks are under this far apart
    static constexpr unsigned ANTI_CLICK_COUNT = 5; // quick empty clicks that set off the penalty
    static constexpr float RIGHT_PANEL_X = 650.0f;  // clicks from here on are never counted
    // Result bits of a scene click that did something in the scene.
    static constexpr int SCENE_CLICK_ACTION_MASK = 0x1FA;
    // Seconds between the level's automatic hints, in advanced mode and otherwise.
    static constexpr float AUTO_HINT_ADVANCED = 70.0f;
    static constexpr float AUTO_HINT_NORMAL = 40.0f;

    // Builds the folders; pszMakerFolder names the maker's folder in the application data. The data
    // folders lie beneath the executable's folder, or beneath the given one.
    explicit CMainLogic(const WCHAR* pszMakerFolder);
    CMainLogic(const WCHAR* pszMakerFolder, const WCHAR* pszExeFolder);
    // Cleans up the anti-click effect.
    ~CMainLogic() override;
    CMainLogic(const CMainLogic&) = delete;
    CMainLogic& operator=(const CMainLogic&) = delete;

    // ---- Start-up and shut-down ----

    // Configuration, renderer, cursors, sound manager and volumes, GUI manager, font and title, the
    // random seed, the fade effect. False when the renderer cannot be made (logged).
    bool StartupInit(HWND hWnd, HINSTANCE hInstance);
    // Projection and GUI screen, music and interface sounds, the anti-click effect, the step table,
    // the profile named by "CurUserProfile", then state 1; started. True.
    bool OnGameStart();
    // Leaves the state, closes the windows, releases the movie and the level, saves and frees the
    // profile, frees the step table and the sounds.
    void OnGameExit();
    // Writes "config.cfg", releases the GUI manager, the renderer, the sound manager and the fade.
    void ExitCleanUp();

    // ---- IGERenderCallback ----

    void SetEffectFolder(bool blWindowed) override;
    void SetGfxFolder() override;
    void OnFreeResources(GE20::CGERenderer* pRenderer, int nKind) override;
    void OnRecreateResources(GE20::CGERenderer* pRenderer, int nKind) override;
    void SetDefaultRenderStates(GE20::CGERenderer* pRenderer) override;
    void GetInitParams(GE20::CGERenderer* pRenderer, GE20::CGERInitParams* pParams) override;

    // ---- Window ----

    // GUI screen rectangle back to 0, 0, 800, 600.
    void Relayout();
    // A window that cannot be resized while windowed: true when the structure was filled.
    bool OnGetMinMaxInfo(MINMAXINFO* pInfo);
    void ToggleFullScreen();
    // The desktop is larger than the game space in both directions.
    bool CanRunWindowed();
    // Window activation: audio paused or resumed; the frame stamp reset in every case.
    void SetActive(bool blActive);
    // Music faded, the screen faded out, WM_QUIT posted; every loop ends.
    void Quit();
    // The window's close request. While a level is loaded the border window's exit button takes it
    // (true), or, for a termination request (nobody is there to answer its question), the level is
    // saved and the game quits (true); otherwise false, and the window is destroyed.
    bool OnCloseRequest(bool blTermination);

    // ---- Sound ----

    // Plays the track (0 to 2) and fades out the one playing; another index silences all tracks.
    // Nothing when the index is the current one.
    void SwitchMusic(int nIndex, bool blNoFadeIn);
    // Restarts an interface sound (0 to 4); false when it does not exist.
    bool PlayUISound(int nIndex);
    void StopMusic();

    // The game's message box: the text and caption are GUI string keys; buttons bit 0 OK, bit 1 Yes,
    // bit 2 No. Answers 1 OK, 2 Yes, 4 No, 8 closed otherwise; 0 without a text key.
    int ShowMessageBox(const WCHAR* pszTextKey, const WCHAR* pszCaptionKey, int nButtons, DWORD dwWndFlags);

    // ---- States, frame, fades (MainLogicStates.cpp) ----

    // Nothing when the state is the current one; otherwise leaves the current state and enters it.
    void EnterState(int nState);
    // The exit action of the current state (the state itself stays).
    void LeaveState();
    // One frame of game time; answers 0.
    int Update(float fSeconds);
    void Render();
    // Runs a fade (in or out) to its end in a nested loop, GUI input off meanwhile.
    void ModalFade(bool blFadeIn, bool blResetClock);
    void GoToMainMenu(bool blFadeIn);
    void GoToIntro();

    // ---- Input (MainLogicInput.cpp); x, y in window pixels ----

    bool OnKeyDown(UINT nKey, UINT nRepeat, UINT nKeyData);
    bool OnChar(UINT nChar, UINT nRepeat, UINT nKeyData);
    bool OnMouseMove(int x, int y, WPARAM keys);
    bool OnLButtonDown(int x, int y, WPARAM keys);
    bool OnLButtonUp(int x, int y, WPARAM keys);
    bool OnRButtonDown(int x, int y, WPARAM keys);
    bool OnRButtonUp(int x, int y, WPARAM keys);
    // Window pixels to the game space through the renderer's viewport; answers the input gate, the
    // renderer's cursor-shown flag. Without a renderer the pixels are used as they are and the gate
    // is open.
    bool MapToGame(int x, int y, float& fGameX, float& fGameY) const;

    // ---- IUserHandler: the level's reports ----

    // An event the level leaves to the client: "LevelComplete" and the "zub" command strings.
    void OnLevelEvent(GE20::CGEvent* pEvent) override;
    // After every left press on the scene (result bits, game-space point, key flags): counts the
    // quick clicks that hit nothing and starts the anti-click penalty.
    void OnSceneClick(int nResult, float x, float y, DWORD dwKeys) override;
    // Nothing.
    void OnPredicateExecuted(GE20::CGPredicate* pPredicate) override;

    void StartAntiClick(float x, float y);
    void StopAntiClick();

    // ---- Profiles (MainLogicProfiles.cpp); each does nothing and fails without a profile ----

    // With the flag, the players window; without it, the profile named by "CurUserProfile" becomes
    // current when there is none.
    void ShowPlayers(bool blShowWindow);
    // The profile becomes current (the old one deleted unsaved); "CurUserProfile" follows it.
    void SetCurrentProfile(CUserProfile* pProfile);
    int UnlockBookPages(int nChapters);
    bool StoreBookMark(const CGBookMark& bookMark);
    int VisitMapLocation(int nLocation);
    bool UseHint();
    // The level and the border window's state saved into the profile.
    bool SaveLevelState();
    // SaveLevelState before the player leaves the level. When it fails, a message box asks whether to
    // leave all the same, losing the level's progress since its last save (true), or to stay in the
    // level and try again (false).
    bool SaveLevelBeforeLeaving();

    // ---- Step script (MainLogicSteps.cpp) ----
    // The table "game" holds "num_steps" and, per step n from 0, n + "_step_cmd" (a command text),
    // n + "_step_data" (its level, movie, chapter count or map location) and, optionally,
    // n + "_step_maxbook" (story chapters unlocked before the step runs). The profile keeps the index
    // of its current step. Each getter answers its failure value without a profile or a table.

    // Runs the pending step command; nothing unless one is pending and the renderer exists.
    void RunNextStep();
    // Moves the profile to the next step (after the last: step 0, map location -1) and saves it; the
    // new index, -1 without profile or table.
    int AdvanceStep();
    // The first command whose text occurs in the current step's command value, -1 for none.
    int GetStepCommand() const;
    // The current step's data text, or null.
    const WCHAR* GetStepData() const;
    // The current step's data as an int (-1 when missing); 0 without profile or table.
    int GetStepDataInt() const;
    // The chapters the current step unlocks: its "_step_maxbook", never below those already unlocked;
    // -1 without profile or table.
    int GetStepMaxBook() const;

    // ---- The level (MainLogicLevel.cpp) ----

    // Loads the level from the open file under the name and enters the state (13 or 14) with it:
    // loading screen, the level joined to the GUI manager with this object as its user handler, the
    // border window and its saved controls, the hint interval, with blFresh (a level file, not a save)
    // every object reset to its start state, then a fade-in. False (no level) when the renderer or GUI
    // manager is missing, the file is closed or the level does not load.
    bool LoadGameLevel(GE20::CGFile& file, const WCHAR* pszLevelName, int nState, bool blFresh);
    // Whether the level's logic takes input; nothing without a level.
    void SetLevelInputOn(bool blOn);

    // ---- State (read and changed by the game windows) ----

    const GE20::CGString& GetExeFolder() const { return m_strExeFolder; }
    const GE20::CGString& GetGfxFolder() const { return m_strGfxFolder; }
    const GE20::CGString& GetSndFolder() const { return m_strSndFolder; }
    const GE20::CGString& GetFxFolder() const { return m_strFxFolder; }
    const GE20::CGString& GetUserFolder() const { return m_strUserFolder; }

    HINSTANCE m_hInstance = nullptr;
    HWND m_hWnd = nullptr;
    bool m_blActive = false;
    bool m_blStarted = false;
    bool m_blQuit = false;
    int m_nState = EGS_None;
    GE20::CStrLocTable* m_pConfig = nullptr;
    GE20::CGERenderer* m_pRenderer = nullptr;
    GE20::CGUIManager3* m_pGUIManager = nullptr;
    bool m_blGUIInput = true;
    bool m_blFadeActive = false;
    GE20::CGERFadePostEffect* m_pFade = nullptr;
    int m_nCurMusic = 3;
    GE20::CGSndManager* m_pSndManager = nullptr;
    GE20::CGBassSound* m_pMusic[MUSIC_COUNT] = {};
    GE20::CGBassSound* m_pUISounds[UI_SOUND_COUNT] = {};
    CUserProfile* m_pProfile = nullptr;
    GE20::CGLevel* m_pLevel = nullptr;
    float m_fLevelCompleteTimer = -1.0f;
    GE20::CStrLocTable* m_pStepTable = nullptr;
    bool m_blStepPending = false;
    bool m_blBonusRequested = false;
    bool m_blBonusComplete = false;
    GE20::CGMovie* m_pMovie = nullptr;
    int m_nNotFirstTimeRun = 0;
    float m_fLogoTimer = 0.0f;
    GE20::CGERTexture* m_pLogoTexture = nullptr;
    GE20::CGVector2 m_vLogoUV{1.0f, 1.0f};
    CAntiClickEffect m_antiClick;
    unsigned m_nClickCount = 0;
    float m_fClickTimer = 0.0f;
    bool m_blAntiClickActive = false;
    // The main menu's handler, serving the menu window for the whole run.
    CGUIWndMain m_wndMain;
    // The in-level border window's handler, open while a level runs.
    CGUIWndGameBorder m_wndBorder;

private:
    // ---- Input ----
    // The GUI manager exists and GUI input is on (it is off during modal fades).
    bool TakesGUIInput() const;
    // A release or right press mapped to the game space and, through the gate, to the GUI manager.
    bool RouteMouse(bool (GE20::CGUIManager3::*route)(float, float, DWORD), int x, int y, WPARAM keys);

    // ---- Windows of the game ----
    void ShowMainMenu(bool blFadeIn);
    void CloseMainMenu();
    void CloseBorder();
    void SetBorderCharacterAnim(int nIndex);
    // After a mouse message and a key the GUI does not take: the border character wakes.
    void ResetBorderIdle();

    // ---- The level ----
    // The level detached from the GUI manager, cleaned up and released.
    void ReleaseLevel();
    // Every object of a level loaded from its level file back to its start state.
    void ResetLevelObjects();
    // The profile's GUI save of the level, when it has one, given back to the border window.
    void LoadBorderSave(const WCHAR* pszLevelName, bool blBonus);
    // LoadGameLevel from the entry's level save when it names one, else from the level file in the
    // graphics folder, whose objects then start from their start state. A save that cannot be opened
    // or read counts as missing: logged, both saves of the entry deleted and dropped from the profile,
    // and the level loaded from its file. False when no level loaded.
    bool LoadLevelOrItsSave(CUserLevelSave* pSave, const WCHAR* pszLevelName, int nState);

    // ---- Step script ----
    // The step table's key of the profile's current step with the suffix.
    GE20::CGString StepKey(const WCHAR* pszSuffix) const;
    // The commands' actions.
    void RunLevelStep();
    void RunMovieStep();
    void RunBookStep();
    void RunMapStep();
    void RunAboutStep();
    void ShowLoadingFrame();
    // AdvanceStep, and the next step runs at the end of the frame.
    void ContinueSteps();

    // ---- States (MainLogicStates.cpp) ----
    void EnterLogo(int nState);
    void EnterIntro();
    void EnterBonusLevel();
    void UpdateAntiClick(float fSeconds);
    void UpdateLevelComplete(float fSeconds);
    void DecayClicks(float fSeconds);
    void UpdateBonusLevel(float fSeconds);
    void ReleaseLogo();
    void ReleaseMovie();

    void LoadSounds();
    void ReleaseSounds();
    void LoadConfig();
    void SaveConfig();

    GE20::CGString m_strExeFolder;
    GE20::CGString m_strGfxFolder;
    GE20::CGString m_strSndFolder;
    GE20::CGString m_strUserFolder;
    GE20::CGString m_strFxFolder;
};

// The one application object: created by RegisterWindowClass, deleted after the main loop.
extern CMainLogic* g_pMainLogic;
