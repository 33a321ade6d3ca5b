/*
 * Implements the general particle kind. At birth each particle gets a tile, its motion, start and
 * maximum sizes, and a randomised size velocity and acceleration. On every step the size grows
 * toward the maximum and turns back there. It then either turns again at the start size or, with
 * zero-size death enabled, shrinks until it dies. Colour blends linearly from the start colour to
 * the end colour over the life fraction. Update hands Bear and Live to the shared cycle loop, and
 * the emitter record is saved and loaded in one matching field order.
 */
#include "anim/GeneralParticleSystem.h"

#include <cstdint>
#include <new>

#include "core/GFile.h"
#include "core/GRecord.h"

namespace GE20
{

namespace
{
using P = CGeneralEmitterParams;
using Param = TGParticleParam<P>;

// Editor entries in order: texture, tiling and material, then the emitter fields, the shared
// motion entries and the group ends. m_nEnableSmallSizeDead is shown as an on/off switch.
constexpr auto s_Params = GEParams_JoinEntries(
    std::to_array<Param>({
        Param::Group(u"GeneralParticleSystem"),
        Param::Own(u"m_fImgTURect", EGParamType_TexturePixelRect, u"Tex coords"),
        Param::Own(u"m_nTilesCount", EGParamType_Int, u"Tiles Count"),
        Param::Own(u"m_nTilesW", EGParamType_Int, u"Tiles W"),
        Param::Own(u"m_nTilesH", EGParamType_Int, u"Tiles H"),
        Param::Own(u"m_pMaterial", EGParamType_Object, u"Material"),
        Param::Group(u"GeneralParticleSystem_emitter"),
        Param::Own(u"btnResetSystem", EGParamType_Button, u"Reset system"),
        Param::Field(u"m_nParticlesCount", u"Particles Count", &P::m_nParticlesCount,
                     EGParticleParamRule_Reset),
        Param::Field(u"m_fLifeTime", u"Life Time", &P::m_fLifeTime),
        Param::Field(u"m_fBornWaiting", u"Born Waiting", &P::m_fBornWaiting),
        Param::Field(u"m_nMaxLifeCycles", u"Max Life Cycles", &P::m_nMaxLifeCycles),
        Param::Field(u"m_fStartSize", u"Start Size", &P::m_fStartSize),
        Param::Field(u"m_fMaxSize", u"Max Size", &P::m_fMaxSize),
        Param::Field(u"m_vColorStart", u"Start Color", &P::m_vColorStart),
        Param::Field(u"m_vColorEnd", u"End Color", &P::m_vColorEnd),
        Param::Field(u"m_fInitAngelVelocity", u"Init Angel Velocity", &P::m_fInitAngelVelocity),
        Param::Field(u"m_fInitSizeVelocity", u"Init Size Velocity", &P::m_fInitSizeVelocity),
        Param::Field(u"m_fInitSizeVelocityDisp", u"Init Size Velocity Dispersion",
                     &P::m_fInitSizeVelocityDisp),
        Param::Field(u"m_fInitSizeAccel", u"Init Size Accel", &P::m_fInitSizeAccel),
        Param::Field(u"m_fInitSizeAccelDisp", u"Init Size Accel Dispersion", &P::m_fInitSizeAccelDisp),
        Param::Switch(u"m_nEnableSmallSizeDead", u"Enable Zero-Size Dead", &P::m_nEnableSmallSizeDead),
    }),
    GEParticleParam_MotionEntries<P>(),
    std::to_array<Param>({
        Param::GroupEnd(u"__GeneralParticleSystem_emitter"),
        Param::GroupEnd(u"__GeneralParticleSystem"),
    }));
const TGParticleParamTable<P> s_Table(s_Params);
} // namespace

CGeneralParticleSystem::CGeneralParticleSystem(CGERenderer* pRenderer)
    : TGParticleKind(EGParticleClass_General, pRenderer)
{
}

// ---- Simulation ----

void CGeneralParticleSystem::Bear(CGeneralParticle& p)
{
    p.uv = PickTile();
    p.BearMotion(m_params, m_vPos);
    // The velocity is the base plus its dispersion times a signed random draw, so it spreads to
    // both sides of the base.
    p.fSizeVelocity =
        m_params.m_fInitSizeVelocity + m_params.m_fInitSizeVelocityDisp * GEParticle_RandSigned();
    const float fAccel = m_params.m_fInitSizeAccel + m_params.m_fInitSizeAccelDisp * GEParticle_RandSigned();
    // The acceleration gets a second random factor on top of its signed dispersion, so particles
    // vary further in how fast their growth changes.
    p.fSizeAccel = fAccel * GEParticle_Rand();
    // Growth always starts outward; Live flips fSizeDir to -1 once the maximum is reached.
    p.fSizeDir = 1.0f;
    p.fSize = p.fStartSize = m_params.m_fStartSize.Lerp(GEParticle_Rand());
    p.fMaxSize = m_params.m_fMaxSize.Lerp(GEParticle_Rand());
    p.dwColor = (m_params.m_vColorStart * m_Color).ToARGB();
    p.fAge = 0.0f;
    // A particle that is not yet alive draws a wait, and a living one draws a life span.
    const SGFloatRange& limit =
        p.nState != EGParticleLife_Alive ? m_params.m_fBornWaiting : m_params.m_fLifeTime;
    p.fTimeLimit = limit.Lerp(GEParticle_Rand());
}

bool CGeneralParticleSystem::Live(CGeneralParticle& p, float fDt)
{
    p.Move(m_params, fDt);
    // fSizeDir decides whether the same velocity grows or shrinks the particle, while the velocity
    // itself keeps changing by the acceleration.
    p.fSize += p.fSizeDir * p.fSizeVelocity * fDt;
    p.fSizeVelocity += p.fSizeAccel * fDt;
    // Example with start 10, max 12, velocity 4, no acceleration and steps of 1. The size goes
    // from 10 to 14, is clamped to 12 and turns to shrink. On the next step the size reaches 8;
    // with zero-size death off it is raised back to 10 and turns to grow again.
    if (p.fSize > p.fMaxSize)
    {
        p.fSize = p.fMaxSize;
        p.fSizeDir = -1.0f;
    }
    const bool blSmallSizeDead = m_params.m_nEnableSmallSizeDead != 0;
    // With zero-size death off, the start size acts as a floor, so the size swings between start
    // and max until age or clipping ends the particle.
    if (!blSmallSizeDead && p.fSize < p.fStartSize)
    {
        p.fSize = p.fStartSize;
        p.fSizeDir = 1.0f;
    }
    const float t = p.LifeFraction();
    // Plain linear blend: for example, at t = 0.25 the colour is 75% start colour and 25% end
    // colour.
    p.dwColor = (m_params.m_vColorStart * (1.0f - t) + m_params.m_vColorEnd * t).ToARGB();
    // With zero-size death on, only a shrinking particle at or below size 0 dies this way.
    const bool blShrunk = blSmallSizeDead && p.fSize <= 0.0f && p.fSizeDir == -1.0f;
    return blShrunk || p.IsDeadByAgeOrClip(m_params);
}

bool CGeneralParticleSystem::Update(float fDt)
{
    return UpdateInCycles(
        m_arrParticles, fDt, [this](CGeneralParticle& p) { Bear(p); },
        [this, fDt](CGeneralParticle& p) { return Live(p, fDt); });
}

// ---- Record ----

bool CGeneralParticleSystem::SaveEmitter(CGFile& file)
{
    const P& e = m_params;
    // Each write runs before it is and-ed with ok, so a failure does not skip later fields. The
    // size velocity and acceleration fields come before the motion block, and born-waiting min and
    // the switch come after it.
    bool ok = GERecord_WriteInt(file, EMITTER_VERSION);
    ok = GERecord_WriteInt(file, e.m_nParticlesCount) && ok;
    ok = GERecord_WriteValue(file, e.m_fLifeTime) && ok;
    ok = GERecord_WriteFloat(file, e.m_fBornWaiting.fMax) && ok;
    ok = GERecord_WriteInt(file, e.m_nMaxLifeCycles) && ok;
    ok = GERecord_WriteValue(file, e.m_fStartSize) && ok;
    ok = GERecord_WriteValue(file, e.m_fMaxSize) && ok;
    ok = GERecord_WriteValue(file, e.m_vColorStart) && ok;
    ok = GERecord_WriteValue(file, e.m_vColorEnd) && ok;
    ok = GERecord_WriteFloat(file, e.m_fInitAngelVelocity) && ok;
    ok = GERecord_WriteFloat(file, e.m_fInitSizeVelocity) && ok;
    ok = GERecord_WriteFloat(file, e.m_fInitSizeVelocityDisp) && ok;
    ok = GERecord_WriteFloat(file, e.m_fInitSizeAccel) && ok;
    ok = GERecord_WriteFloat(file, e.m_fInitSizeAccelDisp) && ok;
    ok = e.SaveMotion(file) && ok;
    ok = GERecord_WriteFloat(file, e.m_fBornWaiting.fMin) && ok;
    return GERecord_WriteInt(file, e.m_nEnableSmallSizeDead) && ok;
}

bool CGeneralParticleSystem::LoadEmitter(CGFile& file)
{
    P& e = m_params;
    // The reads mirror SaveEmitter's order exactly, and the version is read only to stay in step
    // with the bytes.
    std::int32_t nVersion = 1;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadInt(file, e.m_nParticlesCount);
    GERecord_ReadValue(file, e.m_fLifeTime);
    GERecord_ReadFloat(file, e.m_fBornWaiting.fMax);
    GERecord_ReadInt(file, e.m_nMaxLifeCycles);
    GERecord_ReadValue(file, e.m_fStartSize);
    GERecord_ReadValue(file, e.m_fMaxSize);
    GERecord_ReadValue(file, e.m_vColorStart);
    GERecord_ReadValue(file, e.m_vColorEnd);
    GERecord_ReadFloat(file, e.m_fInitAngelVelocity);
    GERecord_ReadFloat(file, e.m_fInitSizeVelocity);
    GERecord_ReadFloat(file, e.m_fInitSizeVelocityDisp);
    GERecord_ReadFloat(file, e.m_fInitSizeAccel);
    GERecord_ReadFloat(file, e.m_fInitSizeAccelDisp);
    e.LoadMotion(file);
    GERecord_ReadFloat(file, e.m_fBornWaiting.fMin);
    GERecord_ReadInt(file, e.m_nEnableSmallSizeDead);
    return true;
}

// ---- Property interface ----

const TGParticleParamTable<P>& CGeneralParticleSystem::ParamTable()
{
    return s_Table;
}

} // namespace GE20
