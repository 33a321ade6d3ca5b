#pragma once
// CGUIStaticText3 (class id 4): a block of text. A key of the GUI string table (or a literal) is
// turned into text, wrapped into lines at the width of a text area and drawn with an image font,
// colours, a stroke colour, anchors and an optional back rectangle. The black bar derives from it, and
// buttons, fill buttons, check boxes and range controls each own one as their caption.
//
// The text shown comes from one of three sources, the last one used winning until the next: the text
// id m_strTextID (on load, and when the font, the area or the text id is set), a key given to SetText
// or in command-string channel data, or a literal given to SetPlainText. Wrapping happens only when the
// text, the font or the area changes; Render draws the lines already made.
//
// The font is asked by name up the control chain (CGUIControl3::GetFont), so the control must be
// linked to a window of a manager before it loads to find its font and its text.
//
// Record (after the common record): int32 version (1); m_rcTextArea (5 x float32); string
// m_strFontName; string m_strTextID; uint32 m_dwFontColor, m_dwFontShadowColor, m_dwFontTextParams,
// m_dwBackColor; uint8 m_blDrawBack; int32 m_nBackMarginH, m_nBackMarginV.

#include "gui/GUIControl3.h"
#include "render/TextBlock.h"

namespace GE20
{

// Holds a counted resource in the field: the one held before is released, the new one gets a
// reference. False, and nothing held, for none.
template <class T> bool GEGUI_SetResourceRef(T* pResource, T*& pField)
{
    GERef_Set(pField, pResource);
    return pResource != nullptr;
}

class CGUIStaticText3 : public CGUIControl3
{
public:
    static constexpr std::int32_t STATIC_TEXT_RECORD_VERSION = 1;
    // The property interface's class id.
    static constexpr int CLSID = 0x703;
    // The narrowest wrap width.
    static constexpr float MIN_WRAP_WIDTH = 8.0f;

    CGUIStaticText3();
    ~CGUIStaticText3() override;

    // ---- Property interface: the common entries, then 13 of the text ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // False, nothing changed, for a value of the wrong type.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    // The text-parameter flags of "m_dwFontTextParams".
    int GetFlagCount(LPCWSTR pszName) override;
    const LPCWSTR* GetFlagNames(LPCWSTR pszName) override;
    const DWORD* GetFlagValues(LPCWSTR pszName) override;

    // ---- Control slots ----
    // The lines and the font dropped, then the base Clear.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The record, then the font (UpdateFont) and the area (SetTextArea), which wraps the text of the
    // text id.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    // Shows the text of the key (ShowLocalizedText); the text id stays.
    bool SetText(const WCHAR* pszKey) override;
    const WCHAR* GetText() override { return m_strText.GetText(); }
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The back rectangle, the lines and the area's outline as asked; false only without a renderer.
    bool Render(CGERenderer* pRenderer) override;
    // Command-string data: the text of its command key is shown. False for anything else.
    bool OnChanelCmd(CGChanelData* pData) override;
    // Inside the text area (edges included) in local space, at the control's z.
    bool HitTest(float x, float y, float* pDepth) override;
    // The text area under the local matrix (z kept).
    bool GetBounds(CGRect* pRect) override;
    // The base copy; from a static text or a black bar also the font, the area, the texts (wrapped
    // again), the colours, the parameters, the back and the outline settings.
    void CopyFrom(CGUIControl3* pOther) override;

    // ---- Text operations ----

    // The font of m_strFontName through the control chain replaces the held one; when none comes back
    // the held font stays.
    void UpdateFont();
    // The area (all five values) and the wrap width it gives; then the text of the text id is shown.
    bool SetTextArea(const CGRect& rcArea);
    // The GUI string of the key (an empty text when none comes back) becomes the text, wrapped anew.
    // False, and no lines, without a font or a text.
    bool ShowLocalizedText(const WCHAR* pszKey);
    // Empties the text and deletes the lines.
    void ClearText();
    // Wraps the literal text below the lines already there; the text becomes all lines joined, each
    // followed by a line feed. False without a font or a text.
    bool SetPlainText(const WCHAR* pszText);
    // Lines x the font's line height; the bare line count without a font.
    int GetTextHeight() const;
    // The rectangle drawn behind the text when m_blDrawBack is set: the area, its right edge at the
    // widest line when there are lines, grown by the margins.
    virtual CGRect GetBackRect() const;

    CGImgFontR* GetFontRef() const { return m_pFont; }
    const CGTextBlock& GetTextBlock() const { return m_TextBlock; }
    const CGRect& GetTextArea() const { return m_rcTextArea; }

    CGString m_strFontName;
    CGString m_strText;
    CGString m_strTextID;
    DWORD m_dwFontColor = 0xFFFFFFFF;
    DWORD m_dwFontShadowColor = 0xFF000000;
    DWORD m_dwFontTextParams = 0;
    DWORD m_dwBackColor = 0xFF808080;
    bool m_blDrawBack = false;
    int m_nBackMarginH = 4;
    int m_nBackMarginV = 4;
    // The outline of the text area, a layout aid (not saved).
    bool m_blShowRect = false;

protected:
    // The wrap width of the area's width, at least MIN_WRAP_WIDTH.
    void WrapAtAreaWidth();

    CGImgFontR* m_pFont = nullptr;
    CGTextBlock m_TextBlock;
    CGRect m_rcTextArea{-128.0f, -128.0f, 128.0f, 128.0f, 0.0f};
};

} // namespace GE20
