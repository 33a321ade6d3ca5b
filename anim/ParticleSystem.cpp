/*
 * Implements the shared part of the particle-system kinds: the random draws, the renderer
 * reference, the emission cycle, the pre-simulation run by Reset, the base record and the "General
 * params" property group. Reset marks the system alive, draws a fresh cycle with
 * StartEmissionCycle and then drives the kind's Update through UpdateSteps. Save and Load cover
 * only the base part of the record, and the kinds write their own block after it. SetParam and
 * GetParam match names against the member names listed in s_Entries.
 */
#include "anim/ParticleSystem.h"

#include <cstdint>

#include "anim/ParticleFactory.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GMath.h"
#include "core/GRecord.h"
#include "core/WorkBudget.h"
#include "platform/WinText.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{
// Each entry gives a member name, its edit type and the name shown to the user; the GroupBegin and
// GroupEnd entries bracket the group and carry no value.
const SEditParamEntry s_Entries[] = {
    {u"General params", EGParamType_GroupBegin, nullptr},
    {u"m_nClassID", EGParamType_String, u"ClassID"},
    {u"m_fOnResetForceTimeUpdateTime", EGParamType_Float, u"OnReset forced time"},
    {u"m_blEnableParticleBorn", EGParamType_Bool, u"Enable Particle Born"},
    {u"m_blDeadIfNoAliveParticles", EGParamType_Bool, u"Dead If No Alive Particles"},
    {u"m_nMinBornParticlesCount", EGParamType_Int, u"MIN Born count"},
    {u"m_nMaxBornParticlesCount", EGParamType_Int, u"MAX Born count"},
    {u"m_vEmissionDelay", EGParamType_FloatRange, u"Emission Delay"},
    {u"__General params", EGParamType_GroupEnd, nullptr},
};
// SetParam looks names up in this table, so a name missing here is refused before any member is
// touched.
const CEditParamTable s_Table(s_Entries);

bool Is(LPCWSTR pszName, LPCWSTR pszMember)
{
    return GEParams_NameEquals(pszName, pszMember);
}
} // namespace

// With WinRand() in [0, 32768), a draw of 16384 gives 0.5.
float GEParticle_Rand()
{
    return static_cast<float>(WinRand()) / 32768.0f;
}

float GEParticle_RandSigned()
{
    return 2.0f * GEParticle_Rand() - 1.0f;
}

// The renderer is held through GERef_Set for the system's life and dropped in the destructor.
CParticleSystem::CParticleSystem(int nClassID, CGERenderer* pRenderer) : m_nClassID(nClassID)
{
    GERef_Set(m_pRenderer, pRenderer);
}

CParticleSystem::~CParticleSystem()
{
    GERef_Reset(m_pRenderer);
}

void CParticleSystem::Reset()
{
    m_bAlive = true;
    StartEmissionCycle();
    // The default of -1 skips pre-simulation; the negated comparison also skips NaN.
    const float fTime = m_fOnResetForceTimeUpdateTime;
    if (!(fTime > 0.0f))
        return;
    // A forced time of 1 s gives 1 / 0.04 = 25 steps, each advancing 0.01 s.
    const float fSteps = fTime / PRESIMULATION_TIME_PER_STEP;
    // Every step updates each record of the pool: the steps are bounded by that work, not by their
    // number, so a pre-simulation that costs less than the budget runs whole.
    const int nParticles = GetParticleCount();
    // The budget is converted into the number of whole-pool steps it allows for this particle
    // count.
    const std::int64_t nWithin = CGWorkBudget().StepsOf(nParticles);
    int nSteps = static_cast<int>(nWithin);
    // The float steps are cut toward zero only when they fit, so 25.9 runs 25 steps; otherwise the
    // budget's count is kept and logged.
    if (fSteps <= static_cast<float>(nWithin))
        nSteps = static_cast<int>(fSteps);
    else
        GELog_Print(nullptr,
                    u"CParticleSystem::Reset() ->> forced time %g s over %d particles is cut to %d steps",
                    static_cast<double>(fTime), nParticles, nSteps);
    UpdateSteps(nSteps, PRESIMULATION_STEP);
}

// An nCount of 0 or less runs no update and answers true.
bool CParticleSystem::UpdateSteps(int nCount, float fDt)
{
    // A zero step would not advance anything, so a near-zero dt is replaced by 0.1 s.
    if (fDt >= -GEMath_Epsilon && fDt <= GEMath_Epsilon)
        fDt = 0.1f;
    bool blAllDead = true;
    // Update is called before the && so that every step runs even after one reports live
    // particles.
    for (int i = 0; i < nCount; ++i)
        blAllDead = Update(fDt) && blAllDead;
    return blAllDead;
}

void CParticleSystem::StartEmissionCycle()
{
    // A delay range of {0.5, 1.5} with a draw of 0.25 gives a 0.75 s delay.
    m_fEmissionDelayLeft = m_vEmissionDelay.Lerp(GEParticle_Rand());
    // The difference wraps round in 32 bits as the record's integers do; the count is held within the
    // int32 range.
    const double dRandom = static_cast<double>(WinRand()) / 32768.0;
    // For min 2 and max 5 the span is 3; a draw of 0.5 gives trunc(2 + 1.5) = 3 particles. The
    // default -1, -1 gives -1.
    const auto nSpan = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_nMaxBornParticlesCount) -
                                                 static_cast<std::uint32_t>(m_nMinBornParticlesCount));
    m_nBornLeft = GEMath_TruncToInt(m_nMinBornParticlesCount + dRandom * nSpan);
}

void CParticleSystem::SetBornCounts(int nMin, int nMax)
{
    m_nMinBornParticlesCount = nMin;
    m_nMaxBornParticlesCount = nMax;
}

// The class id and the renderer are not copied here; the clone takes them from its constructor.
void CParticleSystem::CopyBaseTo(CParticleSystem& clone) const
{
    clone.m_bAlive = m_bAlive;
    clone.m_fOnResetForceTimeUpdateTime = m_fOnResetForceTimeUpdateTime;
    clone.m_Color = m_Color;
    clone.m_vPos = m_vPos;
    clone.m_blEnableParticleBorn = m_blEnableParticleBorn;
    clone.m_blDeadIfNoAliveParticles = m_blDeadIfNoAliveParticles;
    clone.m_nMinBornParticlesCount = m_nMinBornParticlesCount;
    clone.m_nMaxBornParticlesCount = m_nMaxBornParticlesCount;
    clone.m_nBornLeft = m_nBornLeft;
    clone.m_vEmissionDelay = m_vEmissionDelay;
    clone.m_fEmissionDelayLeft = m_fEmissionDelayLeft;
}

bool CParticleSystem::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Every write is attempted even after one fails; ok records whether all of them succeeded.
    bool ok = GERecord_WriteInt(file, m_nClassID);
    ok = GERecord_WriteInt(file, RECORD_VERSION) && ok;
    ok = GERecord_WriteFloat(file, m_fOnResetForceTimeUpdateTime) && ok;
    ok = GERecord_WriteInt(file, m_nMinBornParticlesCount) && ok;
    ok = GERecord_WriteInt(file, m_nMaxBornParticlesCount) && ok;
    ok = GERecord_WriteFloat(file, m_vEmissionDelay.fMin) && ok;
    return GERecord_WriteFloat(file, m_vEmissionDelay.fMax) && ok;
}

bool CParticleSystem::Load(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // If the version cannot be read, it stays 1 and the version-2 fields keep their current
    // values.
    std::int32_t nVersion = 1;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadFloat(file, m_fOnResetForceTimeUpdateTime);
    // Read as unsigned, a negative version also counts as 2 or above.
    if (static_cast<std::uint32_t>(nVersion) >= 2)
    {
        GERecord_ReadInt(file, m_nMinBornParticlesCount);
        GERecord_ReadInt(file, m_nMaxBornParticlesCount);
        GERecord_ReadFloat(file, m_vEmissionDelay.fMin);
        GERecord_ReadFloat(file, m_vEmissionDelay.fMax);
    }
    return true;
}

// ---- Property interface ----

GE_PARAM_LIST_IMPL(CParticleSystem, CEditParams, s_Table);

bool CParticleSystem::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Both the name and the value's type must match the table entry before any member changes.
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    if (!pEntry || value.m_nType != pEntry->nType)
        return false;
    if (Is(pszName, u"m_fOnResetForceTimeUpdateTime"))
        m_fOnResetForceTimeUpdateTime = value.m_fValue;
    else if (Is(pszName, u"m_blEnableParticleBorn"))
        m_blEnableParticleBorn = value.m_blValue;
    else if (Is(pszName, u"m_blDeadIfNoAliveParticles"))
        m_blDeadIfNoAliveParticles = value.m_blValue;
    else if (Is(pszName, u"m_nMinBornParticlesCount"))
        m_nMinBornParticlesCount = value.m_nValue;
    else if (Is(pszName, u"m_nMaxBornParticlesCount"))
        m_nMaxBornParticlesCount = value.m_nValue;
    else if (Is(pszName, u"m_vEmissionDelay"))
        m_vEmissionDelay = {value.m_fRangeMin, value.m_fRangeMax};
    else
        return false; // the class id and the group entries
    return true;
}

bool CParticleSystem::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // The class id is reported by name; an id the factory does not know shows as "Unknown".
    if (Is(pszName, u"m_nClassID"))
    {
        const WCHAR* pszClass = GEParticle_GetClassName(m_nClassID);
        value.SetString(pszClass ? pszClass : u"Unknown");
    }
    else if (Is(pszName, u"m_fOnResetForceTimeUpdateTime"))
        value.SetFloat(m_fOnResetForceTimeUpdateTime);
    else if (Is(pszName, u"m_blEnableParticleBorn"))
        value.SetBool(m_blEnableParticleBorn);
    else if (Is(pszName, u"m_blDeadIfNoAliveParticles"))
        value.SetBool(m_blDeadIfNoAliveParticles);
    else if (Is(pszName, u"m_nMinBornParticlesCount"))
        value.SetInt(m_nMinBornParticlesCount);
    else if (Is(pszName, u"m_nMaxBornParticlesCount"))
        value.SetInt(m_nMaxBornParticlesCount);
    else if (Is(pszName, u"m_vEmissionDelay"))
        value.SetFloatRange(m_vEmissionDelay.fMin, m_vEmissionDelay.fMax);
    else
        return false;
    return true;
}

} // namespace GE20
