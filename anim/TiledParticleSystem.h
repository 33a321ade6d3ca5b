#pragma once
// CTiledParticleSystem: what the general and the three-state kinds share: each particle shows one tile
// of an atlas (m_nTilesCount tiles, m_nTilesW per row, m_nTilesH rows over the atlas rectangle), and
// particles are born in emission cycles: after the cycle's delay, at most the cycle's count (when a
// maximum count is set), then the next cycle is drawn.
//
// Kind block head: int32 version (2), the atlas rectangle, then from version 2 int32 tile count, tiles
// per row and rows.

#include "anim/QuadParticleSystem.h"
#include "core/GArray.h"
#include "core/WorkBudget.h"

namespace GE20
{

class CTiledParticleSystem : public CQuadParticleSystem
{
public:
    static constexpr int BLOCK_VERSION = 2;

    // Reports a row or column count of 0 (taken as 1), then resets as every kind does.
    void Reset() override;

    int GetTilesCount() const { return m_nTilesCount; }
    int GetTilesW() const { return m_nTilesW; }
    int GetTilesH() const { return m_nTilesH; }
    // Sets the three counts and resets the system.
    void SetTiles(int nCount, int nTilesW, int nTilesH);

protected:
    CTiledParticleSystem(int nClassID, CGERenderer* pRenderer) : CQuadParticleSystem(nClassID, pRenderer) {}

    // A random tile: i = trunc(u x count), column i mod W, row i div W, its rectangle inside the atlas
    // rectangle. W or H of 0 counts as 1, so that no tile divides by zero.
    SGTexRect PickTile() const;

    // One update of the pool in emission cycles (see the kinds): queued records are born while the
    // cycle allows it and their wait has passed; bear(p) draws a birth, live(p) advances a living
    // record and answers whether it died. A dead record is queued again (with a birth drawing its wait)
    // while births are on and its lives stay below the maximum. With dead-if-no-alive the system stays
    // alive while some record is alive after the update (one born in it included), otherwise while some
    // record is not dead. Answers whether every record is dead.
    template <class TParticle, class FBear, class FLive>
    bool UpdateInCycles(TGArray<TParticle>& pool, float fDt, FBear bear, FLive live);

    bool SaveBlockHead(CGFile& file) override;
    void LoadBlockHead(CGFile& file) override;
    // The three tile counts (type 3, each resetting the system), then the shared entries.
    bool SetOwnParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetOwnParam(LPCWSTR pszName, CEditParamValue& value) override;
    // The atlas rectangle, the tiles, the material and the base fields.
    void CopyTo(CTiledParticleSystem& clone) const;

    int m_nTilesCount = 1;
    int m_nTilesW = 1;
    int m_nTilesH = 1;

private:
    int* TileField(LPCWSTR pszName);
};

template <class TParticle, class FBear, class FLive>
bool CTiledParticleSystem::UpdateInCycles(TGArray<TParticle>& pool, float fDt, FBear bear, FLive live)
{
    bool blMayBear = true;
    if (m_fEmissionDelayLeft > 0.0f)
    {
        m_fEmissionDelayLeft -= fDt;
        blMayBear = false;
    }
    const int nMaxLifeCycles = GetEmitter().m_nMaxLifeCycles;
    bool blAllDead = true;
    int nKeptAlive = 0;
    CGWorkMeter::Count(pool.GetCount());
    for (TParticle& p : pool)
    {
        p.fAge += fDt;
        if (p.nState == EGParticleLife_Queued)
        {
            blAllDead = false;
            const bool blCycleAllows = m_nMaxBornParticlesCount <= 0 || m_nBornLeft >= 1;
            if (m_blEnableParticleBorn && blMayBear && blCycleAllows && p.fAge >= p.fTimeLimit)
            {
                p.nState = EGParticleLife_Alive;
                bear(p);
                ++nKeptAlive; // a newborn particle lives
                if (m_nMaxBornParticlesCount > 0 && --m_nBornLeft <= 0)
                {
                    blMayBear = false;
                    StartEmissionCycle();
                }
            }
        }
        else if (p.nState == EGParticleLife_Alive)
        {
            if (!live(p))
            {
                blAllDead = false;
                ++nKeptAlive;
                continue;
            }
            p.nState = EGParticleLife_Dead;
            if (m_blEnableParticleBorn && ++p.nLifeCycles < nMaxLifeCycles)
            {
                p.nState = EGParticleLife_Queued;
                blAllDead = false;
                bear(p);
            }
        }
    }
    m_bAlive = m_blDeadIfNoAliveParticles ? nKeptAlive > 0 : !blAllDead;
    return blAllDead;
}

} // namespace GE20
