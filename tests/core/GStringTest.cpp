/*
 * Tests CGString, a growable UTF-16 string with a cached hash, and CGStringArray, which owns the
 * strings it holds. The tests cover storage growth arithmetic, editing, trimming, comparison,
 * number parsing, copying and moving, and the file record format read and written through CGFile.
 * Expected record bytes come from the Record helper, not from the code under test, so a format
 * change shows up as a byte mismatch. Many cases check that a refused edit leaves the text and
 * length as they were, or says exactly what it changes.
 */
#include "core/GString.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/GData.h"
#include "core/GFile.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"

using namespace GE20;

namespace
{
// Copies up to the first zero unit; a string with no storage gives an empty text, as
// NewStringHasNoStorage checks.
std::u16string Text(const CGString& s)
{
    return std::u16string(s.GetText());
}

// The record bytes of a text: int32 count, then UTF-16LE units.
std::string Record(std::int32_t count, std::u16string_view units)
{
    std::string bytes;
    // The count goes through uint32 so that negative counts give their two's-complement bytes: -5
    // is written as FB FF FF FF.
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<std::uint32_t>(count) >> (8 * i)) & 0xFF);
    for (char16_t unit : units)
    {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

class GStringFileTest : public ::testing::Test
{
protected:
    // The files live in the temporary folder, addressed by an absolute UTF-16 path for CGFile.
    std::u16string PathOf(const std::string& name) const { return Utf8ToUtf16((m_dir / name).string()); }

    TempDir m_dir;
};
} // namespace

// A new string allocates nothing, and each query answers a neutral value: Compare says equal,
// ToInt gives -1, ToFloat returns its fallback and both searches give -1.
TEST(GString, NewStringHasNoStorage)
{
    CGString s;
    EXPECT_EQ(s.GetBuffer(), nullptr);
    EXPECT_EQ(s.GetCapacity(), 0);
    EXPECT_EQ(s.GetGrowBy(), 32);
    EXPECT_EQ(s.GetAt(0), 0);
    EXPECT_EQ(s.Compare(u"anything"), 0);
    EXPECT_EQ(s.ToInt(), -1);
    EXPECT_EQ(s.ToFloat(2.5f), 2.5f);
    EXPECT_EQ(s.FindBackslash(), -1);
    EXPECT_EQ(s.ReverseFind(u'a'), -1);
    EXPECT_FALSE(s.Truncate(0));
    EXPECT_FALSE(s.RemoveLast());
    EXPECT_EQ(s.GetHash(), 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(s.GetText()), "");
}

// Each case shows the growth rule: the new capacity is the old capacity plus the grow step of 32,
// plus the units being written plus one, plus 2. For example, "abc" from nothing gives 0 + 32 + 4
// + 2 = 38, and a 256-unit reserve gives 0 + 32 + 257 + 2 = 291. AppendChar counts a fixed 8 in
// place of its units plus one.
TEST(GString, GrowthArithmetic)
{
    struct Case
    {
        const char* what;
        bool (*edit)(CGString&);
        int capacity;
        std::u16string text;
    };
    const Case cases[] = {
        {"append abc", [](CGString& s) { return s.Append(u"abc"); }, 38, u"abc"},
        {"append empty", [](CGString& s) { return s.Append(u""); }, 35, u""},
        {"append char", [](CGString& s) { return s.AppendChar(u'x'); }, 42, u"x"},
        {"append ansi", [](CGString& s) { return s.AppendAnsi("abc"); }, 38, u"abc"},
        {"set length", [](CGString& s) { return s.SetLength(5); }, 40, std::u16string(5, u'\0')},
        {"assign range", [](CGString& s) { return s.AssignRange(u"xabcx", 1, 3); }, 38, u"abc"},
        {"assign left", [](CGString& s) { return s.AssignLeft(u"abcdef", 3); }, 38, u"abc"},
        {"assign bytes", [](CGString& s) { return s.AssignBytes(u"abc", 6); }, 38, u"abc"},
        {"reserve", [](CGString& s) { return s.Reserve256(); }, 291, u""},
        {"grow twice",
         [](CGString& s)
         { return s.Append(std::u16string(30, u'a').c_str()) && s.Append(std::u16string(40, u'b').c_str()); },
         65 + 32 + 41 + 2, std::u16string(30, u'a') + std::u16string(40, u'b')},
        {"append char to a full string",
         [](CGString& s)
         {
             bool ok = true;
             for (int i = 0; i < 42; ++i)
                 ok = s.AppendChar(u'a') && ok;
             return ok;
         },
         42 + 32 + 8 + 2, std::u16string(42, u'a')},
    };
    for (const Case& c : cases)
    {
        CGString s;
        EXPECT_TRUE(c.edit(s)) << c.what;
        EXPECT_EQ(s.GetCapacity(), c.capacity) << c.what;
        EXPECT_EQ(std::u16string(s.GetBuffer(), static_cast<std::size_t>(s.GetLength())), c.text) << c.what;
    }
    CGString s;
    s.Reserve256();
    // A second reserve is refused and leaves the capacity as it was.
    EXPECT_FALSE(s.Reserve256());
    EXPECT_EQ(s.GetCapacity(), 291);
    s.Append(u"ab");
    EXPECT_EQ(s.GetCapacity(), 291) << "growth only where a write does not fit";
}

TEST(GString, AssignAppendAndEdit)
{
    CGString s(u"abc");
    // A null append is refused and keeps the text, but a null Assign, though also refused, empties
    // the text while keeping the storage.
    EXPECT_FALSE(s.Append(nullptr));
    EXPECT_EQ(Text(s), u"abc");
    EXPECT_FALSE(s.Assign(nullptr));
    EXPECT_EQ(Text(s), u"");
    EXPECT_EQ(s.GetCapacity(), 38) << "storage is kept";
    // SetAndGetBuffer assigns the text and returns the string's own buffer.
    EXPECT_EQ(s.SetAndGetBuffer(u"xyz"), s.GetBuffer());
    EXPECT_EQ(Text(s), u"xyz");

    struct Case
    {
        const char* what;
        bool (*edit)(CGString&);
        bool result;
        std::u16string text;
    };
    // Every case starts from "abc". Truncate(n) keeps the first n units, with a negative n
    // counting as 0, and it fails when n is not below the length. SetLength(0) is refused, while a
    // smaller positive length cuts the text.
    const Case cases[] = {
        {"truncate -5", [](CGString& s) { return s.Truncate(-5); }, true, u""},
        {"truncate 3", [](CGString& s) { return s.Truncate(3); }, false, u"abc"},
        {"truncate 1", [](CGString& s) { return s.Truncate(1); }, true, u"a"},
        {"remove last", [](CGString& s) { return s.RemoveLast(); }, true, u"ab"},
        {"set length 0", [](CGString& s) { return s.SetLength(0); }, false, u"abc"},
        {"set length 2", [](CGString& s) { return s.SetLength(2); }, true, u"ab"},
        {"append int", [](CGString& s) { return s.AppendInt(INT_MIN) && s.AppendInt(0) && s.AppendInt(42); },
         true, u"abc-2147483648042"},
        {"append float 3", [](CGString& s) { return s.AppendFloat(3.0, 32); }, true, u"abc3."},
        {"append float 0.25", [](CGString& s) { return s.AppendFloat(0.25f, 32); }, true, u"abc0.25"},
        {"append float -1e20", [](CGString& s) { return s.AppendFloat(-1e20, 32); }, true,
         u"abc-100000000000000000000."},
        {"append utf-8", [](CGString& s) { return s.AppendAnsi("\xD0\x96\xC3\xA9"); }, true,
         u"abc\u0416\u00e9"},
        {"append latin-1", [](CGString& s) { return s.AppendAnsi("\xE9t\xE9"); }, true, u"abc\u00e9t\u00e9"},
        {"append ansi null", [](CGString& s) { return s.AppendAnsi(nullptr); }, false, u"abc"},
        {"append itself", [](CGString& s) { return s.Append(s.GetBuffer()) && s.Append(s.GetBuffer()); },
         true, u"abcabcabcabc"},
        {"assign its own tail", [](CGString& s) { return s.Assign(s.GetBuffer() + 1); }, true, u"bc"},
        {"set length too large", [](CGString& s) { return s.SetLength(INT_MAX); }, false, u"abc"},
        // Storage is held to 2^26 units (128 MB): a length that reaches it is refused before any allocation.
        {"set length of 2^26", [](CGString& s) { return s.SetLength(1 << 26); }, false, u"abc"},
        {"assign left too large", [](CGString& s) { return s.AssignLeft(u"xy", INT_MAX); }, false, u""},
    };
    for (const Case& c : cases)
    {
        CGString t(u"abc");
        EXPECT_EQ(c.edit(t), c.result) << c.what;
        EXPECT_EQ(Text(t), c.text) << c.what;
        EXPECT_EQ(t.GetLength(), static_cast<int>(c.text.size())) << c.what;
    }

    CGString empty;
    // The length is refused before any storage is allocated, so the buffer stays null.
    EXPECT_FALSE(empty.SetLength(INT_MAX));
    EXPECT_EQ(empty.GetBuffer(), nullptr);

    CGString grown(u"ab");
    grown.SetLength(5);
    EXPECT_EQ(grown.GetLength(), 5);
    // Growing the length pads with zero units and still keeps a terminator after them, which is
    // why six units are read.
    EXPECT_EQ(std::u16string(grown.GetBuffer(), 6), std::u16string(u"ab\0\0\0\0", 6));
}

TEST(GString, AssignRangeLeftAndBytes)
{
    struct Case
    {
        const char* what;
        const WCHAR* src;
        int first;
        int last;
        bool result;
        std::u16string text;
    };
    // AssignRange copies from first to last inclusive. A last of -1 means the end, and a last past
    // the end is held to it. A refused range keeps the old text.
    const Case ranges[] = {
        {"tail", u"a\\b\\c", 2, -1, true, u"b\\c"},
        {"middle", u"abcdef", 1, 3, true, u"bcd"},
        {"one unit", u"abcdef", 5, 5, true, u"f"},
        {"last before first", u"abcdef", 3, 2, false, u"old"},
        {"first past the end", u"abc", 3, -1, false, u"old"},
        {"negative first", u"abc", -1, 1, false, u"old"},
        {"last beyond the end", u"abc", 1, 10, true, u"bc"},
        {"empty source", u"", 0, -1, false, u"old"},
        {"null source", nullptr, 0, 1, false, u"old"},
    };
    for (const Case& c : ranges)
    {
        CGString s(u"old");
        EXPECT_EQ(s.AssignRange(c.src, c.first, c.last), c.result) << c.what;
        EXPECT_EQ(Text(s), c.text) << c.what;
    }
    CGString path(u"gfx\\menu\\back.jpg");
    // FindBackslash finds the first backslash at 3, so copying from 4 onward drops "gfx\", even
    // though the source is the string's own buffer.
    EXPECT_TRUE(path.AssignRange(path.GetBuffer(), path.FindBackslash() + 1, -1));
    EXPECT_EQ(Text(path), u"menu\\back.jpg");

    CGString s(u"old");
    EXPECT_TRUE(s.AssignLeft(u"abcdef", 2));
    EXPECT_EQ(Text(s), u"ab");
    EXPECT_TRUE(s.AssignLeft(u"ab", 4));
    EXPECT_EQ(s.GetLength(), 4) << "zeros stand for the missing units";
    EXPECT_EQ(std::u16string(s.GetBuffer(), 5), std::u16string(u"ab\0\0\0", 5));
    // A zero count or a null source is refused and leaves the string empty rather than unchanged.
    EXPECT_FALSE(s.AssignLeft(u"abc", 0));
    EXPECT_EQ(s.GetLength(), 0);
    s.Assign(u"old");
    EXPECT_FALSE(s.AssignLeft(nullptr, 2));
    EXPECT_EQ(s.GetLength(), 0);
    s.Assign(u"hello");
    // The source overlaps the destination, one unit further on.
    EXPECT_TRUE(s.AssignLeft(s.GetBuffer() + 1, 3));
    EXPECT_EQ(Text(s), u"ell");

    // A NUL-separated list keeps its inner terminators.
    const WCHAR filter[] = u"Images\0*.png\0";
    CGString list;
    // The count is in bytes: the literal holds 14 units including its own final zero (28 bytes),
    // and every inner zero is kept in the length.
    EXPECT_TRUE(list.AssignBytes(filter, sizeof filter));
    EXPECT_EQ(list.GetLength(), 14);
    EXPECT_EQ(std::u16string(list.GetBuffer(), 14), std::u16string(filter, 14));
    EXPECT_TRUE(list.AssignBytes(u"xyz", 5));
    EXPECT_EQ(list.GetLength(), 2) << "an odd byte count rounds down";
    EXPECT_FALSE(list.AssignBytes(nullptr, 4));
    // A negative byte count copies nothing (it would be a copy of almost 4 GB).
    EXPECT_FALSE(list.AssignBytes(u"xyz", -2));
    EXPECT_EQ(list.GetLength(), 2);

    // The string's own storage, the whole of it: the block no longer fits, and is read before the
    // storage grows. A part of it fits, and is moved within the storage.
    CGString own(u"abc");
    const int nCapacity = own.GetCapacity();
    const std::u16string whole(own.GetBuffer(), static_cast<std::size_t>(nCapacity));
    EXPECT_TRUE(own.AssignBytes(own.GetBuffer(), nCapacity * 2));
    EXPECT_EQ(own.GetLength(), nCapacity);
    // With a capacity of 38, for example, assigning all 38 units needs 39 with the terminator, so
    // the storage grows to 38 + 32 + 39 + 2 = 111.
    EXPECT_EQ(own.GetCapacity(), nCapacity + 32 + nCapacity + 1 + 2);
    EXPECT_EQ(std::u16string(own.GetBuffer(), static_cast<std::size_t>(nCapacity)), whole);
    // Four bytes from offset 1 are the two units "bc", copied within the storage.
    EXPECT_TRUE(own.AssignBytes(own.GetBuffer() + 1, 4));
    EXPECT_EQ(std::u16string(own.GetBuffer(), 2), u"bc");
}

TEST(GString, Trim)
{
    struct Case
    {
        std::u16string in;
        std::u16string out;
    };
    // Only spaces and tabs are trimmed, from both ends, so newlines stay. A text made only of
    // spaces is left whole, not emptied.
    const Case cases[] = {
        {u" \tab \t", u"ab"}, {u"   ", u"   "}, {u"ab", u"ab"},         {u"\t x y \t", u"x y"},
        {u"ab  ", u"ab"},     {u"  ab", u"ab"}, {u"\nab\n", u"\nab\n"}, {u"", u""},
    };
    for (const Case& c : cases)
    {
        CGString s(c.in.c_str());
        s.Trim();
        EXPECT_EQ(Text(s), c.out) << Utf16ToUtf8(c.in);
        EXPECT_EQ(s.GetLength(), static_cast<int>(c.out.size())) << Utf16ToUtf8(c.in);
    }
}

TEST(GString, QueriesAndConversions)
{
    struct CompareCase
    {
        const WCHAR* a;
        const WCHAR* b;
        int result;
    };
    // Results are held to -1, 0 or 1. Units compare as unsigned values, so U+E000 is above 'z',
    // and the comparison is case-sensitive, with 'A' below 'a'. A null argument gives 0.
    const CompareCase compares[] = {
        {u"ab", u"abc", -1}, {u"b", u"a", 1},    {u"ab", u"ab", 0}, {u"\ue000", u"z", 1},
        {u"", u"a", -1},     {u"a", nullptr, 0}, {u"A", u"a", -1},
    };
    for (const CompareCase& c : compares)
        EXPECT_EQ(CGString(c.a).Compare(c.b), c.result) << Utf16ToUtf8(c.a);

    // Equals takes a string never given text for the empty text only, where Compare answers "equal".
    const CGString none;
    EXPECT_FALSE(none.Equals(u"skip_btn"));
    EXPECT_TRUE(none.Equals(u""));
    EXPECT_FALSE(none.Equals(nullptr));
    EXPECT_TRUE(CGString(u"skip_btn").Equals(u"skip_btn"));
    EXPECT_FALSE(CGString(u"skip_btn").Equals(u"skip_bt"));
    EXPECT_FALSE(CGString(u"Skip_btn").Equals(u"skip_btn"));

    struct NumberCase
    {
        const WCHAR* text;
        int toInt;
        float toFloat;
    };
    // Both parsers skip leading spaces and stop at the first character they cannot use. "0x10"
    // gives 0 because reading stops at the x, and only the float reads the exponent of "1e3". With
    // no digits at all, ToInt gives -1 and ToFloat the fallback.
    const NumberCase numbers[] = {
        {u"12x", 12, 12.0f}, {u"x12", -1, 2.5f}, {u"", -1, 2.5f},      {u"  -5", -5, -5.0f},
        {u"1.25", 1, 1.25f}, {u"0x10", 0, 0.0f}, {u"1e3", 1, 1000.0f},
    };
    for (const NumberCase& c : numbers)
    {
        const CGString s(c.text);
        EXPECT_EQ(s.ToInt(), c.toInt) << Utf16ToUtf8(c.text);
        EXPECT_EQ(s.ToFloat(2.5f), c.toFloat) << Utf16ToUtf8(c.text);
    }

    const CGString path(u"a\\b\\c.d");
    EXPECT_EQ(path.FindBackslash(), 1);
    EXPECT_EQ(path.ReverseFind(u'\\'), 3);
    EXPECT_EQ(path.ReverseFind(u'x'), -1);
    EXPECT_EQ(path.GetAt(6), u'd');
    // An index equal to the length reads the terminator, and indexes outside the text give 0.
    EXPECT_EQ(path.GetAt(7), 0);
    EXPECT_EQ(path.GetAt(-1), 0);
}

TEST(GString, HashFollowsTheText)
{
    CGString a(u"abc");
    const BYTE bytes[] = {'a', 0, 'b', 0, 'c', 0};
    // The hash is the CRC-32 of the text's UTF-16LE bytes without the terminator, 6 bytes for
    // "abc", so strings built in different ways hash alike.
    EXPECT_EQ(a.GetHash(), GEData_Crc32(bytes, 6));
    EXPECT_TRUE(a.IsHashValid());
    CGString b;
    b.AppendChar(u'a');
    b.AppendAnsi("bc");
    EXPECT_EQ(b.GetHash(), a.GetHash());

    const DWORD before = a.GetHash();
    bool (*const edits[])(CGString&) = {
        [](CGString& s) { return s.AppendChar(u'd'); },
        [](CGString& s) { return s.Truncate(1); },
        [](CGString& s) { return s.RemoveLast(); },
        [](CGString& s) { return s.Assign(u"xyz"); },
        [](CGString& s) { return s.AssignRange(u"q", 0, 0); },
        [](CGString& s) { return s.SetLength(1); },
    };
    for (auto edit : edits)
    {
        CGString s(u"abc");
        // The hash is computed and cached first, so each edit must drop the cached value rather
        // than merely leave none.
        s.GetHash();
        ASSERT_TRUE(edit(s));
        EXPECT_FALSE(s.IsHashValid());
        EXPECT_NE(s.GetHash(), before);
    }
}

TEST(GString, CloneCopyAndMove)
{
    CGString a(u"text");
    a.GetHash();
    // A clone has its own buffer and carries the same text and hash; the clone of an empty string
    // has no buffer either.
    CGString* clone = a.Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Text(*clone), u"text");
    EXPECT_NE(clone->GetBuffer(), a.GetBuffer());
    EXPECT_EQ(clone->GetHash(), a.GetHash());
    delete clone;

    CGString empty;
    CGString* emptyClone = empty.Clone();
    EXPECT_EQ(emptyClone->GetBuffer(), nullptr);
    delete emptyClone;

    CGString copy(a);
    copy.AppendChar(u'!');
    EXPECT_EQ(Text(a), u"text");
    EXPECT_EQ(Text(copy), u"text!");
    copy = a;
    EXPECT_EQ(Text(copy), u"text");
    CGString moved(std::move(copy));
    EXPECT_EQ(Text(moved), u"text");
    // A move hands over the storage and leaves the source with none.
    EXPECT_EQ(copy.GetBuffer(), nullptr);
    copy = std::move(moved);
    EXPECT_EQ(Text(copy), u"text");

    CGString freed(u"abc");
    freed.GetHash();
    // Freeing the storage also resets the length and drops the cached hash.
    freed.FreeBuffer();
    EXPECT_EQ(freed.GetBuffer(), nullptr);
    EXPECT_EQ(freed.GetLength(), 0);
    EXPECT_FALSE(freed.IsHashValid());
}

TEST(GString, TimestampIsDigitsAfterAnUnderscore)
{
    CGString s(u"shot");
    ASSERT_TRUE(s.AppendTimestamp());
    const std::u16string text = Text(s);
    // "shot" is 4 units, so the bounds allow the underscore plus 10 to 17 digits.
    ASSERT_GE(text.size(), 4u + 11u);
    ASSERT_LE(text.size(), 4u + 18u);
    EXPECT_EQ(text.substr(0, 5), u"shot_");
    EXPECT_EQ(text.substr(5, 2), u"20") << "the year comes first";
    for (std::size_t i = 5; i < text.size(); ++i)
        EXPECT_TRUE(text[i] >= u'0' && text[i] <= u'9') << Utf16ToUtf8(text);
}

TEST(GString, StringArrayOwnsItsStrings)
{
    CGStringArray array;
    // AppendString copies the text into a new owned string; the empty text is accepted and null is
    // refused.
    EXPECT_TRUE(array.AppendString(u"one"));
    EXPECT_TRUE(array.AppendString(u""));
    EXPECT_FALSE(array.AppendString(nullptr));
    EXPECT_EQ(array.GetCount(), 2);
    EXPECT_EQ(Text(*array.GetAt(0)), u"one");
    array.Clear(); // the sanitizer reports the strings if they leak
    EXPECT_EQ(array.GetCount(), 0);
    // Clear deletes the strings but keeps the array's capacity, which is 8 here.
    EXPECT_EQ(array.GetCapacity(), 8);
    // Append takes ownership of a heap string, which the array's destructor must free.
    array.Append(new CGString(u"kept until destruction"));
}

TEST_F(GStringFileTest, RecordsRoundTripByteForByte)
{
    const std::u16string texts[] = {u"", u"abc", u"\u041F\u0440\u0438\u0432\u0435\u0442", u"a\U0001F600b"};
    CGFile out;
    ASSERT_TRUE(out.Create(PathOf("strings.bin").c_str()));
    std::string expected;
    for (const std::u16string& text : texts)
    {
        CGString s(text.c_str());
        EXPECT_TRUE(s.Write(out));
        // The record count is in UTF-16 units, so the character outside the BMP counts as two.
        expected += Record(static_cast<std::int32_t>(text.size()), text);
    }
    CGString unstored;
    // A string with no storage still writes a record, with count 0, but WriteChars has nothing to
    // write and is refused.
    EXPECT_TRUE(unstored.Write(out)) << "a string without storage stores count 0";
    expected += Record(0, u"");
    CGString chars(u"xy");
    EXPECT_TRUE(chars.WriteChars(out));
    EXPECT_FALSE(unstored.WriteChars(out));
    // WriteChars writes the bare units, with no count and no terminator.
    expected += "x";
    expected += '\0';
    expected += "y";
    expected += '\0';
    out.Close();
    EXPECT_EQ(m_dir.Read("strings.bin"), expected);

    // Each record read back is the same text, and writing it again gives the same bytes.
    CGFile in;
    ASSERT_TRUE(in.Open(PathOf("strings.bin").c_str(), GENERIC_READ));
    CGFile again;
    ASSERT_TRUE(again.Create(PathOf("again.bin").c_str()));
    for (const std::u16string& text : texts)
    {
        CGString s(u"previous");
        EXPECT_TRUE(s.Read(in));
        EXPECT_EQ(Text(s), text);
        EXPECT_EQ(s.GetLength(), static_cast<int>(text.size()));
        EXPECT_TRUE(s.Write(again));
    }
    again.Close();
    // The copy holds only the records of the texts, so the expected bytes drop the trailing
    // count-0 record and the 4 bytes of "x\0y\0".
    const std::string records = expected.substr(0, expected.size() - Record(0, u"").size() - 4);
    EXPECT_EQ(m_dir.Read("again.bin"), records);
}

TEST_F(GStringFileTest, WriteCutsAtTheTerminator)
{
    CGString s(u"ab");
    s.SetLength(4); // two zero units behind the text
    CGFile out;
    ASSERT_TRUE(out.Create(PathOf("cut.bin").c_str()));
    EXPECT_TRUE(s.Write(out));
    out.Close();
    // Only the units before the first zero are stored, and the string's length is cut to match.
    EXPECT_EQ(m_dir.Read("cut.bin"), Record(2, u"ab"));
    EXPECT_EQ(s.GetLength(), 2);

    CGFile closed;
    EXPECT_FALSE(s.Write(closed));
    EXPECT_FALSE(s.WriteChars(closed));
    // Each operation on a closed file is refused and the text stays.
    EXPECT_FALSE(s.Read(closed));
    EXPECT_EQ(Text(s), u"ab");
}

TEST_F(GStringFileTest, ReadingRecords)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool result;
        std::u16string text;
    };
    // A count of 0 or less reads as the empty text. A zero unit inside the record ends the text
    // but still succeeds. A count the file cannot supply fails and empties the string. A file too
    // short to hold the count fails and keeps the old text.
    const Case cases[] = {
        {"count 0", Record(0, u""), true, u""},
        {"negative count", Record(-5, u""), true, u""},
        {"zero unit inside", Record(3, std::u16string(u"a\0b", 3)), true, u"a"},
        {"exact", Record(3, u"abc"), true, u"abc"},
        {"count beyond the file", Record(10, u"ab"), false, u""},
        {"huge count", Record(0x7FFFFFFF, u"ab"), false, u""},
        {"count just beyond", Record(2, u"a"), false, u""},
        {"count and no units", Record(1, u""), false, u""},
        {"empty file", "", false, u"old"},
        {"short count", std::string("\x01\x00", 2), false, u"old"},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(m_dir.Write("record.bin", c.bytes));
        CGFile in;
        ASSERT_TRUE(in.Open(PathOf("record.bin").c_str(), GENERIC_READ));
        CGString s(u"old");
        EXPECT_EQ(s.Read(in), c.result) << c.what;
        EXPECT_EQ(Text(s), c.text) << c.what;
        // Whatever the outcome, the length stays below the capacity, so a terminator always fits.
        EXPECT_LT(s.GetLength(), s.GetCapacity()) << c.what;
    }

    // A count above the record limit fails even when the file holds that many units.
    const std::u16string big(CGString::MAX_RECORD_UNITS + 1, u'x');
    ASSERT_TRUE(m_dir.Write("big.bin", Record(static_cast<std::int32_t>(big.size()), big)));
    CGFile in;
    ASSERT_TRUE(in.Open(PathOf("big.bin").c_str(), GENERIC_READ));
    CGString s;
    EXPECT_FALSE(s.Read(in));
    EXPECT_EQ(s.GetLength(), 0);
}
