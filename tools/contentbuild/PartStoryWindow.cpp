// The story book window: an open book with the chapter's picture and title on the left page, the text
// and the page number on the right one, arrows to page and a button to close; and the three chapter
// pictures ("pic0".."pic2", one per chapter of the story file), of which the game shows the page's.

#include <cmath>
#include <string>

#include "Canvas.h"
#include "ContentBuild.h"
#include "WindowLayout.h"
#include "WindowPictures.h"

namespace contentbuild
{

namespace
{

using namespace GE20;
using namespace windowlook;

constexpr int BOOK_W = 720, BOOK_H = 520;
constexpr int PIC_W = 280, PIC_H = 200;

CCanvas Book()
{
    CCanvas c(BOOK_W, BOOK_H, 0x00000000u);
    c.FillRect(0, 0, BOOK_W, BOOK_H, 0xFF5A1E14u);
    c.Noise(0xB00Cu, 16, 0xFF3A120Cu, 0.35f);
    c.FrameRect(0, 0, BOOK_W, BOOK_H, 3, 0xFF2A0A06u);
    for (int page = 0; page < 2; ++page)
    {
        const int left = page == 0 ? 18 : BOOK_W / 2 + 4;
        c.FillRect(left, 18, BOOK_W / 2 - 22, BOOK_H - 36, 0xFFF8EED6u);
    }
    // The pages darken towards the spine.
    for (int x = 0; x < 24; ++x)
    {
        const float t = static_cast<float>(24 - x) / 24.0f;
        c.FillRect(BOOK_W / 2 - 4 - x, 18, 1, BOOK_H - 36, LerpColor(0xFFF8EED6u, 0xFFB8A888u, t * t));
        c.FillRect(BOOK_W / 2 + 4 + x, 18, 1, BOOK_H - 36, LerpColor(0xFFF8EED6u, 0xFFB8A888u, t * t));
    }
    c.Noise(0xB00Du, 20, 0xFFD8C8A0u, 0.18f);
    c.FillRect(BOOK_W / 2 - 4, 10, 8, BOOK_H - 20, 0xFF3A120Cu);
    return c;
}

// The garden: a fountain among flower beds under a morning sky.
CCanvas GardenPicture()
{
    CCanvas c(PIC_W, PIC_H);
    c.VerticalGradient(0xFF8EC8F0u, 0xFFE8F4F0u);
    c.FillBelow([](float x) { return 120.0f + 8.0f * std::sin(x / 30.0f); }, 0xFF5EA050u);
    c.FillRect(110, 110, 60, 40, 0xFFB0B0A8u);
    c.FillCircle(140.0f, 100.0f, 22.0f, 0xFFC8C8C0u);
    c.FillCircle(140.0f, 100.0f, 16.0f, 0xFF80B8E0u);
    for (int i = 0; i < 14; ++i)
        c.FillCircle(16.0f + 19.0f * static_cast<float>(i), 170.0f + 8.0f * static_cast<float>(i % 3), 6.0f,
                     i % 2 ? 0xFFF07AB0u : 0xFFF8D040u);
    c.FrameRect(0, 0, PIC_W, PIC_H, 4, 0xFF6B4424u);
    return c;
}

// The river: green water running under the far bank, the ferry waiting there.
CCanvas RiverPicture()
{
    CCanvas c(PIC_W, PIC_H);
    c.VerticalGradient(0xFFA8D0F0u, 0xFFF0F0E0u);
    c.FillBelow([](float x) { return 80.0f + 6.0f * std::sin(x / 25.0f); }, 0xFF4E8A48u);
    c.FillBelow([](float) { return 100.0f; }, 0xFF2E8A78u);
    for (int row = 0; row < 5; ++row)
        for (int x = (row * 23) % 40; x < PIC_W; x += 40)
            c.FillRect(x, 115 + 16 * row, 18, 2, 0xFF7CC8B8u);
    c.FillPolygon({170, 96, 250, 96, 240, 110, 180, 110}, 0xFF7A4A20u);
    c.FillRect(206, 70, 4, 26, 0xFF3E2612u);
    c.FrameRect(0, 0, PIC_W, PIC_H, 4, 0xFF6B4424u);
    return c;
}

// The tower at dusk, its top window lit.
CCanvas TowerPicture()
{
    CCanvas c(PIC_W, PIC_H);
    c.VerticalGradient(0xFF2A2A6Au, 0xFFE89A70u);
    c.FillBelow([](float x) { return 165.0f + 10.0f * std::sin(x / 40.0f); }, 0xFF2E3A2Eu);
    c.FillRect(120, 50, 44, 130, 0xFF5A5050u);
    c.FillPolygon({112, 52, 172, 52, 142, 14}, 0xFF7A3028u);
    c.FillRect(134, 66, 16, 22, 0xFFFFE08Au);
    c.FrameRect(0, 0, PIC_W, PIC_H, 4, 0xFF6B4424u);
    return c;
}

bool Pictures(const CContentFolder& folder)
{
    return Book().AtTextureSize().WritePng(folder.Gfx() / "book_back.png") &&
           GardenPicture().AtTextureSize().WritePng(folder.Gfx() / "story_pic0.png") &&
           RiverPicture().AtTextureSize().WritePng(folder.Gfx() / "story_pic1.png") &&
           TowerPicture().AtTextureSize().WritePng(folder.Gfx() / "story_pic2.png");
}

bool StoryWindow(const CContentFolder& folder)
{
    CWindowLayout wnd(u"wnd_story.gui3");
    wnd.Picture(u"back", u"book_back.png", BOOK_W, BOOK_H, 400, 300);
    wnd.Text(u"stext_title", u"Font_big", CGRect(70, 70, 390, 115));
    for (int i = 0; i < 3; ++i)
    {
        const std::u16string id = u"pic" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        const std::u16string file =
            u"story_pic" + std::u16string(1, static_cast<char16_t>(u'0' + i)) + u".png";
        CWindowLayout::Hide(wnd.Picture(id.c_str(), file, PIC_W, PIC_H, 230, 270));
    }
    wnd.Text(u"stext_text", u"Font_small", CGRect(428, 80, 718, 440), u"", TEXT_DARK, 0);
    wnd.Text(u"stext_pagenumber", u"Font_small", CGRect(405, 470, 740, 505));
    wnd.Button(u"btn_left", ARROW_LEFT, ARROW_SIZE, ARROW_SIZE, 110, 500);
    wnd.Button(u"btn_right", ARROW_RIGHT, ARROW_SIZE, ARROW_SIZE, 690, 500);
    wnd.Button(u"btn_ok", CLOSE, CLOSE_SIZE, CLOSE_SIZE, 735, 65);
    return wnd.Save(folder);
}

} // namespace

bool BuildStoryWindow(const CContentFolder& folder)
{
    return Pictures(folder) && StoryWindow(folder);
}

} // namespace contentbuild
