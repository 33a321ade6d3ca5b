#include "BalonTiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace contentbuild
{

namespace
{

using namespace balon;

constexpr std::uint32_t FILL = 0xFFFFFFFFu, LINE = 0xFF202020u, CLEAR = 0x00FFFFFFu;
constexpr float T = static_cast<float>(TILE);

enum class EInk
{
    Clear,
    Fill,
    Line,
};

// What lies at a point of a tile (tile coordinates, 0..TILE).
using FInk = std::function<EInk(float x, float y)>;

// The band at a distance from the side that meets the body: fill, outline, then nothing.
EInk Band(float fDepth)
{
    return fDepth < BAND ? EInk::Fill : fDepth < BAND + OUTLINE ? EInk::Line : EInk::Clear;
}

// Distance of p from the line through a and b, positive on the side where `inside` lies.
float SideDistance(float px, float py, float ax, float ay, float bx, float by, float insideX, float insideY)
{
    const float dx = bx - ax, dy = by - ay;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float d = ((px - ax) * dy - (py - ay) * dx) / length;
    const float dInside = (insideX - ax) * dy - (insideY - ay) * dx;
    return dInside < 0.0f ? -d : d;
}

// The tail as drawn on the bottom edge: `along` runs along the edge, `depth` away from the body. A
// triangle from its root in the band to its tip, outlined on its two slanted sides from the band's
// outline on; its root is open, so the fill runs from the body into the tail.
EInk Tail(float along, float depth)
{
    const float lx = TAIL_ROOT_LEFT, rx = TAIL_ROOT_RIGHT, ry = TAIL_ROOT_DEPTH;
    const float tx = TAIL_TIP_ALONG, ty = TAIL_TIP_DEPTH;
    const float dLeft = SideDistance(along, depth, lx, ry, tx, ty, rx, ry);
    const float dRight = SideDistance(along, depth, rx, ry, tx, ty, lx, ry);
    if (depth <= ry || dLeft <= 0.0f || dRight <= 0.0f)
        return EInk::Clear;
    return depth >= BAND && std::min(dLeft, dRight) < OUTLINE ? EInk::Line : EInk::Fill;
}

// A quarter of a ring about the body's corner point (cx, cy) of a corner tile: the band bent round.
FInk Corner(float cx, float cy)
{
    return [cx, cy](float x, float y) { return Band(std::hypot(x - cx, y - cy)); };
}

// A round piece at (cx, cy): fill inside, outlined.
FInk Knob(float cx, float cy, float fill, float outline)
{
    return [=](float x, float y)
    {
        const float r = std::hypot(x - cx, y - cy);
        return r < fill ? EInk::Fill : r < outline ? EInk::Line : EInk::Clear;
    };
}

// Draws one tile from what lies at 4 x 4 points of each texel: a texel's alpha is the part of its points
// inked, its colour their mix.
void DrawTile(CCanvas& c, int column, int row, const FInk& ink)
{
    constexpr int GRID = 4;
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x)
        {
            int fills = 0, lines = 0;
            for (int sy = 0; sy < GRID; ++sy)
                for (int sx = 0; sx < GRID; ++sx)
                {
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / GRID;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / GRID;
                    const EInk e = ink(px, py);
                    fills += e == EInk::Fill;
                    lines += e == EInk::Line;
                }
            const int inked = fills + lines;
            std::uint32_t argb = CLEAR;
            if (inked > 0)
            {
                const std::uint32_t rgb =
                    LerpColor(FILL, LINE, static_cast<float>(lines) / static_cast<float>(inked)) & 0xFFFFFFu;
                argb = (static_cast<std::uint32_t>(inked * 255 / (GRID * GRID)) << 24) | rgb;
            }
            c.Set(column * TILE + x, row * TILE + y, argb);
        }
}

// Clear texels next to inked ones of the same tile take their colour: the filtering that reads a clear
// texel beside an inked one then fades the ink out instead of darkening or lightening its edge.
void BleedIntoClear(CCanvas& c, int column, int row)
{
    const int x0 = column * TILE, y0 = row * TILE;
    const CCanvas before = c;
    for (int y = y0; y < y0 + TILE; ++y)
        for (int x = x0; x < x0 + TILE; ++x)
        {
            if (before.At(x, y) >> 24)
                continue;
            unsigned sum[3] = {}, count = 0;
            for (int ny = std::max(y - 1, y0); ny <= std::min(y + 1, y0 + TILE - 1); ++ny)
                for (int nx = std::max(x - 1, x0); nx <= std::min(x + 1, x0 + TILE - 1); ++nx)
                {
                    const std::uint32_t n = before.At(nx, ny);
                    if (!(n >> 24))
                        continue;
                    for (int k = 0; k < 3; ++k)
                        sum[k] += (n >> (8 * k)) & 0xFFu;
                    ++count;
                }
            if (count == 0)
                continue;
            std::uint32_t rgb = 0;
            for (int k = 0; k < 3; ++k)
                rgb |= (sum[k] / count) << (8 * k);
            c.Set(x, y, rgb);
        }
}

} // namespace

CCanvas BalonTiles()
{
    const float band = static_cast<float>(BAND) + static_cast<float>(OUTLINE) / 2.0f;
    const struct
    {
        int column, row;
        FInk ink;
    } tiles[] = {
        {0, 0, Corner(T, T)},
        {1, 0, [](float, float y) { return Band(T - y); }},
        {2, 0, Corner(0.0f, T)},
        {3, 0, [](float x, float y) { return Tail(y, x); }}, // on the right edge, tip upwards
        {0, 1, [](float x, float) { return Band(T - x); }},
        {1, 1, [](float, float) { return EInk::Fill; }},
        {2, 1, [](float x, float) { return Band(x); }},
        {3, 1, [](float x, float y) { return Tail(x, y); }}, // on the bottom edge, tip to the left
        {0, 2, Corner(T, 0.0f)},
        {1, 2, [](float, float y) { return Band(y); }},
        {2, 2, Corner(0.0f, 0.0f)},
        {3, 2, Knob(T / 2.0f, T - band, 3.0f, 5.0f)}, // a rivet on the top edge's outline
        {0, 3, Knob(T / 2.0f, T / 2.0f, 0.0f, 4.0f)}, // the extra corners: dots
        {1, 3, Knob(T / 2.0f, T / 2.0f, 0.0f, 4.0f)},
        {2, 3, Knob(T / 2.0f, T / 2.0f, 0.0f, 4.0f)},
        {3, 3, Knob(T / 2.0f, T / 2.0f, 0.0f, 4.0f)},
    };
    CCanvas c(4 * TILE, 4 * TILE, CLEAR);
    for (const auto& tile : tiles)
    {
        DrawTile(c, tile.column, tile.row, tile.ink);
        BleedIntoClear(c, tile.column, tile.row);
    }
    return c;
}

} // namespace contentbuild
