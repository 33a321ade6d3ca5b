// The renderer's frames-per-second text: its font, its place at the bottom right, its drawing at the end
// of the frame, and the font following the device's resource events.

#include <cstdint>

#include "FontRenderTestFixture.h"
#include "platform/ImageCodec.h"
#include "render/FxManager.h"
#include "render/GERResKind.h"

using namespace GE20;
using namespace FontTest;

namespace
{

class FontRenderFpsTest : public FontRendererTest
{
protected:
    void SetUp() override
    {
        FontRendererTest::SetUp();
        m_font = MakeFont(TwoColourFont());
    }
    CGImgFontR* m_font = nullptr;
};

TEST_F(FontRenderFpsTest, TextSitsAtTheBottomRightAndIsDrawnWithTheFrame)
{
    EXPECT_FALSE(m_renderer->SetFpsFont(nullptr));
    ASSERT_TRUE(m_renderer->SetFpsFont(m_font));
    EXPECT_EQ(m_font->GetRefCount(), 2);
    EXPECT_EQ(std::u16string(m_renderer->GetFpsText()), u"000");
    // 800 - 3 x the width of '0' - 2, 600 - line height - 2.
    EXPECT_EQ(m_renderer->GetFpsPos().x, 768.0f);
    EXPECT_EQ(m_renderer->GetFpsPos().y, 578.0f);

    // The three digits are drawn as one batch of three quads, only when asked for.
    CountingDevice counting(m_renderer->GetDevice());
    IDirect3DDevice9* real = m_renderer->GetDevice();
    m_swapRenderer->SwapDevice(&counting);
    m_renderer->Clear(1.0f);
    EXPECT_EQ(m_renderer->PresentFrame(false), S_OK);
    EXPECT_TRUE(counting.triangleListPrimitives.empty());
    m_renderer->Clear(1.0f);
    EXPECT_EQ(m_renderer->PresentFrame(true), S_OK);
    m_swapRenderer->SwapDevice(real);
    EXPECT_EQ(counting.triangleListPrimitives, std::vector<UINT>{6});

    // The presented frame shows them: white cells of 10 x 12 from (769, 582) (the glyphs sit 3 below the
    // pen).
    const std::u16string file = Utf8ToUtf16((m_dir / "fps.bmp").string());
    ASSERT_TRUE(m_renderer->SaveScreenshot(file.c_str()));
    const std::vector<unsigned char> bmp = m_dir.ReadBytes("fps.bmp");
    DecodedImage image;
    ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), image));
    auto rgb = [&image](int x, int y)
    {
        const std::uint8_t* p = &image.bgra[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
    };
    EXPECT_EQ(rgb(769, 582), 0xFFFFFFu);
    EXPECT_EQ(rgb(778, 593), 0xFFFFFFu);
    EXPECT_EQ(rgb(779, 585), 0u); // the letter spacing
    EXPECT_EQ(rgb(791, 585), 0xFFFFFFu);
    EXPECT_EQ(rgb(768, 585), 0u);
    EXPECT_EQ(rgb(769, 581), 0u);

    // The value is first measured on the hundredth frame with the text on.
    for (int i = 0; i < 97; ++i) // frames 3 to 99
        m_renderer->PresentFrame(true);
    EXPECT_EQ(std::u16string(m_renderer->GetFpsText()), u"000");
    m_renderer->PresentFrame(true);
    EXPECT_GT(m_renderer->GetFps(), 0);
    EXPECT_EQ(std::u16string(m_renderer->GetFpsText()), Utf8ToUtf16(std::to_string(m_renderer->GetFps())));

    ASSERT_TRUE(m_renderer->SetFpsFont(m_font));
    EXPECT_EQ(m_font->GetRefCount(), 2);
    EXPECT_EQ(std::u16string(m_renderer->GetFpsText()), u"000");

    // A font whose width and line height are the largest ints places the text without overflow.
    FontFile huge;
    huge.lineHeight = INT32_MAX;
    huge.SetAtlas(4, 4, 0xFFFFFFFF);
    huge.AddRange('0', '9', GlyphRec{0, 0, INT32_MAX, 12, 0});
    ASSERT_TRUE(m_renderer->SetFpsFont(MakeFont(huge, "huge.fnt")));
    EXPECT_EQ(m_renderer->GetFpsPos().x, 800.0f - 3.0f * 2147483647.0f - 2.0f);
    EXPECT_EQ(m_renderer->GetFpsPos().y, 600.0f - 2147483647.0f - 2.0f);
}

TEST_F(FontRenderFpsTest, SettingTheFontItAloneHoldsKeepsIt)
{
    ASSERT_TRUE(m_renderer->SetFpsFont(m_font));
    // The renderer becomes the font's only holder.
    m_fonts.clear();
    m_font->Release();
    ASSERT_TRUE(m_renderer->SetFpsFont(m_renderer->GetFpsFont()));
    EXPECT_EQ(m_renderer->GetFpsFont(), m_font);
    EXPECT_EQ(m_font->GetRefCount(), 1);
    EXPECT_EQ(std::u16string(m_renderer->GetFpsText()), u"000");
}

TEST_F(FontRenderFpsTest, FontFollowsTheDeviceThroughAReset)
{
    ASSERT_TRUE(m_renderer->SetFpsFont(m_font));
    ID3DXEffect* before = m_font->GetEffect();
    ASSERT_NE(before, nullptr);

    ASSERT_EQ(m_renderer->ResetDevice(), S_OK);
    // The effect was released with the default pool and loaded again from the file.
    ASSERT_NE(m_font->GetEffect(), nullptr);
    EXPECT_EQ(m_renderer->GetFxManager()->GetCount(), 1);
    EXPECT_NE(m_font->GetTexture(), nullptr);

    // A mode switch releases and recreates the atlas texture too.
    ASSERT_EQ(m_renderer->SwitchToFullscreen(), S_OK);
    EXPECT_NE(m_font->GetTexture(), nullptr);
    EXPECT_NE(m_font->GetEffect(), nullptr);
    ASSERT_EQ(m_renderer->SwitchToWindowed(), S_OK);
    BeginFrame();
    EXPECT_EQ(m_font->DrawText(m_renderer, u"A", 0, 100.0f, 50.0f, 0.0f, 0xFFFFFFFF, 0), 11);
    EndFrame();
    EXPECT_EQ(Rgb(105, 60), 0xFF0000u);
}

} // namespace
