// The game's start-up, from the entry point's first call to the first frame presented in the main
// menu's state, beside the floor measured in the same run: creating an OpenGL context like the game's,
// and reading the files that start-up reads, whole, with plain reads (each part on its own and both).
//
// The game runs in this process over a copy of the sample game the build made, on the simulated clock
// (the start-up pause and every frame wait cost nothing) and SDL's off-screen video driver unless
// another is chosen. The copy holds no logos and no "Intro.mov": the game passes over a missing logo
// or intro in a frame each, so that the run is the start-up itself. Runs are warm, as every iteration after
// the first in one process: SDL video, the OpenGL library and its driver stay loaded, as the platform keeps
// them for the life of the process. A run stops when the frame has been presented and finished (glFinish);
// the shut-down after it is not timed.
//
// Counters of the start-up: "frames" presented up to and including the menu's first, "menu_window" 1
// when the menu's window opened (0 when the game has no layout for it: the frame is then state 8's
// frame without the window), "files" and "bytes" of the start-up's reads.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/TempDir.h"
#include "BenchScreen.h"
#include "../tests/client/GameShutDown.h"
#include "client/ClientResources.h"
#include "client/FrameClock.h"
#include "client/GameFolders.h"
#include "client/GameWindow.h"
#include "client/MainLogic.h"
#include "client/MessageLoops.h"
#include "client/UserProfile.h"
#include "core/StrLocTable.h"
#include "platform/TestClock.h"
#include "platform/TestFileTrace.h"
#include "platform/TestPresent.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "platform/WinTime.h"
#include "platform/WinWindowSDL.h"

namespace
{

using Clock = std::chrono::steady_clock;

// The entry point's pause before the game starts (simulated: it moves the clock, nobody waits).
constexpr DWORD kStartPauseMs = 500;
// A start-up that has not reached the menu after this many frames has failed.
constexpr int kMaxFrames = 1000;
// The returning player.
constexpr const WCHAR* kPlayer = u"Bench";

// The sample game copied into a temporary game folder without logos and intro, its user folder inside
// it with a returning player (a first start would open the players window over the menu) and an
// 800 x 600 window; the process on the simulated clock, with the folder's application data and a
// runtime folder of its own.
class GameCopy
{
public:
    GameCopy()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("XDG_DATA_HOME", (m_dir / "appdata").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_dir / "runtime").c_str(), 1);
        std::error_code ec;
        m_ok = std::filesystem::create_directories(m_dir / "runtime", ec);
        for (const char* folder : {"gfx", "snd", "fx"})
        {
            std::filesystem::copy(Bench::BuildDir() / folder, m_dir / folder,
                                  std::filesystem::copy_options::recursive, ec);
            m_ok = m_ok && !ec;
        }
        m_ok = m_ok && std::filesystem::remove(m_dir / "gfx" / "Intro.mov", ec);
        RegisterClientResources();
        TestClock_Enable();
        m_ok = m_ok && WritePlayer();
    }
    GameCopy(const GameCopy&) = delete;
    GameCopy& operator=(const GameCopy&) = delete;

    bool Ok() const { return m_ok; }
    std::u16string Root() const { return Utf8ToUtf16(m_dir.Str()); }

private:
    // A returning player's user folder, written as the game writes it: the player's profile, and
    // "config.cfg" naming it and asking for a window.
    static bool WritePlayer()
    {
        LoadStringW(nullptr, IDS_MAKER_FOLDER, g_szMakerFolder, 128);
        GE20::CGString strUserFolder;
        BuildUserFolder(g_szMakerFolder, strUserFolder);
        CUserProfile::SetUserFolder(strUserFolder.GetText());
        CUserProfile* pProfile = CUserProfile::Create(kPlayer);
        CUserProfile::FreeList();
        if (!pProfile)
            return false;
        delete pProfile;
        auto* pConfig = new GE20::CStrLocTable();
        pConfig->SetInt(u"WindowedScreenMode", 1);
        pConfig->SetString(u"CurUserProfile", kPlayer);
        const bool written = SetCurrentDirectoryW(strUserFolder.GetText()) && GE20::GELoc_SaveConfig(pConfig);
        pConfig->Release();
        return written;
    }

    TempDir m_dir;
    bool m_ok = false;
};

const GameCopy& TheGame()
{
    static const GameCopy game;
    return game;
}

// What one start-up gives: its time to the menu's first finished frame, the frames presented, and
// whether the menu's window opened.
struct StartupRun
{
    bool reached = false;
    double seconds = 0.0;
    int frames = 0;
    bool menuWindow = false;
};

// After each presented frame: the first one in the menu's state ends every loop of the game, as a
// quit would.
struct PresentWatch
{
    Clock::time_point start;
    StartupRun run;

    static void OnPresented(void* pContext)
    {
        auto* watch = static_cast<PresentWatch*>(pContext);
        ++watch->run.frames;
        if (!g_pMainLogic)
            return;
        if (g_pMainLogic->m_nState == EGS_MainMenu)
        {
            glFinish();
            watch->run.seconds = std::chrono::duration<double>(Clock::now() - watch->start).count();
            watch->run.reached = true;
            watch->run.menuWindow = g_pMainLogic->m_wndMain.GetWnd() != nullptr;
        }
        if (watch->run.reached || watch->run.frames >= kMaxFrames)
        {
            g_pMainLogic->m_blQuit = true;
            PostQuitMessage(0);
        }
    }
};

// One start-up in the entry point's order, over the game copy, until the menu's first frame. The
// application object is made over the copy's folder rather than the executable's; the thread is not
// pinned to a processor (that would pin the driver's threads of every later run as well).
StartupRun RunStartup(const GameCopy& game)
{
    PresentWatch watch;
    TestPresent_SetHook(&PresentWatch::OnPresented, &watch);
    watch.start = Clock::now();

    LoadStringW(nullptr, IDS_APP_TITLE, g_szWindowTitle, 128);
    LoadStringW(nullptr, IDS_MAKER_FOLDER, g_szMakerFolder, 128);
    g_pMainLogic = new CMainLogic(g_szMakerFolder, game.Root().c_str());
    RegisterGameWindowClass(nullptr); // registered by the first run; later runs find it
    if (CreateMainWindow(nullptr, SW_SHOWNORMAL) && g_pMainLogic->m_blActive)
    {
        g_hAccelTable = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(IDR_ACCELERATORS));
        Sleep(kStartPauseMs);
        InitFrameClock();
        if (g_pMainLogic->OnGameStart())
        {
            g_frameClock.ResetStamp();
            RunMainLoop();
        }
    }
    TestPresent_SetHook(nullptr, nullptr);
    return watch.run;
}

// The files a start-up reads, each once, found by tracing the first start-up of the process (its time
// not taken); ok when the game copy was made and that start-up reached the menu.
struct StartupFiles
{
    bool ok = false;
    std::vector<std::string> paths;
    std::int64_t bytes = 0;
};

const StartupFiles& TheStartupFiles()
{
    static const StartupFiles files = []
    {
        StartupFiles traced;
        if (!TheGame().Ok())
            return traced;
        TestFileTrace_Start();
        traced.ok = RunStartup(TheGame()).reached;
        traced.paths = TestFileTrace_Stop();
        ShutDownGame();
        for (const std::string& path : traced.paths)
        {
            std::error_code ec;
            const auto size = std::filesystem::file_size(path, ec);
            traced.bytes += ec ? 0 : static_cast<std::int64_t>(size);
        }
        return traced;
    }();
    return files;
}

void BM_Startup_ToMainMenuFrame(benchmark::State& state)
{
    const StartupFiles& files = TheStartupFiles();
    if (!files.ok)
    {
        state.SkipWithError("the sample game did not start to its main menu");
        return;
    }
    StartupRun run;
    for (auto _ : state)
    {
        run = RunStartup(TheGame());
        ShutDownGame();
        if (!run.reached)
        {
            state.SkipWithError("the main menu's state was not reached");
            break;
        }
        state.SetIterationTime(run.seconds);
    }
    state.counters["frames"] = run.frames;
    state.counters["menu_window"] = run.menuWindow ? 1 : 0;
    state.counters["files"] = static_cast<double>(files.paths.size());
    state.counters["bytes"] = static_cast<double>(files.bytes);
}
BENCHMARK(BM_Startup_ToMainMenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor's first part: an 800 x 600 window made for OpenGL as the game's, with an OpenGL 3.3 core
// context made current on it, as the game's device makes it. False when it cannot be made.
bool CreateGLContext(SDL_Window*& window, SDL_GLContext& context)
{
    window = SDL_CreateWindow("Floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0)
        return false;
    glFinish();
    return true;
}

void DestroyGLContext(SDL_Window* window, SDL_GLContext context)
{
    if (context)
    {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
    }
    if (window)
        SDL_DestroyWindow(window);
}

// The floor's second part: every file read whole into a buffer of its size with plain reads. False
// when one cannot be read.
bool ReadFilesRaw(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st = {};
        if (fd < 0 || ::fstat(fd, &st) != 0)
            return false;
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < buffer.size())
        {
            const ssize_t got = ::read(fd, buffer.data() + done, buffer.size() - done);
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        ::close(fd);
        benchmark::DoNotOptimize(buffer.data());
        if (done != buffer.size())
            return false;
    }
    return true;
}

void BM_Floor(benchmark::State& state, bool blContext, bool blFiles)
{
    const StartupFiles& files = TheStartupFiles();
    if (!files.ok || !WinSDL_InitVideo())
    {
        state.SkipWithError("the sample game did not start to its main menu");
        return;
    }
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        SDL_Window* window = nullptr;
        SDL_GLContext context = nullptr;
        const bool made = !blContext || CreateGLContext(window, context);
        const bool read = !blFiles || ReadFilesRaw(files.paths);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        DestroyGLContext(window, context);
        if (!made || !read)
        {
            state.SkipWithError(made ? "a start-up file could not be read" : "no OpenGL 3.3 context");
            break;
        }
        state.SetIterationTime(seconds);
    }
    if (blFiles)
        state.SetBytesProcessed(state.iterations() * files.bytes);
}
BENCHMARK_CAPTURE(BM_Floor, GLContextAndFiles, true, true)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Floor, GLContext, true, false)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Floor, StartupFilesRaw, false, true)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
