// The image-font file reader: metrics, glyph ranges and atlas; files whose counts claim more than they
// hold, or that end early, are failed loads that leave the font empty.

#include <gtest/gtest.h>

#include <cstdint>

#include "FontRenderTestFixture.h"
#include "TempDir.h"
#include "core/GFile.h"
#include "platform/Utf16.h"
#include "render/FontSymbolsMarkup.h"
#include "render/GImg32.h"
#include "render/ImgFont.h"

using namespace GE20;
using namespace FontTest;

namespace
{

// Each test gets its own temporary folder and font; every Load writes the same file name, so the
// later loads in one test overwrite the file and reuse the one font object.
class ImgFontTest : public ::testing::Test
{
protected:
    // Writes the bytes and loads them; the font stays for inspection.
    bool Load(const std::string& bytes)
    {
        // EXPECT rather than ASSERT because a fatal assertion cannot return from a function that
        // returns bool; a failed write is recorded and the load still runs.
        EXPECT_TRUE(m_dir.Write("font.fnt", bytes));
        // The same font takes every load of a test, so each load must replace whatever an earlier
        // one left; the failure tests rely on this.
        return m_font->LoadFromFile(Path().c_str());
    }
    // Converted to UTF-16 because LoadFromFile takes a char16_t path; a successful load keeps this
    // string as the font's name.
    std::u16string Path() const { return Utf8ToUtf16((m_dir / "font.fnt").string()); }

    // The state a failed load must leave: no markup, no atlas, an empty name and zero line height
    // and letter spacing; the baselines are not checked.
    void ExpectEmpty() const
    {
        EXPECT_EQ(m_font->GetMarkup(), nullptr);
        EXPECT_EQ(m_font->GetAtlas(), nullptr);
        EXPECT_TRUE(m_font->GetName().IsEmpty());
        EXPECT_EQ(m_font->GetHeader().m_nLineHeight, 0);
        EXPECT_EQ(m_font->GetHeader().m_nLetterSpacing, 0);
    }

    // The font is made with new, so TearDown ends it with Release rather than delete.
    void TearDown() override { m_font->Release(); }

    TempDir m_dir;
    CGImgFont* m_font = new CGImgFont;
};

TEST_F(ImgFontTest, ReadsMetricsRangesAndAtlas)
{
    FontFile file = TwoColourFont();
    // A negative top baseline shows the header fields are read as signed values.
    file.topBaseline = -2; // metrics may be negative
    ASSERT_TRUE(Load(file.Bytes()));

    const SImgFontHeader& h = m_font->GetHeader();
    EXPECT_EQ(h.m_nLineHeight, 20);
    EXPECT_EQ(h.m_nTopBaseline, -2);
    EXPECT_EQ(h.m_nBottomBaseline, 16);
    EXPECT_EQ(h.m_nLetterSpacing, 1);
    EXPECT_EQ(std::u16string(m_font->GetName().GetText()), Path());

    const CFontSymbolsMarkup* markup = m_font->GetMarkup();
    ASSERT_NE(markup, nullptr);
    ASSERT_EQ(markup->GetRangeCount(), 2);
    EXPECT_EQ(markup->GetRange(0)->nFirst, 32);
    EXPECT_EQ(markup->GetRange(0)->nLast, 126);
    // 126 - 32 + 1 = 95 codes, one glyph per code.
    EXPECT_EQ(markup->GetRange(0)->nGlyphCount, 95);
    // Code 65 is glyph 33 of the range 32-126.
    EXPECT_EQ(markup->FindGlyph(65), &markup->GetRange(0)->pGlyphs[33]);
    // 'B' is code 66, index 34 of the first range; the widths and positions come from
    // TwoColourFont.
    EXPECT_EQ(markup->FindGlyph('B')->width, 12);
    EXPECT_EQ(markup->FindGlyph(0x415)->x, 48);
    // Codes 31 and 127 sit just outside the first range, and 0x430 lies in neither range, so each
    // finds no glyph.
    EXPECT_EQ(markup->FindGlyph(31), nullptr);
    EXPECT_EQ(markup->FindGlyph(127), nullptr);
    EXPECT_EQ(markup->FindGlyph(0x430), nullptr);

    const CGImg32* atlas = m_font->GetAtlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetWidth(), 64);
    EXPECT_EQ(atlas->GetHeight(), 32);
    // Pixel 0 and pixel 16 of the first row differ, which shows the atlas pixels are stored in row
    // order.
    EXPECT_EQ(atlas->GetPixels()[0], 0xFFFF0000u);
    EXPECT_EQ(atlas->GetPixels()[16], 0xFF00FF00u);
}

TEST_F(ImgFontTest, FirstRangeHoldingACodeWins)
{
    FontFile file;
    file.SetAtlas(4, 4, 0);
    // Codes 100 to 200 hold glyphs with x = 1; the second range covers 50 to 150 with x = 2.
    file.AddRange(100, 200, GlyphRec{1, 0, 5, 5, 0});
    file.AddRange(50, 150, GlyphRec{2, 0, 7, 7, 0}); // overlaps the first, given after it
    ASSERT_TRUE(Load(file.Bytes()));
    const CFontSymbolsMarkup* markup = m_font->GetMarkup();
    // 120 lies in both ranges, so the range given first answers; 60 lies only in the second; 200
    // shows the last code is inclusive.
    EXPECT_EQ(markup->FindGlyph(120)->x, 1);
    EXPECT_EQ(markup->FindGlyph(60)->x, 2);
    EXPECT_EQ(markup->FindGlyph(200)->x, 1);
}

TEST_F(ImgFontTest, SectionsAreReadOnlyWhenPresent)
{
    FontFile file;
    file.markup = false;
    file.atlas = false;
    ASSERT_TRUE(Load(file.Bytes()));
    EXPECT_EQ(m_font->GetHeader().m_nLineHeight, 20);
    EXPECT_EQ(m_font->GetMarkup(), nullptr);
    EXPECT_EQ(m_font->GetAtlas(), nullptr);

    // A range with more glyphs than codes is read whole (the next section still lines up).
    FontFile extra = TenPixelFont();
    // The file now holds 96 glyphs for 95 codes; the atlas width of 16 shows the extra glyph was
    // read and the atlas that follows still lines up.
    extra.ranges[0].glyphs.push_back(GlyphRec{9, 9, 9, 9, 9});
    ASSERT_TRUE(Load(extra.Bytes()));
    EXPECT_EQ(m_font->GetMarkup()->GetRange(0)->nGlyphCount, 96);
    ASSERT_NE(m_font->GetAtlas(), nullptr);
    EXPECT_EQ(m_font->GetAtlas()->GetWidth(), 16);
}

TEST_F(ImgFontTest, MissingFileLeavesTheFontEmpty)
{
    // A good font is loaded first so that the failed load is shown to clear the state it left.
    ASSERT_TRUE(Load(TenPixelFont().Bytes()));
    const std::u16string missing = Utf8ToUtf16((m_dir / "none.fnt").string());
    EXPECT_FALSE(m_font->LoadFromFile(missing.c_str()));
    ExpectEmpty();
    // A null path and a closed stream also fail.
    EXPECT_FALSE(m_font->LoadFromFile(nullptr));
    CGFile closed;
    EXPECT_FALSE(m_font->ReadFromStream(closed));
}

// Counts of 0 or less hold nothing and the file reads on in step; a range with fewer glyphs than codes
// leaves the codes past its glyphs without one; metrics and glyph values are read as stored.
TEST_F(ImgFontTest, CountsOfNoneShortRangesAndAnyValuesLoad)
{
    struct Case
    {
        const char* name;
        void (*spoil)(FontFile&);
        void (*check)(const CGImgFont&);
    };
    const Case cases[] = {
        {"no range",
         [](FontFile& f)
         {
             f.ranges.clear();
             // With no ranges stored, a count of -1 reads as no ranges and the atlas comes right
             // after it.
             f.rangeCountOverride = -1;
         },
         [](const CGImgFont& font) { EXPECT_EQ(font.GetMarkup()->GetRangeCount(), 0); }},
        {"range count of INT32_MIN",
         [](FontFile& f)
         {
             f.ranges.clear();
             // INT32_MIN cannot be negated within int, so this count checks the limit of the
             // negative-count path.
             f.rangeCountOverride = INT32_MIN;
         },
         [](const CGImgFont& font) { EXPECT_EQ(font.GetMarkup()->GetRangeCount(), 0); }},
        {"negative glyph count",
         [](FontFile& f)
         {
             f.ranges[0].glyphs.clear();
             f.ranges[0].countOverride = -1;
         },
         [](const CGImgFont& font)
         {
             ASSERT_EQ(font.GetMarkup()->GetRangeCount(), 1);
             EXPECT_EQ(font.GetMarkup()->GetRange(0)->nGlyphCount, 0);
             EXPECT_EQ(font.GetMarkup()->FindGlyph(32), nullptr);
         }},
        {"fewer glyphs than codes", [](FontFile& f) { f.ranges[0].glyphs.pop_back(); },
         [](const CGImgFont& font)
         {
             EXPECT_NE(font.GetMarkup()->FindGlyph(125), nullptr);
             // With one glyph removed, 94 glyphs cover 32 to 125, so 126 has none.
             EXPECT_EQ(font.GetMarkup()->FindGlyph(126), nullptr);
         }},
        {"codes spanning the whole int range",
         [](FontFile& f)
         {
             f.ranges[0].first = INT32_MIN;
             f.ranges[0].last = INT32_MAX;
         },
         [](const CGImgFont& font)
         {
             // Index is code - first: INT32_MIN + 94 is index 94, the last of the 95 glyphs, and
             // INT32_MIN + 95 is past them; the offset of INT32_MAX lies outside int.
             EXPECT_NE(font.GetMarkup()->FindGlyph(INT32_MIN + 94), nullptr);
             EXPECT_EQ(font.GetMarkup()->FindGlyph(INT32_MIN + 95), nullptr);
             EXPECT_EQ(font.GetMarkup()->FindGlyph(INT32_MAX), nullptr);
         }},
        {"values at the int limits",
         [](FontFile& f)
         {
             f.lineHeight = INT32_MIN;
             f.letterSpacing = INT32_MAX;
             // Glyph 5 belongs to code 32 + 5 = 37; its fields hold x, width and yOffset in first,
             // third and fifth place.
             f.ranges[0].glyphs[5] = GlyphRec{INT32_MAX, INT32_MIN, -10, INT32_MAX, INT32_MIN};
         },
         [](const CGImgFont& font)
         {
             EXPECT_EQ(font.GetHeader().m_nLineHeight, INT32_MIN);
             EXPECT_EQ(font.GetHeader().m_nLetterSpacing, INT32_MAX);
             EXPECT_EQ(font.GetMarkup()->FindGlyph(37)->x, INT32_MAX);
             EXPECT_EQ(font.GetMarkup()->FindGlyph(37)->width, -10);
             EXPECT_EQ(font.GetMarkup()->FindGlyph(37)->yOffset, INT32_MIN);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts again from an unchanged TenPixelFont.
        FontFile file = TenPixelFont();
        c.spoil(file);
        ASSERT_TRUE(Load(file.Bytes()));
        ASSERT_NE(m_font->GetMarkup(), nullptr);
        c.check(*m_font);
        // The atlas behind the markup is read in step.
        ASSERT_NE(m_font->GetAtlas(), nullptr);
        EXPECT_EQ(m_font->GetAtlas()->GetWidth(), 16);
    }
}

// Files whose counts claim more than they hold.
TEST_F(ImgFontTest, CountsBeyondTheFileAreRejected)
{
    struct Case
    {
        const char* name;
        void (*spoil)(FontFile&);
    };
    const Case cases[] = {
        {"glyph count claims more than the file holds", [](FontFile& f) { f.ranges[0].countOverride = 96; }},
        {"huge glyph count", [](FontFile& f) { f.ranges[0].countOverride = 0x7FFFFFFF; }},
        {"range count beyond the file", [](FontFile& f) { f.rangeCountOverride = 3; }},
        {"huge range count", [](FontFile& f) { f.rangeCountOverride = 0x40000000; }},
        {"atlas larger than the file", [](FontFile& f) { f.atlasHeight = 17; }},
        {"atlas of 2^31 pixels", [](FontFile& f) { f.atlasWidth = f.atlasHeight = 0xB505; }},
    };
    for (const Case& c : cases)
    {
        FontFile file = TenPixelFont();
        c.spoil(file);
        // Every case starts from the state the previous failed case left, which must already be
        // empty.
        EXPECT_FALSE(Load(file.Bytes())) << c.name;
        ExpectEmpty();
    }
}

TEST_F(ImgFontTest, EveryTruncationIsAFailedLoad)
{
    FontFile file;
    file.SetAtlas(4, 2, 0xFFFFFFFF);
    file.AddRange(65, 70, GlyphRec{0, 0, 4, 2, 0});
    file.AddRange(0x410, 0x412, GlyphRec{1, 0, 3, 2, 1});
    const std::string bytes = file.Bytes();
    // The whole file loads first, so each failure in the loop comes only from the cut.
    ASSERT_TRUE(Load(bytes));
    // Sizes run from 0, an empty file, to one byte short of the whole, so every section boundary
    // and every byte inside a field is cut once.
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        EXPECT_FALSE(Load(bytes.substr(0, size))) << size << " of " << bytes.size() << " bytes";
        ExpectEmpty();
    }
}

} // namespace
