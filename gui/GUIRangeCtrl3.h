#pragma once
// CGUIRangeCtrl3 (class id 11): a horizontal slider. Its value, 0 at the left edge of the slider area
// and 1 at the right edge, is set by pressing or dragging inside that area, shown by a knob geometry
// that moves along it and reported in two messages naming the control: RangeCtrlChangePos whenever a
// press or drag sets it, RangeCtrlChangePosMouseUp when the left button is released over it. Both carry
// the value in their flags word as the bit pattern of the float (GEGUI_RangeValueFromFlags reads it
// back). The game sets the value directly (SetSliderPos). The area is the only clickable part; the
// control does not capture the mouse, so a drag that leaves the area stops changing the value.
//
// Record (after the common record): int32 version (1, read and not acted on); m_rcSliderArea (5 x
// float32); the slider, normal and over geometries (each a presence word and an exported geometry
// record); the caption (presence word, control record). The value is not saved.

#include <cstdint>

#include "gui/GUIControl3.h"

namespace GE20
{

class CGExpSimpleGeometryR;
class CGUIStaticText3;

// The flags word of a range message from a value, and the value from it: the float's 32 bits.
int GEGUI_RangeFlagsFromValue(float fValue);
float GEGUI_RangeValueFromFlags(int nFlags);

class CGUIRangeCtrl3 : public CGUIControl3
{
public:
    static constexpr std::int32_t RANGE_RECORD_VERSION = 1;
    // The outline of the slider area drawn as a layout aid.
    static constexpr DWORD SLIDER_RECT_COLOR = 0xFFFF8040;
    // The places of SetGeometry.
    enum EGeometry : int
    {
        Geometry_Normal = 1,
        Geometry_Over = 2,
        Geometry_Slider = 8,
    };

    CGUIRangeCtrl3();
    ~CGUIRangeCtrl3() override;

    // ---- Property interface: the common entries, then 9 of the range control ----
    int GetCLSID() override { return 0x70B; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // 0x300 for the geometries, 0x703 for the caption.
    int GetParamClassID(LPCWSTR pszName) override;
    // False, nothing changed, for a value of the wrong type.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Control slots ----
    // Value 0; releases the geometries and the caption; then the base.
    void Clear() override;
    bool Save(CGFile& file) override;
    // False when a part cannot be read or the record ends early. The value is not touched.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    // The caption shows the text of the key; the answer is false in every case.
    bool SetText(const WCHAR* pszKey) override;
    const WCHAR* GetText() override;
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The caption, the face of the hover state, the area's outline when asked, the knob at the value.
    bool Render(CGERenderer* pRenderer) override;
    // A press inside the area sets the value at the point and posts RangeCtrlChangePos.
    int OnLButtonDown(float x, float y, DWORD dwKeys) override;
    // A release inside the area posts RangeCtrlChangePosMouseUp with the value.
    int OnLButtonUp(float x, float y, DWORD dwKeys) override;
    // Hover; with the left button held a move inside the area acts as a press.
    int OnMouseMove(float x, float y, DWORD dwKeys) override;
    void OnMouseLeave(DWORD dwKeys) override;
    void OnDeactivate() override;
    // The slider area only.
    bool HitTest(float x, float y, float* pDepth) override;
    // The union of the caption and the two faces under the local matrix (not the area or the knob);
    // all zero when none of them exists.
    bool GetBounds(CGRect* pRect) override;
    // The base copy; from a range control the area, the value, the geometries shared and a clone of
    // the caption.
    void CopyFrom(CGUIControl3* pOther) override;

    // Holds the geometry (null allowed) at the place (EGeometry) and releases the one held there;
    // nothing for another place.
    void SetGeometry(int nWhich, CGExpSimpleGeometryR* pGeometry);
    // The geometry at the place (no reference added), or null.
    CGExpSimpleGeometryR* GetGeometry(int nWhich) const;
    CGUIStaticText3* GetCaption() const { return m_pStaticText; }
    // The value, clamped to 0..1 (a value that is not a number gives 0). No message is posted.
    void SetSliderPos(float fPos);
    float GetSliderPos() const { return m_fSliderPos; }

    CGRect m_rcSliderArea;
    // The outline of the slider area is drawn (a layout aid; not saved or copied).
    bool m_blShowSliderRect = false;

private:
    CGExpSimpleGeometryR** GeometryField(int nWhich);
    // Sets the value at a point of the parent's space and posts RangeCtrlChangePos.
    void SlideTo(float x, float y);
    // Posts one of the two range messages with the value.
    void PostValue(int nMsgID);
    void DrawKnob(CGERenderer* pRenderer, float fAlpha);

    float m_fSliderPos = 0.0f;
    CGUIStaticText3* m_pStaticText = nullptr;
    CGExpSimpleGeometryR* m_pSliderGeometry = nullptr;
    // Indexed by GEGUI_HoverGeometryIndex: normal, over.
    CGExpSimpleGeometryR* m_apFaces[2] = {};
};

} // namespace GE20
