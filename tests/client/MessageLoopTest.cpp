// The message loops: a WM_QUIT read by a nested loop ends it and every loop below it, the main loop on
// its quit flag; the fade loop runs frames until the fade has finished.

#include <gtest/gtest.h>

#include "ClientFixture.h"
#include "client/FrameClock.h"
#include "client/MessageLoops.h"
#include "gui/GUIWndHandler3.h"
#include "platform/TestClock.h"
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
