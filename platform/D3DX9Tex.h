#pragma once
// The D3DX texture and surface functions the engine uses: textures from image files in memory, empty
// and filled textures, image information, surface copies with format conversion and scaling, and BMP
// screenshots. Image files are PNG, JPEG or BMP (platform/ImageCodec.h decodes them).
//
// Sizes: D3DX_DEFAULT (or 0) makes a texture of the image's size rounded up to powers of two, with
// the image at the top-left corner, unscaled, and transparent black beyond it; an explicit size keeps
// that size, the image being cropped and padded (D3DX_FILTER_NONE) or scaled to it (other filters).

#include "platform/D3D9.h"

constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr UINT D3DX_DEFAULT_NONPOW2 = 0xFFFFFFFEu; // the image's own size, not rounded

// Image filters (the low byte of a filter value; the high bits are flags that change nothing here).
constexpr DWORD D3DX_FILTER_NONE = 1;
constexpr DWORD D3DX_FILTER_POINT = 2;
constexpr DWORD D3DX_FILTER_LINEAR = 3;
constexpr DWORD D3DX_FILTER_TRIANGLE = 4;
constexpr DWORD D3DX_FILTER_BOX = 5;

enum D3DXIMAGE_FILEFORMAT : DWORD
{
    D3DXIFF_BMP = 0,
    D3DXIFF_JPG = 1,
    D3DXIFF_TGA = 2,
    D3DXIFF_PNG = 3,
};

struct D3DXIMAGE_INFO
{
    UINT Width;
    UINT Height;
    UINT Depth;
    UINT MipLevels;
    D3DFORMAT Format;
    D3DRESOURCETYPE ResourceType;
    D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

// Called for every texel by D3DXFillTexture: out receives (r, g, b, a) in 0..1 for the texel whose
// centre is at texCoord (u, v in 0..1); texelSize is (1 / width, 1 / height) of the level.
using LPD3DXFILL2D = void (*)(D3DXVECTOR4* out, const D3DXVECTOR2* texCoord, const D3DXVECTOR2* texelSize,
                              LPVOID data);

// A texture from an image file in memory. Width and height: D3DX_DEFAULT (or 0) pads to powers of two,
// D3DX_DEFAULT_NONPOW2 keeps the image's size, any other value is the size. mipLevels 0 or
// D3DX_DEFAULT makes a full chain. Format D3DFMT_UNKNOWN takes A8R8G8B8 (X8R8G8B8 for JPEG). A colour
// key other than 0 turns the pixels of exactly that ARGB value into transparent black. srcInfo (when
// given) receives the image's own size and format. D3DXERR_INVALIDDATA for a file that is not a
// readable image, with a log line.
HRESULT D3DXCreateTextureFromFileInMemoryEx(LPDIRECT3DDEVICE9 device, LPCVOID srcData, UINT srcDataSize,
                                            UINT width, UINT height, UINT mipLevels, DWORD usage,
                                            D3DFORMAT format, D3DPOOL pool, DWORD filter, DWORD mipFilter,
                                            D3DCOLOR colorKey, D3DXIMAGE_INFO* srcInfo, PALETTEENTRY* palette,
                                            LPDIRECT3DTEXTURE9* texture);

// An empty texture of exactly the size asked for; mipLevels 0 or D3DX_DEFAULT makes a full chain.
HRESULT D3DXCreateTexture(LPDIRECT3DDEVICE9 device, UINT width, UINT height, UINT mipLevels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, LPDIRECT3DTEXTURE9* texture);

// Sets every texel of every level to what the function answers for it.
HRESULT D3DXFillTexture(LPDIRECT3DTEXTURE9 texture, LPD3DXFILL2D function, LPVOID data);

// Size and format of an image file, read from its header.
HRESULT D3DXGetImageInfoFromFileW(LPCWSTR srcFile, D3DXIMAGE_INFO* srcInfo);

// Copies pixels (A8R8G8B8, X8R8G8B8 or A8) into a surface, converting the format. The source
// rectangle goes to the destination rectangle (null: the whole surface): with D3DX_FILTER_NONE
// unscaled from its top-left corner (cropped, and transparent black where the source ends), with
// D3DX_FILTER_POINT scaled by nearest texel, with the other filters scaled bilinearly.
HRESULT D3DXLoadSurfaceFromMemory(LPDIRECT3DSURFACE9 destSurface, const PALETTEENTRY* destPalette,
                                  const RECT* destRect, LPCVOID srcMemory, D3DFORMAT srcFormat, UINT srcPitch,
                                  const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter,
                                  D3DCOLOR colorKey);

// The same from another surface (a texture level or the back buffer).
HRESULT D3DXLoadSurfaceFromSurface(LPDIRECT3DSURFACE9 destSurface, const PALETTEENTRY* destPalette,
                                   const RECT* destRect, LPDIRECT3DSURFACE9 srcSurface,
                                   const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter,
                                   D3DCOLOR colorKey);

// Writes a surface (or a rectangle of it) as a 32-bit BMP file; only D3DXIFF_BMP is written. The file
// is written beside its final name and renamed over it, so a failed write leaves no broken file.
HRESULT D3DXSaveSurfaceToFileW(LPCWSTR destFile, D3DXIMAGE_FILEFORMAT destFormat,
                               LPDIRECT3DSURFACE9 srcSurface, const PALETTEENTRY* srcPalette,
                               const RECT* srcRect);

// The feature level of the device: 900 (a Direct3D 9 class device).
UINT D3DXGetDriverLevel(LPDIRECT3DDEVICE9 device);
