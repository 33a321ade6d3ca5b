/*
 * Checks the GE20 data helpers: GEData_Crc32 against fixed checksums and its zero result for
 * empty, negative or null input, and GEData_Scramble as an in-place transform that undoes itself,
 * with its refusals.
 */
#include "core/GData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace GE20;

TEST(GData, Crc32KnownValues)
{
    struct Case
    {
        const char* text;
        DWORD crc;
    };
    const Case cases[] = {
        {"abc", 0x352441C2u},
        {"123456789", 0xCBF43926u}, // the standard check value
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {"a", 0xE8B7BE43u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GEData_Crc32(c.text, static_cast<int>(std::strlen(c.text))), c.crc) << c.text;
    // Zero or negative lengths and a null pointer all give 0 instead of a checksum.
    EXPECT_EQ(GEData_Crc32("abc", 0), 0u);
    EXPECT_EQ(GEData_Crc32("abc", -1), 0u);
    EXPECT_EQ(GEData_Crc32(nullptr, 3), 0u);
}

TEST(GData, ScrambleTwiceRestores)
{
    // The explicit length 13 keeps the embedded zero byte and the two after it, which construction
    // from a C string would cut off.
    std::string block = std::string("plain text\0\xFF\xA3", 13);
    const std::string original = block;
    ASSERT_TRUE(GEData_Scramble(block.data(), static_cast<int>(block.size())));
    // The three checked bytes agree with one XOR applied to every byte, so the zero at index 10
    // and the final byte trade values and a second pass restores them.
    EXPECT_EQ(static_cast<BYTE>(block[0]), 'p' ^ 0xA3);
    EXPECT_EQ(static_cast<BYTE>(block[10]), 0xA3);
    EXPECT_EQ(static_cast<BYTE>(block[12]), 0x00);
    ASSERT_TRUE(GEData_Scramble(block.data(), static_cast<int>(block.size())));
    EXPECT_EQ(block, original);

    EXPECT_FALSE(GEData_Scramble(block.data(), 0));
    EXPECT_TRUE(GEData_Scramble(block.data(), -4)); // no bytes, yet no refusal
    EXPECT_FALSE(GEData_Scramble(nullptr, 4));
    EXPECT_FALSE(GEData_Scramble(nullptr, -4));
    EXPECT_EQ(block, original);
}
