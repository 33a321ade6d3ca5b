// Balloons on the offscreen device: the layout numbers with a real font, the frame and tail drawn
// from a tiles texture (also written as a PNG to look at), and the batches of the shared buffer.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "BalonTilesPicture.h"
#include "GUITestSupport.h"
#include "gui/GUIBalonMsg3.h"
#include "render/FontRenderTestFixture.h"

using namespace GE20;
using namespace GUITest;

namespace
{

class GUIBalonRenderTest : public FontTest::FontRendererTest
{
protected:
    void SetUp() override
    {
        FontRendererTest::SetUp();
        m_font = MakeFont(FontTest::TenPixelFont()); // every character 10 wide, lines 20 high
        m_balloon = new CGUIBalonMsg3;
        m_balloon->SetFontRef(m_font);
    }
    void TearDown() override
    {
        m_balloon->Clear();
        m_balloon->Release();
        FontRendererTest::TearDown();
    }

    CGImgFontR* m_font = nullptr;
    CGUIBalonMsg3* m_balloon = nullptr;
};

TEST_F(GUIBalonRenderTest, LayoutFromTheTextTheMarginsAndTheIcon)
{
    const struct
    {
        const char16_t* text;
        bool fixedWidth;
        float textWidth, marginH, marginV, iconMargin;
        bool icon; // 20 x 30
        CGRect balon, textRect;
        int lines;
    } cases[] = {
        // One line 40 wide: wrapped at 40, the width 100 when fixed, the line's 40 when not.
        {u"abcd", true, 100, 0, 0, 0, false, CGRect(-50, -10, 50, 10), CGRect(-50, -10, 50, 10), 1},
        {u"abcd", false, 100, 0, 0, 0, false, CGRect(-20, -10, 20, 10), CGRect(-20, -10, 20, 10), 1},
        {u"abcd", true, 100, 5, 3, 0, false, CGRect(-55, -13, 55, 13), CGRect(-50, -13, 50, 13), 1},
        {u"aaaa bbbb cccc", true, 100, 0, 0, 0, false, CGRect(-50, -20, 50, 20), CGRect(-50, -20, 50, 20), 2},
        {u"aaaa bbbb cccc", false, 100, 0, 0, 0, false, CGRect(-45, -20, 45, 20), CGRect(-45, -20, 45, 20),
         2},
        // An icon: its width and the icon margin join the width, its height the content height.
        {u"abcd", true, 100, 5, 2, 4, true, CGRect(-67, -17, 67, 17), CGRect(-38, -17, 62, 17), 1},
        {u"", true, 100, 0, 0, 0, false, CGRect(-50, 0, 50, 0), CGRect(-50, 0, 50, 0), 0},
    };
    for (const auto& c : cases)
    {
        Tree<CGUIBalonMsg3> balloon(new CGUIBalonMsg3);
        balloon->SetFontRef(m_font);
        balloon->m_blFixedWidth = c.fixedWidth;
        balloon->m_fTextWidth = c.textWidth;
        balloon->m_fBorderMarginH = c.marginH;
        balloon->m_fBorderMarginV = c.marginV;
        balloon->m_fIconMargin = c.iconMargin;
        if (c.icon)
            balloon->AddChild(Held<RectControl>(new RectControl(u"icon", CGRect(0, 0, 20, 30))).get());
        ASSERT_TRUE(balloon->SetText(c.text));
        const std::string label =
            Utf16ToUtf8(c.text) + (c.fixedWidth ? " fixed" : "") + (c.icon ? " icon" : "");
        EXPECT_EQ(balloon->m_rcBalon, c.balon) << label;
        EXPECT_EQ(balloon->m_rcText, c.textRect) << label;
        EXPECT_EQ(balloon->GetTextBlock().GetLineCount(), c.lines) << label;
        EXPECT_EQ(std::u16string(balloon->GetText()), c.text);
        EXPECT_EQ(balloon->m_fTextWidth, c.textWidth) << label; // an empty text keeps it too
        if (c.icon)
        {
            // Its left edge at -W/2 + margin, its middle at 0; laid out again it stays there.
            EXPECT_EQ(balloon->GetIcon()->m_vPos, CGVector3(-62, -15, 0));
            balloon->SetText(c.text);
            EXPECT_EQ(balloon->GetIcon()->m_vPos, CGVector3(-62, -15, 0));
        }
    }

    // The wrap width of an empty text is 16 for that layout only; a width below 16 is stored as 16.
    m_balloon->SetText(u"");
    EXPECT_EQ(m_balloon->GetTextBlock().GetWrapWidth(), 16.0f);
    m_balloon->SetText(u"aaaa bbbb cccc dddd eeee");
    EXPECT_EQ(m_balloon->GetTextBlock().GetWrapWidth(), 100.0f);
    m_balloon->m_fTextWidth = 10.0f;
    m_balloon->SetText(u"a");
    EXPECT_EQ(m_balloon->m_fTextWidth, 16.0f);
}

TEST_F(GUIBalonRenderTest, FrameAndTailDrawnFromTheTiles)
{
    WriteGfx("balon_tiles.png", RenderTest::EncodePng(TilesPicture()));
    m_balloon->m_strTexName.Assign(u"balon_tiles.png");
    m_balloon->OnRecreateResources(m_renderer, EGERResKind_Managed);
    ASSERT_NE(m_balloon->GetTexture(), nullptr);
    EXPECT_EQ(m_balloon->m_fTexWidth, 128.0f);

    const D3DCOLOR cream = 0xFFFFF4D6;
    m_balloon->m_dwBackColor = cream;
    m_balloon->m_dwBorderColor = cream;
    m_balloon->m_dwFontColor = 0xFF202020;
    m_balloon->m_dwFontTextParams = EGFontTextParam_VCenter | EGFontTextParam_HCenter;
    m_balloon->m_fBorderMarginH = 10;
    m_balloon->m_fBorderMarginV = 8;
    m_balloon->m_blFixedWidth = false;
    m_balloon->m_fTextWidth = 200;
    m_balloon->m_nAppendixType = EGBalonAppendixType_BottomLeft;
    m_balloon->m_fAppendixPos = 0.2f;
    m_balloon->m_blEnableTopCenter = true;
    m_balloon->SetText(u"Hello balloon");
    EXPECT_EQ(m_balloon->m_rcBalon, CGRect(-75, -18, 75, 18));
    m_balloon->m_vPos.Set(400, 300, 0);

    // A second balloon with a baked font, a tail out of its right side and extra corners, for the
    // picture only.
    Tree<CGUIBalonMsg3> second(static_cast<CGUIBalonMsg3*>(m_balloon->Clone()));
    second->SetFontRef(LoadFont(FontTest::BakedFont("serif18")));
    second->m_dwFontColor = 0xFF803010;
    second->m_nAppendixType = EGBalonAppendixType_RightTop;
    second->m_fAppendixPos = 0.0f;
    second->m_blEnableTopCenter = false;
    second->m_blEnableAddCorner = true;
    second->m_nAddCornerDX = 6;
    second->m_nAddCornerDY = 6;
    second->SetText(u"Find the golden key!");
    second->m_vPos.Set(400, 430, 0);

    const D3DCOLOR background = 0xFF336699;
    BeginFrame(background);
    ASSERT_TRUE(m_balloon->Render(m_renderer));
    ASSERT_TRUE(second->Render(m_renderer));
    EndFrame();

    const std::uint32_t creamRgb = cream & 0xFFFFFF, bgRgb = background & 0xFFFFFF;
    // Inside R (400 +- 75, 300 +- 18): the fill, away from the text.
    EXPECT_EQ(Rgb(330, 300), creamRgb);
    EXPECT_EQ(Rgb(469, 285), creamRgb);
    // Above R: the band (276-281), its outline (274-275), then the background.
    EXPECT_EQ(Rgb(450, 278), creamRgb);
    EXPECT_EQ(Rgb(450, 275), 0u);
    EXPECT_EQ(Rgb(450, 274), 0u);
    EXPECT_EQ(Rgb(450, 273), bgRgb);
    // Right of R the band runs down the side; far outside, the background.
    EXPECT_EQ(Rgb(478, 300), creamRgb);
    EXPECT_EQ(Rgb(482, 300), 0u);
    EXPECT_EQ(Rgb(490, 300), bgRgb);
    // Rounded corners: the outer corner of the corner tile stays clear.
    EXPECT_EQ(Rgb(318, 275), bgRgb);
    EXPECT_EQ(Rgb(322, 280), creamRgb);
    // The tail below R at x from 348.6: a cream triangle opening into the balloon, pointing down-left.
    EXPECT_EQ(Rgb(362, 325), creamRgb); // the band's outline row, which the tail covers
    EXPECT_EQ(Rgb(380, 325), 0u);       // the outline beside the tail
    EXPECT_EQ(Rgb(359, 338), creamRgb);
    EXPECT_EQ(Rgb(374, 338), bgRgb);
    EXPECT_EQ(Rgb(357, 360), bgRgb);
    // The text in the middle.
    bool dark = false;
    for (int x = 340; x < 460 && !dark; ++x)
        dark = (Rgb(x, 300) & 0xC0C0C0) == 0;
    EXPECT_TRUE(dark);

    // The picture, to look at.
    const std::vector<D3DCOLOR> pixels = Pixels(200, 220, 400, 280);
    const RenderTest::Picture shot = RenderTest::MakePicture(
        400, 280, [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 400 + x]; });
    const std::filesystem::path out = FontTest::BuildDir() / "tests" / "screenshots" / "gui_balloon.png";
    std::filesystem::create_directories(out.parent_path());
    std::ofstream(out, std::ios::binary) << RenderTest::EncodePng(shot);
}

TEST_F(GUIBalonRenderTest, OneDrawForAFrameAndBatchesForAHugeOne)
{
    IDirect3DDevice9* device = m_renderer->GetDevice();
    FontTest::CountingDevice counting(device);
    auto drawsOf = [&](float width)
    {
        m_balloon->SetFontRef(nullptr); // the frame alone
        m_balloon->m_nTileSize = 16;
        m_balloon->m_fTextWidth = width;
        m_balloon->m_fBorderMarginV = 300;
        m_balloon->SetText(u"");
        counting.triangleListPrimitives.clear();
        BeginFrame();
        m_swapRenderer->SwapDevice(&counting);
        m_balloon->Render(m_renderer);
        m_swapRenderer->SwapDevice(device);
        EndFrame();
        return counting.triangleListPrimitives;
    };
    // 100 x 600 with tiles of 16: fill 7 x 38, edges 7 + 7 + 38 + 38, corners 4: 360 quads.
    EXPECT_EQ(drawsOf(100), std::vector<UINT>{720});
    // 800 x 600: fill 50 x 38 and more: batches of 908 quads.
    const std::vector<UINT> huge = drawsOf(800);
    ASSERT_EQ(huge.size(), 3u);
    EXPECT_EQ(huge[0], 1816u);
    EXPECT_EQ(huge[1], 1816u);
    EXPECT_EQ(huge[2], 2u * (1900 + 50 + 50 + 38 + 38 + 4 - 1816));
}

} // namespace
