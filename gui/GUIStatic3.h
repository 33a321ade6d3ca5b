#pragma once
// CGUIStatic3 (class id 3): shows one piece of exported geometry, a textured mesh made in the editor
// (backgrounds, frames, pictures), placed, scaled, turned and faded by the control base and hit-tested
// by its faces.
//
// Record (after the common record): int32 version (1); int32 geometry present (0 = none); when present,
// the exported geometry record (class id first).

#include "gui/GUIControl3.h"

namespace GE20
{

class CGExpSimpleGeometryR;

class CGUIStatic3 : public CGUIControl3
{
public:
    static constexpr std::int32_t STATIC_RECORD_VERSION = 1;

    CGUIStatic3();
    ~CGUIStatic3() override;

    // ---- Property interface: the common entries, then the geometry ----
    int GetCLSID() override { return 0x702; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    int GetParamClassID(LPCWSTR pszName) override;
    // "m_pGeometry" takes an Object value holding render geometry (or none); a value of another type
    // is ignored and answers true.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Control slots ----
    // Releases the geometry, then the base Clear.
    void Clear() override;
    bool Save(CGFile& file) override;
    // The common record and the static part; a present geometry is made drawable with the renderer
    // and replaces the held one (none when the file ends inside its record). False when the base part
    // fails or a present geometry record is refused with bytes left after it (its end is then unknown).
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    CGUIControl3* Clone() override;
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The geometry at the control's place and world alpha; false without a renderer or a geometry.
    bool Render(CGERenderer* pRenderer) override;
    // The faces of the geometry under the point (parent space); never without a geometry.
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetBounds(CGRect* pRect) override;
    // The base copy; from another static the geometry is shared (held, not duplicated).
    void CopyFrom(CGUIControl3* pOther) override;

    // The held geometry (no reference added), or null.
    CGExpSimpleGeometryR* GetGeometry() const { return m_pGeometry; }
    // Holds the geometry (null allowed) and releases the one held before.
    void SetGeometry(CGExpSimpleGeometryR* pGeometry);

private:
    CGExpSimpleGeometryR* m_pGeometry = nullptr;
};

} // namespace GE20
