#pragma once
// CGUITargetList3 (class id 19): the HUD list of the level's current targets, a numbered list of
// wrapped text lines mirroring the level's target strings, which its events add and remove. The control
// keeps its own items: new ones fade in at the top, vanished ones fade out, all are numbered "1) ",
// "2) " and so on. It can size its rectangle around its centre to fit the text between a minimum and a
// maximum width, and reports changes through a Command message, its OnChange messages and, when the
// rectangle changes, its OnRecalcLayout messages. It is bound to a level, which it takes from the frame
// it is given.
//
// Record (after the common record): int32 version (6); m_rcArea; the font name; uint32 font colour,
// text parameters, font colour again; float fade-in and fade-out speeds; from 2 int32 m_nMaxPriority,
// uint32 m_dwHashCode (read and ignored), uint8 m_blFixedRect, int32 m_nSysCmdID, m_strUserCmdID; from 3
// the OnChange messages; from 4 float m_fMinWidth and m_fMaxWidth; from 5 the OnRecalcLayout messages;
// from 6 int32 m_nMaxStringCount. Message lists are preceded by an int32 presence word; the messages of
// a list in a record are appended to the control's own, and a record without it leaves that list.

#include <vector>

#include "gui/GUIButtonParts.h"
#include "gui/GUIControl3.h"
#include "render/TextBlock.h"

namespace GE20
{

class CGLevel;
class CGUIMessageArray;

// One line of the target list.
struct SGTargetListItem
{
    enum EState : int
    {
        Shown = 0,
        FadingIn = 1,
        FadingOut = 2,
    };

    CGString strID;
    CGString strText;
    // "n) " and the text, n the 1-based position.
    CGString strDisplay;
    CGTextBlock block;
    int nState = Shown;
    int nAge = 0;
    float fAlpha = 1.0f;
    bool blSeen = false;
};

class CGUITargetList3 : public TGUISysCmdParams<CGUIControl3>
{
public:
    static constexpr std::int32_t TARGETLIST_RECORD_VERSION = 6;
    static constexpr int CLSID = 0x712;
    // Differences of widths and rectangle values at or below this count as none.
    static constexpr float EPSILON = 0.00001f;

    CGUITargetList3();
    ~CGUITargetList3() override;

    // ---- Property interface: the common entries, then 17 of the list; "m_dwHashCode" is answered but
    // not listed ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // False, nothing changed, for a value of the wrong type; a message list is held as it is given
    // (another object, or none, is refused).
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetFlagCount(LPCWSTR pszName) override;
    const LPCWSTR* GetFlagNames(LPCWSTR pszName) override;
    const DWORD* GetFlagValues(LPCWSTR pszName) override;

    // ---- Control slots ----
    // Releases both message lists, the level and the font, deletes the items, then the base Clear.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The record, then the font by name and the rectangle sized. False when a part cannot be read.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    CGUIControlDataBlock* CreateDataBlock() override;
    bool SaveDataBlock(CGUIControlDataBlock* pBlock) override;
    bool LoadDataBlock(CGUIControlDataBlock* pBlock) override;
    // The frame's level becomes the list's; a null frame changes nothing.
    void SetLevelFrame(CGLevelFrame* pFrame) override;
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The items from the top of the area down while they start above its bottom.
    bool Render(CGERenderer* pRenderer) override;
    // With a level: the items synchronised with its targets, faded, the change messages; then the base.
    void Update(float fDt) override;
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetBounds(CGRect* pRect) override;
    // The base copy; from a target list its level, font, settings and copies of its message lists,
    // not the fixed-rect flag, the string cap, the checksum or the items. A copy from itself keeps its
    // message lists.
    void CopyFrom(CGUIControl3* pOther) override;

    // ---- Target-list operations ----
    // Holds the level in place of the old one; a level rebuilds the items from its targets (shown).
    virtual void SetLevel(CGLevel* pLevel);
    // The level with a reference added, or null.
    virtual CGLevel* GetLevel();
    // The display texts wrapped anew at the current width, then the rectangle sized unless fixed.
    void Retext();
    // Clamps the width between the minimum and maximum and re-wraps the items when it changed.
    void SetWrapWidth(float fWidth);
    // The rectangle fitted to the items around its centre (needs a font and a level).
    void SizeRect();

    int GetItemCount() const { return static_cast<int>(m_arrItems.size()); }
    const SGTargetListItem& GetItem(int nIndex) const { return m_arrItems[static_cast<size_t>(nIndex)]; }
    // The font up the control chain (the window's manager) by name.
    using CGUIControl3::GetFont;
    // The list's own font, without a reference added.
    CGImgFontR* GetFont() const { return m_pFont; }
    // Holds the font (null allowed) in place of the old one.
    void SetFont(CGImgFontR* pFont);
    CGUIMessageArray* GetOnChangeMsgArray() const { return m_pOnChangeCmdMsgArray; }
    CGUIMessageArray* GetOnRecalcLayoutMsgArray() const { return m_pOnRecalcLayoutMsgArray; }

    CGRect m_rcArea;
    bool m_blFixedRect = true;
    float m_fMinWidth = 100.0f;
    float m_fMaxWidth = 100.0f;
    CGString m_strFontName;
    DWORD m_dwFontColor = 0xFFFFFFFF;
    DWORD m_dwFontTextParams = 0;
    float m_fFadeInAlphaSpeed = 1.0f;
    float m_fFadeOutAlphaSpeed = 1.0f;
    int m_nMaxPriority = -1;
    // The system command of the change message; 0 until a record or SetParam gives one.
    int m_nSysCmdID = 0;
    CGString m_strUserCmdID;
    int m_nMaxStringCount = 0;
    DWORD m_dwHashCode = 0;
    float m_fCurWidth = 0.0f;

private:
    bool PassesAgeFilter(const SGTargetListItem& item) const
    {
        return m_nMaxPriority < 0 || item.nAge <= m_nMaxPriority;
    }
    // Text lines of a block: its height over the font's line height (none for a line height of 0).
    int LinesOf(const SGTargetListItem& item) const;
    bool IsWidthRangeOpen() const;
    // Step 1 of an update: items matched to the level's targets; true when one was inserted.
    bool Synchronise();
    // Step 2: fades advanced, faded-out items deleted; the checksum of the items' string ids.
    DWORD AdvanceFades(float fDt);

    CGLevel* m_pLevel = nullptr;
    CGImgFontR* m_pFont = nullptr;
    std::vector<SGTargetListItem> m_arrItems;
    CGUIMessageArray* m_pOnChangeCmdMsgArray = nullptr;
    CGUIMessageArray* m_pOnRecalcLayoutMsgArray = nullptr;
};

} // namespace GE20
