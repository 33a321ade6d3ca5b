// A window written as a ".gui3" file and opened by the manager, drawn on the offscreen device: a
// static picture, a filled and an outlined rectangle, wrapped static texts with each text flag and a
// black bar; and the bar appearing, showing and fading. Both are written as PNG files to look at, and
// checked by their pixels.

#include <gtest/gtest.h>

#include <algorithm>

#include "GUIDeviceTestSupport.h"
#include "gui/GUIBlackBar3.h"
#include "gui/GUIRect3.h"
#include "gui/GUIStatic3.h"
#include "gui/GUIStaticText3.h"
#include "level/CmdStringChanelData.h"
#include "render/ExpGeometryR.h"
#include "render/ImgFontR.h"
#include "render/MaterialTestFixture.h"

using namespace GE20;
using namespace GUITest;

namespace
{

constexpr D3DCOLOR kBackground = 0xFF203040;
constexpr D3DCOLOR kTextColor = 0xFFFFF0A0;

// The text flags, each shown by one static text ("<left>" and "<top>" are the same 0).
const struct
{
    const char16_t* text;
    DWORD flag;
} kFlagTexts[] = {
    {u"<left> <top>: the pen at the top left, the text wrapped", 0x0},
    {u"<hcenter>: every line centred across the area", EGFontTextParam_HCenter},
    {u"<vcenter>: the lines centred down the area", EGFontTextParam_VCenter},
    {u"<right>: every line ends at the right edge", EGFontTextParam_Right},
    {u"<bottom>: the lines stand on the bottom edge", EGFontTextParam_Bottom},
    {u"<top_baseline>: lifted by the top baseline", EGFontTextParam_TopBaseline},
    {u"<bottom_baseline>: lifted by the bottom baseline", EGFontTextParam_BottomBaseline},
    {u"<draw_filtered>: the atlas sampled smoothly", EGFontTextParam_DrawFiltered},
    {u"<draw_z_enable>: drawn with the depth test on", EGFontTextParam_DrawZEnable},
    {u"<draw_shadow>: a shadow under every glyph", EGFontTextParam_DrawShadow},
    {u"<draw_bright>: the colour modulated twice", EGFontTextParam_DrawBright},
    {u"<draw_stroke_4>: an outline of four copies", EGFontTextParam_DrawStroke4},
    {u"<draw_stroke_8>: an outline of eight copies", EGFontTextParam_DrawStroke8},
};

CGRect FlagArea(int i)
{
    const float x = 10.0f + static_cast<float>(i % 4) * 195.0f;
    const float y = 140.0f + static_cast<float>(i / 4) * 90.0f;
    return CGRect(x, y, x + 180.0f, y + 70.0f);
}

class WindowScreenshotTest : public GUIDeviceTest
{
protected:
    // The window written into the GUI folder as "wnd_showcase.gui3".
    void WriteShowcase()
    {
        // A picture of four coloured quarters on a 200 x 120 quad at (10, 10).
        WriteGfx("picture.png", RenderTest::EncodePng(RenderTest::MakePicture(
                                    64, 64,
                                    [](int x, int y) -> std::uint32_t {
                                        return y < 32 ? (x < 32 ? 0xFFE04040u : 0xFF40E040u)
                                                      : (x < 32 ? 0xFF4040E0u : 0xFFF0F0F0u);
                                    })));
        CGSimpleExpMaterial* material = MaterialTest::MakeSimpleExp(u"picture.png", u"", false);
        TVFG* mesh = new TVFG;
        MaterialTest::AppendQuad(*mesh, 0, 0, 200, 120, 0, 0xFFFFFFFF);
        mesh->SetMaterial(material);
        material->Release();
        Held<CGExpSimpleGeometry> exported(new CGExpSimpleGeometry);
        exported->SetVFG(mesh);
        mesh->Release();
        Held<CGExpSimpleGeometryR> geometry(GEExp_CreateRenderGeometry(exported.get(), m_renderer, true));

        Tree<CGUIWnd3> wnd(new CGUIWnd3);
        wnd->SetID(u"wnd_showcase");
        auto* picture = Add(wnd.get(), new CGUIStatic3);
        picture->SetID(u"picture");
        picture->SetGeometry(geometry.get());
        picture->m_vPos.Set(10, 10, 0);

        auto* filled = Add(wnd.get(), new CGUIRect3);
        filled->m_rcArea = CGRect(230, 10, 390, 130);
        filled->m_dwColor = 0xFFC08020;
        filled->m_blFillRect = true;
        auto* outline = Add(wnd.get(), new CGUIRect3);
        outline->m_rcArea = CGRect(410, 10, 570, 130);
        outline->m_dwColor = 0xFF60E0FF;

        for (int i = 0; i < static_cast<int>(std::size(kFlagTexts)); ++i)
        {
            auto* text = Add(wnd.get(), new CGUIStaticText3);
            text->SetID((u"flag" + Utf8ToUtf16(std::to_string(i))).c_str());
            text->SetTextArea(FlagArea(i));
            text->m_strFontName.Assign(u"sans16.fnt");
            text->m_strTextID.Assign(kFlagTexts[i].text);
            text->m_dwFontColor = kTextColor;
            text->m_dwFontShadowColor = 0xFF000000;
            text->m_dwFontTextParams = kFlagTexts[i].flag;
        }

        auto* bar = Add(wnd.get(), new CGUIBlackBar3);
        bar->SetID(u"bar");
        bar->m_strFontName.Assign(u"serif18.fnt");
        bar->m_rcViewport = CGRect(0, 0, 800, 600);
        bar->m_nAnchor = EGBlackBarAnchor_Bottom;
        bar->m_blDrawBack = true;
        bar->m_dwBackColor = 0xFF000000;
        bar->m_dwFontTextParams = EGFontTextParam_HCenter;
        bar->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
        WriteWnd(wnd.get(), "wnd_showcase.gui3");
    }

    // The window opened by the manager, the text areas outlined (a layout aid that is not saved).
    CGUIWnd3* Open()
    {
        WriteShowcase();
        Held<CGUIWnd3> wnd(m_manager->LoadWnd(u"wnd_showcase.gui3", 0));
        EXPECT_NE(wnd.get(), nullptr);
        for (int i = 0; wnd && i < wnd->GetChildCount(); ++i)
        {
            Held<CGUIControl3> child(wnd->GetChild(i));
            if (child->m_nCLSID == EGUIClassID_StaticText)
                static_cast<CGUIStaticText3*>(child.get())->m_blShowRect = true;
        }
        return wnd.get();
    }

    CGUIBlackBar3* Bar(CGUIWnd3* wnd)
    {
        Held<CGUIControl3> bar(m_manager->FindControl(u"wnd_showcase\\bar\\", nullptr));
        return static_cast<CGUIBlackBar3*>(bar.get());
    }

    void Frame()
    {
        BeginFrame(kBackground);
        ASSERT_TRUE(m_manager->Render());
        EndFrame();
    }

    // The bounding box of the pixels inside the rectangle (its outline left out) whose red and green
    // are both above 0xC0: the text's glyphs.
    CGRect TextExtent(const CGRect& area)
    {
        const int left = static_cast<int>(area.left) + 2, top = static_cast<int>(area.top) + 2;
        const int width = static_cast<int>(area.GetWidth()) - 4,
                  height = static_cast<int>(area.GetHeight()) - 4;
        const std::vector<D3DCOLOR> pixels = Pixels(left, top, width, height);
        CGRect box(1e9f, 1e9f, -1e9f, -1e9f);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const D3DCOLOR c = pixels[static_cast<std::size_t>(y) * width + x];
                if (((c >> 16) & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) > 0xC0)
                {
                    box.left = std::min(box.left, static_cast<float>(left + x));
                    box.right = std::max(box.right, static_cast<float>(left + x));
                    box.top = std::min(box.top, static_cast<float>(top + y));
                    box.bottom = std::max(box.bottom, static_cast<float>(top + y));
                }
            }
        return box;
    }
};

TEST_F(WindowScreenshotTest, PictureRectanglesTextsWithEachFlagAndABar)
{
    CGUIWnd3* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    Held<CGCmdStringChanelData> news(new CGCmdStringChanelData);
    news->m_nHdl = EGChanelHdl_ToObject;
    news->m_strAddrPath.Assign(u"wnd_showcase\\");
    news->m_strAddrObj.Assign(u"bar");
    news->m_strCmd.Assign(u"A black bar: the level's message, faded in and shown for a while");
    ASSERT_TRUE(m_manager->HandleChanelData(news.get(), 0));
    m_manager->Update(1.0f); // fully shown
    Frame();
    SaveScreenshot("gui_window.png", 0, 0, 800, 600);

    // The picture's quarters, the filled rectangle and the outline.
    EXPECT_EQ(Rgb(60, 40), 0xE04040u);
    EXPECT_EQ(Rgb(160, 100), 0xF0F0F0u);
    EXPECT_EQ(Rgb(300, 70), 0xC08020u);
    EXPECT_EQ(Rgb(409, 70), 0x60E0FFu); // lines lie half a pixel up and left
    EXPECT_EQ(Rgb(490, 70), kBackground & 0xFFFFFF);

    // Where each text's glyphs lie in its area.
    const auto extent = [&](DWORD flag)
    {
        const auto it = std::find_if(std::begin(kFlagTexts), std::end(kFlagTexts),
                                     [flag](const auto& t) { return t.flag == flag; });
        const CGRect area = FlagArea(static_cast<int>(it - std::begin(kFlagTexts)));
        return std::pair(area, TextExtent(area));
    };
    {
        const auto [area, text] = extent(0);
        EXPECT_LE(text.left, area.left + 4);
        EXPECT_LE(text.top, area.top + 8);
        EXPECT_GT(text.bottom, area.top + 20); // wrapped onto a second line
    }
    {
        const auto [area, text] = extent(EGFontTextParam_HCenter);
        EXPECT_NEAR((text.left + text.right) * 0.5f, (area.left + area.right) * 0.5f, 4.0f);
    }
    {
        const auto [area, text] = extent(EGFontTextParam_Right);
        EXPECT_GE(text.right, area.right - 5);
        EXPECT_GT(text.left, area.left + 4);
    }
    {
        const auto [area, text] = extent(EGFontTextParam_VCenter);
        EXPECT_NEAR((text.top + text.bottom) * 0.5f, (area.top + area.bottom) * 0.5f, 6.0f);
        EXPECT_GT(text.top, area.top + 6);
    } // The bar across the bottom: black behind its text.
    EXPECT_EQ(Rgb(797, 580), 0u);
    EXPECT_EQ(Rgb(797, 540), kBackground & 0xFFFFFF);

    // Half faded, the window's picture is half seen over the background; a rectangle keeps its own alpha.
    wnd->m_fAnimAlpha = 0.5f;
    Frame();
    EXPECT_TRUE(MaterialTest::Near(Rgb(60, 40), 0x803840, 3));
    EXPECT_EQ(Rgb(300, 70), 0xC08020u);
}

TEST_F(WindowScreenshotTest, BarAppearingShowingAndFading)
{
    CGUIWnd3* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    CGUIBlackBar3* bar = Bar(wnd);
    ASSERT_NE(bar, nullptr);
    Held<CGCmdStringChanelData> news(new CGCmdStringChanelData);
    news->m_strCmd.Assign(u"The key opens the chest");
    ASSERT_TRUE(bar->OnChanelCmd(news.get()));
    const CGRect back = bar->GetBackRect();
    EXPECT_EQ(back.bottom, 595.0f); // the text stands at 600 - 5 - 4, the back reaches 4 below it
    const int top = static_cast<int>(back.top) - 4;
    const int height = 600 - top;

    // Three moments of the bar, stacked into one picture.
    const struct
    {
        float until;
        int state;
        int alpha; // of the black back
    } moments[] = {
        {0.375f, EGBlackBarState_Appearing, 0x80},
        {2.0f, EGBlackBarState_Showing, 0xFF},
        {5.0f, EGBlackBarState_Disappearing, 0x80},
    };
    std::vector<D3DCOLOR> strips;
    float now = 0.0f;
    for (const auto& m : moments)
    {
        while (now < m.until)
        {
            m_manager->Update(0.125f);
            now += 0.125f;
        }
        ASSERT_EQ(bar->GetBarState(), m.state);
        Frame();
        const std::vector<D3DCOLOR> strip = Pixels(0, top, 800, height);
        strips.insert(strips.end(), strip.begin(), strip.end());
        // The back, right of the text, is the background darkened by the bar's alpha.
        const std::uint32_t bg = kBackground & 0xFFFFFF;
        const std::uint32_t pixel = Rgb(797, static_cast<int>(back.bottom) - 3);
        for (int shift : {0, 8, 16})
        {
            const int expected = static_cast<int>(((bg >> shift) & 0xFF) * (255 - m.alpha) / 255);
            EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), expected, 2) << m.until;
        }
    }
    m_manager->Update(0.25f);
    EXPECT_FALSE(bar->IsVisible()); // hidden at 5.25 s

    const RenderTest::Picture shot = RenderTest::MakePicture(
        800, 3 * height,
        [&](int x, int y) { return strips[static_cast<std::size_t>(y) * 800 + x] | 0xFF000000; });
    const std::filesystem::path out = FontTest::BuildDir() / "tests" / "screenshots" / "gui_black_bar.png";
    std::filesystem::create_directories(out.parent_path());
    std::ofstream(out, std::ios::binary) << RenderTest::EncodePng(shot);
}

} // namespace
