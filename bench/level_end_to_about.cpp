// From the last puzzle level's end to the about window, on the real clock: the game over a copy of the
// sample game the build made, in the last puzzle level of the step script, which then reports its
// completion; the game's loops run on until the about window has faded in. The time of an iteration is
// that whole way, from the completion to the first frame that shows the about window clear; in an
// 800 x 600 window and in the full screen.
//
// Counters, in seconds from the completion: "level_gone" when the level was released (its fade-out
// over), "about_open" when the about window first showed, "longest_black", the longest stretch in which
// the screen showed neither the level nor the loading or the about window (black, whether frames were
// presented or not), and "longest_frame_gap", the longest time between two presented frames. The floor
// beside them, "timed_seconds": what the way must take, the level's end delay, its fade-out and the
// about window's fade-in.
//
// SDL's off-screen video driver unless another is chosen.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string_view>

#include "../tests/client/GameShutDown.h"
#include "BenchGame.h"
#include "client/GUIWndAbout.h"
#include "client/GUIWndLoading.h"
#include "client/GameStates.h"
#include "core/StrLocTable.h"
#include "gui/GUIManager3.h"
#include "gui/GUIWnd3.h"
#include "level/CmdEvent.h"
#include "platform/TestPresent.h"
#include "render/GERPostEffect.h"
#include "tools/contentbuild/GamesLevel6Content.h"

namespace
{

using Clock = std::chrono::steady_clock;

// The level's end delay, its fade-out and the about window's fade-in.
constexpr double kTimedSeconds = 0.75 + 0.5 + 1.0 / 1.2;
// A way that has not reached the about window by then has failed.
constexpr double kGiveUpSeconds = 120.0;

const Bench::GameCopy& TheGame()
{
    static const Bench::GameCopy game(false);
    return game;
}

// Whether the GUI manager has the window open.
bool IsOpen(const WCHAR* pszID)
{
    GE20::CGUIWnd3* pWnd = g_pMainLogic->m_pGUIManager->FindWnd(pszID);
    if (pWnd)
        pWnd->Release();
    return pWnd != nullptr;
}

// The way's moments, seen after each presented frame. A frame stays on the screen until the next one:
// the time from a black frame to the next frame is black time.
struct WayWatch
{
    Clock::time_point start;
    Clock::time_point lastPresent;
    bool lastBlack = false;
    double black = 0.0; // of the black stretch going on
    double levelGone = -1.0;
    double aboutOpen = -1.0;
    double longestBlack = 0.0;
    double longestGap = 0.0;
    double done = -1.0;

    double Since(Clock::time_point t, Clock::time_point from) const
    {
        return std::chrono::duration<double>(t - from).count();
    }

    static void OnPresented(void* pContext)
    {
        auto* watch = static_cast<WayWatch*>(pContext);
        const Clock::time_point now = Clock::now();
        CMainLogic& logic = *g_pMainLogic;
        const double sinceLast = watch->Since(now, watch->lastPresent);
        watch->longestGap = std::max(watch->longestGap, sinceLast);
        if (watch->lastBlack)
            watch->black += sinceLast;
        watch->lastPresent = now;
        if (watch->levelGone < 0.0 && !logic.m_pLevel)
            watch->levelGone = watch->Since(now, watch->start);
        const bool blAbout = IsOpen(CGUIWndAbout::WND_FILE);
        const bool blFadeBlack = logic.m_blFadeActive && !logic.m_pFade->IsFadeIn() &&
                                 logic.m_pFade->GetState() == GE20::EGERPostEffectState_Finished;
        const bool blSeen = !blFadeBlack && (logic.m_pLevel || blAbout || IsOpen(CGUIWndLoading::WND_FILE));
        if (blSeen)
        {
            watch->longestBlack = std::max(watch->longestBlack, watch->black);
            watch->black = 0.0;
        }
        watch->lastBlack = !blSeen;
        if (blAbout && watch->aboutOpen < 0.0 && blSeen)
            watch->aboutOpen = watch->Since(now, watch->start);
        const bool blClear = blAbout && !logic.m_blFadeActive;
        if ((blClear || watch->Since(now, watch->start) > kGiveUpSeconds) && watch->done < 0.0)
        {
            watch->done = watch->Since(now, watch->start);
            logic.Quit();
        }
    }
};

void BM_LevelEndToAboutWindow(benchmark::State& state, bool blWindowed)
{
    if (!TheGame().Ok())
    {
        state.SkipWithError("the sample game could not be copied");
        return;
    }
    WayWatch watch;
    for (auto _ : state)
    {
        if (!Bench::GameCopy::WriteConfig(blWindowed) || !Bench::StartGame(TheGame()) ||
            !Bench::EnterLevelStep(contentbuild::games6::LEVEL_FILE))
        {
            ShutDownGame();
            state.SkipWithError("the last puzzle level was not entered");
            break;
        }
        watch = WayWatch();
        watch.start = watch.lastPresent = Clock::now();
        GE20::CGCmdEvent* pComplete = new GE20::CGCmdEvent();
        pComplete->m_nCmdID = GE20::EGCEC_LevelComplete;
        g_pMainLogic->OnLevelEvent(pComplete);
        pComplete->Release();
        TestPresent_SetHook(&WayWatch::OnPresented, &watch);
        RunMainLoop();
        TestPresent_SetHook(nullptr, nullptr);
        ShutDownGame();
        if (watch.aboutOpen < 0.0)
        {
            state.SkipWithError("the about window did not open");
            break;
        }
        state.SetIterationTime(watch.done);
    }
    state.counters["level_gone"] = watch.levelGone;
    state.counters["about_open"] = watch.aboutOpen;
    state.counters["longest_black"] = watch.longestBlack;
    state.counters["longest_frame_gap"] = watch.longestGap;
    state.counters["timed_seconds"] = kTimedSeconds;
}
BENCHMARK_CAPTURE(BM_LevelEndToAboutWindow, Window, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LevelEndToAboutWindow, FullScreen, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
