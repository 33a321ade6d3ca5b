// Processor affinity on sched_getaffinity / sched_setaffinity.

#include "platform/WinThread.h"

#include <sched.h>
#include <unistd.h>

namespace
{

// Number of bits a mask can hold, 64 where pointers are 64 bits wide; processors at or past this
// index never appear in a mask that is read or written here.
constexpr int kMaskBits = static_cast<int>(sizeof(DWORD_PTR) * 8);

HANDLE PseudoHandle(LONG_PTR value)
{
    return reinterpret_cast<HANDLE>(value);
}

// Gathers a scheduler set into a mask, bit n for processor n, testing only the first kMaskBits
// processors.
DWORD_PTR MaskOf(const cpu_set_t& set)
{
    DWORD_PTR mask = 0;
    for (int cpu = 0; cpu < kMaskBits; ++cpu)
        if (CPU_ISSET(cpu, &set))
            mask |= DWORD_PTR{1} << cpu;
    return mask;
}

} // namespace

HANDLE GetCurrentProcess()
{
    return PseudoHandle(-1);
}

HANDLE GetCurrentThread()
{
    return PseudoHandle(-2);
}

BOOL GetProcessAffinityMask(HANDLE process, PDWORD_PTR processAffinityMask, PDWORD_PTR systemAffinityMask)
{
    // Only the current-process pseudo-handle is accepted; the handle value is compared and never
    // dereferenced.
    if (process != GetCurrentProcess() || !processAffinityMask || !systemAffinityMask)
        return FALSE;
    // The main thread's set, whose id is the process id, is the process's.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(::getpid(), sizeof(set), &set) != 0)
        return FALSE;
    // The count is clamped to 1..kMaskBits so the shift below never moves by the full width, which
    // C++ leaves undefined; at the full width the all-ones mask is used. For example, 8 configured
    // processors give (1 << 8) - 1 = 0xFF.
    const long configured = ::sysconf(_SC_NPROCESSORS_CONF);
    const int processors = configured < 1           ? 1
                           : configured > kMaskBits ? kMaskBits
                                                    : static_cast<int>(configured);
    *processAffinityMask = MaskOf(set);
    *systemAffinityMask = processors == kMaskBits ? ~DWORD_PTR{0} : (DWORD_PTR{1} << processors) - 1;
    return TRUE;
}

DWORD_PTR SetThreadAffinityMask(HANDLE thread, DWORD_PTR threadAffinityMask)
{
    if (thread != GetCurrentThread() || threadAffinityMask == 0)
        return 0;
    cpu_set_t previous;
    CPU_ZERO(&previous);
    // The calling thread's set (id 0) is read before the change so it can be returned; any failure
    // returns 0 and leaves the thread's set as it was.
    if (::sched_getaffinity(0, sizeof(previous), &previous) != 0)
        return 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    // Mask bits past the last processor the scheduler knows are still copied; sched_setaffinity
    // fails only when none of the named processors can be used.
    for (int cpu = 0; cpu < kMaskBits; ++cpu)
        if (threadAffinityMask & (DWORD_PTR{1} << cpu))
            CPU_SET(cpu, &set);
    if (::sched_setaffinity(0, sizeof(set), &set) != 0)
        return 0;
    return MaskOf(previous);
}
