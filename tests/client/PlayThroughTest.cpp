// The sample game played by the harness over the data the build made: a first start (the new player's
// name typed), the main menu's Play, the garden in its border window solved by clicks and a drag, with
// five quick empty clicks setting off the anti-click, then the step script's movie, story book and map,
// the river left through the border's exit question; a second run of the game resumes the river, solves
// it, and goes on through the loading screen and the about window to the bonus level and the main menu.
// Screenshots at fixed frames are checked by their pixels and kept for people to look at.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ClientFixture.h"
#include "GameHarness.h"
#include "client/UserProfile.h"
#include "platform/Utf16.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GardenPlay.h"
#include "tools/contentbuild/SampleLevels.h"

using namespace ClientTest;
using MaterialTest::Near;
namespace garden = contentbuild::garden;
namespace river = contentbuild::river;
namespace about = contentbuild::about;

namespace
{

struct SStep
{
    long long ms;
    std::string input;
};

std::string At(float x, float y)
{
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

std::string Script(const std::vector<SStep>& steps)
{
    std::string script;
    for (const SStep& step : steps)
        script += std::to_string(step.ms) + " " + step.input + "\n";
    return script;
}

// The light pixels of the words in the border's I-spy sheet.
int WordsInTheISpySheet(const Screenshot& shot)
{
    return PixelsNear(shot, 314, 9, 556, 55, 0xFFFFFF, 48);
}

class PlayThroughTest : public HarnessTest
{
protected:
    PlayThroughTest() : HarnessTest("play")
    {
        m_copied = m_folder.CopyBuiltGame();
        m_folder.WriteConfig("WindowedScreenMode=1\nNotFirstTimeRun=1\n");
    }

    bool m_copied = false;
};

// The script's times (simulated ms): the garden has faded in by 8 s; the key is in the border's
// inventory 3.5 s after its click; the level ends 4.5 s after the last apple, then the movie runs and
// the book opens on the next chapter.
constexpr long long kGardenShotMs = 7900;
constexpr long long kAntiClickShotMs = 8500;
constexpr long long kKeyShotMs = 17000;
constexpr long long kOrchardShotMs = 22900;
constexpr long long kApplesPickedShotMs = 28000;
constexpr long long kMovieShotMs = 32000;
constexpr long long kBookShotMs = 44000;
constexpr long long kMapShotMs = 47000;
constexpr long long kRiverShotMs = 58000;
constexpr long long kExitShotMs = 61000;

// Where the key lies in the border's inventory (the apple silhouette takes the first cell).
constexpr int kKeyInInventoryX = 408, kInventoryY = 32;
// Zub's face in the border's corner: green, red while the anti-click penalty runs.
constexpr int kZubX = 44, kZubY = 40;

std::string GardenScript()
{
    const std::string gate = At(garden::GATE_X, garden::GATE_Y);
    std::vector<SStep> steps = {
        {2100, "click 400 300"}, // logo 2
        {2300, "click 400 300"}, // the intro
        {2600, "key Escape"},    // the intro skipped (the game has run before)
        {2800, "key Escape"},
        {3900, "text Ann"},
        {4100, "key Return"},
        {5200, "click " + At(400, 280)}, // "btn_play"
        {kGardenShotMs, "key F12"},
        // Five quick clicks on the empty sky.
        {8000, "click 400 150"},
        {8100, "click 400 150"},
        {8200, "click 400 150"},
        {8300, "click 400 150"},
        {8400, "click 400 150"},
        {kAntiClickShotMs, "key F12"},
        {12000, "click " + At(garden::DOOR_X, garden::DOOR_Y)}, // into the shed
        {13000, "click " + At(garden::KEY_X, garden::KEY_Y)},   // the key flies to the inventory
        {kKeyShotMs, "key F12"},
        {17100, "click 200 200"}, // back to the garden
        // The key dragged out of the border's inventory and dropped on the gate.
        {18000, "down " + At(kKeyInInventoryX, kInventoryY)},
        {18100, "move 500 300"},
        {18200, "move " + gate},
        {18300, "up " + gate},
        {18400, "click " + gate},
        {20500, "click 400 100"}, // the balloon closes
        {21000, "click " + gate}, // into the orchard
        {21100, "click " + gate},
        {kOrchardShotMs, "key F12"},
        {23000, "click " + At(garden::APPLE_X[0], garden::APPLE_Y)},
        {23400, "click " + At(garden::APPLE_X[1], garden::APPLE_Y)},
        {23800, "click " + At(garden::APPLE_X[2], garden::APPLE_Y)},
        {kApplesPickedShotMs, "key F12"},
        {kMovieShotMs, "key F12"},
        {kBookShotMs, "key F12"},
        {44500, "key Escape"}, // the book closes: the map step
        {kMapShotMs, "key F12"},
        {47100, "click 690 565"}, // the map's "Play": the river
        {kRiverShotMs, "key F12"},
        {60100, "click 787 32"}, // the border's "btn_exit"
        {kExitShotMs, "key F12"},
        {61100, "click 300 410"}, // "btn_yes": the level saved, the game quits
    };
    return Script(steps);
}

// The second run: the river resumed, its four things found and the bell rung; the level's end runs the
// loading screen into the about window, whose bonus button opens the lanterns; the third lit ends the
// bonus level in the main menu.
constexpr long long kResumedShotMs = 9000;
constexpr long long kItemsFoundShotMs = 15000;
constexpr long long kAboutShotMs = 24000;
constexpr long long kBonusShotMs = 29000;
constexpr long long kLanternsShotMs = 30600;
constexpr long long kMenuShotMs = 38000;

std::string ResumedRiverScript()
{
    std::vector<SStep> steps = {
        {2100, "click 400 300"},     {2300, "click 400 300"}, {2600, "key Escape"},
        {2800, "key Escape"},        {5200, "click 400 280"}, // "btn_play"
        {kResumedShotMs, "key F12"},
    };
    long long ms = 9100;
    for (const river::SItem& item : river::ITEMS)
        steps.push_back({ms += 300, "click " + At(item.x, item.y)});
    steps.push_back({kItemsFoundShotMs, "key F12"});
    steps.push_back({15500, "click " + At(river::BELL_X, river::BELL_Y)});
    steps.push_back({kAboutShotMs, "key F12"});
    steps.push_back({24500, "click 400 400"}); // "btn_bonus"
    steps.push_back({kBonusShotMs, "key F12"});
    ms = 29200;
    for (float x : about::LANTERN_X)
        steps.push_back({ms += 400, "click " + At(x, about::LANTERN_Y)});
    steps.push_back({kLanternsShotMs, "key F12"});
    steps.push_back({kMenuShotMs, "key F12"});
    steps.push_back({38500, "close"});
    return Script(steps);
}

TEST_F(PlayThroughTest, FirstStartSolvesTheGardenThenPlaysTheStepsToTheRiverAndQuits)
{
    ASSERT_TRUE(m_copied);
    ASSERT_EQ(m_harness.Run(GardenScript()), 0);
    EXPECT_EQ(m_folder.ConfigValue("CurUserProfile"), "Ann");

    // The garden in its border: Zub calm in the corner, the inventory empty where the key will lie.
    constexpr std::uint32_t kZubGreen = 0x58A070, kZubRed = 0xD86048, kKey = 0xD8B040;
    const Screenshot garden = Shot(kGardenShotMs, "01_garden");
    EXPECT_TRUE(Near(garden.At(kZubX, kZubY), kZubGreen, 8));
    EXPECT_FALSE(Near(garden.At(kKeyInInventoryX, kInventoryY), kKey, 40));
    // Five quick empty clicks: Zub turns red while the penalty runs.
    EXPECT_TRUE(Near(Shot(kAntiClickShotMs, "02_anticlick").At(kZubX, kZubY), kZubRed, 8));

    // The key in the border's inventory; dragged onto the gate it leaves it.
    const Screenshot key = Shot(kKeyShotMs, "03_key_in_inventory");
    EXPECT_TRUE(Near(key.At(kKeyInInventoryX, kInventoryY), kKey, 12));
    EXPECT_TRUE(Near(key.At(kZubX, kZubY), kZubGreen, 8));
    const Screenshot orchard = Shot(kOrchardShotMs, "04_orchard");
    EXPECT_FALSE(Near(orchard.At(kKeyInInventoryX, kInventoryY), kKey, 40));
    for (float x : garden::APPLE_X)
        EXPECT_TRUE(Near(orchard.At(static_cast<int>(x), static_cast<int>(garden::APPLE_Y) + 2),
                         garden::APPLE_COLOUR, 8));

    // The apples picked (none left on the grass), the level ends into the step movie, then the book.
    const Screenshot picked = Shot(kApplesPickedShotMs, "05_apples_picked");
    EXPECT_FALSE(Near(picked.At(static_cast<int>(garden::APPLE_X[0]), static_cast<int>(garden::APPLE_Y) + 2),
                      garden::APPLE_COLOUR, 40));
    const Screenshot movie = Shot(kMovieShotMs, "06_movie");
    EXPECT_TRUE(Near(movie.At(300, 430), 0xF6C68A, 12)) << "Zub's belly in the movie";
    EXPECT_TRUE(Near(movie.At(400, 100), 0x9CCBE8, 12)) << "the movie's sky";
    const Screenshot book = Shot(kBookShotMs, "07_book");
    EXPECT_TRUE(Near(book.At(600, 300), 0xF7EDD5, 8)) << "the book's page";

    // The map step rings the river, the next place; its Play loads the river in the border; the
    // border's exit question, answered Yes, ends the game (the script has no other way out).
    EXPECT_TRUE(Near(Shot(kMapShotMs, "08_map").At(500, 135), 0xFFD040, 12)) << "the ring round the river";
    const Screenshot river = Shot(kRiverShotMs, "09_river");
    EXPECT_TRUE(Near(river.At(720, 265), 0xD8A830, 12)) << "the ferry bell";
    EXPECT_TRUE(Near(river.At(400, 450), 0x2E6EA6, 12)) << "the water";
    EXPECT_GT(WordsInTheISpySheet(river), 100) << "the things to find, listed in the border";
    EXPECT_TRUE(Near(Shot(kExitShotMs, "10_exit_question").At(400, 220), 0xF0DFBB, 12))
        << "the question's panel";

    // A second run of the game: the main menu's Play resumes the river from its level and HUD saves;
    // the river solved, the about window opens its bonus level, whose three lanterns end the story.
    ASSERT_EQ(m_harness.Run(ResumedRiverScript()), 0);
    const Screenshot resumed = Shot(kResumedShotMs, "11_river_resumed");
    EXPECT_TRUE(Near(resumed.At(720, 265), 0xD8A830, 12)) << "the ferry bell";
    EXPECT_GT(WordsInTheISpySheet(resumed), 100) << "the list restored";
    const Screenshot found = Shot(kItemsFoundShotMs, "12_river_items_found");
    for (const river::SItem& item : river::ITEMS)
        EXPECT_FALSE(Near(found.At(static_cast<int>(item.x), static_cast<int>(item.y) + 4),
                          resumed.At(static_cast<int>(item.x), static_cast<int>(item.y) + 4), 24))
            << "the things left their places";
    EXPECT_EQ(WordsInTheISpySheet(found), 0) << "the list emptied";
    EXPECT_TRUE(Near(Shot(kAboutShotMs, "13_about").At(400, 300), 0x202C56, 12))
        << "the about window's night";
    constexpr std::uint32_t kUnlitLantern = 0x404858;
    const Screenshot bonus = Shot(kBonusShotMs, "14_bonus");
    const Screenshot lit = Shot(kLanternsShotMs, "15_lanterns_lit");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(
            Near(bonus.At(static_cast<int>(about::LANTERN_X[i]), static_cast<int>(about::LANTERN_Y) + 2),
                 kUnlitLantern, 12))
            << "lantern " << i << " dark";
    for (int i = 0; i < 2; ++i) // the third is still lighting up
        EXPECT_TRUE(
            Near(lit.At(static_cast<int>(about::LANTERN_X[i]), static_cast<int>(about::LANTERN_Y) + 2),
                 about::FLAME_COLOUR, 12))
            << "lantern " << i << " lit";
    EXPECT_TRUE(Near(Shot(kMenuShotMs, "16_main_menu").At(660, 330), 0xFED88F, 12)) << "the main menu's sun";

    // The final profile: the script stays on the about step, the book's bookmark on the river's chapter
    // with the about step's three chapters open, the map has visited the garden and the river.
    CUserProfile::SetUserFolder(Utf8ToUtf16(m_folder.UserFolder().string() + "/").c_str());
    std::unique_ptr<CUserProfile> ann(CUserProfile::LoadByName(u"Ann"));
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->m_nStep, 6);
    EXPECT_EQ(ann->m_bookMark.m_nChapter, 1); // counted from 0
    EXPECT_EQ(ann->m_bookMark.m_nChapters, 3);
    EXPECT_EQ(ann->m_dwVisitedLocations, 3u);
    EXPECT_TRUE(ann->m_blStoryFinished);
    EXPECT_TRUE(ann->m_blBonusDone);
}

} // namespace

// A termination signal while the options' loop runs over the garden: the level is saved, without the
// exit question nobody could answer, and the game ends normally.
TEST_F(PlayThroughTest, ATerminationSignalWithTheOptionsOpenSavesTheLevelAndEnds)
{
    ASSERT_TRUE(m_copied);
    constexpr long long kOptionsShotMs = 9000;
    const pid_t game = m_harness.Start(Script({
        {2100, "click 400 300"},
        {2300, "click 400 300"},
        {2600, "key Escape"},
        {2800, "key Escape"},
        {3900, "text Ann"},
        {4100, "key Return"},
        {5200, "click " + At(400, 280)}, // "btn_play": the garden
        {kGardenShotMs, "key Escape"},   // the options over the level
        {kOptionsShotMs, "key F12"},
    }));
    ASSERT_GT(game, 0);
    while (m_harness.ScreenshotAt(kOptionsShotMs).width == 0)
    {
        ASSERT_EQ(::waitpid(game, nullptr, WNOHANG), 0) << "the game ended before its options opened";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(game, SIGTERM);
    EXPECT_EQ(GameHarness::Wait(game), 0);
    EXPECT_EQ(m_folder.ConfigValue("CurUserProfile"), "Ann");
    bool saved = false;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.UserFolder()))
    {
        const std::string name = entry.path().filename().string();
        saved = saved || (name.starts_with("userlevel_") && name.ends_with("_L_garden.glv2"));
    }
    EXPECT_TRUE(saved) << "no save of the garden";
}
