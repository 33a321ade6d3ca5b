// The wait of a message loop: it sleeps until a timer is due, a message arrives or its time is up, on
// the simulated clock without sleeping at all, and on the real clock without spinning.

#include <SDL.h>
#include <gtest/gtest.h>
#include <time.h>

#include <string>

#include "GLTestFixture.h"
#include "platform/TestClock.h"
#include "platform/TestInput.h"
#include "platform/WinFile.h"
#include "platform/WinWait.h"
#include "platform/WinWindow.h"
#include "platform/WinWindowSDL.h"

namespace
{

constexpr LONGLONG MS = 1000000LL; // counter counts (nanoseconds) in a millisecond

LONGLONG CounterNow()
{
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// A relative due time in milliseconds, as SetWaitableTimer takes it.
LARGE_INTEGER DueIn(LONGLONG ms)
{
    LARGE_INTEGER due{};
    due.QuadPart = -ms * 10000;
    return due;
}

// Seconds of processor time the calling thread has used.
double ThreadCpuSeconds()
{
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

// Reads and drops every message that waits.
void Drain()
{
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

// The graphics tests' window (not shown: it needs no painting) with a timer.
class MessageWaitTest : public GLTestFixture
{
protected:
    void SetUp() override
    {
        GLTestFixture::SetUp();
        Drain();
        m_timer =
            CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        ASSERT_NE(m_timer, nullptr);
    }
    void TearDown() override
    {
        TestInput_Clear();
        TestClock_Disable();
        CloseHandle(m_timer);
        GLTestFixture::TearDown();
        Drain();
    }

    HANDLE m_timer = nullptr;
};

} // namespace

// On the simulated clock the wait ends exactly when the first of timer, input and time limit comes,
// and moves the clock on to that moment without sleeping.
TEST_F(MessageWaitTest, OnTheSimulatedClockTheWaitEndsAtTheFirstDueMoment)
{
    struct Case
    {
        const char* name;
        LONGLONG timerMs;   // -1: the timer is not set
        DWORD limitMs;      // INFINITE: none
        const char* script; // scripted input, at ms after the clock was turned on
        bool post;          // a message posted before the wait
        DWORD wakeMask;
        DWORD expected;
        LONGLONG waitedMs;
    };
    const Case cases[] = {
        {"timer", 5, INFINITE, "", false, QS_ALLINPUT, WAIT_OBJECT_0, 5},
        {"time limit", -1, 7, "", false, QS_ALLINPUT, WAIT_TIMEOUT, 7},
        {"timer before the limit", 4, 9, "", false, QS_ALLINPUT, WAIT_OBJECT_0, 4},
        {"posted message", 5, INFINITE, "", true, QS_ALLINPUT, WAIT_OBJECT_0 + 1, 0},
        {"posted message not asked for", 5, INFINITE, "", true, 0, WAIT_OBJECT_0, 5},
        {"scripted key", 10, INFINITE, "3 key A\n", false, QS_ALLINPUT, WAIT_OBJECT_0 + 1, 3},
        // Input that comes due with the timer comes after it, as for a loop that polls.
        {"key at the timer's moment", 6, INFINITE, "6 key A\n", false, QS_ALLINPUT, WAIT_OBJECT_0, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestClock_Enable();
        ASSERT_TRUE(TestInput_SetScript(c.script));
        if (c.post)
        {
            ASSERT_TRUE(PostMessageW(m_hwnd, WM_USER, 0, 0));
        }
        if (c.timerMs >= 0)
        {
            const LARGE_INTEGER due = DueIn(c.timerMs);
            ASSERT_TRUE(SetWaitableTimer(m_timer, &due, 0, nullptr, nullptr, FALSE));
        }
        const LONGLONG before = TestClock_Now();
        EXPECT_EQ(MsgWaitForMultipleObjects(1, &m_timer, FALSE, c.limitMs, c.wakeMask), c.expected);
        EXPECT_EQ(TestClock_Now() - before, c.waitedMs * MS);
        CancelWaitableTimer(m_timer);
        TestInput_Clear();
        Drain();
    }
}

TEST_F(MessageWaitTest, ASynchronisationTimerIsTakenOnceAManualResetTimerStaysSignalled)
{
    TestClock_Enable();
    HANDLE manual =
        CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_MANUAL_RESET, TIMER_ALL_ACCESS);
    ASSERT_NE(manual, nullptr);
    const LARGE_INTEGER now = DueIn(0);
    ASSERT_TRUE(SetWaitableTimer(m_timer, &now, 0, nullptr, nullptr, FALSE));
    ASSERT_TRUE(SetWaitableTimer(manual, &now, 0, nullptr, nullptr, FALSE));
    const HANDLE both[] = {m_timer, manual};
    // The first signalled handle answers; the synchronisation timer is reset by that wait.
    EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 0, 0), WAIT_OBJECT_0);
    EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 0, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 0, 0), WAIT_OBJECT_0 + 1);
    // A cancelled timer is never due.
    ASSERT_TRUE(CancelWaitableTimer(manual));
    EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 20, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(manual));
    EXPECT_FALSE(CloseHandle(manual));
    EXPECT_FALSE(CancelWaitableTimer(manual));
}

TEST_F(MessageWaitTest, WhatIsNotServedFails)
{
    const LARGE_INTEGER later = DueIn(5);
    LARGE_INTEGER absolute{};
    absolute.QuadPart = 133000000000000000LL;
    EXPECT_FALSE(SetWaitableTimer(m_timer, &absolute, 0, nullptr, nullptr, FALSE));
    EXPECT_FALSE(SetWaitableTimer(m_timer, &later, 100, nullptr, nullptr, FALSE));
    EXPECT_FALSE(SetWaitableTimer(m_timer, nullptr, 0, nullptr, nullptr, FALSE));
    EXPECT_FALSE(SetWaitableTimer(reinterpret_cast<HANDLE>(m_hwnd), &later, 0, nullptr, nullptr, FALSE));
    EXPECT_EQ(CreateWaitableTimerExW(nullptr, u"named", 0, TIMER_ALL_ACCESS), nullptr);
    EXPECT_EQ(CreateWaitableTimerExW(nullptr, nullptr, 0x100, TIMER_ALL_ACCESS), nullptr);
    HANDLE handles[MAXIMUM_WAIT_OBJECTS + 1] = {};
    EXPECT_EQ(MsgWaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, handles, FALSE, 0, QS_ALLINPUT),
              WAIT_FAILED);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &m_timer, TRUE, 0, QS_ALLINPUT), WAIT_FAILED);
    const HANDLE notATimer = reinterpret_cast<HANDLE>(m_hwnd);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &notATimer, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
}

// On the real clock a wait sleeps: it lasts until its timer is due while the thread uses next to no
// processor time, and a message or a window-system event ends it at once.
TEST_F(MessageWaitTest, OnTheRealClockTheWaitSleepsUntilTheTimerOrInput)
{
    const LARGE_INTEGER due = DueIn(200);
    ASSERT_TRUE(SetWaitableTimer(m_timer, &due, 0, nullptr, nullptr, FALSE));
    const LONGLONG start = CounterNow();
    const double cpuBefore = ThreadCpuSeconds();
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &m_timer, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    const double waited = static_cast<double>(CounterNow() - start) / 1e9;
    EXPECT_GE(waited, 0.2);
    // A loop that polled would have used the processor for most of the wait.
    EXPECT_LT(ThreadCpuSeconds() - cpuBefore, waited / 2) << "the wait spun";

    // A posted message: the wait answers input without waiting for its timer (an hour away).
    const LARGE_INTEGER hour = DueIn(3600 * 1000);
    ASSERT_TRUE(SetWaitableTimer(m_timer, &hour, 0, nullptr, nullptr, FALSE));
    ASSERT_TRUE(PostMessageW(m_hwnd, WM_USER, 0, 0));
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &m_timer, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
    Drain();

    // An event of the window system: a key pressed in the window.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(WinWindow_GetSDLWindow(m_hwnd));
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_a;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &m_timer, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('A'));
}
