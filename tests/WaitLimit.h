#pragma once
// How long a test waits in real time for what runs beside it: a game process it started, a window of
// another process, a sound another thread plays. Such waits end as soon as what they wait for is done;
// the limit only stops a test that would otherwise hang. One setting for all of them, so that a slow or
// busy machine raises it instead of failing a test for its slowness alone: GE_TEST_TIMEOUT, in seconds,
// which scripts/test.sh also gives ctest as the limit of each test.

#include <chrono>
#include <cstdlib>
#include <thread>

// GE_TEST_TIMEOUT when it holds a positive whole number of seconds, else kDefaultWaitLimit.
inline constexpr std::chrono::seconds kDefaultWaitLimit{1200};

inline std::chrono::seconds WaitLimit()
{
    if (const char* text = std::getenv("GE_TEST_TIMEOUT"))
    {
        char* end = nullptr;
        const long long seconds = std::strtoll(text, &end, 10);
        if (end != text && *end == '\0' && seconds > 0)
            return std::chrono::seconds(seconds);
    }
    return kDefaultWaitLimit;
}

// Polls until the condition holds: true then, false once the wait limit has passed without it.
template <class Condition> bool WaitFor(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + WaitLimit();
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
