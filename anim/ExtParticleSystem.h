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

#include "anim/ParticleKind.h"
#include "anim/QuadParticleSystem.h"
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

class CExtParticleSystem
    : public TGParticleKind<CExtParticleSystem, CQuadParticleSystem, CExtParticle, CExtEmitterParams>
{
public:
    static constexpr int CLSID = EGClassFamily_ParticleSystem + 3;
    static constexpr const WCHAR* CLASS_NAME = u"CExtParticleSystem";
    static constexpr int EMITTER_VERSION = 1;

    explicit CExtParticleSystem(CGERenderer* pRenderer);

    bool Update(float fDt) override;
    // The kind's own property entries.
    static const TGParticleParamTable<CExtEmitterParams>& ParamTable();

protected:
    bool SaveEmitter(CGFile& file) override;
    // Refuses a colour line whose key count the rest of the file cannot hold.
    bool LoadEmitter(CGFile& file) override;

private:
    // Motion, the three sizes, the mid point, the colour line's colour at 0, age 0 and the time limit.
    void Bear(CExtParticle& p) override;
    // One step of a living particle; answers whether it died.
    bool Live(CExtParticle& p, float fDt);
};

} // namespace GE20
