// The frame clock on the simulated counter, and pinning the thread to the first processor.

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

#include "client/FrameClock.h"
#include "platform/TestClock.h"
#include "platform/WinThread.h"

namespace
{

class FrameClockTest : public ::testing::Test
{
protected:
    void SetUp() override { TestClock_Enable(); }
    void TearDown() override { TestClock_Disable(); }

    static void AdvanceMs(int ms) { TestClock_Advance(ms * 1000000LL); }
};

} // namespace

TEST_F(FrameClockTest, AFrameIsDueOnlyAfterTheMinimumAndGetsTheWholeTime)
{
    CFrameClock clock;
    EXPECT_EQ(clock.m_dFrequency, 1e9);
    EXPECT_EQ(clock.m_dMinFrameTime, 0.01);
    float seconds = -1.0f;
    AdvanceMs(9);
    EXPECT_FALSE(clock.Tick(seconds)); // 0.009 s: no frame, the stamp stays
    EXPECT_EQ(seconds, -1.0f);
    AdvanceMs(3);
    ASSERT_TRUE(clock.Tick(seconds)); // measured from the same stamp: 0.012 s
    EXPECT_FLOAT_EQ(seconds, 0.012f);
    AdvanceMs(10);
    ASSERT_TRUE(clock.Tick(seconds)); // exactly the minimum is due
    EXPECT_FLOAT_EQ(seconds, 0.01f);

    // A reset stamp gives the time before it to no frame (activation, the nested loops).
    AdvanceMs(500);
    clock.ResetStamp();
    AdvanceMs(10);
    ASSERT_TRUE(clock.Tick(seconds));
    EXPECT_FLOAT_EQ(seconds, 0.01f);
}

TEST_F(FrameClockTest, InitSetsTheMinimumAndTheStamp)
{
    g_frameClock.m_dMinFrameTime = 1.0;
    AdvanceMs(50);
    InitFrameClock();
    float seconds = 0.0f;
    EXPECT_FALSE(g_frameClock.Tick(seconds));
    AdvanceMs(10);
    EXPECT_TRUE(g_frameClock.Tick(seconds));
    EXPECT_FLOAT_EQ(seconds, 0.01f);
}

TEST(PinThread, TheThreadRunsOnTheLowestProcessorOfTheProcess)
{
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask));
    ASSERT_NE(processMask, 0u);
    const DWORD_PTR lowest = processMask & (~processMask + 1);
    // On a thread of its own, so that the test process keeps all its processors.
    std::thread(
        [&]
        {
            PinThreadToFirstProcessor();
            cpu_set_t set;
            CPU_ZERO(&set);
            ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
            EXPECT_EQ(CPU_COUNT(&set), 1);
            int cpu = 0;
            while (!(lowest & (DWORD_PTR{1} << cpu)))
                ++cpu;
            EXPECT_TRUE(CPU_ISSET(cpu, &set));
        })
        .join();
}
