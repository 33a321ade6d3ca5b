// The D3DX texture and surface functions, on the device's surfaces and the image codecs.

#include "platform/D3DX9Tex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/D3D9Format.h"
#include "platform/D3D9Log.h"
#include "platform/ImageCodec.h"
#include "platform/PathResolver.h"
#include "platform/TestFileTrace.h"
#include "platform/Utf16.h"

namespace
{

// Image files larger than this are not read.
constexpr long long kMaxImageFileBytes = 256LL * 1024 * 1024;

// Pixels as B, G, R, A bytes, rows top-down without padding.
struct Pixels
{
    int width = 0;
    int height = 0;
    // Holds width * height * 4 bytes.
    std::vector<std::uint8_t> bgra;
};

// Smallest power of two not below the value, for example 300 gives 512 and 0 gives 1. It stops at
// 0x80000000, so the shift never overflows.
UINT NextPowerOfTwo(UINT value)
{
    UINT p = 1;
    while (p < value && p < 0x80000000u)
        p <<= 1;
    return p;
}

// Reads a rectangle of memory in a device format into B, G, R, A pixels.
void ReadPixels(const std::uint8_t* src, UINT pitch, D3DFORMAT format, int width, int height, Pixels& out)
{
    out.width = width;
    out.height = height;
    out.bgra.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
    {
        const std::uint8_t* row = src + static_cast<std::size_t>(y) * pitch;
        std::uint8_t* to = out.bgra.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, to += 4)
        {
            // An alpha-only pixel fills just the alpha byte, so blue, green and red stay 0 from
            // the assign above.
            if (format == D3DFMT_A8)
            {
                to[3] = row[x];
                continue;
            }
            // The four-byte formats are copied as they lie in memory. A format without alpha gets
            // its fourth byte set to opaque.
            std::memcpy(to, row + x * 4, 4);
            if (format == D3DFMT_X8R8G8B8)
                to[3] = 0xFF;
        }
    }
}

// Writes B, G, R, A pixels into memory of a device format.
// One row of B, G, R, A pixels into a surface row of the given format.
void WriteRow(const std::uint8_t* from, int count, std::uint8_t* to, D3DFORMAT format)
{
    if (format != D3DFMT_A8)
    {
        // Four-byte formats take the B, G, R, A bytes as they are. The alpha-only format keeps
        // just each pixel's alpha byte.
        std::memcpy(to, from, static_cast<std::size_t>(count) * 4);
        return;
    }
    for (int x = 0; x < count; ++x)
        to[x] = from[x * 4 + 3];
}

// The pixels into a locked surface area of width x height: unscaled from the top-left corner, the
// part the pixels do not cover transparent black.
void WritePixels(const Pixels& in, int width, int height, std::uint8_t* dest, UINT pitch, D3DFORMAT format)
{
    // `width` and the pitch describe the surface area, not the pixels. Wider or taller pixels are
    // cut off at the area's edges.
    const std::size_t pixelBytes = format == D3DFMT_A8 ? 1 : 4;
    const int w = std::min(width, in.width);
    for (int y = 0; y < height; ++y)
    {
        std::uint8_t* row = dest + static_cast<std::size_t>(y) * pitch;
        const int covered = y < in.height ? w : 0;
        if (covered > 0)
            WriteRow(in.bgra.data() + static_cast<std::size_t>(y) * in.width * 4, covered, row, format);
        // For example, an area 8 wide with 5-wide pixels copies 5 pixels per row and zeroes 3.
        // Rows below the pixels are zeroed whole.
        std::memset(row + covered * pixelBytes, 0, (width - covered) * pixelBytes);
    }
}

void ApplyColorKey(Pixels& pixels, D3DCOLOR colorKey)
{
    // A key of 0 means no colour key.
    if (colorKey == 0)
        return;
    // The key's bytes are taken low byte first, which matches the B, G, R, A order of the pixels.
    // For example, 0xFFFF00FF becomes FF, 00, FF, FF, an opaque magenta. Only exact matches, alpha
    // included, become transparent black.
    const std::uint8_t key[4] = {
        static_cast<std::uint8_t>(colorKey), static_cast<std::uint8_t>(colorKey >> 8),
        static_cast<std::uint8_t>(colorKey >> 16), static_cast<std::uint8_t>(colorKey >> 24)};
    for (std::size_t i = 0; i < pixels.bgra.size(); i += 4)
        if (std::memcmp(&pixels.bgra[i], key, 4) == 0)
            std::memset(&pixels.bgra[i], 0, 4);
}

// The source brought to the destination size by the filter.
Pixels Resample(const Pixels& src, int width, int height, DWORD filter)
{
    Pixels out;
    out.width = width;
    out.height = height;
    out.bgra.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // The low byte of the filter chooses the method. Every scaling type other than point uses
    // bilinear sampling below.
    const DWORD type = filter & 0xFF;
    if (type == D3DX_FILTER_NONE || (src.width == width && src.height == height))
    {
        // Unscaled from the top-left corner; beyond the source stays transparent black.
        const int w = std::min(width, src.width);
        const int h = std::min(height, src.height);
        for (int y = 0; y < h; ++y)
            std::memcpy(out.bgra.data() + static_cast<std::size_t>(y) * width * 4,
                        src.bgra.data() + static_cast<std::size_t>(y) * src.width * 4,
                        static_cast<std::size_t>(w) * 4);
        return out;
    }
    // Scale factors map each destination pixel's centre to a source position.
    const double sx = static_cast<double>(src.width) / width;
    const double sy = static_cast<double>(src.height) / height;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t* to = out.bgra.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            if (type == D3DX_FILTER_POINT)
            {
                // Point sampling takes the source pixel under the destination pixel's centre. For
                // example, going from 4 to 2 wide gives sx 2, and x 0 reads source pixel 1 while x
                // 1 reads pixel 3.
                const int px = std::min(src.width - 1, static_cast<int>((x + 0.5) * sx));
                const int py = std::min(src.height - 1, static_cast<int>((y + 0.5) * sy));
                std::memcpy(to, src.bgra.data() + (static_cast<std::size_t>(py) * src.width + px) * 4, 4);
                continue;
            }
            // The centre is shifted by half a pixel and clamped to the edges, so border pixels
            // repeat. For example, going from 2 to 4 wide, x 1 gives fx 0.25: 75% of pixel 0 and
            // 25% of pixel 1.
            const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, static_cast<double>(src.width - 1));
            const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, static_cast<double>(src.height - 1));
            const int x0 = static_cast<int>(fx);
            const int y0 = static_cast<int>(fy);
            const int x1 = std::min(x0 + 1, src.width - 1);
            const int y1 = std::min(y0 + 1, src.height - 1);
            const double ax = fx - x0;
            const double ay = fy - y0;
            for (int c = 0; c < 4; ++c)
            {
                auto at = [&](int px, int py) {
                    return static_cast<double>(
                        src.bgra[(static_cast<std::size_t>(py) * src.width + px) * 4 + c]);
                };
                const double top = at(x0, y0) * (1 - ax) + at(x1, y0) * ax;
                const double bottom = at(x0, y1) * (1 - ax) + at(x1, y1) * ax;
                to[c] = static_cast<std::uint8_t>(std::lround(top * (1 - ay) + bottom * ay));
            }
        }
    }
    return out;
}

// Half the size (at least 1 x 1), each texel the mean of the 2 x 2 above it.
Pixels HalveBox(const Pixels& src, int width, int height)
{
    Pixels out;
    out.width = width;
    out.height = height;
    out.bgra.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
            {
                int sum = 0;
                int n = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                    {
                        // Coordinates past the last row or column are clamped, so odd sizes reuse
                        // the edge pixels. n is always 4, and (sum + 2) / 4 rounds the mean to the
                        // nearest value.
                        const int px = std::min(src.width - 1, x * 2 + dx);
                        const int py = std::min(src.height - 1, y * 2 + dy);
                        sum += src.bgra[(static_cast<std::size_t>(py) * src.width + px) * 4 + c];
                        ++n;
                    }
                out.bgra[(static_cast<std::size_t>(y) * width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + n / 2) / n);
            }
    return out;
}

// The description of a surface in a format the layer stores and the rectangle of it to use (null: all
// of it); false for another format or a rectangle that does not fit.
bool SurfaceArea(LPDIRECT3DSURFACE9 surface, const RECT* rect, D3DSURFACE_DESC& desc, RECT& area)
{
    // A bytes-per-pixel of 0 marks a format the layer cannot read or write.
    if (FAILED(surface->GetDesc(&desc)) || GLFormat_BytesPerPixel(desc.Format) == 0)
        return false;
    if (rect && !GLRect_IsInside(*rect, desc.Width, desc.Height))
        return false;
    area = rect ? *rect : RECT{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    return true;
}

// Reads a rectangle of a surface (null: all of it) into B, G, R, A pixels and gives the surface's
// format; D3DERR_INVALIDCALL when the surface has another format, the rectangle does not fit or the
// surface does not lock.
HRESULT ReadSurface(LPDIRECT3DSURFACE9 surface, const RECT* rect, Pixels& pixels, D3DFORMAT& format)
{
    D3DSURFACE_DESC desc{};
    RECT r{};
    if (!SurfaceArea(surface, rect, desc, r))
        return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked{};
    // Only the chosen area is locked, so the pitch and bits refer to that area's top-left corner.
    if (FAILED(surface->LockRect(&locked, &r, D3DLOCK_READONLY)))
        return D3DERR_INVALIDCALL;
    ReadPixels(static_cast<const std::uint8_t*>(locked.pBits), static_cast<UINT>(locked.Pitch), desc.Format,
               r.right - r.left, r.bottom - r.top, pixels);
    // The format is set only on success. Earlier returns leave the caller's value unchanged.
    surface->UnlockRect();
    format = desc.Format;
    return D3D_OK;
}

// Writes pixels into a rectangle of a surface (null: all of it), brought to its size by the filter.
HRESULT StorePixels(LPDIRECT3DSURFACE9 dest, const RECT* destRect, const Pixels& src, DWORD filter)
{
    D3DSURFACE_DESC desc{};
    RECT r{};
    if (!SurfaceArea(dest, destRect, desc, r))
        return D3DERR_INVALIDCALL;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // Pixels stored unscaled go straight into the surface; only a scaling filter needs a copy.
    const bool unscaled = (filter & 0xFF) == D3DX_FILTER_NONE || (src.width == width && src.height == height);
    // The filtered copy is made before the lock, so the surface is held locked only while the
    // bytes are written.
    const Pixels fitted = unscaled ? Pixels{} : Resample(src, width, height, filter);
    D3DLOCKED_RECT locked{};
    if (FAILED(dest->LockRect(&locked, &r, 0)))
        return D3DERR_INVALIDCALL;
    WritePixels(unscaled ? src : fitted, width, height, static_cast<std::uint8_t*>(locked.pBits),
                static_cast<UINT>(locked.Pitch), desc.Format);
    dest->UnlockRect();
    return D3D_OK;
}

bool ReadWholeFile(LPCWSTR file, std::vector<std::uint8_t>& bytes, std::string& path)
{
    if (!file)
        return false;
    // The resolved path is returned even when the read fails, so callers can log it.
    path = ResolvePath(file);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    TestFileTrace_Opened(path);
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    // Empty files and files over the size limit are rejected, as are files whose size or start
    // cannot be found. A short read also fails.
    ok = ok && size > 0 && size <= kMaxImageFileBytes && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok)
    {
        bytes.resize(static_cast<std::size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    return ok;
}

// Any codec format other than JPEG or PNG is reported as BMP.
D3DXIMAGE_FILEFORMAT FileFormatOf(ImageFileFormat format)
{
    switch (format)
    {
    case ImageFileFormat::Jpeg:
        return D3DXIFF_JPG;
    case ImageFileFormat::Png:
        return D3DXIFF_PNG;
    default:
        return D3DXIFF_BMP;
    }
}

// The info always has a single level of depth 1. A JPEG is reported without alpha.
void FillInfo(int width, int height, ImageFileFormat format, D3DXIMAGE_INFO& info)
{
    info = D3DXIMAGE_INFO{};
    info.Width = static_cast<UINT>(width);
    info.Height = static_cast<UINT>(height);
    info.Depth = 1;
    info.MipLevels = 1;
    info.Format = format == ImageFileFormat::Jpeg ? D3DFMT_X8R8G8B8 : D3DFMT_A8R8G8B8;
    info.ResourceType = D3DRTYPE_TEXTURE;
    info.ImageFileFormat = FileFormatOf(format);
}

bool WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // The bytes go to a temporary file next to the target, which is synced and then renamed over
    // the target. A failed write therefore leaves the old file in place, and the temporary file is
    // removed.
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    // write may store fewer bytes than asked, so the loop continues from where it stopped. A zero
    // or error result ends it, and the size check below then fails.
    while (written < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

HRESULT D3DXCreateTextureFromFileInMemoryEx(LPDIRECT3DDEVICE9 device, LPCVOID srcData, UINT srcDataSize,
                                            UINT width, UINT height, UINT mipLevels, DWORD usage,
                                            D3DFORMAT format, D3DPOOL pool, DWORD filter, DWORD mipFilter,
                                            D3DCOLOR colorKey, D3DXIMAGE_INFO* srcInfo, PALETTEENTRY* palette,
                                            LPDIRECT3DTEXTURE9* texture)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (!device || !srcData || srcDataSize == 0)
        return D3DERR_INVALIDCALL;
    DecodedImage image;
    std::string error;
    if (!DecodeImage(srcData, srcDataSize, image, &error))
    {
        D3D9Log_Print("D3DXCreateTextureFromFileInMemoryEx: the image cannot be read (%s)", error.c_str());
        return D3DXERR_INVALIDDATA;
    }
    // The detected file format sets the default texture format and the reported image info.
    const ImageFileFormat fileFormat = DetectImageFormat(srcData, srcDataSize);
    const UINT imageWidth = static_cast<UINT>(image.width);
    const UINT imageHeight = static_cast<UINT>(image.height);
    // The default size pads to powers of two and never scales the image.
    const bool padded = (width == 0 || width == D3DX_DEFAULT) && (height == 0 || height == D3DX_DEFAULT);
    if (width == 0 || width == D3DX_DEFAULT)
        width = NextPowerOfTwo(imageWidth);
    else if (width == D3DX_DEFAULT_NONPOW2)
        width = imageWidth;
    if (height == 0 || height == D3DX_DEFAULT)
        height = NextPowerOfTwo(imageHeight);
    else if (height == D3DX_DEFAULT_NONPOW2)
        height = imageHeight;
    // A mip count of 0 asks CreateTexture for the full chain down to 1 x 1.
    if (mipLevels == D3DX_DEFAULT)
        mipLevels = 0;
    if (format == D3DFMT_UNKNOWN || static_cast<DWORD>(format) == D3DX_DEFAULT)
        format = fileFormat == ImageFileFormat::Jpeg ? D3DFMT_X8R8G8B8 : D3DFMT_A8R8G8B8;

    IDirect3DTexture9* created = nullptr;
    HRESULT hr = device->CreateTexture(width, height, mipLevels, usage, format, pool, &created, nullptr);
    if (FAILED(hr))
        return hr;

    Pixels level;
    level.width = image.width;
    level.height = image.height;
    level.bgra = std::move(image.bgra);
    ApplyColorKey(level, colorKey);
    // Padding relies on the NONE filter, which writes the image unscaled and zero-fills the rest.
    const DWORD levelFilter = padded ? D3DX_FILTER_NONE : filter;
    // The loop stops at the first failure. The whole texture is then released, so the caller never
    // gets a partly filled one.
    for (UINT i = 0; i < created->GetLevelCount() && SUCCEEDED(hr); ++i)
    {
        D3DSURFACE_DESC desc{};
        created->GetLevelDesc(i, &desc);
        IDirect3DSurface9* surface = nullptr;
        hr = created->GetSurfaceLevel(i, &surface);
        if (FAILED(hr))
            break;
        if (i == 0)
        {
            hr = StorePixels(surface, nullptr, level, levelFilter);
            // The smaller levels are made from what level 0 holds.
            if (created->GetLevelCount() > 1)
                level =
                    Resample(level, static_cast<int>(desc.Width), static_cast<int>(desc.Height), levelFilter);
        }
        else
        {
            // Each smaller level is the box-filtered half of the level before it. It is written
            // unscaled because it already has the level's size.
            level = HalveBox(level, static_cast<int>(desc.Width), static_cast<int>(desc.Height));
            hr = StorePixels(surface, nullptr, level, D3DX_FILTER_NONE);
        }
        surface->Release();
    }
    if (FAILED(hr))
    {
        created->Release();
        return hr;
    }
    if (srcInfo)
        FillInfo(static_cast<int>(imageWidth), static_cast<int>(imageHeight), fileFormat, *srcInfo);
    *texture = created;
    return D3D_OK;
}

HRESULT D3DXCreateTexture(LPDIRECT3DDEVICE9 device, UINT width, UINT height, UINT mipLevels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, LPDIRECT3DTEXTURE9* texture)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (!device)
        return D3DERR_INVALIDCALL;
    // A size of 0 or D3DX_DEFAULT becomes 256. A mip count left to the default becomes 0, the full
    // chain.
    if (width == 0 || width == D3DX_DEFAULT)
        width = 256;
    if (height == 0 || height == D3DX_DEFAULT)
        height = 256;
    if (mipLevels == D3DX_DEFAULT)
        mipLevels = 0;
    if (format == D3DFMT_UNKNOWN || static_cast<DWORD>(format) == D3DX_DEFAULT)
        format = D3DFMT_A8R8G8B8;
    return device->CreateTexture(width, height, mipLevels, usage, format, pool, texture, nullptr);
}

HRESULT D3DXFillTexture(LPDIRECT3DTEXTURE9 texture, LPD3DXFILL2D function, LPVOID data)
{
    if (!texture || !function)
        return D3DERR_INVALIDCALL;
    // Fills every level in turn. A level with an unreadable format or a failed lock stops the
    // fill, and the levels before it stay filled.
    for (UINT i = 0; i < texture->GetLevelCount(); ++i)
    {
        D3DSURFACE_DESC desc{};
        texture->GetLevelDesc(i, &desc);
        const UINT bpp = GLFormat_BytesPerPixel(desc.Format);
        D3DLOCKED_RECT locked{};
        if (bpp == 0 || FAILED(texture->LockRect(i, &locked, nullptr, 0)))
            return D3DERR_INVALIDCALL;
        // The callback gets each texel's centre in 0..1 coordinates and the size of one texel. For
        // example, on a 4-wide level, x 0 gets 0.125.
        const D3DXVECTOR2 texelSize{1.0f / static_cast<float>(desc.Width),
                                    1.0f / static_cast<float>(desc.Height)};
        for (UINT y = 0; y < desc.Height; ++y)
        {
            std::uint8_t* row =
                static_cast<std::uint8_t*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch;
            for (UINT x = 0; x < desc.Width; ++x)
            {
                const D3DXVECTOR2 coord{(static_cast<float>(x) + 0.5f) * texelSize.x,
                                        (static_cast<float>(y) + 0.5f) * texelSize.y};
                D3DXVECTOR4 value{0, 0, 0, 0};
                function(&value, &coord, &texelSize, data);
                // Each channel is clamped to 0..1 and scaled to 0..255 with rounding, so 0.5 gives
                // 128.
                auto byte = [](float v)
                { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
                // One-byte formats take only w. Any other format is written as four bytes, with x,
                // y, z, w going to R, G, B, A in the B, G, R, A byte order.
                if (bpp == 1)
                {
                    row[x] = byte(value.w);
                    continue;
                }
                std::uint8_t* texel = row + x * 4;
                texel[0] = byte(value.z);
                texel[1] = byte(value.y);
                texel[2] = byte(value.x);
                texel[3] = byte(value.w);
            }
        }
        texture->UnlockRect(i);
    }
    return D3D_OK;
}

HRESULT D3DXGetImageInfoFromFileW(LPCWSTR srcFile, D3DXIMAGE_INFO* srcInfo)
{
    if (!srcFile || !srcInfo)
        return D3DERR_INVALIDCALL;
    std::vector<std::uint8_t> bytes;
    std::string path;
    // Any failure to read the file, including a file that is too large or empty, is reported as
    // D3DERR_NOTFOUND.
    if (!ReadWholeFile(srcFile, bytes, path))
        return D3DERR_NOTFOUND;
    ImageInfo info;
    std::string error;
    // Only the header needs to be read to get the size and format. The pixels are not decoded.
    if (!ReadImageInfo(bytes.data(), bytes.size(), info, &error))
    {
        D3D9Log_Print("D3DXGetImageInfoFromFileW: \"%s\" is not a readable image (%s)", path.c_str(),
                      error.c_str());
        return D3DXERR_INVALIDDATA;
    }
    FillInfo(info.width, info.height, info.format, *srcInfo);
    return D3D_OK;
}

HRESULT D3DXLoadSurfaceFromMemory(LPDIRECT3DSURFACE9 destSurface, const PALETTEENTRY* destPalette,
                                  const RECT* destRect, LPCVOID srcMemory, D3DFORMAT srcFormat, UINT srcPitch,
                                  const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter,
                                  D3DCOLOR colorKey)
{
    // A source rectangle is required, since it gives the size of the memory image.
    if (!destSurface || !srcMemory || !srcRect || GLFormat_BytesPerPixel(srcFormat) == 0)
        return D3DERR_INVALIDCALL;
    const RECT& r = *srcRect;
    // The pitch must cover the rectangle's right edge. For example, an A8R8G8B8 rectangle of 2..6
    // needs a pitch of at least 24.
    if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom ||
        srcPitch < static_cast<std::uint64_t>(r.right) * GLFormat_BytesPerPixel(srcFormat))
        return D3DERR_INVALIDCALL;
    Pixels pixels;
    // Points at the rectangle's top-left pixel. For example, with a rectangle at left 2, top 1, a
    // pitch of 32 and 4-byte pixels, it starts 40 bytes in and reads 4 x 2 pixels.
    const std::uint8_t* first = static_cast<const std::uint8_t*>(srcMemory) +
                                static_cast<std::size_t>(r.top) * srcPitch +
                                static_cast<std::size_t>(r.left) * GLFormat_BytesPerPixel(srcFormat);
    ReadPixels(first, srcPitch, srcFormat, r.right - r.left, r.bottom - r.top, pixels);
    ApplyColorKey(pixels, colorKey);
    return StorePixels(destSurface, destRect, pixels, filter);
}

HRESULT D3DXLoadSurfaceFromSurface(LPDIRECT3DSURFACE9 destSurface, const PALETTEENTRY* destPalette,
                                   const RECT* destRect, LPDIRECT3DSURFACE9 srcSurface,
                                   const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter,
                                   D3DCOLOR colorKey)
{
    if (!destSurface || !srcSurface)
        return D3DERR_INVALIDCALL;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    Pixels pixels;
    // The source area is copied out before the destination is locked, and the colour key is
    // applied to that copy.
    if (FAILED(ReadSurface(srcSurface, srcRect, pixels, format)))
        return D3DERR_INVALIDCALL;
    ApplyColorKey(pixels, colorKey);
    return StorePixels(destSurface, destRect, pixels, filter);
}

HRESULT D3DXSaveSurfaceToFileW(LPCWSTR destFile, D3DXIMAGE_FILEFORMAT destFormat,
                               LPDIRECT3DSURFACE9 srcSurface, const PALETTEENTRY* srcPalette,
                               const RECT* srcRect)
{
    if (!destFile || !srcSurface)
        return D3DERR_INVALIDCALL;
    // Only BMP is written. Any other format is refused before the surface is read.
    if (destFormat != D3DXIFF_BMP)
    {
        D3D9Log_Print("D3DXSaveSurfaceToFileW: only BMP files are written (format %u asked)",
                      static_cast<unsigned>(destFormat));
        return D3DERR_INVALIDCALL;
    }
    D3DFORMAT format = D3DFMT_UNKNOWN;
    Pixels pixels;
    if (FAILED(ReadSurface(srcSurface, srcRect, pixels, format)))
        return D3DERR_INVALIDCALL;
    if (format == D3DFMT_A8)
    {
        // An alpha-only surface is saved as grey levels.
        for (std::size_t i = 0; i < pixels.bgra.size(); i += 4)
        {
            // Each alpha value is copied into blue, green and red, and the pixel is made opaque.
            pixels.bgra[i] = pixels.bgra[i + 1] = pixels.bgra[i + 2] = pixels.bgra[i + 3];
            pixels.bgra[i + 3] = 0xFF;
        }
    }
    // The pixels are packed rows of width * 4 bytes, so that is the row pitch given to the
    // encoder.
    const std::vector<std::uint8_t> file = EncodeBmp(pixels.width, pixels.height, pixels.bgra.data(),
                                                     static_cast<std::size_t>(pixels.width) * 4);
    const std::string path = ResolvePath(destFile);
    // An empty encoding is treated the same as a failed write.
    if (file.empty() || !WriteFileReplacing(path, file))
    {
        D3D9Log_Print("D3DXSaveSurfaceToFileW: \"%s\" could not be written", path.c_str());
        return E_FAIL;
    }
    return D3D_OK;
}

UINT D3DXGetDriverLevel(LPDIRECT3DDEVICE9 device)
{
    // Any device gives 900; a null device gives 0.
    return device ? 900 : 0;
}
