/*
 * Checks the runtime text helpers: narrow-to-wide conversion, _gcvt number text, wide comparisons,
 * case mapping, bounded copies, searches, text-to-number parsing and the seeded random sequence.
 * Most tests walk a table of inputs and exact expected outputs, and report the failing input as
 * UTF-8. The random test also checks that each thread keeps its own generator state.
 */
#include "platform/WinText.h"

#include <climits>
#include <cmath>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Utf16.h"

TEST(WinText, MultiByteToWideCharConvertsAndMeasures)
{
    struct Case
    {
        const char* bytes;
        int byteCount;
        std::u16string units; // what a big enough buffer receives, terminator included when counted
    };
    const Case cases[] = {
        {"abc", -1, std::u16string(u"abc\0", 4)},
        {"abc", 3, u"abc"},
        {"abc", 2, u"ab"},
        {"caf\xC3\xA9", -1, std::u16string(u"caf\u00e9\0", 5)},
        {"caf\xE9", -1, std::u16string(u"caf\u00e9\0", 5)}, // not UTF-8: Latin-1
        {"\xF0\x9F\x98\x80", 4, u"\U0001F600"},
    };
    for (const Case& c : cases)
    {
        // A null buffer with size 0 only measures. With byteCount -1 the count includes the
        // terminator, so abc gives 4, while an explicit 3 gives 3.
        const int needed = MultiByteToWideChar(CP_ACP, 0, c.bytes, c.byteCount, nullptr, 0);
        EXPECT_EQ(needed, static_cast<int>(c.units.size())) << c.bytes;
        WCHAR buffer[8] = {};
        // The measuring call uses CP_ACP and the converting call uses CP_UTF8, so both code pages
        // must yield the same units. Bytes that are not UTF-8 fall back to Latin-1 in either case.
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, c.bytes, c.byteCount, buffer, 8), needed) << c.bytes;
        EXPECT_EQ(std::u16string(buffer, c.units.size()), c.units) << c.bytes;
    }
}

TEST(WinText, MultiByteToWideCharFailures)
{
    WCHAR buffer[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcd", -1, buffer, 4), 0) << "5 units do not fit in 4";
    EXPECT_EQ(buffer[0], u'#') << "a failed conversion writes nothing";
    // Code page 1252 is refused, as are a null source, a byte count of zero or below -1, a
    // negative buffer size and a null buffer with a nonzero size.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", -1, buffer, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, buffer, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a", 0, buffer, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a", -2, buffer, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a", -1, buffer, -1), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a", -1, nullptr, 4), 0);
}

TEST(WinText, GcvtKeepsTheDecimalPoint)
{
    struct Case
    {
        double value;
        int digits;
        const char* text;
    };
    // _gcvt writes at most digits significant digits and always keeps a decimal point. It switches
    // to exponent form when the exponent is at least the digit count or below -4. So 123456 with 3
    // digits is 1.23e+05, while 1e20 with 32 digits is written in full. Zero digits acts as one,
    // so 3.7 gives 4.
    const Case cases[] = {
        {3.0, 32, "3."},
        {100.0, 7, "100."},
        {0.0, 5, "0."},
        {-2.75, 32, "-2.75"},
        {0.5, 32, "0.5"},
        {0.25, 32, "0.25"},
        {2.0 / 3.0, 4, "0.6667"},
        {0.1, 32, "0.10000000000000000555111512312578"}, // digits of the exact binary value
        {0.1, 17, "0.10000000000000001"},
        {static_cast<double>(0.3f), 32, "0.300000011920928955078125"},
        {1e20, 7, "1.e+20"},
        {1e20, 32, "100000000000000000000."},
        {123456.0, 3, "1.23e+05"},
        {1.5e-7, 3, "1.5e-07"},
        {3.7, 0, "4."},
        {-1e300, 7, "-1.e+300"},
        {INFINITY, 5, "inf"},
        {-INFINITY, 5, "-inf"},
    };
    for (const Case& c : cases)
    {
        // 349 chars matches the runtime's own conversion buffer, which bounds the longest text
        // _gcvt produces.
        char buffer[349];
        EXPECT_EQ(_gcvt(c.value, c.digits, buffer), buffer);
        EXPECT_STREQ(buffer, c.text) << c.value;
    }
    // The longest text there is fills the runtime's 349-byte conversion buffer and no more.
    char buffer[349];
    // A tiny negative value asked for 1000 digits is held to that buffer. The text stays under 349
    // chars yet over 340, and keeps its sign, first digit, point and exponent.
    _gcvt(-2.5e-300, 1000, buffer);
    const std::string text(buffer);
    EXPECT_GT(text.size(), 340u);
    EXPECT_LT(text.size(), sizeof buffer);
    EXPECT_EQ(text.substr(0, 3), "-2.");
    EXPECT_EQ(text.substr(text.size() - 5), "e-300");
}

TEST(WinText, Comparisons)
{
    struct Case
    {
        const WCHAR* a;
        const WCHAR* b;
        int cmp;
        int icmp;
    };
    // cmp is exactly what wcscmp answers (-1, 0 or 1), while icmp is only the sign of _wcsicmp.
    // Case folding covers non-ASCII letters, so upper and lower forms differ only in cmp. A null
    // pointer sorts below the empty string and equals another null.
    const Case cases[] = {
        {u"abc", u"abc", 0, 0},
        {u"ab", u"abc", -1, -1},
        {u"b", u"a", 1, 1},
        {u"ABC", u"abc", -1, 0},
        {u"\u00c9COLE", u"\u00e9cole", -1, 0},
        {u"\u041F\u0420\u0418\u0412\u0415\u0422", u"\u043f\u0440\u0438\u0432\u0435\u0442", -1, 0},
        {u"\u0401", u"\u0451", -1, 0},
        {u"z", u"\ue000", -1, -1}, // unsigned units
        {u"[", u"a", -1, -1},      // '[' stays below letters case-insensitively as well
        {nullptr, u"", -1, -1},
        {nullptr, nullptr, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(wcscmp(c.a, c.b), c.cmp) << Utf16ToUtf8(c.a) << " " << Utf16ToUtf8(c.b);
        EXPECT_EQ(wcscmp(c.b, c.a), -c.cmp);
        EXPECT_EQ(_wcsicmp(c.a, c.b) < 0 ? -1 : (_wcsicmp(c.a, c.b) > 0 ? 1 : 0), c.icmp)
            << Utf16ToUtf8(c.a) << " " << Utf16ToUtf8(c.b);
    }
    EXPECT_EQ(wcsncmp(u"abcX", u"abcY", 3), 0);
    EXPECT_EQ(wcsncmp(u"abcX", u"abcY", 4), -1);
    EXPECT_EQ(wcsncmp(u"ab", u"ab", 10), 0);
    // _wcsnicmp matches the first 3 units regardless of case. The 4th differs, since a backslash
    // and a slash are not equal.
    EXPECT_EQ(_wcsnicmp(u"GFX\\a", u"gfx/b", 3), 0);
    EXPECT_NE(_wcsnicmp(u"GFX\\a", u"gfx/b", 4), 0);
    EXPECT_EQ(wcslen(u"abc"), 3u);
    // wcslen of a null pointer answers 0.
    EXPECT_EQ(wcslen(static_cast<const WCHAR*>(nullptr)), 0u);
}

TEST(WinText, CaseMapping)
{
    const std::u16string upper =
        u"AZ\u00c0\u00de\u0100\u0139\u0178\u0391\u03a3\u0386\u0400\u040f\u0410\u042f\u0460\u04c1\u04d0";
    const std::u16string lower =
        u"az\u00e0\u00fe\u0101\u013a\u00ff\u03b1\u03c3\u03ac\u0450\u045f\u0430\u044f\u0461\u04c2\u04d1";
    // Each upper unit must map to the lower unit at the same index, and back again.
    for (std::size_t i = 0; i < upper.size(); ++i)
    {
        EXPECT_EQ(towlower(upper[i]), lower[i]) << std::hex << static_cast<int>(upper[i]);
        EXPECT_EQ(towupper(lower[i]), upper[i]) << std::hex << static_cast<int>(lower[i]);
    }
    // Digits, the punctuation next to the letter ranges, and units with no case counterpart all
    // map to themselves.
    const std::u16string unchanged = u"09@[`{\u00d7\u00f7\u00df\u4e2d";
    for (WCHAR unit : unchanged)
    {
        EXPECT_EQ(towlower(unit), unit);
        EXPECT_EQ(towupper(unit), unit);
    }
    EXPECT_EQ(towupper(u'\u03c2'), u'\u03a3'); // final sigma
}

TEST(WinText, BoundedCopies)
{
    WCHAR buffer[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
    // The two-argument form takes the size from the array, and hello plus its terminator fills all
    // 6 units.
    EXPECT_EQ(wcscpy_s(buffer, u"hello"), 0);
    EXPECT_EQ(std::u16string(buffer), u"hello");
    // A source that does not fit answers WIN_ERANGE and empties the destination. A null pointer on
    // either side answers WIN_EINVAL.
    EXPECT_EQ(wcscpy_s(buffer, u"toolong"), WIN_ERANGE);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(wcscpy_s(buffer, 6, nullptr), WIN_EINVAL);
    EXPECT_EQ(wcscpy_s(nullptr, 6, u"a"), WIN_EINVAL);

    EXPECT_EQ(wcscpy_s(buffer, u"ab"), 0);
    EXPECT_EQ(wcscat_s(buffer, u"cde"), 0);
    EXPECT_EQ(std::u16string(buffer), u"abcde");
    // Appending to abcde needs 7 units, so the call fails and empties the buffer. A destination
    // with no terminator within its size is WIN_EINVAL.
    EXPECT_EQ(wcscat_s(buffer, u"f"), WIN_ERANGE);
    EXPECT_EQ(buffer[0], 0);
    WCHAR unterminated[2] = {u'x', u'y'};
    EXPECT_EQ(wcscat_s(unterminated, u"z"), WIN_EINVAL);

    WCHAR padded[5] = {u'#', u'#', u'#', u'#', u'#'};
    // wcsncpy pads with terminators up to the count, here two, and never writes past it, so the
    // fifth unit keeps its #.
    wcsncpy(padded, u"ab", 4);
    EXPECT_EQ(std::u16string(padded, 5), std::u16string(u"ab\0\0#", 5));
    wcsncpy(padded, u"wxyz", 2);
    EXPECT_EQ(std::u16string(padded, 5), std::u16string(u"wx\0\0#", 5)) << "no terminator when src is longer";
}

TEST(WinText, Searches)
{
    const WCHAR* path = u"gfx\\menu\\back.jpg";
    // Each search answers a pointer into the original text. Searching for the terminator finds it
    // at the end, and an empty needle matches at the start.
    EXPECT_EQ(wcschr(path, u'\\'), path + 3);
    EXPECT_EQ(wcsrchr(path, u'\\'), path + 8);
    EXPECT_EQ(wcschr(path, u'#'), nullptr);
    EXPECT_EQ(wcschr(path, 0), path + 17);
    EXPECT_EQ(wcsstr(path, u"menu"), path + 4);
    EXPECT_EQ(wcsstr(path, u""), path);
    EXPECT_EQ(wcsstr(path, u"menus"), nullptr);
    WCHAR editable[] = u"a.b";
    *wcschr(editable, u'.') = u'_';
    EXPECT_EQ(std::u16string(editable), u"a_b");
}

TEST(WinText, TextToNumbers)
{
    struct Case
    {
        const WCHAR* text;
        int value;
    };
    // _wtoi skips leading blanks and stops at the first non-digit. It clamps out-of-range values
    // to INT_MAX or INT_MIN, and it reads no hex prefix, so 0x10 is 0.
    const Case cases[] = {
        {u"42", 42},
        {u"  -42abc", -42},
        {u"+7", 7},
        {u"abc", 0},
        {u"99999999999", INT_MAX},
        {u"-99999999999", INT_MIN},
        {u"0x10", 0},
        {u"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_wtoi(c.text), c.value) << Utf16ToUtf8(c.text);
    // _wtof also skips blanks and stops at the first unusable unit: 3.5e1 is 35, and text with no
    // number is 0.
    EXPECT_EQ(_wtof(u" 3.5e1z"), 35.0);
    EXPECT_EQ(_wtof(u"x"), 0.0);
}

TEST(WinText, RandFollowsTheRuntimeSequence)
{
    // Seed 1 gives this fixed sequence, and seed 0 gives its own first value.
    WinSrand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected)
        EXPECT_EQ(WinRand(), value);
    WinSrand(0);
    EXPECT_EQ(WinRand(), 38);
    // Another thread starts from seed 1.
    int first = -1;
    // This thread reseeded with 0 and drew, yet the new thread still begins at 41, so each thread
    // starts from seed 1 with its own state.
    std::thread([&] { first = WinRand(); }).join();
    EXPECT_EQ(first, 41);
    // Every value must stay between 0 and WIN_RAND_MAX.
    for (int i = 0; i < 1000; ++i)
    {
        const int value = WinRand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, WIN_RAND_MAX);
    }
}
