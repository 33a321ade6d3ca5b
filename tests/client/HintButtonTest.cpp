// The border's hint button in the puzzle levels of the sample game, pressed as a player presses it:
// the mouse in window pixels on the full button. The scene's hint opens in its balloon, the character
// shows that it gave one, and no box says there is none.

#include <gtest/gtest.h>

#include <string>

#include "ClientFixture.h"
#include "Held.h"
#include "client/GUIWndGameBorder.h"
#include "client/UserProfile.h"
#include "gui/GUIFillButton3.h"
#include "gui/GUIManager3.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LogicVM.h"
#include "platform/Utf16.h"
#include "platform/WinWindow.h"
#include "render/GERenderer.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GamesLevel2Content.h"
#include "tools/contentbuild/GamesLevel3Content.h"
#include "tools/contentbuild/GamesLevel4Content.h"
#include "tools/contentbuild/GamesLevel5Content.h"
#include "tools/contentbuild/GamesLevel6Content.h"
#include "tools/contentbuild/GamesLevelContent.h"

using namespace GE20;
using namespace ClientTest;

namespace
{

constexpr char16_t kBox[] = u"wnd_msgbox.gui3";
constexpr char16_t kHintButton[] = u"wnd_border\\fillbtn_hint\\";

class HintButtonTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        StartBuiltGame();
        // Every box that opens is seen and answered, so that a question cannot hold the test.
        HookFrames(
            [this]
            {
                if (!Held<CGUIWnd3>(Logic().m_pGUIManager->FindWnd(kBox)))
                    return;
                ++m_boxes;
                Logic().OnKeyDown(VK_ESCAPE, 1, 0);
            });
    }

    // The level played from its file, as the step script starts it.
    void Play(const char16_t* pszLevel)
    {
        RunSteps({{u"level", pszLevel}, {u"level", pszLevel}});
        ASSERT_NE(Logic().m_pLevel, nullptr);
        Frames(20);
    }

    // The full hint button pressed and released at its centre, in window pixels.
    void PressHint()
    {
        Held<CGUIControl3> button(Logic().m_pGUIManager->FindControl(kHintButton, nullptr));
        ASSERT_TRUE(button);
        ASSERT_EQ(button->m_nCLSID, EGUIClassID_FillButton);
        static_cast<CGUIFillButton3*>(button.get())->SetFillFraction(1.0f);
        // The button's place in its window, which spans the screen from its top left corner.
        CGRect rect;
        ASSERT_TRUE(button->GetBounds(&rect));
        Held<CGUIWnd3> border(Logic().m_pGUIManager->FindWnd(u"wnd_border"));
        ASSERT_TRUE(border);
        ASSERT_EQ(border->m_vPos.x, 0.0f);
        ASSERT_EQ(border->m_vPos.y, 0.0f);
        const D3DVIEWPORT9 viewport = Logic().m_pRenderer->GetViewport();
        const int x = static_cast<int>(viewport.X + (rect.left + rect.right) / 2 * viewport.Width / 800.0f);
        const int y = static_cast<int>(viewport.Y + (rect.top + rect.bottom) / 2 * viewport.Height / 600.0f);
        Logic().OnMouseMove(x, y, 0);
        Frames(2);
        Logic().OnLButtonDown(x, y, MK_LBUTTON);
        Logic().OnLButtonUp(x, y, 0);
        Frames(10);
    }

    // The scene's text-hint balloon, when the active frame shows one, and the rectangle it covers.
    bool BalloonShown(CGRect* pRect = nullptr)
    {
        Held<CGLevelFrame> scene(Logic().m_pLevel->GetActiveFrame());
        if (!scene)
            return false;
        Held<CGLevelObject> balloon(scene->FindObject(CGLogicVM::TEXT_HINT_DIALOG));
        if (!balloon || !(balloon->m_nFlags & EGLevObjFlag_Visible))
            return false;
        return !pRect || balloon->GetRect(pRect, true);
    }

    int m_boxes = 0;
};

} // namespace

TEST_F(HintButtonTest, InEveryPuzzleLevelTheButtonShowsTheScenesHintAndNoBox)
{
    for (const char16_t* level : {contentbuild::games1::LEVEL_FILE, contentbuild::games2::LEVEL_FILE,
                                  contentbuild::games3::LEVEL_FILE, contentbuild::games4::LEVEL_FILE,
                                  contentbuild::games5::LEVEL_FILE, contentbuild::games6::LEVEL_FILE})
    {
        SCOPED_TRACE(Utf16ToUtf8(level));
        m_boxes = 0;
        Play(level);
        ASSERT_FALSE(BalloonShown());
        Logic().m_pProfile->m_fHintTimer = 30.0f;
        PressHint();
        EXPECT_EQ(m_boxes, 0) << "\"msgNoHint\" came up";
        EXPECT_TRUE(BalloonShown());
        EXPECT_EQ(Logic().m_wndBorder.m_nCharacterAnim, CGUIWndGameBorder::ANIM_HINT);
        EXPECT_LT(Logic().m_pProfile->m_fHintTimer, 1.0f) << "a hint given starts the hint timer again";
    }
}

// What the player sees: the balloon comes up over the scene where it lies, and the screen shows no
// box: its centre, where the box would stand, is unchanged but for the balloon.
TEST_F(HintButtonTest, TheBalloonIsSeenUnobstructed)
{
    Play(contentbuild::games1::LEVEL_FILE);
    const Screenshot before = TakeScreenshot("hint_games1_before");
    PressHint();
    Frames(50); // the balloon has come up
    const Screenshot after = TakeScreenshot("hint_games1_balloon");
    CGRect rect;
    ASSERT_TRUE(BalloonShown(&rect));
    const int left = static_cast<int>(rect.left), top = static_cast<int>(rect.top);
    const int right = static_cast<int>(rect.right), bottom = static_cast<int>(rect.bottom);
    int changedInBalloon = 0;
    int changedOutside = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
        {
            if (MaterialTest::Near(before.At(x, y), after.At(x, y), 24))
                continue;
            const bool inBalloon = x >= left && x < right && y >= top && y < bottom;
            (inBalloon ? changedInBalloon : changedOutside) += 1;
        }
    EXPECT_GT(changedInBalloon, (right - left) * (bottom - top) / 4) << "the balloon is not seen";
    // Outside the balloon only the button, the character and what moves in the scene change: far
    // less than a box in the middle of the screen would cover.
    EXPECT_LT(changedOutside, 200 * 100);
    EXPECT_EQ(m_boxes, 0);
}
