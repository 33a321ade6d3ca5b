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
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/client/GameShutDown.h"
#include "BenchGame.h"
#include "client/MainLogic.h"
#include "client/MessageLoops.h"
#include "platform/TestFileTrace.h"
#include "platform/TestPresent.h"
#include "platform/WinWindowSDL.h"

namespace
{

using Clock = std::chrono::steady_clock;

// A start-up that has not reached the menu after this many frames has failed.
constexpr int kMaxFrames = 1000;

using Bench::GameCopy;

const GameCopy& TheGame()
{
    static const GameCopy game(true);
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

    if (Bench::StartGame(game))
        RunMainLoop();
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
