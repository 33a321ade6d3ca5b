#pragma once
// CGeneralParticleSystem (class id 0, "General particle system"): a fixed pool of textured quads. Each
// particle takes one atlas tile, is born at a random point of the born area around the emitter with
// random velocity, acceleration, spin and growth, fades linearly from the start colour to the end
// colour over its life, and dies at the end of its life time, when it has shrunk to nothing, or when
// it leaves the clip rectangle. A dead particle is queued to be born again, up to the maximum lives of
// a record.
//
// Emitter parameter record (204 bytes): int32 version (1), int32 particles count, float life time min
// and max, float born waiting max, int32 max life cycles, float start size min and max, float max size
// min and max, float r, g, b, a start colour, end colour, float spin, size velocity and its spread,
// size acceleration and its spread, three floats each of velocity, velocity spread, acceleration and
// acceleration spread, five floats born area, int32 clip switch, five floats clip rectangle, three
// floats global force, float born waiting min, int32 zero-size death switch.

#include "anim/ParticleKind.h"
#include "anim/TiledParticleSystem.h"

namespace GE20
{

struct CGeneralEmitterParams : CGEmitterParams
{
    SGFloatRange m_fLifeTime{7.0f, 16.0f};
    // Seconds a queued particle waits.
    SGFloatRange m_fBornWaiting{0.0f, 0.0f};
    // The size is half the quad's side.
    SGFloatRange m_fStartSize{10.0f, 12.0f};
    SGFloatRange m_fMaxSize{32.0f, 32.0f};
    CGColor m_vColorStart{1.0f, 1.0f, 1.0f, 1.0f};
    CGColor m_vColorEnd{1.0f, 1.0f, 1.0f, 1.0f};
    // Mean growth speed and acceleration (size units per second) and their spreads.
    float m_fInitSizeVelocity = 48.0f;
    float m_fInitSizeVelocityDisp = 16.0f;
    float m_fInitSizeAccel = 8.0f;
    float m_fInitSizeAccelDisp = 4.0f;
    // A shrinking particle dies at size 0; when off, the size bounces between start and maximum size.
    int m_nEnableSmallSizeDead = 1;
};

struct CGeneralParticle : SGParticleBody
{
    float fSizeVelocity;
    float fSizeAccel;
    // +1 growing, -1 shrinking.
    float fSizeDir;
    float fSize;
    float fMaxSize;
    float fStartSize;
    SGTexRect uv;
};

class CGeneralParticleSystem final : public TGParticleKind<CGeneralParticleSystem, CTiledParticleSystem,
                                                           CGeneralParticle, CGeneralEmitterParams>
{
public:
    static constexpr int CLSID = EGClassFamily_ParticleSystem + 1;
    static constexpr const WCHAR* CLASS_NAME = u"CGeneralParticleSystem";
    static constexpr int EMITTER_VERSION = 1;

    explicit CGeneralParticleSystem(CGERenderer* pRenderer);

    bool Update(float fDt) override;
    // The kind's own property entries.
    static const TGParticleParamTable<CGeneralEmitterParams>& ParamTable();

protected:
    bool SaveEmitter(CGFile& file) override;
    bool LoadEmitter(CGFile& file) override;

private:
    // Tile, motion, growth, sizes, colour, age 0 and the time limit.
    void Bear(CGeneralParticle& p) override;
    // One step of a living particle; answers whether it died.
    bool Live(CGeneralParticle& p, float fDt);
};

} // namespace GE20
