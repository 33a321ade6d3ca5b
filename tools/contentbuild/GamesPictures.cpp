// The pictures of the first mini-game level (GamesLevelContent.h): the numbered tile picture of the two
// sliding boards with its highlighted and selected looks, the frogs and toads of the triplets, the
// shelf of the catalogue with its highlighted look and its tick and cross, the shelf's scroll buttons
// and the backdrop the scenes share.

#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "CanvasText.h"
#include "ContentBuild.h"
#include "GamesLevelContent.h"

namespace contentbuild
{

namespace
{

using namespace games1;

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;
// The tile picture: 3 x 3 tiles of TILE texels in a 256-texel square.
constexpr int TILE = 80;
// The shelf: 2 x 6 cells of SHELF texels.
constexpr int SHELF = 64;

// The tile picture: a sky over a meadow, cut into tiles, each framed and numbered from 1 at the top
// left. How the look differs: 0 plain, 1 highlighted (paler), 2 selected (a golden frame).
CCanvas Tiles(const CTextFace& digits, int nLook)
{
    CCanvas c(256, 256, CLEAR);
    for (int y = 0; y < TILE * BOARD_SIDE; ++y)
        for (int x = 0; x < TILE * BOARD_SIDE; ++x)
        {
            const float t = static_cast<float>(y) / (TILE * BOARD_SIDE);
            std::uint32_t argb = t < 0.55f ? LerpColor(0xFF7EC8F0u, 0xFFD8F0FFu, t / 0.55f)
                                           : LerpColor(0xFF6CB04Cu, 0xFF3E7A2Eu, (t - 0.55f) / 0.45f);
            if (nLook == 1)
                argb = LerpColor(argb, WHITE, 0.4f);
            c.Set(x, y, argb);
        }
    c.FillCircle(190.0f, 50.0f, 26.0f, nLook == 1 ? 0xFFFFF4B0u : 0xFFFFE060u);
    const std::uint32_t frame = nLook == 2 ? 0xFFFFC020u : 0xFF20303Au;
    for (int t = 0; t < BOARD_SIDE * BOARD_SIDE; ++t)
    {
        const int x = (t % BOARD_SIDE) * TILE, y = (t / BOARD_SIDE) * TILE;
        c.FrameRect(x, y, TILE, TILE, nLook == 2 ? 6 : 3, frame);
        const std::string label = std::to_string(t + 1);
        digits.DrawCentredShadowed(c, label, x + TILE / 2, y + TILE / 2 - digits.Ascent() / 2 - 4, WHITE,
                                   0xC0102030u, 2);
    }
    return c;
}

// A frog (kind 1, green) or a toad (kind 2, brown) sitting in a 64-texel cell; highlighted ones glow.
void Creature(CCanvas& c, int x0, int y0, bool blFrog, bool blHighlighted)
{
    const std::uint32_t body = blFrog ? 0xFF48B848u : 0xFFB06A38u;
    if (blHighlighted)
        c.FillRadialGlow(x0 + 32.0f, y0 + 34.0f, 31, 0xC0FFF8A0u, 0x00FFF8A0u);
    c.FillCircle(x0 + 32.0f, y0 + 38.0f, 22.0f, blHighlighted ? LerpColor(body, WHITE, 0.3f) : body);
    for (float dx : {-11.0f, 11.0f})
    {
        c.FillCircle(x0 + 32.0f + dx, y0 + 18.0f, 8.0f, body);
        c.FillCircle(x0 + 32.0f + dx, y0 + 17.0f, 5.0f, WHITE);
        c.FillCircle(x0 + 32.0f + dx, y0 + 17.0f, 2.5f, 0xFF101010u);
    }
    c.FillRect(x0 + 22, y0 + 44, 20, 3, 0xFF203018u);
}

CCanvas Frogs()
{
    CCanvas c(128, 128, CLEAR);
    Creature(c, 0, 0, true, false);
    Creature(c, 64, 0, true, true);
    Creature(c, 0, 64, false, false);
    Creature(c, 64, 64, false, true);
    return c;
}

bool IsStar(int row, int col)
{
    for (const SStar& star : STARS)
        if (star.row == row && star.col == col)
            return true;
    return false;
}

// A five-pointed star centred in a cell.
void Star(CCanvas& c, float cx, float cy, float r, std::uint32_t argb)
{
    std::vector<float> points;
    for (int i = 0; i < 10; ++i)
    {
        const float a = -1.5707964f + static_cast<float>(i) * 0.62831855f;
        const float radius = i % 2 ? r * 0.42f : r;
        points.push_back(cx + radius * std::cos(a));
        points.push_back(cy + radius * std::sin(a));
    }
    c.FillPolygon(points, argb);
}

// The shelf: wooden cells, each holding a thing; the stars are what the player looks for, the others
// are round or square things in other colours. Highlighted, the wood is paler.
CCanvas Shelf(bool blHighlighted)
{
    CCanvas c(SHELF * SHELF_COLS, SHELF * SHELF_ROWS, CLEAR);
    const std::uint32_t things[] = {0xFF3878D8u, 0xFFD84848u, 0xFF9858C8u, 0xFF38A8A0u};
    for (int row = 0; row < SHELF_ROWS; ++row)
        for (int col = 0; col < SHELF_COLS; ++col)
        {
            const int x = col * SHELF, y = row * SHELF;
            const std::uint32_t wood = blHighlighted ? 0xFFE8C898u : 0xFFB88A58u;
            c.FillRect(x, y, SHELF, SHELF, wood);
            c.FrameRect(x, y, SHELF, SHELF, 4, 0xFF5A3A1Au);
            const float cx = x + SHELF / 2.0f, cy = y + SHELF / 2.0f;
            if (IsStar(row, col))
                Star(c, cx, cy, 22.0f, 0xFFFFD020u);
            else if ((row + col) % 2)
                c.FillCircle(cx, cy, 17.0f, things[(row * SHELF_COLS + col) % 4]);
            else
                c.FillRect(static_cast<int>(cx) - 15, static_cast<int>(cy) - 15, 30, 30,
                           things[(row * SHELF_COLS + col + 1) % 4]);
        }
    return c;
}

// A flat stone the frogs sit on, one under each of the seven cells (the empty one shows it bare).
CCanvas Stone()
{
    CCanvas c(64, 32, CLEAR);
    c.FillCircle(32.0f, 18.0f, 14.0f, 0xFF7A7E84u);
    c.FillRect(8, 12, 48, 14, 0xFF7A7E84u);
    c.FillCircle(10.0f, 19.0f, 7.0f, 0xFF7A7E84u);
    c.FillCircle(54.0f, 19.0f, 7.0f, 0xFF7A7E84u);
    c.FillRect(12, 12, 40, 4, 0xFF9CA0A6u);
    return c;
}

// The catalogue's marks: a green tick on the left half, a red cross on the right.
CCanvas Marks()
{
    CCanvas c(128, 64, CLEAR);
    c.FillPolygon({10.0f, 34.0f, 20.0f, 24.0f, 28.0f, 36.0f, 50.0f, 10.0f, 58.0f, 18.0f, 28.0f, 54.0f},
                  0xF020B040u);
    c.FillPolygon({72.0f, 16.0f, 80.0f, 8.0f, 120.0f, 48.0f, 112.0f, 56.0f}, 0xF0E02828u);
    c.FillPolygon({112.0f, 8.0f, 120.0f, 16.0f, 80.0f, 56.0f, 72.0f, 48.0f}, 0xF0E02828u);
    return c;
}

// A round button with an arrow pointing right (blRight) or left; nLook 0 normal, 1 over, 2 pressed.
CCanvas Arrow(bool blRight, int nLook)
{
    const std::uint32_t faces[] = {0xFFD8C090u, 0xFFF4E0B0u, 0xFFA89060u};
    CCanvas c(64, 64, CLEAR);
    c.FillCircle(32.0f, 32.0f, 29.0f, 0xFF4A3418u);
    c.FillCircle(32.0f, 32.0f, 26.0f, faces[nLook]);
    const float d = nLook == 2 ? 2.0f : 0.0f;
    if (blRight)
        c.FillPolygon({22.0f + d, 16.0f + d, 46.0f + d, 32.0f + d, 22.0f + d, 48.0f + d}, 0xFF4A3418u);
    else
        c.FillPolygon({42.0f + d, 16.0f + d, 18.0f + d, 32.0f + d, 42.0f + d, 48.0f + d}, 0xFF4A3418u);
    return c;
}

// A quiet backdrop the games stand on, a square stretched over the scene: a warm wall over a wooden
// table.
CCanvas Backdrop()
{
    constexpr int SIDE = GAMES_BACKDROP_SIDE, TABLE = GAMES_TABLE_ROW + GAMES_TABLE_EDGE - 1;
    CCanvas c(SIDE, SIDE);
    c.VerticalGradient(0xFFE8DCC4u, 0xFFC8B490u);
    c.Noise(77u, 3, 0xFFF4ECD8u, 0.12f);
    c.FillRect(0, TABLE, SIDE, SIDE - TABLE, 0xFF8A6238u);
    c.FillRect(0, GAMES_TABLE_ROW, SIDE, GAMES_TABLE_EDGE, 0xFF5A3A1Au);
    return c;
}

} // namespace

bool WriteGamesPictures(const CContentFolder& folder)
{
    CTextFace digits;
    if (!digits.Load("DejaVuSans-Bold.ttf", 36, "123456789"))
        return false;
    const std::filesystem::path gfx = folder.Gfx();
    const char* looks[] = {"games_tiles.png", "games_tiles_over.png", "games_tiles_select.png"};
    for (int nLook = 0; nLook < 3; ++nLook)
        if (!Tiles(digits, nLook).WritePng(gfx / looks[nLook]))
            return false;
    const char* faces[] = {"normal", "over", "pressed"};
    for (int nLook = 0; nLook < 3; ++nLook)
        for (bool blRight : {false, true})
        {
            const std::string file =
                std::string("games_arrow_") + (blRight ? "on_" : "back_") + faces[nLook] + ".png";
            if (!Arrow(blRight, nLook).WritePng(gfx / file))
                return false;
        }
    return Shelf(false).WritePng(gfx / "games_shelf.png") &&
           Shelf(true).WritePng(gfx / "games_shelf_over.png") &&
           DrawPictures(gfx,
                        {
                            {"games_frogs.png", Frogs},
                            {"games_marks.png", Marks},
                            {"games_stone.png", Stone},
                        }) &&
           Backdrop().WriteJpeg(gfx / "games_backdrop.jpg");
}

} // namespace contentbuild
