// Textures from image files, surface copies and BMP screenshots through the D3DX functions.

#include <gtest/gtest.h>
#include <spng.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GLTestFixture.h"
#include "TempDir.h"
#include "platform/D3D9Log.h"
#include "platform/D3DX9Tex.h"
#include "platform/DxErr.h"
#include "platform/ImageCodec.h"
#include "platform/Utf16.h"

namespace
{

// An RGBA PNG whose pixel (x, y) is (x, y, x + y, 255 - x).
std::vector<std::uint8_t> MakePng(std::uint32_t width, std::uint32_t height)
{
    // Pixels are packed four bytes each in R, G, B, A order with no row padding; the size is
    // widened to size_t before the multiply.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
        {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x + y);
            // Each channel is truncated to 8 bits, so column 299 stores red 43 (299 mod 256) and
            // alpha (255 - 299) mod 256 = 212, which is 255 - 43. The tests rely on that wrap.
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    std::vector<std::uint8_t> file;
    spng_ctx* enc = spng_ctx_new(SPNG_CTX_ENCODER);
    // The encoder writes into a buffer it allocates itself instead of a stream, which
    // spng_get_png_buffer hands over below.
    spng_set_option(enc, SPNG_ENCODE_TO_BUFFER, 1);
    // 8 bits per channel, truecolour with alpha; compression, filter and interlace fields are 0,
    // so the image is not interlaced.
    spng_ihdr ihdr{width, height, 8, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0, 0, 0};
    spng_set_ihdr(enc, &ihdr);
    // Any encoder failure falls through and returns an empty vector, which every caller checks
    // with ASSERT_FALSE(empty()).
    if (spng_encode_image(enc, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0)
    {
        std::size_t size = 0;
        int error = 0;
        // The returned buffer becomes the caller's to free, so it is copied into the vector and
        // released with std::free.
        void* buffer = spng_get_png_buffer(enc, &size, &error);
        if (buffer)
        {
            file.assign(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + size);
            std::free(buffer);
        }
    }
    // The context is freed on both the success and the failure path.
    spng_ctx_free(enc);
    return file;
}

// A JPEG of one flat colour.
std::vector<std::uint8_t> MakeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // Bytes go in B, G, R, A order to match TJPF_BGRA below; JPEG stores no alpha, so the 255 only
    // fills the slot.
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < bgra.size(); i += 4)
    {
        bgra[i] = b;
        bgra[i + 1] = g;
        bgra[i + 2] = r;
        bgra[i + 3] = 255;
    }
    std::vector<std::uint8_t> file;
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The pitch is width * 4 bytes. 4:4:4 sampling keeps chroma at full resolution, and with
    // quality 95 a flat colour decodes within the ±3 the JPEG test allows.
    if (tjCompress2(handle, bgra.data(), width, width * 4, height, TJPF_BGRA, &buffer, &size, TJSAMP_444, 95,
                    0) == 0)
        file.assign(buffer, buffer + size);
    // The compressed buffer is freed and the handle destroyed whether or not compression
    // succeeded.
    tjFree(buffer);
    tjDestroy(handle);
    return file;
}

// Fixture for the D3DX texture tests; it draws on the m_device the GLTestFixture base provides.
class D3DX9TexTest : public GLTestFixture
{
protected:
    // Locks level 0 read-only and indexes by Pitch / 4, because an A8R8G8B8 texel is 4 bytes; it
    // is only meaningful for 32-bit formats. In a 512-wide texture with pitch 2048, texel (17, 9)
    // is element 9 * 512 + 17.
    D3DCOLOR TexelAt(IDirect3DTexture9* texture, UINT x, UINT y)
    {
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        const D3DCOLOR texel = static_cast<const D3DCOLOR*>(locked.pBits)[y * locked.Pitch / 4 + x];
        texture->UnlockRect(0);
        return texel;
    }

    // Held for the fixture's lifetime so D3D9 log lines are captured while each test runs; tests
    // read them through the static D3D9LogCapture::Lines().
    D3D9LogCapture m_log;
};

TEST_F(D3DX9TexTest, PngLoadsPaddedToPowersOfTwoWithTheImageAtTheTopLeft)
{
    const std::vector<std::uint8_t> png = MakePng(300, 200);
    ASSERT_FALSE(png.empty());
    IDirect3DTexture9* texture = nullptr;
    D3DXIMAGE_INFO info{};
    // With D3DX_DEFAULT width and height, 300 x 200 is rounded up to the next powers of two, 512 x
    // 256. The linear filter does not stretch the image; it stays at its own size.
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(m_device, png.data(), static_cast<UINT>(png.size()),
                                                  D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8,
                                                  D3DPOOL_MANAGED, D3DX_FILTER_LINEAR, D3DX_FILTER_NONE, 0,
                                                  &info, nullptr, &texture),
              D3D_OK);
    // info describes the source file, not the texture, so it keeps 300 x 200 and the file format.
    EXPECT_EQ(info.Width, 300u);
    EXPECT_EQ(info.Height, 200u);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_PNG);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 512u);
    EXPECT_EQ(desc.Height, 256u);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    // Unscaled at the top-left, transparent black beyond.
    EXPECT_EQ(TexelAt(texture, 0, 0), D3DCOLOR_ARGB(255, 0, 0, 0));
    // Pixel (17, 9) was written as red 17, green 9, blue 26 and alpha 238, and arrives unchanged
    // because nothing is scaled.
    EXPECT_EQ(TexelAt(texture, 17, 9), D3DCOLOR_ARGB(255 - 17, 17, 9, 26));
    // The last image pixel: blue is 498 & 0xFF = 242, and red and alpha carry the 8-bit wrap of
    // column 299.
    EXPECT_EQ(TexelAt(texture, 299, 199), D3DCOLOR_ARGB(255 - 43, 43, 199, (299 + 199) & 0xFF));
    // Column 300 and row 200 are the first texels past the image, and must be transparent black
    // (0).
    EXPECT_EQ(TexelAt(texture, 300, 10), 0u);
    EXPECT_EQ(TexelAt(texture, 10, 200), 0u);
    texture->Release();

    // An explicit size is kept; without a filter the image is cropped to it.
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(
                  m_device, png.data(), static_cast<UINT>(png.size()), 100, 50, 1, 0, D3DFMT_A8R8G8B8,
                  D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, nullptr, nullptr, &texture),
              D3D_OK);
    texture->GetLevelDesc(0, &desc);
    // An explicit 100 x 50 is neither rounded up to a power of two nor scaled to; with
    // D3DX_FILTER_NONE only the top-left corner of the image is copied.
    EXPECT_EQ(desc.Width, 100u);
    EXPECT_EQ(desc.Height, 50u);
    // Texel (99, 49) still holds the source pixel at the same coordinates: blue 99 + 49 = 148.
    EXPECT_EQ(TexelAt(texture, 99, 49), D3DCOLOR_ARGB(255 - 99, 99, 49, 148));
    texture->Release();
}

TEST_F(D3DX9TexTest, JpegDecodesAndDrawsItsColour)
{
    const std::vector<std::uint8_t> jpeg = MakeJpeg(40, 24, 200, 100, 50);
    ASSERT_FALSE(jpeg.empty());
    IDirect3DTexture9* texture = nullptr;
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(m_device, jpeg.data(), static_cast<UINT>(jpeg.size()),
                                                  D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8,
                                                  D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0,
                                                  &info, nullptr, &texture),
              D3D_OK);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_JPG);
    EXPECT_EQ(info.Width, 40u);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    // The 40 x 24 JPEG goes into a 64 x 32 texture by the same power-of-two rounding.
    EXPECT_EQ(desc.Width, 64u);
    EXPECT_EQ(desc.Height, 32u);
    const D3DCOLOR texel = TexelAt(texture, 20, 12);
    // Each channel is compared with a tolerance of 3, because JPEG is lossy.
    EXPECT_NEAR(static_cast<int>((texel >> 16) & 0xFF), 200, 3);
    EXPECT_NEAR(static_cast<int>((texel >> 8) & 0xFF), 100, 3);
    EXPECT_NEAR(static_cast<int>(texel & 0xFF), 50, 3);
    // JPEG carries no alpha, so the decoded texel must be fully opaque.
    EXPECT_EQ(texel >> 24, 255u);
    texture->Release();
}

TEST_F(D3DX9TexTest, CorruptFilesFailCleanlyWithALogLine)
{
    std::vector<std::uint8_t> png = MakePng(32, 32);
    std::vector<std::uint8_t> jpeg = MakeJpeg(32, 32, 1, 2, 3);
    std::vector<std::vector<std::uint8_t>> bad;
    // Four broken inputs: a PNG cut at half its length, a JPEG cut at a third, a PNG damaged past
    // its header, and text that is no image format at all.
    bad.push_back(std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
    bad.push_back(std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 3)));
    std::vector<std::uint8_t> scrambled = png;
    // Starting at byte 40 keeps the 8-byte PNG signature and the 25-byte header chunk intact, so
    // the file is still recognised as PNG and the failure has to come from decoding.
    for (std::size_t i = 40; i < scrambled.size(); i += 7)
        scrambled[i] ^= 0x5A;
    bad.push_back(scrambled);
    bad.push_back({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    for (const std::vector<std::uint8_t>& file : bad)
    {
        // A non-null value in the out pointer shows that a failed call writes nullptr into it
        // rather than leaving it as it was.
        IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(1);
        // The capture is cleared for each input, so the count below means exactly one log line per
        // failed load.
        D3D9LogCapture::Lines().clear();
        EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(m_device, file.data(), static_cast<UINT>(file.size()),
                                                      D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8,
                                                      D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0,
                                                      nullptr, nullptr, &texture),
                  D3DXERR_INVALIDDATA);
        EXPECT_EQ(texture, nullptr);
        EXPECT_EQ(D3D9LogCapture::Lines().size(), 1u);
    }
    // The error code also has its own name in the DxErr string table.
    EXPECT_EQ(Utf16ToUtf8(DXGetErrorStringW(D3DXERR_INVALIDDATA)), "D3DXERR_INVALIDDATA");
}

TEST_F(D3DX9TexTest, ImageInfoFromFileAndErrorTexts)
{
    TempDir dir;
    const std::vector<std::uint8_t> png = MakePng(300, 200);
    // The file is written as Pictures/Room.png, but it is looked up below with backslashes and
    // different letter case. Resolution therefore has to accept both.
    ASSERT_TRUE(dir.Write("Pictures/Room.png", png.data(), png.size()));
    D3DXIMAGE_INFO info{};
    // Separators and letter case as the game's data names them.
    const std::u16string name = Utf8ToUtf16(dir.Str() + "\\pictures\\ROOM.PNG");
    ASSERT_EQ(D3DXGetImageInfoFromFileW(name.c_str(), &info), D3D_OK);
    EXPECT_EQ(info.Width, 300u);
    EXPECT_EQ(info.Height, 200u);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_PNG);
    const std::u16string missing = Utf8ToUtf16(dir.Str() + "/none.png");
    // For a missing file only failure is required; the exact code is not checked.
    EXPECT_TRUE(FAILED(D3DXGetImageInfoFromFileW(missing.c_str(), &info)));

    struct Case
    {
        HRESULT hr;
        const char* name;
    };
    // Each code maps to its symbolic name, and a code not in the table gives "Unknown". Every
    // description must be longer than 5 UTF-16 units.
    const Case cases[] = {{D3D_OK, "S_OK"},
                          {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
                          {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET"},
                          {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
                          {D3DERR_DEVICEREMOVED, "D3DERR_DEVICEREMOVED"},
                          {D3DERR_DRIVERINTERNALERROR, "D3DERR_DRIVERINTERNALERROR"},
                          {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
                          {E_FAIL, "E_FAIL"},
                          {0x12345678, "Unknown"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Utf16ToUtf8(DXGetErrorStringW(c.hr)), c.name);
        EXPECT_GT(Utf16Length(DXGetErrorDescriptionW(c.hr)), 5u);
    }
    // The numeric values of the device error codes are pinned exactly, since callers may compare
    // raw HRESULTs.
    EXPECT_EQ(static_cast<DWORD>(D3DERR_DEVICELOST), 0x88760868u);
    EXPECT_EQ(static_cast<DWORD>(D3DERR_DEVICENOTRESET), 0x88760869u);
    EXPECT_EQ(static_cast<DWORD>(D3DERR_INVALIDCALL), 0x8876086Cu);
    EXPECT_EQ(static_cast<DWORD>(D3DERR_DEVICEREMOVED), 0x88760870u);
}

// Fill callback: ignores the coordinate and texel size, and unpacks the D3DCOLOR passed through
// data into 0..1 floats in r, g, b, a order. For 0x80FF8000 that is (1, 128/255, 0, 128/255).
void FillOrange(D3DXVECTOR4* out, const D3DXVECTOR2* coord, const D3DXVECTOR2* texelSize, LPVOID data)
{
    const D3DCOLOR c = *static_cast<const D3DCOLOR*>(data);
    *out = {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, (c >> 24) / 255.0f};
}

TEST_F(D3DX9TexTest, CreateFillAndLoadSurfaces)
{
    IDirect3DTexture9* texture = nullptr;
    // D3DXCreateTexture keeps an explicit 300 x 200 instead of rounding it to powers of two as
    // loading from a file does.
    ASSERT_EQ(D3DXCreateTexture(m_device, 300, 200, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3D_OK);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 300u); // explicit sizes are kept
    EXPECT_EQ(desc.Height, 200u);
    D3DCOLOR colour = 0x80FF8000;
    ASSERT_EQ(D3DXFillTexture(texture, FillOrange, &colour), D3D_OK);
    // The last texel reads back the exact colour, so the byte-to-float-to-byte conversion of
    // 128/255 returns 0x80.
    EXPECT_EQ(TexelAt(texture, 299, 199), 0x80FF8000u);

    // From memory into a rectangle of an A8 surface: the source rectangle starts at (2, 1), is cropped
    // to the destination without a filter, and converted to alpha only.
    IDirect3DTexture9* alpha = nullptr;
    ASSERT_EQ(D3DXCreateTexture(m_device, 8, 8, 1, 0, D3DFMT_A8, D3DPOOL_MANAGED, &alpha), D3D_OK);
    // A 10 x 10 A8 image whose byte at (column, row) is row * 10 + column, so each value names its
    // source position.
    std::vector<BYTE> map(10 * 10);
    for (int i = 0; i < 100; ++i)
        map[i] = static_cast<BYTE>(i);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(alpha->GetSurfaceLevel(0, &surface), D3D_OK);
    // The source rectangle is 8 x 9 from (2, 1) and the destination is 4 x 4 at the origin.
    // Without a filter, only the top-left 4 x 4 of the source rectangle is copied.
    const RECT src{2, 1, 10, 10};
    const RECT dst{0, 0, 4, 4};
    // The source pitch is 10 bytes, one A8 row of the map.
    ASSERT_EQ(D3DXLoadSurfaceFromMemory(surface, nullptr, &dst, map.data(), D3DFMT_A8, 10, nullptr, &src,
                                        D3DX_FILTER_NONE, 0),
              D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(alpha->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    const BYTE* texels = static_cast<const BYTE*>(locked.pBits);
    // Destination (0, 0) takes source (2, 1) = 1 * 10 + 2 = 12, and (3, 3) takes (5, 4) = 45.
    EXPECT_EQ(texels[0], 12);
    EXPECT_EQ(texels[3 * locked.Pitch + 3], 45);
    // Column 4 is outside the destination rectangle, so the freshly created texture's 0 is left
    // there.
    EXPECT_EQ(texels[4], 0); // outside the destination rectangle
    alpha->UnlockRect(0);
    // A source rectangle whose row size overflows 32 bits is wider than any pitch.
    const RECT huge{0, 0, 0x40000001, 1};
    EXPECT_EQ(D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, map.data(), D3DFMT_A8R8G8B8, 4, nullptr,
                                        &huge, D3DX_FILTER_NONE, 0),
              D3DERR_INVALIDCALL);

    // Surface to smaller surface without a filter: a crop of the top-left corner.
    IDirect3DTexture9* small = nullptr;
    ASSERT_EQ(D3DXCreateTexture(m_device, 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &small), D3D_OK);
    IDirect3DSurface9* from = nullptr;
    IDirect3DSurface9* to = nullptr;
    texture->GetSurfaceLevel(0, &from);
    small->GetSurfaceLevel(0, &to);
    // The 300 x 200 surface goes into a 4 x 4 one with no filter, which is a crop. Every source
    // texel is orange, so (3, 3) must be too.
    ASSERT_EQ(D3DXLoadSurfaceFromSurface(to, nullptr, nullptr, from, nullptr, nullptr, D3DX_FILTER_NONE, 0),
              D3D_OK);
    EXPECT_EQ(TexelAt(small, 3, 3), 0x80FF8000u);
    from->Release();
    to->Release();
    surface->Release();
    small->Release();
    alpha->Release();
    texture->Release();
    EXPECT_EQ(D3DXGetDriverLevel(m_device), 900u);
}

TEST_F(D3DX9TexTest, BmpScreenshotHasTheFramesPixels)
{
    // A quad covering pixels 100 to 299 across and 50 to 149 down is drawn on black and presented
    // before the back buffer is read.
    ClearTo(0xFF000000);
    SetSpriteStates(nullptr);
    ASSERT_EQ(DrawSnappedQuad(100, 50, 300, 150, 0, 0xFF20A0E0), D3D_OK);
    ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    // As the renderer saves a screenshot: copy the back buffer into a texture, save its level 0.
    IDirect3DSurface9* back = nullptr;
    ASSERT_EQ(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    D3DSURFACE_DESC desc{};
    back->GetDesc(&desc);
    IDirect3DTexture9* copy = nullptr;
    // The copy texture takes the back buffer's own size and format, so the surface copy needs no
    // conversion or scaling.
    ASSERT_EQ(D3DXCreateTexture(m_device, desc.Width, desc.Height, 1, 0, desc.Format, D3DPOOL_MANAGED, &copy),
              D3D_OK);
    IDirect3DSurface9* level = nullptr;
    copy->GetSurfaceLevel(0, &level);
    ASSERT_EQ(
        D3DXLoadSurfaceFromSurface(level, nullptr, nullptr, back, nullptr, nullptr, D3DX_FILTER_NONE, 0),
        D3D_OK);
    TempDir dir;
    const std::u16string file = Utf8ToUtf16(dir.Str() + "/screenshot_2024_1_2_3_4_5_6.bmp");
    ASSERT_EQ(D3DXSaveSurfaceToFileW(file.c_str(), D3DXIFF_BMP, level, nullptr, nullptr), D3D_OK);
    // Saving as PNG is refused with D3DERR_INVALIDCALL; the directory count at the end shows that
    // the refusal leaves no file behind.
    EXPECT_EQ(D3DXSaveSurfaceToFileW(file.c_str(), D3DXIFF_PNG, level, nullptr, nullptr), D3DERR_INVALIDCALL);
    level->Release();
    copy->Release();
    back->Release();

    const std::string bytes = dir.Read("screenshot_2024_1_2_3_4_5_6.bmp");
    DecodedImage image;
    ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), image));
    // The back buffer is expected to be 800 x 600, and the lambda below indexes rows of 800
    // pixels.
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 600);
    auto at = [&](int x, int y)
    {
        const std::uint8_t* p = &image.bgra[(static_cast<std::size_t>(y) * 800 + x) * 4];
        // DecodeImage stores pixels as B, G, R, A bytes; they are repacked into a D3DCOLOR for
        // comparison.
        return D3DCOLOR_ARGB(p[3], p[2], p[1], p[0]);
    };
    EXPECT_EQ(at(100, 50), 0xFF20A0E0u);
    EXPECT_EQ(at(299, 149), 0xFF20A0E0u);
    // (300, 150) is just past both far edges of the quad and (99, 50) just left of it, so both
    // must still be the clear colour.
    EXPECT_EQ(at(300, 150), 0xFF000000u);
    EXPECT_EQ(at(99, 50), 0xFF000000u);
    // Nothing but the file itself is left in the folder.
    int files = 0;
    // Every directory entry is counted, so any temporary file left by either save would fail the
    // test.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

} // namespace
