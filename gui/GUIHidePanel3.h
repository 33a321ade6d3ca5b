#pragma once
// CGUIHidePanel3 (class id 10): a container that slides between a shown (active) and a hidden
// position, fading its alpha between two values on the way. Show and Hide commands, a click or the
// mouse moving over it (as its UI mask says) open or close it; an open panel closes by itself
// m_fShowDelay seconds after it opened unless it is fixed open. Once open it posts its opened list;
// once closed it posts a Command with its closed system and user command (when it has one) and its
// closed list. The tab control uses hide panels as sheets.
//
// Slide states: 0 idle, 1 opening, 2 open, -1 closing, -2 closed. An update in state 1, -1 or 0 moves
// m_vPos between the two positions by the show factor (0 hidden, 1 shown); one in state 2 or -2 runs
// the open time down instead.
//
// Record (after the container's): int32 version (5); m_vPosActive, m_vPosHide (3 x float32 each);
// float32 m_fHideSpeed, m_fShowDelay; uint8 m_blFixed; from version 2 float32 m_fAlphaActive,
// m_fAlphaHide; from version 3 int32 m_nOnHideSysCmdID, string m_strOnHideUserCmdID; from version 4
// uint8 m_blFirstHide; from version 5 uint32 m_nUIMask, int32 closed list present and its record,
// int32 opened list present and its record. A loaded panel starts opening, or closing with
// m_blFirstHide.

#include "gui/GUIContainer3.h"

namespace GE20
{

class CGUIMessageArray;

// What mouse input opens the panel (m_nUIMask).
enum EGUIHidePanelUIMask : DWORD
{
    EGUIHidePanelUIMask_LBtnActivate = 0x1, // a click opens
    EGUIHidePanelUIMask_LBtnInvert = 0x2,   // a click toggles (before 0x1)
    EGUIHidePanelUIMask_MoveActivate = 0x4, // the mouse moving over it opens
};

enum EGUIHidePanelState : int
{
    EGUIHidePanelState_Closed = -2,
    EGUIHidePanelState_Closing = -1,
    EGUIHidePanelState_Idle = 0,
    EGUIHidePanelState_Opening = 1,
    EGUIHidePanelState_Open = 2,
};

class CGUIHidePanel3 : public CGUIContainer3
{
public:
    static constexpr std::int32_t HIDE_PANEL_RECORD_VERSION = 5;

    CGUIHidePanel3();
    ~CGUIHidePanel3() override;

    // ---- Property interface: the container's entries, then 15 of the panel ----
    int GetCLSID() override { return 0x70A; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // False, nothing changed, for a value of the wrong type; the message lists are not replaced.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    // "m_nOnHideSysCmdID": the system commands.
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;
    // "m_nUIMask": its three flags.
    int GetFlagCount(LPCWSTR pszName) override;
    const LPCWSTR* GetFlagNames(LPCWSTR pszName) override;
    const DWORD* GetFlagValues(LPCWSTR pszName) override;

    // ---- Control slots ----
    // Releases both message lists (none afterwards), then the container's Clear.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The container's record and the panel part, then SetShown(not m_blFirstHide). False when the
    // container's part or a message list cannot be read.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    // FixHidePanel, Show, Hide and Invert Show//Hide in a Command for this panel (or for none).
    bool HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                          int nFlags) override;
    // The slide or the open-time countdown, then the container's update.
    void Update(float fDt) override;
    // The container's press; on a hit the panel toggles or opens as the UI mask says.
    int OnLButtonDown(float x, float y, DWORD dwKeys) override;
    // The container's move; on a hit the panel opens when the UI mask says so.
    int OnMouseMove(float x, float y, DWORD dwKeys) override;
    // The control's world alpha times the alpha of the slide position.
    float GetWorldAlpha() override;
    // The container's copy (with clones of the children); from a hide panel also its positions,
    // speeds, alphas, commands and message lists. Not the UI mask or the slide. A copy from itself keeps
    // its message lists.
    void CopyFrom(CGUIControl3* pOther) override;

    // ---- Panel operations ----

    // Stops the open time; then, unless the panel is fixed and open, it starts opening (fixed or show)
    // or closing.
    void SetShown(bool blShow);
    // Stops the open time; an unfixed panel turns from opening or open to closing and from closing or
    // closed to opening (idle stays idle); a fixed one opens unless open.
    void Toggle();

    int GetSlideState() const { return m_nSlideState; }
    float GetShowFactor() const { return m_fShowFactor; }
    float GetShowTimeLeft() const { return m_fShowTimeLeft; }
    // The message lists (no reference added), or null after Clear.
    CGUIMessageArray* GetOnShowCmdMsgArray() const { return m_pOnShowCmdMsgArray; }
    CGUIMessageArray* GetOnHideCmdMsgArray() const { return m_pOnHideCmdMsgArray; }

    CGVector3 m_vPosActive;
    CGVector3 m_vPosHide;
    float m_fAlphaActive = 1.0f;
    float m_fAlphaHide = 1.0f;
    bool m_blFixed = false;
    float m_fHideSpeed = 8.0f;
    float m_fShowDelay = 0.8f;
    int m_nOnHideSysCmdID = 0;
    CGString m_strOnHideUserCmdID;
    bool m_blFirstHide = false;
    DWORD m_nUIMask = EGUIHidePanelUIMask_LBtnActivate | EGUIHidePanelUIMask_LBtnInvert;

private:
    // The opened and closed events of the slide.
    void OnOpened();
    void OnClosed();

    float m_fShowFactor = 1.0f;
    int m_nSlideState = EGUIHidePanelState_Idle;
    float m_fShowTimeLeft = -1.0f;
    CGUIMessageArray* m_pOnHideCmdMsgArray = nullptr;
    CGUIMessageArray* m_pOnShowCmdMsgArray = nullptr;
};

} // namespace GE20
