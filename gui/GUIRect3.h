#pragma once
// CGUIRect3 (class id 21): a coloured rectangle, filled or as an outline, placed by the control base.
// It keeps its own alpha: fades and the parents' alpha do not reach it.
//
// Record (after the common record): int32 version (1); uint32 m_dwColor; m_rcArea (5 x float32);
// uint8 m_blFillRect.

#include "gui/GUIControl3.h"

namespace GE20
{

class CGUIRect3 : public CGUIControl3
{
public:
    static constexpr std::int32_t RECT_RECORD_VERSION = 1;

    CGUIRect3();
    ~CGUIRect3() override;

    // ---- Property interface: the common entries, then the area, the colour and the fill ----
    int GetCLSID() override { return 0x705; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // False for a value of the wrong type.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Control slots ----
    bool Save(CGFile& file) override;
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    // The area filled as an untextured quad or outlined, in the colour with its alpha scaled by the
    // control's own m_fAlpha; false without a renderer.
    bool Render(CGERenderer* pRenderer) override;
    // Inside the bounds (edges included), at the control's own z.
    bool HitTest(float x, float y, float* pDepth) override;
    // The bounding box of the area's corners under the local matrix, z 0.
    bool GetBounds(CGRect* pRect) override;
    void CopyFrom(CGUIControl3* pOther) override;

    DWORD m_dwColor = 0xFFFFFFFF;
    CGRect m_rcArea;
    bool m_blFillRect = false;
};

} // namespace GE20
