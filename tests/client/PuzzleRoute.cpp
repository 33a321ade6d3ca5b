/*
 * Fixture helpers that play a built game's puzzle level as a player would. SetUp copies the built
 * game, finds the step of "game.map" that plays the level, and saves the profile "Ann" on that
 * step. StartLevel then clicks from the logos through the main menu into the level. RunFor
 * advances the simulated clock one tick at a time, updating, rendering and mixing the null audio.
 * Every helper drives frames through RunFor, and pointer input goes through Send as timed window
 * events. The scene checks combine RunUntil with the active frame's name and screenshots, so they
 * need a loaded level.
 */
#include "PuzzleRoute.h"

#include <cmath>
#include <memory>

#include "client/UserProfile.h"
#include "core/GFile.h"
#include "core/StrLocTable.h"
#include "level/TimeredLogicVariable.h"
#include "platform/AudioOutput.h"
#include "platform/BassDevice.h"
#include "platform/TestClock.h"
#include "platform/TestInput.h"
#include "platform/Utf16.h"
#include "platform/WinWindow.h"
#include "render/GERenderer.h"
#include "render/MaterialTestFixture.h"

using namespace GE20;

namespace ClientTest
{

namespace
{

// The main menu's "btn_play", the first of its column of buttons.
constexpr float kMenuPlayX = 400.0f, kMenuPlayY = 280.0f;
// Where a click lands to skip a logo or the intro: the middle of the window.
constexpr float kMiddleX = 400.0f, kMiddleY = 300.0f;
// With TICK at 0.02 s, one frame moves the test clock 20,000,000 ns, which is 20 ms.
constexpr long long kNsPerSecond = 1000000000LL;
// The mixer's frames a second.
constexpr float kMixRate = 44100.0f;
// The box of the scene's rule across the top, below the border's bar.
constexpr int kRuleLeft = 140, kRuleTop = 100, kRuleRight = 660, kRuleBottom = 145;

} // namespace

// Counts pixel pairs within the tolerance and divides by the box's area, so 90 alike out of 100
// gives 0.9.
float SameArea(const Screenshot& a, int ax, int ay, const Screenshot& b, int bx, int by, int w, int h,
               int tolerance)
{
    int same = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            same += MaterialTest::Near(a.At(ax + x, ay + y), b.At(bx + x, by + y), tolerance) ? 1 : 0;
    // An empty box gives 0 instead of dividing by zero.
    return w > 0 && h > 0 ? static_cast<float>(same) / static_cast<float>(w * h) : 0.0f;
}

PuzzleRouteTest::PuzzleRouteTest(const char16_t* pszLevelFile,
                                 std::span<const contentbuild::SGamesScene> scenes, std::string shotPrefix)
    : m_pszLevelFile(pszLevelFile), m_scenes(scenes), m_shotPrefix(std::move(shotPrefix))
{
}

void PuzzleRouteTest::SetUp()
{
    // Sound goes to the null output so RunFor can mix it frame by frame; TearDown turns this off
    // again.
    BassDevice_SetForceNullOutput(true);
    ASSERT_TRUE(m_folder.CopyBuiltGame());
    // The step script as the game will read it.
    Held<CStrLocTable> steps(new CStrLocTable());
    CGFile file;
    ASSERT_TRUE(file.Open(Utf8ToUtf16((m_folder.Gfx() / "game.map").string()).c_str(), GENERIC_READ));
    ASSERT_TRUE(steps->ReadText(file, false, false));
    // StepOfLevel must read the same step script the game will follow, so Ann's step matches the
    // level the menu's Play opens.
    m_nStep = StepOfLevel(*steps.get(), m_pszLevelFile);
    ASSERT_GE(m_nStep, 0) << "no step plays the level";
    // An 800 x 600 window; the game has run before, so a click skips the logos and the intro.
    m_folder.WriteConfig("WindowedScreenMode=1\nNotFirstTimeRun=1\nCurUserProfile=Ann\n");
    // "Ann", written by the game's own profile code, on that step.
    CUserProfile::SetUserFolder(Utf8ToUtf16(m_folder.UserFolder().string() + "/").c_str());
    // The profile is written by the game's own code into the user folder set just above. FreeList
    // then drops the loaded profiles so the started game reads Ann back from disk.
    std::unique_ptr<CUserProfile> ann(CUserProfile::Create(u"Ann"));
    ASSERT_NE(ann, nullptr);
    ann->m_nStep = m_nStep;
    ASSERT_TRUE(ann->Save(nullptr));
    CUserProfile::FreeList();
}

void PuzzleRouteTest::TearDown()
{
    StopGame();
    BassDevice_SetForceNullOutput(false);
}

// Walks steps 0 to num_steps-1, reading keys such as "3_step_cmd" and "3_step_data". It returns
// the first step whose command is "level" and whose data equals the file. Steps missing either
// string are skipped.
int PuzzleRouteTest::StepOfLevel(const CStrLocTable& steps, const char16_t* pszLevelFile)
{
    for (int n = 0; n < steps.GetInt(u"num_steps", 0); ++n)
    {
        const std::u16string key = Utf8ToUtf16(std::to_string(n));
        const WCHAR* command = steps.GetString((key + u"_step_cmd").c_str());
        const WCHAR* data = steps.GetString((key + u"_step_data").c_str());
        if (command && data && std::u16string_view(command) == u"level" &&
            std::u16string_view(data) == pszLevelFile)
            return n;
    }
    return -1;
}

void PuzzleRouteTest::StartLevel()
{
    StartGame();
    ASSERT_NE(g_pMainLogic, nullptr);
    ASSERT_NE(Logic().m_pProfile, nullptr) << "Ann is the current player";
    // The logos and the intro clicked away, as a returning player does.
    ASSERT_TRUE(RunUntil(
        [&]
        {
            // Each frame not yet on the main menu gets one click in the middle with no trailing
            // frames, because RunUntil runs the next frame itself.
            if (Logic().m_nState == EGS_MainMenu)
                return true;
            Click(kMiddleX, kMiddleY, 0.0f);
            return false;
        },
        30.0f))
        << "the main menu, state " << Logic().m_nState;
    // Half a second (25 frames) on the menu before Play is clicked.
    RunFor(0.5f);
    Click(kMenuPlayX, kMenuPlayY);
    ASSERT_TRUE(RunUntil([&] { return Logic().m_nState == EGS_Level && Logic().m_pLevel; }, 10.0f))
        << "the level, state " << Logic().m_nState;
    // Comparing as UTF-8 lets gtest print both names when they differ.
    ASSERT_EQ(Utf16ToUtf8(Level().GetLevelName().GetText()), Utf16ToUtf8(m_pszLevelFile));
    RunFor(0.5f);
    ASSERT_EQ(ActiveFrameName(), Utf16ToUtf8(m_scenes[0].frame));
}

// ---- Frames and input -------------------------------------------------------------------------------

void PuzzleRouteTest::RunFor(float fSeconds)
{
    // Rounds to whole ticks and runs at least one: 0.5 s gives 25 frames, while 0.001 s still
    // gives 1.
    const int nFrames = std::max(1, static_cast<int>(std::lround(fSeconds / TICK)));
    for (int i = 0; i < nFrames; ++i)
    {
        // Messages are read first so input sent since the last frame reaches this frame's update.
        ReadMessages();
        // The simulated clock moves with the frames, as the main loop's frame clock measures them.
        TestClock_Advance(static_cast<LONGLONG>(TICK * kNsPerSecond));
        Logic().Update(TICK);
        Logic().Render();
        // Mixes 44100 × 0.02 = 882 frames each tick, so sounds last as many frames as their
        // length.
        if (NullAudioOutput* pOut = BassDevice_GetNullOutput())
            pOut->mix(static_cast<std::size_t>(kMixRate * TICK));
    }
}

void PuzzleRouteTest::Send(const std::string& verb, float x, float y)
{
    int wx = 0, wy = 0;
    ToWindow(x, y, wx, wy);
    // A script line like "1240 down 400 300": the clock's elapsed milliseconds, the verb and the
    // window pixels from ToWindow.
    const std::string line = std::to_string(TestClock_ElapsedMs()) + " " + verb + " " + std::to_string(wx) +
                             " " + std::to_string(wy) + "\n";
    ASSERT_TRUE(TestInput_SetScript(line));
    ReadMessages();
    // The script must be fully consumed by this read; the ASSERTs only end this helper, not the
    // calling test.
    ASSERT_EQ(TestInput_Pending(), 0) << "the window did not take " << line;
}

void PuzzleRouteTest::MoveTo(float x, float y)
{
    Send("move", x, y);
}

void PuzzleRouteTest::Press(float x, float y)
{
    Send("down", x, y);
}

void PuzzleRouteTest::Release(float x, float y)
{
    Send("up", x, y);
}

void PuzzleRouteTest::Click(float x, float y, float fThen)
{
    MoveTo(x, y);
    // A frame between move, press and release lets the game see hover, then the held button, as a
    // hand's click would.
    RunFor(TICK);
    Press(x, y);
    RunFor(TICK);
    Release(x, y);
    if (fThen > 0.0f)
        RunFor(fThen);
}

void PuzzleRouteTest::RightClick(float x, float y, float fThen)
{
    MoveTo(x, y);
    RunFor(TICK);
    Send("rdown", x, y);
    RunFor(TICK);
    Send("rup", x, y);
    if (fThen > 0.0f)
        RunFor(fThen);
}

void PuzzleRouteTest::Drag(float x0, float y0, float x1, float y1, int nSteps, float fThen)
{
    MoveTo(x0, y0);
    RunFor(TICK);
    Press(x0, y0);
    RunFor(TICK);
    // The i/nSteps steps end exactly on (x1, y1): with the default 6, t runs 1/6, 2/6 … 1. A count
    // of 0 or less skips the moves, and with them the division.
    for (int i = 1; i <= nSteps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(nSteps);
        MoveTo(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
        RunFor(TICK);
    }
    Release(x1, y1);
    if (fThen > 0.0f)
        RunFor(fThen);
}

// ---- What the player sees ---------------------------------------------------------------------------

Screenshot PuzzleRouteTest::Shot(const std::string& name)
{
    return TakeScreenshot(m_shotPrefix + name);
}

std::string PuzzleRouteTest::ActiveFrameName()
{
    // An empty name stands for no level or no active frame, and never equals a scene's frame.
    if (!Logic().m_pLevel)
        return "";
    Held<CGLevelFrame> frame(Level().GetActiveFrame());
    return frame ? Utf16ToUtf8(frame->GetName()) : "";
}

CGLevelObject* PuzzleRouteTest::GameObject(int nScene)
{
    const contentbuild::SGamesScene& scene = m_scenes[static_cast<std::size_t>(nScene)];
    Held<CGLevelFrame> root(Level().GetRootFrame());
    Held<CGLevelFrame> frame(root ? root->FindFrameByPath(scene.path) : nullptr);
    CGLevelObject* pGame = frame ? frame->FindObject(scene.game) : nullptr;
    // The Held is kept in m_held, which lives as long as the fixture, alongside the raw pointer
    // handed to the test.
    m_held.emplace_back(pGame);
    return pGame;
}

void PuzzleRouteTest::ExpectScene(int nScene)
{
    const std::string frame = Utf16ToUtf8(m_scenes[static_cast<std::size_t>(nScene)].frame);
    EXPECT_TRUE(RunUntil([&] { return ActiveFrameName() == frame; }, 1.0f))
        << "the scene " << frame << ", not " << ActiveFrameName();
}

bool PuzzleRouteTest::IsSceneLeft(int nScene)
{
    const std::string frame = Utf16ToUtf8(m_scenes[static_cast<std::size_t>(nScene)].frame);
    // A non-negative level-complete timer, or a state other than EGS_Level, also counts as left,
    // which covers the last scene.
    return ActiveFrameName() != frame || Logic().m_fLevelCompleteTimer >= 0.0f ||
           Logic().m_nState != EGS_Level;
}

bool PuzzleRouteTest::SkipScene(int nScene)
{
    // The skip button fills while the scene is shown; a click before it is ready does nothing.
    return RunUntil(
        [&]
        {
            if (IsSceneLeft(nScene))
                return true;
            // Each try runs about one second after the click, so the button is tried roughly once
            // a second until GAMES_SKIP_DELAY + 3 s has passed.
            Click(contentbuild::SKIP_X, contentbuild::SKIP_Y, 1.0f);
            return false;
        },
        contentbuild::GAMES_SKIP_DELAY + 3.0f);
}

void PuzzleRouteTest::ExpectSceneLeft(int nScene)
{
    const std::string frame = Utf16ToUtf8(m_scenes[static_cast<std::size_t>(nScene)].frame);
    CGLevelObject* pGame = GameObject(nScene);
    bool blGameShown = pGame != nullptr;
    const auto left = [&]
    {
        const bool blLeft = IsSceneLeft(nScene);
        // Sampled on every frame the scene stays: one frame where the game is hidden, not plainly
        // visible, or not at scale exactly 1 clears it for good.
        if (!blLeft && pGame)
            blGameShown = blGameShown && (pGame->m_nFlags & GELEVOBJ_SHOWN_FLAGS) == EGLevObjFlag_Visible &&
                          pGame->GetCurScale() == 1.0f;
        return blLeft;
    };
    // The won scene stays on the screen a moment, its game shown solved, before the next replaces it.
    EXPECT_EQ(ActiveFrameName(), frame) << "the won scene was replaced at once";
    if (RunUntil(left, contentbuild::GAMES_SOLVED_PAUSE + 1.0f))
    {
        EXPECT_TRUE(blGameShown) << "the game of " << frame
                                 << " hidden, fading or grown while its scene stayed";
        return;
    }
    // After reporting the failure, the skip button leaves the scene so the later scenes can still
    // be played and checked.
    ADD_FAILURE() << "the scene " << frame << " was not won by play";
    EXPECT_TRUE(SkipScene(nScene)) << "the scene " << frame << " not left by its skip button either";
}

Screenshot PuzzleRouteTest::ShotAsTheWonSceneEnds(int nScene)
{
    const contentbuild::SGamesScene& scene = m_scenes[static_cast<std::size_t>(nScene)];
    const std::string frame = Utf16ToUtf8(scene.frame);
    Held<CGLevelFrame> root(Level().GetRootFrame());
    Held<CGLevelFrame> sceneFrame(root ? root->FindFrameByPath(scene.path) : nullptr);
    Held<CGBasicLogicVariable> variable(
        sceneFrame ? sceneFrame->FindLogicVariable(contentbuild::SolvedPauseVariable(scene).c_str())
                   : nullptr);
    // A missing variable, or one of another type, leaves pPause null; the expectation reports it
    // and the wait is skipped.
    auto* pPause = dynamic_cast<CGTimeredLogicVariable*>(variable.get());
    EXPECT_TRUE(pPause && pPause->m_blValue)
        << "the moment the won scene " << frame << " stays is not counted";
    MoveTo(AWAY_X, AWAY_Y);
    if (pPause)
        RunUntil([&]
                 { return !pPause->m_blValue || pPause->GetElapsed() >= pPause->GetDelay() - 3.0f * TICK; },
                 contentbuild::GAMES_SOLVED_PAUSE);
    EXPECT_EQ(ActiveFrameName(), frame) << "the won scene left before its moment was over";
    return Shot("won_" + frame);
}

void PuzzleRouteTest::ExpectNextSceneShown(int nScene, Screenshot& last)
{
    // The previous scene must be left first; only then can the new one's rule be compared with the
    // last screenshot.
    ExpectSceneLeft(nScene - 1);
    ExpectScene(nScene);
    MoveTo(AWAY_X, AWAY_Y);
    RunFor(0.2f);
    const std::string frame = Utf16ToUtf8(m_scenes[static_cast<std::size_t>(nScene)].frame);
    Screenshot shown = Shot(std::to_string(nScene) + "_" + frame);
    // The rule box is 520 × 45 pixels; more than 300 changed pixels means a different rule was
    // drawn there.
    EXPECT_GT(ChangedPixels(last, shown, kRuleLeft, kRuleTop, kRuleRight, kRuleBottom), 300)
        << "the rule of " << frame << " in the rule box";
    // The new shot becomes the baseline for the next scene's comparison.
    last = std::move(shown);
}

void PuzzleRouteTest::ExpectNextStep(float fSeconds)
{
    ExpectSceneLeft(static_cast<int>(m_scenes.size()) - 1);
    const std::string level = Utf16ToUtf8(m_pszLevelFile);
    const bool moved = RunUntil(
        [&]
        {
            // Moving on means the profile's step is exactly one past Ann's and a level with a
            // different name is loaded and playing.
            return Logic().m_pProfile && Logic().m_pProfile->m_nStep == m_nStep + 1 &&
                   Logic().m_nState == EGS_Level && Logic().m_pLevel &&
                   Utf16ToUtf8(Level().GetLevelName().GetText()) != level;
        },
        fSeconds);
    EXPECT_TRUE(moved) << "the next step's level, step "
                       << (Logic().m_pProfile ? Logic().m_pProfile->m_nStep : -1) << ", state "
                       << Logic().m_nState;
}

} // namespace ClientTest
