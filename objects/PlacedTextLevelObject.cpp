/*
 * Shared base of the image-font text objects: it keeps the text's offset m_vPos and alpha m_fAlpha
 * for controllers, holds one reference on the font, and places the local text rectangle m_rcText
 * by that offset for rectangles and hit tests. Derived kinds draw by calling PushTextMatrix,
 * drawing with FadedColor colours, then popping the world matrix themselves.
 */
#include "objects/PlacedTextLevelObject.h"

#include "core/GColor.h"
#include "core/RefCounter.h"
#include "objects/ObjectMatrix.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

CGPlacedTextLevelObject::~CGPlacedTextLevelObject()
{
    GERef_Reset(m_pFont);
}

CEditParams* CGPlacedTextLevelObject::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_Controlable);
}

// Controllers write floats through these pointers; the position is reached by the address of its x
// component.
float* CGPlacedTextLevelObject::GetParamPtr(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_vPos"))
        return &m_vPos.x;
    if (GEParams_NameEquals(pszName, u"m_fAlpha"))
        return &m_fAlpha;
    return nullptr;
}

void CGPlacedTextLevelObject::GetWorldPos(CGVector3& vOut)
{
    CGLevelObject::GetWorldPos(vOut);
    vOut += m_vPos;
}

// Example: a rectangle left of 0 and m_vPos.x of 10 give 10; with blWorld and a holder at x 5,
// GetWorldPos gives 15, so m_vPos is counted once either way.
bool CGPlacedTextLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    if (!pRect)
        return false;
    CGVector3 vOffset = m_vPos;
    if (blWorld)
        GetWorldPos(vOffset);
    pRect->Set(m_rcText.left + vOffset.x, m_rcText.top + vOffset.y, m_rcText.right + vOffset.x,
               m_rcText.bottom + vOffset.y, m_rcText.z + vOffset.z);
    return true;
}

// The rectangle is taken without the holder's position, so x and y are compared in the holder's
// space.
bool CGPlacedTextLevelObject::HitTest(float x, float y, float* pDepth)
{
    CGRect rc;
    GetRect(&rc, false);
    if (!rc.ContainsPoint(x, y))
        return false;
    if (pDepth)
        *pDepth = rc.z;
    return true;
}

void CGPlacedTextLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pFont)
        m_pFont->OnCreateResources(pRenderer, nKind);
}

void CGPlacedTextLevelObject::OnFreeResources(CGERenderer*, int nKind)
{
    if (m_pFont)
        m_pFont->OnReleaseResources(nKind);
}

void CGPlacedTextLevelObject::SetFont(CGImgFontR* pFont)
{
    GERef_Set(m_pFont, pFont);
}

void CGPlacedTextLevelObject::PushTextMatrix(CGERenderer* pRenderer)
{
    CGMatrix4 mtxLocal;
    GEMath_BuildPulseMatrix(m_vPos, m_fCurScale, mtxLocal);
    if (m_fVibroTime > 0.0f)
    {
        mtxLocal.m[3][0] += RandomShake();
        mtxLocal.m[3][1] += RandomShake();
    }
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxLocal);
    pRenderer->ApplyTransforms();
    if (IDirect3DDevice9* pDevice = pRenderer->GetDevice())
        pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
}

DWORD CGPlacedTextLevelObject::FadedColor(DWORD dwColor)
{
    return GEMath_ScaleAlphaARGB(dwColor, GetAlpha() * m_fAlpha);
}

} // namespace GE20
