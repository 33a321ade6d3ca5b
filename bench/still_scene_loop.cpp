// The game's frame loop in a still puzzle scene, on the real clock: the game over a copy of the sample
// game the build made, in the first scene of the first puzzle level with no input, its loop running
// frames for two seconds per iteration (after a second to settle and the floor below), one iteration
// after the other, in an 800 x 600 window and in the full screen (the desktop's size: under an X
// server at 1280 x 800, the size the game was played at).
//
// Measured, as counters: the processor time of the loop's thread ("main_thread_cpu", in cores), of the
// whole process with the graphics driver's and the audio's threads ("process_cpu", in cores), and the
// frames per second ("fps"); the time of an iteration is the time per frame. Of the thread's time, what
// it spent outside its frames, from a frame's presenting to the next frame's first window update
// ("between_frames_cpu", in cores): the loop's own cost, which a loop that polls between frames makes
// the rest of the core whenever a frame takes less than the frame time. The floor measured in the
// same run: the same frames run back to back without the loop (Update, then Render, as the loop runs
// them), whose processor time per frame at the loop's frame rate is what the frames themselves cost on
// the loop's thread ("frame_cpu_floor", in cores).
//
// SDL's off-screen video driver unless another is chosen (SDL_VIDEODRIVER=x11 with DISPLAY set for an
// X server); the driver's thread count as LP_NUM_THREADS sets it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string_view>

#include "../tests/client/FrameHook.h"
#include "../tests/client/GameShutDown.h"
#include "BenchGame.h"
#include "CpuClock.h"
#include "client/GameStates.h"
#include "core/StrLocTable.h"
#include "gui/GUIManager3.h"
#include "gui/GUIWndHandler3.h"
#include "platform/TestPresent.h"
#include "tools/contentbuild/GamesLevelContent.h"

namespace
{

using Clock = std::chrono::steady_clock;
using GE20::CGUIWndHandler3;

constexpr double kSettleSeconds = 1.0;
constexpr double kLoopSeconds = 2.0;
// Frames of the floor, run back to back.
constexpr int kFloorFrames = 200;
// The frame time the floor's updates are given (the loop's minimum).
constexpr float kFrameSeconds = 0.01f;

const Bench::GameCopy& TheGame()
{
    static const Bench::GameCopy game(false);
    return game;
}

// What a run of the loop took.
struct LoopRun
{
    double wall = 0.0;
    double threadCpu = 0.0;
    double processCpu = 0.0;
    double frameCpu = 0.0; // the thread's time inside its frames
    int frames = 0;
};

// Sees each frame begin (the first window's update) and end (presented): the thread's time inside the
// frames, and the frames counted; the loop ends once its time is up.
struct LoopWatch
{
    CGUIWndHandler3* handler = nullptr;
    Clock::time_point end;
    double frameStart = -1.0;
    double frameCpu = 0.0;
    int frames = 0;

    void OnFrameBegins() { frameStart = Bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }
    static void OnPresented(void* pContext)
    {
        auto* watch = static_cast<LoopWatch*>(pContext);
        if (watch->frameStart >= 0.0)
            watch->frameCpu += Bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - watch->frameStart;
        watch->frameStart = -1.0;
        ++watch->frames;
        if (Clock::now() >= watch->end)
            watch->handler->m_nModalLoop = 0;
    }
};

// The game's loop (the modal loop: the main loop's passes) for the seconds, with no input.
LoopRun RunLoop(double seconds)
{
    CGUIWndHandler3 handler;
    handler.m_nModalLoop = 1;
    LoopWatch watch;
    watch.handler = &handler;
    LoopRun run;
    const Clock::time_point start = Clock::now();
    watch.end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto* hook = new ClientTest::FrameHook([&watch] { watch.OnFrameBegins(); });
    g_pMainLogic->m_pGUIManager->InsertWnd(hook, 0);
    const double threadStart = Bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = Bench::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    TestPresent_SetHook(&LoopWatch::OnPresented, &watch);
    RunModalLoop(&handler);
    TestPresent_SetHook(nullptr, nullptr);
    g_pMainLogic->m_pGUIManager->CloseWnd(hook);
    hook->Release();
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    run.threadCpu = Bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
    run.processCpu = Bench::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    run.frameCpu = watch.frameCpu;
    run.frames = watch.frames;
    return run;
}

// The floor: the thread's processor seconds per frame of the same scene's frames run back to back.
double FloorCpuPerFrame()
{
    const double start = Bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kFloorFrames; ++i)
    {
        g_pMainLogic->Update(kFrameSeconds);
        g_pMainLogic->Render();
    }
    g_frameClock.ResetStamp();
    return (Bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start) / kFloorFrames;
}

void BM_StillPuzzleScene(benchmark::State& state, bool blWindowed)
{
    if (!TheGame().Ok() || !Bench::GameCopy::WriteConfig(blWindowed))
    {
        state.SkipWithError("the sample game could not be copied");
        return;
    }
    if (!Bench::StartGame(TheGame()) || !Bench::EnterLevelStep(contentbuild::games1::LEVEL_FILE))
    {
        ShutDownGame();
        state.SkipWithError("the first puzzle level was not entered");
        return;
    }
    RunLoop(kSettleSeconds);
    const double floorPerFrame = FloorCpuPerFrame();
    LoopRun total;
    for (auto _ : state)
    {
        const LoopRun run = RunLoop(kLoopSeconds);
        if (run.frames == 0)
        {
            state.SkipWithError("the loop presented no frame");
            break;
        }
        state.SetIterationTime(run.wall / run.frames);
        total.wall += run.wall;
        total.threadCpu += run.threadCpu;
        total.processCpu += run.processCpu;
        total.frameCpu += run.frameCpu;
        total.frames += run.frames;
    }
    ShutDownGame();
    if (total.wall <= 0.0)
        return;
    const double fps = total.frames / total.wall;
    state.counters["fps"] = fps;
    state.counters["main_thread_cpu"] = total.threadCpu / total.wall;
    state.counters["process_cpu"] = total.processCpu / total.wall;
    state.counters["between_frames_cpu"] = (total.threadCpu - total.frameCpu) / total.wall;
    state.counters["frame_cpu_floor"] = floorPerFrame * fps;
}
BENCHMARK_CAPTURE(BM_StillPuzzleScene, Window, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_StillPuzzleScene, FullScreen, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace
