/*
 * Keeps one process-wide simulated clock: an atomic nanosecond counter, an on switch read from
 * GE_TEST_CLOCK on first use, and the date, in epoch milliseconds, that the counter's starting
 * value stands for. The date read is that start date plus the counter's elapsed time, so moving
 * the counter moves the date, while setting the date only shifts the start date.
 */
#include "platform/TestClock.h"

#include <time.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace
{

struct ClockState
{
    std::atomic<bool> on{false};
    std::atomic<LONGLONG> now{TESTCLOCK_START_NS};
    // Milliseconds since 1970 that the date reads while the counter is at TESTCLOCK_START_NS.
    std::atomic<LONGLONG> dateAtStartMs{0};
};

// Treats the fields as UTC through timegm; wDayOfWeek is not read.
LONGLONG EpochMs(const SYSTEMTIME& time)
{
    tm parts{};
    parts.tm_year = time.wYear - 1900;
    parts.tm_mon = time.wMonth - 1;
    parts.tm_mday = time.wDay;
    parts.tm_hour = time.wHour;
    parts.tm_min = time.wMinute;
    parts.tm_sec = time.wSecond;
    return static_cast<LONGLONG>(::timegm(&parts)) * 1000 + time.wMilliseconds;
}

SYSTEMTIME DateAtEpochMs(LONGLONG ms)
{
    // Splits into whole seconds for gmtime_r, which also gives the day of the week, and keeps the
    // remainder as milliseconds.
    const time_t seconds = static_cast<time_t>(ms / 1000);
    tm parts{};
    ::gmtime_r(&seconds, &parts);
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(parts.tm_year + 1900);
    time.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    time.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    time.wDay = static_cast<WORD>(parts.tm_mday);
    time.wHour = static_cast<WORD>(parts.tm_hour);
    time.wMinute = static_cast<WORD>(parts.tm_min);
    time.wSecond = static_cast<WORD>(parts.tm_sec);
    time.wMilliseconds = static_cast<WORD>(ms % 1000);
    return time;
}

ClockState& State()
{
    static ClockState state;
    // A static local's initialiser runs once, on the first call from any thread, so the
    // environment is read once and the default date is in place before any use.
    static const bool initialised = [&]
    {
        state.dateAtStartMs = EpochMs(TestClock_DefaultDate());
        const char* value = std::getenv("GE_TEST_CLOCK");
        state.on = value && value[0] && std::strcmp(value, "0") != 0;
        return true;
    }();
    (void)initialised;
    return state;
}

} // namespace

bool TestClock_IsOn()
{
    return State().on.load(std::memory_order_relaxed);
}

void TestClock_Enable()
{
    ClockState& state = State();
    // Turning the clock on restarts the counter and the date, even when it was already on.
    state.now = TESTCLOCK_START_NS;
    state.dateAtStartMs = EpochMs(TestClock_DefaultDate());
    state.on = true;
}

void TestClock_Disable()
{
    State().on = false;
}

LONGLONG TestClock_Now()
{
    return State().now.load();
}

LONGLONG TestClock_ElapsedMs()
{
    // Whole milliseconds, rounded down: a counter of 1 500 999 999 reads 500.
    return (State().now.load() - TESTCLOCK_START_NS) / 1000000LL;
}

void TestClock_Advance(LONGLONG nanoseconds)
{
    if (nanoseconds > 0)
        State().now.fetch_add(nanoseconds);
}

void TestClock_OnIdle()
{
    if (TestClock_IsOn())
        TestClock_Advance(TESTCLOCK_IDLE_STEP_NS);
}

void TestClock_GetSystemTime(SYSTEMTIME& time)
{
    // Answers even while the clock is off.
    time = DateAtEpochMs(State().dateAtStartMs.load() + TestClock_ElapsedMs());
}

SYSTEMTIME TestClock_DefaultDateAfter(LONGLONG nElapsedMs)
{
    return DateAtEpochMs(EpochMs(TestClock_DefaultDate()) + nElapsedMs);
}

void TestClock_SetSystemTime(const SYSTEMTIME& time)
{
    // Subtracting the elapsed time makes the next read give exactly time, which then advances with
    // the counter; e.g. set at 250 ms elapsed, the stored start is time minus 250 ms.
    State().dateAtStartMs = EpochMs(time) - TestClock_ElapsedMs();
}

SYSTEMTIME TestClock_DefaultDate()
{
    SYSTEMTIME date{};
    date.wYear = 2024;
    date.wMonth = 1;
    date.wDayOfWeek = 4;
    date.wDay = 11;
    date.wHour = 9;
    date.wMinute = 30;
    return date;
}
