#include "objects/TextLine.h"

#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

CGRect GELevel_MeasureTextLine(const CGImgFontR& font, const WCHAR* pszText)
{
    const int hw = font.GetTextWidth(pszText, 0) >> 1;
    const int hh = font.GetLineHeight() >> 1;
    return CGRect(static_cast<float>(-hw), static_cast<float>(-hh), static_cast<float>(hw),
                  static_cast<float>(hh), 0.0f);
}

void GELevel_DrawTextLine(CGERenderer& renderer, CGImgFontR& font, const CGMatrix4& mtxLocal,
                          const WCHAR* pszText, DWORD dwColor, DWORD dwTextParams)
{
    renderer.PushWorldMatrix();
    renderer.MultiplyWorldMatrix(mtxLocal);
    renderer.ApplyTransforms();
    if (IDirect3DDevice9* pDevice = renderer.GetDevice())
        pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
    font.DrawText(&renderer, pszText, 0, 0.0f, 0.0f, 0.0f, dwColor, dwTextParams);
    renderer.PopWorldMatrix();
}

} // namespace GE20
