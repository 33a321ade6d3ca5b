// The pictures of start-up: the two logos the game shows first (JPEG files beside the executable) and
// the mouse cursors (PNG pictures with the hot spot at the top-left pixel).

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "CanvasText.h"
#include "ContentBuild.h"
#include "ContentFile.h"
#include "StartupData.h"

namespace contentbuild
{

namespace
{

// The maker's logo: a golden emblem on a night-blue ground, the maker's name below it.
bool WriteMakerLogo(const std::filesystem::path& path, const startup::SLogo& logo)
{
    CCanvas canvas(logo.width, logo.height);
    canvas.VerticalGradient(0xFF16244Au, 0xFF060A16u);
    canvas.Noise(0x10601u, 64, 0xFF2A3E78u, 0.3f);
    const float cx = static_cast<float>(logo.width) / 2.0f, cy = static_cast<float>(logo.height) / 2.0f;
    canvas.FillCircle(cx, cy, 128.0f, 0xFF7A4E14u);
    canvas.FillCircle(cx, cy, 118.0f, logo.centreColor);
    // Eight dots on a ring, leaving the middle of the emblem plain.
    const float ring[8][2] = {{0, -1}, {0.7071f, -0.7071f}, {1, 0},  {0.7071f, 0.7071f},
                              {0, 1},  {-0.7071f, 0.7071f}, {-1, 0}, {-0.7071f, -0.7071f}};
    for (const auto& d : ring)
        canvas.FillCircle(cx + d[0] * 86.0f, cy + d[1] * 86.0f, 11.0f, 0xFF9A6418u);
    CTextFace name, line;
    if (!name.Load("DejaVuSans-Bold.ttf", 52, "Zub Studio") || !line.Load("DejaVuSerif.ttf", 26, "presents"))
        return false;
    name.DrawCentred(canvas, "Zub Studio", logo.width / 2, 452, 0xFFF2D28Au);
    line.DrawCentred(canvas, "presents", logo.width / 2, 520, 0xFFB8C4E0u);
    return canvas.WriteJpeg(path);
}

// The game's title card: the name over a sky, green hills filling the middle of the picture.
bool WriteTitleLogo(const std::filesystem::path& path, const startup::SLogo& logo)
{
    CCanvas canvas(logo.width, logo.height);
    canvas.VerticalGradient(0xFF7DB8E6u, 0xFFE6F2F0u);
    canvas.FillCircle(700.0f, 84.0f, 44.0f, 0xFFFFF2B0u);
    canvas.FillBelow([](float x)
                     { return 230.0f + 40.0f * std::sin(x / 95.0f) + 18.0f * std::sin(x / 37.0f); },
                     0xFF6FA868u);
    canvas.FillBelow([](float x) { return 262.0f + 24.0f * std::sin(x / 140.0f + 1.3f); }, logo.centreColor);
    canvas.FillBelow([](float x) { return 470.0f + 20.0f * std::sin(x / 70.0f + 0.4f); }, 0xFF2E5E38u);
    CTextFace title, line;
    if (!title.Load("DejaVuSans-Bold.ttf", 150, "Zub") ||
        !line.Load("DejaVuSans.ttf", 30, "A story of finding lost things"))
        return false;
    title.DrawCentredShadowed(canvas, "Zub", logo.width / 2, 20, 0xFFFFFFFFu, 0x80203040u, 5);
    line.DrawCentred(canvas, "A story of finding lost things", logo.width / 2, 520, 0xFFF4F8E8u);
    return canvas.WriteJpeg(path);
}

// What a cursor shows below its arrow: nothing, the parcel of an object being carried, the ring of a
// place a click acts on, or the open hand that picks a thing up.
enum class ECursorMark
{
    None,
    Parcel,
    Ring,
    Hand,
};

ECursorMark MarkOf(std::u16string_view id)
{
    if (id == u"drag_object")
        return ECursorMark::Parcel;
    if (id == startup::USE_CURSOR)
        return ECursorMark::Ring;
    if (id == startup::TAKE_CURSOR)
        return ECursorMark::Hand;
    return ECursorMark::None;
}

// An arrow cursor whose tip is the top-left pixel, in a fill colour with a dark rim, with its mark.
CCanvas ArrowCursor(int size, std::uint32_t fill, std::uint32_t rim, ECursorMark mark)
{
    CCanvas canvas(size, size);
    const std::vector<float> outer = {0, 0, 0, 24, 6.5f, 18.5f, 10.5f, 28, 15.5f, 26, 11.5f, 17, 19, 17};
    const std::vector<float> inner = {1.5f,  3.5f,  1.5f,  20.5f, 6.9f,  15.6f, 11.2f,
                                      25.6f, 13.4f, 24.7f, 9.2f,  15.5f, 15.3f, 15.5f};
    canvas.FillPolygon(outer, rim);
    canvas.FillPolygon(inner, fill);
    switch (mark)
    {
    case ECursorMark::Parcel:
        canvas.FillRect(17, 19, 14, 12, rim);
        canvas.FillRect(18, 20, 12, 10, 0xFFC8884Au);
        canvas.FillRect(23, 20, 2, 10, 0xFF8A5A2Au);
        break;
    case ECursorMark::Ring:
        canvas.FillCircle(24.0f, 24.0f, 7.5f, rim);
        canvas.FillCircle(24.0f, 24.0f, 6.0f, 0xFF50C060u);
        canvas.FillCircle(24.0f, 24.0f, 3.0f, rim);
        canvas.FillCircle(24.0f, 24.0f, 1.8f, fill);
        break;
    case ECursorMark::Hand:
        canvas.FillRect(17, 22, 13, 9, rim);
        for (int x = 17; x < 30; x += 3)
            canvas.FillRect(x, 16, 3, 8, rim);
        canvas.FillRect(18, 23, 11, 7, 0xFFF0B848u);
        for (int x = 18; x < 30; x += 3)
            canvas.FillRect(x, 17, 1, 7, 0xFFF0B848u);
        break;
    case ECursorMark::None:
        break;
    }
    return canvas;
}

bool WriteCursors(const CContentFolder& folder)
{
    for (const startup::SCursor& cursor : startup::CURSORS)
    {
        // The mini-games' piece cursor is a pale blue arrow.
        const bool piece = std::u16string_view(cursor.id) == u"game_piece";
        if (!ArrowCursor(cursor.size, piece ? 0xFFB8E4FFu : 0xFFFFF4D6u, 0xFF3A2410u, MarkOf(cursor.id))
                 .WritePng(GameFilePath(folder.Gfx(), cursor.file)))
            return false;
    }
    // The window class's cursor, shown before the game selects its own: the same arrow, golden.
    return ArrowCursor(32, 0xFFF0C050u, 0xFF3A2410u, ECursorMark::None)
        .WritePng(GameFilePath(folder.Gfx(), startup::CLASS_CURSOR_FILE));
}

} // namespace

bool BuildStartupPictures(const CContentFolder& folder)
{
    const auto& logos = startup::LOGOS;
    return WriteMakerLogo(folder.Root() / logos[0].file, logos[0]) &&
           WriteTitleLogo(folder.Root() / logos[1].file, logos[1]) && WriteCursors(folder);
}

} // namespace contentbuild
