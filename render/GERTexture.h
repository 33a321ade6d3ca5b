#pragma once
// CGERTexture: a device texture together with the size of the image loaded into it. The texture's
// surface can be larger than the image (sizes are rounded up for the device); GetUVScale gives the
// texture coordinates at which the image ends. Textures made empty have an image size of 0 x 0 until
// their maker sets one.

#include "core/GVector.h"
#include "core/RefCounter.h"
#include "platform/D3D9.h"

namespace GE20
{

// Level 0 of a texture.
struct SGERTextureDesc
{
    D3DFORMAT format;
    DWORD dwUsage;
    D3DPOOL pool;
    UINT nWidth;
    UINT nHeight;
};

class CGERTexture : public CRefCounter
{
public:
    // Takes over the caller's reference to the device texture (which may be null).
    CGERTexture(IDirect3DTexture9* pTexture, UINT nImageWidth, UINT nImageHeight);
    ~CGERTexture() override;
    CGERTexture(const CGERTexture&) = delete;
    CGERTexture& operator=(const CGERTexture&) = delete;

    IDirect3DTexture9* GetTexture() const { return m_pTexture; }
    UINT GetImageWidth() const { return m_nImageWidth; }
    UINT GetImageHeight() const { return m_nImageHeight; }
    void SetImageSize(UINT nWidth, UINT nHeight)
    {
        m_nImageWidth = nWidth;
        m_nImageHeight = nHeight;
    }

    // (image width / surface width, image height / surface height) of level 0; (0, 0) when the level
    // cannot be described.
    CGVector2 GetUVScale() const;
    // Level 0's format, usage, pool and size; E_INVALIDARG without an output or a texture.
    HRESULT GetDesc(SGERTextureDesc* pDesc) const;
    // Every texel of every level set to the colour; false without a texture or when the fill fails.
    bool FillWithColor(D3DCOLOR dwColor);
    // Marks the rectangle of level 0 at (x, y), nWidth x nHeight texels, for the next update from this
    // texture; false without a texture or when the device refuses the rectangle.
    bool AddDirtyRect(int x, int y, int nWidth, int nHeight);

private:
    IDirect3DTexture9* m_pTexture;
    UINT m_nImageWidth;
    UINT m_nImageHeight;
};

} // namespace GE20
