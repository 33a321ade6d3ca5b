// Text blocks: wrapping at a width, the text and height of the lines, placement in a rectangle with the
// scroll clamp, and drawing with the stop rule and the outline copies.

#include "render/TextBlock.h"

#include <climits>
#include <cstdint>
#include <string>

#include "FontRenderTestFixture.h"

using namespace GE20;
using namespace FontTest;

namespace
{

std::vector<std::u16string> Lines(const CGTextBlock& block)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < block.GetLineCount(); ++i)
        out.emplace_back(block.GetLine(i));
    return out;
}

class TextBlockTest : public FontRendererTest
{
protected:
    void SetUp() override
    {
        FontRendererTest::SetUp();
        m_ten = MakeFont(TenPixelFont(), "ten.fnt");
    }
    CGImgFontR* m_ten = nullptr;
};

TEST_F(TextBlockTest, WrapsAtTheWidth)
{
    struct Case
    {
        const char16_t* text;
        float width;
        std::vector<std::u16string> lines;
    };
    // Every glyph, the space included, is 10 wide.
    const Case cases[] = {
        {u"aaa bbb", 60, {u"aaa", u"bbb"}},
        {u"aaaaa bbb", 60, {u"aaaaa", u"bbb"}},   // the space fits; the cut drops it
        {u"aaaaaa bbb", 60, {u"aaaaaa", u"bbb"}}, // the space does not fit and is dropped
        {u"aaaaaaaa", 60, {u"aaaaaa", u"aa"}},    // a word without spaces breaks where it stops fitting
        {u"aa bb cc dd", 50, {u"aa bb", u"cc dd"}},
        {u"a\n\nb", 60, {u"a", u"", u"b"}},
        {u"ab\r\ncd\n", 60, {u"ab", u"cd"}},
        {u"abc ", 60, {u"abc "}},
        {u"a\tb", 100, {u"a   b"}},
        // A line whose only spaces came from a tab is cut at the tab and reading goes on after it...
        {u"aaaa\tbbbbbb", 60, {u"aaaa", u"bbbbbb"}},
        // ...also when an earlier line had a space of its own: no text is read twice.
        {u"aa bb\naaaa\tbbbbbb", 60, {u"aa bb", u"aaaa", u"bbbbbb"}},
        {u"aa b\tccccc dd", 60, {u"aa b", u"ccccc", u"dd"}},
        // A break never makes an empty line: not for a second space, nor for a glyph wider than the
        // width.
        {u"aaaaaa  bbbbbb", 60, {u"aaaaaa", u"bbbbbb"}},
        {u"ab", 5, {u"a", u"b"}},
        {u"a  b", 5, {u"a", u"b"}},
    };
    for (const Case& c : cases)
    {
        CGTextBlock block;
        block.SetWrapWidth(c.width);
        EXPECT_TRUE(block.SetText(m_ten, c.text));
        EXPECT_EQ(Lines(block), c.lines) << Utf16ToUtf8(c.text);
    }
    CGTextBlock block;
    EXPECT_FALSE(block.Wrap(m_ten, u"a", 0.0f));
    EXPECT_FALSE(block.Wrap(nullptr, u"a", 60.0f));
    EXPECT_FALSE(block.Wrap(m_ten, nullptr, 60.0f));
    EXPECT_EQ(block.GetLineCount(), 0);
}

TEST_F(TextBlockTest, LinesTextHeightAndCopies)
{
    CGTextBlock block;
    EXPECT_EQ(block.GetWrapWidth(), 32.0f);
    block.SetWrapWidth(60.0f);
    CGString text;
    EXPECT_FALSE(block.GetText(text));
    EXPECT_FALSE(block.AppendText(nullptr, u"a"));

    ASSERT_TRUE(block.SetText(m_ten, u"aaa bbbb"));
    EXPECT_EQ(block.GetWidestLine(), 40);
    block.SetFirstVisibleLine(1);
    ASSERT_TRUE(block.AppendText(m_ten, u"c\ndddddd"));
    EXPECT_EQ(block.GetFirstVisibleLine(), 0);
    EXPECT_EQ(Lines(block), (std::vector<std::u16string>{u"aaa", u"bbbb", u"c", u"dddddd"}));
    EXPECT_EQ(block.GetWidestLine(), 60);
    EXPECT_EQ(block.GetHeight(m_ten), 80);
    EXPECT_EQ(block.GetHeight(nullptr), 4);
    ASSERT_TRUE(block.GetText(text));
    EXPECT_EQ(std::u16string(text.GetText()), u"aaa\nbbbb\nc\ndddddd\n");

    block.SetFirstVisibleLine(2);
    CGTextBlock copy(block);
    EXPECT_EQ(Lines(copy), Lines(block));
    EXPECT_EQ(copy.GetWrapWidth(), 60.0f);
    EXPECT_EQ(copy.GetWidestLine(), 60);
    EXPECT_EQ(copy.GetFirstVisibleLine(), 0);
    // Copied from itself the block stays as it is (its lines, emptied first, would be lost).
    const CGTextBlock& same = copy;
    copy = same;
    copy.Assign(same);
    EXPECT_EQ(Lines(copy), Lines(block));

    block.SetText(m_ten, u"x");
    EXPECT_EQ(Lines(block), (std::vector<std::u16string>{u"x"}));
    EXPECT_EQ(Lines(copy).size(), 4u);
    block.ClearLines();
    EXPECT_EQ(block.GetLineCount(), 0);
    copy.Reset();
    EXPECT_EQ(copy.GetLineCount(), 0);
}

TEST_F(TextBlockTest, PlacesTheBlockInTheRectangle)
{
    // Three lines of height 20, block width 100, in (0, 0, 200, 100).
    struct Case
    {
        DWORD flags, params;
        int x, y, extent, visible;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 20, 5},
        {EGTextBlockFlag_Bottom, 0, 0, 40, 20, 3},
        {EGTextBlockFlag_VCenter, 0, 0, 20, 20, 4},
        {EGTextBlockFlag_Right, 0, 100, 0, 20, 5},
        {EGTextBlockFlag_HCenter, 0, 50, 0, 20, 5},
        {EGTextBlockFlag_Right | EGTextBlockFlag_HCenter, 0, 150, 0, 20, 5},
        {0, EGFontTextParam_Right, 100, 0, 20, 5},
        {0, EGFontTextParam_HCenter, 50, 0, 20, 5},
        {0, EGFontTextParam_VCenter, 0, 10, 10, 4},
        // "<bottom>" anchors each line at its bottom, where the text puts it back up.
        {0, EGFontTextParam_Bottom, 0, 20, 0, 5},
        {EGTextBlockFlag_Bottom, EGFontTextParam_Bottom, 0, 60, 0, 3},
        {EGTextBlockFlag_VCenter, EGFontTextParam_Bottom, 0, 40, 0, 4},
    };
    CGTextBlock block;
    block.SetWrapWidth(100.0f);
    ASSERT_TRUE(block.SetText(m_ten, u"a\nb\nc"));
    for (const Case& c : cases)
    {
        int visible = -1, extent = -1;
        POINT pos{-1, -1};
        ASSERT_TRUE(block.Place(m_ten, &visible, &pos, &extent, CGRect(0, 0, 200, 100), c.flags, c.params));
        EXPECT_EQ(pos.x, c.x) << c.flags << " " << c.params;
        EXPECT_EQ(pos.y, c.y) << c.flags << " " << c.params;
        EXPECT_EQ(extent, c.extent) << c.flags << " " << c.params;
        EXPECT_EQ(visible, c.visible) << c.flags << " " << c.params;
    }
    // Anchors are cut toward zero.
    POINT pos{};
    block.Place(m_ten, nullptr, &pos, nullptr, CGRect(-10.7f, 5.9f, 200, 100), 0, 0);
    EXPECT_EQ(pos.x, -10);
    EXPECT_EQ(pos.y, 5);
    // Anchors beyond the int range stop at its end.
    block.Place(m_ten, nullptr, &pos, nullptr, CGRect(1e20f, -1e20f, 2e20f, 0), 0, 0);
    EXPECT_GT(pos.x, 2000000000);
    EXPECT_LT(pos.y, -2000000000);
    // A font without a line height has every line visible (there is no height to divide by).
    FontFile flat = TenPixelFont();
    flat.lineHeight = 0;
    CGImgFontR* pFlat = MakeFont(flat, "flat.fnt");
    ASSERT_NE(pFlat, nullptr);
    int visible = -1;
    ASSERT_TRUE(block.Place(pFlat, &visible, &pos, nullptr, CGRect(0, 0, 200, 100), 0, 0));
    EXPECT_EQ(visible, 3);
    // A negative line height is still a height to divide by: (100 - 0) / -20 lines fit.
    FontFile upward = TenPixelFont();
    upward.lineHeight = -20;
    CGImgFontR* pUpward = MakeFont(upward, "upward.fnt");
    ASSERT_NE(pUpward, nullptr);
    ASSERT_TRUE(block.Place(pUpward, &visible, &pos, nullptr, CGRect(0, 0, 200, 100), 0, 0));
    EXPECT_EQ(visible, -5);
    EXPECT_EQ(block.GetFirstVisibleLine(), 0);
    CGTextBlock empty;
    EXPECT_FALSE(empty.Place(m_ten, nullptr, &pos, nullptr, CGRect(0, 0, 200, 100), 0, 0));
    EXPECT_FALSE(block.Place(nullptr, nullptr, &pos, nullptr, CGRect(0, 0, 200, 100), 0, 0));
}

TEST_F(TextBlockTest, ScrollIsPulledBackSoTheLastLinesFillTheRoom)
{
    struct Case
    {
        const char16_t* text;
        int first, expected;
    };
    // Room for three lines.
    const Case cases[] = {
        {u"1\n2\n3\n4\n5\n6", 5, 3},
        {u"1\n2\n3\n4\n5\n6", 2, 2},
        {u"1\n2", 1, 0},
    };
    for (const Case& c : cases)
    {
        CGTextBlock block;
        ASSERT_TRUE(block.SetText(m_ten, c.text));
        block.SetFirstVisibleLine(c.first);
        int visible = 0;
        ASSERT_TRUE(block.Place(m_ten, &visible, nullptr, nullptr, CGRect(0, 0, 200, 60), 0, 0));
        EXPECT_EQ(visible, 3);
        EXPECT_EQ(block.GetFirstVisibleLine(), c.expected) << c.first;
    }
}

TEST_F(TextBlockTest, DrawsVisibleLinesWhileTheyFit)
{
    CGImgFontR* colours = MakeFont(TwoColourFont(), "colours.fnt");
    CGTextBlock block;
    block.SetWrapWidth(100.0f);
    ASSERT_TRUE(block.SetText(colours, u"A\nB\nA\nB"));

    // Lines at y 100 and 120; the third would reach past the bottom (160 - 145 > 1) and is not drawn.
    BeginFrame();
    EXPECT_TRUE(block.Draw(m_renderer, CGRect(100, 100, 300, 145), 0, 0xFFFFFFFF, 0, 0, colours));
    EndFrame();
    EXPECT_EQ(Rgb(105, 104), 0xFF0000u);
    EXPECT_EQ(Rgb(105, 124), 0x00FF00u);
    EXPECT_EQ(Rgb(105, 144), 0u);

    // The first visible line is always drawn; a scrolled block starts with it.
    block.SetFirstVisibleLine(1);
    BeginFrame();
    EXPECT_TRUE(block.Draw(m_renderer, CGRect(100, 100, 300, 105), 0, 0xFFFFFFFF, 0, 0, colours));
    EndFrame();
    EXPECT_EQ(Rgb(105, 104), 0x00FF00u);
    EXPECT_EQ(Rgb(105, 124), 0u);

    // A first visible line below 0 (there are no lines before the first) draws from line 0.
    for (const int first : {-2, INT_MIN})
    {
        block.SetFirstVisibleLine(first);
        BeginFrame();
        EXPECT_TRUE(block.Draw(m_renderer, CGRect(100, 100, 300, 145), 0, 0xFFFFFFFF, 0, 0, colours));
        EndFrame();
        EXPECT_EQ(Rgb(105, 104), 0xFF0000u) << first;
        EXPECT_EQ(Rgb(105, 124), 0x00FF00u) << first;
        EXPECT_EQ(Rgb(105, 144), 0u) << first;
    }

    // "<bottom>" draws the lines where they are drawn without it, and stops at the same line.
    block.SetFirstVisibleLine(0);
    BeginFrame();
    EXPECT_TRUE(block.Draw(m_renderer, CGRect(100, 100, 300, 145), EGFontTextParam_Bottom, 0xFFFFFFFF, 0, 0,
                           colours));
    EndFrame();
    EXPECT_EQ(Rgb(105, 94), 0u);
    EXPECT_EQ(Rgb(105, 104), 0xFF0000u);
    EXPECT_EQ(Rgb(105, 124), 0x00FF00u);
    EXPECT_EQ(Rgb(105, 144), 0u);

    CGTextBlock empty;
    EXPECT_FALSE(empty.Draw(m_renderer, CGRect(0, 0, 100, 100), 0, 0xFFFFFFFF, 0, 0, colours));
    EXPECT_FALSE(block.Draw(nullptr, CGRect(0, 0, 100, 100), 0, 0xFFFFFFFF, 0, 0, colours));
    EXPECT_FALSE(block.Draw(m_renderer, CGRect(0, 0, 100, 100), 0, 0xFFFFFFFF, 0, 0, nullptr));
}

TEST_F(TextBlockTest, OutlineCopiesSurroundTheText)
{
    // A glyph of one lit texel: the text and each outline copy light one pixel each.
    FontFile dot;
    dot.SetAtlas(4, 4, 0);
    dot.FillCell(1, 1, 1, 1, 0xFFFFFFFF);
    dot.AddRange('o', 'o', GlyphRec{0, 0, 3, 3, 0});
    CGImgFontR* font = MakeFont(dot, "dot.fnt");
    CGTextBlock block;
    ASSERT_TRUE(block.SetText(font, u"o"));

    struct Case
    {
        DWORD params;
        bool diagonal, straight;
    };
    const Case cases[] = {
        {0, false, false},
        {EGFontTextParam_DrawStroke4, true, false},
        {EGFontTextParam_DrawStroke8, true, true},
    };
    for (const Case& c : cases)
    {
        BeginFrame();
        ASSERT_TRUE(
            block.Draw(m_renderer, CGRect(200, 100, 300, 200), c.params, 0xFFFFFFFF, 0xFFFF0000, 0, font));
        EndFrame();
        // The text's own pixel: pen (200, 100), texel (1, 1) of the cell, one pixel on.
        EXPECT_EQ(Rgb(202, 102), 0xFFFFFFu) << c.params;
        for (const POINT p : {POINT{201, 101}, POINT{203, 101}, POINT{201, 103}, POINT{203, 103}})
            EXPECT_EQ(Rgb(p.x, p.y), c.diagonal ? 0xFF0000u : 0u) << c.params << " " << p.x << "," << p.y;
        for (const POINT p : {POINT{201, 102}, POINT{203, 102}, POINT{202, 101}, POINT{202, 103}})
            EXPECT_EQ(Rgb(p.x, p.y), c.straight ? 0xFF0000u : 0u) << c.params << " " << p.x << "," << p.y;
    }
}

// A font's metrics and glyph values are any int32, as its file holds them: measuring, wrapping, placing
// and drawing them stays within the int range (the sanitizers stop any overflow) and every glyph of a
// text reaches the device.
TEST_F(TextBlockTest, FontValuesAtTheIntLimitsMeasureAndDraw)
{
    struct Case
    {
        const char* what;
        std::int32_t value; // every metric and every glyph field
    };
    for (const Case& c : {Case{"largest", INT_MAX}, Case{"smallest", INT_MIN}})
    {
        SCOPED_TRACE(c.what);
        FontFile file;
        file.lineHeight = file.topBaseline = file.bottomBaseline = file.letterSpacing = c.value;
        file.SetAtlas(4, 4, 0xFFFFFFFF);
        file.AddRange('a', 'c', GlyphRec{c.value, c.value, c.value, c.value, c.value});
        CGImgFontR* font = MakeFont(file, std::string(c.what) + ".fnt");
        EXPECT_EQ(font->GetTextWidth(u"abc", 0), c.value);
        EXPECT_EQ(font->GetCharWidth(u'a'), c.value);

        CGTextBlock block;
        block.SetWrapWidth(100.0f);
        ASSERT_TRUE(block.SetText(font, u"ab c\tabc\nabc"));
        EXPECT_GE(block.GetLineCount(), 2);
        EXPECT_EQ(block.GetHeight(font), c.value);
        EXPECT_EQ(block.GetWidestLine(), c.value > 0 ? c.value : 0);
        const DWORD anchors = EGFontTextParam_HCenter | EGFontTextParam_VCenter | EGFontTextParam_Right |
                              EGFontTextParam_Bottom | EGFontTextParam_TopBaseline |
                              EGFontTextParam_BottomBaseline;
        for (DWORD flags : {0u, 0xFu})
        {
            int visible = 0;
            POINT position{};
            int extent = 0;
            EXPECT_TRUE(
                block.Place(font, &visible, &position, &extent, CGRect(0, 0, 800, 600), flags, anchors));
        }

        CountingDevice counting(m_renderer->GetDevice());
        IDirect3DDevice9* real = m_renderer->GetDevice();
        m_swapRenderer->SwapDevice(&counting);
        BeginFrame();
        EXPECT_EQ(font->DrawText(m_renderer, u"abc", 0, 10.0f, 10.0f, 0.0f, 0xFFFFFFFF,
                                 anchors | EGFontTextParam_DrawShadow),
                  c.value);
        EXPECT_TRUE(block.Draw(m_renderer, CGRect(0, 0, 800, 600), anchors | EGFontTextParam_DrawStroke8,
                               0xFFFFFFFF, 0xFF000000, 0xF, font));
        EndFrame();
        m_swapRenderer->SwapDevice(real);
        ASSERT_FALSE(counting.triangleListPrimitives.empty());
        EXPECT_EQ(counting.triangleListPrimitives.front(), 2u * 6u); // three glyphs and their shadows
    }
}

} // namespace
