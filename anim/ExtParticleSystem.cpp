/*
 * Implements the extended particle kind. At birth particles get their motion and three
 * independently drawn sizes. On every step the size follows the start, mid and end curve, and the
 * colour is read from the emitter's colour line at the life fraction. Update runs its own queued,
 * alive and dead state handling over the particle array instead of the shared cycle loop. The
 * emitter record is written and read in one fixed order. The colour line is loaded only while
 * bytes remain, and a failed colour-line load aborts the whole load.
 */
#include "anim/ExtParticleSystem.h"

#include <cstdint>
#include <new>

#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/WorkBudget.h"

namespace GE20
{

namespace
{
using P = CExtEmitterParams;
using Param = TGParticleParam<P>;

// Editor entries in order: texture and material, then the emitter fields with every size bound
// split into separate min and max entries. After those come the shared motion entries, then the
// group ends, with the inner group closed first.
constexpr auto s_Params = GEParams_JoinEntries(
    std::to_array<Param>({
        Param::Group(u"ExtParticleSystem"),
        Param::Own(u"m_fImgTURect", EGParamType_TexturePixelRect, u"Tex coords"),
        Param::Own(u"m_pMaterial", EGParamType_Object, u"Material"),
        Param::Group(u"ExtParticleSystem_emitter"),
        Param::Own(u"btnResetSystem", EGParamType_Button, u"Reset system"),
        Param::Field(u"m_nParticlesCount", u"Particles Count", &P::m_nParticlesCount,
                     EGParticleParamRule_Reset),
        Param::Field(u"m_vLifeTime", u"Life Time", &P::m_vLifeTime),
        Param::Field(u"m_vBornWaiting", u"Born Waiting", &P::m_vBornWaiting),
        Param::Field(u"m_nMaxLifeCycles", u"Max Life Cycles", &P::m_nMaxLifeCycles),
        Param::Field(u"m_vMass", u"Particle Mass", &P::m_vMass, EGParticleParamRule_NonNegative),
        Param::Field(u"m_vViscosity", u"Viscosity", &P::m_vViscosity, EGParticleParamRule_NonNegative),
        Param::Field(u"m_fStartSizeMin", u"Start Size Min", &P::m_fStartSizeMin),
        Param::Field(u"m_fStartSizeMax", u"Start Size Max", &P::m_fStartSizeMax),
        Param::Field(u"m_fMidSizeMin", u"Mid Size Min", &P::m_fMidSizeMin),
        Param::Field(u"m_fMidSizeMax", u"Mid Size Max", &P::m_fMidSizeMax),
        Param::Field(u"m_fEndSizeMin", u"End Size Min", &P::m_fEndSizeMin),
        Param::Field(u"m_fEndSizeMax", u"End Size Max", &P::m_fEndSizeMax),
        Param::Field(u"m_fSizeMidPercentMin", u"MidSize point Min", &P::m_fSizeMidPercentMin,
                     EGParticleParamRule_MidPoint),
        Param::Field(u"m_fSizeMidPercentMax", u"MidSize point Max", &P::m_fSizeMidPercentMax,
                     EGParticleParamRule_MidPoint),
        Param::Field(u"m_vColorLine", u"Color", &P::m_vColorLine),
        Param::Field(u"m_fInitAngelVelocity", u"Init Angel Velocity", &P::m_fInitAngelVelocity),
    }),
    GEParticleParam_MotionEntries<P>(),
    std::to_array<Param>({
        Param::GroupEnd(u"__ExtParticleSystem_emitter"),
        Param::GroupEnd(u"__ExtParticleSystem"),
    }));
const TGParticleParamTable<P> s_Table(s_Params);

// Linear blend used for the min and max float pairs, for example Lerp(10, 12, 0.25) = 10 + 2 *
// 0.25 = 10.5.
float Lerp(float fMin, float fMax, float w)
{
    return fMin + (fMax - fMin) * w;
}
} // namespace

CExtParticleSystem::CExtParticleSystem(CGERenderer* pRenderer)
    : TGParticleKind(EGParticleClass_Ext, pRenderer)
{
}

// ---- Simulation ----

void CExtParticleSystem::Bear(CExtParticle& p)
{
    const P& e = m_params;
    p.BearMotion(e, m_vPos);
    // Each bound gets its own random weight, so the start, mid and end sizes vary independently.
    // fSize starts out equal to the start size.
    p.fSize = p.fStartSize = Lerp(e.m_fStartSizeMin, e.m_fStartSizeMax, GEParticle_Rand());
    p.fMidSize = Lerp(e.m_fMidSizeMin, e.m_fMidSizeMax, GEParticle_Rand());
    p.fEndSize = Lerp(e.m_fEndSizeMin, e.m_fEndSizeMax, GEParticle_Rand());
    p.fSizeMid = Lerp(e.m_fSizeMidPercentMin, e.m_fSizeMidPercentMax, GEParticle_Rand());
    CGColor color;
    // The birth colour is the line's colour at age 0, tinted by the system colour. Live later
    // writes the line's colour at the current fraction.
    e.m_vColorLine.Evaluate(color, 0.0f);
    p.dwColor = (color * m_Color).ToARGB();
    p.fAge = 0.0f;
    // The state decides which range is drawn: a queued particle gets a wait and an alive one gets
    // a life span. Update relies on this when it calls Bear a second time on an immediate rebirth.
    const SGFloatRange& limit = p.nState != EGParticleLife_Alive ? e.m_vBornWaiting : e.m_vLifeTime;
    p.fTimeLimit = limit.Lerp(GEParticle_Rand());
}

bool CExtParticleSystem::Live(CExtParticle& p, float fDt)
{
    const float t = p.LifeFraction();
    p.Move(m_params, fDt);
    p.fSize = GEParticle_ThreePoint(t, p.fSizeMid, p.fStartSize, p.fMidSize, p.fEndSize);
    CGColor color;
    m_params.m_vColorLine.Evaluate(color, t);
    p.dwColor = color.ToARGB();
    return p.IsDeadByAgeOrClip(m_params);
}

bool CExtParticleSystem::Update(float fDt)
{
    bool blAllDead = true;
    // Every particle is counted toward the work budget, dead ones included.
    CGWorkMeter::Count(m_arrParticles.GetCount());
    for (CExtParticle& p : m_arrParticles)
    {
        // Age advances for every particle, whatever its state. Because Bear resets it to 0, it
        // measures time waited for a queued particle and time lived for an alive one.
        p.fAge += fDt;
        // Queued particles keep the system alive even while births are disabled. For example, a
        // wait of 0.5 with steps of 0.25 is reached on the second step.
        if (p.nState == EGParticleLife_Queued)
        {
            blAllDead = false;
            if (m_blEnableParticleBorn && p.fAge >= p.fTimeLimit)
            {
                // The state is switched before Bear so that Bear draws a life span rather than
                // another wait.
                p.nState = EGParticleLife_Alive;
                Bear(p);
            }
        }
        else if (p.nState == EGParticleLife_Alive)
        {
            // A particle that survives this step keeps the system alive and needs no further
            // handling.
            if (!Live(p, fDt))
            {
                blAllDead = false;
                continue;
            }
            p.nState = EGParticleLife_Dead;
            // The cycle count rises only while births are enabled. Each death adds one, and
            // rebirth stops once the count reaches m_nMaxLifeCycles, leaving the particle dead.
            if (m_blEnableParticleBorn && ++p.nLifeCycles < m_params.m_nMaxLifeCycles)
            {
                p.nState = EGParticleLife_Queued;
                blAllDead = false;
                Bear(p);
                // A wait of zero or less means no waiting at all. The particle goes straight to
                // Alive, and Bear runs again to draw a life span within the same update.
                if (p.fTimeLimit <= 0.0f)
                {
                    p.nState = EGParticleLife_Alive;
                    Bear(p);
                }
            }
        }
    }
    // m_bAlive is the inverse of the return value, which is true only when no particle is queued
    // or alive.
    m_bAlive = !blAllDead;
    return blAllDead;
}

// ---- Record ----

bool CExtParticleSystem::SaveEmitter(CGFile& file)
{
    const P& e = m_params;
    // Each write runs before it is and-ed with ok, so one failure does not skip the rest, and the
    // result reports whether every write succeeded.
    bool ok = GERecord_WriteInt(file, EMITTER_VERSION);
    ok = GERecord_WriteInt(file, e.m_nParticlesCount) && ok;
    ok = GERecord_WriteValue(file, e.m_vLifeTime) && ok;
    ok = GERecord_WriteValue(file, e.m_vBornWaiting) && ok;
    ok = GERecord_WriteInt(file, e.m_nMaxLifeCycles) && ok;
    ok = GERecord_WriteFloat(file, e.m_fStartSizeMin) && ok;
    ok = GERecord_WriteFloat(file, e.m_fStartSizeMax) && ok;
    ok = GERecord_WriteFloat(file, e.m_fEndSizeMin) && ok;
    ok = GERecord_WriteFloat(file, e.m_fEndSizeMax) && ok;
    // The colour line writes its own key count and keys in the middle of the record, so every
    // field after it sits at an offset that depends on that count.
    ok = e.m_vColorLine.Save(file) && ok;
    ok = GERecord_WriteFloat(file, e.m_fInitAngelVelocity) && ok;
    ok = e.SaveMotion(file) && ok;
    ok = GERecord_WriteFloat(file, e.m_fMidSizeMin) && ok;
    ok = GERecord_WriteFloat(file, e.m_fMidSizeMax) && ok;
    ok = GERecord_WriteFloat(file, e.m_fSizeMidPercentMin) && ok;
    ok = GERecord_WriteFloat(file, e.m_fSizeMidPercentMax) && ok;
    ok = GERecord_WriteValue(file, e.m_vMass) && ok;
    return GERecord_WriteValue(file, e.m_vViscosity) && ok;
}

bool CExtParticleSystem::LoadEmitter(CGFile& file)
{
    P& e = m_params;
    // The version is read to keep the following reads in step with the bytes; no field here is
    // gated by it.
    std::int32_t nVersion = 1;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadInt(file, e.m_nParticlesCount);
    GERecord_ReadValue(file, e.m_vLifeTime);
    GERecord_ReadValue(file, e.m_vBornWaiting);
    GERecord_ReadInt(file, e.m_nMaxLifeCycles);
    GERecord_ReadFloat(file, e.m_fStartSizeMin);
    GERecord_ReadFloat(file, e.m_fStartSizeMax);
    GERecord_ReadFloat(file, e.m_fEndSizeMin);
    GERecord_ReadFloat(file, e.m_fEndSizeMax);
    // A record that the file ends in leaves the rest as it was; a key count beyond what the file holds
    // is refused (the bytes after it are out of step for any holder of the record).
    if (file.GetRemaining() >= static_cast<std::int64_t>(sizeof(std::int32_t)) && !e.m_vColorLine.Load(file))
    {
        GELog_Print(nullptr, u"CExtParticleSystem::Load() ->> the colour line cannot be read");
        return false;
    }
    // Reading resumes here after the colour line, whether that line was loaded or skipped because
    // the file had ended.
    GERecord_ReadFloat(file, e.m_fInitAngelVelocity);
    e.LoadMotion(file);
    GERecord_ReadFloat(file, e.m_fMidSizeMin);
    GERecord_ReadFloat(file, e.m_fMidSizeMax);
    GERecord_ReadFloat(file, e.m_fSizeMidPercentMin);
    GERecord_ReadFloat(file, e.m_fSizeMidPercentMax);
    GERecord_ReadValue(file, e.m_vMass);
    GERecord_ReadValue(file, e.m_vViscosity);
    return true;
}

// ---- Property interface ----

const TGParticleParamTable<P>& CExtParticleSystem::ParamTable()
{
    return s_Table;
}

} // namespace GE20
