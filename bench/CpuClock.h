#pragma once
// Seconds of CPU time on a clock (CLOCK_THREAD_CPUTIME_ID, CLOCK_PROCESS_CPUTIME_ID): what other
// processes on a shared machine change less than the wall clock.

#include <time.h>

namespace Bench
{

inline double CpuSeconds(clockid_t clock)
{
    timespec used{};
    ::clock_gettime(clock, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

} // namespace Bench
