// The story book: the tag scanner of the story file, the bookmark's paging rules and the reading of the
// plain and scrambled story files.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "BuildDir.h"
#include "TempDir.h"
#include "client/Book.h"
#include "client/BookParser.h"
#include "core/GData.h"
#include "core/StrLocTable.h"

namespace
{

std::u16string Str(const WCHAR* text)
{
    return text ? std::u16string(text) : std::u16string(u"<none>");
}

void Parse(CGBook& book, std::u16string_view text)
{
    book.Parse(text.data(), static_cast<int>(text.size()));
}

std::u16string Number(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// A story of chapters with the given page counts; page k of the book has the title "T<k>".
std::u16string StoryOfChapters(std::initializer_list<int> pageCounts)
{
    std::u16string text = u"\xFEFF<STORY img_count=\"3\">\r\n";
    int page = 0;
    for (int count : pageCounts)
    {
        text += u"<CHAPTER name=\"c\">\r\n";
        for (int i = 0; i < count; ++i, ++page)
            text += u"  <PAGE title=\"T" + Number(page) + u"\"><TEXT ctrl_id=\"stext_0\">x</TEXT></PAGE>\r\n";
        text += u"</CHAPTER>\r\n";
    }
    return text + u"</STORY>";
}

CGBookMark Mark(int chapters, int chapter, int page)
{
    CGBookMark mark;
    mark.m_nChapters = chapters;
    mark.m_nChapter = chapter;
    mark.m_nPage = page;
    return mark;
}

void ExpectAt(const CGBook& book, int chapter, int page)
{
    EXPECT_EQ(book.GetBookMark().m_nChapter, chapter);
    EXPECT_EQ(book.GetBookMark().m_nPage, page);
}

} // namespace

TEST(BookTagAttributes, ReadsQuotedValuesAndStopsAtTheTagEnd)
{
    struct Case
    {
        std::u16string_view tag;
        int read;
        const WCHAR* key;
        const WCHAR* value;
    };
    const Case cases[] = {
        {u" image=\"2\">rest", 11, u"image", u"2"},
        // Without quotes the value is ignored.
        {u" image=2>rest", 9, u"image", nullptr},
        // A quoted value keeps ">" and blanks; a ">" outside it ends the tag.
        {u" title=\"a > b\tc\" x=\"1\">", 23, u"title", u"a > b\tc"},
        {u" title=\"a > b\tc\" x=\"1\">", 23, u"x", u"1"},
        // Blanks around "=" and a later attribute of the same name.
        {u"\r\n a \t= \"1\" a=\"2\">", 18, u"a", u"2"},
        // A name cut short by ">" stores nothing.
        {u" broken>", 8, u"broken", nullptr},
        // No ">": everything up to the limit is read, an unclosed value is not stored.
        {u" t=\"open", 8, u"t", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        GE20::CStrLocTable* table = new GE20::CStrLocTable;
        EXPECT_EQ(ReadBookTagAttributes(c.tag.data(), static_cast<int>(c.tag.size()), *table), c.read);
        EXPECT_EQ(Str(table->GetString(c.key)), Str(c.value));
        table->Release();
    }
}

TEST(BookParse, ReadsChaptersPagesAndTextsVerbatim)
{
    CGBook book;
    Parse(book, u"<STORY img_count=\"4\" >"
                u"<CHAPTER id=\"one\"><PAGE title=\"BookTitle\" image=\"2\">"
                u"<TEXT ctrl_id=\"stext_a\">Line one\r\n  &amp; two </TEXT>"
                u"<TEXT ctrl_id=\"stext_b\"></TEXT>"
                u"</PAGE><PAGE image=3><TEXT>plain</TEXT></PAGE></CHAPTER></STORY>");
    EXPECT_EQ(book.GetImageCount(), 4);
    ASSERT_EQ(book.GetChapterCount(), 1);
    EXPECT_EQ(Str(book.GetChapter(0)->GetAttribute(u"id")), u"one");

    book.SetBookMark(Mark(1, 0, 0));
    EXPECT_EQ(Str(book.GetPageTitle()), u"BookTitle");
    EXPECT_EQ(book.GetPageImage(), 2);
    ASSERT_EQ(book.GetTextCount(), 2);
    EXPECT_EQ(Str(book.GetTextControlID(0)), u"stext_a");
    EXPECT_EQ(Str(book.GetText(0)), u"Line one\r\n  &amp; two ");
    EXPECT_EQ(Str(book.GetText(1)), u"");
    EXPECT_EQ(Str(book.GetText(2)), u"<none>");

    // The unquoted image attribute is ignored; a text without ctrl_id names no control.
    book.NextPage();
    EXPECT_EQ(book.GetPageImage(), -1);
    EXPECT_EQ(Str(book.GetPageTitle()), u"<none>");
    EXPECT_EQ(Str(book.GetTextControlID(0)), u"<none>");
    EXPECT_EQ(Str(book.GetText(0)), u"plain");
}

TEST(BookParse, StoriesWithoutTheirTagsAreEmpty)
{
    const std::u16string_view texts[] = {
        u"",
        u"<CHAPTER><PAGE title=\"a\"></PAGE></CHAPTER>",
        u"</STORY><STORY><CHAPTER><PAGE></PAGE></CHAPTER>",
        u"<story><CHAPTER><PAGE></PAGE></CHAPTER></story>",
        // The text ends at its first zero unit.
        std::u16string_view(u"<STORY><CHAPTER><PAGE></PAGE></CHAPTER>\0</STORY>", 48),
    };
    for (std::u16string_view text : texts)
    {
        CGBook book;
        Parse(book, text);
        book.SetBookMark(CGBookMark());
        EXPECT_EQ(book.GetChapterCount(), 0);
        EXPECT_EQ(book.GetImageCount(), 0);
        EXPECT_EQ(book.GetPageTitle(), nullptr);
        EXPECT_EQ(book.GetPageNumber(), 0);
        EXPECT_FALSE(book.CanGoForward());
    }
    // A new profile's bookmark opens the book at chapter 0 (limit 1 - 1), where nothing lies behind.
    CGBook book;
    book.SetBookMark(Mark(1, 0, 0));
    EXPECT_FALSE(book.CanGoBack());
}

// An element ends at the next end tag of its own kind, wherever that lies: a text closed only after its
// page's end runs on to that "</TEXT>", and a chapter whose end tag lies past "</STORY>" is read, as is
// one that opens there. The searches end at the text's first zero unit.
TEST(BookParse, ElementsEndAtTheNextEndTagOfTheirKind)
{
    CGBook book;
    Parse(book, u"<STORY><CHAPTER>"
                u"<PAGE title=\"p0\"><TEXT ctrl_id=\"a\">runs on</PAGE>"
                u"<PAGE title=\"open image=\"1\"></PAGE>"
                u"<PAGE title=\"p2\"><TEXT>kept</TEXT></PAGE>"
                u"</CHAPTER>"
                u"<CHAPTER><PAGE title=\"p3\"></PAGE></STORY></CHAPTER>"
                u"<CHAPTER><PAGE title=\"p4\"></PAGE></CHAPTER>");
    ASSERT_EQ(book.GetChapterCount(), 3);
    book.SetBookMark(Mark(3, 0, 0));
    ASSERT_EQ(book.GetTextCount(), 1);
    EXPECT_EQ(Str(book.GetTextControlID(0)), u"a");
    EXPECT_EQ(Str(book.GetText(0)),
              u"runs on</PAGE><PAGE title=\"open image=\"1\"></PAGE><PAGE title=\"p2\"><TEXT>kept");
    // The next page is searched from the start of that text: the pages inside it are read as well.
    book.NextPage();
    EXPECT_EQ(Str(book.GetPageTitle()), u"open image=");
    EXPECT_EQ(book.GetPageImage(), -1);
    book.NextPage();
    EXPECT_EQ(book.GetPageNumber(), 2);
    EXPECT_EQ(Str(book.GetText(0)), u"kept");
    book.NextPage();
    ExpectAt(book, 1, 0);
    EXPECT_EQ(Str(book.GetPageTitle()), u"p3");
    book.NextPage();
    ExpectAt(book, 2, 0);
    EXPECT_EQ(Str(book.GetPageTitle()), u"p4");

    // A text whose "</TEXT>" lies only after a zero unit is not closed.
    using namespace std::literals;
    CGBook cut;
    Parse(cut, u"<STORY><CHAPTER><PAGE><TEXT>a</PAGE></CHAPTER></STORY>\0</TEXT>"sv);
    cut.SetBookMark(Mark(1, 0, 0));
    ASSERT_EQ(cut.GetChapterCount(), 1);
    EXPECT_EQ(cut.GetTextCount(), 0);
}

TEST(BookParse, PageNumbersRunOnAcrossChapters)
{
    CGBook book;
    Parse(book, StoryOfChapters({4, 3}));
    book.SetBookMark(Mark(2, 1, 2));
    EXPECT_EQ(book.GetPageNumber() + 1, 7);
    EXPECT_EQ(Str(book.GetPageTitle()), u"T6");
}

TEST(BookNavigation, PagesOverTheUnlockedChaptersOnly)
{
    CGBook book;
    Parse(book, StoryOfChapters({2, 3, 2, 2, 2}));

    // The last page of chapter 0 moves on to chapter 1, page 0.
    book.SetBookMark(Mark(2, 0, 1));
    EXPECT_TRUE(book.CanGoForward());
    book.NextPage();
    ExpectAt(book, 1, 0);

    // On the last page of the last unlocked chapter the way forward is closed.
    book.SetBookMark(Mark(2, 1, 2));
    EXPECT_FALSE(book.CanGoForward());
    EXPECT_TRUE(book.CanGoBack());

    // Back from page 0 of chapter 2 (three unlocked) to the last page of chapter 1.
    book.SetBookMark(Mark(3, 2, 0));
    book.PrevPage();
    ExpectAt(book, 1, 2);
}

TEST(BookNavigation, SetBookMarkCapsTheChapterAndClampsThePage)
{
    CGBook book;
    Parse(book, StoryOfChapters({2, 3}));
    const struct
    {
        CGBookMark in;
        int chapter, page;
    } cases[] = {
        {Mark(1, 5, 9), 1, 2}, // capped at the limit, which is chapter 1 here: the page clamps into it
        {Mark(2, 0, -4), 0, 0},
        {Mark(2, 1, 7), 1, 2},
        {Mark(9, 7, 7), 7, 7}, // no such chapter: the numbers stay as they are
    };
    for (const auto& c : cases)
    {
        book.SetBookMark(c.in);
        ExpectAt(book, c.chapter, c.page);
    }
    // A chapter that does not exist selects nothing and paging forward changes nothing.
    EXPECT_EQ(book.GetPageTitle(), nullptr);
    EXPECT_FALSE(book.CanGoForward());
    book.NextPage();
    ExpectAt(book, 7, 7);
}

TEST(BookNavigation, BackFromTheFirstPageSelectsNothing)
{
    CGBook book;
    Parse(book, StoryOfChapters({2}));
    book.SetBookMark(Mark(1, 0, 0));
    book.PrevPage();
    ExpectAt(book, 0, -1);
    EXPECT_EQ(book.GetPageTitle(), nullptr);
    EXPECT_EQ(book.GetPageImage(), -1);
    EXPECT_EQ(book.GetPageNumber(), 0);
    EXPECT_EQ(book.GetTextCount(), 0);
    EXPECT_EQ(book.GetTextControlID(0), nullptr);
    EXPECT_EQ(book.GetText(0), nullptr);
    EXPECT_FALSE(book.CanGoBack());
    // Forward again lands on the first page.
    book.NextPage();
    ExpectAt(book, 0, 0);
    EXPECT_EQ(Str(book.GetPageTitle()), u"T0");
}

TEST(BookLoad, ReadsThePlainFileElseItsScrambledTwin)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    ScopedCurrentDir current(dir.Path());
    CGBook book;
    EXPECT_FALSE(book.Load());

    // The scrambled twin alone.
    const std::u16string scrambled = StoryOfChapters({1, 1});
    std::string bytes;
    for (char16_t unit : scrambled)
    {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    GE20::GEData_Scramble(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_TRUE(dir.Write("story.cxml", bytes));
    ASSERT_TRUE(book.Load());
    EXPECT_EQ(book.GetChapterCount(), 2);

    // The plain file wins when both exist.
    ASSERT_TRUE(dir.WriteUtf16("story.xml", StoryOfChapters({1})));
    ASSERT_TRUE(book.Load());
    EXPECT_EQ(book.GetChapterCount(), 1);

    // A last odd byte is the low half of a unit: here the ">" that closes "</STORY>".
    std::string odd;
    for (char16_t unit : std::u16string(u"<STORY><CHAPTER><PAGE></PAGE></CHAPTER></STORY"))
    {
        odd.push_back(static_cast<char>(unit & 0xFF));
        odd.push_back(static_cast<char>(unit >> 8));
    }
    ASSERT_TRUE(dir.Write("story.xml", odd + ">"));
    ASSERT_TRUE(book.Load());
    EXPECT_EQ(book.GetChapterCount(), 1);

    // A file without a story still loads, as an empty book.
    ASSERT_TRUE(dir.WriteUtf16("story.xml", u"no story here"));
    EXPECT_TRUE(book.Load());
    EXPECT_EQ(book.GetChapterCount(), 0);
}

TEST(BookLoad, TheSampleGamesStoryReadsTheSameFromEitherFile)
{
    const std::filesystem::path gfx = BuildDir() / "gfx";
    TempDir scrambledOnly;
    ASSERT_TRUE(scrambledOnly.Valid());
    std::filesystem::copy_file(gfx / "story.cxml", scrambledOnly / "story.cxml");

    for (const std::filesystem::path& folder : {gfx, scrambledOnly.Path()})
    {
        SCOPED_TRACE(folder.string());
        ScopedCurrentDir current(folder);
        CGBook book;
        ASSERT_TRUE(book.Load());
        EXPECT_EQ(book.GetChapterCount(), 3);
        EXPECT_EQ(book.GetImageCount(), 3);
        // The last chapter's only page is the book's fifth.
        book.SetBookMark(Mark(3, 2, 0));
        EXPECT_EQ(Str(book.GetPageTitle()), u"BookTitle_tower");
        EXPECT_EQ(book.GetPageImage(), 2);
        EXPECT_EQ(book.GetPageNumber(), 4);
        EXPECT_EQ(Str(book.GetTextControlID(0)), u"stext_text");
        EXPECT_FALSE(book.CanGoForward());
    }
}
