#pragma once
// CGImgFontR: the drawable side of an image font. It keeps the font's metrics and glyph ranges, the
// atlas as a texture (a managed resource, kind 16) and the font effect "GERFontFX.fxo" (kind 17),
// measures strings and draws them as textured quads through the renderer's shared dynamic vertex
// buffer, in batches that fit the buffer.
//
// Text parameters (the m_dwFontTextParams bits of every control that shows text) choose the anchor
// of the pen position, filtering, depth test, a shadow under every glyph and brightness; the outline
// bits are drawn by text blocks (CGTextBlock).

#include "core/GString.h"
#include "core/RefCounter.h"
#include "platform/D3DXEffect.h"
#include "platform/WinTypes.h"
#include "render/ImgFont.h"

namespace GE20
{

class CFontSymbolsMarkup;
class CGERenderer;
class CGERTexture;
class CGImg32;
class CVertexCT1;
struct SFontGlyph;

// Text-parameter bits.
enum EGFontTextParam : DWORD
{
    EGFontTextParam_Left = 0x0,    // x is the left end of the text
    EGFontTextParam_Top = 0x0,     // y is the top of the line
    EGFontTextParam_HCenter = 0x1, // x is the centre of the text
    EGFontTextParam_VCenter = 0x2, // y is the middle of the line
    EGFontTextParam_Right = 0x4,   // x is the right end of the text
    EGFontTextParam_Bottom = 0x8,  // y is the bottom of the line
    EGFontTextParam_TopBaseline = 0x10,
    EGFontTextParam_BottomBaseline = 0x20,
    EGFontTextParam_DrawFiltered = 0x40, // linear filtering of the atlas
    EGFontTextParam_DrawZEnable = 0x80,  // depth test on
    EGFontTextParam_DrawShadow = 0x100,  // a shadow glyph one pixel right and down, one unit deeper
    EGFontTextParam_DrawBright = 0x200,  // colour modulated two times
    EGFontTextParam_DrawStroke4 = 0x400, // text blocks: outline of four diagonal copies
    EGFontTextParam_DrawStroke8 = 0x800, // text blocks: outline of eight copies
};

class CGImgFontR : public CRefCounter
{
public:
    // The font effect's file.
    static constexpr const WCHAR* EFFECT_FILE = u"GERFontFX.fxo";
    // Bytes of one glyph quad: six vertices of 24 bytes.
    static constexpr UINT QUAD_BYTES = 144;

    CGImgFontR();
    ~CGImgFontR() override;
    CGImgFontR(const CGImgFontR&) = delete;
    CGImgFontR& operator=(const CGImgFontR&) = delete;

    // Takes the metrics and name of the font, shares its markup and atlas, then makes the effect
    // (kind 17) and the atlas texture (kind 16). False without either argument or when the atlas
    // texture could not be made; a missing effect still answers true (the font then draws nothing).
    bool Create(CGImgFont* pFont, CGERenderer* pRenderer);
    // Kind 16: the atlas texture (shared through the texture cache by the font's name); false without
    // an atlas or when no texture was made. Kind 17: the effect and its parameter handles; true even
    // when the effect cannot be had (the font then draws nothing). Other kinds: true.
    bool OnCreateResources(CGERenderer* pRenderer, int nKind);
    // Kind 16 releases the texture, kind 17 the effect and its handles.
    void OnReleaseResources(int nKind);
    // Metrics 0, empty name, every shared part and resource released, texture size 1 x 1.
    void CleanUp();

    // Width of the glyph of the first range holding the code; 0 when no range does.
    int GetCharWidth(WCHAR ch) const;
    bool HasGlyph(WCHAR ch) const;
    const SFontGlyph* FindGlyph(WCHAR ch) const;
    // Sum of glyph width + letter spacing over the characters that have a glyph; n <= 0 measures the
    // whole zero-terminated text. 0 without text or markup.
    int GetTextWidth(const WCHAR* pszText, int n) const;

    // Draws n characters (n <= 0: the whole text) with the pen at (x, y) as the parameters anchor it.
    // Answers the sum of the advances drawn; 0 (nothing drawn) without renderer, markup, texture,
    // effect, shared buffer or text.
    int DrawText(CGERenderer* pRenderer, const WCHAR* pszText, int n, float x, float y, float z,
                 D3DCOLOR dwColor, DWORD dwParams);
    // The six vertices of one glyph quad (two triangles) with the pen at x and the glyph's top at
    // glyph y, each with z and the colour.
    void BuildGlyphQuad(CVertexCT1* pVertices, float x, float fGlyphY, float z, D3DCOLOR dwColor,
                        const SFontGlyph& glyph) const;
    // Quads per batch for a shared buffer of that many bytes (a margin of two for a shadow).
    static int GetBatchQuads(UINT nBufferBytes);

    const CGString& GetName() const { return m_strName; }
    int GetLineHeight() const { return m_header.m_nLineHeight; }
    int GetTopBaseline() const { return m_header.m_nTopBaseline; }
    int GetBottomBaseline() const { return m_header.m_nBottomBaseline; }
    int GetLetterSpacing() const { return m_header.m_nLetterSpacing; }
    CFontSymbolsMarkup* GetMarkup() const { return m_pMarkup; }
    CGERTexture* GetTexture() const { return m_pTexture; }
    ID3DXEffect* GetEffect() const { return m_pEffect; }
    CGImg32* GetAtlas() const { return m_pAtlas; }
    float GetTextureWidth() const { return m_fTexWidth; }
    float GetTextureHeight() const { return m_fTexHeight; }

private:
    // One batch of k quads through the effect's first pass.
    void DrawBatch(CGERenderer* pRenderer, int nQuads);
    void ClearHandles();

    CGString m_strName;
    SImgFontHeader m_header;
    CFontSymbolsMarkup* m_pMarkup;
    CGERTexture* m_pTexture;
    ID3DXEffect* m_pEffect;
    D3DXHANDLE m_hTexDiffuse;
    D3DXHANDLE m_hMtrxWVP;
    D3DXHANDLE m_hTexFilter;
    D3DXHANDLE m_hZEnable;
    D3DXHANDLE m_hColorOp;
    float m_fTexWidth;
    float m_fTexHeight;
    CGImg32* m_pAtlas;
};

} // namespace GE20
