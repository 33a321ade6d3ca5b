#pragma once
// What the benchmarks that run the game in their process share: the sample game the build made, copied
// into a temporary game folder without logos and intro, its user folder inside it with a returning
// player (a first start would open the players window over the menu); and the game started over that
// copy in the entry point's order, up to its first state.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "../tests/TempDir.h"
#include "BenchScreen.h"
#include "client/ClientResources.h"
#include "client/FrameClock.h"
#include "client/GameFolders.h"
#include "client/GameStates.h"
#include "client/GameWindow.h"
#include "client/MainLogic.h"
#include "client/MessageLoops.h"
#include "client/UserProfile.h"
#include "core/StrLocTable.h"
#include "platform/TestClock.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "platform/WinTime.h"
#include "platform/WinWindow.h"

namespace Bench
{

// The returning player.
inline constexpr const WCHAR* PLAYER = u"Bench";
// The entry point's pause before the game starts.
inline constexpr DWORD START_PAUSE_MS = 500;

// The copy, with the folder's application data and a runtime folder of its own for the process, on
// SDL's off-screen video driver unless another is chosen. On the simulated clock (the start-up pause
// and every frame wait cost nothing) or on the real one.
class GameCopy
{
public:
    explicit GameCopy(bool blSimulatedClock)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("XDG_DATA_HOME", (m_dir / "appdata").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_dir / "runtime").c_str(), 1);
        std::error_code ec;
        m_ok = std::filesystem::create_directories(m_dir / "runtime", ec);
        for (const char* folder : {"gfx", "snd", "fx"})
        {
            std::filesystem::copy(BuildDir() / folder, m_dir / folder,
                                  std::filesystem::copy_options::recursive, ec);
            m_ok = m_ok && !ec;
        }
        m_ok = m_ok && std::filesystem::remove(m_dir / "gfx" / "Intro.mov", ec);
        RegisterClientResources();
        if (blSimulatedClock)
            TestClock_Enable();
        m_ok = m_ok && WritePlayer();
    }
    GameCopy(const GameCopy&) = delete;
    GameCopy& operator=(const GameCopy&) = delete;

    bool Ok() const { return m_ok; }
    std::u16string Root() const { return Utf8ToUtf16(m_dir.Str()); }

    // The returning player's user folder, written as the game writes it: the player's profile, and
    // "config.cfg" naming it and asking for an 800 x 600 window.
    static bool WritePlayer()
    {
        EnterUserFolder();
        CUserProfile* pProfile = CUserProfile::Create(PLAYER);
        CUserProfile::FreeList();
        if (!pProfile)
            return false;
        delete pProfile;
        return WriteConfig(true);
    }
    // "config.cfg" naming the player, the intro seen, and asking for an 800 x 600 window or the full
    // screen.
    static bool WriteConfig(bool blWindowed)
    {
        auto* pConfig = new GE20::CStrLocTable();
        pConfig->SetInt(u"WindowedScreenMode", blWindowed ? 1 : 0);
        pConfig->SetInt(u"NotFirstTimeRun", 1);
        pConfig->SetString(u"CurUserProfile", PLAYER);
        const bool written = EnterUserFolder() && GE20::GELoc_SaveConfig(pConfig);
        pConfig->Release();
        return written;
    }

private:
    // The game's user folder under the copy's application data, made, current and the profiles' own.
    static bool EnterUserFolder()
    {
        LoadStringW(nullptr, IDS_MAKER_FOLDER, g_szMakerFolder, 128);
        GE20::CGString strUserFolder;
        BuildUserFolder(g_szMakerFolder, strUserFolder);
        CUserProfile::SetUserFolder(strUserFolder.GetText());
        return SetCurrentDirectoryW(strUserFolder.GetText()) != FALSE;
    }

    TempDir m_dir;
    bool m_ok = false;
};

// The game started over the copy in the entry point's order, up to OnGameStart and the frame stamp
// reset: the application object is made over the copy's folder rather than the executable's, and the
// thread is not pinned to a processor (that would pin the driver's threads of every later run as
// well). False when a step failed; the caller shuts down what was made.
inline bool StartGame(const GameCopy& game)
{
    LoadStringW(nullptr, IDS_APP_TITLE, g_szWindowTitle, 128);
    LoadStringW(nullptr, IDS_MAKER_FOLDER, g_szMakerFolder, 128);
    g_pMainLogic = new CMainLogic(g_szMakerFolder, game.Root().c_str());
    RegisterGameWindowClass(nullptr); // registered by the first run; later runs find it
    if (!CreateMainWindow(nullptr, SW_SHOWNORMAL) || !g_pMainLogic->m_blActive)
        return false;
    g_hAccelTable = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    Sleep(START_PAUSE_MS);
    InitFrameClock();
    if (!g_pMainLogic->OnGameStart())
        return false;
    g_frameClock.ResetStamp();
    return true;
}

// The game's play of its step script from the step that plays the level file, as the main menu's Play
// runs a step. False when that level was not entered.
inline bool EnterLevelStep(const WCHAR* pszLevelFile)
{
    CMainLogic& logic = *g_pMainLogic;
    if (!logic.m_pProfile || !logic.m_pStepTable)
        return false;
    const int nSteps = logic.m_pStepTable->GetInt(u"num_steps", 0);
    for (int n = 0; n < nSteps; ++n)
    {
        const std::u16string key = Utf8ToUtf16(std::to_string(n)) + u"_step_data";
        const WCHAR* pszData = logic.m_pStepTable->GetString(key.c_str());
        if (pszData && std::u16string(pszData) == pszLevelFile)
            logic.m_pProfile->m_nStep = n;
    }
    logic.m_blStepPending = true;
    logic.RunNextStep();
    return logic.m_pLevel && logic.m_nState == EGS_Level;
}

} // namespace Bench
