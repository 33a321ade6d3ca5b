// Fonts baked by the build from the system's TrueType fonts: every pixel of a drawn text is the atlas
// texel its glyph's metrics point at, and a paragraph with shadow and outline is drawn whole. With
// GE_FONT_SCREENSHOT set to a file name, the paragraph's frame is also written there as a PNG.

#include <cstdlib>
#include <fstream>

#include "FontRenderTestFixture.h"
#include "render/FontSymbolsMarkup.h"
#include "render/GImg32.h"
#include "render/TextBlock.h"

using namespace GE20;
using namespace FontTest;

namespace
{

class FontRenderBakedTest : public FontRendererTest
{
protected:
    // Compares the drawn text with the atlas: each glyph's cell, placed by its metrics one pixel right
    // of and below the pen, holds the texels' coverage (white text on black, point sampling), and the
    // letter spacing between cells stays black.
    void ExpectTextMatchesAtlas(CGImgFontR* font, const std::u16string& text, int penX, int penY)
    {
        const CGImg32* atlas = font->GetAtlas();
        ASSERT_NE(atlas, nullptr);
        int x = penX;
        int checked = 0;
        for (char16_t ch : text)
        {
            const SFontGlyph* g = font->FindGlyph(ch);
            ASSERT_NE(g, nullptr) << static_cast<int>(ch);
            if (g->width > 0 && g->height > 0)
            {
                const std::vector<D3DCOLOR> px = Pixels(x + 1, penY + g->yOffset + 1, g->width, g->height);
                for (int j = 0; j < g->height; ++j)
                    for (int i = 0; i < g->width; ++i)
                    {
                        const int coverage = static_cast<int>(
                            atlas->GetPixels()[(g->y + j) * atlas->GetWidth() + g->x + i] >> 24);
                        const int drawn =
                            static_cast<int>(px[static_cast<std::size_t>(j) * g->width + i] & 0xFF);
                        ASSERT_NEAR(drawn, coverage, 1)
                            << "glyph " << static_cast<int>(ch) << " at " << i << "," << j;
                        checked += coverage > 0;
                    }
            }
            x += g->width + font->GetLetterSpacing();
        }
        EXPECT_GT(checked, 20);
        // Nothing beyond the last cell.
        EXPECT_EQ(Rgb(x + 2, penY + font->GetLineHeight() / 2), 0u);
    }
};

TEST_F(FontRenderBakedTest, DrawnTextIsTheAtlasWhereTheMetricsPutIt)
{
    for (const char* name : {"sans16", "serif18", "sansbold24"})
    {
        ASSERT_TRUE(std::filesystem::exists(BakedFont(name))) << BakedFont(name);
        CGImgFontR* font = LoadFont(BakedFont(name));
        // Latin-1, Cyrillic and punctuation the build asks for.
        const std::u16string text = u"Hg\u00E9\u00DF \u0416\u0451\u2014\u201E";
        for (char16_t ch : text)
            EXPECT_TRUE(font->HasGlyph(ch)) << name << " " << static_cast<int>(ch);
        BeginFrame();
        EXPECT_EQ(font->DrawText(m_renderer, text.c_str(), 0, 100.0f, 200.0f, 0.0f, 0xFFFFFFFF, 0),
                  font->GetTextWidth(text.c_str(), 0));
        EndFrame();
        ExpectTextMatchesAtlas(font, text, 100, 200);
        // The baseline metric puts the baseline of the capitals on the pen line.
        const SFontGlyph* h = font->FindGlyph(u'H');
        EXPECT_EQ(h->yOffset + h->height, font->GetBottomBaseline()) << name;
        EXPECT_EQ(h->yOffset, font->GetTopBaseline()) << name;
    }
}

TEST_F(FontRenderBakedTest, ParagraphWithShadowAndOutline)
{
    CGImgFontR* title = LoadFont(BakedFont("sansbold24"));
    CGImgFontR* body = LoadFont(BakedFont("sans16"));
    const D3DCOLOR outline = 0xFF802000;

    BeginFrame(0xFF304860);
    CGTextBlock heading;
    heading.SetWrapWidth(720.0f);
    ASSERT_TRUE(heading.SetText(title, u"The Lighthouse Keeper's Log"));
    EXPECT_TRUE(heading.Draw(m_renderer, CGRect(40, 30, 760, 80),
                             EGFontTextParam_HCenter | EGFontTextParam_DrawShadow, 0xFFFFE080, 0, 0, title));

    CGTextBlock paragraph;
    paragraph.SetWrapWidth(720.0f);
    ASSERT_TRUE(paragraph.SetText(
        body,
        u"The storm came in from the west just after dusk. The lamp was lit, the shutters were fastened, "
        u"and the old clock on the landing struck nine as the first wave broke over the rocks.\n"
        u"\tBy midnight the wind had turned, and somewhere below a bell was ringing \u2014 slowly, as if "
        u"someone were counting the hours until morning.\n"
        u"\u00AB\u0417\u0434\u0435\u0441\u044C \u0431\u044B\u043B \u0441\u043C\u043E\u0442\u0440\u0438"
        u"\u0442\u0435\u043B\u044C \u043C\u0430\u044F\u043A\u0430.\u00BB Caf\u00E9, na\u00EFve, "
        u"\u00C5ngstr\u00F6m."));
    EXPECT_GE(paragraph.GetLineCount(), 5);
    for (int i = 0; i < paragraph.GetLineCount(); ++i)
        EXPECT_LE(body->GetTextWidth(paragraph.GetLine(i), 0), 720 + body->GetCharWidth(u' ') * 3) << i;
    EXPECT_TRUE(paragraph.Draw(m_renderer, CGRect(40, 100, 760, 400),
                               EGFontTextParam_DrawShadow | EGFontTextParam_DrawStroke8, 0xFFFFFFFF, outline,
                               0, body));

    CGTextBlock plain;
    plain.SetWrapWidth(720.0f);
    ASSERT_TRUE(plain.SetText(body, u"Plain text, right-aligned, filtered: 0123456789 \u2116 \u20AC"));
    EXPECT_TRUE(plain.Draw(m_renderer, CGRect(40, 420, 760, 460),
                           EGFontTextParam_Right | EGFontTextParam_DrawFiltered, 0xFFB0E0FF, 0, 0, body));
    EndFrame();

    const std::vector<D3DCOLOR> frame = Pixels(0, 0, 800, 600);
    // The outline colour shows around the paragraph's letters, and nowhere outside the paragraph area.
    int outlined = 0, white = 0, strayOutline = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
        {
            const std::uint32_t c = frame[static_cast<std::size_t>(y) * 800 + x] & 0xFFFFFF;
            const bool inParagraph =
                y >= 100 && y < 100 + paragraph.GetHeight(body) + 4 && x >= 38 && x < 764;
            if (c == (outline & 0xFFFFFF))
                (inParagraph ? outlined : strayOutline)++;
            if (c == 0xFFFFFF)
                white += inParagraph;
        }
    EXPECT_GT(outlined, 300);
    EXPECT_GT(white, 1000);
    EXPECT_EQ(strayOutline, 0);

    if (const char* out = std::getenv("GE_FONT_SCREENSHOT"))
    {
        RenderTest::Picture picture;
        picture.width = 800;
        picture.height = 600;
        picture.argb.assign(frame.begin(), frame.end());
        for (std::uint32_t& c : picture.argb)
            c |= 0xFF000000u;
        std::ofstream file(out, std::ios::binary);
        file << RenderTest::EncodePng(picture);
    }
}

} // namespace
