/*
 * Checks the wide printf family against the runtime's formatting rules: integer, floating, text
 * and character conversions, error results, truncation and measuring. Each case formats through F,
 * which forwards its variadic arguments to vswprintf_s with a 512-unit buffer. Check then compares
 * the UTF-16 result with a UTF-8 expectation, entry by entry. A failed call shows up as the text
 * <error>, so it fails its comparison like any wrong output.
 */
#include "platform/WinText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/Utf16.h"

namespace
{
// Formats into a roomy buffer and answers the text.
std::u16string F(const WCHAR* format, ...)
{
    WCHAR buffer[512];
    va_list args;
    va_start(args, format);
    const int n = vswprintf_s(buffer, 512, format, args);
    va_end(args);
    // A negative count means the call failed, and the placeholder text makes that entry fail its
    // comparison visibly.
    return n < 0 ? u"<error>" : std::u16string(buffer);
}

struct FormatCase
{
    std::u16string got;
    const char* want; // UTF-8
};

void Check(const FormatCase* cases, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(Utf16ToUtf8(cases[i].got), cases[i].want) << "case " << i;
}
} // namespace

TEST(WinTextFormat, Integers)
{
    // Sizes follow the runtime: l stays 32 bits, and h and hh truncate, so 70000 becomes 4464, 300
    // becomes 44 and 65537 becomes 1. %p prints 16 zero-padded hex digits. A negative * width
    // means left-justify, so -3 pads the 3 with two blanks on the right.
    const FormatCase cases[] = {
        {F(u"%d", 42), "42"},
        {F(u"%d", -7), "-7"},
        {F(u"%i", INT_MIN), "-2147483648"},
        {F(u"%5d", 42), "   42"},
        {F(u"%-5d|", 42), "42   |"},
        {F(u"%05d", -42), "-0042"},
        {F(u"%+d %+d", 5, -5), "+5 -5"},
        {F(u"% d", 5), " 5"},
        {F(u"%.3d", 7), "007"},
        {F(u"%06.3d", 7), "   007"}, // a precision turns the 0 flag off
        {F(u"[%.0d]", 0), "[]"},
        {F(u"%u", -1), "4294967295"},
        {F(u"%x %X", 255, 255), "ff FF"},
        {F(u"%#x %#X %#x", 255, 255, 0), "0xff 0XFF 0"},
        {F(u"%o %#o", 8, 8), "10 010"},
        {F(u"%ld %lu", -3, 4000000000u), "-3 4000000000"}, // l is 32 bits as in the runtime
        {F(u"%lld %I64d", 1LL << 40, -(1LL << 40)), "1099511627776 -1099511627776"},
        {F(u"%llx", 0xFFFFFFFFFFFFFFFFull), "ffffffffffffffff"},
        {F(u"%hd %hhd %hu", 70000, 300, 65537), "4464 44 1"},
        {F(u"%zu", static_cast<std::size_t>(5000000000ull)), "5000000000"},
        {F(u"%p", reinterpret_cast<void*>(0x1234)), "0000000000001234"},
        {F(u"%*d|%-*d|%*d", 4, 1, 3, 2, -3, 3), "   1|2  |3  "},
    };
    Check(cases, std::size(cases));
}

TEST(WinTextFormat, FloatingPoint)
{
    // %+.1f of 2.25 rounds the exact tie to 2.2. A negative precision given through * falls back
    // to the default six digits. Infinities print as inf or INF and ignore the 0 flag, so %06f
    // pads -inf with blanks.
    const FormatCase cases[] = {
        {F(u"%f", 1.5), "1.500000"},
        {F(u"%.2f", 3.14159), "3.14"},
        {F(u"%8.3f|%-8.1f|", 3.14159, 2.0), "   3.142|2.0     |"},
        {F(u"%08.2f", -1.5), "-0001.50"},
        {F(u"%+.1f", 2.25), "+2.2"},
        {F(u"%.0f %#.0f", 2.0, 2.0), "2 2."},
        {F(u"%g %g %g", 0.0001, 0.00001, 123456789.0), "0.0001 1e-05 1.23457e+08"},
        {F(u"%G %#g", 1e20, 1.0), "1E+20 1.00000"},
        {F(u"%e", 12345.678), "1.234568e+04"},
        {F(u"%Lf", 0.5), "0.500000"}, // L reads a double, as in the runtime
        {F(u"%.*f|%.*f", 2, 1.0, -1, 1.0), "1.00|1.000000"},
        {F(u"%f %F %06f", INFINITY, INFINITY, -INFINITY), "inf INF   -inf"},
        {F(u"%f", static_cast<double>(2.5f)), "2.500000"},
    };
    Check(cases, std::size(cases));
}

TEST(WinTextFormat, TextAndCharacters)
{
    // Null text pointers print (null) for both wide %s and narrow %S.
    const WCHAR* none = nullptr;
    const char* noneNarrow = nullptr;
    // %S and %hs take narrow text, read as UTF-8 when it is valid and as Latin-1 otherwise. %s and
    // %c take wide units, and a surrogate pair comes through as one character.
    const FormatCase cases[] = {
        {F(u"%s", u"abc"), "abc"},
        {F(u"%s|%S", none, noneNarrow), "(null)|(null)"},
        {F(u"%.2s|%5s|%-5s|", u"abc", u"abc", u"abc"), "ab|  abc|abc  |"},
        {F(u"%ls %ws", u"wide", u"too"), "wide too"},
        {F(u"%S %hs", "caf\xC3\xA9", "\xE9t\xE9"), "caf\xC3\xA9 \xC3\xA9t\xC3\xA9"}, // UTF-8, else Latin-1
        {F(u"%s", u"\u0416\U0001F600"), "\xD0\x96\xF0\x9F\x98\x80"},
        {F(u"%c%c", u'\u0416', u'x'), "\xD0\x96x"},
        {F(u"%C", 'A'), "A"},
        {F(u"%3c|", u'z'), "  z|"},
        {F(u"100%% %s%s", u"do", u"ne"), "100% done"},
        {F(u"Call [%s]->OnMouseLBtnDown( %d, %d )...", u"btn", 10, -2),
         "Call [btn]->OnMouseLBtnDown( 10, -2 )..."},
        {F(u""), ""},
    };
    Check(cases, std::size(cases));
}

TEST(WinTextFormat, ErrorsAnswerMinusOneAndAnEmptyBuffer)
{
    WCHAR buffer[16];
    const WCHAR* formats[] = {u"%n", u"%y", u"abc%", u"%99999999999d"};
    for (const WCHAR* format : formats)
    {
        buffer[0] = u'x';
        int n = 0;
        // %n is refused, %y is unknown, a trailing % is incomplete and the huge width overflows;
        // each answers -1 and leaves an empty string. The &n argument is there only for the %n
        // format.
        EXPECT_EQ(swprintf_s(buffer, 16, format, &n), -1) << Utf16ToUtf8(format);
        EXPECT_EQ(buffer[0], 0);
    }
    buffer[0] = u'x';
    EXPECT_EQ(swprintf_s(buffer, 16, nullptr), -1);
    EXPECT_EQ(buffer[0], 0);
    buffer[0] = u'x';
    // A zero count fails without writing, since there is no room even for a terminator. A null
    // buffer fails as well.
    EXPECT_EQ(swprintf_s(buffer, 0, u"abc"), -1);
    EXPECT_EQ(buffer[0], u'x');
    EXPECT_EQ(swprintf_s(nullptr, 16, u"abc"), -1);
}

TEST(WinTextFormat, TextThatDoesNotFitIsCutAndTerminated)
{
    struct Case
    {
        std::size_t count;
        const WCHAR* text;
        int result;
        std::u16string kept;
    };
    // Text is cut to count minus one units and terminated, and the result is the number of units
    // kept. With count 4 the pair's two units would need positions 2 and 3, leaving no room for
    // the terminator, so the whole pair is dropped and 2 comes back.
    const Case cases[] = {
        {4, u"abc", 3, u"abc"},
        {4, u"abcdef", 3, u"abc"},
        {1, u"abc", 0, u""},
        {4, u"ab\U0001F600", 2, u"ab"}, // a surrogate pair is never split
        {5, u"ab\U0001F600", 4, u"ab\U0001F600"},
    };
    for (const Case& c : cases)
    {
        WCHAR buffer[8];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(swprintf_s(buffer, c.count, u"%s", c.text), c.result) << c.count;
        EXPECT_EQ(std::u16string(buffer), c.kept);
        // Every unit from count onward must still hold the # fill, proving nothing was written
        // beyond the count.
        for (std::size_t i = c.count; i < 8; ++i)
            EXPECT_EQ(buffer[i], u'#') << "written past the count at " << i;
    }
    // A long formatted number is cut the same way.
    WCHAR small[6];
    // The full text 123-1.000000 is cut to five units, 123-1, and 5 is answered rather than the
    // full length.
    EXPECT_EQ(swprintf_s(small, 6, u"%d-%f", 123, 1.0), 5);
    EXPECT_EQ(std::u16string(small), u"123-1");
}

TEST(WinTextFormat, MeasuresTheTextItWouldWrite)
{
    const auto measure = [](const WCHAR* format, ...)
    {
        va_list args;
        va_start(args, format);
        // _vscwprintf answers the length the formatted text would have, without the terminator:
        // key=12 is 6 and %300d is 300.
        const int n = _vscwprintf(format, args);
        va_end(args);
        return n;
    };
    EXPECT_EQ(measure(u"%s=%d", u"key", 12), 6);
    EXPECT_EQ(measure(u"%300d", 1), 300);
    // %n is refused here too, with -1.
    EXPECT_EQ(measure(u"%n"), -1);
}
