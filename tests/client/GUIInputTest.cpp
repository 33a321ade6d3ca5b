// Input through the application object to the GUI manager's windows: mapped into the game space, cut
// during modal fades, left presses held back while the anti-click penalty runs and during the intro;
// the window title from the GUI strings.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "client/GameWindow.h"
#include "gui/GUIManager3.h"
#include "gui/GUIManagerTestSupport.h"

using namespace GE20;
using namespace ClientTest;

namespace
{

class GUIInputTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        m_folder.WriteStartupData(false, false);
        m_folder.WriteConfig("WindowedScreenMode=1\n");
        StartGame();
        Frames(3); // the main menu
        // A modal window over x 100 to 300 and y 100 to 300 of the game space.
        m_wnd.reset(new GUITest::RecordingWnd(u"wnd", CGRect(100, 100, 300, 300), 0.0f, m_log));
        Logic().m_pGUIManager->InsertWnd(m_wnd.get(), 0x1);
        m_log.clear();
    }
    void TearDown() override
    {
        Logic().m_pGUIManager->CloseWnd(m_wnd.get());
        ClientFixture::TearDown();
    }

    // What the window heard of one round of input: a move, a press and a release at window pixel (150,
    // 150), a right press, a key and a character.
    std::vector<std::string> Round()
    {
        m_log.clear();
        Logic().OnMouseMove(150, 150, 0);
        Logic().OnLButtonDown(150, 150, MK_LBUTTON);
        Logic().OnLButtonUp(150, 150, 0);
        Logic().OnRButtonDown(150, 150, MK_RBUTTON);
        Logic().OnKeyDown('A', 1, 0x1E);
        Logic().OnChar(u'a', 1, 0x1E);
        return m_log;
    }

    std::vector<std::string> m_log;
    struct Releaser
    {
        void operator()(CGUIWnd3* wnd) const { wnd->Release(); }
    };
    std::unique_ptr<GUITest::RecordingWnd, Releaser> m_wnd;
};

const std::vector<std::string> kWholeRound = {"wnd move",  "wnd down", "wnd up",
                                              "wnd rdown", "wnd key",  "wnd char"};

} // namespace

TEST_F(GUIInputTest, InputReachesTheWindows)
{
    EXPECT_EQ(Round(), kWholeRound);
    // The window's title is the GUI string "AppWndTitle".
    EXPECT_EQ(FindWindowW(GAME_WINDOW_CLASS, u"Zub"), Logic().m_hWnd);
}

TEST_F(GUIInputTest, NothingReachesTheGUIDuringAModalFade)
{
    std::vector<std::string> heard{"nothing yet"};
    m_wnd->onUpdate = [&]
    {
        m_wnd->onUpdate = nullptr;
        heard = Round();
    };
    Logic().ModalFade(true, true);
    EXPECT_EQ(heard, std::vector<std::string>{});
    EXPECT_EQ(Round(), kWholeRound);
}

TEST_F(GUIInputTest, LeftPressesWaitForTheAntiClickAndTheIntro)
{
    Logic().m_nState = EGS_Level;
    Logic().StartAntiClick(400.0f, 300.0f);
    EXPECT_EQ(Round(), (std::vector<std::string>{"wnd move", "wnd up", "wnd rdown", "wnd key", "wnd char"}));
    Logic().StopAntiClick();
    Logic().m_nState = EGS_Intro;
    EXPECT_EQ(Round(), (std::vector<std::string>{"wnd move", "wnd up", "wnd rdown", "wnd key", "wnd char"}));
}

// A viewport of no size is divided by as it stands: the gate stays the renderer's cursor flag, and the
// windows hear the mouse at a point that is not a finite one.
TEST_F(GUIInputTest, AViewportOfNoSizeLeavesTheGateToTheCursor)
{
    CGERenderer* renderer = Logic().m_pRenderer;
    const D3DVIEWPORT9 kept = renderer->GetViewport();
    renderer->SetViewport(D3DVIEWPORT9{150, 0, 0, 0, 0.0f, 1.0f}); // kept, though the device refuses it
    float x = 0.0f, y = 0.0f;
    EXPECT_TRUE(Logic().MapToGame(150, 150, x, y));
    EXPECT_TRUE(std::isnan(x));
    EXPECT_EQ(y, std::numeric_limits<float>::infinity());
    EXPECT_EQ(Round(), kWholeRound);
    renderer->SetViewport(kept);
}
