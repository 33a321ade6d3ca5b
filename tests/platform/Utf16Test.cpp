/*
 * Converts text between UTF-16 and UTF-8 in both directions. Each byte that does not form valid
 * UTF-8 is read as the code point of the same value. An unpaired surrogate becomes U+FFFD, and
 * null input gives empty results.
 */
#include "platform/Utf16.h"

#include <gtest/gtest.h>

TEST(Utf16, RoundTripsEveryPlane)
{
    const std::u16string text = u"abc \u00e9\u0416\u20ac \U0001F600";
    const std::string utf8 = Utf16ToUtf8(text);
    EXPECT_EQ(utf8, "abc \xC3\xA9\xD0\x96\xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToUtf16(utf8), text);
}

TEST(Utf16, InvalidUtf8BytesReadAsLatin1)
{
    struct Case
    {
        std::string in;
        std::u16string out;
    };
    const Case cases[] = {
        {"caf\xE9", u"caf\u00e9"},               // lone Latin-1 byte
        {"\xC0\xAF", u"\u00c0\u00af"},           // overlong form
        {"\xED\xA0\x80", u"\u00ed\u00a0\u0080"}, // encoded surrogate
        {"\xE2\x82", u"\u00e2\u0082"},           // truncated sequence
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in;
}

TEST(Utf16, UnpairedSurrogateBecomesReplacement)
{
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    EXPECT_EQ(Utf16ToUtf8(lone), "a\xEF\xBF\xBD"
                                 "b");
    // The cast picks the WCHAR pointer overload, and a null pointer gives a length of 0 and an
    // empty string.
    EXPECT_EQ(Utf16Length(nullptr), 0u);
    EXPECT_EQ(Utf16ToUtf8(static_cast<const WCHAR*>(nullptr)), "");
}
