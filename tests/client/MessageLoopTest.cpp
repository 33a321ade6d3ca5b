// The message loops: a WM_QUIT read by a nested loop ends it and every loop below it, the main loop on
// its quit flag; the fade loop runs frames until the fade has finished; between frames a loop sleeps
// until the next one is due or input arrives.

#include <gtest/gtest.h>
#include <time.h>

#include <functional>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "FrameHook.h"
#include "client/FrameClock.h"
#include "client/MessageLoops.h"
#include "gui/GUIManager3.h"
#include "gui/GUIWndHandler3.h"
#include "platform/TestClock.h"
#include "platform/TestInput.h"
#include "platform/TestPresent.h"
#include "render/GERPostEffect.h"

using namespace GE20;
using namespace ClientTest;

namespace
{

class MessageLoopTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        m_folder.WriteStartupData(false, false);
        m_folder.WriteConfig("WindowedScreenMode=1\n");
        StartGame();
    }
    void TearDown() override { TestInput_Clear(); }
    // A modal loop over the frames, which the function sees (at the first window's update) and ends by
    // lowering the counter; the other function, when given, sees each frame presented. The seconds
    // each frame gave the windows are kept in frameSeconds.
    void RunFrames(const std::function<void(CGUIWndHandler3&)>& onFrame,
                   std::function<void()> onPresented = {})
    {
        CGUIWndHandler3 handler;
        handler.m_nModalLoop = 1;
        frameSeconds.clear();
        auto* hook = new FrameHook(
            [&](float fSeconds)
            {
                frameSeconds.push_back(fSeconds);
                onFrame(handler);
            });
        Logic().m_pGUIManager->InsertWnd(hook, 0);
        if (onPresented)
            TestPresent_SetHook([](void* pContext) { (*static_cast<std::function<void()>*>(pContext))(); },
                                &onPresented);
        RunModalLoop(&handler);
        TestPresent_SetHook(nullptr, nullptr);
        Logic().m_pGUIManager->CloseWnd(hook);
        hook->Release();
    }

    std::vector<float> frameSeconds;
};

} // namespace

TEST_F(MessageLoopTest, QuitInANestedLoopEndsEveryLoop)
{
    CGUIWndHandler3 handler;
    handler.m_nModalLoop = 1;
    PostQuitMessage(7);
    RunModalLoop(&handler);
    EXPECT_TRUE(Logic().m_blQuit);
    EXPECT_EQ(handler.m_nModalLoop, 1);
    // The main loop ends on the flag without reading the message posted again; it read none itself.
    EXPECT_EQ(RunMainLoop(), 0u);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);

    // The main loop reading WM_QUIT itself answers its code.
    Logic().m_blQuit = false;
    PostQuitMessage(5);
    EXPECT_EQ(RunMainLoop(), 5u);
    EXPECT_TRUE(Logic().m_blQuit);
}

TEST_F(MessageLoopTest, TheModalLoopRunsFramesUntilItsCounterDrops)
{
    CGUIWndHandler3 handler;
    EXPECT_EQ(RunModalLoop(nullptr), 0);
    handler.m_nModalLoop = 0;
    const LONGLONG before = TestClock_Now();
    RunModalLoop(&handler); // the condition is tested before the first pass
    EXPECT_EQ(TestClock_Now(), before);
}

TEST_F(MessageLoopTest, AModalFadeRunsFramesUntilTheFadeHasFinished)
{
    const int state = Logic().m_nState;
    const LONGLONG before = TestClock_Now();
    Logic().ModalFade(false, true);
    // A fade-out takes 0.5 s and one more update; the frames went on meanwhile (the states moved).
    EXPECT_GE(TestClock_Now() - before, 500000000LL);
    EXPECT_EQ(Logic().m_pFade->GetState(), EGERPostEffectState_Finished);
    EXPECT_FALSE(Logic().m_blFadeActive);
    EXPECT_TRUE(Logic().m_blGUIInput);
    EXPECT_NE(Logic().m_nState, state);
    EXPECT_EQ(RunFadeLoop(nullptr, true), 0);
}

TEST_F(MessageLoopTest, AfterReactivationTheFirstFrameIsMeasuredFromTheActivation)
{
    float seconds = 0.0f;
    Logic().SetActive(false);
    EXPECT_FALSE(Logic().m_blActive);
    TestClock_Advance(5000000000LL); // five seconds away
    Logic().SetActive(true);
    TestClock_Advance(10000000LL);
    ASSERT_TRUE(g_frameClock.Tick(seconds));
    EXPECT_FLOAT_EQ(seconds, 0.01f);
}

TEST_F(MessageLoopTest, QuitFadesOutAndEndsTheLoops)
{
    Frames(3); // the main menu and its music
    Logic().Quit();
    EXPECT_TRUE(Logic().m_blQuit);
    EXPECT_EQ(Logic().m_nCurMusic, CMainLogic::NO_MUSIC);
    // The finished fade-out stays drawn: the screen is black until the process ends.
    EXPECT_TRUE(Logic().m_blFadeActive);
    EXPECT_EQ(Logic().m_pFade->GetState(), EGERPostEffectState_Finished);
    EXPECT_EQ(RunMainLoop(), 0u);
    MSG msg{};
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// On the simulated clock the loop's sleep ends exactly when the next frame is due: the frames stay
// 0.01 s apart, and input that comes due between two frames is read before the second.
TEST_F(MessageLoopTest, ALoopSleepsToEachFrameAndTakesInputWhenItComesDue)
{
    Frames(3);
    const LONGLONG startMs = TestClock_ElapsedMs();
    ASSERT_TRUE(TestInput_SetScript(std::to_string(startMs + 35) + " move 400 300\n"));
    std::vector<LONGLONG> frameMs;
    std::vector<int> pending;
    RunFrames(
        [&](CGUIWndHandler3& handler)
        {
            frameMs.push_back(TestClock_ElapsedMs() - startMs);
            pending.push_back(TestInput_Pending());
            if (frameMs.size() == 6)
                handler.m_nModalLoop = 0;
        });
    EXPECT_EQ(frameMs, (std::vector<LONGLONG>{10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(pending, (std::vector<int>{1, 1, 1, 0, 0, 0}));
}

// A frame clock whose counter frequency could not be read cannot time a frame on its counter: each
// frame follows a plain wait of the minimum frame time and is given that time.
TEST_F(MessageLoopTest, WithoutACounterFrequencyEachFrameFollowsAPlainWait)
{
    Frames(3);
    const double frequency = g_frameClock.m_dFrequency;
    g_frameClock.m_dFrequency = 0.0; // what a failed query leaves
    std::vector<LONGLONG> frameMs;
    RunFrames(
        [&](CGUIWndHandler3& handler)
        {
            frameMs.push_back(TestClock_ElapsedMs());
            if (frameMs.size() == 5)
                handler.m_nModalLoop = 0;
        });
    g_frameClock.m_dFrequency = frequency;
    for (std::size_t i = 1; i < frameMs.size(); ++i)
        EXPECT_GE(frameMs[i] - frameMs[i - 1], 10) << "frame " << i;
    EXPECT_EQ(frameSeconds, std::vector<float>(5, static_cast<float>(CFrameClock::MIN_FRAME_TIME)));
}

// On the real clock too a frame never comes before its time: the frame clock's stamps, taken when
// each frame was found due, lie at least the minimum frame time apart.
TEST_F(MessageLoopTest, OnTheRealClockFramesComeNoSoonerThanTheirTime)
{
    TestClock_Disable();
    g_frameClock.ResetStamp();
    std::vector<LONGLONG> stamps;
    RunFrames(
        [&](CGUIWndHandler3& handler)
        {
            stamps.push_back(g_frameClock.m_nStamp);
            if (stamps.size() == 10)
                handler.m_nModalLoop = 0;
        });
    ASSERT_EQ(stamps.size(), 10u);
    for (std::size_t i = 1; i < stamps.size(); ++i)
        EXPECT_GE(stamps[i] - stamps[i - 1], 10000000LL) << "frame " << i;
}

// On the real clock the loop's thread sleeps between frames: from a frame's end to the next frame it
// uses next to no processor time, where a loop that polled would use all it got.
TEST_F(MessageLoopTest, OnTheRealClockTheLoopSleepsBetweenFrames)
{
    TestClock_Disable();
    g_frameClock.ResetStamp();
    struct Between
    {
        double wall = 0.0;
        double cpu = 0.0;
    } between;
    double frameEndWall = -1.0;
    double frameEndCpu = 0.0;
    int frames = 0;
    const auto now = [](clockid_t clock)
    {
        timespec t{};
        ::clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    };
    RunFrames(
        [&](CGUIWndHandler3& handler)
        {
            // A frame begins: the time since the last one ended was the loop's own.
            if (frameEndWall >= 0.0)
            {
                between.wall += now(CLOCK_MONOTONIC) - frameEndWall;
                between.cpu += now(CLOCK_THREAD_CPUTIME_ID) - frameEndCpu;
            }
            if (++frames == 60)
                handler.m_nModalLoop = 0;
        },
        [&]
        {
            frameEndWall = now(CLOCK_MONOTONIC);
            frameEndCpu = now(CLOCK_THREAD_CPUTIME_ID);
        });
    if (between.wall < 0.05)
        GTEST_SKIP() << "the frames took all the time: nothing to see between them";
    EXPECT_LT(between.cpu, between.wall / 2) << "the loop polled between frames";
}
