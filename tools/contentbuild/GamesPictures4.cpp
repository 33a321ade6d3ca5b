// The pictures of the fourth mini-game level (GamesLevel4Content.h): the pipe pieces on their stone
// tiles and the pipe ends where the water comes in and goes out, the numbered blocks with their
// highlighted look, the snails and beetles of the one-way exchange (one atlas in squares, one in a
// line), and the sudoku's board, cells, digit dialog and digits.

#include <string>
#include <utility>

#include "Canvas.h"
#include "CanvasText.h"
#include "ContentBuild.h"
#include "GamesLevel4Content.h"

namespace contentbuild
{

namespace
{

using namespace games4;

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;
constexpr int PIPE = 80;
constexpr int BLOCK = 70;
constexpr int CRITTER = 64;
constexpr int SUDOKU_CELL = 64;
constexpr int DIGIT = 36;

// A stone tile with a brass pipe from its centre to each open side (bits N 1, E 2, S 4, W 8).
CCanvas Pipe(int nSides)
{
    CCanvas c(PIPE, PIPE, 0xFF56606Au);
    c.Noise(static_cast<std::uint32_t>(nSides) * 31u, 4, 0xFF7A8692u, 0.25f);
    c.FrameRect(0, 0, PIPE, PIPE, 3, 0xFF2C3238u);
    const int half = PIPE / 2, band = 12;
    const std::uint32_t brass = 0xFFC8942Cu, water = 0xFF3C8CD8u;
    for (const auto& [bit, x, y, w, h] :
         {std::tuple{1, half - band, 0, 2 * band, half}, std::tuple{2, half, half - band, half, 2 * band},
          std::tuple{4, half - band, half, 2 * band, half}, std::tuple{8, 0, half - band, half, 2 * band}})
        if (nSides & bit)
        {
            c.FillRect(x, y, w, h, brass);
            c.FillRect(x + (w > h ? 0 : 5), y + (w > h ? 5 : 0), w > h ? w : w - 10, w > h ? h - 10 : h,
                       water);
        }
    c.FillCircle(half, half, band + 2.0f, brass);
    c.FillCircle(half, half, band - 3.0f, water);
    return c.AtTextureSize();
}

// A pipe end outside the board, PIPE_END long, drawn for an end on the west side (the board to its
// right) and mirrored for the east side: the pipe with its water from the board's edge to a flange, an
// arrow on the water the way it runs, and a tap wheel on the way in or drops falling from the way out.
CCanvas PipeEnd(bool blIn, bool blWest)
{
    const int length = static_cast<int>(PIPE_END), half = PIPE / 2;
    CCanvas c(length, PIPE, CLEAR);
    const std::uint32_t brass = 0xFFC8942Cu, rim = 0xFF8A6420u, water = 0xFF3C8CD8u;
    if (blIn)
    {
        c.FillRect(20, 14, 6, 16, brass);
        c.FillCircle(23.0f, 12.0f, 11.0f, 0xFFC03028u);
        c.FillCircle(23.0f, 12.0f, 5.0f, 0xFFF07060u);
    }
    else
        for (const auto& [y, r] : {std::pair{58.0f, 3.5f}, std::pair{67.0f, 3.0f}, std::pair{75.0f, 2.5f}})
            c.FillCircle(4.0f, y, r, water);
    c.FillRect(0, half - 12, length, 24, brass);
    c.FillRect(0, half - 7, length, 14, water);
    c.FillRect(0, half - 20, 8, 40, brass);
    c.FrameRect(0, half - 20, 8, 40, 2, rim);
    // The arrow: into the board on the way in (to the right), out of it on the way out.
    const float tip = blIn ? 42.0f : 12.0f, back = blIn ? 30.0f : 24.0f, y = static_cast<float>(half);
    c.FillRect(blIn ? 16 : 24, half - 2, 14, 4, WHITE);
    c.FillPolygon({back, y - 6.0f, tip, y, back, y + 6.0f}, WHITE);
    if (blWest)
        return c.AtTextureSize();
    CCanvas mirrored(length, PIPE, CLEAR);
    for (int py = 0; py < PIPE; ++py)
        for (int px = 0; px < length; ++px)
            mirrored.Set(length - 1 - px, py, c.At(px, py));
    return mirrored.AtTextureSize();
}

// A wooden block with its number; highlighted ones are paler with a golden rim.
CCanvas Block(const CTextFace& digits, int n, bool blOver)
{
    CCanvas c(BLOCK, BLOCK, CLEAR);
    c.FillRect(2, 2, BLOCK - 4, BLOCK - 4, blOver ? 0xFFE8C890u : 0xFFC09058u);
    c.Noise(static_cast<std::uint32_t>(n) * 7u, 3, 0xFF8A5A2Au, 0.2f);
    c.FrameRect(0, 0, BLOCK, BLOCK, 4, blOver ? 0xFFFFD040u : 0xFF5A3A1Au);
    digits.DrawCentredShadowed(c, std::to_string(n), BLOCK / 2, BLOCK / 2 - digits.Ascent() / 2 - 3, WHITE,
                               0xC0301808u, 2);
    return c.AtTextureSize();
}

// A snail (kind 1, orange shell) or a beetle (kind 2, blue) in a cell at (x0, y0); highlighted ones glow.
void Critter(CCanvas& c, int x0, int y0, bool blSnail, bool blHighlighted)
{
    if (blHighlighted)
        c.FillRadialGlow(x0 + 32.0f, y0 + 34.0f, 31, 0xC0FFF8A0u, 0x00FFF8A0u);
    if (blSnail)
    {
        c.FillRect(x0 + 10, y0 + 44, 46, 10, 0xFFB8A070u);
        c.FillCircle(x0 + 34.0f, y0 + 32.0f, 18.0f, 0xFFE07828u);
        c.FillCircle(x0 + 34.0f, y0 + 32.0f, 9.0f, 0xFFF4B060u);
        c.FillCircle(x0 + 52.0f, y0 + 40.0f, 4.0f, 0xFF302010u);
    }
    else
    {
        c.FillCircle(x0 + 32.0f, y0 + 36.0f, 20.0f, 0xFF2860C8u);
        c.FillRect(x0 + 31, y0 + 17, 2, 38, 0xFF102040u);
        c.FillCircle(x0 + 32.0f, y0 + 14.0f, 8.0f, 0xFF102040u);
    }
}

// "Square": kinds in the upper and lower halves, normal left, highlighted right.
CCanvas Snails()
{
    CCanvas c(2 * CRITTER, 2 * CRITTER, CLEAR);
    for (int kind = 0; kind < 2; ++kind)
        for (int hl = 0; hl < 2; ++hl)
            Critter(c, hl * CRITTER, kind * CRITTER, kind == 0, hl == 1);
    return c;
}

// "Horizontal Line": kind 1, kind 1 highlighted, kind 2, kind 2 highlighted.
CCanvas Beetles()
{
    CCanvas c(4 * CRITTER, CRITTER, CLEAR);
    for (int i = 0; i < 4; ++i)
        Critter(c, i * CRITTER, 0, i < 2, i % 2 == 1);
    return c;
}

// The sudoku's cells: five columns (empty, 1 to 4), the upper row plain, the lower highlighted.
CCanvas SudokuTiles(const CTextFace& digits)
{
    CCanvas c(5 * SUDOKU_CELL, 2 * SUDOKU_CELL, CLEAR);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col)
        {
            const int x = col * SUDOKU_CELL, y = row * SUDOKU_CELL;
            c.FillRect(x, y, SUDOKU_CELL, SUDOKU_CELL, row ? 0xFFFFF0C8u : 0xFFF4ECDCu);
            c.FrameRect(x, y, SUDOKU_CELL, SUDOKU_CELL, 2, 0xFF6A5030u);
            if (col > 0)
                digits.DrawCentred(c, std::to_string(col), x + SUDOKU_CELL / 2,
                                   y + SUDOKU_CELL / 2 - digits.Ascent() / 2 - 3, 0xFF283848u);
        }
    return c;
}

// The board under the sudoku's grid: dark wood that shows as the thick lines between its boxes and
// around them.
CCanvas SudokuBoard()
{
    CCanvas c(128, 128, SUDOKU_BOARD);
    c.Noise(5u, 4, 0xFF1C1008u, 0.2f);
    return c;
}

CCanvas SudokuDialog()
{
    CCanvas c(static_cast<int>(DIALOG_W), static_cast<int>(DIALOG_H), CLEAR);
    c.FillRect(0, 0, c.Width(), c.Height(), 0xF0FFF8E0u);
    c.FrameRect(0, 0, c.Width(), c.Height(), 3, 0xFF8A5A2Au);
    return c;
}

// The dialog's digits 1 to 4, the upper row plain, the lower highlighted.
CCanvas SudokuDigits(const CTextFace& digits)
{
    CCanvas c(4 * DIGIT, 2 * DIGIT, CLEAR);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i)
        {
            const int x = i * DIGIT, y = row * DIGIT;
            c.FillRect(x + 1, y + 1, DIGIT - 2, DIGIT - 2, row ? 0xFFFFD870u : 0xFFE8DCC0u);
            digits.DrawCentred(c, std::to_string(i + 1), x + DIGIT / 2,
                               y + DIGIT / 2 - digits.Ascent() / 2 - 2, 0xFF283848u);
        }
    return c;
}

} // namespace

bool WriteGames4Pictures(const CContentFolder& folder)
{
    CTextFace big, small;
    if (!big.Load("DejaVuSans-Bold.ttf", 36, "12345") || !small.Load("DejaVuSans-Bold.ttf", 24, "1234"))
        return false;
    const std::filesystem::path gfx = folder.Gfx();
    for (const SPipe* pipes : {PIPES, PIPES_EXT})
        for (int i = 0; i < 4; ++i)
            if (!Pipe(pipes[i].sides)
                     .WritePng(gfx / ("games4_pipe_" + std::to_string(pipes[i].sides) + ".png")))
                return false;
    for (const SPipeEnds& ends : {PIPES_ENDS, PIPES_EXT_ENDS})
        for (const bool blIn : {true, false})
        {
            const SPipe& end = blIn ? ends.in : ends.out;
            if (!PipeEnd(blIn, end.sides == 8).WritePng(gfx / PipeEndPicture(blIn, end)))
                return false;
        }
    for (int n = 1; n <= BLOCK_COUNT; ++n)
        for (bool blOver : {false, true})
            if (!Block(big, n, blOver)
                     .WritePng(gfx /
                               ("games4_block_" + std::to_string(n) + (blOver ? "_over" : "") + ".png")))
                return false;
    return Snails().WritePng(gfx / "games4_snails.png") && Beetles().WritePng(gfx / "games4_beetles.png") &&
           SudokuBoard().WritePng(gfx / "games4_sudoku_board.png") &&
           SudokuTiles(big).WritePng(gfx / "games4_sudoku_tiles.png") &&
           SudokuDialog().WritePng(gfx / "games4_sudoku_dialog.png") &&
           SudokuDigits(small).WritePng(gfx / "games4_sudoku_digits.png");
}

} // namespace contentbuild
