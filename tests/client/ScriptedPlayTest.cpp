// The game run as a process: a scripted play through the logos and the intro on a first and a second
// run, screenshots taken with F12 at fixed times and checked by their pixels; the log's folder lines;
// the full-screen key; a second copy that hands over to the first one; and the game over the data the
// build made.

#include <gtest/gtest.h>

#include <signal.h>

#include "ClientFixture.h"
#include "GameHarness.h"
#include "LogLines.h"
#include "WaitLimit.h"
#include "client/GameWindow.h"
#include "platform/Utf16.h"
#include "render/MaterialTestFixture.h"

using namespace ClientTest;
using MaterialTest::Near;

namespace
{

class ScriptedPlayTest : public HarnessTest
{
protected:
    ScriptedPlayTest() : HarnessTest("play")
    {
        m_folder.WriteStartupData(true, true);
        m_folder.WriteConfig("WindowedScreenMode=1\n");
    }
};

} // namespace

TEST_F(ScriptedPlayTest, FirstAndSecondRun)
{
    // First run: the game starts 500 ms after its window, with logo 1 fading in. A click jumps to logo
    // 2, which then shows for 3 s and fades out; the intro's three chunks follow, 1.5 s each; Esc does
    // nothing on a first run.
    const int firstRun = m_harness.Run("900 key F12\n"
                                       "2000 key F12\n"
                                       "2100 click 400 300\n"
                                       "2200 key F12\n"
                                       "6200 key F12\n"
                                       "6300 key Escape\n"
                                       "6600 key F12\n"
                                       "7800 key F12\n"
                                       "9300 key F12\n"
                                       "11000 key F12\n"
                                       "11100 close\n");
    ASSERT_EQ(firstRun, 0);
    const Screenshot fading = Shot(900, "1_logo1_fading");
    const Screenshot logo1 = Shot(2000, "1_logo1");
    const Screenshot logo2 = Shot(2200, "1_logo2");
    const Screenshot chunk0 = Shot(6200, "1_intro_chunk0");
    const Screenshot afterEsc = Shot(6600, "1_intro_after_esc");
    const Screenshot chunk1 = Shot(7800, "1_intro_chunk1");
    const Screenshot chunk2 = Shot(9300, "1_intro_chunk2");
    const Screenshot menu = Shot(11000, "1_main_menu");
    ASSERT_FALSE(HasFailure());
    // Half faded in: darker than the logo, brighter than black.
    EXPECT_LT(fading.At(50, 50) & 0xFF0000, LOGO1_COLOUR & 0xFF0000);
    EXPECT_GT(fading.At(50, 50) & 0xFF0000, 0x100000u);
    EXPECT_TRUE(Near(logo1.At(50, 50), LOGO1_COLOUR));
    EXPECT_TRUE(Near(logo1.At(400, 300), LOGO_MARK_COLOUR));
    EXPECT_TRUE(Near(logo2.At(50, 50), LOGO2_COLOUR));
    EXPECT_TRUE(Near(chunk0.At(400, 300), CHUNK_COLOURS[0]));
    EXPECT_TRUE(Near(afterEsc.At(400, 300), CHUNK_COLOURS[0]));
    EXPECT_TRUE(Near(chunk1.At(400, 300), CHUNK_COLOURS[1]));
    EXPECT_TRUE(Near(chunk2.At(400, 300), CHUNK_COLOURS[2]));
    EXPECT_TRUE(Near(menu.At(400, 300), 0xFF000000));
    EXPECT_EQ(m_folder.ConfigValue("NotFirstTimeRun"), "1");

    // Second run: clicks skip both logos; the second click starts the intro and, at its very start,
    // moves it on to its second chunk; Esc steps to the third and from there to the main menu.
    // Alt+Enter then switches to full screen.
    const int secondRun = m_harness.Run("700 click 400 300\n"
                                        "800 click 400 300\n"
                                        "1000 key F12\n"
                                        "1100 key Escape\n"
                                        "1300 key F12\n"
                                        "1400 key Escape\n"
                                        "1500 key Alt+Return\n"
                                        "1600 key F12\n"
                                        "1700 close\n");
    ASSERT_EQ(secondRun, 0);
    EXPECT_TRUE(Near(Shot(1000, "2_intro_chunk1").At(400, 300), CHUNK_COLOURS[1]));
    EXPECT_TRUE(Near(Shot(1300, "2_intro_chunk2").At(400, 300), CHUNK_COLOURS[2]));
    const Screenshot fullScreen = m_harness.ScreenshotAt(1600);
    EXPECT_EQ(fullScreen.width, 1024); // the offscreen desktop
    EXPECT_EQ(m_folder.ConfigValue("WindowedScreenMode"), "0");

    // The log of the last run starts with the five folders.
    const std::vector<std::string> lines = ReadLogLines(m_folder.UserFolder() / "Zub_log.txt");
    ASSERT_GE(lines.size(), 5u);
    std::string root = m_folder.Root().string();
    std::replace(root.begin(), root.end(), '/', '\\');
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{root, root + "\\fx\\", root + "\\gfx\\", root + "\\snd\\",
                                        m_folder.AppData().string() + "\\GE20\\Zub\\"}));
}

TEST_F(ScriptedPlayTest, ASecondCopyRestoresTheFirstAndEnds)
{
    const pid_t first = m_harness.Start();
    ASSERT_GT(first, 0);
    HWND window = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (window = FindWindowW(GAME_WINDOW_CLASS, u"Zub")) != nullptr; }));
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(window) != FALSE; }));

    EXPECT_EQ(GameHarness::Wait(m_harness.Start()), 0);
    EXPECT_TRUE(WaitFor([&] { return IsIconic(window) == FALSE; }));
    EXPECT_TRUE(IsWindow(window));

    // A termination request closes the first copy's window; it ends normally.
    ::kill(first, SIGTERM);
    EXPECT_EQ(GameHarness::Wait(first), 0);
    EXPECT_FALSE(IsWindow(window));
}

TEST(BuiltGame, RunsOverTheBuildsDataAndEnds)
{
    // The sample game as the build made it, in a window: whatever start-up data it holds is shown, and
    // the game takes a screenshot and ends when its window is closed.
    GameFolder folder;
    ASSERT_TRUE(folder.CopyBuiltGame());
    folder.WriteConfig("WindowedScreenMode=1\n");
    GameHarness harness(folder);
    ASSERT_EQ(harness.Run("1500 key F12\n"
                          "1600 close\n"),
              0);
    const Screenshot shot = harness.ScreenshotAt(1500);
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 600);
    if (shot.width > 0)
        KeepScreenshot(shot, "play_built_game");
}
