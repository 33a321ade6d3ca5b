#pragma once
// CGUIFillButton3 (class id 15): a button that recharges. A click fires its command as the push button
// does (Command message, command messages, channel datum to the level), then the button turns Disabled
// and a fill bar grows over its face; when the fill reaches its maximum fraction the button turns
// Normal again and, when the fill completed in an update, posts FillComplete and its fill-complete
// messages. With m_blOneTime the first click stops the fill for good until a reset. The game also sets
// the fill from outside (SetFillTime, SetFillFraction, the system command DoFill) and from the level
// through GUI Button channel data (show or hide, a new datum to send, reset).
//
// The face comes from one texture laid out as a 2 x 2 atlas over its used area: normal top left, mouse
// over top right, pressed bottom left, disabled bottom right; the fill bar is cut from the normal
// quarter. The texture is managed: released and loaded again on the resource events of kind 16.
//
// Record (after the common record): int32 version (4); uint8 m_blActiveAreaEnable; m_rcActiveArea;
// uint32 caption colours normal, over, pressed, disabled; m_rcButtonRect; float32 m_fDelayTime; int32
// m_nFillMode; string m_strTexFilename; float32 m_fMinFillPercent, m_fMaxFillPercent; the caption
// (presence word, control record); int32 m_nSysCmdID; string m_strUserCmdID; from 2: uint8
// m_blOneTime, float32 m_fFillAlpha, string m_strChanelID, the channel datum (presence word, record);
// from 3: the command messages and the fill-complete messages (each a presence word and an array
// record); from 4: uint8 m_blOnlyActiveAreaCollision. Rectangles are 5 x float32. The fill state is
// not saved.

#include "core/GVector.h"
#include "gui/GUIButtonParts.h"
#include "gui/GUIControl3.h"
#include "level/ChanelDataParams.h"

namespace GE20
{

class CGERTexture;
class CGUIMessageArray;
class CGUIStaticText3;

// The direction in which the fill bar grows (m_nFillMode).
enum EGUIFillMode : int
{
    EGUIFillMode_LeftToRight = 0,
    EGUIFillMode_RightToLeft = 1,
    EGUIFillMode_TopToBottom = 2, // y grows downwards
    EGUIFillMode_BottomToTop = 3,
};

// Where the fill bar is drawn and what of the atlas it shows.
struct SGUIFillBar
{
    CGRect rcQuad;
    float uLeft, vTop, uRight, vBottom;
};

// The fill bar of a button rectangle filled to the fraction m, in a fill mode, over an atlas whose
// used area ends at (U, V): its moving edge is cut toward zero to a whole unit and the texture
// coordinates follow it inside the normal quarter. False (no bar) for a mode outside 0-3.
bool GEGUI_GetFillBar(int nFillMode, const CGRect& rcButton, float m, const CGVector2& vUVExtent,
                      SGUIFillBar& bar);

class CGUIFillButton3 : public TGChanelDataParams<TGUISysCmdParams<CGUIControl3>>
{
public:
    static constexpr std::int32_t FILLBUTTON_RECORD_VERSION = 4;

    CGUIFillButton3();
    ~CGUIFillButton3() override;

    // ---- Property interface: the common entries, then 27 of the fill button ----
    int GetCLSID() override { return 0x70F; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // 0x703 for the caption, the held object's own class id for the channel datum and the message
    // arrays (0 when absent).
    int GetParamClassID(LPCWSTR pszName) override;
    // False, nothing changed, for a value of the wrong type.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    // "m_nFillMode": the four fill modes; other names as the base.
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;

    // ---- Control slots ----
    // Releases the arrays, the channel datum, the texture and the caption; the button rectangle
    // (-32, -32, 32, 32), fill mode 3, fill time 35 s, no active area; then the base. The strings keep
    // their text.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The record, then the texture loaded. False when a part cannot be read or the record ends early.
    // The fill state is not touched.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    // A fill-button block with the flags, the id and the channel datum.
    CGUIControlDataBlock* CreateDataBlock() override;
    // The base part; then only a block of type 1: its datum becomes the held one.
    bool SaveDataBlock(CGUIControlDataBlock* pBlock) override;
    // The base part; then only a block of type 1: a datum in it becomes the one sent.
    bool LoadDataBlock(CGUIControlDataBlock* pBlock) override;
    bool SetText(const WCHAR* pszKey) override;
    const WCHAR* GetText() override;
    // DoFill inside a Command message completes the fill, whatever control it names; nothing else is
    // obeyed (Show, Hide and the other system commands go on).
    bool HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                          int nFlags) override;
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The face quarter of the state, the fill bar while disabled and filling, the caption.
    bool Render(CGERenderer* pRenderer) override;
    // The base update; then, while visible and not stopped by a one-time click, the fill advances.
    void Update(float fDt) override;
    int OnLButtonDown(float x, float y, DWORD dwKeys) override;
    int OnLButtonUp(float x, float y, DWORD dwKeys) override;
    int OnMouseMove(float x, float y, DWORD dwKeys) override;
    void OnMouseLeave(DWORD dwKeys) override;
    void OnDeactivate() override;
    // GUI Button data: "Set Visible", "Set Chanel Data" and "Reset" in this order; false for anything
    // else.
    bool OnChanelCmd(CGChanelData* pData) override;
    // The active area (when enabled), else, unless only the active area counts, the caption and the
    // button rectangle; the depth adds the control's z to the part's.
    bool HitTest(float x, float y, float* pDepth) override;
    // The union of the caption, the enabled active area and the button rectangle under the local
    // matrix.
    bool GetBounds(CGRect* pRect) override;
    // The base copy; from a fill button its values, the texture shared and clones of the caption and
    // the channel datum, copies of the arrays. The fill progress is not copied. A copy from itself keeps
    // its arrays.
    void CopyFrom(CGUIControl3* pOther) override;
    // The click: Command message, command messages, channel datum to the level.
    virtual void OnCommand(int nFlags);
    // The fill completed: FillComplete, then the fill-complete messages.
    virtual void OnAuxCommand(int nFlags);

    // ---- Fill ----

    // The fill time and the elapsed time: below the minimum fraction the elapsed time is raised to it;
    // at the maximum fraction the fill is complete (elapsed = total) and a disabled button turns Normal,
    // otherwise the button turns Disabled. True only when this call turned a disabled button Normal.
    bool SetFillTime(float fElapsed, float fTotal);
    // SetFillTime(fraction x fill time, fill time).
    bool SetFillFraction(float fFraction);
    // Holds the datum (null allowed) and releases the one held before.
    void SetChanelCmd(CGChanelData* pData);
    CGChanelData* GetChanelCmd() const { return m_pChanelCmd; }
    // The face atlas of m_strTexFilename through the manager's renderer (nothing without one), then
    // the caption colour of the state.
    void LoadTexture();
    CGERTexture* GetTexture() const { return m_pTexture; }
    CGUIStaticText3* GetCaption() const { return m_pStaticText; }
    CGUIMessageArray* GetOnCmdMsgArray() const { return m_pOnCmdMsgArray; }
    CGUIMessageArray* GetOnFillCompleteMsgArray() const { return m_pOnFillCompleteMsgArray; }

    bool m_blActiveAreaEnable = false;
    bool m_blOnlyActiveAreaCollision = false;
    bool m_blPressed = false;
    bool m_blOneTime = false;
    bool m_blOneTimeFired = false;
    DWORD m_dwTextColorN = 0xFFFFFFFF;
    DWORD m_dwTextColorMO = 0xFFFFFFFF;
    DWORD m_dwTextColorMC = 0xFFFFFFFF;
    DWORD m_dwTextColorDis = 0xFF808080;
    CGString m_strTexFilename;
    float m_fDelayTime = 10.0f;
    int m_nFillMode = EGUIFillMode_BottomToTop;
    CGVector2 m_vTexUVExtent{1.0f, 1.0f};
    float m_fFillElapsed = 0.0f;
    float m_fFillAlpha = 0.8f;
    int m_nSysCmdID = EGUISysCmd3_None;
    CGString m_strUserCmdID;
    CGString m_strChanelID;
    CGRect m_rcButtonRect;
    CGRect m_rcActiveArea;
    float m_fMinFillPercent = 0.0f;
    float m_fMaxFillPercent = 1.0f;

protected:
    CGChanelData** FindChanelData(LPCWSTR pszName) override;

private:
    // The held texture released and the atlas loaded with the renderer; the used area from it.
    void ReloadTexture(CGERenderer* pRenderer);
    // The state becomes Normal when the mouse may change it (WantUI, not Disabled).
    void ResetToNormal();
    void ApplyCaptionColor();
    void DrawFace(CGERenderer* pRenderer, float fAlpha);

    CGUIStaticText3* m_pStaticText = nullptr;
    CGERTexture* m_pTexture = nullptr;
    CGChanelData* m_pChanelCmd = nullptr;
    CGUIMessageArray* m_pOnCmdMsgArray = nullptr;
    CGUIMessageArray* m_pOnFillCompleteMsgArray = nullptr;
};

} // namespace GE20
