#include "platform/WinSignals.h"

#include <signal.h>

#include <atomic>

namespace
{

// Set by the handler, taken by the pump. A lock-free atomic is safe to store from a handler.
std::atomic<bool> g_terminationRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnTerminationSignal(int)
{
    g_terminationRequested.store(true, std::memory_order_relaxed);
}

} // namespace

void WinSignals_Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    struct sigaction action
    {
    };
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts go on: the flag is read by the message pump, not by them.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool WinSignals_TakeTermination()
{
    return g_terminationRequested.exchange(false, std::memory_order_relaxed);
}

void WinSignals_RequestTermination()
{
    g_terminationRequested.store(true, std::memory_order_relaxed);
}
