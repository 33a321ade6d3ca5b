// The pictures of the fifth mini-game level (GamesLevel5Content.h): the garden maze with its token and
// the four arrow buttons, the numbered picture of the block games with the block mark and the stud on
// each block that turns, the numbered graph tiles with their highlighted look and the lines joining the
// nodes, and the hub drawn over the gear train's axes. The rings and gears are meshes made in code
// (RingGeometry.h); the scenes share the first level's backdrop.

#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "CanvasText.h"
#include "ContentBuild.h"
#include "GamesLevel5Content.h"

namespace contentbuild
{

namespace
{

using namespace games5;

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;
constexpr std::uint32_t INK = 0xFF2A1A0Au;

// The maze: a sandy path between hedges, 64 texels a cell; a flag on the finish cell.
CCanvas Maze()
{
    CCanvas c(512, 512, CLEAR);
    for (int row = 0; row < MAZE_SIDE; ++row)
        for (int col = 0; col < MAZE_SIDE; ++col)
        {
            const int x = col * 64, y = row * 64;
            if (MAZE[row][col] == '#')
            {
                c.FillRect(x, y, 64, 64, 0xFF2E6B2Eu);
                c.FillCircle(x + 20.0f, y + 22.0f, 14.0f, 0xFF3C8A3Cu);
                c.FillCircle(x + 44.0f, y + 40.0f, 14.0f, 0xFF3C8A3Cu);
            }
            else
                c.FillRect(x, y, 64, 64, 0xFFE8D8A8u);
        }
    const float fx = MAZE_FINISH_COL * 64.0f, fy = MAZE_FINISH_ROW * 64.0f;
    c.FillRect(static_cast<int>(fx) + 20, static_cast<int>(fy) + 10, 4, 46, INK);
    c.FillPolygon({fx + 24.0f, fy + 10.0f, fx + 50.0f, fy + 20.0f, fx + 24.0f, fy + 30.0f}, 0xFFE03030u);
    return c;
}

// The token: a ladybird.
CCanvas Token()
{
    CCanvas c(64, 64, CLEAR);
    c.FillCircle(32.0f, 34.0f, 26.0f, 0xFFD82020u);
    c.FillCircle(32.0f, 12.0f, 10.0f, 0xFF181818u);
    c.FillRect(31, 12, 2, 48, 0xFF181818u);
    for (float dx : {-12.0f, 12.0f})
        for (float dy : {26.0f, 44.0f})
            c.FillCircle(32.0f + dx, dy, 5.0f, 0xFF181818u);
    return c;
}

// A round button with an arrow pointing its way; nLook 0 normal, 1 over, 2 pressed.
CCanvas Arrow(const std::string& way, int nLook)
{
    const std::uint32_t faces[] = {0xFFD8C090u, 0xFFF4E0B0u, 0xFFA89060u};
    CCanvas c(64, 64, CLEAR);
    c.FillCircle(32.0f, 32.0f, 29.0f, 0xFF4A3418u);
    c.FillCircle(32.0f, 32.0f, 26.0f, faces[nLook]);
    const float d = nLook == 2 ? 2.0f : 0.0f;
    // The arrow pointing right, turned to its way: (x, y) -> (y, -x) points up, and so on.
    const float points[] = {22.0f, 16.0f, 46.0f, 32.0f, 22.0f, 48.0f};
    std::vector<float> turned;
    for (int i = 0; i < 6; i += 2)
    {
        const float x = points[i] - 32.0f, y = points[i + 1] - 32.0f;
        float tx = x, ty = y;
        if (way == "left")
            tx = -x, ty = -y;
        else if (way == "up")
            tx = y, ty = -x;
        else if (way == "down")
            tx = -y, ty = x;
        turned.push_back(32.0f + tx + d);
        turned.push_back(32.0f + ty + d);
    }
    c.FillPolygon(turned, 0xFF4A3418u);
    return c;
}

// The block picture: a sunset over hills, cut into 4 x 4 tiles of 64 texels, each framed and numbered.
CCanvas Blocks(const CTextFace& digits)
{
    CCanvas c(256, 256, CLEAR);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
        {
            const float t = static_cast<float>(y) / 256.0f;
            c.Set(x, y,
                  t < 0.6f ? LerpColor(0xFFF0A050u, 0xFFF8E0A0u, t / 0.6f)
                           : LerpColor(0xFF7A9A3Au, 0xFF4A6A2Au, (t - 0.6f) / 0.4f));
        }
    c.FillCircle(90.0f, 120.0f, 40.0f, 0xFFFFF0B0u);
    for (int t = 0; t < BLOCK_SIDE * BLOCK_SIDE; ++t)
    {
        const int x = (t % BLOCK_SIDE) * 64, y = (t / BLOCK_SIDE) * 64;
        c.FrameRect(x, y, 64, 64, 2, 0xFF4A2A10u);
        digits.DrawCentredShadowed(c, std::to_string(t + 1), x + 32, y + 32 - digits.Ascent() / 2 - 2, WHITE,
                                   0xC0201008u, 2);
    }
    return c;
}

// The mark of the block under the mouse: a golden frame round 2 x 2 cells.
CCanvas BlockMark()
{
    CCanvas c(128, 128, CLEAR);
    c.FrameRect(0, 0, 128, 128, 6, 0xF0FFC020u);
    return c;
}

// The stud that marks a block the checkerboard game turns, laid over the corner its four tiles share:
// a golden disc in a dark ring.
CCanvas BlockStud()
{
    CCanvas c(32, 32, CLEAR);
    c.FillCircle(16.0f, 16.0f, 15.0f, 0xFF4A2A10u);
    c.FillCircle(16.0f, 16.0f, 11.0f, 0xFFFFC020u);
    c.FillCircle(13.0f, 13.0f, 4.0f, 0xFFFFF0B0u);
    return c;
}

// The graph tiles: discs numbered 1 to 7 in the top row, their highlighted look below.
CCanvas GraphTiles(const CTextFace& digits)
{
    const std::uint32_t colours[] = {0xFFD84848u, 0xFFE89030u, 0xFFD8C030u, 0xFF48A848u,
                                     0xFF3890C8u, 0xFF6858C8u, 0xFFB858B8u};
    CCanvas c(512, 128, CLEAR);
    for (int t = 0; t < NODES - 1; ++t)
        for (int look = 0; look < 2; ++look)
        {
            const float cx = t * 64.0f + 32.0f, cy = look * 64.0f + 32.0f;
            c.FillCircle(cx, cy, 30.0f, INK);
            c.FillCircle(cx, cy, 27.0f, look ? LerpColor(colours[t], WHITE, 0.45f) : colours[t]);
            digits.DrawCentredShadowed(c, std::to_string(t + 1), static_cast<int>(cx),
                                       static_cast<int>(cy) - digits.Ascent() / 2 - 2, WHITE, 0xC0201008u, 2);
        }
    return c;
}

// The lines of the graph under its tiles, the picture 512 texels across for 2 x (radius + a tile): each
// node joined to its neighbours on the circle and to the node across from it.
CCanvas GraphLines()
{
    CCanvas c(512, 512, CLEAR);
    const float centre = 256.0f, scale = 256.0f / (GRAPH_RADIUS + GRAPH_TILE);
    const float r = GRAPH_RADIUS * scale;
    const auto line = [&](float x0, float y0, float x1, float y1)
    {
        const float dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
        const float nx = -dy / length * 3.0f, ny = dx / length * 3.0f;
        c.FillPolygon({x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny}, 0xC0604020u);
    };
    for (int i = 0; i < NODES; ++i)
    {
        const float a0 = 6.2831855f * static_cast<float>(i) / NODES;
        const float a1 = 6.2831855f * static_cast<float>(i + 1) / NODES;
        line(centre + r * std::cos(a0), centre + r * std::sin(a0), centre + r * std::cos(a1),
             centre + r * std::sin(a1));
        if (i < NODES / 2)
            line(centre + r * std::cos(a0), centre + r * std::sin(a0), centre - r * std::cos(a0),
                 centre - r * std::sin(a0));
    }
    return c;
}

// The hub over each axis of the gear train.
CCanvas AxisHub()
{
    CCanvas c(32, 32, CLEAR);
    c.FillCircle(16.0f, 16.0f, 14.0f, 0xFF3A3A40u);
    c.FillCircle(16.0f, 16.0f, 8.0f, 0xFFB0B0B8u);
    return c;
}

} // namespace

bool WriteGames5Pictures(const CContentFolder& folder)
{
    CTextFace digits;
    if (!digits.Load("DejaVuSans-Bold.ttf", 28, "0123456789"))
        return false;
    const std::filesystem::path gfx = folder.Gfx();
    const char* faces[] = {"normal", "over", "pressed"};
    for (const SMoveButton& button : MOVE_BUTTONS)
        for (int nLook = 0; nLook < 3; ++nLook)
            if (!Arrow(button.face, nLook)
                     .WritePng(gfx /
                               (std::string("games5_arrow_") + button.face + "_" + faces[nLook] + ".png")))
                return false;
    return Blocks(digits).WritePng(gfx / "games5_blocks.png") &&
           GraphTiles(digits).WritePng(gfx / "games5_graph.png") &&
           DrawPictures(gfx, {
                                 {"games5_maze.png", Maze},
                                 {"games5_token.png", Token},
                                 {"games5_block_mark.png", BlockMark},
                                 {"games5_block_stud.png", BlockStud},
                                 {"games5_axis.png", AxisHub},
                                 {"games5_graph_lines.png", GraphLines},
                             });
}

} // namespace contentbuild
