// 32-bit images read from records, 8-bit coverage maps: fills, stamps, averages.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "TempDir.h"
#include "core/GFile.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "render/GImg32.h"
#include "render/GImg8.h"

using namespace GE20;

namespace
{

// Packs v as four little-endian bytes, low byte first, so Int32(2) is 02 00 00 00; a negative
// value goes through uint32, so Int32(-3) is FD FF FF FF.
std::string Int32(std::int32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

// Each ReadRecord call overwrites the same img.bin in this test's temporary folder, so a loop of
// cases reuses one file.
class GImg32ReadTest : public ::testing::Test
{
protected:
    // Writes the bytes to a file and reads an image record from it.
    bool ReadRecord(const std::string& bytes, CGImg32& img)
    {
        EXPECT_TRUE(m_dir.Write("img.bin", bytes));
        const std::u16string name = Utf8ToUtf16((m_dir / "img.bin").string());
        CGFile file;
        // A failed open is only recorded as a test failure; Read is still called on the file
        // object.
        EXPECT_TRUE(file.Open(name.c_str(), GENERIC_READ));
        return img.Read(file);
    }

    TempDir m_dir;
};

TEST_F(GImg32ReadTest, ReadsPixelsInBlueGreenRedAlphaOrder)
{
    // The record as built here is width, height, a third 32-bit field, then width x height pixels
    // of four bytes each; with 1 in the third field this 2 x 1 record needs 8 pixel bytes.
    std::string bytes = Int32(2) + Int32(1) + Int32(1);
    bytes += std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    CGImg32 img;
    ASSERT_TRUE(ReadRecord(bytes, img));
    ASSERT_NE(img.GetPixels(), nullptr);
    EXPECT_EQ(img.GetWidth(), 2);
    EXPECT_EQ(img.GetHeight(), 1);
    // The four bytes 01 02 03 04 read as one little-endian value give 0x04030201, so the first
    // byte is the lowest channel.
    EXPECT_EQ(img.GetPixels()[0], 0x04030201u);
    EXPECT_EQ(img.GetPixels()[1], 0x08070605u);
}

TEST_F(GImg32ReadTest, RefusesBadRecordsBeforeAllocating)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        int width;
        int height;
    };
    // Each case is refused, and the header sides stay readable afterwards while no pixel buffer
    // exists.
    const Case cases[] = {
        {"no pixels", Int32(4) + Int32(3) + Int32(0), 4, 3},
        {"zero width", Int32(0) + Int32(3) + Int32(1), 0, 3},
        {"negative height", Int32(4) + Int32(-3) + Int32(1), 4, -3},
        // Two negative sides multiply to a positive count; they are no image all the same.
        {"two negative sides", Int32(-2) + Int32(-3) + Int32(1) + std::string(24, '\0'), -2, -3},
        // 1 x 2^30 pixels would be 4 GiB; the file holds 8 bytes of them.
        {"larger than the file", Int32(1) + Int32(1 << 30) + Int32(1) + std::string(8, '\0'), 1, 1 << 30},
        {"huge sides", Int32(0x7FFFFFFF) + Int32(0x7FFFFFFF) + Int32(1), 0x7FFFFFFF, 0x7FFFFFFF},
        {"one pixel short", Int32(2) + Int32(2) + Int32(1) + std::string(15, '\0'), 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CGImg32 img;
        EXPECT_FALSE(ReadRecord(c.bytes, img));
        // The sides keep the values from the header, even negative or huge ones; only the pixel
        // pointer shows the failure.
        EXPECT_EQ(img.GetWidth(), c.width);
        EXPECT_EQ(img.GetHeight(), c.height);
        EXPECT_EQ(img.GetPixels(), nullptr);
    }
}

TEST(GImg32Test, CreateAndFree)
{
    CGImg32 img;
    // Any side of zero or less is refused, and the pixel pointer stays null.
    EXPECT_FALSE(img.Create(0, 5));
    EXPECT_FALSE(img.Create(-2, -3));
    EXPECT_EQ(img.GetPixels(), nullptr);
    CGImg8 map;
    EXPECT_FALSE(map.Create(-2, -3));
    EXPECT_EQ(map.GetPixelPtr(0, 0), nullptr);
    ASSERT_TRUE(img.Create(3, 2));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(img.GetPixels()[i], 0u);
    img.SetName(u"atlas");
    // Freeing clears the pixels, the width and the name together.
    GEImg_FreePixels(&img);
    EXPECT_EQ(img.GetPixels(), nullptr);
    EXPECT_EQ(img.GetWidth(), 0);
    EXPECT_TRUE(img.GetName().IsEmpty());
}

// Allocated with new and filled over its whole area; the caller frees it with Release.
CGImg8* MakeMap(int w, int h, BYTE value)
{
    auto* map = new CGImg8;
    EXPECT_TRUE(map->Create(w, h));
    map->FillRect(nullptr, value);
    return map;
}

TEST(GImg8Test, FillRectClipsToTheMap)
{
    CGImg8 map;
    ASSERT_TRUE(map.Create(100, 100));
    // Rectangles are x, y, width, height: this one spans x -10..9, so only columns 0..9 of rows
    // 0..4 are filled.
    const SGImgRect rect{-10, 0, 20, 5};
    ASSERT_TRUE(map.FillRect(&rect, 7));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(*map.GetPixelPtr(x, y), (x < 10 && y < 5) ? 7 : 0) << x << "," << y;

    const SGImgRect outside[] = {
        {100, 0, 5, 5}, {-20, 0, 20, 5}, {0, 0, 0, 5}, {0x7FFFFFF0, 0x7FFFFFF0, 100, 100}};
    for (const SGImgRect& r : outside)
        EXPECT_FALSE(map.FillRect(&r, 9));
    EXPECT_EQ(*map.GetPixelPtr(0, 0), 7);
    // Coordinates outside 0..width-1 and 0..height-1 give a null pointer rather than a pixel.
    EXPECT_EQ(map.GetPixelPtr(100, 0), nullptr);
    EXPECT_EQ(map.GetPixelPtr(0, -1), nullptr);
}

TEST(GImg8Test, StampsSaturateAndReportTheNewShare)
{
    CGImg8* stamp = MakeMap(3, 3, 200);
    CGImg8 map;
    ASSERT_TRUE(map.Create(10, 10));
    EXPECT_FLOAT_EQ(map.AddStamp(2, 2, stamp), 1.0f);
    EXPECT_EQ(*map.GetPixelPtr(2, 2), 200);
    // Nothing of the stamp is new: 0 / 0.
    const float again = map.AddStamp(2, 2, stamp);
    EXPECT_TRUE(std::isnan(again));
    // 200 added to 200 saturates at 255 instead of wrapping to 144.
    EXPECT_EQ(*map.GetPixelPtr(4, 4), 255);

    CGImg8 half;
    ASSERT_TRUE(half.Create(3, 3));
    half.FillRect(nullptr, 100);
    EXPECT_FLOAT_EQ(half.AddStamp(0, 0, stamp), 0.5f);
    // 100 plus 200 also saturates at 255.
    EXPECT_EQ(*half.GetPixelPtr(1, 1), 255);
    stamp->Release();
}

TEST(GImg8Test, StampAtNegativeCornerUsesOnlyTheOverlap)
{
    CGImg8 stamp;
    ASSERT_TRUE(stamp.Create(3, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            *stamp.GetPixelPtr(x, y) = static_cast<BYTE>(10 * (y * 3 + x + 1));
    CGImg8 map;
    ASSERT_TRUE(map.Create(4, 4));
    // With the corner at (-1, -1), only the stamp's lower-right 2 x 2 lands: stamp (1, 1), worth
    // 10 x (1 x 3 + 1 + 1) = 50, goes to map (0, 0).
    EXPECT_FLOAT_EQ(map.AddStamp(-1, -1, &stamp), 1.0f);
    EXPECT_EQ(*map.GetPixelPtr(0, 0), 50);
    EXPECT_EQ(*map.GetPixelPtr(1, 0), 60);
    EXPECT_EQ(*map.GetPixelPtr(0, 1), 80);
    EXPECT_EQ(*map.GetPixelPtr(1, 1), 90);
    EXPECT_EQ(*map.GetPixelPtr(2, 2), 0);

    // Past the right or bottom edge, or entirely left of the map: nothing.
    EXPECT_EQ(map.AddStamp(4, 0, &stamp), 0.0f);
    EXPECT_EQ(map.AddStamp(0, 4, &stamp), 0.0f);
    EXPECT_EQ(map.AddStamp(-3, 0, &stamp), 0.0f);
    EXPECT_EQ(map.AddStamp(0, 0, nullptr), 0.0f);
    // Cut at the right and bottom edges.
    CGImg8 corner;
    ASSERT_TRUE(corner.Create(4, 4));
    // Only the stamp's top-left pixel, worth 10, fits at (3, 3) of a 4 x 4 map.
    EXPECT_FLOAT_EQ(corner.AddStamp(3, 3, &stamp), 1.0f);
    EXPECT_EQ(*corner.GetPixelPtr(3, 3), 10);
}

TEST(GImg8Test, AverageIsTheMeanShareOf255)
{
    CGImg8* full = MakeMap(7, 5, 255);
    EXPECT_FLOAT_EQ(full->GetAverage(), 1.0f);
    full->Release();
    CGImg8* empty = MakeMap(7, 5, 0);
    EXPECT_FLOAT_EQ(empty->GetAverage(), 0.0f);
    const SGImgRect top{0, 0, 7, 1};
    empty->FillRect(&top, 255);
    // One full row of 7 pixels out of 35 gives 7 / 35 = 0.2.
    EXPECT_NEAR(empty->GetAverage(), 0.2f, 1e-6);
    empty->Release();

    // Each row's share is added to the total in double precision before it is rounded to float:
    // rows of 255 and 170 give 0.8333333f, not the 0.83333337f of adding rounded shares.
    CGImg8 rows;
    ASSERT_TRUE(rows.Create(1, 2));
    *rows.GetPixelPtr(0, 0) = 255;
    *rows.GetPixelPtr(0, 1) = 170;
    EXPECT_EQ(rows.GetAverage(), static_cast<float>(1.0 + 170.0 / 255.0) / 2.0f);
    EXPECT_NE(rows.GetAverage(), (1.0f + static_cast<float>(170.0 / 255.0)) / 2.0f);
}

} // namespace
