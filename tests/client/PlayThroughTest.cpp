// The sample game played by the harness over the data the build made: a first start (the new player's
// name typed), the main menu's Play, the garden in its border window solved by clicks and a drag, with
// five quick empty clicks setting off the anti-click and the tree's line in a speech balloon, then the
// step script's movie (with its title), story book and map, the river left through the border's exit
// question; a second run of the game resumes the river, solves it, and goes on through the loading
// screen and the about window (its cobweb gone) to the bonus level, its closing line and the main menu.
// Screenshots at fixed frames are checked by their pixels and kept for people to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "GameHarness.h"
#include "client/UserProfile.h"
#include "platform/Utf16.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/GardenPlay.h"
#include "tools/contentbuild/SampleLevels.h"
#include "tools/contentbuild/WindowLayout.h"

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

// The script of the steps in time order (steps added by separate parts of a play fall into place).
std::string Script(std::vector<SStep> steps)
{
    std::stable_sort(steps.begin(), steps.end(), [](const SStep& a, const SStep& b) { return a.ms < b.ms; });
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

// How long a run may take before the game counts as hung: generous, since a loaded machine draws each
// simulated frame slowly.
constexpr int kRunTimeoutSeconds = 900;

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

// The tree's line: a click on the tree shows it in a speech balloon, a click anywhere closes it.
constexpr long long kBalloonShotMs = 11500;

std::vector<SStep> BalloonSteps()
{
    return {
        {10800, "click " + At(garden::TREE_X, garden::TREE_Y)},
        {kBalloonShotMs, "key F12"},
        {11700, "click 400 100"},
    };
}

// The colour of the dialog balloons.
constexpr std::uint32_t kBalloonColour = 0xFFF5D6;

// The balloon in the shot, found by its colour inside the box (left, top, right, bottom): its tail in the
// middle of its bottom edge. Below the frame's outline the tail's column is balloon-coloured further
// down than a column beside it (the tail points out of the frame); along the band of its top edge every
// pixel is the balloon's colour (no seam between the frame's tiles, no decoration on it).
void ExpectABalloonWithItsTailOutsideItsFrame(const Screenshot& shot, int x0, int y0, int x1, int y1)
{
    int left = x1, right = x0 - 1, top = y1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Near(shot.At(x, y), kBalloonColour, 10))
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y);
    ASSERT_GT(right - left, 200) << "a balloon in sight";
    const auto lowest = [&](int from, int to)
    {
        int bottom = -1;
        for (int x = from; x <= to; ++x)
            for (int y = top; y < y1; ++y)
                if (Near(shot.At(x, y), kBalloonColour, 10))
                    bottom = std::max(bottom, y);
        return bottom;
    };
    const int centre = (left + right) / 2;
    EXPECT_GE(lowest(centre - 20, centre + 20), lowest(left + 30, left + 60) + 10)
        << "the tail below the frame";
    int seams = 0;
    for (int y = top + 1; y < top + 7; ++y)
        for (int x = left + 14; x <= right - 14; ++x)
            seams += !Near(shot.At(x, y), kBalloonColour, 10);
    EXPECT_EQ(seams, 0) << "the top band whole";
}

// The extent across of the light title text of the movie window.
int TitleWidth(const Screenshot& shot)
{
    int left = 800, right = -1;
    for (int y = 12; y < 52; ++y)
        for (int x = 80; x < 720; ++x)
            if (Near(shot.At(x, y), contentbuild::TEXT_LIGHT & 0xFFFFFFu, 24))
                left = std::min(left, x), right = std::max(right, x);
    return right - left;
}

// The light threads of a cobweb about the about window's bonus button (the button's face left out).
int CobwebThreads(const Screenshot& shot)
{
    int threads = 0;
    for (int y = 358; y < 442; ++y)
        for (int x = 288; x < 512; ++x)
        {
            const bool blFace = x >= 308 && x < 492 && y >= 376 && y < 424;
            const std::uint32_t c = shot.At(x, y);
            threads += !blFace && (c >> 16 & 0xFF) > 0xB0 && (c >> 8 & 0xFF) > 0xB0 && (c & 0xFF) > 0xB0;
        }
    return threads;
}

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
    for (SStep& step : BalloonSteps())
        steps.push_back(std::move(step));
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
constexpr long long kClosingLineShotMs = 32500;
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
    steps.push_back({kClosingLineShotMs, "key F12"});
    steps.push_back({33000, "click 400 100"}); // the closing line read
    steps.push_back({kMenuShotMs, "key F12"});
    steps.push_back({38500, "close"});
    return Script(steps);
}

TEST_F(PlayThroughTest, FirstStartSolvesTheGardenThenPlaysTheStepsToTheRiverAndQuits)
{
    ASSERT_TRUE(m_copied);
    ASSERT_EQ(m_harness.Run(GardenScript(), kRunTimeoutSeconds), 0);
    EXPECT_EQ(m_folder.ConfigValue("CurUserProfile"), "Ann");

    // The garden in its border: Zub calm in the corner, the inventory empty where the key will lie.
    constexpr std::uint32_t kZubGreen = 0x58A070, kZubRed = 0xD86048, kKey = 0xD8B040;
    const Screenshot garden = Shot(kGardenShotMs, "01_garden");
    EXPECT_TRUE(Near(garden.At(kZubX, kZubY), kZubGreen, 8));
    EXPECT_FALSE(Near(garden.At(kKeyInInventoryX, kInventoryY), kKey, 40));
    // Five quick empty clicks: Zub turns red while the penalty runs.
    EXPECT_TRUE(Near(Shot(kAntiClickShotMs, "02_anticlick").At(kZubX, kZubY), kZubRed, 8));

    // The tree's line in its balloon, the tail pointing out of the frame.
    ExpectABalloonWithItsTailOutsideItsFrame(Shot(kBalloonShotMs, "02b_tree_balloon"), 150, 60, 700, 320);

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
    EXPECT_GT(TitleWidth(movie), 180) << "the movie's title, not its file name";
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
    ASSERT_EQ(m_harness.Run(ResumedRiverScript(), kRunTimeoutSeconds), 0);
    const Screenshot resumed = Shot(kResumedShotMs, "11_river_resumed");
    EXPECT_TRUE(Near(resumed.At(720, 265), 0xD8A830, 12)) << "the ferry bell";
    EXPECT_GT(WordsInTheISpySheet(resumed), 100) << "the list restored";
    const Screenshot found = Shot(kItemsFoundShotMs, "12_river_items_found");
    for (const river::SItem& item : river::ITEMS)
        EXPECT_FALSE(Near(found.At(static_cast<int>(item.x), static_cast<int>(item.y) + 4),
                          resumed.At(static_cast<int>(item.x), static_cast<int>(item.y) + 4), 24))
            << "the things left their places";
    EXPECT_EQ(WordsInTheISpySheet(found), 0) << "the list emptied";
    const Screenshot aboutWindow = Shot(kAboutShotMs, "13_about");
    EXPECT_TRUE(Near(aboutWindow.At(400, 300), 0x202C56, 12)) << "the about window's night";
    EXPECT_EQ(CobwebThreads(aboutWindow), 0) << "the cobweb torn away from the unlocked bonus level";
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
    // The bonus level's closing line, then the main menu.
    ExpectABalloonWithItsTailOutsideItsFrame(Shot(kClosingLineShotMs, "15b_closing_line"), 150, 150, 700,
                                             330);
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
