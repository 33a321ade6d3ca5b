#pragma once
// CGStaticLevelObject: the plain scene object, a piece of exported geometry placed with a position, a
// scale and a rotation about z. It may carry three geometries, one per view mode: the scene's, a
// smaller one shown in the inventory and one shown on the mouse cursor. The object's name is the ID of
// its scene geometry.
//
// Record block after the base record: int32 version (3), position, scale and angle (v >= 2), one
// ignored int32 (v < 3), then per geometry (scene, inventory, cursor (v >= 3)) an int32 presence word
// and, when non-zero, an exported geometry record.

#include "core/GMatrix.h"
#include "level/LevelObject.h"

namespace GE20
{

class CGExpSimpleGeometryR;

class CGStaticLevelObject : public CGLevelObject
{
public:
    static constexpr int CLSID = 0x415;
    static constexpr int VERSION = 3;

    CGStaticLevelObject();
    ~CGStaticLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    int GetParamClassID(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    CEditParams* QueryInterface(int nInterfaceID) override;
    // Position, scale and angle are driven by controllers.
    float* GetParamPtr(LPCWSTR pszName) override;

    // ---- Level object ----
    // The scene geometry's ID; "NULL geometry pointer" without one (setting then does nothing).
    LPCWSTR GetName() override;
    void SetName(LPCWSTR pszName) override;
    void GetWorldPos(CGVector3& vOut) override;
    bool GetWorldMatrix(CGMatrix4& mtxOut) override;
    void Clear() override;
    // Keeps the visible position where it was although another geometry is now shown.
    void SetDragState(int nMode) override;
    // The shown geometry's origin at the point.
    void SetPos(float x, float y, float z) override;
    void SetRawPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetPos(CGVector3& vOut) override;
    void GetRawPos(CGVector3& vOut) override { vOut = m_vPos; }
    void SetScale(float x, float y, float z) override { m_vScale.Set(x, y, z); }
    void GetScale(CGVector3& vOut) override { vOut = m_vScale; }
    void SetAngleZ(float fAngle) override { m_fAngleZ = fAngle; }
    float GetAngleZ() override { return m_fAngleZ; }
    // Each geometry of the copy is a drawable of its own over the same mesh.
    CGLevelObject* Clone() override;
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override;
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // The geometry that view mode shows: its own, else the first present of scene, inventory and
    // cursor geometry; null when there is none.
    CGExpSimpleGeometryR* SelectGeometry() const;
    // The local matrix: scale, rotation, then the position (no pulse, no shake).
    void GetLocalMatrix(CGMatrix4& mtxOut) const;

    // Each holds one reference.
    CGExpSimpleGeometryR* m_pMouseGeometry = nullptr;
    CGExpSimpleGeometryR* m_pSmallGeometry = nullptr;
    CGExpSimpleGeometryR* m_pGeometry = nullptr;
    // Relative to the holder, before the shown geometry's own offset.
    CGVector3 m_vPos;
    CGVector3 m_vScale{1.0f, 1.0f, 1.0f};
    // Radians.
    float m_fAngleZ = 0.0f;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

private:
    // The geometry property of that name; null for another name.
    CGExpSimpleGeometryR** GeometryField(LPCWSTR pszName);
};

} // namespace GE20
