#pragma once
// CExtParticleSystem (class id 2, "Extended particle system"): particles moving as those of the
// general kind, sized by the three-point size curve of the three-state kind (every bound a separate
// minimum and maximum), coloured by a colour line (a key track of timed colours read at the
// particle's normalised age), all showing the whole atlas rectangle. Births are simple: a queued
// particle is born as soon as its wait has passed, without emission cycles, and a particle that dies
// and draws no wait is born again in the same update. With the default empty colour line every
// particle is transparent.
//
// Emitter parameter record (188 bytes + 20 per colour key): int32 version (1), int32 particles count,
// float life time min and max, born waiting min and max, int32 max life cycles, float start size min,
// max, end size min, max, the colour line (int32 n, then n keys of float time, r, g, b, a), float spin,
// the motion fields of every kind, float mid size min, max, size mid point min, max, mass min, max,
// viscosity min, max.

#include "anim/QuadParticleSystem.h"
#include "core/GArray.h"
#include "core/KeyTrack.h"

namespace GE20
{

struct CExtEmitterParams : CGEmitterParams
{
    SGFloatRange m_vLifeTime{7.0f, 16.0f};
    SGFloatRange m_vBornWaiting{0.0f, 0.0f};
    // Kept, edited and saved; the motion does not depend on them.
    SGFloatRange m_vMass{1.0f, 1.0f};
    SGFloatRange m_vViscosity{0.0f, 0.0f};
    float m_fStartSizeMin = 10.0f;
    float m_fStartSizeMax = 12.0f;
    float m_fMidSizeMin = 24.0f;
    float m_fMidSizeMax = 24.0f;
    float m_fEndSizeMin = 32.0f;
    float m_fEndSizeMax = 32.0f;
    // Fractions of the life; SetParam keeps them within 0.001 to 0.999.
    float m_fSizeMidPercentMin = 0.5f;
    float m_fSizeMidPercentMax = 0.5f;
    // Colour over the normalised age 0..1.
    TGKeyTrack m_vColorLine;
};

struct CExtParticle : SGParticleBody
{
    float fSizeMid;
    float fSize;
    float fEndSize;
    float fMidSize;
    float fStartSize;
};

class CExtParticleSystem : public CQuadParticleSystem
{
public:
    static constexpr int CLSID = EGClassFamily_ParticleSystem + 3;
    static constexpr int EMITTER_VERSION = 1;

    explicit CExtParticleSystem(CGERenderer* pRenderer);
    ~CExtParticleSystem() override;

    void CleanUp() override;
    bool Update(float fDt) override;
    int GetParticleCount() override { return m_arrParticles.GetCount(); }
    CParticleSystem* Clone() override;
    CGEmitterParams& GetEmitter() override { return m_params; }

    CExtEmitterParams& GetParams() { return m_params; }
    const CExtParticle* GetParticle(int i) const { return m_arrParticles.GetItemAddress(i); }

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

protected:
    void ResetParticles() override;
    int WriteQuads(CVertexCT1* pVertices, int nCapacity, int& i) override;
    bool SaveEmitter(CGFile& file) override;
    // Refuses a colour line whose key count the rest of the file cannot hold.
    bool LoadEmitter(CGFile& file) override;

private:
    // Fills the record (its state set by the caller): motion, the three sizes, the mid point, the
    // colour line's colour at 0, age 0 and the time limit.
    void Bear(CExtParticle& p);
    // One step of a living particle; answers whether it died.
    bool Live(CExtParticle& p, float fDt);

    TGArray<CExtParticle> m_arrParticles{8};
    CExtEmitterParams m_params;
};

} // namespace GE20
