// Processor affinity: the process's processors, and a thread pinned to the lowest of them.

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

#include "platform/WinThread.h"

namespace
{

TEST(WinThreadTest, ThreadIsPinnedToTheLowestProcessorOfTheProcess)
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    ASSERT_NE(process, 0u);
    EXPECT_EQ(process & ~system, 0u);
    EXPECT_FALSE(GetProcessAffinityMask(GetCurrentThread(), &process, &system));
    EXPECT_FALSE(GetProcessAffinityMask(GetCurrentProcess(), nullptr, &system));

    // On a thread of its own, so that the test program keeps all its processors.
    std::thread worker(
        [process]
        {
            const DWORD_PTR lowest = process & (~process + 1);
            EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), lowest), process);
            cpu_set_t set;
            CPU_ZERO(&set);
            ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
            EXPECT_EQ(CPU_COUNT(&set), 1);
            EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), process), lowest);
            EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), 0), 0u);
            EXPECT_EQ(SetThreadAffinityMask(GetCurrentProcess(), process), 0u);
        });
    worker.join();
}

} // namespace
