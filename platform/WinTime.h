#pragma once
// The Win32 clock calls the engine makes, on the POSIX clocks.
//
// The high-resolution counter counts nanoseconds of CLOCK_MONOTONIC: QueryPerformanceFrequency
// answers 1,000,000,000. GetTickCount and timeGetTime count milliseconds of the same clock and wrap
// after 2^32 ms, as on the original platform. GetSystemTime is the UTC wall-clock time. A test may put
// a simulated clock behind all of them (platform/TestClock.h).

#include "platform/WinTypes.h"

struct SYSTEMTIME
{
    WORD wYear;
    WORD wMonth;     // 1-12
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;       // 1-31
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

union LARGE_INTEGER
{
    struct
    {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};

// The counter frequency, in counts per second.
constexpr LONGLONG GE_PERFORMANCE_FREQUENCY = 1000000000LL;

// Current UTC date and time.
void GetSystemTime(LPSYSTEMTIME systemTime);
// Current value of the high-resolution counter; FALSE only for a null argument.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
// Counts per second of the high-resolution counter (GE_PERFORMANCE_FREQUENCY).
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Milliseconds since an arbitrary start (the system's boot), wrapping at 2^32.
DWORD GetTickCount();
// The same millisecond clock, as the multimedia timer.
DWORD timeGetTime();
// Suspends the calling thread for at least the given milliseconds; 0 yields the processor.
void Sleep(DWORD milliseconds);
