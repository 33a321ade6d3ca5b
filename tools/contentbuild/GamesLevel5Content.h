#pragma once
// The sample game's fifth mini-game level, gfx/L_games_5.glv2: a scene per game, played in turn: a maze
// walked with four arrow buttons, the checkerboard and the simple block-turning pictures, numbered tiles
// slid round a graph, three rings to line up and a gear train to fill. Each solved game opens the next
// scene; the last ends the level. Where the play finds the games and their controls.

#include "GamesLevelContent.h"

namespace contentbuild
{
class CContentFolder;
// Draws the level's pictures into the graphics folder; false (printed) when one cannot be written.
bool WriteGames5Pictures(const CContentFolder& folder);
} // namespace contentbuild

namespace contentbuild::games5
{

constexpr const char16_t* LEVEL_FILE = u"L_games_5.glv2";
constexpr const char16_t* LEVEL_TITLE = u"Clockwork";

using SScene = SGamesScene;
constexpr SScene SCENES[] = {
    {u"Maze", u"Root\\Maze", u"labyrinth_garden", u"skipbtn_maze"},
    {u"Blocks", u"Root\\Blocks", u"rotaterect_tiles", u"skipbtn_blocks"},
    {u"SimpleBlocks", u"Root\\SimpleBlocks", u"simple_rotaterect_tiles", u"skipbtn_simpleblocks"},
    {u"Graph", u"Root\\Graph", u"graph_numbers", u"skipbtn_graph"},
    {u"Rings", u"Root\\Rings", u"rings_dial", u"skipbtn_rings"},
    {u"Gears", u"Root\\Gears", u"gearwheel_train", u"skipbtn_gears"},
};

// The maze: 8 x 8 cells of MAZE_CELL units centred on (MAZE_X, MAZE_Y); '.' open, '#' a hedge. The token
// starts at the top left and the finish is the bottom right.
constexpr int MAZE_SIDE = 8;
constexpr float MAZE_CELL = 40.0f, MAZE_X = 320.0f, MAZE_Y = 309.0f;
constexpr const char* MAZE[MAZE_SIDE] = {
    "..#.....", ".##.###.", "....#...", "###.#.#.", "..#...#.", ".##.###.", "....#...", "###...#.",
};
constexpr int MAZE_FINISH_ROW = 7, MAZE_FINISH_COL = 7;
// The four arrow buttons beside the maze and the command each sends to it.
struct SMoveButton
{
    const char16_t* name;
    const char* face; // the picture's stem: "games5_arrow_<face>_normal.png", ...
    const char16_t* cmd;
    float x, y;
};
constexpr SMoveButton MOVE_BUTTONS[] = {
    {u"btn_maze_up", "up", u"up", 660.0f, 280.0f},
    {u"btn_maze_left", "left", u"left", 600.0f, 340.0f},
    {u"btn_maze_right", "right", u"right", 720.0f, 340.0f},
    {u"btn_maze_down", "down", u"down", 660.0f, 400.0f},
};

// The block pictures: 4 x 4 cells of BLOCK_CELL units from (BLOCKS_X, BLOCKS_Y), dealt by BLOCK_TURNS
// turns. In the checkerboard game a stud BLOCK_STUD units across marks every block that turns (those
// whose top-left cell has an even row + column), over the corner its four tiles share.
constexpr int BLOCK_SIDE = 4, BLOCK_TURNS = 2;
constexpr float BLOCK_CELL = 80.0f, BLOCKS_X = 240.0f, BLOCKS_Y = 148.0f, BLOCK_STUD = 28.0f;

// The graph: NODES nodes on a circle of GRAPH_RADIUS about (GRAPH_X, GRAPH_Y), tiles of GRAPH_TILE
// units; node i holds tile i, the last node stays empty; each node is joined to its two neighbours on
// the circle and to the node across it.
constexpr int NODES = 8, GRAPH_SHIFT = 6;
constexpr float GRAPH_X = 400.0f, GRAPH_Y = 307.0f, GRAPH_RADIUS = 120.0f, GRAPH_TILE = 64.0f;

// The rings: concentric about (RINGS_X, RINGS_Y), their inner and outer radii.
constexpr float RINGS_X = 400.0f, RINGS_Y = 307.0f;
constexpr float RING_RADII[][2] = {{32.0f, 72.0f}, {74.0f, 114.0f}, {116.0f, 156.0f}};

// The gear train: module GEAR_MODULE, the gears' teeth; gear 0 drives from its axis, the others lie at
// their default places below the axes. The game's local origin is (GEARS_X, GEARS_Y); its area reaches
// down to the floor, GEARS_H below it.
constexpr float GEARS_X = 100.0f, GEARS_Y = 140.0f, GEARS_W = 620.0f, GEARS_H = 330.0f, GEAR_MODULE = 6.0f,
                GEAR_AXIS_Y = 120.0f, GEAR_REST_Y = 262.0f;
constexpr int GEAR_TEETH[] = {12, 18, 12, 18};
// Each gear's colour (0xAARRGGBB).
constexpr unsigned GEAR_COLOURS[] = {0xFFB04030u, 0xFFC8A040u, 0xFF6080B0u, 0xFF60A060u};
constexpr float GEAR_REST_X[] = {0.0f, 380.0f, 250.0f, 520.0f};
constexpr float GEAR_AXIS_X0 = 90.0f;
// The axis of gear i: each at the meshing distance from the one before it.
constexpr float GearAxisX(int i)
{
    float x = GEAR_AXIS_X0;
    for (int k = 1; k <= i; ++k)
        x += (GEAR_TEETH[k - 1] + GEAR_TEETH[k]) * GEAR_MODULE / 2.0f;
    return x;
}

// The cursor every game and button shows: the first level's.
using games1::PIECE_CURSOR;

} // namespace contentbuild::games5
