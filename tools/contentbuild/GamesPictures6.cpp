// The pictures of the sixth mini-game level (GamesLevel6Content.h): the dirty and the clean window with
// the soft pen and the sponge that rub it, the three shapes and their places, the roof, the door, their
// slots and the house they complete, the white elements of the house to colour with the paints' three
// looks and brushes, and the star the scanner finds.

#include <cmath>
#include <vector>

#include "Canvas.h"
#include "ContentBuild.h"
#include "GamesLevel6Content.h"

namespace contentbuild
{

namespace
{

using namespace games6;

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;

// The window as it is seen clean: a sky with a sun behind a white frame of four panes.
CCanvas WindowClean()
{
    CCanvas c(WINDOW_W, WINDOW_H, WHITE);
    c.VerticalGradient(0xFF6EB4F0u, 0xFFD8F0FFu);
    c.FillCircle(190.0f, 60.0f, 28.0f, 0xFFFFE060u);
    c.FillBelow([](float x) { return 150.0f - 12.0f * std::sin(x / 30.0f); }, 0xFF5AA048u);
    c.FrameRect(0, 0, WINDOW_W, WINDOW_H, 10, 0xFFF4F0E8u);
    c.FillRect(WINDOW_W / 2 - 5, 0, 10, WINDOW_H, 0xFFF4F0E8u);
    c.FillRect(0, WINDOW_H / 2 - 5, WINDOW_W, 10, 0xFFF4F0E8u);
    return c;
}

// The same window under dust and mud.
CCanvas WindowDirty()
{
    CCanvas c(WINDOW_W, WINDOW_H, 0xFF7A6A52u);
    c.Noise(7u, 6, 0xFF4A3C2Au, 0.6f);
    c.Noise(11u, 17, 0xFF9A8A6Au, 0.4f);
    c.FrameRect(0, 0, WINDOW_W, WINDOW_H, 10, 0xFF8C8476u);
    return c;
}

// The pen: opaque, white in its middle and fading to black at its rim (its brightness is how much a
// stamp rubs away).
CCanvas Pen()
{
    CCanvas c(PEN, PEN, 0xFF000000u);
    c.FillRadialGlow(PEN / 2.0f, PEN / 2.0f, PEN / 2, WHITE, 0xFF000000u);
    c.FillCircle(PEN / 2.0f, PEN / 2.0f, PEN / 4.0f, WHITE);
    return c;
}

CCanvas Sponge()
{
    CCanvas c(64, 32, CLEAR);
    for (float x : {20.0f, 32.0f, 44.0f})
        c.FillCircle(x, 16.0f, 12.0f, 0xFFF0D040u);
    c.Noise(3u, 3, 0xFFC8A020u, 0.5f);
    return c;
}

// The outline of shape N (0 a disc, 1 a square, 2 a diamond) about the middle of a SHAPE quad, grown
// by the margin: the corners of a closed polygon.
std::vector<float> ShapeOutline(int nShape, float fMargin)
{
    const float h = SHAPE / 2.0f;
    std::vector<float> points;
    if (nShape == 0)
    {
        const float r = 43.0f + fMargin;
        for (int i = 0; i < 96; ++i)
        {
            const float a = 6.2831853f * static_cast<float>(i) / 96.0f;
            points.insert(points.end(), {h + r * std::cos(a), h + r * std::sin(a)});
        }
    }
    else if (nShape == 1)
    {
        const float r = 42.0f + fMargin;
        points = {h - r, h - r, h + r, h - r, h + r, h + r, h - r, h + r};
    }
    else
    {
        const float r = 45.0f + fMargin * 1.41421356f;
        points = {h, h - r, h + r, h, h, h + r, h - r, h};
    }
    return points;
}

// Dashes along the closed polygon: DASH units drawn, GAP left, a stroke of the width.
void DashOutline(CCanvas& c, const std::vector<float>& points, float fWidth, std::uint32_t argb)
{
    constexpr float DASH = 6.0f, GAP = 4.0f;
    float fAlong = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    {
        const float x0 = points[i], y0 = points[i + 1];
        const float x1 = points[(i + 2) % points.size()], y1 = points[(i + 3) % points.size()];
        const float fLength = std::hypot(x1 - x0, y1 - y0);
        for (float t = 0.0f; t < fLength; t += 0.5f, fAlong += 0.5f)
            if (std::fmod(fAlong, DASH + GAP) < DASH)
                c.FillCircle(x0 + (x1 - x0) * t / fLength, y0 + (y1 - y0) * t / fLength, fWidth / 2.0f, argb);
    }
}

// Fills shape N in the middle of a SHAPE quad (a disc round, the others by their corners).
void FillShape(CCanvas& c, int nShape, std::uint32_t argb)
{
    if (nShape == 0)
        c.FillCircle(SHAPE / 2.0f, SHAPE / 2.0f, 43.0f, argb);
    else
        c.FillPolygon(ShapeOutline(nShape, 0.0f), argb);
}

// The shapes: a red disc, a green square and a blue diamond, each in the middle 90 units.
template <int N> CCanvas Shape()
{
    const int s = static_cast<int>(SHAPE);
    const std::uint32_t colours[] = {0xFFD8403Cu, 0xFF3CB048u, 0xFF3C64D8u};
    CCanvas c(s, s, CLEAR);
    FillShape(c, N, colours[N]);
    return c;
}
// The place of shape N: the shape's shadow inside a dashed outline a little wider than the shape, so
// that it shows round the shape that sits there.
template <int N> CCanvas Place()
{
    const int s = static_cast<int>(SHAPE);
    CCanvas c(s, s, CLEAR);
    FillShape(c, N, 0x40604830u);
    DashOutline(c, ShapeOutline(N, 6.0f), 3.0f, 0xFF604830u);
    return c;
}

// The roof (a red-brown triangle over the whole quad), the door (brown with a knob, 40 x 90 in the
// middle of its quad), their lit looks and their slots (a glow over the same area).
// The roof's triangle, its eaves in row ROOF_EAVES.
std::vector<float> RoofTriangle()
{
    return {ROOF_W / 2, 8.0f, ROOF_W - 2, ROOF_EAVES, 2.0f, ROOF_EAVES};
}
template <bool Over> CCanvas Roof()
{
    CCanvas c(static_cast<int>(ROOF_W), static_cast<int>(ROOF_H), CLEAR);
    c.FillPolygon(RoofTriangle(), Over ? 0xFFE07858u : 0xFFB04A30u);
    return c;
}
// The door, 40 units wide in rows DOOR_TOP to DOOR_BOTTOM in the middle of its picture.
constexpr int DOOR_X = static_cast<int>(DOOR_W / 2) - 20, DOOR_Y = static_cast<int>(DOOR_TOP);
constexpr int DOOR_ROWS = static_cast<int>(DOOR_BOTTOM - DOOR_TOP);
template <bool Over> CCanvas Door()
{
    CCanvas c(static_cast<int>(DOOR_W), static_cast<int>(DOOR_H), CLEAR);
    c.FillRect(DOOR_X, DOOR_Y, 40, DOOR_ROWS, Over ? 0xFFA8784Cu : 0xFF7A5030u);
    c.FrameRect(DOOR_X, DOOR_Y, 40, DOOR_ROWS, 3, 0xFF4A3020u);
    c.FillCircle(42.0f, 64.0f, 4.0f, 0xFFE8C040u);
    return c;
}
template <int N> CCanvas Slot()
{
    const SPart& p = PARTS[N];
    CCanvas c(static_cast<int>(p.w), static_cast<int>(p.h), CLEAR);
    if (N == 0)
        c.FillPolygon(RoofTriangle(), 0x70FFFFA0u);
    else
    {
        c.FillRect(DOOR_X, DOOR_Y, 40, DOOR_ROWS, 0x70FFFFA0u);
        c.FrameRect(DOOR_X, DOOR_Y, 40, DOOR_ROWS, 3, 0xFFFFF080u);
    }
    return c;
}
// The walls: 220 units wide in rows WALLS_TOP to WALLS_BOTTOM of their picture, with a window.
CCanvas House()
{
    const int top = static_cast<int>(WALLS_TOP), rows = static_cast<int>(WALLS_BOTTOM - WALLS_TOP);
    CCanvas c(static_cast<int>(HOUSE_W), static_cast<int>(HOUSE_H), CLEAR);
    c.FillRect(18, top, 220, rows, 0xFFE8D8B0u);
    c.FrameRect(18, top, 220, rows, 3, 0xFF8A7450u);
    c.FillRect(40, top + 30, 44, 40, 0xFF90C8F0u);
    c.FrameRect(40, top + 30, 44, 40, 3, 0xFFFFFFFFu);
    return c;
}

// The elements of the house to colour: white shapes (the paint's colour tints them) with a grey rim.
template <int N> CCanvas Element()
{
    const SElement& e = ELEMENTS[N];
    const int w = static_cast<int>(e.w), h = static_cast<int>(e.h);
    CCanvas c(w, h, CLEAR);
    if (N == 0)
    {
        // 220 x 150 in the middle of the quad.
        c.FillRect(18, 53, 220, 150, 0xFF909090u);
        c.FillRect(21, 56, 214, 144, WHITE);
    }
    else if (N == 1)
    {
        // Clear rows above and below, so that filtering does not bring the rim round the edge.
        c.FillPolygon({e.w / 2, 2.0f, e.w - 2, e.h - 3, 2.0f, e.h - 3}, 0xFF909090u);
        c.FillPolygon({e.w / 2, 7.0f, e.w - 8, e.h - 6, 8.0f, e.h - 6}, WHITE);
    }
    else
    {
        c.FillCircle(e.w / 2, e.h / 2, e.w / 2 - 1, 0xFF909090u);
        c.FillCircle(e.w / 2, e.h / 2, e.w / 2 - 4, WHITE);
    }
    return c;
}

// A paint's pot: its colour, lit while hovered, ringed while pressed; and its brush.
template <int N, int Look> CCanvas PaintLook()
{
    const int s = static_cast<int>(PAINT_SIZE);
    CCanvas c(s, s, CLEAR);
    const std::uint32_t colour = PAINTS[N].colour;
    if (Look == 2)
        c.FillCircle(s / 2.0f, s / 2.0f, s / 2.0f - 1, WHITE);
    c.FillCircle(s / 2.0f, s / 2.0f, s / 2.0f - 6, Look == 1 ? LerpColor(colour, WHITE, 0.35f) : colour);
    return c;
}
template <int N> CCanvas Brush()
{
    CCanvas c(32, 64, CLEAR);
    c.FillRect(13, 8, 6, 36, 0xFF8A6038u);
    c.FillRect(10, 42, 12, 6, 0xFFB0B0B0u);
    c.FillPolygon({10.0f, 48.0f, 22.0f, 48.0f, 16.0f, 63.0f}, PAINTS[N].colour);
    return c;
}

CCanvas Star()
{
    const int s = static_cast<int>(STAR);
    CCanvas c(s, s, CLEAR);
    std::vector<float> points;
    for (int i = 0; i < 10; ++i)
    {
        const float r = (i % 2 ? 0.42f : 1.0f) * (STAR / 2 - 2);
        const float a = -1.5707963f + 3.1415926f * static_cast<float>(i) / 5.0f;
        points.push_back(STAR / 2 + r * std::cos(a));
        points.push_back(STAR / 2 + r * std::sin(a));
    }
    c.FillRadialGlow(STAR / 2, STAR / 2, s / 2, 0x80FFF0A0u, 0x00FFF0A0u);
    c.FillPolygon(points, 0xFFFFD030u);
    return c;
}

} // namespace

bool WriteGames6Pictures(const CContentFolder& folder)
{
    return DrawPictures(folder.Gfx(), {
                                          {"games6_window_clean.png", WindowClean},
                                          {"games6_window_dirty.png", WindowDirty},
                                          {"games6_pen.png", Pen},
                                          {"games6_sponge.png", Sponge},
                                          {"games6_shape_0.png", Shape<0>},
                                          {"games6_shape_1.png", Shape<1>},
                                          {"games6_shape_2.png", Shape<2>},
                                          {"games6_place_0.png", Place<0>},
                                          {"games6_place_1.png", Place<1>},
                                          {"games6_place_2.png", Place<2>},
                                          {"games6_roof.png", Roof<false>},
                                          {"games6_roof_over.png", Roof<true>},
                                          {"games6_door.png", Door<false>},
                                          {"games6_door_over.png", Door<true>},
                                          {"games6_roof_slot.png", Slot<0>},
                                          {"games6_door_slot.png", Slot<1>},
                                          {"games6_house.png", House},
                                          {"games6_elem_wall.png", Element<0>},
                                          {"games6_elem_roof.png", Element<1>},
                                          {"games6_elem_sun.png", Element<2>},
                                          {"games6_paint_yellow.png", PaintLook<0, 0>},
                                          {"games6_paint_yellow_over.png", PaintLook<0, 1>},
                                          {"games6_paint_yellow_sel.png", PaintLook<0, 2>},
                                          {"games6_paint_red.png", PaintLook<1, 0>},
                                          {"games6_paint_red_over.png", PaintLook<1, 1>},
                                          {"games6_paint_red_sel.png", PaintLook<1, 2>},
                                          {"games6_paint_blue.png", PaintLook<2, 0>},
                                          {"games6_paint_blue_over.png", PaintLook<2, 1>},
                                          {"games6_paint_blue_sel.png", PaintLook<2, 2>},
                                          {"games6_brush_yellow.png", Brush<0>},
                                          {"games6_brush_red.png", Brush<1>},
                                          {"games6_brush_blue.png", Brush<2>},
                                          {"games6_star.png", Star},
                                      });
}

} // namespace contentbuild
