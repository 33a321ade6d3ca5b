// Waitable timers: a due time on the high-resolution counter, read by the message wait.

#include <limits>
#include <memory>
#include <vector>

#include "platform/WinWait.h"

namespace
{

// State of one timer; the handle given out is the address of this object.
struct WaitableTimer
{
    bool manualReset = false;
    bool set = false; // due at 'due' until it is taken (synchronisation timer) or cancelled
    // The timer is signalled while set and the counter has reached this value.
    LONGLONG due = 0; // counter value
};

// Counts of the high-resolution counter in one 100-nanosecond unit.
constexpr LONGLONG COUNTS_PER_100NS = GE_PERFORMANCE_FREQUENCY / 10000000LL;

// Owns every open timer; handles are looked up by address in this list, so a closed timer's handle
// is no longer found here.
std::vector<std::unique_ptr<WaitableTimer>>& Timers()
{
    static std::vector<std::unique_ptr<WaitableTimer>> timers;
    return timers;
}

// Linear search; null for any handle that is not an open timer, which each public call treats as
// failure.
WaitableTimer* TimerOf(HANDLE handle)
{
    for (const auto& timer : Timers())
        if (timer.get() == handle)
            return timer.get();
    return nullptr;
}

LONGLONG CounterNow()
{
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

} // namespace

HANDLE CreateWaitableTimerExW(LPVOID timerAttributes, LPCWSTR timerName, DWORD flags, DWORD desiredAccess)
{
    (void)desiredAccess;
    // Only unnamed timers without attributes are made, and any flag beyond the two known ones
    // gives null.
    if (timerAttributes || timerName ||
        (flags & ~(CREATE_WAITABLE_TIMER_MANUAL_RESET | CREATE_WAITABLE_TIMER_HIGH_RESOLUTION)) != 0)
        return nullptr;
    auto timer = std::make_unique<WaitableTimer>();
    timer->manualReset = (flags & CREATE_WAITABLE_TIMER_MANUAL_RESET) != 0;
    HANDLE handle = timer.get();
    Timers().push_back(std::move(timer));
    return handle;
}

BOOL SetWaitableTimer(HANDLE handle, const LARGE_INTEGER* dueTime, LONG period, PTIMERAPCROUTINE completion,
                      LPVOID argToCompletion, BOOL resume)
{
    (void)argToCompletion;
    (void)resume;
    WaitableTimer* timer = TimerOf(handle);
    if (!timer || !dueTime || dueTime->QuadPart > 0 || period != 0 || completion)
        return FALSE;
    // A wait longer than the counter can hold is as good as for ever.
    constexpr LONGLONG LONGEST = std::numeric_limits<LONGLONG>::max() / 4 / COUNTS_PER_100NS;
    // The relative due time is negated into 100-ns units and capped so that units x
    // COUNTS_PER_100NS stays at or below a quarter of the LONGLONG range, keeping the addition
    // below from overflowing. For example, -10,000 (1 ms) gives due = now + 1,000,000 counts,
    // since COUNTS_PER_100NS is 100.
    const LONGLONG units = dueTime->QuadPart < -LONGEST ? LONGEST : -dueTime->QuadPart;
    timer->due = CounterNow() + units * COUNTS_PER_100NS;
    // Setting again replaces any earlier due time, so a signalled timer is unsignalled until the
    // new time.
    timer->set = true;
    return TRUE;
}

BOOL CancelWaitableTimer(HANDLE handle)
{
    WaitableTimer* timer = TimerOf(handle);
    if (!timer)
        return FALSE;
    // Only the flag is cleared; the old due value stays but is ignored until the timer is set
    // again.
    timer->set = false;
    return TRUE;
}

bool WinWait_CloseTimer(HANDLE handle)
{
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end(); ++it)
    {
        if (it->get() != handle)
            continue;
        // Erasing the owning pointer frees the timer, so its handle must not be used after this.
        timers.erase(it);
        return true;
    }
    return false;
}

bool WinWait_IsTimer(HANDLE handle)
{
    return TimerOf(handle) != nullptr;
}

bool WinWait_TimerDue(HANDLE handle, LONGLONG& counter)
{
    const WaitableTimer* timer = TimerOf(handle);
    if (!timer || !timer->set)
        return false;
    counter = timer->due;
    return true;
}

bool WinWait_TakeTimer(HANDLE handle, LONGLONG counter)
{
    WaitableTimer* timer = TimerOf(handle);
    // A synchronisation timer is cleared by the call that finds it signalled, so only one wait
    // sees each expiry; a manual-reset timer keeps answering true.
    if (!timer || !timer->set || counter < timer->due)
        return false;
    if (!timer->manualReset)
        timer->set = false;
    return true;
}
