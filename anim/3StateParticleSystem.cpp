/*
 * Implements the three-state particle kind. At birth each particle is given a tile, its motion,
 * and randomly drawn sizes and curve mid points. On every step its size and colour are
 * interpolated along start, mid and end curves by its life fraction, until age or clipping ends
 * it. Update hands Bear and Live to the shared cycle loop, which decides when each one runs. The
 * emitter record is written in one fixed field order and read back in that same order, with
 * version checks gating the fields that later records added.
 */
#include "anim/3StateParticleSystem.h"

#include <cstdint>
#include <new>

#include "core/GFile.h"
#include "core/GRecord.h"

namespace GE20
{

namespace
{
using P = C3StateEmitterParams;
using Param = TGParticleParam<P>;

// Property entries in editor order. First comes the outer group with texture, tiling and material.
// Next is the emitter group with its own fields, then the shared motion entries, and last the two
// group ends, with the inner group closed first. The rule tags attach the shared setter's Reset,
// MinMass, NonNegative and MidPoint handling to their fields.
constexpr auto s_Params = GEParams_JoinEntries(
    std::to_array<Param>({
        Param::Group(u"3StateParticleSystem"),
        Param::Own(u"m_fImgTURect", EGParamType_TexturePixelRect, u"Tex coords"),
        Param::Own(u"m_nTilesCount", EGParamType_Int, u"Tiles Count"),
        Param::Own(u"m_nTilesW", EGParamType_Int, u"Tiles W"),
        Param::Own(u"m_nTilesH", EGParamType_Int, u"Tiles H"),
        Param::Own(u"m_pMaterial", EGParamType_Object, u"Material"),
        Param::Group(u"3StateParticleSystem_emitter"),
        Param::Own(u"btnResetSystem", EGParamType_Button, u"Reset system"),
        Param::Field(u"m_nParticlesCount", u"Particles Count", &P::m_nParticlesCount,
                     EGParticleParamRule_Reset),
        Param::Field(u"m_fLifeTime", u"Life Time", &P::m_fLifeTime),
        Param::Field(u"m_fBornWaiting", u"Born Waiting", &P::m_fBornWaiting),
        Param::Field(u"m_nMaxLifeCycles", u"Max Life Cycles", &P::m_nMaxLifeCycles),
        Param::Field(u"m_fMass", u"Particle mass", &P::m_fMass, EGParticleParamRule_MinMass),
        Param::Field(u"m_fViscosity", u"Viscosity", &P::m_fViscosity, EGParticleParamRule_NonNegative),
        Param::Field(u"m_fStartSize", u"Start Size", &P::m_fStartSize),
        Param::Field(u"m_fMidSize", u"Mid Size", &P::m_fMidSize),
        Param::Field(u"m_fEndSize", u"End Size", &P::m_fEndSize),
        Param::Field(u"m_fSizeMidPercent", u"MidSize point", &P::m_fSizeMidPercent,
                     EGParticleParamRule_MidPoint),
        Param::Field(u"m_vColorStart", u"Start Color", &P::m_vColorStart),
        Param::Field(u"m_vColorMid", u"Mid Color", &P::m_vColorMid),
        Param::Field(u"m_vColorEnd", u"End Color", &P::m_vColorEnd),
        Param::Field(u"m_fColorMidPercent", u"MidColor point", &P::m_fColorMidPercent,
                     EGParticleParamRule_MidPoint),
        Param::Field(u"m_fInitAngelVelocity", u"Init Angel Velocity", &P::m_fInitAngelVelocity),
    }),
    GEParticleParam_MotionEntries<P>(),
    std::to_array<Param>({
        Param::GroupEnd(u"__3StateParticleSystem_emitter"),
        Param::GroupEnd(u"__3StateParticleSystem"),
    }));
// Built once from the joined entries; ParamTable returns this same object for every instance of
// the kind.
const TGParticleParamTable<P> s_Table(s_Params);

// Records before version 4 hold the mid colour without its alpha.
constexpr std::uint32_t MID_ALPHA_VERSION = 4;
// Mass is read only from version 2 on and viscosity only from version 3 on. Older records leave
// those fields at whatever values they held before the load.
constexpr std::uint32_t MASS_VERSION = 2;
constexpr std::uint32_t VISCOSITY_VERSION = 3;
} // namespace

C3StateParticleSystem::C3StateParticleSystem(CGERenderer* pRenderer)
    : TGParticleKind(EGParticleClass_3State, pRenderer)
{
}

// ---- Simulation ----

void C3StateParticleSystem::Bear(C3StateParticle& p)
{
    // Each particle draws its own tile, sizes and mid points, so particles from one emitter
    // differ. Live reuses these per-particle values, while the three colours come from the shared
    // emitter params.
    p.uv = PickTile();
    p.BearMotion(m_params, m_vPos);
    p.fSize = p.fStartSize = m_params.m_fStartSize.Lerp(GEParticle_Rand());
    p.fMidSize = m_params.m_fMidSize.Lerp(GEParticle_Rand());
    p.fEndSize = m_params.m_fEndSize.Lerp(GEParticle_Rand());
    p.fSizeMid = m_params.m_fSizeMidPercent.Lerp(GEParticle_Rand());
    p.fColorMid = m_params.m_fColorMidPercent.Lerp(GEParticle_Rand());
    // The birth colour is tinted by the system colour. Live then recomputes dwColor from the three
    // emitter colours.
    p.dwColor = (m_params.m_vColorStart * m_Color).ToARGB();
    p.fAge = 0.0f;
    // A particle that is not yet alive draws a wait from the born-waiting range, and a living one
    // draws a life span from the life-time range. Either way fAge restarts at 0 against the new
    // limit.
    const SGFloatRange& limit =
        p.nState != EGParticleLife_Alive ? m_params.m_fBornWaiting : m_params.m_fLifeTime;
    p.fTimeLimit = limit.Lerp(GEParticle_Rand());
}

bool C3StateParticleSystem::Live(C3StateParticle& p, float fDt)
{
    // The fraction is taken before Move, so this step's size and colour use the value as it stood
    // before the particle moved.
    const float t = p.LifeFraction();
    p.Move(m_params, fDt);
    // Example: with a mid point of 0.5 and sizes 10, 24 and 32, a particle at t = 0.5 is drawn at
    // its mid size of 24.
    p.fSize = GEParticle_ThreePoint(t, p.fSizeMid, p.fStartSize, p.fMidSize, p.fEndSize);
    p.dwColor = GEParticle_ThreePoint(t, p.fColorMid, m_params.m_vColorStart, m_params.m_vColorMid,
                                      m_params.m_vColorEnd)
                    .ToARGB();
    return p.IsDeadByAgeOrClip(m_params);
}

bool C3StateParticleSystem::Update(float fDt)
{
    return UpdateInCycles(
        m_arrParticles, fDt, [this](C3StateParticle& p) { Bear(p); },
        [this, fDt](C3StateParticle& p) { return Live(p, fDt); });
}

// ---- Record ----

bool C3StateParticleSystem::SaveEmitter(CGFile& file)
{
    const P& e = m_params;
    // Each write is called before it is and-ed with ok, so a failed write does not skip the later
    // ones, and the result is false if any write failed. The version written is always
    // EMITTER_VERSION.
    bool ok = GERecord_WriteInt(file, EMITTER_VERSION);
    ok = GERecord_WriteInt(file, e.m_nParticlesCount) && ok;
    ok = GERecord_WriteValue(file, e.m_fLifeTime) && ok;
    // The born-waiting max is stored here and its min only after the motion fields; LoadEmitter
    // must follow exactly this order.
    ok = GERecord_WriteFloat(file, e.m_fBornWaiting.fMax) && ok;
    ok = GERecord_WriteInt(file, e.m_nMaxLifeCycles) && ok;
    ok = GERecord_WriteValue(file, e.m_fStartSize) && ok;
    ok = GERecord_WriteValue(file, e.m_fEndSize) && ok;
    ok = GERecord_WriteValue(file, e.m_vColorStart) && ok;
    ok = GERecord_WriteValue(file, e.m_vColorEnd) && ok;
    ok = GERecord_WriteFloat(file, e.m_fInitAngelVelocity) && ok;
    ok = e.SaveMotion(file) && ok;
    ok = GERecord_WriteFloat(file, e.m_fBornWaiting.fMin) && ok;
    ok = GERecord_WriteValue(file, e.m_vColorMid) && ok;
    ok = GERecord_WriteValue(file, e.m_fColorMidPercent) && ok;
    ok = GERecord_WriteValue(file, e.m_fMidSize) && ok;
    ok = GERecord_WriteValue(file, e.m_fSizeMidPercent) && ok;
    ok = GERecord_WriteValue(file, e.m_fMass) && ok;
    return GERecord_WriteValue(file, e.m_fViscosity) && ok;
}

bool C3StateParticleSystem::LoadEmitter(CGFile& file)
{
    P& e = m_params;
    // Starts at 1 before the read. The unsigned copy below is what the version checks compare.
    std::int32_t nVersion = 1;
    GERecord_ReadInt(file, nVersion);
    const auto nUnsignedVersion = static_cast<std::uint32_t>(nVersion);
    GERecord_ReadInt(file, e.m_nParticlesCount);
    GERecord_ReadValue(file, e.m_fLifeTime);
    GERecord_ReadFloat(file, e.m_fBornWaiting.fMax);
    GERecord_ReadInt(file, e.m_nMaxLifeCycles);
    GERecord_ReadValue(file, e.m_fStartSize);
    GERecord_ReadValue(file, e.m_fEndSize);
    GERecord_ReadValue(file, e.m_vColorStart);
    GERecord_ReadValue(file, e.m_vColorEnd);
    GERecord_ReadFloat(file, e.m_fInitAngelVelocity);
    e.LoadMotion(file);
    GERecord_ReadFloat(file, e.m_fBornWaiting.fMin);
    // The mid colour is read channel by channel because records older than version 4 stop after
    // blue. In that case alpha keeps its previous value, which is 1 by default.
    GERecord_ReadFloat(file, e.m_vColorMid.r);
    GERecord_ReadFloat(file, e.m_vColorMid.g);
    GERecord_ReadFloat(file, e.m_vColorMid.b);
    if (nUnsignedVersion >= MID_ALPHA_VERSION)
        GERecord_ReadFloat(file, e.m_vColorMid.a);
    GERecord_ReadValue(file, e.m_fColorMidPercent);
    GERecord_ReadValue(file, e.m_fMidSize);
    GERecord_ReadValue(file, e.m_fSizeMidPercent);
    if (nUnsignedVersion >= MASS_VERSION)
        GERecord_ReadValue(file, e.m_fMass);
    if (nUnsignedVersion >= VISCOSITY_VERSION)
        GERecord_ReadValue(file, e.m_fViscosity);
    return true;
}

// ---- Property interface ----

const TGParticleParamTable<P>& C3StateParticleSystem::ParamTable()
{
    // Shared by every instance of the kind.
    return s_Table;
}

} // namespace GE20
