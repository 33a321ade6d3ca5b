#pragma once
// C3StateParticleSystem (class id 1, "3-State particle system"): particles born and moving as those of
// the general kind, whose size and colour follow fixed three-point curves over the particle's
// normalised age: from a start value through a mid value at a drawn mid point to an end value. There
// is no growth speed and no size death.
//
// Emitter parameter record (version 4, 240 bytes): int32 version, int32 particles count, float life
// time min and max, float born waiting max, int32 max life cycles, float start size min and max, float
// end size min and max, float r, g, b, a start colour, end colour, float spin, the motion fields of
// every kind, float born waiting min, float r, g, b, a mid colour (r, g, b only before version 4), float
// colour mid point min and max, mid size min and max, size mid point min and max, then mass min and max
// (from version 2) and viscosity min and max (from version 3).

#include "anim/ParticleKind.h"
#include "anim/TiledParticleSystem.h"

namespace GE20
{

struct C3StateEmitterParams : CGEmitterParams
{
    SGFloatRange m_fLifeTime{7.0f, 16.0f};
    SGFloatRange m_fBornWaiting{0.0f, 0.0f};
    // Kept, edited and saved; the motion does not depend on them.
    SGFloatRange m_fMass{1.0f, 1.0f};
    SGFloatRange m_fViscosity{0.0f, 0.0f};
    SGFloatRange m_fStartSize{10.0f, 12.0f};
    SGFloatRange m_fMidSize{24.0f, 24.0f};
    SGFloatRange m_fEndSize{32.0f, 32.0f};
    // Fractions of the life; SetParam keeps them within 0.001 to 0.999.
    SGFloatRange m_fSizeMidPercent{0.5f, 0.5f};
    CGColor m_vColorStart{1.0f, 1.0f, 1.0f, 1.0f};
    CGColor m_vColorMid{1.0f, 1.0f, 1.0f, 1.0f};
    CGColor m_vColorEnd{1.0f, 1.0f, 1.0f, 1.0f};
    SGFloatRange m_fColorMidPercent{0.5f, 0.5f};
};

struct C3StateParticle : SGParticleBody
{
    // The size curve's mid point, a fraction of the life.
    float fSizeMid;
    float fSize;
    float fEndSize;
    float fMidSize;
    float fStartSize;
    // The colour curve's mid point.
    float fColorMid;
    SGTexRect uv;
};

class C3StateParticleSystem final : public TGParticleKind<C3StateParticleSystem, CTiledParticleSystem,
                                                          C3StateParticle, C3StateEmitterParams>
{
public:
    static constexpr int CLSID = EGClassFamily_ParticleSystem + 2;
    static constexpr const WCHAR* CLASS_NAME = u"C3StateParticleSystem";
    static constexpr int EMITTER_VERSION = 4;

    explicit C3StateParticleSystem(CGERenderer* pRenderer);

    bool Update(float fDt) override;
    // The kind's own property entries.
    static const TGParticleParamTable<C3StateEmitterParams>& ParamTable();

protected:
    bool SaveEmitter(CGFile& file) override;
    bool LoadEmitter(CGFile& file) override;

private:
    // Tile, motion, the three sizes, both mid points, colour, age 0 and the time limit.
    void Bear(C3StateParticle& p) override;
    // One step of a living particle; answers whether it died.
    bool Live(C3StateParticle& p, float fDt);
};

} // namespace GE20
