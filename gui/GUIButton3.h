#pragma once
// CGUIButton3 (class id 5): the push button. It shows one of four geometries by its state (normal,
// mouse over, pressed, disabled) with an optional caption whose colour follows the state. A release
// over the button after a press that began over it (or after the left button was held while moving
// onto it) is a click: the button posts its Command message and its list of messages and hands its
// channel datum to the level. Hovering for a while posts a second list of messages. The over geometry
// can blink on top of the face (the tab control and the game windows ask for it) or fade out after
// the mouse leaves.
//
// States: the handlers replace the whole state word, so one of Normal, MouseOver, MousePressed holds
// at a time; Disabled is set and cleared only from outside, and while it is set the mouse leaves the
// state alone and the disable face is shown.
//
// Record (after the common record), by the version that brought each field: int32 version (7);
// uint32 caption colours normal, over, pressed, disabled; uint8 m_blActiveAreaEnable; m_rcActiveArea
// (5 x float32); from 2: int32 m_nSysCmdID, string m_strUserCmdID; from 3: string m_strChanelID, the
// channel datum (presence word, record); from 1: four geometries normal, over, press, disable (presence
// word, exported geometry record); the caption (presence word, control record); from 4: the command
// messages (presence word, array record); from 5: uint8 m_blEnableFadeMouseOver, float32
// m_fFadeMouseOverTime; from 6: uint8 m_blOnlyActiveAreaCollision; from 7: float32
// m_fOnMouseOverExecCmdDelay, the mouse-over messages (presence word, array record). Neither blink,
// fade progress nor hover state is saved.

#include "gui/GUIButtonParts.h"
#include "gui/GUIControl3.h"
#include "level/ChanelDataParams.h"

namespace GE20
{

class CGExpSimpleGeometryR;
class CGUIMessageArray;
class CGUIStaticText3;

// The face a state shows: Disabled gives 3, else Normal 0, else MouseOver 1, else MousePressed 2; -1
// (no face) for none of them.
int GEGUI_GeometryIndexForState(DWORD dwState);

class CGUIButton3 : public TGChanelDataParams<TGUISysCmdParams<CGUIControl3>>
{
public:
    static constexpr std::int32_t BUTTON_RECORD_VERSION = 7;
    static constexpr int GEOMETRY_COUNT = 4;
    // The values of m_nMouseOverCmdState.
    enum EMouseOverCmdState : int
    {
        MouseOverCmd_Idle = 0,
        MouseOverCmd_Counting = 1,
        MouseOverCmd_Done = 2,
    };

    CGUIButton3();
    ~CGUIButton3() override;

    // ---- Property interface: the common entries, then 25 of the button ----
    int GetCLSID() override { return 0x704; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // 0x300 for the geometries, 0x703 for the caption, the held object's own class id for the channel
    // datum and the message arrays (0 when absent).
    int GetParamClassID(LPCWSTR pszName) override;
    // False, nothing changed, for a value of the wrong type.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Control slots ----
    // Releases the message arrays, the channel datum, the geometries and the caption and empties the
    // user command (the channel id keeps its text); then the base Clear.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The common record and the button's part. False when a part cannot be read (a geometry, the
    // caption, the channel datum, a message array) or the record ends early.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    // Through the caption (ShowLocalizedText); false / null without one.
    bool SetText(const WCHAR* pszKey) override;
    const WCHAR* GetText() override;
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The face of the state, the blink or mouse-over fade of the over geometry, the caption.
    bool Render(CGERenderer* pRenderer) override;
    // The base update, the blink's triangle wave, the mouse-over fade and the hover time.
    void Update(float fDt) override;
    int OnLButtonDown(float x, float y, DWORD dwKeys) override;
    int OnLButtonUp(float x, float y, DWORD dwKeys) override;
    int OnMouseMove(float x, float y, DWORD dwKeys) override;
    void OnMouseLeave(DWORD dwKeys) override;
    void OnDeactivate() override;
    // The active area (when enabled), else, unless only the active area counts, the caption and the
    // face of the state; the depth is the button's z.
    bool HitTest(float x, float y, float* pDepth) override;
    // The union of the geometries, the caption and the enabled active area under the local matrix;
    // false when none of them has bounds.
    bool GetBounds(CGRect* pRect) override;
    // The base copy; from a button the values, the geometries shared, clones of the caption and the
    // channel datum and copies of the message arrays.
    void CopyFrom(CGUIControl3* pOther) override;
    // The click: Command message, command messages, channel datum to the level.
    virtual void OnCommand(int nFlags);
    // The hover: the mouse-over messages.
    virtual void OnAuxCommand(int nFlags);

    // ---- Button operations ----

    // Blinking on: WantTU set (the flag of before remembered), blink alpha 0. Off: WantTU as it was
    // before the blink began, blink alpha 1. The speed (alpha per second) is stored either way. True.
    bool SetBlink(bool blEnable, float fSpeed);
    // Holds the datum (null allowed) and releases the one held before.
    void SetChanelCmd(CGChanelData* pData);
    CGChanelData* GetChanelCmd() const { return m_pChanelCmd; }
    // Holds the geometry (null allowed) as the face of the state bit and releases the one held there;
    // false, nothing changed, for a bit without a face.
    bool SetStateGeometry(DWORD dwStateBit, CGExpSimpleGeometryR* pGeometry);
    // The face at an index 0-3 (no reference added), or null.
    CGExpSimpleGeometryR* GetGeometry(int nIndex) const;
    CGUIStaticText3* GetCaption() const { return m_pStaticText; }
    CGUIMessageArray* GetOnCmdMsgArray() const { return m_pOnCmdMsgArray; }
    CGUIMessageArray* GetOnMouseOverCmdMsgArray() const { return m_pOnMouseOverCmdMsgArray; }

    bool m_blActiveAreaEnable = false;
    bool m_blOnlyActiveAreaCollision = false;
    CGRect m_rcActiveArea;
    bool m_blPressed = false;
    DWORD m_dwTextColorN = 0xFFFFFFFF;
    DWORD m_dwTextColorMO = 0xFFFFFFFF;
    DWORD m_dwTextColorMC = 0xFFFFFFFF;
    DWORD m_dwTextColorDis = 0xFF808080;
    bool m_blBlink = false;
    float m_fBlinkAlpha = 1.0f;
    float m_fBlinkSpeed = 1.0f;
    bool m_blEnableFadeMouseOver = false;
    float m_fFadeMouseOverTime = 0.0f;
    float m_fFadeMouseOverLeft = 0.0f;
    int m_nSysCmdID = EGUISysCmd3_None;
    CGString m_strUserCmdID;
    CGString m_strChanelID;
    float m_fOnMouseOverExecCmdDelay = 0.55f;
    float m_fMouseOverTime = 0.0f;
    int m_nMouseOverCmdState = MouseOverCmd_Idle;

protected:
    CGChanelData** FindChanelData(LPCWSTR pszName) override;

private:
    // The state becomes Normal, when the mouse may change it (WantUI, not Disabled); leaving the over
    // or pressed state starts the mouse-over fade.
    void ResetToNormal();
    // The caption's colour for the state.
    void ApplyCaptionColor();
    bool MayChangeState() const;
    // The over geometry drawn on top of the face with the alpha.
    void DrawOverlay(CGERenderer* pRenderer, float fAlpha);

    CGExpSimpleGeometryR* m_apGeometry[GEOMETRY_COUNT] = {};
    CGUIStaticText3* m_pStaticText = nullptr;
    CGChanelData* m_pChanelCmd = nullptr;
    CGUIMessageArray* m_pOnCmdMsgArray = nullptr;
    CGUIMessageArray* m_pOnMouseOverCmdMsgArray = nullptr;
    // WantTU as it was when the blink began.
    bool m_blWantTUBeforeBlink = false;
    // Set when the mouse leaves the button (or its window is deactivated): a click whose command ran a
    // modal window, which took the mouse away, leaves the button unlit.
    bool m_blLeft = false;
};

} // namespace GE20
