// Image decode and BMP encode: exact pixels for PNG and BMP, close pixels for JPEG, and clean failures
// for every truncated, corrupt or oversized file.

#include "platform/ImageCodec.h"

#include <gtest/gtest.h>
#include <spng.h>
#include <turbojpeg.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Builds a PNG in memory with libspng from raw samples laid out for the given colour type and bit
// depth. Compression and filter methods stay 0, and interlace method 1 selects Adam7. Any encoder
// failure yields an empty vector, and every caller checks for that before using the result.
Bytes EncodePng(std::uint32_t width, std::uint32_t height, std::uint8_t colorType, std::uint8_t bitDepth,
                const Bytes& pixels, bool interlaced = false)
{
    spng_ctx* enc = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(enc, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{width, height, bitDepth, colorType, 0, 0, static_cast<std::uint8_t>(interlaced ? 1 : 0)};
    spng_set_ihdr(enc, &ihdr);
    Bytes file;
    if (spng_encode_image(enc, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0)
    {
        std::size_t size = 0;
        int error = 0;
        // The finished file is copied into the vector and the encoder's buffer is freed here, so
        // the returned vector holds the only copy.
        void* buffer = spng_get_png_buffer(enc, &size, &error);
        if (buffer)
        {
            const auto* p = static_cast<const std::uint8_t*>(buffer);
            file.assign(p, p + size);
            std::free(buffer);
        }
    }
    spng_ctx_free(enc);
    return file;
}

// Compresses a BGRA buffer with TurboJPEG, using a row pitch of width * 4, at the given
// subsampling and quality. Like EncodePng, it returns an empty vector on failure.
Bytes EncodeJpeg(int width, int height, const Bytes& bgra, int subsampling, int quality = 100)
{
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    Bytes file;
    if (tjCompress2(handle, bgra.data(), width, width * 4, height, TJPF_BGRA, &buffer, &size, subsampling,
                    quality, TJFLAG_ACCURATEDCT) == 0)
        file.assign(buffer, buffer + size);
    tjFree(buffer);
    tjDestroy(handle);
    return file;
}

// A test picture: smooth gradients in every channel, alpha included.
Bytes Gradient(int width, int height)
{
    // Each channel is cast to uint8, so values wrap modulo 256. In the 300-wide picture, x = 299
    // stores blue 43 and alpha (255 - 299) wrapped to 212.
    Bytes bgra(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t* p = &bgra[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x + y);
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    return bgra;
}

// Swaps bytes 0 and 2 of each 4-byte pixel, turning BGRA into the RGBA order the PNG encoder
// takes. The vector is taken by value, so the caller's buffer stays BGRA.
Bytes BgraToRgba(Bytes pixels)
{
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        std::swap(pixels[i], pixels[i + 2]);
    return pixels;
}

// Bitwise CRC-32 as PNG chunks carry it: reflected, starting from all ones, with the result
// inverted. The term 0u - (crc & 1) is all ones only when the low bit is set, so the polynomial is
// XORed in only then.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Big-endian store, the byte order of PNG fields and of the JPEG frame header.
void PutBe32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

// Rewrites the size in a PNG's header chunk, with a valid checksum, keeping the small image data.
Bytes WithPngSize(Bytes png, std::uint32_t width, std::uint32_t height)
{
    // Offsets follow the PNG layout: 8 signature bytes, then the header chunk's length at 8, its
    // type at 12, width at 16 and height at 20. The checksum at 29 covers the type plus 13 data
    // bytes, which is 17 bytes from offset 12.
    PutBe32(&png[16], width);
    PutBe32(&png[20], height);
    PutBe32(&png[29], Crc32(&png[12], 17));
    return png;
}

// Little-endian 16-bit store at a byte offset, the order of BMP header fields.
void PutLe16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutLe32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A bitmap with a 40-byte header (plus extra bytes after it for masks) and the given rows as stored.
Bytes MakeBmp(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression,
              const Bytes& extra, const Bytes& rows)
{
    // The file header is 14 bytes and the info header 40, so any masks start at 54. The fields
    // written are the pixel offset at 10, header size at 14, width at 18, height at 22, planes at
    // 26, bit count at 28 and compression at 30. A negative height reaches the file as its
    // two's-complement bits.
    Bytes b(14 + 40 + extra.size());
    b[0] = 'B';
    b[1] = 'M';
    // The pixel offset is the size before the rows are appended, so it points just past the masks;
    // three masks give 54 + 12 = 66.
    PutLe32(b, 10, static_cast<std::uint32_t>(b.size()));
    PutLe32(b, 14, 40);
    PutLe32(b, 18, static_cast<std::uint32_t>(width));
    PutLe32(b, 22, static_cast<std::uint32_t>(height));
    PutLe16(b, 26, 1);
    PutLe16(b, 28, static_cast<std::uint16_t>(bits));
    PutLe32(b, 30, compression);
    std::copy(extra.begin(), extra.end(), b.begin() + 54);
    b.insert(b.end(), rows.begin(), rows.end());
    // The total file size can only be written after the rows are appended.
    PutLe32(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

// Packs 32-bit values little-endian, the way BMP masks and 32-bit BMP pixels are stored.
Bytes Le32s(std::initializer_list<std::uint32_t> values)
{
    Bytes b(values.size() * 4);
    std::size_t at = 0;
    for (std::uint32_t v : values)
    {
        PutLe32(b, at, v);
        at += 4;
    }
    return b;
}

// A failed ASSERT here returns from this helper only, and the calling test keeps running.
void ExpectDecodes(const Bytes& file, int width, int height, const Bytes& bgra)
{
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(file.data(), file.size(), image, &error)) << error;
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    EXPECT_EQ(image.bgra, bgra);
}

// A failure must come with an error message and leave no pixels, so a caller never sees a partly
// decoded image.
void ExpectFails(const Bytes& file, const char* what)
{
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(DecodeImage(file.data(), file.size(), image, &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
    EXPECT_TRUE(image.bgra.empty()) << what;
}

} // namespace

// The PNG signature counts only when all eight bytes are present, and JPEG needs more than its
// two-byte start. Two bytes are enough for a bitmap. A null pointer gives Unknown even with a
// non-zero size.
TEST(ImageCodec, DetectsFormatBySignature)
{
    const struct
    {
        Bytes bytes;
        ImageFileFormat format;
    } cases[] = {
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, ImageFileFormat::Png},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A}, ImageFileFormat::Unknown},
        {{0xFF, 0xD8, 0xFF, 0xE0}, ImageFileFormat::Jpeg},
        {{0xFF, 0xD8}, ImageFileFormat::Unknown},
        {{'B', 'M'}, ImageFileFormat::Bmp},
        {{'G', 'I', 'F', '8', '9', 'a'}, ImageFileFormat::Unknown},
        {{}, ImageFileFormat::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectImageFormat(c.bytes.data(), c.bytes.size()), c.format);
    EXPECT_EQ(DetectImageFormat(nullptr, 8), ImageFileFormat::Unknown);
}

TEST(ImageCodec, PngDecodesExactlyWithInfo)
{
    // The picture is decoded both plain and interlaced, and each must match the BGRA source byte
    // for byte, which also checks the RGBA-to-BGRA order.
    const Bytes bgra = Gradient(300, 200);
    for (bool interlaced : {false, true})
    {
        const Bytes png =
            EncodePng(300, 200, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, BgraToRgba(bgra), interlaced);
        ASSERT_FALSE(png.empty());
        ExpectDecodes(png, 300, 200, bgra);

        // The header-only reader must report the same size and format as the full decode.
        ImageInfo info;
        ASSERT_TRUE(ReadImageInfo(png.data(), png.size(), info));
        EXPECT_EQ(info.width, 300);
        EXPECT_EQ(info.height, 200);
        EXPECT_EQ(info.format, ImageFileFormat::Png);
    }
}

TEST(ImageCodec, PngColourTypesExpandToBgra)
{
    // Two pixels each: grey 0x40 and 0xC0; grey+alpha; RGB; 16-bit grey (samples in host order, high bytes
    // kept).
    const struct
    {
        std::uint8_t colorType, depth;
        Bytes raw;
        Bytes bgra;
    } cases[] = {
        {SPNG_COLOR_TYPE_GRAYSCALE, 8, {0x40, 0xC0}, {0x40, 0x40, 0x40, 255, 0xC0, 0xC0, 0xC0, 255}},
        {SPNG_COLOR_TYPE_GRAYSCALE_ALPHA,
         8,
         {0x40, 0x10, 0xC0, 0x20},
         {0x40, 0x40, 0x40, 0x10, 0xC0, 0xC0, 0xC0, 0x20}},
        {SPNG_COLOR_TYPE_TRUECOLOR, 8, {1, 2, 3, 4, 5, 6}, {3, 2, 1, 255, 6, 5, 4, 255}},
        {SPNG_COLOR_TYPE_GRAYSCALE,
         16,
         {0x00, 0x40, 0xFF, 0xC0},
         {0x40, 0x40, 0x40, 255, 0xC0, 0xC0, 0xC0, 255}},
    };
    for (const auto& c : cases)
    {
        // Each case is one row of two pixels. Grey expands to equal blue, green and red with alpha
        // 255, and RGB bytes 1, 2, 3 come back as blue 3, green 2, red 1.
        const Bytes png = EncodePng(2, 1, c.colorType, c.depth, c.raw);
        ASSERT_FALSE(png.empty());
        ExpectDecodes(png, 2, 1, c.bgra);
    }
}

TEST(ImageCodec, JpegDecodesCloselyAndOpaque)
{
    // Flat 8x8 blocks in four colours survive a quality-100 encode almost unchanged.
    const int width = 64, height = 48;
    // The index ((x / 8) + (y / 8)) % 4 gives each 8 x 8 block one flat colour, aligned with the
    // JPEG blocks and changing diagonally. The 64 x 48 picture holds 8 x 6 blocks.
    const std::uint8_t colours[4][3] = {{200, 40, 10}, {10, 200, 40}, {40, 10, 200}, {128, 128, 128}};
    Bytes bgra(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::uint8_t* c = colours[((x / 8) + (y / 8)) % 4];
            std::uint8_t* p = &bgra[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
            p[3] = 255;
        }
    for (int subsampling : {TJSAMP_444, TJSAMP_420, TJSAMP_GRAY})
    {
        const Bytes jpeg = EncodeJpeg(width, height, bgra, subsampling);
        ASSERT_FALSE(jpeg.empty());
        DecodedImage image;
        std::string error;
        ASSERT_TRUE(DecodeImage(jpeg.data(), jpeg.size(), image, &error)) << error;
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        ASSERT_EQ(image.bgra.size(), bgra.size());
        int worst = 0;
        for (std::size_t i = 0; i < bgra.size(); i += 4)
        {
            EXPECT_EQ(image.bgra[i + 3], 255);
            // A grey encode keeps no colour, so only equal channels are checked. In this case
            // worst stays 0 and the tolerance check below passes trivially.
            if (subsampling == TJSAMP_GRAY)
            {
                EXPECT_EQ(image.bgra[i], image.bgra[i + 1]);
                EXPECT_EQ(image.bgra[i], image.bgra[i + 2]);
                continue;
            }
            // Chroma subsampling blurs the block edges; compare block centres only for 4:2:0.
            const std::size_t pixel = i / 4;
            const int x = static_cast<int>(pixel % width), y = static_cast<int>(pixel / width);
            // Keeps offsets 2 to 5 within each 8-pixel run, the central four rows and columns of
            // every block.
            if (subsampling == TJSAMP_420 && (x % 8 < 2 || x % 8 > 5 || y % 8 < 2 || y % 8 > 5))
                continue;
            for (int k = 0; k < 3; ++k)
                worst = std::max(worst, std::abs(image.bgra[i + k] - bgra[i + k]));
        }
        // The bound is per channel: no compared byte may differ from the source by more than 6.
        EXPECT_LE(worst, 6) << "subsampling " << subsampling;

        ImageInfo info;
        ASSERT_TRUE(ReadImageInfo(jpeg.data(), jpeg.size(), info));
        EXPECT_EQ(info.width, width);
        EXPECT_EQ(info.height, height);
        EXPECT_EQ(info.format, ImageFileFormat::Jpeg);
    }
}

TEST(ImageCodec, EncodedBmpReadsBackExactly)
{
    // Source rows with a pitch wider than the pixels, as a locked surface has.
    const int width = 5, height = 3;
    // The pitch is 32 bytes against 20 bytes of pixels per row, and the 0xEE filler must not
    // appear in the output.
    const std::size_t pitch = 32;
    const Bytes bgra = Gradient(width, height);
    Bytes surface(pitch * height, 0xEE);
    for (int y = 0; y < height; ++y)
        std::memcpy(&surface[y * pitch], &bgra[static_cast<std::size_t>(y) * width * 4], width * 4);

    const Bytes bmp = EncodeBmp(width, height, surface.data(), pitch);
    // 54 + 5 * 3 * 4 = 114 bytes: a 54-byte header, 4-byte pixels, no row padding and no masks.
    ASSERT_EQ(bmp.size(), 54u + width * height * 4);
    ExpectDecodes(bmp, width, height, bgra);

    ImageInfo info;
    ASSERT_TRUE(ReadImageInfo(bmp.data(), bmp.size(), info));
    EXPECT_EQ(info.width, width);
    EXPECT_EQ(info.height, height);
    EXPECT_EQ(info.format, ImageFileFormat::Bmp);
}

TEST(ImageCodec, BmpLayoutsDecode)
{
    // 3 x 2 pixels; 24-bit rows are 9 bytes padded to 12.
    const Bytes rowTop24 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0};
    const Bytes rowBottom24 = {11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0};
    // Stored bytes are blue, green, red, so 1, 2, 3 decode to blue 1, green 2, red 3, with alpha
    // 255 added.
    const Bytes expected24 = {1,  2,  3,  255, 4,  5,  6,  255, 7,  8,  9,  255,
                              11, 12, 13, 255, 14, 15, 16, 255, 17, 18, 19, 255};
    // Bottom-up files store the bottom row first. Top-down files, marked by a negative height,
    // store the top row first.
    Bytes bottomUp = rowBottom24;
    bottomUp.insert(bottomUp.end(), rowTop24.begin(), rowTop24.end());
    Bytes topDown = rowTop24;
    topDown.insert(topDown.end(), rowBottom24.begin(), rowBottom24.end());

    // 2 x 1 pixels, 32-bit.
    const Bytes zeroAlpha = {1, 2, 3, 0, 4, 5, 6, 0};
    // When every alpha byte of a 32-bit file is zero, the decoder must treat it as opaque. Once
    // any alpha byte is non-zero, alpha is kept as stored, zeros included.
    const Bytes someAlpha = {1, 2, 3, 0, 4, 5, 6, 9};
    // Bit fields: 0xAARRGGBB pixels read through explicit masks; a 5-bit field scales to 0..255.
    const Bytes fieldPixels = Le32s({0x80102030u, 0x0000001Fu});

    // With red, green and blue masks, 0x80102030 reads as red 0x10, green 0x20, blue 0x30, and
    // alpha 255 because no alpha mask is given. The alpha variant uses a 5-bit blue mask: 0x30 &
    // 0x1F = 16 of 31 scales to 0x84 (16 * 255 / 31 = 131.6, so 132), and alpha is 0x80. Its
    // second pixel has blue 31, giving 255, with alpha 0.
    const struct
    {
        const char* what;
        Bytes file;
        int width, height;
        Bytes bgra;
    } cases[] = {
        {"24-bit bottom-up", MakeBmp(3, 2, 24, 0, {}, bottomUp), 3, 2, expected24},
        {"24-bit top-down", MakeBmp(3, -2, 24, 0, {}, topDown), 3, 2, expected24},
        {"32-bit no alpha", MakeBmp(2, 1, 32, 0, {}, zeroAlpha), 2, 1, {1, 2, 3, 255, 4, 5, 6, 255}},
        {"32-bit alpha", MakeBmp(2, 1, 32, 0, {}, someAlpha), 2, 1, someAlpha},
        {"32-bit bit fields",
         MakeBmp(2, 1, 32, 3, Le32s({0x00FF0000u, 0x0000FF00u, 0x000000FFu}), fieldPixels),
         2,
         1,
         {0x30, 0x20, 0x10, 255, 0x1F, 0, 0, 255}},
        {"32-bit alpha bit fields",
         MakeBmp(2, 1, 32, 6, Le32s({0x00FF0000u, 0x0000FF00u, 0x0000001Fu, 0xFF000000u}), fieldPixels),
         2,
         1,
         {0x84, 0x20, 0x10, 0x80, 255, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectDecodes(c.file, c.width, c.height, c.bgra);
    }

    // The small header of the oldest bitmaps: 16-bit sizes, always bottom-up.
    Bytes core = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 3, 0, 2, 0, 1, 0, 24, 0};
    // The core header holds the pixel offset 26 at 10 and header size 12 at 14. It then has 16-bit
    // width 3, height 2, planes 1 and bit count 24 at 18, 20, 22 and 24, with the rows at 26.
    core.insert(core.end(), bottomUp.begin(), bottomUp.end());
    ExpectDecodes(core, 3, 2, expected24);
}

TEST(ImageCodec, EveryTruncationFails)
{
    const Bytes small = Gradient(16, 16);
    const struct
    {
        const char* what;
        Bytes file;
    } cases[] = {
        {"png", EncodePng(16, 16, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, BgraToRgba(small))},
        {"interlaced png", EncodePng(16, 16, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, BgraToRgba(small), true)},
        {"jpeg", EncodeJpeg(16, 16, small, TJSAMP_420, 90)},
        {"bmp", EncodeBmp(16, 16, small.data(), 64)},
    };
    for (const auto& c : cases)
    {
        ASSERT_FALSE(c.file.empty()) << c.what;
        // Every prefix, from empty up to one byte short, must fail, whether the cut falls in the
        // header or in the image data.
        for (std::size_t length = 0; length < c.file.size(); ++length)
        {
            const Bytes cut(c.file.begin(), c.file.begin() + static_cast<std::ptrdiff_t>(length));
            ExpectFails(cut, c.what);
            // Stops at the first failing length so one bad case does not report thousands of
            // lengths. HasFailure also sees failures from earlier cases.
            if (HasFailure())
            {
                ADD_FAILURE() << c.what << " cut to " << length << " bytes";
                return;
            }
        }
    }
}

TEST(ImageCodec, CorruptFilesFail)
{
    const Bytes small = Gradient(16, 16);
    const Bytes png = EncodePng(16, 16, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, BgraToRgba(small));
    const Bytes jpeg = EncodeJpeg(16, 16, small, TJSAMP_444, 90);
    // A pitch of 8 is exactly two pixels, so this is a 2 x 2 file of 54 + 16 bytes whose header
    // fields sit at the offsets MakeBmp writes.
    const Bytes bmp32 = EncodeBmp(2, 2, small.data(), 8);

    // The bytes are written with at(), so an offset past the end throws instead of writing out of
    // bounds.
    auto patched = [](Bytes b, std::size_t at, std::initializer_list<std::uint8_t> bytes)
    {
        for (std::uint8_t v : bytes)
            b.at(at++) = v;
        return b;
    };
    // Position of the first marker of a kind in the JPEG stream.
    auto marker = [&](std::uint8_t kind)
    {
        // The search starts after the two-byte start marker, so 0 can serve as "not found".
        for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
            if (jpeg[i] == 0xFF && jpeg[i + 1] == kind)
                return i;
        return std::size_t(0);
    };
    // In the frame header, FF C0 is followed by a 2-byte length at +2, precision at +4, height at
    // +5 and width at +7, both big-endian.
    const std::size_t sof = marker(0xC0);
    ASSERT_NE(sof, 0u);

    // "png 16 x 17" has data for only 16 rows. The bmp width bytes FE FF FF FF are -2, and height
    // 0x80000000 is the most negative 32-bit value, whose negation does not fit in 32 bits.
    const struct
    {
        const char* what;
        Bytes file;
        // Marks faults the header reader may accept. For those cases the ReadImageInfo result is
        // not checked either way.
        bool infoPasses = false;
    } cases[] = {
        {"png image data byte changed",
         patched(png, png.size() - 20, {static_cast<std::uint8_t>(png[png.size() - 20] ^ 0x55)}), true},
        {"png header checksum wrong", patched(png, 29, {0, 0, 0, 0}), true},
        {"png bit depth 3",
         [&]
         {
             // The checksum is recomputed so that the bit depth, not the checksum, is what the
             // decoder must reject.
             Bytes b = patched(png, 24, {3});
             PutBe32(&b[29], Crc32(&b[12], 17));
             return b;
         }()},
        {"png width 0", WithPngSize(png, 0, 16)},
        {"png larger than the image data", WithPngSize(png, 16, 17), true},
        {"jpeg height 0", patched(jpeg, sof + 5, {0, 0})},
        {"jpeg frame marker gone", patched(jpeg, sof + 1, {0x01})},
        {"jpeg 12-bit precision", patched(jpeg, sof + 4, {12})},
        {"bmp 16-bit", patched(bmp32, 28, {16})},
        {"bmp 8-bit", patched(bmp32, 28, {8})},
        {"bmp run-length compressed", patched(bmp32, 30, {1})},
        {"bmp two planes", patched(bmp32, 26, {2})},
        {"bmp header size 20", patched(bmp32, 14, {20})},
        {"bmp header larger than file", patched(bmp32, 14, {0xFF, 0xFF, 0, 0})},
        {"bmp pixel offset past the end", patched(bmp32, 10, {0xFF, 0xFF, 0, 0})},
        {"bmp pixel offset inside the header", patched(bmp32, 10, {20, 0, 0, 0})},
        {"bmp width 0", patched(bmp32, 18, {0, 0, 0, 0})},
        {"bmp width negative", patched(bmp32, 18, {0xFE, 0xFF, 0xFF, 0xFF})},
        {"bmp height 0", patched(bmp32, 22, {0, 0, 0, 0})},
        {"bmp height most negative", patched(bmp32, 22, {0, 0, 0, 0x80})},
        {"bmp 24-bit with bit fields",
         MakeBmp(1, 1, 24, 3, Le32s({0xFF0000u, 0xFF00u, 0xFFu}), {1, 2, 3, 0})},
        {"bmp mask with a gap", MakeBmp(1, 1, 32, 3, Le32s({0xF0F00000u, 0xFF00u, 0xFFu}), {1, 2, 3, 4})},
        {"bmp masks cut short", MakeBmp(1, 1, 32, 3, Le32s({0xFF0000u}), {})},
        {"not an image", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
    };
    for (const auto& c : cases)
    {
        ExpectFails(c.file, c.what);
        // The header-only reader refuses most header faults too; faults in the image data pass it.
        ImageInfo info;
        if (!c.infoPasses)
        {
            EXPECT_FALSE(ReadImageInfo(c.file.data(), c.file.size(), info)) << c.what;
        }
    }
}

TEST(ImageCodec, OversizedImagesAreRefused)
{
    // Headers that claim huge images over a few bytes of data: refused on the size (or on the missing
    // data) without allocating for the claim.
    const Bytes png = EncodePng(16, 16, SPNG_COLOR_TYPE_GRAYSCALE, 1, Bytes(32, 0xAA));
    // The base file is 16 x 16 at 1 bit per grey sample: 2 bytes per row, 32 bytes for 16 rows.
    ASSERT_FALSE(png.empty());
    const Bytes gray(20000, 0x80);
    const struct
    {
        const char* what;
        Bytes file;
        // The flag is the expected ReadImageInfo result. 8192 x 8192 passes the header and fails
        // only for lack of data, while 8193 on one side and every oversized bmp are refused from
        // the header alone.
        bool headerOk;
    } cases[] = {
        {"png 20000 wide", WithPngSize(png, 20000, 1), false},
        {"png 8192 square with 16 rows of data", WithPngSize(png, 8192, 8192), true},
        {"png larger than the largest texture", WithPngSize(png, 8193, 16), false},
        {"jpeg 20000 wide", EncodeJpeg(20000, 1, Bytes(20000 * 4, 0x80), TJSAMP_444, 50), false},
        {"bmp 20000 wide", MakeBmp(20000, 1, 32, 0, {}, Bytes(80000, 1)), false},
        {"bmp 16384 square with one row", MakeBmp(16384, 16384, 32, 0, {}, Bytes(65536, 1)), false},
        {"bmp largest sizes", MakeBmp(0x7FFFFFFF, 0x7FFFFFFF, 32, 0, {}, {}), false},
    };
    for (const auto& c : cases)
    {
        ASSERT_FALSE(c.file.empty()) << c.what;
        ExpectFails(c.file, c.what);
        ImageInfo info;
        EXPECT_EQ(ReadImageInfo(c.file.data(), c.file.size(), info), c.headerOk) << c.what;
    }
}

// The largest single allocation made while the watch runs, seen through the address sanitizer's
// allocation hooks (every malloc of the process, the image libraries' own included).
extern "C" __attribute__((weak)) int
__sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                          void (*freeHook)(const volatile void*));

// Records the largest single allocation between construction and destruction, not the total. The
// hooks are installed once per process through the function-local static; later watches only reset
// the record and switch it on.
class LargestAllocation
{
public:
    // The declaration is weak, so without the sanitizer the function's address is null and the
    // test skips.
    static bool Available() { return __sanitizer_install_malloc_and_free_hooks != nullptr; }
    LargestAllocation()
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
        (void)installed;
        s_largest = 0;
        s_watching = true;
    }
    ~LargestAllocation() { s_watching = false; }
    std::size_t Bytes() const { return s_largest; }

private:
    static void OnMalloc(const volatile void*, std::size_t size)
    {
        if (s_watching && size > s_largest)
            s_largest = size;
    }
    // Frees are ignored because only the peak single request matters.
    static void OnFree(const volatile void*) {}
    static inline std::atomic<bool> s_watching{false};
    static inline std::atomic<std::size_t> s_largest{0};
};

TEST(ImageCodec, NoFileMakesTheDecoderAllocateMoreThanItsDataCanHold)
{
    if (!LargestAllocation::Available())
        GTEST_SKIP() << "allocations are watched through the address sanitizer";
    const Bytes small = Gradient(16, 16);
    const Bytes interlaced =
        EncodePng(16, 16, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, Bytes(16 * 16 * 4, 0), true);
    const Bytes png = EncodePng(16, 16, SPNG_COLOR_TYPE_GRAYSCALE, 1, Bytes(32, 0xAA));
    const Bytes jpeg = EncodeJpeg(16, 16, small, TJSAMP_444, 90);
    std::size_t sof = 0;
    for (std::size_t i = 2; i + 1 < jpeg.size() && sof == 0; ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0)
            sof = i;
    ASSERT_NE(sof, 0u);
    Bytes bigJpeg = jpeg;
    // Both values are stored big-endian as 0x20 then 0x00, which is 0x2000.
    bigJpeg[sof + 5] = bigJpeg[sof + 7] = 0x20; // 8192 x 8192
    bigJpeg[sof + 6] = bigJpeg[sof + 8] = 0;
    Bytes arithmetic = bigJpeg;
    // Changes the frame marker to the arithmetic-coded sequential kind, sending the decoder down
    // another path with the same claimed size.
    arithmetic[sof + 1] = 0xC9;

    const struct
    {
        const char* what;
        Bytes file;
    } cases[] = {
        {"interlaced png claiming 4096 x 4096", WithPngSize(interlaced, 4096, 4096)},
        {"png claiming 8192 x 8192", WithPngSize(png, 8192, 8192)},
        {"jpeg claiming 8192 x 8192", bigJpeg},
        {"arithmetic-coded jpeg claiming 8192 x 8192", arithmetic},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each file stays under 1000 bytes, and the cap of 1 << 20 = 1,048,576 bytes is far below
        // what the claims would need: 8192 * 8192 * 4 = 268,435,456 and 4096 * 4096 * 4 =
        // 67,108,864.
        ASSERT_LT(c.file.size(), 1000u);
        LargestAllocation watch;
        ExpectFails(c.file, c.what);
        EXPECT_LT(watch.Bytes(), 1u << 20);
    }

    // Flat pictures compress far, and still decode.
    const Bytes flat(2048 * 2048 * 4, 0x40);
    // These 16 MiB pictures still decode, so the refusals above depend on how much data is
    // present, not on the claimed size alone. No watch is active here.
    const Bytes flatPng = EncodePng(2048, 2048, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, flat);
    ExpectDecodes(flatPng, 2048, 2048, flat);
    const Bytes flatJpeg = EncodeJpeg(2048, 2048, flat, TJSAMP_420, 75);
    DecodedImage image;
    // Lossy output is only required to decode, not to match the source.
    EXPECT_TRUE(DecodeImage(flatJpeg.data(), flatJpeg.size(), image));
}

TEST(ImageCodec, EncodeBmpRefusesBadArguments)
{
    const Bytes pixels(64, 1);
    // The pitch of 7 is less than 2 * 4, and 20000 wide is refused here just as the decoder
    // refuses it. The last call shows the smallest valid arguments succeed.
    EXPECT_TRUE(EncodeBmp(2, 2, nullptr, 8).empty());
    EXPECT_TRUE(EncodeBmp(0, 2, pixels.data(), 8).empty());
    EXPECT_TRUE(EncodeBmp(2, -1, pixels.data(), 8).empty());
    EXPECT_TRUE(EncodeBmp(2, 2, pixels.data(), 7).empty());
    EXPECT_TRUE(EncodeBmp(20000, 1, pixels.data(), 80000).empty());
    EXPECT_FALSE(EncodeBmp(2, 2, pixels.data(), 8).empty());
}
