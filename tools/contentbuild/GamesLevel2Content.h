#pragma once
// The sample game's second mini-game level, gfx/L_games_2.glv2: a scene per game, played in turn: the
// clock, the jigsaw, the memorizer and the similarity game. Each solved game opens the next scene; the
// last ends the level. Where the play finds the games, their pieces and their tiles.

#include "GamesLevelContent.h"

namespace contentbuild
{
// Draws the level's pictures and writes its effects into the graphics folder; false (printed) when one
// cannot be written.
bool WriteGames2Pictures(const CContentFolder& folder);
} // namespace contentbuild

namespace contentbuild::games2
{

constexpr const char16_t* LEVEL_FILE = u"L_games_2.glv2";
constexpr const char16_t* LEVEL_TITLE = u"Puzzles";

constexpr SGamesScene SCENES[] = {
    {u"Clock", u"Root\\Clock", u"game_clock_tower", u"skipbtn_clock"},
    {u"Jigsaw", u"Root\\Jigsaw", u"puzzle_garden", u"skipbtn_jigsaw"},
    {u"Memorizer", u"Root\\Memorizer", u"memorizer_cards", u"skipbtn_memorizer"},
    {u"Similarity", u"Root\\Similarity", u"similarity_sky", u"skipbtn_similarity"},
};

// The clock: the dial's centre, the hands' lengths (modelled pointing at 3 o'clock), the time shown at
// the start and the time to set, within two minutes.
constexpr float CLOCK_X = 400.0f, CLOCK_Y = 330.0f, DIAL_SIZE = 280.0f;
constexpr float HOUR_LENGTH = 70.0f, HOUR_WIDTH = 14.0f, MINUTE_LENGTH = 112.0f, MINUTE_WIDTH = 8.0f;
constexpr int START_HOUR = 10, START_MIN = 40, TRUE_HOUR = 4, TRUE_MIN = 20, TRUE_MIN_EPSILON = 2;

// The jigsaw: a picture of 3 x 2 pieces of PIECE units whose top left lies at (PICTURE_X, PICTURE_Y)
// when solved; the pieces lie scattered in the game rectangle (of the game at the origin).
constexpr int PIECE_COLS = 3, PIECE_ROWS = 2;
constexpr float PIECE = 100.0f, PICTURE_X = 250.0f, PICTURE_Y = 150.0f;
constexpr float JIGSAW_LEFT = 20.0f, JIGSAW_TOP = 140.0f, JIGSAW_RIGHT = 780.0f, JIGSAW_BOTTOM = 470.0f;

// A tile of the memorizer or the similarity game: the ID of its face (group, underscore, suffix), the
// picture and where its centre lies.
struct STile
{
    const char16_t* id;
    const char* picture;
    float x, y;
};
constexpr float CARD = 110.0f;
constexpr STile CARDS[] = {
    {u"cup_1", "cup", 250.0f, 220.0f}, {u"key_a", "key", 400.0f, 220.0f}, {u"bell_1", "bell", 550.0f, 220.0f},
    {u"key_b", "key", 250.0f, 370.0f}, {u"cup_2", "cup", 400.0f, 370.0f}, {u"bell_2", "bell", 550.0f, 370.0f},
};
constexpr float SKY_TILE = 90.0f;
constexpr STile SKY_TILES[] = {
    {u"star_1", "star", 190.0f, 210.0f}, {u"moon_1", "moon", 330.0f, 370.0f},
    {u"star_2", "star", 610.0f, 200.0f}, {u"star_3", "star", 440.0f, 420.0f},
    {u"moon_2", "moon", 560.0f, 360.0f},
};

} // namespace contentbuild::games2
