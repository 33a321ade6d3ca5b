#pragma once
// CGUICheckBox3 (class id 9): a two-state toggle. Each left press on its active area flips the Checked
// state flag, posts a Command message carrying the new state in its flags (0x80000000 checked, 0
// unchecked) and posts the messages of the on-check or the on-uncheck list. It draws an optional
// caption, its normal or mouse-over face, and a check mark on top while checked.
//
// The checked state is the Checked bit of the state flags, so it can be read and set from outside
// (ModifyChildStateFlags) and travels in the common record. The mouse changes single bits: Normal
// stays set beside MouseOver, and Checked and Disabled are never touched by it.
//
// Record (after the common record): int32 version (2); m_rcActiveArea (5 x float32); int32
// m_nSysCmdID; string m_strUserCmdID; the check, normal and over geometries (each a presence word and
// an exported geometry record); the caption (presence word, control record); from 2: the on-check and
// the on-uncheck messages (each a presence word and an array record).

#include "gui/GUIButtonParts.h"
#include "gui/GUIControl3.h"

namespace GE20
{

class CGExpSimpleGeometryR;
class CGUIMessageArray;
class CGUIStaticText3;

// The face of a hover control (check box, range control) for its state: MouseOver gives 1, else Normal
// 0, else -1 (no face). MousePressed and Disabled do not count.
int GEGUI_HoverGeometryIndex(DWORD dwState);
// The hit test of a control whose one clickable rectangle is given in its local space: the rectangle's
// bounds in the parent's space contain the point, edges included; the depth is the control's z.
bool GEGUI_HitTestActiveRect(CGUIControl3& control, const CGRect& rcLocal, float x, float y, float* pDepth);
// The end of a hover when the mouse leaves: with WantUI, Normal set and MouseOver cleared.
void GEGUI_EndHover(CGUIControl3& control);

class CGUICheckBox3 : public TGUISysCmdParams<CGUIControl3>
{
public:
    static constexpr std::int32_t CHECKBOX_RECORD_VERSION = 2;
    // The places of SetGeometry.
    enum EGeometry : int
    {
        Geometry_Normal = 1,
        Geometry_Over = 2,
        Geometry_Check = 5,
    };

    CGUICheckBox3();
    ~CGUICheckBox3() override;

    // ---- Property interface: the common entries, then 12 of the check box ----
    int GetCLSID() override { return 0x709; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // 0x300 for the geometries, 0x703 for the caption, the array's own class id for the two arrays.
    int GetParamClassID(LPCWSTR pszName) override;
    // False, nothing changed, for a value of the wrong type.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Control slots ----
    // Releases the arrays, the caption and the geometries and empties the user command; then the base.
    void Clear() override;
    bool Save(CGFile& file) override;
    // False when a part cannot be read or the record ends early.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    bool SetText(const WCHAR* pszKey) override;
    const WCHAR* GetText() override;
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The caption, the face of the hover state, the check mark while checked.
    bool Render(CGERenderer* pRenderer) override;
    // A hit toggles Checked and posts the Command message and the list of the new state.
    int OnLButtonDown(float x, float y, DWORD dwKeys) override;
    int OnMouseMove(float x, float y, DWORD dwKeys) override;
    void OnMouseLeave(DWORD dwKeys) override;
    void OnDeactivate() override;
    // The active area only.
    bool HitTest(float x, float y, float* pDepth) override;
    // The active area under the local matrix.
    bool GetBounds(CGRect* pRect) override;
    // The base copy (the Checked bit with the state flags); from a check box the area, the commands,
    // the geometries shared, a clone of the caption and copies of the arrays. A copy from itself keeps
    // its arrays.
    void CopyFrom(CGUIControl3* pOther) override;

    // Holds the geometry (null allowed) at the place (EGeometry) and releases the one held there;
    // nothing for another place.
    void SetGeometry(int nWhich, CGExpSimpleGeometryR* pGeometry);
    // The geometry at the place (no reference added), or null.
    CGExpSimpleGeometryR* GetGeometry(int nWhich) const;
    bool IsChecked() const { return (m_nCtrlStateFlags & EGUICtrlStateFlags_Checked) != 0; }
    CGUIStaticText3* GetCaption() const { return m_pStaticText; }
    CGUIMessageArray* GetOnCheckMsgArray() const { return m_pOnCheckMsgArray; }
    CGUIMessageArray* GetOnUncheckMsgArray() const { return m_pOnUncheckMsgArray; }

    CGRect m_rcActiveArea;
    int m_nSysCmdID = EGUISysCmd3_None;
    CGString m_strUserCmdID;

private:
    CGExpSimpleGeometryR** GeometryField(int nWhich);

    CGUIStaticText3* m_pStaticText = nullptr;
    CGExpSimpleGeometryR* m_pCheckGeometry = nullptr;
    // Indexed by GEGUI_HoverGeometryIndex: normal, over.
    CGExpSimpleGeometryR* m_apFaces[2] = {};
    CGUIMessageArray* m_pOnCheckMsgArray = nullptr;
    CGUIMessageArray* m_pOnUncheckMsgArray = nullptr;
};

} // namespace GE20
