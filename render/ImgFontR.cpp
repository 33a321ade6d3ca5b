/*
 * Builds the drawable form of an image font from a loaded CGImgFont. Create copies its metrics and
 * name, holds its markup and atlas through GERef_Set, then asks OnCreateResources for the effect
 * and the atlas texture. OnCreateResources and OnReleaseResources treat the two resource kinds
 * separately, so either can be dropped and remade while the markup and atlas stay. GetTextWidth
 * and DrawText both walk the text through FindGlyph and skip characters without a glyph. DrawText
 * anchors the pen and sets the effect parameters, then fills the shared dynamic vertex buffer with
 * six vertices per glyph and draws it in batches through DrawBatch.
 */
#include "render/ImgFontR.h"

#include <cstring>

#include "core/GMath.h"
#include "render/FontSymbolsMarkup.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"
#include "render/GImg32.h"
#include "render/VertexCT1.h"

namespace GE20
{

namespace
{

// Effect values of the font effect's int parameters.
constexpr int kFilterPoint = 1;  // D3DTEXF_POINT
constexpr int kFilterLinear = 2; // D3DTEXF_LINEAR
constexpr int kColorOpModulate = 4;
constexpr int kColorOpModulate2x = 5;

// Counts units up to the terminating zero; callers pass a non-null, terminated text.
int TextLength(const WCHAR* pszText)
{
    int n = 0;
    while (pszText[n])
        ++n;
    return n;
}

} // namespace

// The texture size starts at 1 x 1 so the UV divisions in BuildGlyphQuad have a non-zero divisor
// before any texture is known.
CGImgFontR::CGImgFontR()
    : m_header{}, m_pMarkup(nullptr), m_pTexture(nullptr), m_pEffect(nullptr), m_hTexDiffuse(nullptr),
      m_hMtrxWVP(nullptr), m_hTexFilter(nullptr), m_hZEnable(nullptr), m_hColorOp(nullptr), m_fTexWidth(1.0f),
      m_fTexHeight(1.0f), m_pAtlas(nullptr)
{
}

CGImgFontR::~CGImgFontR()
{
    CleanUp();
}

void CGImgFontR::ClearHandles()
{
    m_hTexDiffuse = nullptr;
    m_hMtrxWVP = nullptr;
    m_hTexFilter = nullptr;
    m_hZEnable = nullptr;
    m_hColorOp = nullptr;
}

void CGImgFontR::CleanUp()
{
    m_header = SImgFontHeader{};
    m_strName.FreeBuffer();
    GERef_Reset(m_pMarkup);
    GERef_Reset(m_pTexture);
    GERef_Reset(m_pAtlas);
    if (m_pEffect)
    {
        m_pEffect->Release();
        m_pEffect = nullptr;
    }
    ClearHandles();
    m_fTexWidth = 1.0f;
    m_fTexHeight = 1.0f;
}

bool CGImgFontR::Create(CGImgFont* pFont, CGERenderer* pRenderer)
{
    if (!pFont || !pRenderer)
        return false;
    CleanUp();
    m_header = pFont->GetHeader();
    m_strName.Assign(pFont->GetName());
    GERef_Set(m_pMarkup, pFont->GetMarkup());
    GERef_Set(m_pAtlas, pFont->GetAtlas());
    // Both kinds are always attempted, so a missing atlas still leaves the effect loaded; the
    // effect kind answers true here, so only the texture can make Create fail.
    const bool effect = OnCreateResources(pRenderer, EGERResKind_DefaultPool);
    const bool texture = OnCreateResources(pRenderer, EGERResKind_Managed);
    return effect && texture;
}

bool CGImgFontR::OnCreateResources(CGERenderer* pRenderer, int nKind)
{
    if (nKind == EGERResKind_Managed)
    {
        // Repeat calls keep the existing texture and succeed.
        if (m_pTexture)
            return true;
        if (!m_pAtlas || !pRenderer)
            return false;
        // The texture cache shares the atlas by the font's name.
        m_pAtlas->SetName(m_strName.GetText());
        m_pTexture = pRenderer->LoadTextureFromImg32(m_pAtlas);
        if (!m_pTexture)
            return false;
        SGERTextureDesc desc{};
        // When the description fails or reports a zero side, the previous size (1 x 1 after
        // CleanUp) stays, so the UV divisor is never zero.
        if (SUCCEEDED(m_pTexture->GetDesc(&desc)) && desc.nWidth > 0 && desc.nHeight > 0)
        {
            m_fTexWidth = static_cast<float>(desc.nWidth);
            m_fTexHeight = static_cast<float>(desc.nHeight);
        }
        return true;
    }
    if (nKind == EGERResKind_DefaultPool)
    {
        // Unlike the managed kind, this answers true even without a renderer.
        if (m_pEffect || !pRenderer)
            return true;
        m_pEffect = pRenderer->GetEffect(EFFECT_FILE);
        // The handles stay null when no effect is found; DrawText then returns early on the null
        // effect.
        if (m_pEffect)
        {
            m_hTexDiffuse = m_pEffect->GetParameterByName(nullptr, "g_texDiffuse");
            m_hMtrxWVP = m_pEffect->GetParameterByName(nullptr, "g_mtrxWVP");
            m_hTexFilter = m_pEffect->GetParameterByName(nullptr, "g_dwTexFilter");
            m_hZEnable = m_pEffect->GetParameterByName(nullptr, "g_dwZEnable");
            m_hColorOp = m_pEffect->GetParameterByName(nullptr, "g_dwColorOp");
        }
        return true;
    }
    return true;
}

void CGImgFontR::OnReleaseResources(int nKind)
{
    if (nKind == EGERResKind_Managed)
    {
        GERef_Reset(m_pTexture);
    }
    else if (nKind == EGERResKind_DefaultPool)
    {
        if (m_pEffect)
        {
            m_pEffect->Release();
            m_pEffect = nullptr;
        }
        ClearHandles();
    }
}

const SFontGlyph* CGImgFontR::FindGlyph(WCHAR ch) const
{
    // Without markup no character has a glyph, so widths are 0 and DrawText draws nothing.
    return m_pMarkup ? m_pMarkup->FindGlyph(static_cast<int>(ch)) : nullptr;
}

int CGImgFontR::GetCharWidth(WCHAR ch) const
{
    const SFontGlyph* glyph = FindGlyph(ch);
    return glyph ? glyph->width : 0;
}

bool CGImgFontR::HasGlyph(WCHAR ch) const
{
    return FindGlyph(ch) != nullptr;
}

int CGImgFontR::GetTextWidth(const WCHAR* pszText, int n) const
{
    if (!pszText || !m_pMarkup)
        return 0;
    if (n <= 0)
        n = TextLength(pszText);
    // Summed wide so that a very long text saturates instead of overflowing.
    long long width = 0;
    // Characters without a glyph add neither width nor spacing. Example: widths 5 and 7 with
    // spacing 1, plus one unknown character, give 6 + 8 = 14.
    for (int i = 0; i < n; ++i)
    {
        const SFontGlyph* glyph = FindGlyph(pszText[i]);
        if (glyph)
            width += static_cast<long long>(glyph->width) + m_header.m_nLetterSpacing;
    }
    return GEMath_TruncToInt(static_cast<double>(width));
}

int CGImgFontR::GetBatchQuads(UINT nBufferBytes)
{
    // Example: a 14400-byte buffer holds 100 quads, and 98 are used per batch, leaving room for
    // the shadow's extra quad written before the batch check in DrawText. Below 432 bytes the
    // result is under 1, and DrawText draws nothing.
    return static_cast<int>(nBufferBytes / QUAD_BYTES) - 2;
}

void CGImgFontR::BuildGlyphQuad(CVertexCT1* v, float x, float fGlyphY, float z, D3DCOLOR dwColor,
                                const SFontGlyph& glyph) const
{
    // Both edges are shifted by half a pixel, while the UVs cover the glyph's whole atlas
    // rectangle. Example: a glyph at x 16 and width 8 in a 256-wide atlas has u from 0.0625 to
    // 0.09375.
    const float left = x + 0.5f;
    const float top = fGlyphY + 0.5f;
    const float right = x + static_cast<float>(glyph.width) + 0.5f;
    const float bottom = fGlyphY + static_cast<float>(glyph.height) + 0.5f;
    const float uLeft = static_cast<float>(glyph.x) / m_fTexWidth;
    // The sums are formed in 64 bits so that an extreme glyph position plus its width cannot
    // overflow int.
    const float uRight = static_cast<float>(static_cast<long long>(glyph.x) + glyph.width) / m_fTexWidth;
    const float vTop = static_cast<float>(glyph.y) / m_fTexHeight;
    const float vBottom = static_cast<float>(static_cast<long long>(glyph.y) + glyph.height) / m_fTexHeight;
    // Two triangles, (left-bottom, left-top, right-bottom) and (left-top, right-top,
    // right-bottom), match the triangle list drawn in DrawBatch.
    v[0].Set(left, bottom, z, dwColor, uLeft, vBottom);
    v[1].Set(left, top, z, dwColor, uLeft, vTop);
    v[2].Set(right, bottom, z, dwColor, uRight, vBottom);
    v[3].Set(left, top, z, dwColor, uLeft, vTop);
    v[4].Set(right, top, z, dwColor, uRight, vTop);
    v[5].Set(right, bottom, z, dwColor, uRight, vBottom);
}

void CGImgFontR::DrawBatch(CGERenderer* pRenderer, int nQuads)
{
    UINT passes = 0;
    // Only the first pass is drawn; End is called whenever Begin succeeded, even when no pass ran.
    if (FAILED(m_pEffect->Begin(&passes, 0)))
        return;
    if (passes > 0 && SUCCEEDED(m_pEffect->BeginPass(0)))
    {
        // Two triangles per quad are read from the start of the buffer, because each batch is
        // locked again from offset 0.
        pRenderer->GetDevice()->DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(2 * nQuads));
        m_pEffect->EndPass();
    }
    m_pEffect->End();
}

int CGImgFontR::DrawText(CGERenderer* pRenderer, const WCHAR* pszText, int n, float x, float y, float z,
                         D3DCOLOR dwColor, DWORD dwParams)
{
    // The effect must be checked here because DrawBatch uses it without a null check.
    if (!pRenderer || !pRenderer->GetDevice() || !m_pMarkup || !m_pTexture || !m_pEffect || !pszText)
        return 0;
    CGERDynamicVB* vb = pRenderer->GetDynamicVB();
    if (!vb)
        return 0;
    const int batchQuads = GetBatchQuads(vb->GetCapacity());
    // From here on, every return path releases the buffer obtained above.
    if (batchQuads < 1)
    {
        vb->Release();
        return 0;
    }
    if (n <= 0)
        n = TextLength(pszText);

    // Anchor the pen; several bits add up.
    if (dwParams & (EGFontTextParam_HCenter | EGFontTextParam_Right))
    {
        const int width = GetTextWidth(pszText, n);
        if (dwParams & EGFontTextParam_HCenter)
            x -= static_cast<float>(width >> 1);
        if (dwParams & EGFontTextParam_Right)
            x -= static_cast<float>(width);
    }
    if (dwParams & EGFontTextParam_VCenter)
        y -= static_cast<float>(m_header.m_nLineHeight >> 1);
    if (dwParams & EGFontTextParam_Bottom)
        y -= static_cast<float>(m_header.m_nLineHeight);
    if (dwParams & EGFontTextParam_BottomBaseline)
        y -= static_cast<float>(m_header.m_nBottomBaseline);
    if (dwParams & EGFontTextParam_TopBaseline)
        y -= static_cast<float>(m_header.m_nTopBaseline);

    pRenderer->SetVertexFmt();
    pRenderer->SetStreamSource(vb);
    m_pEffect->SetInt(m_hTexFilter, (dwParams & EGFontTextParam_DrawFiltered) ? kFilterLinear : kFilterPoint);
    m_pEffect->SetInt(m_hZEnable, (dwParams & EGFontTextParam_DrawZEnable) ? 1 : 0);
    m_pEffect->SetInt(m_hColorOp,
                      (dwParams & EGFontTextParam_DrawBright) ? kColorOpModulate2x : kColorOpModulate);
    m_pEffect->SetTexture(m_hTexDiffuse, m_pTexture->GetTexture());
    D3DXMATRIX wvp;
    std::memcpy(wvp.m, pRenderer->GetWorldViewProjMatrix().m, sizeof(wvp.m));
    m_pEffect->SetMatrix(m_hMtrxWVP, &wvp);

    // Example: alpha 255 gives 255 * 3 / 5 = 153, so the shadow is black at that alpha.
    const DWORD shadowAlpha = ((dwColor >> 24) * 3) / 5;
    const D3DCOLOR shadowColor = shadowAlpha << 24;
    const bool shadow = (dwParams & EGFontTextParam_DrawShadow) != 0;

    long long advanced = 0;
    int quads = 0;
    auto* vertices = static_cast<CVertexCT1*>(vb->Lock(0));
    // A failed lock ends the loop; later glyphs are neither drawn nor counted in the result.
    for (int i = 0; vertices && i < n; ++i)
    {
        const SFontGlyph* glyph = FindGlyph(pszText[i]);
        if (!glyph)
            continue;
        const float glyphY = y + static_cast<float>(glyph->yOffset);
        // The shadow quad is written before its glyph, so the glyph is drawn over it in the same
        // batch.
        if (shadow)
            BuildGlyphQuad(vertices + 6 * quads++, x + 1.0f, glyphY + 1.0f, z + 1.0f, shadowColor, *glyph);
        BuildGlyphQuad(vertices + 6 * quads++, x, glyphY, z, dwColor, *glyph);
        const long long advance = static_cast<long long>(glyph->width) + m_header.m_nLetterSpacing;
        x += static_cast<float>(advance);
        advanced += advance;
        // A full batch is drawn and the buffer locked again from offset 0; if that lock fails, the
        // loop stops and nothing is unlocked below.
        if (quads >= batchQuads)
        {
            vb->Unlock();
            DrawBatch(pRenderer, quads);
            quads = 0;
            vertices = static_cast<CVertexCT1*>(vb->Lock(0));
        }
    }
    if (vertices)
    {
        vb->Unlock();
        if (quads > 0)
            DrawBatch(pRenderer, quads);
    }
    vb->Release();
    // The result counts only the advances of glyphs reached while the buffer was locked.
    return GEMath_TruncToInt(static_cast<double>(advanced));
}

} // namespace GE20
