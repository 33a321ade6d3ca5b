#pragma once
// The sample game's first mini-game level, gfx/L_games_1.glv2: a scene per game, played in turn: the
// sliding tiles, the picture swap, the triplets and the catalogue. Each solved game opens the next
// scene; the last ends the level. Where the play finds the games and their controls.

#include <string>

namespace contentbuild
{
class CContentFolder;
// A scene of a mini-game level: its frame, the frame's path, the game's name and its skip button's.
struct SGamesScene
{
    const char16_t* frame;
    const char16_t* path;
    const char16_t* game;
    const char16_t* skipButton;
};
// Every scene's skip button: a 128 x 64 button at the bottom right, centred on (SKIP_X, SKIP_Y), ready
// GAMES_SKIP_DELAY seconds after its scene opens unless a level says otherwise.
constexpr float SKIP_X = 724.0f, SKIP_Y = 552.0f, SKIP_W = 128.0f, SKIP_H = 64.0f;
constexpr float GAMES_SKIP_DELAY = 10.0f;
// A won scene stays on the screen, its puzzle shown solved, this many seconds before the next scene
// opens (or the level ends); a skip button goes on at once.
constexpr float GAMES_SOLVED_PAUSE = 2.0f;
// The scene's timed variable that counts that moment, armed when the scene's game is solved.
inline std::u16string SolvedPauseVariable(const SGamesScene& s)
{
    return std::u16string(s.frame) + u"_shown_solved";
}
// The backdrop every scene stands on, "games_backdrop.jpg": a wall over a wooden table, drawn on a square
// of GAMES_BACKDROP_SIDE pixels stretched over the screen; the table's dark top edge fills
// GAMES_TABLE_EDGE rows from row GAMES_TABLE_ROW. On the screen the floor (the table's edge, which the
// puzzles may stand on) ends at GAMES_FLOOR_Y: the puzzles stand between the scene's rule text and it.
constexpr int GAMES_BACKDROP_SIDE = 512, GAMES_TABLE_ROW = 397, GAMES_TABLE_EDGE = 4;
constexpr float GAMES_FLOOR_Y =
    static_cast<float>(GAMES_TABLE_ROW + GAMES_TABLE_EDGE) * 600.0f / GAMES_BACKDROP_SIDE;
// Draws the level's pictures into the graphics folder; false (printed) when one cannot be written.
bool WriteGamesPictures(const CContentFolder& folder);
} // namespace contentbuild

namespace contentbuild::games1
{

constexpr const char16_t* LEVEL_FILE = u"L_games_1.glv2";

// The scenes, in the order they are played, and the game in each.
using SScene = SGamesScene;
constexpr SScene SCENES[] = {
    {u"Fifteen", u"Root\\Fifteen", u"game15_tiles", u"skipbtn_fifteen"},
    {u"Simple15", u"Root\\Simple15", u"simple15_tiles", u"skipbtn_simple15"},
    {u"Triplets", u"Root\\Triplets", u"triplets_frogs", u"skipbtn_triplets"},
    {u"Catalog", u"Root\\Catalog", u"catalog_shelf", u"skipbtn_catalog"},
};

// The two sliding boards: 3 x 3 cells of 100 units at (BOARD_X, BOARD_Y).
constexpr float BOARD_X = 250.0f, BOARD_Y = 170.0f, BOARD_CELL = 100.0f;
constexpr int BOARD_SIDE = 3;

// The triplets' seven cells: 64 units square, 80 apart, from (TRIPLETS_X, TRIPLETS_Y).
constexpr float TRIPLETS_X = 128.0f, TRIPLETS_Y = 300.0f, TRIPLETS_CELL = 64.0f, TRIPLETS_STEP = 80.0f;

// The catalogue: a shelf of 2 x 6 cells of 100 units, three columns shown at (SHELF_X, SHELF_Y); the
// buttons scroll the window by three columns ("left" shows the columns further right).
constexpr float SHELF_X = 250.0f, SHELF_Y = 200.0f, SHELF_CELL = 100.0f;
constexpr int SHELF_ROWS = 2, SHELF_COLS = 6, SHELF_SHOWN_COLS = 3;
constexpr float SCROLL_Y = 300.0f, SCROLL_LEFT_X = 190.0f, SCROLL_RIGHT_X = 610.0f;
constexpr const char16_t* SCROLL_BUTTONS[] = {u"btn_shelf_back", u"btn_shelf_on"};
// The stars on the shelf (row, column): the cells to find.
struct SStar
{
    int row, col;
};
constexpr SStar STARS[] = {{0, 1}, {1, 3}, {0, 5}};

// The cursor every game shows over its pieces (a "MouseCur" entry).
constexpr const char16_t* PIECE_CURSOR = u"game_piece";

} // namespace contentbuild::games1
