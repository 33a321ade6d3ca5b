/*
 * Wraps a hardware cursor image held in a texture and applies it to the device, and also holds the
 * teardown and ordering of the cursor table's entries. CreateFromFile comes first: it loads the
 * image and hands ownership of the texture to the new cursor, which releases it.
 */
#include "render/GERMouseCursor.h"

#include <new>

#include "anim/SpriteAnimation.h"
#include "platform/D3DX9Tex.h"
#include "platform/WinText.h"
#include "render/GERenderer.h"

namespace GE20
{

CGERMouseCursor::CGERMouseCursor(IDirect3DTexture9* pTexture, UINT nWidth, UINT nHeight)
    : m_pTexture(pTexture), m_nWidth(nWidth), m_nHeight(nHeight)
{
}

CGERMouseCursor::~CGERMouseCursor()
{
    if (m_pTexture)
        m_pTexture->Release();
}

CGERMouseCursor* CGERMouseCursor::CreateFromFile(CGERenderer* pRenderer, const WCHAR* pszFileName)
{
    if (!pRenderer || !pszFileName)
        return nullptr;
    SIZE size{};
    IDirect3DTexture9* pTexture = pRenderer->CreateTextureFromFile(pszFileName, D3DFMT_A8R8G8B8, D3DX_DEFAULT,
                                                                   D3DX_DEFAULT, D3DPOOL_SYSTEMMEM, &size);
    if (!pTexture)
        return nullptr;
    // Width and height come from the size the loader reports for the file. If the cursor cannot be
    // allocated, the texture is released here, since nothing else owns it.
    auto* pCursor =
        new (std::nothrow) CGERMouseCursor(pTexture, static_cast<UINT>(size.cx), static_cast<UINT>(size.cy));
    if (!pCursor)
        pTexture->Release();
    return pCursor;
}

bool CGERMouseCursor::Apply(CGERenderer* pRenderer)
{
    IDirect3DDevice9* pDevice = pRenderer ? pRenderer->GetDevice() : nullptr;
    IDirect3DSurface9* pSurface = nullptr;
    if (!pDevice || !m_pTexture || FAILED(m_pTexture->GetSurfaceLevel(0, &pSurface)) || !pSurface)
        return false;
    // The hot spot stays at 0,0 because no member changes it after construction. The surface is
    // released straight after the call.
    pDevice->SetCursorProperties(m_nHotSpotX, m_nHotSpotY, pSurface);
    pDevice->ShowCursor(TRUE);
    pSurface->Release();
    return true;
}

SGERCursorEntry::~SGERCursorEntry()
{
    GERef_Reset(m_pCursor);
    GERef_Reset(m_pSprite);
}

int GERender_CompareCursorEntries(const void* pKey, const void* pItem)
{
    const SGERCursorEntry* pA = *static_cast<const SGERCursorEntry* const*>(pKey);
    const SGERCursorEntry* pB = *static_cast<const SGERCursorEntry* const*>(pItem);
    return wcscmp(pA->m_strName.GetText(), pB->m_strName.GetText());
}

} // namespace GE20
