/*
 * Wraps one device texture together with the size of the image in it. The texture's reference is
 * released on destruction. Level 0's surface size is compared with the image size for
 * texture-coordinate scaling, level 0 can be described, every level can be filled with one colour
 * through D3DX, and dirty rectangles can be marked.
 */
#include "render/GERTexture.h"

#include <algorithm>
#include <cstdint>

#include "platform/D3DX9Tex.h"

namespace GE20
{

namespace
{

// The D3DXFillTexture callback ignores texel position and size and unpacks the A8R8G8B8 colour
// given as pData into 0..1 channels, with red in x and alpha in w: 0x80FF0000 gives (1, 0, 0,
// 0.502).
void FillWithArgb(D3DXVECTOR4* pOut, const D3DXVECTOR2*, const D3DXVECTOR2*, LPVOID pData)
{
    const D3DCOLOR color = *static_cast<const D3DCOLOR*>(pData);
    pOut->x = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    pOut->y = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    pOut->z = static_cast<float>(color & 0xFF) / 255.0f;
    pOut->w = static_cast<float>((color >> 24) & 0xFF) / 255.0f;
}

} // namespace

CGERTexture::CGERTexture(IDirect3DTexture9* pTexture, UINT nImageWidth, UINT nImageHeight)
    : m_pTexture(pTexture), m_nImageWidth(nImageWidth), m_nImageHeight(nImageHeight)
{
}

CGERTexture::~CGERTexture()
{
    if (m_pTexture)
        m_pTexture->Release();
}

CGVector2 CGERTexture::GetUVScale() const
{
    D3DSURFACE_DESC desc{};
    // An image of 300 x 200 in a 512 x 256 surface gives (0.586, 0.781); an empty size also
    // answers (0, 0).
    if (!m_pTexture || FAILED(m_pTexture->GetLevelDesc(0, &desc)) || desc.Width == 0 || desc.Height == 0)
        return CGVector2(0.0f, 0.0f);
    return CGVector2(static_cast<float>(m_nImageWidth) / static_cast<float>(desc.Width),
                     static_cast<float>(m_nImageHeight) / static_cast<float>(desc.Height));
}

HRESULT CGERTexture::GetDesc(SGERTextureDesc* pDesc) const
{
    if (!pDesc || !m_pTexture)
        return E_INVALIDARG;
    D3DSURFACE_DESC desc{};
    const HRESULT hr = m_pTexture->GetLevelDesc(0, &desc);
    if (FAILED(hr))
        return hr;
    pDesc->format = desc.Format;
    pDesc->dwUsage = desc.Usage;
    pDesc->pool = desc.Pool;
    pDesc->nWidth = desc.Width;
    pDesc->nHeight = desc.Height;
    return hr;
}

bool CGERTexture::FillWithColor(D3DCOLOR dwColor)
{
    if (!m_pTexture)
        return false;
    // The local colour's address is the callback data and is read while the fill runs.
    return SUCCEEDED(D3DXFillTexture(m_pTexture, FillWithArgb, &dwColor));
}

bool CGERTexture::AddDirtyRect(int x, int y, int nWidth, int nHeight)
{
    if (!m_pTexture)
        return false;
    // The far edges in 64 bits, held within the coordinate range, so no size can overflow them.
    const auto edge = [](int nFrom, int nSize) {
        // x = 2147483000 with a width of 1000 gives a right edge clamped to INT32_MAX instead of
        // wrapping.
        return static_cast<LONG>(std::clamp<std::int64_t>(std::int64_t{nFrom} + nSize, INT32_MIN, INT32_MAX));
    };
    const RECT rect{x, y, edge(x, nWidth), edge(y, nHeight)};
    return SUCCEEDED(m_pTexture->AddDirtyRect(&rect));
}

} // namespace GE20
