// Bounded wide formatting: the results of the platform's safe string functions.

#include <gtest/gtest.h>

#include <string>

#include "client/FormatBounded.h"
#include "platform/Utf16.h"

TEST(FormatBounded, FitsCutsAndRefuses)
{
    struct Case
    {
        std::size_t size;
        const char16_t* first;
        const char16_t* second;
        HRESULT result;
        const char* text;
    };
    // "C:\Games\Zub" is 12 units, so a size of 13 holds it and its terminator exactly, while a
    // size of 12 keeps 11 units and the terminator. A size of 1 holds only the terminator.
    const Case cases[] = {
        {16, u"C:", u"\\Games\\Zub", S_OK, "C:\\Games\\Zub"},
        {13, u"C:", u"\\Games\\Zub", S_OK, "C:\\Games\\Zub"}, // exactly size - 1 units
        {12, u"C:", u"\\Games\\Zub", STRSAFE_E_INSUFFICIENT_BUFFER, "C:\\Games\\Zu"},
        {1, u"C:", u"", STRSAFE_E_INSUFFICIENT_BUFFER, ""},
        {1, u"", u"", S_OK, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        char16_t buffer[32];
        // The buffer is filled with '#' so that a result without a terminator shows up in the
        // converted text.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(FormatBounded(buffer, c.size, u"%s%s", c.first, c.second), c.result);
        EXPECT_EQ(Utf16ToUtf8(buffer), c.text);
        if (c.result != S_OK)
        {
            // A cut result still ends with a terminator in the last unit of the given size.
            EXPECT_EQ(buffer[c.size - 1], 0);
        }
    }
}

TEST(FormatBounded, BadSizesWriteNothingAndFormatErrorsAreCut)
{
    char16_t buffer[8] = {u'x', 0};
    EXPECT_EQ(FormatBounded(buffer, 0, u"%s", u"a"), E_INVALIDARG);
    EXPECT_EQ(FormatBounded(buffer, 2147483648u, u"%s", u"a"), E_INVALIDARG);
    // Both refused sizes left the buffer untouched.
    EXPECT_EQ(buffer[0], u'x');
    // A "%n" format is reported as an insufficient buffer, and the buffer is still terminated at
    // its last unit.
    EXPECT_EQ(FormatBounded(buffer, 8, u"%n", nullptr), STRSAFE_E_INSUFFICIENT_BUFFER);
    EXPECT_EQ(buffer[7], 0);
}
