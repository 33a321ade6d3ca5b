// The sample game played by the harness over the data the build made: a first start (the new player's
// name typed), the main menu's Play, the garden in its border window solved by clicks (the key taken,
// then clicked in the inventory and on the gate) after the hint, full, marked the shed's door, with five
// quick empty clicks setting off the anti-click and the tree's line in a speech balloon, then the step
// script's movie (with its title), story book and map, the river left through the border's exit
// question; a second run of the game resumes the river, solves it, and goes on through the loading
// screen, the map on to the tower and its four puzzles, the second mini-game level (each scene left by
// its skip button as soon as the button is ready), the third played by its buttons (lever, lamps and
// dice; the rings and the bells skipped), the fourth to sixth skipped scene by scene, and the about
// window (its cobweb gone) to the bonus level, its closing line and the main menu.
// Screenshots at fixed frames are checked by their pixels and kept for people to look at; the cursor
// the player sees is checked by the pictures the device traced.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include "tools/contentbuild/WindowLayout.h"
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
#include "platform/ImageCodec.h"
#include "platform/TestCursorTrace.h"
#include "platform/Utf16.h"
#include "render/MaterialTestFixture.h"
#include "tools/common/WholeFile.h"
#include "tools/contentbuild/GamesLevel3Content.h"
#include "tools/contentbuild/GamesLevelContent.h"
#include "tools/contentbuild/GardenPlay.h"
#include "tools/contentbuild/SampleLevels.h"
#include "tools/contentbuild/SceneObjectContent.h"
#include "tools/contentbuild/StartupData.h"

using namespace ClientTest;
using MaterialTest::Near;
namespace garden = contentbuild::garden;
namespace river = contentbuild::river;
namespace about = contentbuild::about;
namespace games1 = contentbuild::games1;
namespace games3 = contentbuild::games3;
namespace startup = contentbuild::startup;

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

// The pixels of the box around the point that a later screenshot shows much brighter: a hint marker's
// glow.
int BrightenedPixels(const Screenshot& before, const Screenshot& after, int x, int y, int half)
{
    int count = 0;
    for (int py = y - half; py < y + half; ++py)
        for (int px = x - half; px < x + half; ++px)
            count += Brightness(after.At(px, py)) > Brightness(before.At(px, py)) + 90 ? 1 : 0;
    return count;
}

class PlayThroughTest : public HarnessTest
{
protected:
    PlayThroughTest() : HarnessTest("play")
    {
        m_copied = m_folder.CopyBuiltGame();
        m_folder.WriteConfig("WindowedScreenMode=1\nNotFirstTimeRun=1\n");
    }

    // The fingerprint of the cursor picture of the cursor table's id, as the device takes it.
    std::uint32_t CursorPicture(const char16_t* pszID)
    {
        for (const startup::SCursor& cursor : startup::CURSORS)
            if (std::u16string_view(cursor.id) == pszID)
            {
                std::string file = Utf16ToUtf8(cursor.file);
                std::replace(file.begin(), file.end(), '\\', '/');
                const std::string bytes = toolkit::ReadWholeFile((m_folder.Gfx() / file).string());
                DecodedImage image;
                if (!DecodeImage(bytes.data(), bytes.size(), image))
                    return 0;
                return TestCursorTrace_Fingerprint(image.bgra.data(), image.width, image.height,
                                                   static_cast<std::size_t>(image.width) * 4);
            }
        return 0;
    }

    // The garden's guidance as the first run met it (defined with the script's times).
    void CheckGardenGuidance(const Screenshot& garden);
    void CheckOrchard(const Screenshot& orchard);
    // The tower as the second run met it (defined with the script's times).
    void CheckTower(const Screenshot& river);
    // The third to sixth mini-game levels, after the second's last scene.
    void CheckLaterMiniGameLevels(const Screenshot& games2);

    bool m_copied = false;
};

// The script's times (simulated ms): the garden has faded in by 8 s; the border's hint button, filling
// for 50 s from the level's start, is full by 57 s, and its hint marks the shed's door; the key is in the
// border's inventory 3.5 s after its click; the level ends 4.5 s after the last apple, then the movie
// runs and the book opens on the next chapter.
constexpr long long kGardenShotMs = 7900;
constexpr long long kAntiClickShotMs = 8500;
constexpr long long kTargetsShotMs = 14200;
constexpr long long kOverDoorMs = 15100;
constexpr long long kHintFullShotMs = 57000;
constexpr long long kHintShotMs = 58500;
constexpr long long kShedShotMs = 60200;
constexpr long long kOverKeyMs = 60150;
constexpr long long kKeyShotMs = 64000;
constexpr long long kCarryingOverGateMs = 65250;
constexpr long long kKeyUsedMs = 65350;
constexpr long long kGateOpenShotMs = 66000;
constexpr long long kOrchardShotMs = 69900;
constexpr long long kOrchardTargetsShotMs = 72000;
constexpr long long kTwoApplesShotMs = 73800;
constexpr long long kApplesPickedShotMs = 79000;
constexpr long long kMovieShotMs = 83000;
constexpr long long kBookShotMs = 95000;
constexpr long long kMapShotMs = 98000;
constexpr long long kRiverShotMs = 109000;
constexpr long long kExitShotMs = 112000;

// Where the key lies in the border's inventory (the apple silhouette takes the first cell).
constexpr int kKeyInInventoryX = 408, kInventoryY = 32;
// Zub's face in the border's corner: green, red while the anti-click penalty runs.
constexpr int kZubX = 44, kZubY = 40;
// The border's hint button, a point of its face beside the "?" sign, and its faces' colours: grey while
// it fills, gold once full.
constexpr int kHintX = 594, kHintY = 32, kHintFaceX = 608, kHintFaceY = 40;
constexpr std::uint32_t kHintGrey = 0x8A8278, kHintGold = 0xE0B040;
// The targets panel's tab, all of it below the border's bar, and the panel's text area.
constexpr int kTargetsTabX = 624, kTargetsTabY = 80;
constexpr std::uint32_t kTargetsTab = 0xE0C890, kTargetsInk = 0x2A1E12;
constexpr int kTargetsLeft = 557, kTargetsTop = 70, kTargetsRight = 779, kTargetsBottom = 180;

int TargetInk(const Screenshot& shot)
{
    return PixelsNear(shot, kTargetsLeft, kTargetsTop, kTargetsRight, kTargetsBottom, kTargetsInk, 40);
}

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
    const std::string door = At(garden::DOOR_X, garden::DOOR_Y);
    const std::string tab = At(kTargetsTabX, kTargetsTabY);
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
        // The targets panel pulled down by its tab once the penalty is over, then the pointer over the
        // shed's door.
        {13000, "move " + tab},
        {13100, "move " + At(kTargetsTabX + 10, kTargetsTabY)},
        {kTargetsShotMs, "key F12"},
        {15000, "move " + door},
        {15300, "move 300 200"},
        // The hint, full, marks the door.
        {kHintFullShotMs, "key F12"},
        {57100, "click " + At(kHintX, kHintY)},
        {kHintShotMs, "key F12"},
        {59000, "click " + door}, // into the shed
        {kShedShotMs, "key F12"},
        {60100, "move " + At(garden::KEY_X, garden::KEY_Y)},
        {60300, "click " + At(garden::KEY_X, garden::KEY_Y)}, // the key flies to the inventory
        {kKeyShotMs, "key F12"},
        {64100, "click " + At(garden::SHED_CLOSE_X, garden::SHED_CLOSE_Y)}, // the close-up's close button
        // The key clicked in the border's inventory, then on the gate.
        {65000, "click " + At(kKeyInInventoryX, kInventoryY)},
        {65100, "move 500 300"},
        {65200, "move " + gate},
        {65300, "click " + gate},
        {kGateOpenShotMs, "key F12"},
        {67500, "click 400 100"}, // the balloon closes
        {68000, "click " + gate}, // into the orchard
        {kOrchardShotMs, "key F12"},
        {70000, "move " + tab},
        {70100, "move " + At(kTargetsTabX + 10, kTargetsTabY)},
        {kOrchardTargetsShotMs, "key F12"},
        {73100, "move 400 560"},
    };
    long long ms = 73200;
    for (int i = 0; i < garden::APPLE_COUNT; ++i, ms += 400)
    {
        steps.push_back({ms, "click " + At(garden::APPLE_X[i], garden::APPLE_Y)});
        if (i == 1)
            steps.push_back({kTwoApplesShotMs, "key F12"});
    }
    for (const SStep& step : std::vector<SStep>{
             {kApplesPickedShotMs, "key F12"},
             {kMovieShotMs, "key F12"},
             {kBookShotMs, "key F12"},
             {95500, "key Escape"}, // the book closes: the map step
             {kMapShotMs, "key F12"},
             {98100, "click 690 565"}, // the map's "Play": the river
             {kRiverShotMs, "key F12"},
             {111100, "click 787 32"}, // the border's "btn_exit"
             {kExitShotMs, "key F12"},
             {112100, "click 300 410"}, // "btn_yes": the level saved, the game quits
         })
        steps.push_back(step);
    for (SStep& step : BalloonSteps())
        steps.push_back(std::move(step));
    return Script(steps);
}

// The gate drawn with the orchard behind it, the targets tab in sight and its panel listing the three
// targets, fewer as the garden goes on; the cursor over the door and the key, and the carrying cursor
// gone as soon as the key was used; the hint filling, then marking the door; the shed's close button.
void PlayThroughTest::CheckGardenGuidance(const Screenshot& garden)
{
    const int gateX = static_cast<int>(garden::GATE_X), gateY = static_cast<int>(garden::GATE_Y);
    EXPECT_TRUE(Near(garden.At(gateX - 7, gateY - 8), garden::GATE_LOCK_COLOUR, 24)) << "the gate's lock";
    EXPECT_TRUE(Near(garden.At(gateX - 30, gateY + 40), garden::GATE_WOOD_COLOUR, 24)) << "a bar of the gate";
    EXPECT_TRUE(Near(garden.At(gateX - 20, gateY + 40), 0x6A9A40, 32)) << "the orchard's grass between bars";
    EXPECT_TRUE(Near(garden.At(kTargetsTabX, kTargetsTabY), kTargetsTab, 16))
        << "the targets tab below the bar";
    EXPECT_TRUE(Near(garden.At(kHintFaceX, kHintFaceY), kHintGrey, 24)) << "the hint button filling";

    const Screenshot targets = Shot(kTargetsShotMs, "02b_garden_targets");
    const int threeTargets = TargetInk(targets);
    EXPECT_GT(threeTargets, 150) << "the garden's targets listed";
    const Screenshot orchardTargets = Shot(kOrchardTargetsShotMs, "04b_orchard_targets");
    const int oneTarget = TargetInk(orchardTargets);
    EXPECT_GT(oneTarget, 40) << "the apples still to pick";
    EXPECT_LT(oneTarget * 3, threeTargets * 2) << "the shed and the gate done";

    const std::uint32_t use = CursorPicture(startup::USE_CURSOR), take = CursorPicture(startup::TAKE_CURSOR);
    const std::uint32_t carrying = CursorPicture(u"drag_object"), plain = CursorPicture(u"default");
    ASSERT_NE(use, 0u);
    EXPECT_EQ(m_harness.CursorAt(kOverDoorMs), use) << "over the shed's door";
    EXPECT_EQ(m_harness.CursorAt(kOverDoorMs + 300), plain) << "over the sky";
    EXPECT_EQ(m_harness.CursorAt(kOverKeyMs), take) << "over the key";
    EXPECT_EQ(m_harness.CursorAt(kCarryingOverGateMs), carrying) << "the key on the cursor";
    // The key used: at once no more the carrying cursor; the balloon saying that the gate is open
    // stands under the pointer, waiting for the next click.
    EXPECT_EQ(m_harness.CursorAt(kKeyUsedMs), plain) << "the key used";

    const Screenshot full = Shot(kHintFullShotMs, "02c_hint_full");
    EXPECT_TRUE(Near(full.At(kHintFaceX, kHintFaceY), kHintGold, 24)) << "the hint button full";
    const Screenshot hint = Shot(kHintShotMs, "02d_hint_marks_the_door");
    EXPECT_GT(
        BrightenedPixels(full, hint, static_cast<int>(garden::DOOR_X), static_cast<int>(garden::DOOR_Y), 40),
        30)
        << "the hint's marker on the shed's door";
    const Screenshot shed = Shot(kShedShotMs, "02e_shed");
    EXPECT_TRUE(
        Near(shed.At(static_cast<int>(garden::SHED_CLOSE_X) + 10, static_cast<int>(garden::SHED_CLOSE_Y) + 2),
             0xB83A2A, 24))
        << "the close-up's close button";
    Shot(kGateOpenShotMs, "03b_gate_opened");
}

// The orchard's texts and counter clear of the bar, the counter in dark figures counting each apple.
void PlayThroughTest::CheckOrchard(const Screenshot& orchard)
{
    const int counterX = static_cast<int>(contentbuild::ORCHARD_COUNTER_X);
    const int counterY = static_cast<int>(contentbuild::ORCHARD_COUNTER_Y);
    EXPECT_TRUE(Near(orchard.At(counterX, counterY), garden::APPLE_COLOUR, 24)) << "the counter's apple";
    const int counterText[4] = {counterX, counterY, counterX + 90, counterY + 50};
    EXPECT_GT(
        PixelsNear(orchard, counterText[0], counterText[1], counterText[2], counterText[3], 0x3A1E0A, 40), 20)
        << "the counter's dark figures";
    const Screenshot two = Shot(kTwoApplesShotMs, "04c_two_apples_picked");
    EXPECT_GT(
        ChangedPixels(orchard, two, counterText[0] + 20, counterText[1], counterText[2], counterText[3]), 20)
        << "the counter moved";
    // The message box's cream, its top edge below the bar.
    const int bar = static_cast<int>(contentbuild::BORDER_BAR_HEIGHT);
    EXPECT_EQ(PixelsNear(orchard, 200, bar, 420, bar + 4, 0xFEEFD3, 16), 0) << "no message at the bar's edge";
    EXPECT_GT(PixelsNear(orchard, 200, bar, 420, bar + 40, 0xFEEFD3, 16), 1000)
        << "the message below the bar";
}

// The second run: the river resumed, its four things found and the bell rung; the level's end runs the
// loading screen into the map, which moves on to the tower; its Play opens the tower's puzzles, a scene
// a game, each left by its skip button once the button has filled (the triplets' and the catalogue's
// buttons open the next scene and end the level themselves, those games never skip); the level's end
// opens the second mini-game level, skipped through the same way, then the third to sixth, and the last's
// end the about window, whose bonus button opens the lanterns; the third lit ends the bonus level in the
// main menu.
constexpr long long kResumedShotMs = 9000;
constexpr long long kItemsFoundShotMs = 15000;
constexpr long long kTowerMapShotMs = 19400;
constexpr long long kTowerPlayMs = 19500;
// A scene's skip button is ready once it has filled three quarters of its 10 s, from a tenth: 6.5 s
// after the scene opened (the first scene's count starts while the level fades in).
constexpr long long kFirstSkipMs = kTowerPlayMs + 8500;
constexpr long long kNextSkipMs = 7000;
constexpr int kSceneCount = static_cast<int>(std::size(games1::SCENES));
// The time the scene's skip button is clicked; its screenshot is taken just before.
constexpr long long SkipMs(int nScene)
{
    return kFirstSkipMs + nScene * kNextSkipMs;
}
constexpr long long kOverFifteenMs = kFirstSkipMs - 300;
// What the tower added to the second run, after which it goes on as before the tower was a step.
constexpr long long kTowerMs = 33000;
// The second mini-game level follows the tower's: each scene's skip button is pressed, once a second,
// until it has charged and skips the game into the next scene.
constexpr long long kGames2FirstClickMs = 17000 + kTowerMs;
constexpr long long kGames2LastClickMs = 46000 + kTowerMs;
constexpr long long kGames2ShotMs = 21000 + kTowerMs;
constexpr long long kGames2LastShotMs = 45000 + kTowerMs;
// The third, the toy box, fades in as the second ends; its games are played by their buttons, as a
// player would, but for the rings and the bells, which are skipped once their buttons are ready (3 s,
// from a tenth): the lever is pulled to its green mark in two steps, a ring turned (screenshots just
// before and during the turn), the lamps lit by their three buttons, and the dice thrown every two
// seconds; the fourth throw wins the third bout, whose announcement stands some four seconds before the
// level ends (the throws after it fall where the button stood, hidden then, and below the next level's
// pipes).
constexpr long long kToyBoxMs = 80000;
constexpr long long kLeverStepsMs[] = {kToyBoxMs + 2000, kToyBoxMs + 3000};
constexpr long long kRingTurnMs = kToyBoxMs + 5500;
constexpr long long kRingsSkipMs = kToyBoxMs + 6800;
constexpr long long kLampsMs = kToyBoxMs + 10000;
constexpr long long kBellsSkipMs = kToyBoxMs + 13800;
constexpr long long kFirstThrowMs = kToyBoxMs + 16500;
constexpr int kThrows = 6;
constexpr long long kDiceShotMs = kToyBoxMs + 22000;    // two bouts won, one lost
constexpr long long kDiceWonShotMs = kToyBoxMs + 25000; // the winner announced
// The waterworks, the clockwork and the workshop follow, every scene skipped as soon as its button is
// ready (a click a second); a screenshot of each level's first game.
constexpr long long kWaterworksShotMs = kToyBoxMs + 31000;
constexpr long long kFirstSkippedClickMs = kToyBoxMs + 32000;
constexpr long long kLastSkippedClickMs = kToyBoxMs + 150000;
constexpr long long kClockworkShotMs = kToyBoxMs + 72000;
constexpr long long kWorkshopShotMs = kToyBoxMs + 115000;
// What the six mini-game levels added to the second run, after which it goes on as before they were
// steps: the about window opens as the workshop ends.
constexpr long long kMiniGamesMs = kTowerMs + 36000 + 152000;
constexpr long long kAboutShotMs = 24000 + kMiniGamesMs;
constexpr long long kBonusShotMs = 29000 + kMiniGamesMs;
constexpr long long kLanternsShotMs = 30600 + kMiniGamesMs;
constexpr long long kClosingLineShotMs = 32500 + kMiniGamesMs;
constexpr long long kMenuShotMs = 38000 + kMiniGamesMs;
// The skip buttons' place.
constexpr float kSkipX = contentbuild::SKIP_X, kSkipY = contentbuild::SKIP_Y;

std::string Press(const games3::SButton& button)
{
    return "click " + At(button.x, button.y);
}

std::vector<SStep> ToyBoxSteps()
{
    std::vector<SStep> steps;
    for (long long ms : kLeverStepsMs)
        steps.push_back({ms, Press(games3::LEVER_BUTTONS[1])});
    steps.push_back({kRingTurnMs - 100, "key F12"});
    steps.push_back({kRingTurnMs, Press(games3::EIGHT_BUTTONS[3])});
    steps.push_back({kRingTurnMs + 100, "key F12"});
    // A second click on the skip button, as a player unsure of the first, falls on the next scene's
    // button before it is ready and does nothing.
    for (long long ms : {kRingsSkipMs, kRingsSkipMs + 500, kBellsSkipMs, kBellsSkipMs + 500})
        steps.push_back({ms, "click " + At(kSkipX, kSkipY)});
    long long ms = kLampsMs;
    for (const games3::SButton& lamp : games3::LAMP_BUTTONS)
    {
        steps.push_back({ms, Press(lamp)});
        ms += 500;
    }
    for (int i = 0; i < kThrows; ++i)
        steps.push_back({kFirstThrowMs + 2000 * i, Press(games3::DICE_BUTTON)});
    steps.push_back({kDiceShotMs, "key F12"});
    steps.push_back({kDiceWonShotMs, "key F12"});
    return steps;
}

std::vector<SStep> MiniGameLevelSteps()
{
    std::vector<SStep> steps = {
        {kTowerMapShotMs, "key F12"},
        {kTowerPlayMs, "click 690 565"}, // the map's "Play": the tower
        {kOverFifteenMs - 100, "move " + At(games1::BOARD_X + 150.0f, games1::BOARD_Y + 150.0f)},
    };
    for (int i = 0; i < kSceneCount; ++i)
    {
        steps.push_back({SkipMs(i) - 100, "key F12"});
        steps.push_back({SkipMs(i), "click " + At(kSkipX, kSkipY)});
    }
    steps.push_back({kGames2ShotMs, "key F12"});
    steps.push_back({kGames2LastShotMs, "key F12"});
    for (long long ms = kGames2FirstClickMs; ms <= kGames2LastClickMs; ms += 1000)
        steps.push_back({ms, "click " + At(kSkipX, kSkipY)});
    for (SStep& step : ToyBoxSteps())
        steps.push_back(std::move(step));
    for (long long ms = kFirstSkippedClickMs; ms <= kLastSkippedClickMs; ms += 1000)
        steps.push_back({ms, "click " + At(kSkipX, kSkipY)});
    for (long long ms : {kWaterworksShotMs, kClockworkShotMs, kWorkshopShotMs})
        steps.push_back({ms, "key F12"});
    return steps;
}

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
    for (SStep& step : MiniGameLevelSteps())
        steps.push_back(std::move(step));
    steps.push_back({kAboutShotMs, "key F12"});
    steps.push_back({kAboutShotMs + 500, "click 400 400"}); // "btn_bonus"
    steps.push_back({kBonusShotMs, "key F12"});
    ms = kBonusShotMs + 200;
    for (float x : about::LANTERN_X)
        steps.push_back({ms += 400, "click " + At(x, about::LANTERN_Y)});
    steps.push_back({kLanternsShotMs, "key F12"});
    steps.push_back({kClosingLineShotMs, "key F12"});
    steps.push_back({kClosingLineShotMs + 500, "click 400 100"}); // the closing line read
    steps.push_back({kMenuShotMs, "key F12"});
    steps.push_back({kMenuShotMs + 500, "close"});
    return Script(steps);
}

// The map's ring on the tower; in the border, the tower's title in place of the river's; in each scene
// its rule in its box below the bar and the targets tab, a new game where the last one was, and the
// skip button filled; the piece cursor over the fifteen.
void PlayThroughTest::CheckTower(const Screenshot& river)
{
    // The ring, still fading in over the grass as the map moves on.
    EXPECT_GT(PixelsNear(Shot(kTowerMapShotMs, "12b_map_tower"), 550, 0, 800, 250, 0xB1B74D, 24), 1000)
        << "the ring round the tower";
    constexpr std::uint32_t kRuleBox = 0xFCF4DC, kSkipReady = 0x3E7F4A;
    const int bar = static_cast<int>(contentbuild::BORDER_BAR_HEIGHT);
    Screenshot last = river;
    for (int i = 0; i < kSceneCount; ++i)
    {
        const std::string frame = Utf16ToUtf8(games1::SCENES[i].frame);
        SCOPED_TRACE(frame);
        const Screenshot scene =
            Shot(SkipMs(i) - 100, "12" + std::string(1, static_cast<char>('c' + i)) + "_tower_" + frame);
        if (i == 0)
        {
            EXPECT_GT(ChangedPixels(river, scene, 80, 12, 240, 52), 100) << "the tower's title";
        }
        EXPECT_GT(PixelsNear(scene, 140, bar + 30, 660, bar + 70, kRuleBox, 8), 6000) << "the rule's box";
        EXPECT_GT(ChangedPixels(last, scene, 100, 170, 700, 500), 20000) << "a new game";
        EXPECT_TRUE(
            Near(scene.At(static_cast<int>(kSkipX) - 30, static_cast<int>(kSkipY) - 24), kSkipReady, 12))
            << "the skip button filled";
        last = scene;
    }
    EXPECT_EQ(m_harness.CursorAt(kOverFifteenMs), CursorPicture(games1::PIECE_CURSOR)) << "over the fifteen";
}

// Each level's title in the border in place of the last one's, and what its first games show: the
// rings' balls moving on the right ring only, two bouts won and one lost in the dice's marks under the
// trays' labels and then the winner announced, the water in the pipes, the maze's hedges starting clear
// below the rule's box, the window's mud.
void PlayThroughTest::CheckLaterMiniGameLevels(const Screenshot& games2)
{
    const auto titleChanged = [](const Screenshot& before, const Screenshot& after)
    { return ChangedPixels(before, after, 80, 12, 240, 52) > 100; };
    const Screenshot rings = Shot(kRingTurnMs - 100, "12g_toybox_rings");
    const Screenshot turning = Shot(kRingTurnMs + 100, "12h_toybox_rings_turning");
    EXPECT_TRUE(titleChanged(games2, rings)) << "the toy box's title";
    constexpr std::uint32_t kRedBall = 0xE03020, kBlueBall = 0x2060E0;
    EXPECT_GT(PixelsNear(rings, 180, 220, 560, 440, kRedBall, 24), 2000) << "the red balls";
    EXPECT_GT(PixelsNear(rings, 180, 220, 560, 440, kBlueBall, 24), 2000) << "the blue balls";
    EXPECT_GT(ChangedPixels(rings, turning, 480, 250, 560, 410), 300) << "the right ring turning";
    EXPECT_EQ(ChangedPixels(rings, turning, 190, 250, 250, 410), 0) << "the left ring still";
    const Screenshot dice = Shot(kDiceShotMs, "12i_toybox_dice");
    constexpr std::uint32_t kWonMark = 0xFFC820, kLostMark = 0x8A8A8A;
    const int markTop = static_cast<int>(games3::DICE_MARK_Y), markBottom = markTop + 32;
    EXPECT_GT(PixelsNear(dice, 140, markTop, 350, markBottom, kWonMark, 16), 300) << "your two wins";
    EXPECT_GT(PixelsNear(dice, 440, markTop, 650, markBottom, kLostMark, 16), 300) << "Zub's two losses";
    constexpr std::uint32_t kInk = 0x26190D;
    const int labelY = static_cast<int>(games3::DICE_LABEL_Y);
    for (const games3::SDiceText& label : games3::DICE_LABELS)
        EXPECT_GT(PixelsNear(dice, static_cast<int>(label.x) - 30, labelY - 8, static_cast<int>(label.x) + 30,
                             labelY + 8, kInk, 40),
                  15)
            << "the tray's label " << Utf16ToUtf8(label.key);
    const Screenshot won = Shot(kDiceWonShotMs, "12i_toybox_dice_won");
    const int wonY = static_cast<int>(games3::DICE_WINNER_Y);
    EXPECT_GT(PixelsNear(won, 240, wonY - 30, 560, wonY + 30, 0xF5EEDC, 24), 5000)
        << "the announcement's box";
    EXPECT_GT(PixelsNear(won, 240, wonY - 30, 560, wonY + 30, kInk, 40), 300) << "the announcement's words";

    const Screenshot pipes = Shot(kWaterworksShotMs, "12j_waterworks_pipes");
    EXPECT_TRUE(titleChanged(dice, pipes)) << "the waterworks' title";
    EXPECT_GT(PixelsNear(pipes, 300, 200, 500, 400, 0x3C8CD8, 16), 1000) << "the water in the pipes";
    const Screenshot maze = Shot(kClockworkShotMs, "12k_clockwork_maze");
    EXPECT_TRUE(titleChanged(pipes, maze)) << "the clockwork's title";
    EXPECT_GT(PixelsNear(maze, 120, 150, 520, 560, 0x2E6B2E, 16), 5000) << "the maze's hedges";
    constexpr std::uint32_t kRuleBox = 0xFCF4DC, kMazePath = 0xE8D8A8;
    // Rows 147 and 148 show the backdrop between them.
    EXPECT_EQ(PixelsNear(maze, 130, 147, 510, 149, kRuleBox, 8), 0) << "the rule's box ends above the maze";
    EXPECT_EQ(PixelsNear(maze, 130, 147, 510, 149, kMazePath, 8), 0) << "the maze starts below the box";
    const Screenshot window = Shot(kWorkshopShotMs, "12l_workshop_window");
    EXPECT_TRUE(titleChanged(maze, window)) << "the workshop's title";
    EXPECT_GT(PixelsNear(window, 330, 280, 470, 400, 0x73644C, 24), 3000) << "the window's mud";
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
    CheckGardenGuidance(garden);
    // The tree's line in its balloon, the tail pointing out of the frame.
    ExpectABalloonWithItsTailOutsideItsFrame(Shot(kBalloonShotMs, "02b_tree_balloon"), 150, 60, 700, 320);

    // The key in the border's inventory; used on the gate it leaves it.
    const Screenshot key = Shot(kKeyShotMs, "03_key_in_inventory");
    EXPECT_TRUE(Near(key.At(kKeyInInventoryX, kInventoryY), kKey, 12));
    EXPECT_TRUE(Near(key.At(kZubX, kZubY), kZubGreen, 8));
    const Screenshot orchard = Shot(kOrchardShotMs, "04_orchard");
    EXPECT_FALSE(Near(orchard.At(kKeyInInventoryX, kInventoryY), kKey, 40));
    for (float x : garden::APPLE_X)
        EXPECT_TRUE(Near(orchard.At(static_cast<int>(x), static_cast<int>(garden::APPLE_Y) + 2),
                         garden::APPLE_COLOUR, 8));
    CheckOrchard(orchard);

    // The apples picked (none left on the grass), the level ends into the step movie, then the book.
    const Screenshot picked = Shot(kApplesPickedShotMs, "05_apples_picked");
    for (float x : garden::APPLE_X)
        EXPECT_FALSE(Near(picked.At(static_cast<int>(x), static_cast<int>(garden::APPLE_Y) + 2),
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
    CheckTower(found);
    // The second mini-game level in the border: the clock's dial with its hands at ten to eleven, then
    // its last scene's stars.
    const Screenshot clock = Shot(kGames2ShotMs, "12b_games2_clock");
    namespace games2 = contentbuild::games2;
    const int clockX = static_cast<int>(games2::CLOCK_X), clockY = static_cast<int>(games2::CLOCK_Y);
    EXPECT_TRUE(Near(clock.At(clockX + 35, clockY + 20), 0xFFF6E0, 16)) << "the dial";
    EXPECT_TRUE(Near(clock.At(clockX - 35, clockY - 20), 0x20303A, 40)) << "the hour hand at 10";
    const Screenshot sky = Shot(kGames2LastShotMs, "12c_games2_similarity");
    EXPECT_TRUE(
        Near(sky.At(static_cast<int>(games2::SKY_TILES[0].x), static_cast<int>(games2::SKY_TILES[0].y) + 5),
             0xFFE040, 24))
        << "a star";
    CheckLaterMiniGameLevels(sky);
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
    // with the about step's three chapters open, the map has visited the garden, the river and the tower.
    CUserProfile::SetUserFolder(Utf8ToUtf16(m_folder.UserFolder().string() + "/").c_str());
    std::unique_ptr<CUserProfile> ann(CUserProfile::LoadByName(u"Ann"));
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->m_nStep, 13);
    EXPECT_EQ(ann->m_bookMark.m_nChapter, 1); // counted from 0
    EXPECT_EQ(ann->m_bookMark.m_nChapters, 3);
    EXPECT_EQ(ann->m_dwVisitedLocations, 7u);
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
