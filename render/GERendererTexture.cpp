// The renderer's texture services: texture files (with their scrambled twins), colour files with a
// separate alpha file, 32-bit images, empty textures, 8-bit maps.

#include "render/GERTextureFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <vector>

#include "core/GData.h"
#include "core/GLog.h"
#include "core/GString.h"
#include "platform/D3DX9Tex.h"
#include "platform/WinFile.h"
#include "platform/WinText.h"
#include "render/GERFormat.h"
#include "render/GERLog.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "render/GImg32.h"
#include "render/TextureManager.h"

namespace GE20
{

namespace
{

// Texture files larger than this are not read.
constexpr DWORD kMaxTextureFileBytes = 256u * 1024u * 1024u;

// The extension: the text after the last '.', or null when there is no '.'.
const WCHAR* FindExtension(const WCHAR* pszName)
{
    // wcsrchr finds the last dot, so "a.b.png" yields "png"; a name ending in '.' yields an empty
    // extension, not null.
    const WCHAR* dot = wcsrchr(pszName, u'.');
    return dot ? dot + 1 : nullptr;
}

// Box-filters an image of sw x sh pixels down to dw x dh (every destination pixel the mean of the
// source block it covers).
std::vector<DWORD> ReduceImage(const DWORD* src, int sw, int sh, int dw, int dh)
{
    std::vector<DWORD> out(static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh));
    for (int y = 0; y < dh; ++y)
    {
        // Source rows y0 up to y1 feed destination row y, and the 64-bit product keeps y * sh from
        // overflowing int. Example: sh = 5, dh = 2 gives rows 0-1 for y = 0 and rows 2-4 for y =
        // 1. When enlarging (sh < dh), y1 could equal y0, so max forces at least one source row.
        const int y0 = static_cast<int>(static_cast<std::int64_t>(y) * sh / dh);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<std::int64_t>(y + 1) * sh / dh));
        for (int x = 0; x < dw; ++x)
        {
            // Columns are split the same way as rows: sw = 5, dw = 2 gives columns 0-1, then 2-4.
            const int x0 = static_cast<int>(static_cast<std::int64_t>(x) * sw / dw);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<std::int64_t>(x + 1) * sw / dw));
            std::uint64_t sum[4] = {};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                {
                    const DWORD p = src[static_cast<std::size_t>(sy) * sw + sx];
                    // Each of the four bytes is summed separately, so alpha is averaged just like
                    // the colours.
                    for (int c = 0; c < 4; ++c)
                        sum[c] += (p >> (8 * c)) & 0xFF;
                }
            // n is the block's pixel count and is at least 1, since both spans are forced to at
            // least one.
            const std::uint64_t n = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
            DWORD p = 0;
            for (int c = 0; c < 4; ++c)
                p |= static_cast<DWORD>((sum[c] + n / 2) / n) << (8 * c);
            out[static_cast<std::size_t>(y) * dw + x] = p;
        }
    }
    return out;
}

// The truncated luminance 0.2125 R + 0.7154 G + 0.0721 B, computed exactly in integers: in floating
// point the weights sum to just under 1, so white would truncate to 254 and many greys to one less.
BYTE Luminance(DWORD argb)
{
    const DWORD r = (argb >> 16) & 0xFF;
    const DWORD g = (argb >> 8) & 0xFF;
    const DWORD b = argb & 0xFF;
    // Example: pure green 0x0000FF00 gives 7154 * 255 / 10000 = 182, and white gives 10000 * 255 /
    // 10000 = 255 exactly. The largest product, 10000 * 255, fits in a DWORD.
    return static_cast<BYTE>((2125 * r + 7154 * g + 721 * b) / 10000);
}

} // namespace

// ---- Files and twin names ------------------------------------------------------------------------------

BYTE* GERender_ReadFile(const WCHAR* pszFileName, DWORD* pSize)
{
    // The size is cleared first, so every failure path below leaves 0 in it.
    if (pSize)
        *pSize = 0;
    if (!pszFileName)
        return nullptr;
    // Share mode 0 opens the file exclusively, so a file already open elsewhere fails here and
    // yields null.
    HANDLE file =
        CreateFileW(pszFileName, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    BYTE* data = nullptr;
    // Files of 4 GiB or more (high word nonzero), empty files and files over kMaxTextureFileBytes
    // are not read; the handle is still closed and null is returned.
    if (size != INVALID_FILE_SIZE && high == 0 && size > 0 && size <= kMaxTextureFileBytes)
    {
        data = new (std::nothrow) BYTE[size];
        DWORD total = 0;
        // ReadFile may return fewer bytes than asked, so the loop keeps reading until size bytes
        // arrive; a failed call or a zero-byte read ends it early.
        while (data && total < size)
        {
            DWORD read = 0;
            if (!ReadFile(file, data + total, size - total, &read, nullptr) || read == 0)
                break;
            total += read;
        }
        // A short read discards the whole buffer rather than returning it partly filled.
        if (data && total != size)
        {
            delete[] data;
            data = nullptr;
        }
        if (data && pSize)
            *pSize = size;
    }
    CloseHandle(file);
    return data;
}

void GERender_FreeFile(BYTE* pData)
{
    delete[] pData;
}

bool GERender_IsScrambledExtension(const WCHAR* pszFileName)
{
    const WCHAR* ext = pszFileName ? FindExtension(pszFileName) : nullptr;
    if (!ext)
        return false;
    // wcsstr matches anywhere in the extension, so "xgfc" counts too, while mixed case such as
    // "Gfc" does not.
    return wcsstr(ext, u"gfc") || wcsstr(ext, u"gfu") || wcsstr(ext, u"GFC") || wcsstr(ext, u"GFU");
}

const WCHAR* GERender_GetScrambledFileName(const WCHAR* pszFileName)
{
    // The result lives in this static string, so each call overwrites the text returned by the
    // previous one; use or copy it before calling again.
    static CGString s_strTwin;
    s_strTwin.Assign(pszFileName ? pszFileName : u"");
    const WCHAR* ext = pszFileName ? FindExtension(pszFileName) : nullptr;
    if (!ext)
        return s_strTwin.GetText();
    const WCHAR* twinExt = nullptr;
    // Only an exact lowercase jpg or png, or a name ending in '.', gets a twin: "a.jpg" becomes
    // "a.gfc", "a.png" becomes "a.gfu" and "a." becomes "a.gfc". Any other name comes back
    // unchanged.
    if (wcscmp(ext, u"jpg") == 0 || *ext == 0)
        twinExt = u"gfc";
    else if (wcscmp(ext, u"png") == 0)
        twinExt = u"gfu";
    if (twinExt)
    {
        // Keep the name and its '.', then the twin's extension.
        s_strTwin.Truncate(static_cast<int>(ext - pszFileName));
        s_strTwin.Append(twinExt);
    }
    return s_strTwin.GetText();
}

BYTE* GERender_ReadTextureFile(const WCHAR* pszFileName, DWORD* pSize)
{
    DWORD size = 0;
    BYTE* data = GERender_ReadFile(pszFileName, &size);
    // A file read under its own name goes through GEData_Scramble only when its extension marks it
    // as scrambled, e.g. "a.gfc" but not "a.jpg".
    bool descramble = data && GERender_IsScrambledExtension(pszFileName);
    if (!data)
    {
        // The twin is tried only when the plain name could not be read, and any bytes it yields
        // always go through GEData_Scramble.
        data = GERender_ReadFile(GERender_GetScrambledFileName(pszFileName), &size);
        descramble = data != nullptr;
    }
    // GEData_Scramble takes an int length; GERender_ReadFile caps files at 256 MiB, so the INT_MAX
    // test always passes here.
    if (descramble && size <= static_cast<DWORD>(INT_MAX))
        GEData_Scramble(data, static_cast<int>(size));
    if (pSize)
        *pSize = data ? size : 0;
    return data;
}

bool GERender_MergeLuminanceIntoAlpha(IDirect3DSurface9* pColor, IDirect3DSurface9* pAlpha)
{
    if (!pColor || !pAlpha)
        return false;
    D3DSURFACE_DESC colorDesc{};
    D3DSURFACE_DESC alphaDesc{};
    if (FAILED(pColor->GetDesc(&colorDesc)) || FAILED(pAlpha->GetDesc(&alphaDesc)))
        return false;
    D3DLOCKED_RECT colorLock{};
    // The colour surface is locked for writing and the alpha surface read-only. If the second lock
    // fails, the first is undone before returning.
    if (FAILED(pColor->LockRect(&colorLock, nullptr, 0)))
        return false;
    D3DLOCKED_RECT alphaLock{};
    if (FAILED(pAlpha->LockRect(&alphaLock, nullptr, D3DLOCK_READONLY)))
    {
        pColor->UnlockRect();
        return false;
    }
    // Only where both images have pixels; outside the alpha image the colour keeps its alpha.
    const UINT width = std::min(colorDesc.Width, alphaDesc.Width);
    const UINT height = std::min(colorDesc.Height, alphaDesc.Height);
    for (UINT y = 0; y < height; ++y)
    {
        // Rows are found through each lock's Pitch, which may exceed width * 4. Both surfaces are
        // read as 32-bit pixels, matching the A8R8G8B8 textures that CreateTextureWithAlphaFile
        // supplies.
        auto* dst = reinterpret_cast<DWORD*>(static_cast<BYTE*>(colorLock.pBits) + y * colorLock.Pitch);
        const auto* src =
            reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(alphaLock.pBits) + y * alphaLock.Pitch);
        for (UINT x = 0; x < width; ++x)
        {
            // The colour pixel keeps its RGB and takes the alpha pixel's luminance as its alpha: a
            // grey 0xFF808080 alpha pixel gives 128, so alpha 0x80.
            dst[x] = (dst[x] & 0x00FFFFFFu) | (static_cast<DWORD>(Luminance(src[x])) << 24);
        }
    }
    pAlpha->UnlockRect();
    pColor->UnlockRect();
    return true;
}

// ---- Loaders of the renderer ------------------------------------------------------------------------

D3DPOOL CGERenderer::GetTexturePool(D3DPOOL pool) const
{
    // On the reference rasteriser every texture goes to system memory, whatever pool was asked
    // for; on other devices the requested pool passes through.
    return m_d3dCaps.DeviceType == D3DDEVTYPE_REF ? D3DPOOL_SYSTEMMEM : pool;
}

HRESULT CGERenderer::CreateTextureFromFileData(const WCHAR* pszFile, UINT nLevels, D3DFORMAT format,
                                               D3DPOOL pool, DWORD dwFilter, DWORD dwMipFilter,
                                               SIZE* pImageSize, IDirect3DTexture9** ppTexture)
{
    *ppTexture = nullptr;
    DWORD size = 0;
    BYTE* data = GERender_ReadTextureFile(pszFile, &size);
    if (!data)
        return E_FAIL;
    D3DXIMAGE_INFO info{};
    // With D3DX_DEFAULT width and height, the texture is sized from the decoded image. info
    // receives that image's own Width and Height, which are reported through pImageSize.
    const HRESULT hr = D3DXCreateTextureFromFileInMemoryEx(m_pD3DDevice, data, size, D3DX_DEFAULT,
                                                           D3DX_DEFAULT, nLevels, 0, format, pool, dwFilter,
                                                           dwMipFilter, 0, &info, nullptr, ppTexture);
    // The file bytes are freed right after decoding, whether or not it succeeded.
    GERender_FreeFile(data);
    if (FAILED(hr))
    {
        *ppTexture = nullptr;
        return hr;
    }
    if (pImageSize)
    {
        pImageSize->cx = static_cast<LONG>(info.Width);
        pImageSize->cy = static_cast<LONG>(info.Height);
    }
    return hr;
}

IDirect3DTexture9* CGERenderer::CreateTextureFromFile(const WCHAR* pszFile, D3DFORMAT format, DWORD dwFilter,
                                                      DWORD dwMipFilter, D3DPOOL pool, SIZE* pImageSize)
{
    if (!pszFile || !m_pD3DDevice)
        return nullptr;
    // D3DFMT_UNKNOWN selects the renderer's default texture format, as it does in the other
    // loaders here.
    if (format == D3DFMT_UNKNOWN)
        format = m_nTextureFormat;
    IDirect3DTexture9* texture = nullptr;
    // Only one mip level is created, with the pool adjusted by GetTexturePool.
    const HRESULT hr = CreateTextureFromFileData(pszFile, 1, format, GetTexturePool(pool), dwFilter,
                                                 dwMipFilter, pImageSize, &texture);
    if (FAILED(hr) || !texture)
    {
        // A null texture returned with a succeeded HRESULT is logged as E_FAIL.
        GELog_Print(nullptr, u"CGERenderer::CreateTexture() error: Can't create texture: \"%s\", %s, %s",
                    pszFile, GERender_GetFormatName(format), GERLog_GetHrName(FAILED(hr) ? hr : E_FAIL));
        return nullptr;
    }
    GELog_Print(nullptr, u"CGERenderer::CreateTexture() success: \"%s\", %s", pszFile,
                GERender_GetFormatName(format));
    return texture;
}

IDirect3DTexture9* CGERenderer::CreateTextureWithAlphaFile(const WCHAR* pszFile, const WCHAR* pszAlphaFile,
                                                           D3DFORMAT format, DWORD dwFilter,
                                                           DWORD dwMipFilter, D3DPOOL pool, SIZE* pImageSize)
{
    if (!pszFile || !pszAlphaFile || !m_pD3DDevice)
        return nullptr;
    if (format == D3DFMT_UNKNOWN)
        format = m_nTextureFormat;

    SIZE imageSize{};
    IDirect3DTexture9* color = nullptr;
    IDirect3DTexture9* alpha = nullptr;
    // Both files are decoded as one-level A8R8G8B8 textures in system memory, whatever format was
    // asked, so their pixels can be locked and merged as 32-bit values. Failure shows up as a null
    // texture; the returned HRESULTs are not checked.
    CreateTextureFromFileData(pszFile, 1, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, dwFilter, dwMipFilter,
                              &imageSize, &color);
    CreateTextureFromFileData(pszAlphaFile, 1, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, dwFilter, dwMipFilter,
                              nullptr, &alpha);
    // If either file fails, the other texture is released and nothing is returned.
    if (!color || !alpha)
    {
        if (color)
            color->Release();
        if (alpha)
            alpha->Release();
        return nullptr;
    }

    // The merge runs over each level of the colour texture. If the alpha texture has no surface at
    // that level, the merge returns false and that level keeps its decoded alpha.
    const DWORD levels = color->GetLevelCount();
    for (DWORD i = 0; i < levels; ++i)
    {
        IDirect3DSurface9* colorSurface = nullptr;
        IDirect3DSurface9* alphaSurface = nullptr;
        color->GetSurfaceLevel(i, &colorSurface);
        alpha->GetSurfaceLevel(i, &alphaSurface);
        GERender_MergeLuminanceIntoAlpha(colorSurface, alphaSurface);
        if (colorSurface)
            colorSurface->Release();
        if (alphaSurface)
            alphaSurface->Release();
    }
    // The alpha texture is no longer needed once its luminance has been written into the colour
    // texture's alpha.
    alpha->Release();

    IDirect3DTexture9* texture = nullptr;
    // The final texture is sized to the colour file's image (imageSize), not to the decoded
    // texture, which D3DX may have padded. It takes the requested format and pool and the colour
    // texture's level count.
    HRESULT hr =
        D3DXCreateTexture(m_pD3DDevice, static_cast<UINT>(imageSize.cx), static_cast<UINT>(imageSize.cy),
                          levels, 0, format, GetTexturePool(pool), &texture);
    for (DWORD i = 0; SUCCEEDED(hr) && i < levels; ++i)
    {
        IDirect3DSurface9* src = nullptr;
        IDirect3DSurface9* dst = nullptr;
        color->GetSurfaceLevel(i, &src);
        texture->GetSurfaceLevel(i, &dst);
        // Each level copies only the image's area, halved per level: a 300 x 200 image copies 300
        // x 200 at level 0 and 150 x 100 at level 1. A side that shifts to 0 skips the copy.
        const RECT rect{0, 0, static_cast<LONG>(imageSize.cx >> i), static_cast<LONG>(imageSize.cy >> i)};
        if (src && dst && rect.right > 0 && rect.bottom > 0)
            hr = D3DXLoadSurfaceFromSurface(dst, nullptr, &rect, src, nullptr, &rect, D3DX_FILTER_NONE, 0);
        if (src)
            src->Release();
        if (dst)
            dst->Release();
    }
    // The colour texture is released on every path from here, successful or not.
    color->Release();

    if (FAILED(hr) || !texture)
    {
        if (texture)
            texture->Release();
        GELog_Print(nullptr, u"CGERenderer::CreateTexture() error: Can't create texture: [\"%s\", \"%s\"] %s",
                    pszFile, pszAlphaFile, GERender_GetFormatName(format));
        GELog_Print(nullptr, u"%s", GERLog_GetHrName(hr));
        return nullptr;
    }
    GELog_Print(nullptr, u"CGERenderer::CreateTexture() success: [\"%s\", \"%s\"] %s", pszFile, pszAlphaFile,
                GERender_GetFormatName(format));
    // The image size is written only on success.
    if (pImageSize)
        *pImageSize = imageSize;
    return texture;
}

CGERTexture* CGERenderer::LoadTexture(const WCHAR* pszFile, const WCHAR* pszAlphaFile, D3DFORMAT format,
                                      D3DPOOL pool, DWORD dwFilter, DWORD dwMipFilter, bool blShared)
{
    if (!pszFile || !m_pD3DDevice)
        return nullptr;
    if (format == D3DFMT_UNKNOWN)
        format = m_nTextureFormat;
    // Shared textures come from the texture manager, which receives the pool unadjusted. Otherwise
    // a private texture is built, using the alpha path only when an alpha file is given.
    if (blShared && m_pTextureManager)
        return m_pTextureManager->GetTextureFromFiles(this, pszFile, pszAlphaFile, format, pool, dwFilter,
                                                      dwMipFilter);
    SIZE imageSize{};
    IDirect3DTexture9* texture =
        pszAlphaFile ? CreateTextureWithAlphaFile(pszFile, pszAlphaFile, format, dwFilter, dwMipFilter, pool,
                                                  &imageSize)
                     : CreateTextureFromFile(pszFile, format, dwFilter, dwMipFilter, pool, &imageSize);
    if (!texture)
        return nullptr;
    // The wrapper takes over the texture; if the wrapper cannot be allocated, the texture is
    // released.
    CGERTexture* result = new (std::nothrow)
        CGERTexture(texture, static_cast<UINT>(imageSize.cx), static_cast<UINT>(imageSize.cy));
    if (!result)
        texture->Release();
    return result;
}

IDirect3DTexture9* CGERenderer::CreateTextureFromImg32(D3DFORMAT format, CGImg32* pImg)
{
    if (!pImg || !m_pD3DDevice)
        return nullptr;
    const DWORD* pixels = pImg->GetPixels();
    if (!pixels)
        return nullptr;
    if (format == D3DFMT_UNKNOWN)
        format = m_nTextureFormat;
    const int width = pImg->GetWidth();
    const int height = pImg->GetHeight();
    IDirect3DTexture9* texture = nullptr;
    // Zero levels asks D3DX for a full mip chain. The pool is always managed (system memory on the
    // reference device), since the caller cannot choose one.
    const HRESULT hr = D3DXCreateTexture(m_pD3DDevice, static_cast<UINT>(width), static_cast<UINT>(height), 0,
                                         0, format, GetTexturePool(D3DPOOL_MANAGED), &texture);
    if (FAILED(hr) || !texture)
    {
        GELog_Print(nullptr, u"CGERenderer::CreateTexture() error: Can't create texture: %s, %s",
                    pImg->GetName().GetText(), GERender_GetFormatName(format));
        return nullptr;
    }
    // Every level holds the whole image, reduced to the level's size.
    std::vector<DWORD> reduced;
    const DWORD levels = texture->GetLevelCount();
    for (DWORD i = 0; i < levels; ++i)
    {
        D3DSURFACE_DESC desc{};
        IDirect3DSurface9* surface = nullptr;
        if (FAILED(texture->GetLevelDesc(i, &desc)) || FAILED(texture->GetSurfaceLevel(i, &surface)) ||
            !surface)
            continue;
        // A level's size is the image halved i times, at least 1, and no larger than the surface:
        // a 100 x 60 image in a 128 x 64 texture uses 100 x 60 at level 0 and 50 x 30 at level 1.
        const int lw = std::min(static_cast<int>(desc.Width), std::max(1, width >> i));
        const int lh = std::min(static_cast<int>(desc.Height), std::max(1, height >> i));
        const DWORD* src = pixels;
        // Each smaller level is filtered from the original pixels, not from the level above it; a
        // full-size level uses the pixels as they are.
        if (lw != width || lh != height)
        {
            reduced = ReduceImage(pixels, width, height, lw, lh);
            src = reduced.data();
        }
        const RECT rect{0, 0, lw, lh};
        // The source pitch is lw * 4 because reduced rows are packed; at full size lw equals the
        // image width, so the original rows match that pitch too.
        D3DXLoadSurfaceFromMemory(surface, nullptr, &rect, src, D3DFMT_A8R8G8B8, static_cast<UINT>(lw) * 4,
                                  nullptr, &rect, D3DX_FILTER_NONE, 0);
        surface->Release();
    }
    // The texture is returned even if some levels were skipped or failed to load.
    return texture;
}

CGERTexture* CGERenderer::LoadTextureFromImg32(CGImg32* pImg)
{
    if (!pImg)
        return nullptr;
    // Whenever a texture manager exists, the image is handed to it in A8R8G8B8.
    if (m_pTextureManager)
        return m_pTextureManager->GetTextureFromImg32(pImg, this, D3DFMT_A8R8G8B8);
    IDirect3DTexture9* texture = CreateTextureFromImg32(D3DFMT_A8R8G8B8, pImg);
    if (!texture)
        return nullptr;
    // Plain new is used here, so a failed allocation throws rather than returning null.
    return new CGERTexture(texture, static_cast<UINT>(pImg->GetWidth()),
                           static_cast<UINT>(pImg->GetHeight()));
}

CGERTexture* CGERenderer::CreateTexture(UINT nWidth, UINT nHeight, DWORD dwUsage, D3DFORMAT format,
                                        D3DPOOL pool)
{
    if (!m_pD3DDevice)
        return nullptr;
    if (format == D3DFMT_UNKNOWN)
        format = m_nTextureFormat;
    IDirect3DTexture9* texture = nullptr;
    const HRESULT hr =
        D3DXCreateTexture(m_pD3DDevice, nWidth, nHeight, 1, dwUsage, format, GetTexturePool(pool), &texture);
    if (FAILED(hr) || !texture)
    {
        GELog_Print(nullptr, u"CGERenderer::CreateTexture() error: Can't create texture: %d x %d, %s",
                    static_cast<int>(nWidth), static_cast<int>(nHeight), GERender_GetFormatName(format));
        GELog_Print(nullptr, u"%s", GERLog_GetHrName(FAILED(hr) ? hr : E_FAIL));
        return nullptr;
    }
    // This wrapper gets width and height 0, whereas the loaders pass the image's size.
    return new CGERTexture(texture, 0, 0);
}

CGImg8* CGERenderer::LoadImg8FromFile(const WCHAR* pszFile)
{
    if (!pszFile || !m_pD3DDevice)
        return nullptr;
    D3DXIMAGE_INFO info{};
    // The map's size is read from the file under this exact name. If only its scrambled twin
    // exists, this returns null.
    if (FAILED(D3DXGetImageInfoFromFileW(pszFile, &info)))
        return nullptr;
    CGImg8* map = new (std::nothrow) CGImg8;
    if (!map)
        return nullptr;
    // Create zeroes the bytes, so pixels the texture does not supply stay 0.
    if (!map->Create(static_cast<int>(info.Width), static_cast<int>(info.Height)))
    {
        map->Release();
        return nullptr;
    }
    // The image is decoded unfiltered into system memory as A8R8G8B8, so each texel is one 32-bit
    // value that can be locked and read.
    IDirect3DTexture9* texture = CreateTextureFromFile(pszFile, D3DFMT_A8R8G8B8, D3DX_FILTER_NONE,
                                                       D3DX_FILTER_NONE, D3DPOOL_SYSTEMMEM, nullptr);
    if (!texture)
    {
        map->Release();
        return nullptr;
    }
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT locked{};
    // If the level description or the lock fails, the map is still returned, holding only zeros.
    if (SUCCEEDED(texture->GetLevelDesc(0, &desc)) &&
        SUCCEEDED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
    {
        // Only pixels that both the map and the texture have.
        const int width = std::min(map->GetWidth(), static_cast<int>(desc.Width));
        const int height = std::min(map->GetHeight(), static_cast<int>(desc.Height));
        for (int y = 0; y < height; ++y)
        {
            const auto* row =
                reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
            BYTE* out = map->GetPixelPtr(0, y);
            for (int x = 0; x < width; ++x)
                out[x] = Luminance(row[x]);
        }
        texture->UnlockRect(0);
    }
    texture->Release();
    return map;
}

bool CGERenderer::CopyImg8ToTexture(CGImg8* pImg, CGERTexture* pTexture, const SGImgRect* pDstRect,
                                    const SGImgRect* pSrcRect)
{
    if (!pImg || !pTexture || !pTexture->GetTexture() || !pImg->GetPixels())
        return false;
    IDirect3DSurface9* surface = nullptr;
    if (FAILED(pTexture->GetTexture()->GetSurfaceLevel(0, &surface)) || !surface)
        return false;
    D3DSURFACE_DESC desc{};
    surface->GetDesc(&desc);

    // Without a rectangle, source and destination both default to the whole map.
    const SGImgRect whole{0, 0, pImg->GetWidth(), pImg->GetHeight()};
    // Turns x, y, width, height into left, top, right, bottom in 64 bits, each clamped to
    // 0..INT_MAX: {-5, 2, 20, 10} becomes left 0, top 2, right 15, bottom 12.
    auto toRect = [](const SGImgRect& r)
    {
        const auto clamp0 = [](std::int64_t v)
        { return static_cast<LONG>(std::clamp<std::int64_t>(v, 0, INT_MAX)); };
        return RECT{clamp0(r.x), clamp0(r.y), clamp0(static_cast<std::int64_t>(r.x) + r.nWidth),
                    clamp0(static_cast<std::int64_t>(r.y) + r.nHeight)};
    };
    RECT src = toRect(pSrcRect ? *pSrcRect : whole);
    RECT dst = toRect(pDstRect ? *pDstRect : whole);
    // The source stays inside the map and the destination inside the surface. Unfiltered, the source
    // lands in the destination's top-left corner: what it does not cover becomes transparent black,
    // and what does not fit is cut.
    src.right = std::min<LONG>(src.right, pImg->GetWidth());
    src.bottom = std::min<LONG>(src.bottom, pImg->GetHeight());
    dst.right = std::min<LONG>(dst.right, static_cast<LONG>(desc.Width));
    dst.bottom = std::min<LONG>(dst.bottom, static_cast<LONG>(desc.Height));
    bool result = false;
    // If the source or destination is empty after clamping (a negative width, for example), the
    // function returns false without touching the surface.
    if (src.left < src.right && src.top < src.bottom && dst.left < dst.right && dst.top < dst.bottom)
        result = SUCCEEDED(D3DXLoadSurfaceFromMemory(surface, nullptr, &dst, pImg->GetPixels(), D3DFMT_A8,
                                                     static_cast<UINT>(pImg->GetWidth()), nullptr, &src,
                                                     D3DX_FILTER_NONE, 0));
    surface->Release();
    return result;
}

bool CGERenderer::UpdateTexture(CGERTexture* pSrc, CGERTexture* pDst)
{
    if (!m_pD3DDevice || !pSrc || !pDst || !pSrc->GetTexture() || !pDst->GetTexture())
        return false;
    // Direct3D 9's UpdateTexture needs a system-memory source and a default-pool destination; its
    // HRESULT is reduced to a bool.
    return SUCCEEDED(m_pD3DDevice->UpdateTexture(pSrc->GetTexture(), pDst->GetTexture()));
}

} // namespace GE20
