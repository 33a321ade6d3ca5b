#pragma once
// The tiles texture of the balloon tests, drawn in code: 4 x 4 tiles of 32 pixels, a white band with
// a black outline along each edge, rounded corners, triangle tails, a diamond centre piece and dots as
// extra corners.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/RenderTestFixture.h"

namespace GUITest
{

namespace BalonTiles
{

constexpr int TILE = 32;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
constexpr std::uint32_t OUTLINE = 0xFF000000;
constexpr std::uint32_t CLEAR = 0x00000000;

struct Point
{
    float x, y;
};

// Signed distance of p inside the triangle (positive inside): the smallest distance to its edges.
inline float InsideDistance(Point p, Point a, Point b, Point c)
{
    auto edge = [&p](Point from, Point to)
    {
        const float dx = to.x - from.x, dy = to.y - from.y;
        return ((p.x - from.x) * dy - (p.y - from.y) * dx) / std::sqrt(dx * dx + dy * dy);
    };
    float d0 = edge(a, b), d1 = edge(b, c), d2 = edge(c, a);
    if (d0 < 0 && d1 < 0 && d2 < 0) // the other winding
        d0 = -d0, d1 = -d1, d2 = -d2;
    return std::min(d0, std::min(d1, d2));
}

// A tail triangle with a 2-pixel outline, open where it meets the band (within 8 pixels of the inner side).
inline std::uint32_t Tail(Point p, Point a, Point b, Point apex, float depthIntoTile)
{
    const float d = InsideDistance(p, a, b, apex);
    if (d < 0)
        return CLEAR;
    return d <= 2.0f && depthIntoTile >= 8.0f ? OUTLINE : WHITE;
}

// A band of 6 white pixels along the inner side with a 2-pixel outline outside it.
inline std::uint32_t Band(int distanceFromInner)
{
    return distanceFromInner < 6 ? WHITE : distanceFromInner < 8 ? OUTLINE : CLEAR;
}

// A quarter disc about the inner corner (cx, cy), the band's width in radius.
inline std::uint32_t Corner(int i, int j, float cx, float cy)
{
    const float d = std::hypot(i + 0.5f - cx, j + 0.5f - cy);
    return d <= 6.0f ? WHITE : d <= 8.0f ? OUTLINE : CLEAR;
}

} // namespace BalonTiles

// The picture of the tiles texture.
inline RenderTest::Picture TilesPicture()
{
    using namespace BalonTiles;
    return RenderTest::MakePicture(4 * TILE, 4 * TILE,
                                   [](int x, int y) -> std::uint32_t
                                   {
                                       const int c = x / TILE, r = y / TILE, i = x % TILE, j = y % TILE;
                                       const Point p{i + 0.5f, j + 0.5f};
                                       switch (r * 4 + c)
                                       {
                                       case 0:
                                           return Corner(i, j, 32, 32);
                                       case 1:
                                           return Band(31 - j);
                                       case 2:
                                           return Corner(i, j, 0, 32);
                                       case 3:
                                           return Tail(p, {0, 4}, {0, 28}, {31, 8}, p.x);
                                       case 4:
                                           return Band(31 - i);
                                       case 5:
                                           return WHITE;
                                       case 6:
                                           return Band(i);
                                       case 7:
                                           return Tail(p, {4, 0}, {28, 0}, {8, 31}, p.y);
                                       case 8:
                                           return Corner(i, j, 32, 0);
                                       case 9:
                                           return Band(j);
                                       case 10:
                                           return Corner(i, j, 0, 0);
                                       case 11:
                                       {
                                           const int d = std::abs(i - 16) + std::abs(j - 16);
                                           return d <= 8 ? WHITE : d <= 10 ? OUTLINE : CLEAR;
                                       }
                                       default:
                                           return std::hypot(i - 15.5f, j - 15.5f) <= 4 ? OUTLINE : CLEAR;
                                       }
                                   });
}

} // namespace GUITest
