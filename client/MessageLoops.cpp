#include "client/MessageLoops.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/FrameClock.h"
#include "client/MainLogic.h"
#include "gui/GUIWndHandler3.h"
#include "platform/WinTime.h"
#include "platform/WinWait.h"
#include "render/GERPostEffect.h"

using namespace GE20;

HACCEL g_hAccelTable = nullptr;

namespace
{

constexpr DWORD kInactiveSleepMs = 50;

void Dispatch(MSG& msg)
{
    const HWND window = g_pMainLogic ? g_pMainLogic->m_hWnd : nullptr;
    if (g_hAccelTable && TranslateAcceleratorW(window, g_hAccelTable, &msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

// The timer that wakes a loop when the next frame is due; made on first use, kept for the process.
HANDLE FrameTimer()
{
    static const HANDLE timer =
        CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    return timer;
}

// Waits for a message or the minimum frame time, whichever comes first: the wait of a clock that
// cannot time the next frame on its counter.
void PlainWait()
{
    constexpr double kMaxWaitMs = 1000.0;
    const double ms = std::clamp(std::ceil(g_frameClock.m_dMinFrameTime * 1000.0), 0.0, kMaxWaitMs);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(ms), QS_ALLINPUT);
}

// The time until the next frame is due as the timer takes it: negative (relative), in 100-nanosecond
// units, rounded up so that it never ends before the frame. False when the clock's counts give no such
// time: no frequency to turn them into seconds, or a time beyond what the timer holds.
bool TimeToNextFrame(LARGE_INTEGER& due)
{
    if (!g_frameClock.HasFrequency())
        return false;
    const double units =
        std::ceil(static_cast<double>(g_frameClock.CountsUntilDue()) * 1.0e7 / g_frameClock.m_dFrequency);
    if (!(units >= 0.0 && units < static_cast<double>(std::numeric_limits<LONGLONG>::max())))
        return false;
    due.QuadPart = -static_cast<LONGLONG>(units);
    return true;
}

// Sleeps until the next frame is due or a message arrives, whichever comes first.
void WaitForFrameOrMessage()
{
    LARGE_INTEGER due{};
    if (!TimeToNextFrame(due))
    {
        PlainWait();
        return;
    }
    const HANDLE timer = FrameTimer();
    if (!timer || !SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE))
        return;
    MsgWaitForMultipleObjects(1, &timer, FALSE, INFINITE, QS_ALLINPUT);
}

// A pass without a message: a frame when one is due (after waiting for it unless a message comes
// first), or a pause while the game is not running.
void IdlePass(int& nLastUpdate)
{
    if (g_pMainLogic && g_pMainLogic->m_blActive && g_pMainLogic->m_blStarted)
    {
        // A clock without a frequency finds every frame due: the plain wait paces them.
        if (!g_frameClock.HasFrequency())
            PlainWait();
        float seconds = 0.0f;
        if (!g_frameClock.Tick(seconds))
        {
            WaitForFrameOrMessage();
            if (!g_frameClock.Tick(seconds))
                return; // a message came first
        }
        nLastUpdate = g_pMainLogic->Update(seconds);
        g_pMainLogic->Render();
        return;
    }
    Sleep(kInactiveSleepMs);
}

// The nested loops' shared body: passes while keepRunning() holds (tested before the first).
template <class TCondition> int RunNestedLoop(TCondition keepRunning, bool blResetClock)
{
    if (blResetClock)
        g_frameClock.ResetStamp();
    int lastUpdate = 0;
    MSG msg{};
    while (keepRunning())
    {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            IdlePass(lastUpdate);
            continue;
        }
        if (msg.message == WM_QUIT)
        {
            // Every loop below this one ends as well.
            PostMessageW(msg.hwnd, WM_QUIT, 0, 0);
            if (g_pMainLogic)
                g_pMainLogic->m_blQuit = true;
            break;
        }
        Dispatch(msg);
    }
    if (blResetClock)
        g_frameClock.ResetStamp();
    return lastUpdate;
}

} // namespace

WPARAM RunMainLoop()
{
    MSG msg{};
    int lastUpdate = 0;
    while (g_pMainLogic && !g_pMainLogic->m_blQuit)
    {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            IdlePass(lastUpdate);
            continue;
        }
        if (msg.message == WM_QUIT)
        {
            g_pMainLogic->m_blQuit = true;
            return msg.wParam;
        }
        Dispatch(msg);
    }
    // Ended on the quit flag (set by a nested loop that read WM_QUIT while this loop was dispatching a
    // message, or by the game itself): there is no code of its own, and the message being dispatched
    // then is not one.
    return 0;
}

int RunModalLoop(CGUIWndHandler3* pHandler)
{
    if (!pHandler)
        return 0;
    return RunNestedLoop([pHandler] { return pHandler->m_nModalLoop >= 1; }, true);
}

int RunFadeLoop(CGERFadePostEffect* pFade, bool blResetClock)
{
    if (!pFade)
        return 0;
    return RunNestedLoop([pFade] { return pFade->GetState() != EGERPostEffectState_Finished; }, blResetClock);
}
