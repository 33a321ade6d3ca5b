#pragma once
// CGAnimLevelObject: a sprite animation (anim/SpriteAnimation.h) placed in a scene with a position, a
// scale and a rotation about z. It plays the animation at a time factor, counts the cycles it
// completes so that a finite animation dies, sets the logic variable "<name>.OnFrameMarker.<marker>"
// of its frame whenever a frame marker comes up, and obeys animation events. The object's name is the
// animation's ID.
//
// Record block after the base record: int32 version (5), position, scale and angle (v >= 2), int32
// maximum life cycles (v >= 3), one byte draw-filtered (v >= 4), int32 saved frame, float time factor
// and int32 forced reset frame (v >= 5), then an int32 presence word and the ".sat" block.

#include "level/LevelObject.h"

namespace GE20
{

class CGSpriteAnimation;

class CGAnimLevelObject : public CGLevelObject
{
public:
    static constexpr int CLSID = 0x402;
    static constexpr int VERSION = 5;

    CGAnimLevelObject();
    ~CGAnimLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // "btnReset" rewinds the animation onto the forced frame, then the base answers. The animation
    // flags are the animation's own word: without animation they are neither set nor read.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    CEditParams* QueryInterface(int nInterfaceID) override;
    // Position, scale and angle are driven by controllers.
    float* GetParamPtr(LPCWSTR pszName) override;

    // ---- Level object ----
    // The animation's ID; null without animation (setting then does nothing).
    LPCWSTR GetName() override;
    void SetName(LPCWSTR pszName) override;
    // Play, Stop, Pause, Reverse, Forward and Reset of an animation event; other kinds to the base.
    bool OnEvent(CGEvent* pEvent) override;
    // The base entry, then "<name>.OnFrameMarker.<marker>" for every frame with a marker.
    bool ListOutputVariables(CGStringArray& arrNames) override;
    void GetWorldPos(CGVector3& vOut) override;
    bool GetWorldMatrix(CGMatrix4& mtxOut) override;
    void SetPos(float x, float y, float z) override { m_vPos.Set(x, y, z); }
    void GetPos(CGVector3& vOut) override { vOut = m_vPos; }
    void SetScale(float x, float y, float z) override { m_vScale.Set(x, y, z); }
    void GetScale(CGVector3& vOut) override { vOut = m_vScale; }
    void SetAngleZ(float fAngle) override { m_fAngleZ = fAngle; }
    float GetAngleZ() override { return m_fAngleZ; }
    // A new object over a clone of the animation (frames shared), rewound, with the cycle count 0.
    CGLevelObject* Clone() override;
    void Clear() override;
    // A playing animation starts again; then the forced frame, when it names one.
    void Reset() override;
    bool Render(CGERenderer* pRenderer) override;
    // Advances the animation by dt x the time factor and counts a cycle when it wrapped or ended.
    int OnTimeUpdate(int nStamp, float fDt) override;
    // While the life cycles last (or for ever with 0 or less).
    bool IsAlive() override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override;
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;
    bool SaveBinary(CGFile& file) override;
    // The result is the animation's load; a record without animation reads true when whole.
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // Holds the animation (one reference) in place of the old one (cleared and released).
    void SetAnimation(CGSpriteAnimation* pAnimation);
    CGSpriteAnimation* GetAnimation() const { return m_pAnimation; }
    int GetCycleCount() const { return m_nCycleCount; }
    // The name of the variable set when the marker comes up.
    CGString GetMarkerVariableName(LPCWSTR pszMarkerID);

    CGVector3 m_vPos;
    CGVector3 m_vScale{1.0f, 1.0f, 1.0f};
    // Radians.
    float m_fAngleZ = 0.0f;
    // 0 or less: immortal.
    int m_nMaxLifeCycles = -1;
    bool m_blDrawFiltered = false;
    // The frame the record put the animation on; -1 when it put it on none.
    int m_nSavedFrame = -1;
    float m_fTimeFactor = 1.0f;
    // 0 or less: none.
    int m_nOnResetForcedAnimFrame = -1;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;

private:
    // The marker callback of the animation's update.
    static void OnMarker(void* pUser);
    // The object matrix: scale, rotation, then the position.
    void GetObjectMatrix(CGMatrix4& mtxOut) const;
    // Puts the animation on the frame when it names one of its frames past the first; other indices
    // are ignored.
    void GoToFrame(int nFrame);

    CGSpriteAnimation* m_pAnimation = nullptr;
    int m_nCycleCount = 0;
};

} // namespace GE20
