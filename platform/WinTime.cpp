/*
 * Serves the Win32 clock calls from CLOCK_MONOTONIC and CLOCK_REALTIME, first checking in each
 * reading whether the test clock is on and taking its values instead. MonotonicNanoseconds is the
 * single source of both the performance counter and the millisecond ticks, so the two always
 * agree. When the test clock is on, Sleep advances it instead of sleeping.
 */
#include "platform/WinTime.h"

#include <sched.h>
#include <time.h>

#include <cerrno>

#include "platform/TestClock.h"

namespace
{

std::int64_t MonotonicNanoseconds()
{
    if (TestClock_IsOn())
        return TestClock_Now();
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds since the monotonic clock's start; for example, 5 s and 250 ns read as
    // 5,000,000,250.
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

DWORD MonotonicMilliseconds()
{
    // Keeps the low 32 bits of the millisecond count, so the value wraps to 0 after 4,294,967,295
    // ms, about 49.7 days.
    return static_cast<DWORD>(static_cast<std::uint64_t>(MonotonicNanoseconds() / 1000000LL) & 0xFFFFFFFFu);
}

} // namespace

void GetSystemTime(LPSYSTEMTIME systemTime)
{
    if (!systemTime)
        return;
    if (TestClock_IsOn())
    {
        TestClock_GetSystemTime(*systemTime);
        return;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const time_t seconds = now.tv_sec;
    tm parts{};
    ::gmtime_r(&seconds, &parts);
    // gmtime_r gives UTC fields with tm_year counted from 1900 and tm_mon from 0, hence the
    // offsets.
    systemTime->wYear = static_cast<WORD>(parts.tm_year + 1900);
    systemTime->wMonth = static_cast<WORD>(parts.tm_mon + 1);
    systemTime->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    systemTime->wDay = static_cast<WORD>(parts.tm_mday);
    systemTime->wHour = static_cast<WORD>(parts.tm_hour);
    systemTime->wMinute = static_cast<WORD>(parts.tm_min);
    // A leap second reads as the last ordinary second.
    systemTime->wSecond = static_cast<WORD>(parts.tm_sec > 59 ? 59 : parts.tm_sec);
    // Truncates rather than rounds: 999,999,999 ns gives 999.
    systemTime->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    count->QuadPart = MonotonicNanoseconds();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = GE_PERFORMANCE_FREQUENCY;
    return TRUE;
}

DWORD GetTickCount()
{
    return MonotonicMilliseconds();
}

DWORD timeGetTime()
{
    return MonotonicMilliseconds();
}

void Sleep(DWORD milliseconds)
{
    if (TestClock_IsOn())
    {
        // The simulated time moves on by the whole duration at once; 0 ms leaves it where it is
        // and yields nothing.
        TestClock_Advance(static_cast<LONGLONG>(milliseconds) * 1000000LL);
        return;
    }
    if (milliseconds == 0)
    {
        ::sched_yield();
        return;
    }
    // Split into whole seconds and the rest in nanoseconds; for example, 1500 ms gives 1 s and
    // 500,000,000 ns.
    timespec remaining{static_cast<time_t>(milliseconds / 1000),
                       static_cast<long>(milliseconds % 1000) * 1000000L};
    // nanosleep writes the unslept time back into remaining, so a sleep cut short by a signal
    // resumes for only what is left; any other error ends the wait early.
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR)
    {
    }
}
