// The game's start-up and its states in the test process: the folder lines of the log, the logos with
// their fades and the clicks that skip them, the intro and the keys that step it, the configuration
// and profile at start and exit, music, full screen and the mapping of the mouse.

#include <gtest/gtest.h>

#include <vector>

#include "ClientFixture.h"
#include "Held.h"
#include "LogLines.h"
#include "client/UserProfile.h"
#include "core/StrLocTable.h"
#include "movie/Movie.h"
#include "movie/MovieChunk.h"
#include "platform/Utf16.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/StartupData.h"

using namespace GE20;
using namespace ClientTest;
using MaterialTest::Near;

namespace
{

// A colour dimmed by the fade's black at the alpha.
std::uint32_t Dimmed(std::uint32_t colour, float alpha)
{
    std::uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16})
        out |= static_cast<std::uint32_t>(((colour >> shift) & 0xFF) * (1.0f - alpha) + 0.5f) << shift;
    return out;
}

class GameStatesTest : public ClientFixture
{
protected:
    void Start(bool withLogos, bool withIntro, const std::string& config = "WindowedScreenMode=1\n")
    {
        m_folder.WriteStartupData(withLogos, withIntro);
        m_folder.WriteConfig(config);
        StartGame();
    }
    int ChunkIndex() { return Logic().m_pMovie ? Logic().m_pMovie->GetCurrentChunkIndex() : -1; }
};

} // namespace

TEST_F(GameStatesTest, TheLogStartsWithTheFiveFolders)
{
    Start(false, false);
    const std::vector<std::string> lines = ReadLogLines(m_folder.UserFolder() / "Zub_log.txt");
    ASSERT_GE(lines.size(), 5u);
    const std::string root = m_folder.Root().string();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{root, root + "\\fx\\", root + "\\gfx\\", root + "\\snd\\",
                                        m_folder.AppData().string() + "\\GE20\\Zub\\"}));
}

TEST_F(GameStatesTest, MissingLogosPassOverTheirStatesAtOnce)
{
    Start(false, false);
    // 1 became 2 when the first logo was not found; each frame then moves on: 2 -> 4 -> 5, then the
    // intro (7), which is missing too, then the main menu.
    std::vector<int> states{Logic().m_nState};
    for (int i = 0; i < 3; ++i)
    {
        Frames(1);
        states.push_back(Logic().m_nState);
    }
    EXPECT_EQ(states, (std::vector<int>{EGS_Logo1Show, EGS_Logo2Show, EGS_Intro, EGS_MainMenu}));
}

TEST_F(GameStatesTest, LogosFadeInShowAndFadeOut)
{
    Start(true, false);
    ASSERT_EQ(Logic().m_nState, EGS_Logo1In);
    ASSERT_NE(Logic().m_pLogoTexture, nullptr);
    const CGVector2 uv = Logic().m_pLogoTexture->GetUVScale();
    EXPECT_EQ(Logic().m_vLogoUV.x, uv.x);
    EXPECT_EQ(Logic().m_vLogoUV.y, uv.y);
    EXPECT_TRUE(Logic().m_blFadeActive);

    // 0.4 s into the fade-in the black lies over the logo at alpha 1 - 1.2 x 0.4.
    Frames(40);
    const Screenshot fading = TakeScreenshot("client_logo1_fading");
    ASSERT_EQ(fading.width, 800);
    EXPECT_TRUE(Near(fading.At(50, 50), Dimmed(LOGO1_COLOUR, 0.52f), 3));
    EXPECT_TRUE(Near(fading.At(400, 300), Dimmed(LOGO_MARK_COLOUR, 0.52f), 3));

    // Faded in after 1 / 1.2 s and one more update; then shown for 3 s; the fade-out takes 0.5 s.
    const int fadeIn = 40 + FramesUntilState(EGS_Logo1Show, 100);
    EXPECT_GE(fadeIn, 84);
    EXPECT_LE(fadeIn, 86);
    const Screenshot shown = TakeScreenshot("client_logo1");
    EXPECT_TRUE(Near(shown.At(50, 50), LOGO1_COLOUR));
    EXPECT_TRUE(Near(shown.At(400, 300), LOGO_MARK_COLOUR));
    // The logo fills the game space: its mark (a quarter of its width) spans x 300 to 500.
    EXPECT_TRUE(Near(shown.At(295, 300), LOGO1_COLOUR));
    EXPECT_TRUE(Near(shown.At(305, 300), LOGO_MARK_COLOUR));
    EXPECT_NEAR(FramesUntilState(EGS_Logo1Out, 400), 300, 1);
    EXPECT_NEAR(FramesUntilState(EGS_Logo2In, 100), 51, 1);
    EXPECT_EQ(Logic().m_fLogoTimer, CMainLogic::LOGO_TIME);
    EXPECT_TRUE(Logic().m_blFadeActive);
}

TEST_F(GameStatesTest, ClicksSkipTheLogos)
{
    Start(true, false);
    Frames(10);
    // A click during the first logo shows the second at once, without a fade.
    Logic().OnLButtonDown(400, 300, MK_LBUTTON);
    EXPECT_EQ(Logic().m_nState, EGS_Logo2Show);
    EXPECT_FALSE(Logic().m_blFadeActive);
    Frames(1);
    const Screenshot second = TakeScreenshot("client_logo2");
    EXPECT_TRUE(Near(second.At(50, 50), LOGO2_COLOUR));
    // A click during the second starts the intro, which is missing: the main menu follows.
    Logic().OnLButtonDown(400, 300, MK_LBUTTON);
    EXPECT_EQ(Logic().m_nState, EGS_Intro);
    EXPECT_EQ(Logic().m_pLogoTexture, nullptr);
    Frames(1);
    EXPECT_EQ(Logic().m_nState, EGS_MainMenu);
}

TEST_F(GameStatesTest, AClickDuringAFadeOutLeavesNoFadeOverTheNextLogo)
{
    Start(true, false);
    ASSERT_GT(FramesUntilState(EGS_Logo1Out, 500, 0.02f), 0);
    Frames(5);
    Logic().OnLButtonDown(400, 300, MK_LBUTTON);
    EXPECT_EQ(Logic().m_nState, EGS_Logo2Show);
    Frames(1);
    EXPECT_TRUE(Near(TakeScreenshot("client_logo2_after_fade").At(50, 50), LOGO2_COLOUR));
}

TEST_F(GameStatesTest, TheIntroPlaysToTheMainMenuAndIgnoresEscOnTheFirstRun)
{
    Start(false, true);
    Frames(2);
    ASSERT_EQ(Logic().m_nState, EGS_Intro);
    ASSERT_NE(Logic().m_pMovie, nullptr);
    EXPECT_EQ(Logic().m_nNotFirstTimeRun, 0);
    EXPECT_EQ(Logic().m_nCurMusic, 0);
    // The missing logos left the second logo's fade-in running: the picture is clear after 1 / 1.2 s.
    Frames(90);
    EXPECT_EQ(ChunkIndex(), 0);
    EXPECT_TRUE(Near(TakeScreenshot("client_intro_chunk0").At(400, 300), CHUNK_COLOURS[0]));
    Logic().OnKeyDown(VK_ESCAPE, 1, 0x01);
    Logic().OnLButtonDown(400, 300, MK_LBUTTON);
    EXPECT_EQ(ChunkIndex(), 0);
    const int frames = 90 + FramesUntilState(EGS_MainMenu, 1000);
    EXPECT_GT(frames, static_cast<int>(3 * CHUNK_SECONDS * 100));
    EXPECT_EQ(Logic().m_pMovie, nullptr);
}

TEST_F(GameStatesTest, EscAndClicksStepTheIntroOnLaterRuns)
{
    Start(false, true, "WindowedScreenMode=1\nNotFirstTimeRun=1\n");
    Frames(2);
    ASSERT_EQ(Logic().m_nState, EGS_Intro);
    Frames(90); // the missing logos' fade-in is over
    Logic().OnKeyDown(VK_ESCAPE, 1, 0x01);
    EXPECT_EQ(ChunkIndex(), 1);
    // A click goes to the chunk's next time marker, a click after the last marker to the next chunk.
    Frames(10);
    Logic().OnLButtonDown(400, 300, MK_LBUTTON);
    Held<CGMovieChunk> chunk(Logic().m_pMovie->GetChunk(1));
    EXPECT_FLOAT_EQ(chunk->GetTime(), CHUNK_MARKER);
    Frames(10);
    EXPECT_EQ(ChunkIndex(), 1);
    EXPECT_TRUE(Near(TakeScreenshot("client_intro_chunk1").At(400, 300), CHUNK_COLOURS[1]));
    Logic().OnLButtonDown(400, 300, MK_LBUTTON);
    EXPECT_EQ(ChunkIndex(), 2);
    // Esc on the last chunk: the main menu.
    Logic().OnKeyDown(VK_ESCAPE, 1, 0x01);
    EXPECT_EQ(Logic().m_nState, EGS_MainMenu);
}

TEST_F(GameStatesTest, ASecondLogoClickOnALaterRunAlsoStepsTheIntro)
{
    m_folder.WriteStartupData(true, true);
    m_folder.WriteConfig("WindowedScreenMode=1\nNotFirstTimeRun=1\n");
    StartGame();
    Logic().OnLButtonDown(400, 300, MK_LBUTTON);
    Logic().OnLButtonDown(400, 300, MK_LBUTTON);
    ASSERT_EQ(Logic().m_nState, EGS_Intro);
    // At the first chunk's start no marker lies ahead (a chunk steps to a marker from after its first
    // one): the same click moved the intro on to its second chunk.
    EXPECT_EQ(ChunkIndex(), 1);
}

// The sample game's intro on a later start, as the README tells it: each Esc moves the intro to the
// start of its next scene, and Esc in the last of its three scenes ends it at the main menu. Esc does
// nothing while a logo shows. A player who clicks the logos away finds the intro already in its second
// scene (the click that ends the second logo also moves the intro on), so that one Esc brings the last
// scene; a player who waits for the intro needs two.
class LaterStartIntroTest : public GameStatesTest
{
protected:
    // Esc pressed until the intro ends; the scene each press brought, -1 for the main menu.
    std::vector<int> ScenesByEsc()
    {
        std::vector<int> scenes;
        while (Logic().m_nState == EGS_Intro && scenes.size() < 10)
        {
            Logic().OnKeyDown(VK_ESCAPE, 1, 0x01);
            if (Logic().m_nState != EGS_Intro)
            {
                scenes.push_back(-1);
                break;
            }
            scenes.push_back(ChunkIndex());
            Held<CGMovieChunk> chunk(Logic().m_pMovie->GetChunk(ChunkIndex()));
            EXPECT_EQ(chunk->GetTime(), 0.0f) << "a scene starts from its beginning";
            Frames(2);
        }
        EXPECT_EQ(Logic().m_nState, EGS_MainMenu);
        EXPECT_EQ(Logic().m_pMovie, nullptr);
        return scenes;
    }
};

TEST_F(LaterStartIntroTest, WaitingForTheIntroTwoEscBringItsLastScene)
{
    StartBuiltGame();
    ASSERT_EQ(Logic().m_nState, EGS_Logo1In);
    Logic().OnKeyDown(VK_ESCAPE, 1, 0x01);
    EXPECT_EQ(Logic().m_nState, EGS_Logo1In);
    ASSERT_GT(FramesUntilState(EGS_Intro, 1000, 0.02f), 0);
    ASSERT_EQ(ChunkIndex(), 0);
    Frames(50); // a second into the first scene
    ASSERT_EQ(contentbuild::startup::INTRO_CHUNKS.size(), 3u);
    EXPECT_EQ(ScenesByEsc(), (std::vector<int>{1, 2, -1}));
}

TEST_F(LaterStartIntroTest, ClickingTheLogosAwayOneEscBringsItsLastScene)
{
    StartBuiltGame();
    Frames(10);
    Logic().OnLButtonDown(400, 300, MK_LBUTTON);
    Logic().OnLButtonUp(400, 300, 0);
    Frames(10);
    Logic().OnLButtonDown(400, 300, MK_LBUTTON);
    Logic().OnLButtonUp(400, 300, 0);
    ASSERT_EQ(Logic().m_nState, EGS_Intro);
    EXPECT_EQ(ChunkIndex(), 1);
    Frames(50);
    EXPECT_EQ(ScenesByEsc(), (std::vector<int>{2, -1}));
}

// The first run is recorded at exit. The configuration, which names no player yet, is set to name
// none at start: an empty "CurUserProfile".
TEST_F(GameStatesTest, TheFirstRunIsRecordedAtExit)
{
    Start(false, false, "");
    EXPECT_EQ(Logic().m_nNotFirstTimeRun, 0);
    EXPECT_FALSE(Logic().m_pRenderer->IsWindowed()); // no "WindowedScreenMode": full screen
    const WCHAR* player = Logic().m_pConfig->GetString(u"CurUserProfile");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(std::u16string(player), u"");
    StopGame();
    EXPECT_EQ(m_folder.ConfigValue("NotFirstTimeRun"), "1");
}

TEST_F(GameStatesTest, TheProfileOfTheConfigurationIsLoadedAndSavedAtExit)
{
    // Anna's file, as an earlier run left it.
    CUserProfile::SetUserFolder(Utf8ToUtf16(m_folder.UserFolder().string() + "/").c_str());
    std::filesystem::create_directories(m_folder.UserFolder());
    CUserProfile* anna = CUserProfile::Create(u"Anna");
    ASSERT_NE(anna, nullptr);
    const std::u16string file(anna->m_strFileName.GetText());
    delete anna;

    Start(false, false, "WindowedScreenMode=1\nCurUserProfile=Anna\n");
    ASSERT_NE(Logic().m_pProfile, nullptr);
    EXPECT_EQ(std::u16string(Logic().m_pProfile->m_strName.GetText()), u"Anna");
    Frames(25);
    // No level was played: the profile is saved at exit all the same, with its play time.
    StopGame();
    CUserProfile::SetUserFolder(Utf8ToUtf16(m_folder.UserFolder().string() + "/").c_str());
    CUserProfile* again = CUserProfile::LoadByName(u"Anna");
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->m_fTotalTime, 0.25f, 0.001f);
    EXPECT_EQ(std::u16string(again->m_strFileName.GetText()), file);
    delete again;
    EXPECT_EQ(m_folder.ConfigValue("CurUserProfile"), "Anna");
}

TEST_F(GameStatesTest, AProfileThatNoLongerExistsLeavesNoCurrentProfile)
{
    Start(false, false, "WindowedScreenMode=1\nCurUserProfile=Gone\n");
    EXPECT_EQ(Logic().m_pProfile, nullptr);
    StopGame();
    EXPECT_EQ(m_folder.ConfigValue("CurUserProfile"), "");
}

TEST_F(GameStatesTest, MusicSwitchesBetweenTracks)
{
    Start(false, false);
    Frames(3); // the main menu plays track 0
    EXPECT_EQ(Logic().m_nCurMusic, 0);
    Logic().SwitchMusic(0, false);
    EXPECT_EQ(Logic().m_nCurMusic, 0);
    Logic().SwitchMusic(1, true);
    EXPECT_EQ(Logic().m_nCurMusic, 1);
    Logic().SwitchMusic(CMainLogic::NO_MUSIC, false);
    EXPECT_EQ(Logic().m_nCurMusic, CMainLogic::NO_MUSIC);
    Logic().SwitchMusic(2, false);
    Logic().StopMusic();
    EXPECT_EQ(Logic().m_nCurMusic, CMainLogic::NO_MUSIC);
    EXPECT_FALSE(Logic().PlayUISound(5));
    EXPECT_TRUE(Logic().PlayUISound(4));
}

TEST_F(GameStatesTest, FullScreenToggleAndTheMouseInIt)
{
    Start(false, false);
    MINMAXINFO info{};
    ASSERT_TRUE(Logic().OnGetMinMaxInfo(&info)); // a window that cannot be resized
    EXPECT_EQ(info.ptMinTrackSize.x, 800);
    EXPECT_EQ(info.ptMaxTrackSize.y, 600);
    float x = 0, y = 0;
    EXPECT_TRUE(Logic().MapToGame(123, 456, x, y));
    EXPECT_EQ(x, 123.0f);
    EXPECT_EQ(y, 456.0f);

    Logic().ToggleFullScreen();
    ASSERT_FALSE(Logic().m_pRenderer->IsWindowed());
    EXPECT_FALSE(Logic().OnGetMinMaxInfo(&info));
    const D3DVIEWPORT9& viewport = Logic().m_pRenderer->GetViewport();
    ASSERT_TRUE(Logic().MapToGame(viewport.X + viewport.Width / 2, viewport.Y + viewport.Height / 2, x, y));
    EXPECT_NEAR(x, 400.0f, 0.5f);
    EXPECT_NEAR(y, 300.0f, 0.5f);
    Logic().ToggleFullScreen();
    EXPECT_TRUE(Logic().m_pRenderer->IsWindowed());
    StopGame();
    EXPECT_EQ(m_folder.ConfigValue("WindowedScreenMode"), "1");
}
