// The level's reports to the client: level events, and scene clicks that hit nothing counted into the
// anti-click penalty; the penalty effect's holes, stages and end, drawn over a frame.

#include <gtest/gtest.h>

#include <vector>

#include "ClientFixture.h"
#include "Held.h"
#include "level/CmdEvent.h"
#include "level/CmdStringEvent.h"
#include "platform/WinText.h"
#include "render/MaterialTestFixture.h"

using namespace GE20;
using namespace ClientTest;
using MaterialTest::Near;

namespace
{

class AntiClickTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        m_folder.WriteStartupData(false, false);
        m_folder.WriteConfig("WindowedScreenMode=1\n");
        StartGame();
        Frames(3);
        // A level state: the effect and the click decay run in it.
        Logic().m_nState = EGS_Level;
    }

    // The first draws of WinRand after seeding, as fractions.
    static std::vector<float> Fractions(unsigned seed, int count)
    {
        WinSrand(seed);
        std::vector<float> r;
        for (int i = 0; i < count; ++i)
            r.push_back(static_cast<float>(WinRand()) / 32768.0f);
        WinSrand(seed);
        return r;
    }

    CAntiClickEffect& Effect() { return Logic().m_antiClick; }
};

} // namespace

TEST_F(AntiClickTest, LevelEvents)
{
    auto complete = [&](int state)
    {
        Logic().m_nState = state;
        Logic().m_fLevelCompleteTimer = -1.0f;
        Logic().m_blBonusComplete = false;
        Held<CGCmdEvent> event(new CGCmdEvent());
        event->m_nCmdID = EGCEC_LevelComplete;
        Logic().OnLevelEvent(event.get());
        return event->IsProcessed();
    };
    EXPECT_TRUE(complete(EGS_Level));
    EXPECT_EQ(Logic().m_fLevelCompleteTimer, 0.75f);
    EXPECT_TRUE(complete(EGS_BonusLevel));
    EXPECT_TRUE(Logic().m_blBonusComplete);
    EXPECT_TRUE(complete(EGS_MainMenu)); // only marked
    EXPECT_EQ(Logic().m_fLevelCompleteTimer, -1.0f);
    EXPECT_FALSE(Logic().m_blBonusComplete);

    Held<CGCmdEvent> skip(new CGCmdEvent());
    skip->m_nCmdID = EGCEC_Skip;
    Logic().OnLevelEvent(skip.get());
    EXPECT_FALSE(skip->IsProcessed());
    // "zub" commands need a level: without one they are left as they are.
    Held<CGCmdStringEvent> say(new CGCmdStringEvent());
    say->m_strCmdID.Assign(u"zub");
    say->m_strSecondCmdID.Assign(u"say");
    Logic().OnLevelEvent(say.get());
    EXPECT_FALSE(say->IsProcessed());
    Logic().OnLevelEvent(nullptr);
}

TEST_F(AntiClickTest, FiveQuickEmptyClicksSetItOff)
{
    // Four clicks, a pause longer than a second, four more: no penalty.
    for (int i = 0; i < 4; ++i)
        Logic().OnSceneClick(0, 100.0f, 200.0f, 0);
    Frames(11, 0.1f);
    EXPECT_EQ(Logic().m_nClickCount, 0u);
    for (int i = 0; i < 4; ++i)
    {
        Logic().OnSceneClick(0, 100.0f, 200.0f, 0);
        Frames(9, 0.1f);
    }
    EXPECT_FALSE(Logic().m_blAntiClickActive);
    EXPECT_EQ(Logic().m_nClickCount, 4u);
    // Clicks that did something, and clicks on the right-hand panel, are not counted.
    Logic().OnSceneClick(0x2, 100.0f, 200.0f, 0);
    Logic().OnSceneClick(0x100, 100.0f, 200.0f, 0);
    Logic().OnSceneClick(0, 650.0f, 200.0f, 0);
    Logic().OnSceneClick(0, 799.0f, 200.0f, 0);
    EXPECT_EQ(Logic().m_nClickCount, 4u);
    // Bits outside 0x1FA do not count as an action: the fifth click sets it off, at its point.
    Logic().OnSceneClick(0x5, 120.0f, 210.0f, 0);
    EXPECT_TRUE(Logic().m_blAntiClickActive);
    EXPECT_EQ(Logic().m_nClickCount, 0u);
    EXPECT_EQ(Effect().m_vPos.x, 120.0f);
    EXPECT_EQ(Effect().m_vPos.y, 210.0f);
    // Started again while it runs: refused, the stages go on.
    Frames(30);
    EXPECT_EQ(Effect().m_nStage, 2);
    Logic().StartAntiClick(300.0f, 300.0f);
    EXPECT_EQ(Effect().m_vPos.x, 120.0f);
    EXPECT_EQ(Effect().m_nStage, 2);
}

TEST_F(AntiClickTest, HolesStayInThePlayingArea)
{
    // At x 5 the left hole (slot 2) would lie left of x 10: it moves to 25 - 5 r, r being the fifth
    // draw (the four offsets come first).
    std::vector<float> r = Fractions(11, 5);
    Effect().Start(5.0f, 300.0f);
    EXPECT_FLOAT_EQ(Effect().m_slots[0].vOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(Effect().m_slots[1].vOffset.x, r[0] * 100.0f + 10.0f);
    EXPECT_FLOAT_EQ(Effect().m_slots[1].vOffset.y, r[1] * 200.0f - 100.0f);
    EXPECT_FLOAT_EQ(Effect().m_slots[2].vOffset.x, 20.0f - 5.0f * r[4]);
    EXPECT_FLOAT_EQ(Effect().m_slots[2].vOffset.y, r[3] * 200.0f - 100.0f);

    // At y 595 a hole whose offset would put it below 590 moves to 575 - 5 r; with seed 2 both do,
    // the right one taking the fifth draw and the left one the sixth.
    r = Fractions(2, 6);
    ASSERT_GT(595.0f + r[1] * 200.0f - 100.0f, 590.0f);
    ASSERT_GT(595.0f + r[3] * 200.0f - 100.0f, 590.0f);
    Effect().Start(300.0f, 595.0f);
    EXPECT_FLOAT_EQ(Effect().m_slots[1].vOffset.y, -5.0f * r[4] - 20.0f);
    EXPECT_FLOAT_EQ(Effect().m_slots[2].vOffset.y, -5.0f * r[5] - 20.0f);
    EXPECT_FLOAT_EQ(Effect().m_slots[2].vOffset.x, r[2] * -100.0f - 10.0f);
}

TEST_F(AntiClickTest, StagesFollowTheTime)
{
    Effect().Start(400.0f, 300.0f);
    const std::vector<std::pair<float, int>> steps = {{0.1f, 1}, {0.15f, 2}, {0.5f, 2}, {0.01f, 3}};
    for (const auto& [seconds, stage] : steps)
    {
        Effect().Update(seconds);
        EXPECT_EQ(Effect().m_nStage, stage) << Effect().m_fTime;
    }
    // A slow frame from below 0.25 s to 0.5 s passes over stage 2.
    Effect().Start(400.0f, 300.0f);
    Effect().Update(0.5f);
    EXPECT_EQ(Effect().m_nStage, 1);
    Effect().Update(0.3f);
    EXPECT_EQ(Effect().m_nStage, 3);
}

TEST_F(AntiClickTest, DrawnOverTheFrameUntilTheHolesDieOut)
{
    WinSrand(5);
    Logic().StartAntiClick(400.0f, 300.0f);
    Frames(80); // 0.8 s: every slot shown
    ASSERT_TRUE(Logic().m_blAntiClickActive);
    ASSERT_EQ(Effect().m_nStage, 3);
    const Screenshot shot = TakeScreenshot("client_anticlick");
    ASSERT_EQ(shot.width, 800);
    EXPECT_TRUE(Near(shot.At(400, 300), 0xFFFFFFFF, 8)); // slot 0's hole at the click point
    for (int i = 1; i < 3; ++i)
    {
        const CGVector3& offset = Effect().m_slots[i].vOffset;
        EXPECT_TRUE(
            Near(shot.At(static_cast<int>(400 + offset.x), static_cast<int>(300 + offset.y)), 0xFFFFFFFF, 8))
            << i;
    }
    EXPECT_TRUE(Near(shot.At(400, 280), 0xFF000000)); // nothing but the squares
    // The holes live 1 s: then the effect ends and the default cursor is back.
    Frames(25);
    EXPECT_FALSE(Logic().m_blAntiClickActive);
}

TEST_F(AntiClickTest, TheLevelCompleteCountdownEndsIt)
{
    Logic().StartAntiClick(400.0f, 300.0f);
    Logic().m_fLevelCompleteTimer = CMainLogic::LEVEL_COMPLETE_DELAY;
    Frames(1);
    EXPECT_FALSE(Logic().m_blAntiClickActive);
    // At the end of the countdown the screen fades out in a nested loop and the next step is due.
    Frames(80);
    EXPECT_EQ(Logic().m_fLevelCompleteTimer, -1000.0f);
    EXPECT_FALSE(Logic().m_blFadeActive);
    EXPECT_FALSE(Logic().m_blStepPending); // taken by the step command that ran at the frame's end
}

TEST(AntiClickEffect, WithoutItsParticleFilesItIsFinishedAtOnce)
{
    CAntiClickEffect effect;
    EXPECT_TRUE(effect.IsFinished());
    effect.Start(10.0f, 10.0f);
    effect.Update(0.3f);
    EXPECT_TRUE(effect.IsFinished());
    effect.Render(nullptr);
}
