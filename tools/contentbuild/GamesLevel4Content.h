#pragma once
// The sample game's fourth mini-game level, gfx/L_games_4.glv2: a scene per game, played in turn: the
// pipes turned by steps, the pipes turned by quarters, the row of numbered blocks, the one-way
// exchange of snails and beetles in both atlas layouts, and the sudoku. Each solved game opens the
// next scene; the last ends the level. Where the play finds the games and their controls.

#include <cstdint>
#include <string>

#include "GamesLevelContent.h"

namespace contentbuild
{
class CContentFolder;
// Draws the level's pictures into the graphics folder; false (printed) when one cannot be written.
bool WriteGames4Pictures(const CContentFolder& folder);
} // namespace contentbuild

namespace contentbuild::games4
{

using SScene = SGamesScene;

constexpr const char16_t* LEVEL_FILE = u"L_games_4.glv2";

constexpr SScene SCENES[] = {
    {u"Pipes", u"Root\\Pipes", u"pipe_water", u"skipbtn_pipes"},
    {u"PipesExt", u"Root\\PipesExt", u"pipe_ext_water", u"skipbtn_pipes_ext"},
    {u"Blocks", u"Root\\Blocks", u"triplets_ext_blocks", u"skipbtn_blocks"},
    {u"Snails", u"Root\\Snails", u"direct_triplets_snails", u"skipbtn_snails"},
    {u"Beetles", u"Root\\Beetles", u"direct_triplets_beetles", u"skipbtn_beetles"},
    {u"Sudoku", u"Root\\Sudoku", u"sudoku4x4_garden", u"skipbtn_sudoku"},
};

// The pipes: square pieces of PIPE_CELL units; the game's rectangle starts at (PIPES_X, PIPES_Y).
constexpr float PIPE_CELL = 80.0f;
constexpr float PIPES_X = 320.0f, PIPES_Y = 220.0f;
constexpr float PIPES_EXT_X = 280.0f, PIPES_EXT_Y = 220.0f;
// A piece: its cell (column, row) and the pipe's open sides, bits N 1, E 2, S 4, W 8.
struct SPipe
{
    int col, row, sides;
};
// Water enters the first piece from the west and leaves the last one to the east.
constexpr SPipe PIPES[] = {{0, 0, 4 | 8}, {0, 1, 1 | 2}, {1, 1, 1 | 8}, {1, 0, 2 | 4}};
// Straight pieces look alike after a half turn: they are symmetric.
constexpr SPipe PIPES_EXT[] = {{0, 0, 2 | 8}, {1, 0, 4 | 8}, {1, 1, 1 | 2}, {2, 1, 2 | 8}};
// Where the water comes in and goes out: the cell at the board's edge and its side there (W 8 or E 2),
// drawn as a pipe end reaching the board from outside; the first piece opens to the way in, the last to
// the way out.
struct SPipeEnds
{
    SPipe in, out;
};
constexpr SPipeEnds PIPES_ENDS = {{0, 0, 8}, {1, 0, 2}};
constexpr SPipeEnds PIPES_EXT_ENDS = {{0, 0, 8}, {2, 1, 2}};
constexpr bool Opens(const SPipe& piece, const SPipe& end)
{
    return piece.col == end.col && piece.row == end.row && (piece.sides & end.sides) != 0 &&
           (end.sides == 2 || end.sides == 8);
}
static_assert(Opens(PIPES[0], PIPES_ENDS.in) && Opens(PIPES[3], PIPES_ENDS.out));
static_assert(Opens(PIPES_EXT[0], PIPES_EXT_ENDS.in) && Opens(PIPES_EXT[3], PIPES_EXT_ENDS.out));
// A pipe end's length outside the board.
constexpr float PIPE_END = 48.0f;
// The centre of a piece's cell, from the game rectangle's top left.
constexpr float PipeCentreX(const SPipe& pipe)
{
    return PIPE_CELL * (static_cast<float>(pipe.col) + 0.5f);
}
constexpr float PipeCentreY(const SPipe& pipe)
{
    return PIPE_CELL * (static_cast<float>(pipe.row) + 0.5f);
}
// The picture of a pipe end: the way in or out, on a west or an east side.
inline std::string PipeEndPicture(bool blIn, const SPipe& end)
{
    return std::string("games4_pipe_") + (blIn ? "in" : "out") + (end.sides == 8 ? "_w" : "_e") + ".png";
}
// The centre of a pipe end, from the game rectangle's top left: beside its cell, outside the board.
constexpr float PipeEndCentreX(const SPipe& end)
{
    return end.sides == 8 ? PIPE_CELL * static_cast<float>(end.col) - PIPE_END / 2
                          : PIPE_CELL * static_cast<float>(end.col + 1) + PIPE_END / 2;
}

// The blocks: five numbered blocks on six slots across a row at (BLOCKS_X, BLOCKS_Y), slots
// BLOCK_SLOT wide with BLOCK_MARGIN between them; block n belongs on slot n - 1.
constexpr float BLOCKS_X = 130.0f, BLOCKS_Y = 260.0f, BLOCK_SLOT = 80.0f, BLOCK_MARGIN = 12.0f,
                BLOCK_SIZE = 70.0f;
constexpr int BLOCK_COUNT = 5;
// The slot each block starts on (blocks 1 to 5); slot 2 starts empty.
constexpr int BLOCK_START[BLOCK_COUNT] = {3, 0, 5, 4, 1};
// A shortest solution: the blocks to click in turn.
constexpr int BLOCK_SOLUTION[] = {5, 1, 3, 4, 5, 2, 1, 2, 3, 4};

// The one-way exchange: seven cells of DIRECT_TILE units across a row at (DIRECT_X, DIRECT_Y),
// DIRECT_MARGIN apart; the button that lays the start again sits below the row.
constexpr float DIRECT_X = 120.0f, DIRECT_Y = 280.0f, DIRECT_TILE = 64.0f, DIRECT_MARGIN = 16.0f;
constexpr float DIRECT_WIDTH = 7 * DIRECT_TILE + 6 * DIRECT_MARGIN;
constexpr float RESET_X = 400.0f, RESET_Y = 420.0f;
constexpr const char16_t* RESET_BUTTONS[] = {u"btn_snails_reset", u"btn_beetles_reset"};
// A shortest solution: the cells to click in turn.
constexpr int DIRECT_SOLUTION[] = {2, 4, 5, 3, 1, 0, 2, 4, 6, 5, 3, 1, 2, 4, 3};

// The sudoku: four boxes of SUDOKU_BOX units from (SUDOKU_X, SUDOKU_Y), SUDOKU_GAP apart; a cell is
// half a box. The board under them shows between the boxes and SUDOKU_BORDER around them: the thick
// lines that mark the boxes. The digit dialog: DIALOG_W x DIALOG_H around the chosen cell, the digits
// 1 to 4 side by side in it.
constexpr float SUDOKU_X = 255.0f, SUDOKU_Y = 156.0f, SUDOKU_BOX = 140.0f, SUDOKU_GAP = 10.0f,
                SUDOKU_BORDER = 8.0f;
constexpr float SUDOKU_SIDE = 2 * SUDOKU_BOX + SUDOKU_GAP;
constexpr std::uint32_t SUDOKU_BOARD = 0xFF2E1C0Eu;
// The left (top) edge of the boxes of a column (row), 0 or 1, from the grid's top left.
constexpr float SudokuBoxEdge(int n)
{
    return (SUDOKU_BOX + SUDOKU_GAP) * static_cast<float>(n);
}
constexpr float DIALOG_W = 168.0f, DIALOG_H = 64.0f, DIALOG_DIGIT = 36.0f, DIALOG_STEP = 40.0f;
// The solution, row by row, and the six cells given at the start.
constexpr int SUDOKU_SOLUTION[16] = {1, 2, 3, 4, 3, 4, 1, 2, 2, 1, 4, 3, 4, 3, 2, 1};
constexpr int SUDOKU_GIVEN[] = {0, 1, 2, 4, 8, 15};

} // namespace contentbuild::games4
