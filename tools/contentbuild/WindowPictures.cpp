#include "WindowPictures.h"

#include <cmath>
#include <string>

#include "Canvas.h"
#include "platform/Utf16.h"

namespace contentbuild::windowlook
{

namespace
{

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t WOOD_RIM = 0xFF3E2612u;

int Size(float f)
{
    return static_cast<int>(f);
}

// A parchment sheet in a wooden frame.
CCanvas Panel(int w, int h, std::uint32_t seed)
{
    CCanvas c(w, h);
    c.VerticalGradient(0xFFF6E8C8u, 0xFFE4CC9Eu);
    c.Noise(seed, 24, 0xFFC8A878u, 0.25f);
    c.FrameRect(0, 0, w, h, 10, 0xFF6B4424u);
    c.FrameRect(0, 0, w, h, 3, WOOD_RIM);
    c.FrameRect(14, 14, w - 28, h - 28, 2, 0xFFB89060u);
    return c;
}

// A pill of the height's rounding, its rows shaded from the top colour to the bottom one, inset by
// the margin.
void Pill(CCanvas& c, int margin, std::uint32_t top, std::uint32_t bottom)
{
    const int w = c.Width() - 2 * margin, h = c.Height() - 2 * margin;
    const float r = static_cast<float>(h) / 2.0f;
    for (int y = 0; y < h; ++y)
    {
        const float dy = static_cast<float>(y) + 0.5f - r;
        const int inset = static_cast<int>(std::lround(r - std::sqrt(std::max(0.0f, r * r - dy * dy))));
        const float t = static_cast<float>(y) / static_cast<float>(h - 1);
        c.FillRect(margin + inset, margin + y, w - 2 * inset, 1, LerpColor(top, bottom, t));
    }
}

// The wooden button faces: normal, under the mouse (lighter), pressed (darker), disabled (grey).
CCanvas ButtonFace(int nFace)
{
    const std::uint32_t tops[] = {0xFFB07840u, 0xFFD09858u, 0xFF7A5028u, 0xFF9A948Au};
    const std::uint32_t bottoms[] = {0xFF7A4A20u, 0xFF9A6430u, 0xFF5A3818u, 0xFF6E6A64u};
    CCanvas c(Size(BUTTON_W), Size(BUTTON_H), CLEAR);
    Pill(c, 0, WOOD_RIM, WOOD_RIM);
    Pill(c, 3, tops[nFace], bottoms[nFace]);
    return c;
}

// A round button of the size: a wooden rim around the body colour of the face; m is its centre.
CCanvas RoundFace(float size, std::uint32_t body, float& m)
{
    const int s = Size(size);
    m = static_cast<float>(s) / 2.0f;
    CCanvas c(s, s, CLEAR);
    c.FillCircle(m, m, m - 1.0f, WOOD_RIM);
    c.FillCircle(m, m, m - 4.0f, body);
    return c;
}

// A round button with a triangle pointing left or right; the disabled face is grey.
CCanvas ArrowFace(int nFace, bool blRight)
{
    const std::uint32_t bodies[] = {0xFF8A5A2Eu, 0xFFB07840u, 0xFF6A4020u, 0xFFB8B0A4u};
    float m = 0.0f;
    CCanvas c = RoundFace(ARROW_SIZE, bodies[nFace], m);
    const float d = blRight ? 1.0f : -1.0f;
    const std::uint32_t ink = nFace == 3 ? DISABLED_ARROW_COLOR : 0xFFFFF0D0u;
    c.FillPolygon({m + d * 14.0f, m, m - d * 10.0f, m - 14.0f, m - d * 10.0f, m + 14.0f}, ink);
    return c;
}

// A round red button with a cross.
CCanvas CloseFace(int nFace)
{
    const std::uint32_t bodies[] = {0xFF9A3A2Au, 0xFFC04A36u, 0xFF702A1Eu, 0xFF9A948Au};
    float m = 0.0f;
    CCanvas c = RoundFace(CLOSE_SIZE, bodies[nFace], m);
    for (float d : {1.0f, -1.0f})
        c.FillPolygon({m - 9.0f, m - d * 11.0f, m - 11.0f, m - d * 9.0f, m + 9.0f, m + d * 11.0f, m + 11.0f,
                       m + d * 9.0f},
                      0xFFFFF0D0u);
    return c;
}

// A check box: a light square (lighter under the mouse), or the check mark drawn over it.
CCanvas CheckFace(int nFace)
{
    const int s = Size(CHECK_SIZE);
    CCanvas c(s, s, CLEAR);
    if (nFace == 2)
    {
        c.FillPolygon({6, 16, 11, 11, 14, 18, 24, 5, 28, 9, 14, 27}, 0xFF2E7A2Eu);
        return c;
    }
    c.FillRect(0, 0, s, s, WOOD_RIM);
    c.FillRect(3, 3, s - 6, s - 6, nFace == 1 ? 0xFFFFFAEEu : 0xFFF0E2C4u);
    return c;
}

CCanvas SliderTrack()
{
    const int w = Size(SLIDER_W), h = Size(SLIDER_H);
    CCanvas c(w, h, CLEAR);
    c.FillRect(h / 2, h / 2 - 4, w - h, 8, WOOD_RIM);
    c.FillRect(h / 2 + 2, h / 2 - 2, w - h - 4, 4, 0xFFC8A070u);
    return c;
}

CCanvas SliderKnob()
{
    const int s = Size(SLIDER_H);
    const float m = static_cast<float>(s) / 2.0f;
    CCanvas c(s, s, CLEAR);
    c.FillCircle(m, m, m - 1.0f, WOOD_RIM);
    c.FillCircle(m, m, m - 4.0f, 0xFFD09858u);
    return c;
}

bool Write(const CContentFolder& folder, const std::u16string& name, const CCanvas& picture)
{
    return picture.AtTextureSize().WritePng(folder.Gfx() / Utf16ToUtf8(name));
}

} // namespace

bool WriteWindowPictures(const CContentFolder& folder)
{
    bool ok = Write(folder, PANEL, Panel(Size(PANEL_W), Size(PANEL_H), 0x30A1u)) &&
              Write(folder, PANEL_TALL, Panel(Size(PANEL_TALL_W), Size(PANEL_TALL_H), 0x30A2u));
    const char16_t* const faces[] = {u"_normal.png", u"_over.png", u"_pressed.png", u"_disabled.png"};
    for (int face = 0; face < 4 && ok; ++face)
        ok = Write(folder, BUTTON + std::u16string(faces[face]), ButtonFace(face)) &&
             Write(folder, ARROW_LEFT + std::u16string(faces[face]), ArrowFace(face, false)) &&
             Write(folder, ARROW_RIGHT + std::u16string(faces[face]), ArrowFace(face, true)) &&
             Write(folder, CLOSE + std::u16string(faces[face]), CloseFace(face));
    const char16_t* const checkFaces[] = {u"_normal.png", u"_over.png", u"_check.png"};
    for (int face = 0; face < 3 && ok; ++face)
        ok = Write(folder, CHECK + std::u16string(checkFaces[face]), CheckFace(face));
    return ok && Write(folder, SLIDER + std::u16string(u"_track.png"), SliderTrack()) &&
           Write(folder, SLIDER + std::u16string(u"_knob.png"), SliderKnob());
}

} // namespace contentbuild::windowlook
