#pragma once
// CGActiveRectLevelObject: an invisible axis-aligned click region at a position. The logic VM also
// makes them at run time, as placeholders for flying inventory items and anchors for dialogs. Its
// outline is drawn black with a white rim, faded with the object.
//
// Region in the record: five floats, left, top, right, bottom and z, relative to the position.

#include "core/GRect.h"
#include "objects/ActiveAreaLevelObject.h"

namespace GE20
{

class CGActiveRectLevelObject : public CGActiveAreaLevelObject
{
public:
    static constexpr int CLSID = 0x401;

    CGActiveRectLevelObject();
    ~CGActiveRectLevelObject() override;

    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    void Clear() override;
    CGLevelObject* Clone() override;
    // Edges count as inside.
    bool HitTest(float x, float y, float* pDepth) override;
    // The rectangle's z plus the position's.
    float GetDepth() override { return m_rcActiveRect.z + m_vPos.z; }
    // The rectangle moved by the world position or by the position; false only without an output.
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // The default region: a square of this half size around the position.
    static constexpr float DEFAULT_HALF_SIZE = 16.0f;

    CGRect m_rcActiveRect{-DEFAULT_HALF_SIZE, -DEFAULT_HALF_SIZE, DEFAULT_HALF_SIZE, DEFAULT_HALF_SIZE, 0.0f};

protected:
    void DrawOutline(CGERenderer* pRenderer) override;
    void WriteRegion(CGRecordWriter& out) override;
    void ReadRegion(CGRecordReader& in, CGERenderer* pRenderer) override;
};

} // namespace GE20
