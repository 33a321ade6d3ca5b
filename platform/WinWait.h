#pragma once
// Waiting without spinning: waitable timers and the wait of a message loop for its next message or a
// timer, whichever comes first.
//
// A timer is signalled once its due time has passed on the high-resolution counter (so a test's
// simulated clock, platform/TestClock.h, drives it as well). Only relative due times are served (a
// negative dueTime, in 100-nanosecond units); a synchronisation timer is reset by the wait that it
// satisfies, a manual-reset timer stays signalled until it is set again or cancelled. Periods and
// completion routines are not served. CloseHandle closes a timer.
//
// MsgWaitForMultipleObjects returns WAIT_OBJECT_0 + i for the first signalled timer, WAIT_OBJECT_0 +
// count when a message waits for PeekMessageW (one posted or queued from the window system, a scripted
// test input that has come due, a window that needs painting, a termination request), and WAIT_TIMEOUT
// when the milliseconds have passed. A message that already waits answers at once. Between checks the
// thread sleeps in the window system's event wait; on the simulated clock nothing sleeps: the clock
// moves on in idle steps (TESTCLOCK_IDLE_STEP_NS) up to the earliest due time, and scripted input is
// taken at the step that reaches its time, as a loop polling with PeekMessageW would take it.

#include "platform/WinTime.h"
#include "platform/WinTypes.h"

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000u;
constexpr DWORD WAIT_TIMEOUT = 0x00000102u;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// MsgWaitForMultipleObjects: which input wakes the wait (any non-zero mask: every message).
constexpr DWORD QS_ALLINPUT = 0x04FF;

// CreateWaitableTimerExW.
constexpr DWORD CREATE_WAITABLE_TIMER_MANUAL_RESET = 0x00000001;
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;
constexpr DWORD TIMER_ALL_ACCESS = 0x001F0003;

using PTIMERAPCROUTINE = void (*)(LPVOID, DWORD, DWORD);

// A new timer, not set; null for unknown flags. The attributes and the name are not served (null).
HANDLE CreateWaitableTimerExW(LPVOID timerAttributes, LPCWSTR timerName, DWORD flags, DWORD desiredAccess);
// Sets the timer due after -dueTime x 100 ns (0: at once) and unsignalled until then. FALSE for a
// handle that is no timer, a positive (absolute) due time, a period or a completion routine.
BOOL SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG period, PTIMERAPCROUTINE completion,
                      LPVOID argToCompletion, BOOL resume);
// The timer neither due nor signalled until it is set again; FALSE for a handle that is no timer.
BOOL CancelWaitableTimer(HANDLE timer);

// Waits for one of the timers, a message (when wakeMask is not 0) or the milliseconds (INFINITE: no
// limit). WAIT_FAILED for more than MAXIMUM_WAIT_OBJECTS handles, a handle that is no timer, or
// waitAll (waiting for all of them is not served).
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask);

// For CloseHandle: closes the handle when it is a timer; false when it is none.
bool WinWait_CloseTimer(HANDLE handle);
// Whether the handle is a timer.
bool WinWait_IsTimer(HANDLE handle);
// The counter value (QueryPerformanceCounter) at which the timer is due; false when it is not set.
bool WinWait_TimerDue(HANDLE handle, LONGLONG& counter);
// Whether the timer is signalled at the counter value; a synchronisation timer found signalled is reset.
bool WinWait_TakeTimer(HANDLE handle, LONGLONG counter);
