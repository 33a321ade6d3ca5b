// The game run by the harness over the sample game the build made, through its windows: a first start
// without players (the players window asks for a name, typed as text; the menu greets the new
// player), the options (the music slider pulled to its left end silences the music), the about screen,
// the map flying from the player's place to the whole map, the story book paged, and the exit question
// answered Yes, which ends the game. A second first start cancels the name entry: the players window
// shows, makes a player whose name has a letter beyond Latin-1, and the menu's options button is unlit
// once the options closed with the mouse elsewhere. Screenshots at fixed frames are checked by their
// pixels and kept for people to look at.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "ClientFixture.h"
#include "GameHarness.h"
#include "render/MaterialTestFixture.h"
#include "tools/contentbuild/WindowLayout.h"
#include "tools/contentbuild/WindowPictures.h"

using namespace ClientTest;
using MaterialTest::Near;
namespace look = contentbuild::windowlook;

namespace
{

// The script's times (simulated ms) and where it clicks: the menu's buttons stand in one column.
struct SStep
{
    long long ms;
    std::string input;
};

constexpr int kMenuX = 400;
constexpr int kOptionsY = 436, kAboutY = 488, kMapY = 332, kStoryY = 384, kExitY = 540;

constexpr long long kNameShotMs = 3800;
constexpr long long kGreetingShotMs = 5000;
constexpr long long kOptionsShotMs = 5800;
constexpr long long kAboutShotMs = 8500;
constexpr long long kMapStartShotMs = 11800;
constexpr long long kMapWholeShotMs = 14500;
constexpr long long kBookShotMs = 17000;
constexpr long long kBookPagedShotMs = 17400;
constexpr long long kExitShotMs = 18500;

std::string At(int x, int y)
{
    return std::to_string(x) + " " + std::to_string(y);
}

std::string ScriptOf(std::initializer_list<SStep> steps)
{
    std::string script;
    for (const SStep& step : steps)
        script += std::to_string(step.ms) + " " + step.input + "\n";
    return script;
}

std::string Script()
{
    return ScriptOf({
        {2100, "click 400 300"}, // logo 2
        {2300, "click 400 300"}, // the intro
        {2600, "key Escape"},    // the intro skipped (the game has run before)
        {2800, "key Escape"},
        {kNameShotMs, "key F12"},
        {3900, "text Ann"},
        {4000, "key F12"},
        {4100, "key Return"},
        {kGreetingShotMs, "key F12"},
        {5200, "click " + At(kMenuX, kOptionsY)},
        {5600, "key F12"},
        {5700, "click 386 160"}, // the music slider, 5 % from its left end
        {kOptionsShotMs, "key F12"},
        {5900, "key Escape"},
        {6500, "click " + At(kMenuX, kAboutY)},
        {kAboutShotMs, "key F12"},
        {8600, "click 400 520"}, // "btn_back"
        {10500, "click " + At(kMenuX, kMapY)},
        {kMapStartShotMs, "key F12"},
        {12500, "key F12"},
        {kMapWholeShotMs, "key F12"},
        {14600, "click 110 565"}, // "btn_menu"
        {16500, "click " + At(kMenuX, kStoryY)},
        {kBookShotMs, "key F12"},
        {17100, "click 690 500"}, // "btn_right"
        {kBookPagedShotMs, "key F12"},
        {17500, "key Escape"},
        {18000, "click " + At(kMenuX, kExitY)},
        {kExitShotMs, "key F12"},
        {18600, "click 300 410"}, // "btn_yes"
    });
}

class GameWindowsPlayTest : public HarnessTest
{
protected:
    GameWindowsPlayTest() : HarnessTest("windows")
    {
        m_copied = m_folder.CopyBuiltGame();
        m_folder.WriteConfig("WindowedScreenMode=1\nNotFirstTimeRun=1\n");
    }

    bool m_copied = false;
};

TEST_F(GameWindowsPlayTest, FirstStartThroughTheWindowsToTheExitQuestion)
{
    ASSERT_TRUE(m_copied);
    // The exit question answered Yes ends the game: the script has no other way out.
    ASSERT_EQ(m_harness.Run(Script()), 0);

    // The name entry opens by itself over the menu; the name typed shows in its field.
    constexpr int kFieldLeft = 225, kFieldTop = 266, kFieldRight = 575, kFieldBottom = 292;
    const int inkBefore = PixelsNear(Shot(kNameShotMs, "01_name_entry"), kFieldLeft, kFieldTop, kFieldRight,
                                     kFieldBottom, contentbuild::TEXT_DARK, 60);
    const int inkTyped = PixelsNear(Shot(4000, "02_name_typed"), kFieldLeft, kFieldTop, kFieldRight,
                                    kFieldBottom, contentbuild::TEXT_DARK, 60);
    EXPECT_GT(inkTyped, inkBefore + 30);

    // The menu greets the new player, who is now the current one.
    const Screenshot greeting = Shot(kGreetingShotMs, "03_greeting");
    EXPECT_GT(PixelsNear(greeting, 100, 146, 700, 190, contentbuild::TEXT_LIGHT, 40), 300);
    EXPECT_EQ(m_folder.ConfigValue("CurUserProfile"), "Ann");

    // The music slider pulled to 5 % of its way counts as silence.
    Shot(5600, "04_options");
    Shot(kOptionsShotMs, "05_options_music_off");
    EXPECT_EQ(std::stof(m_folder.ConfigValue("SoundMusic") + "0"), 0.0f);

    Shot(kAboutShotMs, "06_about");

    // The map opens on the player's place, the garden, and flies out to the whole map: the tower
    // stands at its place on the whole map only.
    constexpr std::uint32_t kTowerWall = 0xFF6A6060u;
    const Screenshot mapStart = Shot(kMapStartShotMs, "07_map_start");
    Shot(12500, "08_map_flying");
    const Screenshot mapWhole = Shot(kMapWholeShotMs, "09_map_whole");
    EXPECT_FALSE(Near(mapStart.At(630, 125), kTowerWall, 12));
    EXPECT_TRUE(Near(mapWhole.At(630, 125), kTowerWall, 12));

    // The book opens on its first page with the left arrow disabled; a page on, the right one is (a
    // new player has one chapter of two pages).
    const Screenshot book = Shot(kBookShotMs, "10_book");
    const Screenshot paged = Shot(kBookPagedShotMs, "11_book_paged");
    constexpr int kArrowY = 500, kLeftArrowX = 105, kRightArrowX = 695;
    EXPECT_TRUE(Near(book.At(kLeftArrowX, kArrowY), look::DISABLED_ARROW_COLOR, 8));
    EXPECT_FALSE(Near(book.At(kRightArrowX, kArrowY), look::DISABLED_ARROW_COLOR, 8));
    EXPECT_FALSE(Near(paged.At(kLeftArrowX, kArrowY), look::DISABLED_ARROW_COLOR, 8));
    EXPECT_TRUE(Near(paged.At(kRightArrowX, kArrowY), look::DISABLED_ARROW_COLOR, 8));

    Shot(kExitShotMs, "12_exit_question");
}

// A first start whose name entry is cancelled, then a player made from the players window, then the
// options opened from the menu and closed with the mouse elsewhere.
constexpr long long kPlayersShotMs = 4500;
constexpr long long kNewPlayerShotMs = 6200;
constexpr long long kOptionsClosedShotMs = 7600;
constexpr int kNewPlayerX = 300, kNewPlayerY = 430; // the players window's "btn_new"

std::string CancelledNameScript()
{
    return ScriptOf({
        {2100, "click 400 300"},
        {2300, "click 400 300"},
        {2600, "key Escape"},
        {2800, "key Escape"},
        {3900, "key Escape"}, // the name entry cancelled
        {kPlayersShotMs, "key F12"},
        {4600, "click " + At(kNewPlayerX, kNewPlayerY)},
        {5200, "text \u017Dofie"},
        {5300, "key Return"},
        {kNewPlayerShotMs, "key F12"},
        {6300, "click " + At(kMenuX, kOptionsY)},
        {6900, "move 700 300"},
        {7000, "key Escape"},
        {kOptionsClosedShotMs, "key F12"},
        {7700, "close"},
    });
}

TEST_F(GameWindowsPlayTest, ACancelledFirstNameShowsThePlayersWindowAndNamesKeepTheirLetters)
{
    ASSERT_TRUE(m_copied);
    ASSERT_EQ(m_harness.Run(CancelledNameScript()), 0);

    // The players window stands over the menu, its (empty) list in sight: it takes the clicks.
    const Screenshot players = Shot(kPlayersShotMs, "13_players_after_cancel");
    EXPECT_TRUE(Near(players.At(400, 300), look::FIELD_COLOR, 8)) << "the players list";

    // Its "New player" asks for a name; the name keeps the letter beyond Latin-1 (the fonts draw it).
    Shot(kNewPlayerShotMs, "14_greeting_new_player");
    EXPECT_EQ(m_folder.ConfigValue("CurUserProfile"), "\u017Dofie");

    // The options closed with the mouse away from the menu: its button is drawn as the others, unlit.
    const Screenshot menu = Shot(kOptionsClosedShotMs, "15_menu_after_options");
    constexpr int kFaceX = kMenuX - 75; // the left of the faces, beside the captions
    EXPECT_TRUE(Near(menu.At(kFaceX, kOptionsY), menu.At(kFaceX, kStoryY), 4));
}

} // namespace
