/*
 * Checks the wide swscanf against the runtime's scanning rules for integers, floats, size prefixes
 * and formats with several fields. Tables pair input and format with the expected count of
 * completed conversions and the value stored. kUntouched and -9.0f are preset sentinels, so a case
 * that stores nothing must leave them as they were. A result of -1 means the input ran out before
 * the first conversion, and 0 means a conversion found no match.
 */
#include "platform/WinText.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/Utf16.h"

namespace
{
// Sentinel written before each scan, so a failed conversion can be seen to have stored nothing.
constexpr int kUntouched = 0x5A5A5A5A;
}

TEST(WinTextScan, OneInteger)
{
    struct Case
    {
        const WCHAR* text;
        const WCHAR* format;
        int result;
        int value;
    };
    // Leading blanks are skipped, and a width stops the digits early, so %3d of 12345 gives 123.
    // %i picks the base from the prefix: 0x is hex and a leading 0 is octal, so 09 stops at the 9
    // and stores 0. Empty or blank-only text answers -1, while a non-digit answers 0.
    const Case cases[] = {
        {u"42", u"%d", 1, 42},
        {u"  \t-17", u"%d", 1, -17},
        {u"+5", u"%d", 1, 5},
        {u"12x", u"%d", 1, 12},
        {u"x12", u"%d", 0, kUntouched},
        {u"-", u"%d", 0, kUntouched},
        {u"", u"%d", -1, kUntouched},
        {u"   ", u"%d", -1, kUntouched},
        {u"2147483648", u"%d", 1, INT_MIN}, // overflow wraps
        {u"12345", u"%3d", 1, 123},
        {u"0x10", u"%i", 1, 16},
        {u"010", u"%i", 1, 8},
        {u"-0x1A", u"%i", 1, -26},
        {u"09", u"%i", 1, 0}, // octal: the 9 ends the number
        {u"0xg", u"%i", 1, 0},
        {u"abc", u"%i", 0, kUntouched},
        {u"-1", u"%u", 1, -1},
        {u"ff", u"%x", 1, 255},
        {u"0XfF", u"%X", 1, 255},
        {u"17", u"%o", 1, 15},
        {u"8", u"%o", 0, kUntouched},
        {u"key=5", u"key=%d", 1, 5},
        {u"key = 5", u"key = %d", 1, 5},
        {u"key=5", u"key = %d", 1, 5}, // a blank in the format matches no blanks too
        {u"key:5", u"key=%d", 0, kUntouched},
        {u"ke", u"key=%d", -1, kUntouched},
        {u"50%", u"%d%%", 1, 50},
        {u"7", u"%ld", 1, 7},
    };
    for (const Case& c : cases)
    {
        int value = kUntouched;
        EXPECT_EQ(swscanf(c.text, c.format, &value), c.result) << Utf16ToUtf8(c.text);
        EXPECT_EQ(value, c.value) << Utf16ToUtf8(c.text);
    }
}

TEST(WinTextScan, OneFloat)
{
    struct Case
    {
        const WCHAR* text;
        int result;
        float value;
        int consumed;
    };
    // %n after %f reports how many units the float used. In 1e the e is left unread, so 1 is
    // consumed, and a lone dot matches nothing.
    const Case cases[] = {
        {u"2.5", 1, 2.5f, 3},
        {u"  -1.25e2", 1, -125.0f, 9},
        {u".5", 1, 0.5f, 2},
        {u"12.", 1, 12.0f, 3},
        {u"3.4x", 1, 3.4f, 3},
        {u"1e", 1, 1.0f, 1}, // an exponent without digits is not part of the number
        {u"1e+x", 1, 1.0f, 1},
        {u"5E-1", 1, 0.5f, 4},
        {u".", 0, -9.0f, -1},
        {u"abc", 0, -9.0f, -1},
        {u"", -1, -9.0f, -1},
        {u"-inf", 1, -INFINITY, 4},
        {u"Infinity", 1, INFINITY, 8},
    };
    for (const Case& c : cases)
    {
        float value = -9.0f;
        int consumed = -1;
        EXPECT_EQ(swscanf(c.text, u"%f%n", &value, &consumed), c.result) << Utf16ToUtf8(c.text);
        EXPECT_EQ(value, c.value) << Utf16ToUtf8(c.text);
        EXPECT_EQ(consumed, c.consumed) << Utf16ToUtf8(c.text);
    }
    float nan = 0.0f;
    // nan is accepted and stored as a NaN, which is checked with isnan because a NaN never
    // compares equal.
    EXPECT_EQ(swscanf(u"nan", u"%f", &nan), 1);
    EXPECT_TRUE(std::isnan(nan));
}

TEST(WinTextScan, SizesStoreTheirOwnWidth)
{
    double d = 0.0;
    EXPECT_EQ(swscanf(u"0.1", u"%lf", &d), 1);
    EXPECT_EQ(d, 0.1);
    // An exponent beyond double range stores HUGE_VAL and still counts as a completed conversion.
    EXPECT_EQ(swscanf(u"1e400", u"%lf", &d), 1);
    EXPECT_EQ(d, HUGE_VAL);

    long long big = 0;
    EXPECT_EQ(swscanf(u"-1099511627776", u"%lld", &big), 1);
    EXPECT_EQ(big, -(1LL << 40));

    // The second short is a guard: %hd must store only 16 bits, with 70000 wrapping to 4464, and
    // leave its neighbour intact.
    short pair[2] = {0, 0x1234};
    EXPECT_EQ(swscanf(u"70000", u"%hd", &pair[0]), 1);
    EXPECT_EQ(pair[0], 4464);
    EXPECT_EQ(pair[1], 0x1234) << "%hd wrote past its short";
}

TEST(WinTextScan, SeveralFields)
{
    int a = 0, b = 0;
    float f = 0.0f;
    WCHAR word[16] = {};
    // %s stops at the first blank, so only name is stored and tail is left unread.
    EXPECT_EQ(swscanf(u"12 3.5 name tail", u"%d %f %s", &a, &f, word), 3);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(f, 3.5f);
    EXPECT_EQ(std::u16string(word), u"name");

    EXPECT_EQ(swscanf(u"1,2", u"%d , %d", &a, &b), 2);
    EXPECT_EQ(b, 2);
    b = kUntouched;
    EXPECT_EQ(swscanf(u"3", u"%d %d", &a, &b), 1) << "the text ran out after one conversion";
    EXPECT_EQ(b, kUntouched);
    // %* reads and discards a field without counting it, so only the second number is stored and 1
    // is answered.
    EXPECT_EQ(swscanf(u"1 2", u"%*d %d", &a), 1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(swscanf(u"5", u"%*d %d", &a), 0) << "a suppressed conversion still counts as completed";

    WCHAR two[3] = {u'#', u'#', u'#'};
    EXPECT_EQ(swscanf(u"abcdef", u"%3s", word), 1);
    EXPECT_EQ(std::u16string(word), u"abc");
    EXPECT_EQ(swscanf(u" xy", u"%2c", two), 1) << "%c does not skip blanks";
    EXPECT_EQ(two[0], u' ');
    EXPECT_EQ(two[1], u'x');
    EXPECT_EQ(two[2], u'#') << "%c adds no terminator";
    // %s takes non-ASCII units as ordinary characters up to the blank.
    EXPECT_EQ(swscanf(u"\u041F\u0440\u0438 1", u"%s %d", word, &a), 2);
    EXPECT_EQ(std::u16string(word), u"\u041F\u0440\u0438");

    int consumed = 0;
    // %n counts the literal and the blank too: abc, the space and 12 make 6 units. It adds nothing
    // to the result.
    EXPECT_EQ(swscanf(u"abc 12", u"abc %d%n", &a, &consumed), 1);
    EXPECT_EQ(consumed, 6);

    // A null text or a null format answers -1, whereas an unknown conversion answers 0.
    EXPECT_EQ(swscanf(nullptr, u"%d", &a), -1);
    EXPECT_EQ(swscanf(u"1", nullptr), -1);
    EXPECT_EQ(swscanf(u"1", u"%q", &a), 0) << "an unknown conversion stops the scan";
}
