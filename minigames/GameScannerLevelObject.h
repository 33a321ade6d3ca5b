#pragma once
// CGGameScannerLevelObject: a hidden-object search with a scanner. The game is a container whose
// children are the hidden targets. The pointer carries the scanner sprite; an unfound target shows only
// inside the scan radius around the pointer, fading out towards its edge, and the area can be shaded
// except for a window around the scanner. The scanner animations run faster as the pointer nears the
// closest hidden target. A click on a target finds it (it stays fully visible, a found animation, a
// sound and a particle burst play, and the game's OnFound events are sent). When every target is found,
// after a short delay the targets turn into "fly" effects that travel to the completion point; once the
// effects have died out the game raises its solved bits.
//
// The game's space has its origin at the position plus the centre of the active rectangle; target
// positions and the scan point are in it. A target's found mark is bit 31 of its user flags, which its
// own record keeps. States: 0 idle, 1 scanning, 2 pre-complete, 4 flying, 5 dying out.
//
// Record: the container's record (with every target's record), then int32 version (2), active rectangle,
// float scan radius, beep radius, pre-complete delay and flying time, int32 state, uint32 shade colour,
// byte shade on, complete point (two floats), found sound name, the scanner, beep and found animations,
// the scanner geometry and the found, complete and activate particle systems, each behind a presence
// word, then the OnFound events behind a presence word (v >= 2).

#include "anim/GPosPSList.h"
#include "core/GRect.h"
#include "objects/ContainerLevelObject.h"

namespace GE20
{

class CGBassSound;
class CGEventArray;
class CGExpSimpleGeometryR;
class CGSpriteAnimation;
class CParticleSystem;

enum EGScannerState : int
{
    EGScannerState_Idle = 0,
    EGScannerState_Scanning = 1,
    EGScannerState_PreComplete = 2,
    EGScannerState_Flying = 4,
    EGScannerState_DyingOut = 5,
};

class CGGameScannerLevelObject : public CGContainerLevelObject
{
public:
    static constexpr int CLSID = 0x455;
    static constexpr int VERSION = 2;
    // A target's found mark in its user flags.
    static constexpr int FOUND_MARK = static_cast<int>(0x80000000u);
    // The side of the window kept out of the shade around the scanner.
    static constexpr float SHADE_WINDOW = 250.0f;
    // The depth of the shade (behind the window's depth 0).
    static constexpr float SHADE_DEPTH = 100.0f;
    // The distance no target is at.
    static constexpr float FAR_AWAY = 1e38f;

    CGGameScannerLevelObject();
    ~CGGameScannerLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    int GetParamClassID(LPCWSTR pszName) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // An animation or the rectangle geometry replaced lets the old one go emptied (cleared, cleaned
    // up); an object of another class is refused and leaves the held one whole, and the object held set
    // again stays as it is.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    // A skip (command 13 or "skip_btn") runs Skip; command and command-string events are taken whole;
    // every other event goes to the container.
    bool OnEvent(CGEvent* pEvent) override;
    // The holder's world position plus the position plus the active rectangle's centre.
    void GetWorldPos(CGVector3& vOut) override;
    bool GetWorldMatrix(CGMatrix4& mtxOut) override;
    void Clear() override;
    bool OnMouseLeave(float, float, DWORD) override { return true; }
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return true; }
    CGLevelObject* Clone() override { return nullptr; }
    void Reset() override { Init(); }
    // True also without a renderer (nothing drawn then).
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override { return m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;

    // Every target reset, shown and unfound; scanning, even with no target that can show.
    void Init();
    // While scanning: every target found, then the completion sequence as after a played find.
    void Skip();

    static bool IsFound(CGLevelObject* pTarget);
    static bool IsDrawable(CGLevelObject* pTarget);
    int GetState() const { return m_nState; }
    float GetBeepRate() const { return m_fBeepRate; }
    float GetNearestDistance() const { return m_fNearestDistance; }
    const CGVector2& GetScanPoint() const { return m_vScanPoint; }
    const CGPosPSList& GetEffects() const { return m_effects; }
    bool IsFoundAnimPlaying() const { return m_blFoundAnimPlaying; }
    CGEventArray* GetOnFoundEvents() const { return m_pOnFoundEvents; }

    CGRect m_rcActiveRect{-128.0f, -128.0f, 128.0f, 128.0f, 0.0f};
    float m_fScanRadius = 64.0f;
    float m_fMinBeepRadius = 128.0f;
    CGSpriteAnimation* m_pAnimScanner = nullptr;
    CGSpriteAnimation* m_pAnimScannerBeep = nullptr;
    CGSpriteAnimation* m_pAnimScannerFound = nullptr;
    CGExpSimpleGeometryR* m_pScannerRectGeom = nullptr;
    CParticleSystem* m_pFoundPS = nullptr;
    CParticleSystem* m_pCompletePS = nullptr;
    CParticleSystem* m_pPreCompleteActivatePS = nullptr;
    // Until level data sets them: no shade, transparent black.
    bool m_blShadePlaneEnable = false;
    DWORD m_vShadePlaneColor = 0;
    CGString m_strSndFilename;
    CGVector2 m_vCompletePos{0.0f, 0.0f};
    bool m_blShowCompletePos = false;
    float m_fPreCompleteDelay = 1.5f;
    float m_fCompleteFlyingTime = 3.5f;

private:
    void UpdateNearest();
    // In state 1: once every drawable target is found, the pre-complete delay starts.
    void TestCompletion();
    void FindAt();
    void SendOnFound();
    void StartFlight();
    void Fly(float fDt);
    void UpdateBeepRate();
    void DrawShade(CGERenderer* pRenderer);
    void DrawTargets(CGERenderer* pRenderer);
    void ReleaseAll();

    CGBassSound* m_pFoundSound = nullptr;
    CGPosPSList m_effects;
    bool m_blFoundAnimPlaying = false;
    float m_fBeepRate = 1.0f;
    float m_fNearestDistance = FAR_AWAY;
    CGVector2 m_vScanPoint{0.0f, 0.0f};
    int m_nState = EGScannerState_Idle;
    float m_fTimer = -1.0f;
    CGEventArray* m_pOnFoundEvents = nullptr;
};

} // namespace GE20
