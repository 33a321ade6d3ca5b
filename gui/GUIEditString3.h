#pragma once
// CGUIEditString3 (class id 12): a one-line text entry. While it has the keyboard focus it appends the
// characters typed that its font can draw, up to m_nMaxChars units, removes the last one on Backspace
// and posts a KeyReturn message on Enter; there is no caret movement, selection or insertion inside
// the text. It draws the text with its font, an optional stroke, and a caret line at the end of the
// text while it has the focus (a new control counts as focused). Windows read the text with GetText.
//
// Keys and characters arrive with the flags word of their window message (its lParam): the low 16
// bits are the repeat count, the high 16 bits the key data that a KeyReturn message carries as its
// flags.
//
// Record (after the common record): int32 version (1); m_rcTextArea (5 x float32); string
// m_strFontName; uint32 m_dwFontColor, m_dwFontShadowColor, m_dwFontTextParams; int32 m_nMaxChars.
// The text and the focus mark are not saved.

#include "gui/GUIControl3.h"

namespace GE20
{

class CGUIEditString3 : public CGUIControl3
{
public:
    static constexpr std::int32_t EDIT_STRING_RECORD_VERSION = 1;

    CGUIEditString3();
    ~CGUIEditString3() override;

    // ---- Property interface: the common entries, then 8 of the edit string ----
    int GetCLSID() override { return 0x70C; }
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
    // Releases the font, then the base Clear; the text and the font name stay.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The record, then UpdateFont.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    // The GUI string of the key (empty when none comes back), cut to m_nMaxChars units; false when
    // none came back.
    bool SetText(const WCHAR* pszKey) override;
    const WCHAR* GetText() override { return m_strText.GetText(); }
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The text, its stroke and the caret; false without a renderer or a font.
    bool Render(CGERenderer* pRenderer) override;
    // Appends the character as often as the repeat count asks while the text is shorter than
    // m_nMaxChars and the font has a glyph for it; nothing without a font. Answers 1.
    int OnChar(UINT nCode, UINT nFlags) override;
    // Backspace removes up to the repeat count of units and answers 1; Enter posts KeyReturn naming
    // this control and answers 0, so that the key goes on up; other keys answer 0.
    int OnKeyDown(UINT nKey, UINT nFlags) override;
    bool CanFocus() override { return true; }
    void OnSetFocus() override { m_blFocused = true; }
    void OnKillFocus() override { m_blFocused = false; }
    // Inside the text area (edges included) in local space, at the control's z.
    bool HitTest(float x, float y, float* pDepth) override;
    // The text area under the local matrix (z kept).
    bool GetBounds(CGRect* pRect) override;
    // The base copy; from an edit string also its font, text, maximum, focus mark, area and look.
    void CopyFrom(CGUIControl3* pOther) override;

    // ---- Edit string operations ----

    // Holds the font (the one held before released); false, and no font, for none.
    bool SetFont(CGImgFontR* pFont);
    // The font of m_strFontName through the control chain; when none comes back the held font stays
    // and the answer is false.
    bool UpdateFont();
    void SetTextArea(const CGRect& rcArea) { m_rcTextArea = rcArea; }
    // Where the caret line stands after the text drawn at the anchor, relative to the anchor, for a
    // text of that advance width: its x offset, and y offset of its top.
    CGVector2 GetCaretOffset(int nTextWidth) const;

    CGImgFontR* GetFontRef() const { return m_pFont; }
    const CGRect& GetTextArea() const { return m_rcTextArea; }
    bool IsFocused() const { return m_blFocused; }

    CGString m_strFontName;
    CGString m_strText;
    int m_nMaxChars = 32;
    DWORD m_dwFontColor = 0xFFFFFFFF;
    DWORD m_dwFontShadowColor = 0xFF000000;
    DWORD m_dwFontTextParams = 0x40; // <draw_filtered>

private:
    // The anchor point of the text in local space, as the anchor bits place it in the text area.
    CGVector3 GetAnchor() const;

    CGImgFontR* m_pFont = nullptr;
    bool m_blFocused = true;
    CGRect m_rcTextArea{-128.0f, -128.0f, 128.0f, 128.0f, 0.0f};
};

} // namespace GE20
