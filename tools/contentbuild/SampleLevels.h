#pragma once
// The sample game's levels beside the garden (GardenPlay.h): their files, the location titles the
// border window shows for them (the file name is the key in the GUI string table), and where the play
// finds things in them.

#include "GamesLevel2Content.h"
#include "GamesLevel3Content.h"
#include "GamesLevel4Content.h"
#include "GamesLevel5Content.h"
#include "GamesLevel6Content.h"
#include "GamesLevelContent.h"

namespace contentbuild
{

struct SLevelTitle
{
    const char16_t* file;
    const char16_t* title;
};

// The height of the border window's bar along the top of the screen: the levels keep what they show
// and what a click reaches below it.
constexpr float BORDER_BAR_HEIGHT = 64.0f;

constexpr const char16_t* GARDEN_LEVEL = u"L_garden.glv2";
constexpr const char16_t* RIVER_LEVEL = u"L_river.glv2";
// The bonus level the about window offers once the story is finished.
constexpr const char16_t* ABOUT_LEVEL = u"L_about.glv2";

constexpr SLevelTitle LEVEL_TITLES[] = {
    {GARDEN_LEVEL, u"The Garden"},
    {RIVER_LEVEL, u"The River"},
    {ABOUT_LEVEL, u"Zub's Lanterns"},
    // The mini-game levels.
    {games1::LEVEL_FILE, u"The Tower"},
    {games2::LEVEL_FILE, games2::LEVEL_TITLE},
    {games3::LEVEL_FILE, games3::LEVEL_TITLE},
    {games4::LEVEL_FILE, u"Waterworks"},
    {games5::LEVEL_FILE, games5::LEVEL_TITLE},
    {games6::LEVEL_FILE, u"Workshop"},
};

// The river: four things the water left on its banks make the I-spy list (two shells, a feather and a
// bottle); once all are found the ferry bell rings the level to its end.
namespace river
{
struct SItem
{
    const char16_t* name;
    const char16_t* texture;
    float x, y;
};
constexpr SItem ITEMS[] = {
    {u"shell_1", u"river_shell.png", 150.0f, 572.0f},
    {u"shell_2", u"river_shell.png", 520.0f, 578.0f},
    {u"feather_1", u"river_feather.png", 330.0f, 318.0f},
    {u"bottle_1", u"river_bottle.png", 640.0f, 430.0f},
};
constexpr float BELL_X = 720.0f, BELL_Y = 290.0f;
// The I-spy list's container in the root frame and the (hidden) number counting the things left.
constexpr const char16_t* ISPY_LIST = u"ispy_list";
constexpr const char16_t* ISPY_NUMBER = u"ispy_number";
// The two targets the level shows while it runs.
constexpr const char16_t* TARGET_ITEMS = u"target_river_items";
constexpr const char16_t* TARGET_BELL = u"target_river_bell";
} // namespace river

// The bonus level: three lanterns in the night, lit by a click each.
namespace about
{
// The level-string keys of its rule, shown at the top, and of its target.
constexpr const char16_t* RULE_KEY = u"txt_about_Night";
constexpr const char16_t* TARGET = u"target_about_lanterns";
// The crescent moon of the night's 512 x 512 backdrop, stretched over the 800 x 600 screen: its centre and
// radius in the backdrop's pixels, and its right edge on the screen, which the rule's box keeps clear of.
constexpr float MOON_X = 112.0f, MOON_Y = 104.0f, MOON_R = 34.0f;
constexpr float MOON_RIGHT = (MOON_X + MOON_R) * 800.0f / 512.0f;
constexpr float LANTERN_X[] = {200.0f, 400.0f, 600.0f};
constexpr float LANTERN_Y = 330.0f;
// The colour of a lit lantern's flame, 0xRRGGBB.
constexpr unsigned FLAME_COLOUR = 0xFFD860;
// The colour of the moon in the night sky, 0xRRGGBB.
constexpr unsigned MOON_COLOUR = 0xF4F0D8;
} // namespace about

} // namespace contentbuild
