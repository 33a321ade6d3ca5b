// PNG (libspng), JPEG (TurboJPEG) and BMP (our own reader and writer) to and from 32-bit B, G, R, A
// pixels. Every reader bounds the image size before it allocates and answers false with a reason for
// anything malformed or cut short.

#include "platform/ImageCodec.h"

#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/D3D9Format.h"

namespace
{

// Largest side decoded: the device's largest texture.
constexpr std::uint32_t kMaxDimension = D3D9_MAX_TEXTURE_SIDE;
// Largest side encoded: the largest back buffer.
constexpr std::uint32_t kMaxEncodedDimension = 16384;

// A deflate stream cannot expand more than 1032:1 (a 258-byte match in two bits); a few bytes more
// for the shortest streams.
constexpr std::uint64_t kDeflateMaxRatio = 1032;
// Huffman-coded JPEG data holds at least one bit for every 8 x 8 block of its largest component (a
// DC code), whatever else it holds: at most 512 pixels a byte.
constexpr std::uint64_t kJpegMaxPixelsPerByte = 512;

// Stores the reason only when the caller asked for one, and always answers false, so callers can
// write "return Fail(...)".
bool Fail(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    return false;
}

// Takes 64-bit sides so that callers can pass clamped negatives or wide header values without
// truncation. Zero on either side is refused before the size limit is checked.
bool CheckDimensions(const char* format, std::uint64_t width, std::uint64_t height, std::string* error)
{
    if (width == 0 || height == 0)
        return Fail(error, std::string(format) + ": empty image");
    if (width > kMaxDimension || height > kMaxDimension)
        return Fail(error, std::string(format) + ": image of " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels is larger than " +
                               std::to_string(kMaxDimension) + " x " + std::to_string(kMaxDimension));
    return true;
}

// Little-endian, as BMP headers store their fields.
std::uint16_t ReadU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Little-endian writers for the BMP headers that EncodeBmp builds.
void PutU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// ---------------------------------------------------------------------------------------------------
// PNG

struct SpngDeleter
{
    // Lets unique_ptr free the spng context on every return path of the PNG functions.
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngPtr = std::unique_ptr<spng_ctx, SpngDeleter>;

bool PngFail(std::string* error, int code)
{
    return Fail(error, std::string("PNG: ") + spng_strerror(code));
}

// A decoder context over the buffer with the header read and checked.
SpngPtr OpenPng(const void* data, std::size_t size, spng_ihdr& ihdr, std::string* error)
{
    // A flags value of 0 makes a decoding context.
    SpngPtr ctx(spng_ctx_new(0));
    if (!ctx)
    {
        Fail(error, "PNG: out of memory");
        return nullptr;
    }
    // Metadata chunks are small in any real file; refuse huge ones instead of caching them.
    spng_set_chunk_limits(ctx.get(), 16u << 20, 32u << 20);
    // spng then refuses an oversized header itself; CheckDimensions below also refuses zero sides
    // and words the message the same way as the other formats.
    spng_set_image_limits(ctx.get(), kMaxDimension, kMaxDimension);
    // Each step runs only if the one before it succeeded, so the first failing spng code is the
    // one reported.
    int ret = spng_set_png_buffer(ctx.get(), data, size);
    if (ret == 0)
        ret = spng_get_ihdr(ctx.get(), &ihdr);
    if (ret != 0)
    {
        PngFail(error, ret);
        return nullptr;
    }
    if (!CheckDimensions("PNG", ihdr.width, ihdr.height, error))
        return nullptr;
    return ctx;
}

// Walks the chunk lengths up to the end chunk: a file cut anywhere, even inside its last checksum, has
// no complete end chunk.
bool PngHasEndChunk(const std::uint8_t* p, std::size_t size)
{
    // Starts past the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type, the data and
    // a 4-byte checksum: 12 + length bytes. For example, a 13-byte IHDR spans bytes 8 to 32, so
    // the next chunk starts at 33.
    std::size_t at = 8;
    while (size - at >= 12)
    {
        const std::uint32_t length =
            (static_cast<std::uint32_t>(p[at]) << 24) | (p[at + 1] << 16) | (p[at + 2] << 8) | p[at + 3];
        // The loop condition keeps size - at at 12 or more, so this subtraction cannot wrap. A
        // chunk whose data and checksum would pass the end stops the walk.
        if (length > size - at - 12)
            return false;
        // Reached only after the length check passed, so all 12 bytes of the empty IEND chunk,
        // checksum included, are in the buffer.
        if (std::memcmp(p + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

// The bytes of all image data chunks (0 when the chunk walk runs off the file).
std::uint64_t PngImageDataBytes(const std::uint8_t* p, std::size_t size)
{
    // This is the same walk as PngHasEndChunk. A chunk that does not fit ends the sum, so only the
    // complete IDAT chunks before it are counted. The total is 64-bit, so many large lengths
    // cannot overflow it.
    std::uint64_t total = 0;
    std::size_t at = 8;
    while (size - at >= 12)
    {
        const std::uint32_t length =
            (static_cast<std::uint32_t>(p[at]) << 24) | (p[at + 1] << 16) | (p[at + 2] << 8) | p[at + 3];
        if (length > size - at - 12)
            break;
        if (std::memcmp(p + at + 4, "IDAT", 4) == 0)
            total += length;
        at += 12 + static_cast<std::size_t>(length);
    }
    return total;
}

// Bits of one pixel as the file stores it.
int PngBitsPerPixel(const spng_ihdr& ihdr)
{
    // Bits per pixel are channels times bit depth. For example, 8-bit RGBA gives 32 and 16-bit
    // grey with alpha gives 32. For a palette image, the bit depth is the width of the index.
    switch (ihdr.color_type)
    {
    case SPNG_COLOR_TYPE_TRUECOLOR:
        return 3 * ihdr.bit_depth;
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
        return 2 * ihdr.bit_depth;
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
        return 4 * ihdr.bit_depth;
    default: // grey, palette
        return ihdr.bit_depth;
    }
}

bool DecodePng(const void* data, std::size_t size, DecodedImage& image, std::string* error)
{
    spng_ihdr ihdr{};
    SpngPtr ctx = OpenPng(data, size, ihdr, error);
    if (!ctx)
        return false;
    // The image data inflates to at least the bits of every pixel: a file whose data cannot hold them
    // is refused before anything is allocated for its claim.
    const std::uint64_t dataBytes = PngImageDataBytes(static_cast<const std::uint8_t*>(data), size);
    // For example, 1000 x 1000 truecolour at 8 bits is 3,000,000 bytes. That needs (dataBytes + 1)
    // * 1032 >= 3,000,000, so at least 2906 bytes of IDAT. The per-row filter bytes are left out,
    // which keeps the floor below the real inflated size.
    const std::uint64_t pixelBytes =
        static_cast<std::uint64_t>(ihdr.width) * ihdr.height * PngBitsPerPixel(ihdr) / 8;
    if (pixelBytes > (dataBytes + 1) * kDeflateMaxRatio)
        return Fail(error, "PNG: " + std::to_string(dataBytes) + " bytes of image data cannot hold " +
                               std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) + " pixels");

    // The output is always 4 bytes a pixel, whatever the file stores, because spng converts to
    // RGBA8.
    const std::size_t rowBytes = static_cast<std::size_t>(ihdr.width) * 4;
    const std::size_t total = rowBytes * ihdr.height;
    // A null buffer with SPNG_DECODE_PROGRESSIVE only starts decoding; the rows then come one by
    // one from spng_decode_row. SPNG_DECODE_TRNS turns a tRNS chunk into alpha.
    int ret =
        spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
    if (ret != 0)
        return PngFail(error, ret);

    std::vector<std::uint8_t> pixels;
    if (ihdr.interlace_method != 0)
        pixels.resize(total); // interlace passes revisit every row
    for (;;)
    {
        spng_row_info row{};
        // The loop ends on the first nonzero code from either call; only SPNG_EOI counts as
        // reaching the last row.
        ret = spng_get_row_info(ctx.get(), &row);
        if (ret != 0)
            break;
        const std::size_t offset = static_cast<std::size_t>(row.row_num) * rowBytes;
        // The buffer grows to the largest of double its size, the end of this row and 4 MiB,
        // capped at total. For example, with 16384-byte rows, the first grow gives 4 MiB (256
        // rows), and row 256 grows it to 8 MiB.
        if (offset + rowBytes > pixels.size())
        {
            // Rows arrive in order: grow with the data actually decoded, so that a small file that
            // claims a huge image fails before its full size is ever allocated.
            const std::size_t want = std::min(
                total, std::max({pixels.size() * 2, offset + rowBytes, static_cast<std::size_t>(4u << 20)}));
            // Reserving exactly want first keeps resize from rounding the capacity up past it.
            // resize zero-fills the new bytes.
            pixels.reserve(want);
            pixels.resize(want);
        }
        ret = spng_decode_row(ctx.get(), pixels.data() + offset, rowBytes);
        if (ret != 0)
            break;
    }
    if (ret != SPNG_EOI)
        return PngFail(error, ret);
    // The chunks after the image data, up to the end marker: a file cut after its pixels is bad too.
    ret = spng_decode_chunks(ctx.get());
    // Reads and checks every chunk up to IEND through spng, after the pixel rows.
    if (ret != 0)
        return PngFail(error, ret);
    // The buffer reaches total only when a row near the end was decoded, so a shorter size means
    // fewer rows came than the header claims.
    if (pixels.size() != total)
        return Fail(error, "PNG: image data ended early");
    // Checks the raw bytes apart from spng: the IEND chunk, checksum included, must be complete in
    // the buffer.
    if (!PngHasEndChunk(static_cast<const std::uint8_t*>(data), size))
        return Fail(error, "PNG: file cut short after the image data");

    // Swaps the first and third bytes of every pixel, turning RGBA into the B, G, R, A layout that
    // callers get.
    for (std::size_t i = 0; i < total; i += 4)
        std::swap(pixels[i], pixels[i + 2]);
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    image.bgra = std::move(pixels);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// JPEG

struct TjDeleter
{
    // Lets unique_ptr release the TurboJPEG handle on every return path.
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjPtr = std::unique_ptr<void, TjDeleter>;

// A null handle means tjInitDecompress failed, so there is no handle to ask for an error string.
bool JpegFail(std::string* error, tjhandle handle)
{
    return Fail(error,
                std::string("JPEG: ") + (handle ? tjGetErrorStr2(handle) : "cannot start the decoder"));
}

struct JpegHeader
{
    int width = 0;
    int height = 0;
    int colorspace = 0;
};

bool ReadJpegHeader(tjhandle handle, const void* data, std::size_t size, JpegHeader& header,
                    std::string* error)
{
    int subsampling = 0;
    if (tjDecompressHeader3(handle, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size),
                            &header.width, &header.height, &subsampling, &header.colorspace) != 0)
        return JpegFail(error, handle);
    // Negative sides are clamped to 0 before widening, so they fail as an empty image rather than
    // wrapping to huge values.
    return CheckDimensions("JPEG", static_cast<std::uint64_t>(std::max(header.width, 0)),
                           static_cast<std::uint64_t>(std::max(header.height, 0)), error);
}

// The frame marker's code (0xC0 to 0xCF, not 0xC4, 0xC8 or 0xCC), 0 when the markers before the
// first scan hold none.
int JpegFrameMarker(const std::uint8_t* p, std::size_t size)
{
    // Starts past the FF D8 start marker. Each segment is FF, a code and a big-endian length that
    // counts its own two bytes, so the next marker sits 2 + length bytes on. The walk stops where
    // a byte that is not FF appears.
    std::size_t at = 2;
    while (at + 4 <= size && p[at] == 0xFF)
    {
        const std::uint8_t marker = p[at + 1];
        if (marker == 0xFF)
        {
            ++at; // fill byte
            continue;
        }
        // C4, C8 and CC in this range hold tables or are reserved, not frames.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker;
        // Start of scan: no frame marker came before the image data.
        if (marker == 0xDA)
            return 0;
        at += 2 + ((static_cast<std::size_t>(p[at + 2]) << 8) | p[at + 3]);
    }
    return 0;
}

bool DecodeJpeg(const void* data, std::size_t size, DecodedImage& image, std::string* error)
{
    TjPtr handle(tjInitDecompress());
    if (!handle)
        return JpegFail(error, nullptr);
    JpegHeader header;
    if (!ReadJpegHeader(handle.get(), data, size, header, error))
        return false;
    // Arithmetic coding has no such floor of bits per block as Huffman coding: not decoded.
    const int frame = JpegFrameMarker(static_cast<const std::uint8_t*>(data), size);
    // C0 (baseline) through C7 pass, and so does 0 (no frame found), which TurboJPEG then judges.
    // C9 to CF are the arithmetic-coded frames.
    if (frame >= 0xC9)
        return Fail(error, "JPEG: arithmetic-coded files are not supported");
    // For example, 1000 x 1000 is 1,000,000 pixels, which needs at least 1954 bytes, since 1953 *
    // 512 is 999,936.
    if (static_cast<std::uint64_t>(header.width) * header.height > size * kJpegMaxPixelsPerByte)
        return Fail(error, "JPEG: " + std::to_string(size) + " bytes cannot hold " +
                               std::to_string(header.width) + " x " + std::to_string(header.height) +
                               " pixels");

    // TurboJPEG decodes CMYK and YCCK files as CMYK pixels; the loop below turns them into B, G,
    // R, A.
    const bool cmyk = header.colorspace == TJCS_CMYK || header.colorspace == TJCS_YCCK;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(header.width) * header.height * 4);
    // Warnings (a file cut short, corrupt entropy data) fail the decode instead of leaving grey blocks;
    // the scan limit guards against progressive files built to take forever.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    // For other files it writes B, G, R, A directly, at a pitch of width * 4 bytes, into the
    // buffer that is returned.
    if (tjDecompress2(handle.get(), static_cast<const unsigned char*>(data), static_cast<unsigned long>(size),
                      pixels.data(), header.width, header.width * 4, header.height,
                      cmyk ? TJPF_CMYK : TJPF_BGRA, flags) != 0)
        return JpegFail(error, handle.get());

    if (cmyk)
    {
        // Decoded CMYK is stored inverted (as written by the usual tools): each channel times K.
        for (std::size_t i = 0; i < pixels.size(); i += 4)
        {
            // With inverted values, a stored C is already red's intensity, so red = C * K / 255,
            // rounded. For example, C = 128 and K = 255 give red 128. Alpha is always opaque.
            const unsigned c = pixels[i], m = pixels[i + 1], y = pixels[i + 2], k = pixels[i + 3];
            pixels[i] = static_cast<std::uint8_t>((y * k + 127) / 255);
            pixels[i + 1] = static_cast<std::uint8_t>((m * k + 127) / 255);
            pixels[i + 2] = static_cast<std::uint8_t>((c * k + 127) / 255);
            pixels[i + 3] = 255;
        }
    }
    image.width = header.width;
    image.height = header.height;
    image.bgra = std::move(pixels);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// BMP

constexpr std::size_t kBmpFileHeader = 14;
// BITMAPINFOHEADER and later headers are 40 bytes or more; the 12-byte core header is parsed
// apart.
constexpr std::size_t kBmpInfoHeader = 40;
constexpr std::uint32_t kBiRgb = 0;
// BI_BITFIELDS means three masks and BI_ALPHABITFIELDS means four, as the compression field states
// them.
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;

// One colour channel of a 32-bit bit-field pixel: where it sits and how wide it is.
struct BmpChannel
{
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // A zero mask marks an absent channel, which Extract answers with its default. For example,
    // 0x00FF0000 gives shift 16 and bits 8, and is contiguous. 0x00F0F000 shifts to 0xF0F, which
    // is not 0xFF, so it fails. The 32-bit case avoids shifting 1u by 32.
    bool Set(std::uint32_t m)
    {
        mask = m;
        if (m == 0)
            return true;
        shift = std::countr_zero(m);
        bits = std::popcount(m);
        return (m >> shift) == (bits == 32 ? 0xFFFFFFFFu : ((1u << bits) - 1)); // contiguous bits only
    }

    // Channels of 8 bits or more keep their top 8. Narrower ones are scaled to 0 to 255 with
    // rounding. For example, the 5-bit values 31 and 16 give 255 and 132.
    std::uint8_t Extract(std::uint32_t pixel, std::uint8_t absent) const
    {
        if (mask == 0)
            return absent;
        const std::uint64_t value = (pixel & mask) >> shift;
        if (bits >= 8)
            return static_cast<std::uint8_t>(value >> (bits - 8));
        const std::uint64_t maxValue = (1ull << bits) - 1;
        return static_cast<std::uint8_t>((value * 255 + maxValue / 2) / maxValue);
    }
};

// After ParseBmp succeeds, width and height are positive and within the limit. stride is one row
// rounded up to 4 bytes, and every row up to the last lies inside the file.
struct BmpLayout
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    bool bitfields = false;
    BmpChannel red, green, blue, alpha;
    std::size_t pixelOffset = 0;
    std::size_t stride = 0;
};

// Checks the file without allocating anything, so both ReadImageInfo and DecodeBmp rely on it.
bool ParseBmp(const std::uint8_t* p, std::size_t size, BmpLayout& layout, std::string* error)
{
    // Needs 18 bytes: the 14-byte file header plus the info header's size field.
    if (size < kBmpFileHeader + 4 || p[0] != 'B' || p[1] != 'M')
        return Fail(error, "BMP: file too short or not a bitmap");
    const std::uint32_t pixelOffset = ReadU32(p + 10);
    const std::uint32_t headerSize = ReadU32(p + kBmpFileHeader);
    // The file is at least 18 bytes, so this cannot wrap. Once it passes, every field read from h
    // below lies inside the file.
    if (headerSize > size - kBmpFileHeader)
        return Fail(error, "BMP: header cut short");
    const std::uint8_t* h = p + kBmpFileHeader;

    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, compression = kBiRgb;
    // The core header has 16-bit unsigned sides and no compression field.
    if (headerSize == 12)
    {
        width = ReadU16(h + 4);
        height = ReadU16(h + 6);
        planes = ReadU16(h + 8);
        layout.bitsPerPixel = ReadU16(h + 10);
    }
    else if (headerSize >= kBmpInfoHeader)
    {
        // Sides are signed 32-bit here; a negative height means the rows are stored top-down.
        width = static_cast<std::int32_t>(ReadU32(h + 4));
        height = static_cast<std::int32_t>(ReadU32(h + 8));
        planes = ReadU16(h + 12);
        layout.bitsPerPixel = ReadU16(h + 14);
        compression = ReadU32(h + 16);
    }
    else
        return Fail(error, "BMP: unknown header size " + std::to_string(headerSize));

    if (planes != 1)
        return Fail(error, "BMP: plane count is not 1");
    if (layout.bitsPerPixel != 24 && layout.bitsPerPixel != 32)
        return Fail(error, "BMP: " + std::to_string(layout.bitsPerPixel) + "-bit pixels are not supported");
    layout.topDown = height < 0;
    if (layout.topDown && headerSize == 12)
        return Fail(error, "BMP: bad height");
    // The height is 64-bit, so negating the smallest 32-bit value cannot overflow. A negative
    // width becomes 0 and fails as an empty image.
    if (!CheckDimensions("BMP", static_cast<std::uint64_t>(std::max<std::int64_t>(width, 0)),
                         static_cast<std::uint64_t>(height < 0 ? -height : height), error))
        return false;
    layout.width = static_cast<std::uint32_t>(width);
    layout.height = static_cast<std::uint32_t>(height < 0 ? -height : height);

    // Tracks the end of the headers and masks; the pixel data may not start before it.
    std::size_t headersEnd = kBmpFileHeader + headerSize;
    if (compression == kBiBitfields || compression == kBiAlphaBitfields)
    {
        if (layout.bitsPerPixel != 32)
            return Fail(error, "BMP: bit fields need 32-bit pixels");
        // The masks follow a 40-byte header; larger headers hold them inside.
        const std::size_t maskCount = compression == kBiAlphaBitfields ? 4 : 3;
        // The masks follow the first 40 bytes of the header, whether that is inside a larger
        // header or just after a 40-byte one.
        const std::uint8_t* masks = h + kBmpInfoHeader;
        if (headerSize == kBmpInfoHeader)
        {
            // headersEnd is at most size here, so the subtraction cannot wrap.
            if (size - headersEnd < maskCount * 4)
                return Fail(error, "BMP: colour masks cut short");
            headersEnd += maskCount * 4;
        }
        else if (headerSize < kBmpInfoHeader + maskCount * 4)
            return Fail(error, "BMP: header too small for its colour masks");
        // For example, a 108-byte header with BI_BITFIELDS still yields an alpha mask from its
        // fourth slot, because headers of 56 bytes or more hold one.
        const bool hasAlpha = maskCount == 4 || headerSize >= kBmpInfoHeader + 16;
        if (!layout.red.Set(ReadU32(masks)) || !layout.green.Set(ReadU32(masks + 4)) ||
            !layout.blue.Set(ReadU32(masks + 8)) || !layout.alpha.Set(hasAlpha ? ReadU32(masks + 12) : 0))
            return Fail(error, "BMP: colour mask with gaps");
        layout.bitfields = true;
    }
    else if (compression != kBiRgb)
        return Fail(error, "BMP: compressed bitmaps are not supported");

    // Keeps the pixels from overlapping the headers or masks and from starting past the end of the
    // file.
    if (pixelOffset < headersEnd || pixelOffset > size)
        return Fail(error, "BMP: pixel data offset out of the file");
    layout.pixelOffset = pixelOffset;
    // For example, width 5 at 24 bits is 15 bytes a row and a stride of 16. Height 3 then needs 16
    // * 2 + 15 = 47 bytes.
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(layout.width) * (layout.bitsPerPixel / 8);
    layout.stride = static_cast<std::size_t>((rowBytes + 3) & ~std::uint64_t(3));
    // The last row's padding may be missing; everything before it must be there.
    const std::uint64_t needed = static_cast<std::uint64_t>(layout.stride) * (layout.height - 1) + rowBytes;
    // pixelOffset is at most size, so the subtraction cannot wrap.
    if (needed > size - pixelOffset)
        return Fail(error, "BMP: pixel data cut short");
    return true;
}

bool DecodeBmp(const std::uint8_t* p, std::size_t size, DecodedImage& image, std::string* error)
{
    BmpLayout layout;
    if (!ParseBmp(p, size, layout, error))
        return false;
    const std::size_t width = layout.width;
    std::vector<std::uint8_t> pixels(width * layout.height * 4);
    bool anyAlpha = false;
    for (std::size_t y = 0; y < layout.height; ++y)
    {
        // Bottom-up files store the image's last row first, so output row y reads file row height
        // - 1 - y.
        const std::size_t sourceRow = layout.topDown ? y : layout.height - 1 - y;
        const std::uint8_t* src = p + layout.pixelOffset + sourceRow * layout.stride;
        std::uint8_t* dst = pixels.data() + y * width * 4;
        for (std::size_t x = 0; x < width; ++x, dst += 4)
        {
            if (layout.bitsPerPixel == 24)
            {
                // 24-bit pixels are stored as B, G, R already; alpha is opaque.
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                dst[3] = 255;
                src += 3;
                continue;
            }
            if (layout.bitfields)
            {
                // A missing colour channel reads as 0 and a missing alpha channel as 255.
                const std::uint32_t v = ReadU32(src);
                dst[0] = layout.blue.Extract(v, 0);
                dst[1] = layout.green.Extract(v, 0);
                dst[2] = layout.red.Extract(v, 0);
                dst[3] = layout.alpha.Extract(v, 255);
            }
            else
            {
                // Plain 32-bit pixels are copied as they are. The loop notes whether any fourth
                // byte is nonzero, for the opaque fix below.
                std::memcpy(dst, src, 4);
                anyAlpha = anyAlpha || src[3] != 0;
            }
            src += 4;
        }
    }
    // A plain 32-bit bitmap whose fourth bytes are all zero was written without alpha: opaque.
    if (layout.bitsPerPixel == 32 && !layout.bitfields && !anyAlpha)
    {
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;
    }
    image.width = static_cast<int>(layout.width);
    image.height = static_cast<int>(layout.height);
    image.bgra = std::move(pixels);
    return true;
}

} // namespace

// Looks at the leading signature only. A 'BM' pair is enough to choose BMP; ParseBmp checks the
// rest. A null pointer answers Unknown.
ImageFileFormat DetectImageFormat(const void* data, std::size_t size)
{
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (!p)
        return ImageFileFormat::Unknown;
    if (size >= 8 && std::memcmp(p, kPng, 8) == 0)
        return ImageFileFormat::Png;
    if (size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF)
        return ImageFileFormat::Jpeg;
    if (size >= 2 && p[0] == 'B' && p[1] == 'M')
        return ImageFileFormat::Bmp;
    return ImageFileFormat::Unknown;
}

bool ReadImageInfo(const void* data, std::size_t size, ImageInfo& info, std::string* error)
{
    // Reset first, so a failure leaves zero sizes and Unknown.
    info = ImageInfo{};
    switch (DetectImageFormat(data, size))
    {
    case ImageFileFormat::Png:
    {
        spng_ihdr ihdr{};
        // Reads only the header chunk; the context is freed at the end of this scope.
        if (!OpenPng(data, size, ihdr, error))
            return false;
        info.width = static_cast<int>(ihdr.width);
        info.height = static_cast<int>(ihdr.height);
        info.format = ImageFileFormat::Png;
        return true;
    }
    case ImageFileFormat::Jpeg:
    {
        // Only the header is read here. The frame-marker and size checks of DecodeJpeg are not
        // made, so a file can report its size here and still fail to decode.
        TjPtr handle(tjInitDecompress());
        if (!handle)
            return JpegFail(error, nullptr);
        JpegHeader header;
        if (!ReadJpegHeader(handle.get(), data, size, header, error))
            return false;
        info.width = header.width;
        info.height = header.height;
        info.format = ImageFileFormat::Jpeg;
        return true;
    }
    case ImageFileFormat::Bmp:
    {
        BmpLayout layout;
        if (!ParseBmp(static_cast<const std::uint8_t*>(data), size, layout, error))
            return false;
        info.width = static_cast<int>(layout.width);
        info.height = static_cast<int>(layout.height);
        info.format = ImageFileFormat::Bmp;
        return true;
    }
    case ImageFileFormat::Unknown:
        break;
    }
    return Fail(error, "not a PNG, JPEG or BMP file");
}

bool DecodeImage(const void* data, std::size_t size, DecodedImage& image, std::string* error)
{
    // Reset first, so a failure leaves an empty image.
    image = DecodedImage{};
    switch (DetectImageFormat(data, size))
    {
    case ImageFileFormat::Png:
        return DecodePng(data, size, image, error);
    case ImageFileFormat::Jpeg:
        return DecodeJpeg(data, size, image, error);
    case ImageFileFormat::Bmp:
        return DecodeBmp(static_cast<const std::uint8_t*>(data), size, image, error);
    case ImageFileFormat::Unknown:
        break;
    }
    return Fail(error, "not a PNG, JPEG or BMP file");
}

// Writes a 32-bit uncompressed bottom-up BMP with 54 bytes of headers, which ParseBmp accepts. Bad
// input gives an empty vector. pitch lets the source rows carry padding.
std::vector<std::uint8_t> EncodeBmp(int width, int height, const std::uint8_t* bgra, std::size_t pitch)
{
    if (!bgra || width <= 0 || height <= 0 || static_cast<std::uint32_t>(width) > kMaxEncodedDimension ||
        static_cast<std::uint32_t>(height) > kMaxEncodedDimension ||
        pitch < static_cast<std::size_t>(width) * 4)
        return {};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t imageBytes = rowBytes * static_cast<std::size_t>(height);
    const std::size_t headers = kBmpFileHeader + kBmpInfoHeader;
    // The size fields are 32-bit. At the largest size allowed, 16384 x 16384 x 4 bytes plus the
    // headers still fits.
    if (imageBytes + headers > UINT32_MAX)
        return {};

    // The vector starts zeroed, so the header fields not set below stay 0.
    std::vector<std::uint8_t> file(headers + imageBytes);
    std::uint8_t* p = file.data();
    p[0] = 'B';
    p[1] = 'M';
    PutU32(p + 2, static_cast<std::uint32_t>(file.size()));
    PutU32(p + 10, static_cast<std::uint32_t>(headers));
    std::uint8_t* h = p + kBmpFileHeader;
    PutU32(h, kBmpInfoHeader);
    PutU32(h + 4, static_cast<std::uint32_t>(width));
    PutU32(h + 8, static_cast<std::uint32_t>(height)); // positive: rows bottom-up
    PutU16(h + 12, 1);
    PutU16(h + 14, 32);
    PutU32(h + 16, kBiRgb);
    PutU32(h + 20, static_cast<std::uint32_t>(imageBytes));
    PutU32(h + 24, 2835); // 72 dots per inch
    PutU32(h + 28, 2835);
    // Source row y goes to file row height - 1 - y, as a positive height requires. The fourth byte
    // is written as given; DecodeBmp reads all-zero fourth bytes as opaque.
    for (int y = 0; y < height; ++y)
        std::memcpy(p + headers + static_cast<std::size_t>(height - 1 - y) * rowBytes,
                    bgra + static_cast<std::size_t>(y) * pitch, rowBytes);
    return file;
}
