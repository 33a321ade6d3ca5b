// The drawable font on the offscreen device: glyph quads where the metrics put them, the anchor bits,
// the shadow, brightness, the effect values, batches that fit the shared buffer, and the resources.

#include <climits>
#include <cmath>

#include "FontRenderTestFixture.h"
#include "render/FontSymbolsMarkup.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/VertexCT1.h"

using namespace GE20;
using namespace FontTest;

namespace
{

int Channel(std::uint32_t c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFF);
}

class FontRenderTest : public FontRendererTest
{
protected:
    void SetUp() override
    {
        FontRendererTest::SetUp();
        m_font = MakeFont(TwoColourFont());
    }

    // The first lit pixel of a row scan, (-1, -1) when none: where a drawn text begins.
    POINT FirstLit(int x0, int y0, int w, int h)
    {
        const std::vector<D3DCOLOR> px = Pixels(x0, y0, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (px[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF)
                    return POINT{x0 + x, y0 + y};
        return POINT{-1, -1};
    }

    CGImgFontR* m_font = nullptr;
};

TEST_F(FontRenderTest, MeasuresGlyphWidthsWithLetterSpacing)
{
    EXPECT_EQ(m_font->GetTextWidth(u"AB", 0), 24); // 10 + 1 + 12 + 1
    EXPECT_EQ(m_font->GetTextWidth(u"A\x7F"
                                   u"B",
                                   0),
              24); // a code outside every range adds nothing
    EXPECT_EQ(m_font->GetTextWidth(u"AB", 1), 11);
    EXPECT_EQ(m_font->GetTextWidth(u"", 0), 0);
    EXPECT_EQ(m_font->GetTextWidth(nullptr, 5), 0);
    EXPECT_EQ(m_font->GetCharWidth(u'B'), 12);
    EXPECT_EQ(m_font->GetCharWidth(u'\x7F'), 0);
    EXPECT_TRUE(m_font->HasGlyph(u'\x0416'));
    EXPECT_FALSE(m_font->HasGlyph(u'\x0430'));
    EXPECT_EQ(m_font->GetTextureWidth(), 64.0f);
    EXPECT_EQ(m_font->GetTextureHeight(), 32.0f);

    // Widths past the int range stop at its end instead of overflowing: 40,000 glyphs of 60,000.
    FontFile wide;
    wide.SetAtlas(16, 16, 0xFFFFFFFF);
    wide.AddRange(32, 126, GlyphRec{0, 0, 60000, 12, 0});
    CGImgFontR* pWide = MakeFont(wide, "wide.fnt");
    ASSERT_NE(pWide, nullptr);
    const std::u16string text(40000, u'a');
    EXPECT_EQ(pWide->GetTextWidth(text.c_str(), 0), INT_MAX);
}

TEST_F(FontRenderTest, GlyphQuadCoversItsAtlasCellHalfAPixelOn)
{
    CVertexCT1 v[6];
    const SFontGlyph glyph{16, 8, 12, 10, 3};
    m_font->BuildGlyphQuad(v, 100.0f, 53.0f, 2.0f, 0x80FF0000, glyph);
    const float expected[6][4] = {{100.5f, 63.5f, 0.25f, 0.5625f},   {100.5f, 53.5f, 0.25f, 0.25f},
                                  {112.5f, 63.5f, 0.4375f, 0.5625f}, {100.5f, 53.5f, 0.25f, 0.25f},
                                  {112.5f, 53.5f, 0.4375f, 0.25f},   {112.5f, 63.5f, 0.4375f, 0.5625f}};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_EQ(v[i].v, expected[i][3]) << i;
        EXPECT_EQ(v[i].z, 2.0f);
        EXPECT_EQ(v[i].color, 0x80FF0000u);
    }
}

TEST_F(FontRenderTest, GlyphsLandWhereTheMetricsPutThem)
{
    BeginFrame();
    EXPECT_EQ(m_font->DrawText(m_renderer,
                               u"AB\x7F"
                               u"A",
                               0, 100.0f, 50.0f, 0.0f, 0xFFFFFFFF, 0),
              35);
    EndFrame();
    // Pen (100, 50): 'A' covers pixels 101-110 of rows 54-65 (y offset 3), 'B' follows after the letter
    // spacing at 112-123, the unknown code takes no room, the second 'A' starts at 124.
    EXPECT_EQ(Rgb(101, 54), 0xFF0000u);
    EXPECT_EQ(Rgb(110, 65), 0xFF0000u);
    EXPECT_EQ(Rgb(100, 54), 0u);
    EXPECT_EQ(Rgb(101, 53), 0u);
    EXPECT_EQ(Rgb(101, 66), 0u);
    EXPECT_EQ(Rgb(111, 60), 0u); // the letter spacing
    EXPECT_EQ(Rgb(112, 54), 0x00FF00u);
    EXPECT_EQ(Rgb(123, 65), 0x00FF00u);
    EXPECT_EQ(Rgb(124, 60), 0u);
    EXPECT_EQ(Rgb(125, 54), 0xFF0000u);
    EXPECT_EQ(Rgb(134, 65), 0xFF0000u);
    EXPECT_EQ(Rgb(135, 60), 0u);
    // n limits the characters drawn.
    BeginFrame();
    EXPECT_EQ(m_font->DrawText(m_renderer, u"AB", 1, 100.0f, 50.0f, 0.0f, 0xFFFFFFFF, 0), 11);
    EndFrame();
    EXPECT_EQ(Rgb(112, 54), 0u);
}

TEST_F(FontRenderTest, AnchorBitsMoveThePen)
{
    // "ABA" is 35 wide; line height 20, top baseline 4, bottom baseline 16.
    struct Case
    {
        DWORD params;
        int penX, penY;
    };
    const Case cases[] = {
        {0, 200, 100},
        {EGFontTextParam_HCenter, 200 - 17, 100},
        {EGFontTextParam_Right, 200 - 35, 100},
        {EGFontTextParam_HCenter | EGFontTextParam_Right, 200 - 17 - 35, 100},
        {EGFontTextParam_VCenter, 200, 90},
        {EGFontTextParam_Bottom, 200, 80},
        {EGFontTextParam_TopBaseline, 200, 96},
        {EGFontTextParam_BottomBaseline, 200, 84},
        {EGFontTextParam_VCenter | EGFontTextParam_Bottom | EGFontTextParam_BottomBaseline, 200, 54},
    };
    for (const Case& c : cases)
    {
        BeginFrame();
        m_font->DrawText(m_renderer, u"ABA", 0, 200.0f, 100.0f, 0.0f, 0xFFFFFFFF, c.params);
        EndFrame();
        const POINT lit = FirstLit(100, 40, 200, 100);
        EXPECT_EQ(lit.x, c.penX + 1) << std::hex << c.params;
        EXPECT_EQ(lit.y, c.penY + 3 + 1) << std::hex << c.params;
    }
}

TEST_F(FontRenderTest, ShadowIsBlackThreeFifthsAlphaOnePixelOffAndDeeper)
{
    BeginFrame(0xFF808080);
    m_font->DrawText(m_renderer, u"I", 0, 100.0f, 50.0f, 0.0f, 0xFFFFFFFF, EGFontTextParam_DrawShadow);
    EndFrame();
    // The glyph (white cell 101-110 x 54-65), its shadow one pixel right and down shows beside and
    // below it: grey 128 under black at alpha 153 leaves 128 x 102 / 255.
    EXPECT_EQ(Rgb(105, 60), 0xFFFFFFu);
    const std::uint32_t shade = Rgb(111, 60);
    EXPECT_NEAR(Channel(shade, 0), 51, 1);
    EXPECT_NEAR(Channel(shade, 16), 51, 1);
    EXPECT_NEAR(Channel(Rgb(105, 66), 8), 51, 1);
    EXPECT_EQ(Rgb(101, 66), 0x808080u); // left of the shadow
    EXPECT_EQ(Rgb(112, 60), 0x808080u);

    // One unit deeper: with the depth test a shadow does not darken a glyph drawn before it at the
    // text's depth; without it, it does.
    for (const bool depth : {true, false})
    {
        const DWORD params =
            EGFontTextParam_DrawShadow | (depth ? DWORD{EGFontTextParam_DrawZEnable} : DWORD{0});
        BeginFrame(0xFF808080);
        m_font->DrawText(m_renderer, u"I", 0, 100.0f, 50.0f, 0.0f, 0xFFFFFFFF, params);
        m_font->DrawText(m_renderer, u"I", 0, 99.0f, 49.0f, 0.0f, 0xFFFFFFFF, params);
        EndFrame();
        // (110, 65): the first glyph's corner, under the second glyph's shadow only.
        EXPECT_EQ(Rgb(110, 65), depth ? 0xFFFFFFu : 0x666666u) << depth;
    }

    // Half alpha: the shadow's alpha is floor(127 x 3 / 5) = 76.
    BeginFrame(0xFFFFFFFF);
    m_font->DrawText(m_renderer, u"I", 0, 100.0f, 50.0f, 0.0f, 0x7F000000, EGFontTextParam_DrawShadow);
    EndFrame();
    EXPECT_NEAR(Channel(Rgb(111, 60), 0), 255 - 76, 1);
}

TEST_F(FontRenderTest, BrightDoublesTheColourAndSaturates)
{
    struct Case
    {
        D3DCOLOR color;
        DWORD params;
        int expected;
    };
    const Case cases[] = {
        {0xFF606060, 0, 0x60},
        {0xFF606060, EGFontTextParam_DrawBright, 0xC0},
        {0xFFC0C0C0, EGFontTextParam_DrawBright, 0xFF},
    };
    for (const Case& c : cases)
    {
        BeginFrame();
        m_font->DrawText(m_renderer, u"I", 0, 100.0f, 50.0f, 0.0f, c.color, c.params);
        EndFrame();
        EXPECT_NEAR(Channel(Rgb(105, 60), 8), c.expected, 1) << std::hex << c.color << " " << c.params;
    }
}

TEST_F(FontRenderTest, ParametersBecomeEffectValues)
{
    struct Case
    {
        DWORD params;
        int filter, zEnable, colorOp;
    };
    const Case cases[] = {
        {0, 1, 0, 4},
        {EGFontTextParam_DrawFiltered, 2, 0, 4},
        {EGFontTextParam_DrawZEnable, 1, 1, 4},
        {EGFontTextParam_DrawBright | EGFontTextParam_DrawFiltered, 2, 0, 5},
    };
    ID3DXEffect* effect = m_font->GetEffect();
    ASSERT_NE(effect, nullptr);
    for (const Case& c : cases)
    {
        BeginFrame();
        m_font->DrawText(m_renderer, u"A", 0, 10.0f, 10.0f, 0.0f, 0xFFFFFFFF, c.params);
        EndFrame();
        INT filter = 0, zEnable = 0, colorOp = 0;
        effect->GetInt("g_dwTexFilter", &filter);
        effect->GetInt("g_dwZEnable", &zEnable);
        effect->GetInt("g_dwColorOp", &colorOp);
        EXPECT_EQ(filter, c.filter) << c.params;
        EXPECT_EQ(zEnable, c.zEnable) << c.params;
        EXPECT_EQ(colorOp, c.colorOp) << c.params;
    }
    // The effect's pass leaves the device's states as it found them.
    DWORD zState = 1;
    m_renderer->GetDevice()->GetRenderState(D3DRS_ZENABLE, &zState);
    EXPECT_EQ(zState, 0u);
}

TEST_F(FontRenderTest, LongTextsAreDrawnInBatchesThatFitTheBuffer)
{
    EXPECT_EQ(CGImgFontR::GetBatchQuads(131072), 908);
    const std::u16string text(1000, u'A');
    struct Case
    {
        DWORD params;
        std::vector<UINT> primitives;
    };
    const Case cases[] = {
        {0, {2 * 908, 2 * 92}},
        {EGFontTextParam_DrawShadow, {2 * 908, 2 * 908, 2 * 184}},
    };
    for (const Case& c : cases)
    {
        CountingDevice counting(m_renderer->GetDevice());
        IDirect3DDevice9* real = m_renderer->GetDevice();
        m_swapRenderer->SwapDevice(&counting);
        BeginFrame();
        EXPECT_EQ(m_font->DrawText(m_renderer, text.c_str(), 0, -100.0f, 300.0f, 0.0f, 0xFFFFFFFF, c.params),
                  11000);
        EndFrame();
        m_swapRenderer->SwapDevice(real);
        EXPECT_EQ(counting.triangleListPrimitives, c.primitives) << c.params;
    }
    // The glyph at the start of the second batch is on screen like the others (pen x -100 + 908 x 11).
    BeginFrame();
    m_font->DrawText(m_renderer, text.c_str(), 0, -9888.0f, 300.0f, 0.0f, 0xFFFFFFFF, 0);
    EndFrame();
    EXPECT_EQ(Rgb(101, 304), 0xFF0000u);
    EXPECT_EQ(Rgb(100, 304), 0u);
    EXPECT_EQ(Rgb(90, 304), 0xFF0000u);
}

TEST_F(FontRenderTest, FollowsTheDeviceAndDrawsNothingWithoutItsResources)
{
    CGERTexture* texture = m_font->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetRefCount(), 2); // the font's and the texture cache's

    m_font->OnReleaseResources(EGERResKind_DefaultPool);
    EXPECT_EQ(m_font->GetEffect(), nullptr);
    BeginFrame();
    EXPECT_EQ(m_font->DrawText(m_renderer, u"A", 0, 100.0f, 50.0f, 0.0f, 0xFFFFFFFF, 0), 0);
    EndFrame();
    EXPECT_EQ(Rgb(105, 60), 0u);

    // Releasing and recreating the device's default pool: the effect comes back from the file.
    m_renderer->OnReleaseResources(EGERResKind_DefaultPool);
    m_renderer->OnCreateResources(EGERResKind_DefaultPool);
    EXPECT_TRUE(m_font->OnCreateResources(m_renderer, EGERResKind_DefaultPool));
    ASSERT_NE(m_font->GetEffect(), nullptr);

    m_font->OnReleaseResources(EGERResKind_Managed);
    EXPECT_EQ(m_font->GetTexture(), nullptr);
    EXPECT_EQ(m_font->DrawText(m_renderer, u"A", 0, 100.0f, 50.0f, 0.0f, 0xFFFFFFFF, 0), 0);
    EXPECT_TRUE(m_font->OnCreateResources(m_renderer, EGERResKind_Managed));
    EXPECT_TRUE(m_font->OnCreateResources(m_renderer, EGERResKind_Managed)); // already there
    BeginFrame();
    EXPECT_EQ(m_font->DrawText(m_renderer, u"A", 0, 100.0f, 50.0f, 0.0f, 0xFFFFFFFF, 0), 11);
    EndFrame();
    EXPECT_EQ(Rgb(105, 60), 0xFF0000u);

    // A font file without atlas and markup builds no drawable font and draws nothing.
    FontFile empty;
    empty.markup = false;
    empty.atlas = false;
    ASSERT_TRUE(m_dir.Write("empty.fnt", empty.Bytes()));
    CGImgFont* file = new CGImgFont;
    ASSERT_TRUE(file->LoadFromFile(Utf8ToUtf16((m_dir / "empty.fnt").string()).c_str()));
    CGImgFontR* drawable = new CGImgFontR;
    EXPECT_FALSE(drawable->Create(file, m_renderer));
    EXPECT_FALSE(drawable->Create(nullptr, m_renderer));
    EXPECT_EQ(drawable->DrawText(m_renderer, u"A", 0, 0.0f, 0.0f, 0.0f, 0xFFFFFFFF, 0), 0);
    EXPECT_EQ(drawable->GetTextWidth(u"A", 0), 0);
    drawable->Release();
    file->Release();
}

} // namespace
