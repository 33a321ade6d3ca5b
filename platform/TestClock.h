#pragma once
// A simulated clock for tests. While it is on, the high-resolution counter, GetTickCount, timeGetTime,
// GetSystemTime and Sleep read and move a counter of simulated time instead of the system's clocks.
// Nothing really sleeps: Sleep moves the counter on by its milliseconds, a pass of the message loop
// that finds no message waiting moves it on by TESTCLOCK_IDLE_STEP_NS (PeekMessageW calls
// TestClock_OnIdle), and a wait for a message or a timer (platform/WinWait.h) moves it on in such steps
// up to its due time. Time therefore advances only with what the program does, the same way on every
// run, and a game loop that waits for its next frame gets there at once.
//
// Off unless a test turns it on: in its own process with TestClock_Enable, or in a child process
// through the environment variable GE_TEST_CLOCK (any non-empty value but "0").

#include "platform/WinTime.h"
#include "platform/WinTypes.h"

// The counter's value when the clock is turned on (one second), and the step of an idle pass.
constexpr LONGLONG TESTCLOCK_START_NS = 1000000000LL;
constexpr LONGLONG TESTCLOCK_IDLE_STEP_NS = 1000000LL;

// Whether the simulated clock is on (the environment is read on the first call).
bool TestClock_IsOn();
// Turns the clock on at TESTCLOCK_START_NS, its date at TestClock_DefaultDate(); or off.
void TestClock_Enable();
void TestClock_Disable();

// The counter in nanoseconds, and the milliseconds since the clock was turned on.
LONGLONG TestClock_Now();
LONGLONG TestClock_ElapsedMs();
// Moves the counter on (negative steps are ignored).
void TestClock_Advance(LONGLONG nanoseconds);
// A pass of a message loop found nothing to do: one idle step.
void TestClock_OnIdle();

// The UTC date and time the clock reads now; setting it moves the date without moving the counter.
void TestClock_GetSystemTime(SYSTEMTIME& time);
void TestClock_SetSystemTime(const SYSTEMTIME& time);
// 11 January 2024, 09:30:00.000 UTC, a Thursday.
SYSTEMTIME TestClock_DefaultDate();
// The date a clock turned on at the default date reads the milliseconds later.
SYSTEMTIME TestClock_DefaultDateAfter(LONGLONG nElapsedMs);
