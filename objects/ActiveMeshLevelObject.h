#pragma once
// CGActiveMeshLevelObject: an invisible click region given by the faces of an exported geometry at a
// position. The geometry serves only as a region and an outline: its render material is dropped when
// the object takes it. The outline is drawn opaque green.
//
// Region in the record: an int32 presence word and, when non-zero, an exported geometry record.

#include "objects/ActiveAreaLevelObject.h"

namespace GE20
{

class CGExpSimpleGeometryR;

class CGActiveMeshLevelObject : public CGActiveAreaLevelObject
{
public:
    static constexpr int CLSID = 0x452;

    CGActiveMeshLevelObject();
    ~CGActiveMeshLevelObject() override;

    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    int GetParamClassID(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    void Clear() override;
    // The copy shares the geometry.
    CGLevelObject* Clone() override;
    bool HitTest(float x, float y, float* pDepth) override;
    float GetDepth() override { return m_vPos.z; }
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // Holds the geometry (one reference) in place of the old one and drops its render material.
    void TakeGeometry(CGExpSimpleGeometryR* pGeometry);

    // One reference held.
    CGExpSimpleGeometryR* m_pGeom = nullptr;

protected:
    void DrawOutline(CGERenderer* pRenderer) override;
    void WriteRegion(CGRecordWriter& out) override;
    void ReadRegion(CGRecordReader& in, CGERenderer* pRenderer) override;
};

} // namespace GE20
