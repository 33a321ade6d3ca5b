#pragma once
// CGPSLevelObject: a particle system (anim/ParticleSystem.h) placed in a scene: smoke, sparkles, dust.
// It may pause, move its emitter with the object (new particles are born where the object is while
// the old ones stay) or leave the emitter at the origin of its own space (the whole cloud moves with
// the object), stay alive after its system died ("immortal"), and sets the logic variable
// "<name>.OnDead" of its frame in the update in which the system dies. It obeys animation events.
//
// Record block after the base record: int32 version (4), int32 paused, int32 move-emitter (v >= 2),
// scale and angle (v >= 3), int32 immortal (v >= 4), position, the name, then an int32 presence word
// and the particle system's record.

#include "level/LevelObject.h"

namespace GE20
{

class CParticleSystem;

class CGPSLevelObject : public CGLevelObject
{
public:
    static constexpr int CLSID = 0x413;
    static constexpr int VERSION = 4;

    CGPSLevelObject();
    ~CGPSLevelObject() override;

    // A new object holding the system (one more reference), reset; null for a null system.
    static CGPSLevelObject* CreateForParticleSystem(CParticleSystem* pSystem);

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The system reads as an object; setting it goes to the base.
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    // "m_pPS" offers the three particle-system classes.
    int GetParamClassCount(LPCWSTR pszName) override;
    int GetParamClassIDAt(LPCWSTR pszName, int nIndex) override;
    LPCWSTR GetParamClassNameAt(LPCWSTR pszName, int nIndex) override;
    // Releases the system and makes a new one of the class with the kept renderer; false, with no
    // system left, without a renderer or for another class.
    bool CreateParamObject(LPCWSTR pszName, int nKindID) override;
    CEditParams* QueryInterface(int nInterfaceID) override;
    // Only the position is driven by controllers.
    float* GetParamPtr(LPCWSTR pszName) override;

    // ---- Level object ----
    LPCWSTR GetName() override { return m_strID.GetText(); }
    void SetName(LPCWSTR pszName) override { m_strID.Assign(pszName); }
    // Play, Stop, Pause, Reset and the particle birth switches of an animation event; other kinds to
    // the base.
    bool OnEvent(CGEvent* pEvent) override;
    // The base entry, then "<name>.OnDead" when there is a system.
    bool ListOutputVariables(CGStringArray& arrNames) override;
    // Keeps the renderer, with which the property interface makes systems.
    void AttachResources(CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    void GetWorldPos(CGVector3& vOut) override;
    bool GetWorldMatrix(CGMatrix4& mtxOut) override;
    void SetPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetPos(CGVector3& vOut) override { vOut = m_vPos; }
    void SetScale(float x, float y, float z) override { m_vScale.Set(x, y, z); }
    void GetScale(CGVector3& vOut) override { vOut = m_vScale; }
    void SetAngleZ(float fAngle) override { m_fAngleZ = fAngle; }
    float GetAngleZ() override { return m_fAngleZ; }
    CGLevelObject* Clone() override;
    void Clear() override;
    bool Render(CGERenderer* pRenderer) override;
    // Advances a shown, unpaused, living system; nothing while the object is flown.
    int OnTimeUpdate(int nStamp, float fDt) override;
    // While the system lives, or for ever when immortal or without a system.
    bool IsAlive() override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // The birth rectangle's z plus the position's.
    float GetDepth() override;
    // The birth rectangle moved by the position (no scale or rotation), edges included.
    bool HitTest(float x, float y, float* pDepth) override;
    // The birth rectangle moved by the world position, or by the position.
    bool GetRect(CGRect* pRect, bool blWorld) override;
    bool SaveBinary(CGFile& file) override;
    // A present system that cannot be read fails the read with a log line.
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // The system's clip rectangle moved by the world position; false without system or output.
    bool GetParticlesRect(CGRect* pRect);
    CParticleSystem* GetSystem() const { return m_pPS; }

    CGString m_strID{u"ps_"};
    CGVector3 m_vPos;
    CGVector3 m_vScale{1.0f, 1.0f, 1.0f};
    // Radians.
    float m_fAngleZ = 0.0f;
    bool m_blPaused = false;
    bool m_blMoveEmitterPos = false;
    bool m_blImmortal = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

private:
    // Scale (times the pulse k on all three axes), rotation, then the position.
    void GetObjectMatrix(CGMatrix4& mtxOut) const;

    // Each holds one reference.
    CGERenderer* m_pRenderer = nullptr;
    CParticleSystem* m_pPS = nullptr;
};

} // namespace GE20
