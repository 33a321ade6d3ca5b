#pragma once
// CGUIStrList3 (class id 13): a list of text rows with one selected row. Each row is drawn as its
// number, a dot and a blank, then its text, one under the other from the top of the list area; the
// selected row is framed with one, two or three outline rings. A left click on a row and the Up and
// Down keys (while the list has the focus) select rows. Game windows fill the list through AddString
// and read the selection back; the rows are not saved.
//
// Row geometry, with h the font's line height and b = m_nBorderLinesCount: every row is h + 2b + 2
// high, row i starts i rows below the top of the list area, its text starts 4b + 4 right of the area's
// left edge and b + 1 below the row's top. Rows are not clipped and do not scroll.
//
// Record (after the common record): int32 version (1); string m_strFontName; m_rcListArea
// (5 x float32); uint32 m_dwFontColor, m_dwFontShadowColor, m_dwFontTextParams; int32 m_nSelected,
// m_nMaxStrCount, m_nBorderLinesCount; uint32 m_dwSelBorderColors_0, _1, _2.

#include "core/GArray.h"
#include "gui/GUIControl3.h"

namespace GE20
{

class CGUIStrList3 : public CGUIControl3
{
public:
    static constexpr std::int32_t STR_LIST_RECORD_VERSION = 1;
    static constexpr int GROW_BY = 8;
    // The rows a new list shows, and the row that "m_nMaxStrCount" fills the list with.
    static constexpr const WCHAR* DEFAULT_ROWS[] = {u"String one", u"String two", u"String three",
                                                    u"String four", u"String five"};
    static constexpr const WCHAR* FILL_ROW = u"Tov. Bodkin";

    CGUIStrList3();
    ~CGUIStrList3() override;

    // ---- Property interface: the common entries, then 12 of the list ----
    int GetCLSID() override { return 0x70D; }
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
    // Deletes the rows and frees their storage, releases the font, then the base Clear.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The record, then UpdateFont. The rows stay as they were.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    // A list with the same look; a copy keeps its constructor's rows and selects row 0.
    CGUIControl3* Clone() override;
    bool SetText(const WCHAR*) override { return false; }
    const WCHAR* GetText() override { return nullptr; }
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The numbered rows and the frame of the selected one; false without a renderer or a font.
    bool Render(CGERenderer* pRenderer) override;
    int OnChar(UINT, UINT) override { return 0; }
    // Up and Down move the selection within the rows and answer 1; other keys 0.
    int OnKeyDown(UINT nKey, UINT nFlags) override;
    // The base press; on a hit, with a font and rows, the row under the point becomes selected.
    int OnLButtonDown(float x, float y, DWORD dwKeys) override;
    bool CanFocus() override { return true; }
    bool OnChanelCmd(CGChanelData*) override { return false; }
    // Inside the list area (edges included) in local space, at the control's z.
    bool HitTest(float x, float y, float* pDepth) override;
    // The list area under the local matrix (z kept).
    bool GetBounds(CGRect* pRect) override;
    // The base copy; from a string list also its font and look (not its rows or selection).
    void CopyFrom(CGUIControl3* pOther) override;

    // ---- What game windows call ----

    bool CanAddString() const { return m_arrStrings.GetCount() < m_nMaxStrCount; }
    // Deletes every row (the storage stays); selects row 0.
    void ClearStrings();
    // Appends a copy of the text while the list holds fewer than m_nMaxStrCount rows; false for no
    // text or a full list.
    bool AddString(const WCHAR* pszText);
    // Deletes every row and fills the list with FILL_ROW up to m_nMaxStrCount rows, as the editor shows
    // a new count. The rows are bounded by the work budget (CGWorkBudget: a row takes a unit and one for
    // each unit of its text): a count past it, up to 2^31 - 1, fills only the rows the budget holds
    // instead of holding the editor (and the memory) for good.
    void FillToMaxCount();
    // The index, lowered to the last row and then raised to 0 (an empty list selects 0).
    void SetSelected(int nIndex);
    int GetSelected() const { return m_nSelected; }
    // The text of the selected row; null when the selection is not a row.
    const WCHAR* GetSelectedString() const;
    // Selects the first row whose text equals the text; false for no text or no such row (the
    // selection stays).
    bool SelectString(const WCHAR* pszText);
    // The font of m_strFontName through the control chain replaces the held one; when none comes back
    // the held font stays.
    void UpdateFont();

    int GetStringCount() const { return m_arrStrings.GetCount(); }
    // The text of row i; null out of range.
    const WCHAR* GetString(int nIndex) const;
    CGImgFontR* GetFontRef() const { return m_pFont; }
    // h + 2b + 2 with the font's line height (0 without a font).
    float GetRowHeight() const;

    CGString m_strFontName;
    int m_nSelected = 0;
    int m_nMaxStrCount = 5;
    int m_nBorderLinesCount = 3;
    DWORD m_dwSelBorderColors_0 = 0xFFFFFFFF;
    DWORD m_dwSelBorderColors_1 = 0xFF808080;
    DWORD m_dwSelBorderColors_2 = 0xFF404040;
    CGRect m_rcListArea{-128.0f, -128.0f, 128.0f, 128.0f, 0.0f};
    DWORD m_dwFontColor = 0xFFFFFFFF;
    DWORD m_dwFontShadowColor = 0xFF000000;
    DWORD m_dwFontTextParams = 0x40; // <draw_filtered>

private:
    // The frame of the selected row in as many rings as m_nBorderLinesCount asks (1 to 3).
    void DrawSelectionFrame(CGERenderer* pRenderer, const CGRect& rcRow, float fAlpha) const;

    CGImgFontR* m_pFont = nullptr;
    TGOwnArray<CGString> m_arrStrings{GROW_BY};
};

} // namespace GE20
