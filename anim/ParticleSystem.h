#pragma once
// CParticleSystem: the abstract base of the engine's particle emitters. It holds what every kind shares:
// the kind's class id, the renderer it draws with, the emitter position and colour, the emission cycles
// (how many particles one cycle may bear and how long to wait before it), the born and dead-if-empty
// switches and the pre-simulation applied on Reset. The kinds (general, three-state, extended) own the
// particles, their simulation, the material and the drawing.
//
// An owner calls Reset before the first Update (it draws the first emission cycle and pre-simulates),
// then Update and Render every frame, and drops the system once it is no longer alive.
//
// Record (little-endian): int32 class id, int32 version (2), float pre-simulation time, then from
// version 2 int32 minimum and maximum born count and float emission-delay minimum and maximum. The
// kind's block follows. Position, colour and the two switches are not saved.
//
// Random values are WinRand() / 32768 in [0, 1) and twice that minus 1 in [-1, 1), a fresh draw for
// each use, so that a seeded run repeats exactly.

#include "core/EditParams.h"
#include "core/GColor.h"
#include "core/GRect.h"
#include "core/GVector.h"

namespace GE20
{

class CGERenderer;
class CGFile;

// The particle-system kinds: the class id of the records and of the factory.
enum EGParticleClass
{
    EGParticleClass_General = 0,
    EGParticleClass_3State = 1,
    EGParticleClass_Ext = 2,
};

// A range of floats from which values are drawn.
struct SGFloatRange
{
    float fMin = 0.0f;
    float fMax = 0.0f;

    // fMin + (fMax - fMin) x w.
    float Lerp(float w) const { return fMin + (fMax - fMin) * w; }
    bool operator==(const SGFloatRange& o) const = default;
};

// A uniform draw in [0, 1): WinRand() / 32768.
float GEParticle_Rand();
// A uniform draw in [-1, 1): 2 x GEParticle_Rand() - 1.
float GEParticle_RandSigned();

class CParticleSystem : public CEditParams
{
public:
    // Seconds one pre-simulation step advances, and seconds of the forced time per step.
    static constexpr float PRESIMULATION_STEP = 0.01f;
    static constexpr float PRESIMULATION_TIME_PER_STEP = 0.04f;
    static constexpr int RECORD_VERSION = 2;

    ~CParticleSystem() override;
    CParticleSystem(const CParticleSystem&) = delete;
    CParticleSystem& operator=(const CParticleSystem&) = delete;

    // ---- The kinds' operations ----

    // Frees the particles and the material; the base holds nothing to free.
    virtual void CleanUp() {}
    // Alive again, a new emission cycle, then the pre-simulation: UpdateSteps(trunc(T / 0.04), 0.01)
    // for a forced time T > 0. Each step updates every record of the pool; a pre-simulation beyond the
    // work budget (CGWorkBudget, one unit per record and step, one for a step of an empty pool) runs
    // only the steps the budget holds. The kinds rebuild their particles first and then call this.
    virtual void Reset();
    // Advances the particles by dt seconds; true when every particle is dead.
    virtual bool Update(float fDt) = 0;
    // Draws the living particles; false when nothing could be drawn.
    virtual bool Render() = 0;
    // Runs nCount updates of dt (0.1 s when |dt| <= 0.00001), every one even after one answers
    // false; true when all answered true (and for nCount <= 0).
    virtual bool UpdateSteps(int nCount, float fDt);
    virtual bool GetBornRect(CGRect& rc) = 0;
    // The clip rectangle; true when clipping is on.
    virtual bool GetClipRect(CGRect& rc) = 0;
    // Particle records in any state.
    virtual int GetParticleCount() = 0;
    // Sets the pool size and resets the system.
    virtual bool SetParticlesCount(int nCount) = 0;
    // A new system of the same kind with the same parameters, material and base fields, reset (the
    // particles themselves are not copied). One reference for the caller.
    CParticleSystem* Clone() override = 0;
    virtual void SetAlpha(float fAlpha) { m_Color.a = fAlpha; }
    virtual float GetAlpha() { return m_Color.a; }
    virtual void SetColor(const CGColor& color) { m_Color = color; }
    virtual CGColor GetColor() { return m_Color; }
    // The renderer's resource events (EGERResKind), passed on to the material.
    virtual void CreateResources(int nKind) = 0;
    virtual void ReleaseResources(int nKind) = 0;
    virtual void SetEnableBorn(bool blEnable) { m_blEnableParticleBorn = blEnable; }
    virtual bool GetEnableBorn() { return m_blEnableParticleBorn; }
    virtual void SetDeadIfNoAlive(bool blDead) { m_blDeadIfNoAliveParticles = blDead; }
    virtual bool GetDeadIfNoAlive() { return m_blDeadIfNoAliveParticles; }
    // Writes the base record, class id first; the kinds then write their block. False when the file is
    // closed or a write failed.
    virtual bool Save(CGFile& file);
    // Reads the base record after the class id (the factory reader consumed it); false only when the
    // file is closed. Fields a short record does not hold keep their values.
    virtual bool Load(CGFile& file);

    // Chooses the next emission cycle: first the delay, lerp(delay range, u) as a float, then the
    // count, trunc(min + u x (max - min)) with the difference taken in 32 bits.
    void StartEmissionCycle();

    // ---- Property interface: "General params" ----

    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- State ----

    int GetClassID() const { return m_nClassID; }
    CGERenderer* GetRenderer() const { return m_pRenderer; }
    bool IsAlive() const { return m_bAlive; }
    const CGVector3& GetPos() const { return m_vPos; }
    void SetPos(const CGVector3& vPos) { m_vPos = vPos; }
    float GetOnResetForceTime() const { return m_fOnResetForceTimeUpdateTime; }
    void SetOnResetForceTime(float fSeconds) { m_fOnResetForceTimeUpdateTime = fSeconds; }
    int GetMinBornCount() const { return m_nMinBornParticlesCount; }
    int GetMaxBornCount() const { return m_nMaxBornParticlesCount; }
    void SetBornCounts(int nMin, int nMax);
    const SGFloatRange& GetEmissionDelay() const { return m_vEmissionDelay; }
    void SetEmissionDelay(const SGFloatRange& delay) { m_vEmissionDelay = delay; }
    int GetBornLeft() const { return m_nBornLeft; }
    float GetEmissionDelayLeft() const { return m_fEmissionDelayLeft; }

protected:
    // Holds the renderer (may be null) with a reference for the system's life.
    CParticleSystem(int nClassID, CGERenderer* pRenderer);

    // Copies the base fields a clone takes: alive flag, pre-simulation time, colour, position, both
    // switches, born limits and count left, delay range and delay left.
    void CopyBaseTo(CParticleSystem& clone) const;

    int m_nClassID;
    CGERenderer* m_pRenderer = nullptr;
    float m_fOnResetForceTimeUpdateTime = -1.0f;
    bool m_bAlive = true;
    CGVector3 m_vPos;
    CGColor m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_blEnableParticleBorn = true;
    bool m_blDeadIfNoAliveParticles = false;
    int m_nMinBornParticlesCount = -1;
    // A value <= 0 lets the kinds bear without limit.
    int m_nMaxBornParticlesCount = -1;
    // Particles still to be born in the current cycle (drawn by StartEmissionCycle).
    int m_nBornLeft = 0;
    SGFloatRange m_vEmissionDelay{-1.0f, -1.0f};
    float m_fEmissionDelayLeft = -1.0f;
};

} // namespace GE20
