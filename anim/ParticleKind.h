#pragma once
// TGParticleKind: the frame of each concrete particle kind, over the pool of its particle records and
// its emitter parameters. It builds the pool and queues every record on Reset, streams the living
// particles' quads, clones the kind, and serves the kind's property table (the base's entries first).
//
// A kind derives from it with itself, its base (CTiledParticleSystem or CQuadParticleSystem), its
// particle record and its parameters, and gives:
//   CLSID, CLASS_NAME           its class id of the property interface and its class name for logs;
//   ParamTable()                its own property entries;
//   Bear(p)                     a birth of the record (its state set by the caller);
//   Update, SaveEmitter, LoadEmitter.
// Particles with a tile of their own (a member uv) show it; the others show the atlas rectangle.

#include <new>

#include "anim/ParticleBody.h"
#include "anim/ParticleParamTable.h"
#include "anim/QuadParticleSystem.h"
#include "core/GArray.h"

namespace GE20
{

template <class TSelf, class TBase, class TParticle, class TParams> class TGParticleKind : public TBase
{
public:
    int GetParticleCount() override { return m_arrParticles.GetCount(); }
    CGEmitterParams& GetEmitter() override { return m_params; }
    TParams& GetParams() { return m_params; }
    // Record i of the pool, or null.
    const TParticle* GetParticle(int i) const { return m_arrParticles.GetItemAddress(i); }

    // Releases the material and frees the pool.
    void CleanUp() override
    {
        TBase::CleanUp();
        m_arrParticles.Free();
    }

    CParticleSystem* Clone() override
    {
        auto* pClone = new (std::nothrow) TSelf(this->m_pRenderer);
        if (!pClone)
            return nullptr;
        pClone->m_params = m_params;
        this->CopyTo(*pClone);
        pClone->Reset();
        return pClone;
    }

    // ---- Property interface ----
    int GetCLSID() override { return TSelf::CLSID; }
    void* GetObjectPtr() override { return static_cast<TSelf*>(this); }
    int GetParamCount() override { return TBase::GetParamCount() + TSelf::ParamTable().GetCount(); }
    LPCWSTR GetParamName(int nIndex) override
    {
        const int nBase = TBase::GetParamCount();
        return nIndex < nBase ? TBase::GetParamName(nIndex) : TSelf::ParamTable().GetName(nIndex - nBase);
    }
    EGParamType GetParamType(LPCWSTR pszName) override
    {
        const TGParticleParam<TParams>* pParam = TSelf::ParamTable().Find(pszName);
        return pParam ? pParam->nType : TBase::GetParamType(pszName);
    }
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override
    {
        const LPCWSTR pszLabel = TSelf::ParamTable().GetDisplayName(pszName);
        return pszLabel ? pszLabel : TBase::GetParamDisplayName(pszName);
    }
    // The kind's entries: fields stored under their rules (a value of another type refused), the
    // others served by the bases; names the table lacks go to the base record's entries.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override
    {
        const TGParticleParam<TParams>* pParam = TSelf::ParamTable().Find(pszName);
        if (!pParam)
            return CParticleSystem::SetParam(pszName, value);
        if (value.m_nType != pParam->nType)
            return false;
        switch (pParam->Store(m_params, value))
        {
        case EGParticleParamStore_NoField:
            return this->SetOwnParam(pszName, value);
        case EGParticleParamStore_StoredReset:
            this->Reset();
            return true;
        default:
            return true;
        }
    }
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override
    {
        const TGParticleParam<TParams>* pParam = TSelf::ParamTable().Find(pszName);
        if (!pParam)
            return CParticleSystem::GetParam(pszName, value);
        return pParam->Read(m_params, value) || this->GetOwnParam(pszName, value);
    }

protected:
    TGParticleKind(int nClassID, CGERenderer* pRenderer) : TBase(nClassID, pRenderer) {}

    // Fills the record for a birth: its life time when it is alive, its wait when it is queued.
    virtual void Bear(TParticle& p) = 0;

    void ResetParticles() override
    {
        GEParticle_BuildPool(m_arrParticles, GEParticle_PoolSize(m_params.m_nParticlesCount,
                                                                 sizeof(TParticle), TSelf::CLASS_NAME));
        for (TParticle& p : m_arrParticles)
        {
            p.nLifeCycles = 0;
            p.nState = EGParticleLife_Queued;
            Bear(p);
        }
    }

    int WriteQuads(CVertexCT1* pVertices, int nCapacity, int& i) override
    {
        const SGTexRect& atlas = this->m_fImgTURect;
        return GEParticle_WriteLivingQuads(m_arrParticles, pVertices, nCapacity, i,
                                           [&atlas](const TParticle& p, CVertexCT1* pQuad)
                                           {
                                               if constexpr (requires { p.uv; })
                                                   p.WriteQuad(pQuad, p.fSize, p.uv);
                                               else
                                                   p.WriteQuad(pQuad, p.fSize, atlas);
                                           });
    }

    TGArray<TParticle> m_arrParticles{8};
    TParams m_params;
};

} // namespace GE20
