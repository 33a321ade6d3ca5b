// The full-screen windows: the main menu over the valley at dusk with Zub's name, the about screen
// with the bonus entry under its cobweb, and the survey screen shown when the game ends. Their
// backgrounds are drawn here; buttons and texts come from the shared look (WindowPictures.h).

#include <cmath>

#include "CanvasText.h"
#include "ContentBuild.h"
#include "WindowLayout.h"
#include "WindowPictures.h"
#include "gui/GUIAnim3.h"

namespace contentbuild
{

namespace
{

using namespace GE20;
using namespace windowlook;

constexpr float CX = 400.0f;

// A sky of the two colours over three rows of hills, with scattered stars when asked.
CCanvas Landscape(std::uint32_t skyTop, std::uint32_t skyBottom, std::uint32_t hills, std::uint32_t seed,
                  bool blStars)
{
    CCanvas c(800, 600);
    c.VerticalGradient(skyTop, skyBottom);
    if (blStars)
        for (std::uint32_t i = 0; i < 60; ++i)
        {
            const std::uint32_t h = (seed + i) * 2654435761u;
            c.FillCircle(static_cast<float>(h % 800u), static_cast<float>((h >> 12) % 330u), 1.4f,
                         0xFFFFF8E0u);
        }
    c.FillBelow([](float x) { return 400.0f + 34.0f * std::sin(x / 110.0f) + 14.0f * std::sin(x / 41.0f); },
                LerpColor(hills, skyBottom, 0.45f));
    c.FillBelow([](float x) { return 450.0f + 26.0f * std::sin(x / 150.0f + 1.1f); },
                LerpColor(hills, 0xFF000000u, 0.2f));
    c.FillBelow([](float x) { return 530.0f + 16.0f * std::sin(x / 80.0f + 0.5f); },
                LerpColor(hills, 0xFF000000u, 0.45f));
    c.Noise(seed, 48, 0xFF000000u, 0.08f);
    return c;
}

bool MenuBackground(const CContentFolder& folder)
{
    CCanvas c = Landscape(0xFF2A3A78u, 0xFFF0A070u, 0xFF4E7A48u, 0x3E10u, true);
    c.FillCircle(660.0f, 330.0f, 46.0f, 0xFFFFD890u);
    CTextFace title;
    if (!title.Load("DejaVuSans-Bold.ttf", 110, "Zub"))
        return false;
    title.DrawCentredShadowed(c, "Zub", 400, 12, 0xFFFFF4DCu, 0x90201008u, 5);
    return c.AtTextureSize().WriteJpeg(folder.Gfx() / "menu_back.jpg");
}

bool AboutBackground(const CContentFolder& folder)
{
    CCanvas c = Landscape(0xFF0A1030u, 0xFF3A4A80u, 0xFF2E4A3Au, 0xAB07u, true);
    c.FillCircle(120.0f, 110.0f, 40.0f, 0xFFF4F0D8u);
    c.FillCircle(136.0f, 100.0f, 36.0f, 0xFF121A3Cu);
    return c.AtTextureSize().WriteJpeg(folder.Gfx() / "about_back.jpg");
}

bool SurveyBackground(const CContentFolder& folder)
{
    return Landscape(0xFF5A90D0u, 0xFFF8E8C0u, 0xFF5E9A50u, 0x5E7Bu, false)
        .AtTextureSize()
        .WriteJpeg(folder.Gfx() / "survey_back.jpg");
}

// The cobweb over the bonus button: threads from the centre and rings between them. Torn (0..1), it
// opens from the middle, its two halves sag and fade.
CCanvas Cobweb(float fTorn)
{
    CCanvas c(220, 80, 0x00000000u);
    const float cx = 110.0f, cy = 40.0f;
    const float fGap = 110.0f * fTorn;
    const auto alpha = static_cast<std::uint32_t>(0xD0 * (1.0f - 0.6f * fTorn));
    const std::uint32_t thread = (alpha << 24) | 0xF0F0F0u;
    const auto strand = [&](float rx, float ry)
    {
        if (std::abs(rx) < fGap)
            return;
        const float fSag = 40.0f * fTorn * fTorn * (1.0f - std::abs(rx) / 130.0f);
        c.Blend(static_cast<int>(cx + rx), static_cast<int>(cy + ry + fSag), thread);
    };
    for (int i = 0; i < 12; ++i)
    {
        const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
        for (float r = 0.0f; r < 130.0f; r += 0.5f)
            strand(r * std::cos(a), r * std::sin(a) * 0.4f);
    }
    for (float ring : {22.0f, 48.0f, 80.0f, 110.0f})
        for (float a = 0.0f; a < 6.2832f; a += 0.5f / ring)
            strand(ring * std::cos(a), ring * 0.4f * std::sin(a));
    return c.AtTextureSize();
}

// The whole cobweb, and the pictures of its tearing away.
constexpr float COBWEB_W = 220.0f, COBWEB_H = 80.0f;
constexpr const char16_t* COBWEB_TORN[] = {u"cobweb_torn_1.png", u"cobweb_torn_2.png", u"cobweb_torn_3.png"};

bool Cobwebs(const CContentFolder& folder)
{
    if (!Cobweb(0.0f).WritePng(folder.Gfx() / "cobweb.png"))
        return false;
    for (int i = 0; i < 3; ++i)
        if (!Cobweb(0.3f * static_cast<float>(i + 1)).WritePng(folder.Gfx() / COBWEB_TORN[i]))
            return false;
    return true;
}

bool MainMenu(const CContentFolder& folder)
{
    CWindowLayout wnd(u"wnd_mainmenu.gui3");
    wnd.Picture(u"back", u"menu_back.jpg", 800, 600, 400, 300);
    wnd.Text(u"stext_welcome", u"Font_big", CGRect(100, 146, 700, 190), u"", TEXT_LIGHT);
    wnd.Button(u"btn_welcome", BUTTON, BUTTON_W, BUTTON_H, CX, 215, u"MenuPlayers");
    const struct
    {
        const char16_t* id;
        const char16_t* caption;
    } column[] = {{u"btn_play", u"MenuPlay"},   {u"btn_map", u"MenuMap"},
                  {u"btn_story", u"MenuStory"}, {u"btn_options", u"MenuOptions"},
                  {u"btn_about", u"MenuAbout"}, {u"btn_exit", u"MenuExit"}};
    float y = 280.0f;
    for (const auto& [id, caption] : column)
    {
        wnd.Button(id, BUTTON, BUTTON_W, BUTTON_H, CX, y, caption);
        y += 52.0f;
    }
    return wnd.Save(folder);
}

// The about screen: who made the game, the bonus entry (under a cobweb until the story is done; the
// tearing cobweb is shown once when the bonus opens), and the way back.
bool About(const CContentFolder& folder)
{
    CWindowLayout wnd(u"wnd_about.gui3");
    wnd.Picture(u"back", u"about_back.jpg", 800, 600, 400, 300);
    wnd.Text(u"stext_title", u"Font_big", CGRect(100, 60, 700, 110), u"AboutTitle", TEXT_LIGHT);
    wnd.Text(u"stext_about", u"Font_small", CGRect(160, 130, 640, 330), u"AboutText", TEXT_LIGHT);
    wnd.Button(u"btn_bonus", BUTTON, BUTTON_W, BUTTON_H, CX, 400, u"AboutBonus");
    CWindowLayout::Hide(wnd.Picture(u"pautina_static", u"cobweb.png", COBWEB_W, COBWEB_H, CX, 400));
    // Played once when the bonus opens: the whole web while the window fades in, its tearing, then
    // nothing over the button.
    CWindowLayout::Hide(wnd.Animation(u"pautina_out",
                                      {{u"cobweb.png", 1.2f},
                                       {COBWEB_TORN[0], 0.2f},
                                       {COBWEB_TORN[1], 0.2f},
                                       {COBWEB_TORN[2], 0.2f},
                                       {nullptr, 1.0f}},
                                      COBWEB_W, COBWEB_H, CX, 400, false));
    wnd.Button(u"btn_back", BUTTON, BUTTON_W, BUTTON_H, CX, 520, u"GuiBack");
    return wnd.Save(folder);
}

bool Survey(const CContentFolder& folder)
{
    CWindowLayout wnd(u"wnd_survey_screen.gui3");
    wnd.Picture(u"back", u"survey_back.jpg", 800, 600, 400, 300);
    wnd.Text(u"stext_title", u"Font_big", CGRect(100, 80, 700, 130), u"SurveyTitle");
    wnd.Text(u"stext_survey", u"Font_small", CGRect(160, 150, 640, 330), u"SurveyText");
    wnd.Button(u"btn_ok", BUTTON, BUTTON_W, BUTTON_H, CX, 520, u"GuiOk");
    return wnd.Save(folder);
}

} // namespace

bool BuildTitleScreens(const CContentFolder& folder)
{
    return MenuBackground(folder) && AboutBackground(folder) && SurveyBackground(folder) && Cobwebs(folder) &&
           MainMenu(folder) && About(folder) && Survey(folder);
}

} // namespace contentbuild
