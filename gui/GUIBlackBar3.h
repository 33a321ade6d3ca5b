#pragma once
// CGUIBlackBar3 (class id 24): a static text that shows one message in a band across a screen area,
// hanging from the area's top edge or standing on its bottom edge. When a text arrives it fades in,
// stays for a while, fades out and hides itself. The levels send it its messages as command-string
// channel data, which the manager's channel routing hands to OnChanelCmd.
//
// States: idle, then a text makes it appear (m_fAppearTime), show (m_fShowTime) and disappear
// (m_fDisappearTime) back to idle and hidden. A new text while it shows restarts the show time; a new
// text while it appears or disappears turns to appearing with the fade time kept; an empty text turns
// to disappearing.
//
// Record (after the static text's): int32 version (1); m_rcViewport (5 x float32); int32 m_nAnchor,
// m_nMarginLeft, m_nMarginRight, m_nMarginTop, m_nMarginBottom; float32 m_fShowTime, m_fAppearTime,
// m_fDisappearTime. The state is not saved.

#include "gui/GUIStaticText3.h"

namespace GE20
{

enum EGBlackBarAnchor : int
{
    EGBlackBarAnchor_Top = 0,
    EGBlackBarAnchor_Bottom = 1,
};

enum EGBlackBarState : int
{
    EGBlackBarState_Idle = 0,
    EGBlackBarState_Appearing = 1,
    EGBlackBarState_Disappearing = 2,
    EGBlackBarState_Showing = 3,
};

class CGUIBlackBar3 : public CGUIStaticText3
{
public:
    static constexpr std::int32_t BLACK_BAR_RECORD_VERSION = 1;

    CGUIBlackBar3();
    ~CGUIBlackBar3() override;

    // ---- Property interface: the static text's entries, then 11 of the bar ----
    int GetCLSID() override { return 0x719; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // False, nothing changed, for a value of the wrong type.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    // "m_nAnchor": "Top" 0 and "Bottom" 1.
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;

    // ---- Control slots ----
    bool Save(CGFile& file) override;
    // The record; the layout is not recomputed (the saved text area stays until a text arrives).
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    // The text area across the screen area inside the margins, as high as the text, at the anchored
    // edge.
    void RecalcLayout() override;
    // Shows the text of the key and lays the bar out (false, and the layout kept, when it cannot be
    // wrapped); laying out shows the text of the text id again, so the text id names the text shown
    // (OnChanelCmd sets it first). Then an empty text starts the fade-out, and any other keeps the bar
    // shown or fades it in.
    bool SetText(const WCHAR* pszKey) override;
    // The base update, then the state.
    void Update(float fDt) override;
    // Command-string data: its command key becomes the text id and the text (SetText). False for
    // anything else.
    bool OnChanelCmd(CGChanelData* pData) override;
    // The back rectangle spans the screen area across, from the text area's top to its bottom, each
    // moved out by the vertical back margin (the horizontal one is not used).
    CGRect GetBackRect() const override;
    // The base world alpha times the fade.
    float GetWorldAlpha() override;
    // The static text's copy; from a black bar also the screen area, the anchor, the margins and the
    // times.
    void CopyFrom(CGUIControl3* pOther) override;

    // The fade factor of the state: the part of the fade-in or fade-out done, 1 otherwise. Where the
    // part done is not a number (a fade time of 0 at its start) the fade counts as ended.
    float GetFadeFactor() const;
    int GetBarState() const { return m_nBarState; }

    CGRect m_rcViewport{0.0f, 0.0f, 1024.0f, 768.0f, 0.0f};
    int m_nAnchor = EGBlackBarAnchor_Top;
    int m_nMarginLeft = 5;
    int m_nMarginRight = 5;
    int m_nMarginTop = 5;
    int m_nMarginBottom = 5;
    float m_fShowTime = 4.0f;
    float m_fAppearTime = 0.75f;
    float m_fDisappearTime = 0.5f;

private:
    int m_nBarState = EGBlackBarState_Idle;
    float m_fShownTime = 0.0f;
    float m_fFadeTime = 0.0f;
};

} // namespace GE20
