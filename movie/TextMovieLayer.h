#pragma once
// CGTextMovieLayer: localised text in a movie: subtitles, captions, credits. It holds string ids; when
// its chunk becomes current (Activate) it asks the movie for the translation of each id and for the
// font it names, and wraps the texts, each from a new line, into a text block as wide as its text area.
// It draws the block centred in the area with its line alignment and drawing flags ("Text anchors",
// the font's text parameters), in the font colour faded by the world alpha. Text layers are drawn in
// viewport space unless told otherwise; their visibility is kept but not consulted.
//
// Only top-level layers are activated by the movie, so a text layer inside a container is not laid
// out when its chunk becomes current.
//
// Kind block: int32 version (3), the transform block, the text area (5 x float32: left, top, right,
// bottom, z), string font name, uint32 colour (ARGB), uint32 text flags, one byte "draw rect", one
// byte viewport space in a version-2 block only, int32 id count, then the string ids.

#include "core/GString.h"
#include "movie/MovieTransformLayer.h"
#include "render/TextBlock.h"

namespace GE20
{

class CGImgFontR;

class CGTextMovieLayer : public CGMovieTransformLayer
{
public:
    static constexpr int BLOCK_VERSION = 3;
    // The block version that also stores the viewport-space flag.
    static constexpr int VIEWPORT_BYTE_VERSION = 2;

    CGTextMovieLayer();
    ~CGTextMovieLayer() override;

    // The font taken again, the texts translated and wrapped afresh.
    void Activate() override;
    // The font released and taken again from the movie by its name (none without a chunk or movie).
    virtual void ReloadFont();
    // The transform block, the external alpha, the ids, the lines and the font let go, the outline off,
    // viewport space on; then the base clean-up.
    void CleanUp() override;
    // The transform block (sharing the font), font name, area, colour, flags and outline switch; the
    // ids are not copied and the clone is laid out at its own next Activate.
    CGTextMovieLayer* Clone() override;
    // With a parent layer the parent's world alpha x the alpha x the external alpha; at the top the
    // alpha alone.
    float GetWorldAlpha() override;
    // False without a renderer or below the drawable alpha; otherwise the block drawn (and the area
    // outlined in white with "Draw rect"); true.
    bool Render(CGERenderer* pRenderer) override;
    bool RenderInRect(CGERenderer* pRenderer, const CGRect& rect) override;
    // The external alpha.
    void SetAlpha(float fAlpha) override { m_fExternalAlpha = fAlpha; }
    // The font colour.
    void SetColor(DWORD dwColor) override { m_dwFontColor = dwColor; }
    // Whether the point lies in the text area where it is drawn (HitTestDrawnRect).
    bool HitTest(float x, float y, float* pZ) override;
    // The text area as it stands.
    bool GetBounds(CGRect* pRect) override;

    CGStringArray& GetStringIDs() { return m_arrStrIDList; }
    const CGTextBlock& GetTextBlock() const { return m_TextBlock; }
    CGImgFontR* PeekFont() const { return m_pFont; }
    float GetExternalAlpha() const { return m_fExternalAlpha; }

    // ---- Property interface ----
    int GetCLSID() override;
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetFlagCount(LPCWSTR pszName) override;
    const LPCWSTR* GetFlagNames(LPCWSTR pszName) override;
    const DWORD* GetFlagValues(LPCWSTR pszName) override;

    CGString m_strFontName;
    CGRect m_rcTextArea;
    DWORD m_dwFontColor = 0xFFFFFFFFu;
    // Line alignment and drawing flags: the font's text parameters (EGFontTextParam).
    DWORD m_dwFontTextParams = 0;
    bool m_blDrawRect = false;

protected:
    bool SaveKindBlock(CGFile& file) override;
    bool LoadKindBlock(CGFile& file, CGMovieChunk* pChunk, CGERenderer* pRenderer,
                       CGSndManager* pSndManager) override;

private:
    bool DrawPlaced(CGERenderer* pRenderer, const CGRect* pRect);

    CGImgFontR* m_pFont = nullptr;
    CGTextBlock m_TextBlock;
    float m_fExternalAlpha = 1.0f;
    CGStringArray m_arrStrIDList;
};

} // namespace GE20
