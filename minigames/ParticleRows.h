#pragma once
// The particle templates a game keeps as property rows (type Object): a game names each once, in its
// constructor, by its row's name and the member that holds it (AddParticleRow), and the rows are served
// here over the game's base: the row's parameter class id is that of the particle systems (1); setting
// it with an Object value that holds a particle system (or none) replaces the template, any other value
// going to the base; getting it gives the template as an Object value; the templates take part in the
// lost-device calls; ReleaseParticleTemplates lets go of them all.

#include <vector>

#include "anim/ParticleSystem.h"
#include "core/EditParamValue.h"
#include "core/RefCounter.h"
#include "minigames/GameEffects.h"

namespace GE20
{

// The parameter class id of a particle-template row.
constexpr int GEMINIGAME_PARTICLE_PARAM_CLASS = 1;

template <class CBase> class TGParticleRows : public CBase
{
public:
    using CBase::CBase;

    int GetParamClassID(LPCWSTR pszName) override
    {
        return FindParticleRow(pszName) ? GEMINIGAME_PARTICLE_PARAM_CLASS : CBase::GetParamClassID(pszName);
    }
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override
    {
        CParticleSystem** ppTemplate = FindParticleRow(pszName);
        return (ppTemplate && GEMiniGame_TakeParticleParam(value, *ppTemplate)) ||
               CBase::SetParam(pszName, value);
    }
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override
    {
        CParticleSystem** ppTemplate = FindParticleRow(pszName);
        if (!ppTemplate)
            return CBase::GetParam(pszName, value);
        value.SetObject(*ppTemplate);
        return true;
    }
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override
    {
        CBase::OnRecreateResources(pRenderer, nKind);
        for (const SRow& row : m_rows)
            if (*row.ppTemplate)
                (*row.ppTemplate)->CreateResources(nKind);
    }
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override
    {
        CBase::OnFreeResources(pRenderer, nKind);
        for (const SRow& row : m_rows)
            if (*row.ppTemplate)
                (*row.ppTemplate)->ReleaseResources(nKind);
    }

protected:
    void AddParticleRow(LPCWSTR pszName, CParticleSystem*& rpTemplate)
    {
        m_rows.push_back({pszName, &rpTemplate});
    }
    void ReleaseParticleTemplates()
    {
        for (const SRow& row : m_rows)
            GERef_Reset(*row.ppTemplate);
    }

private:
    struct SRow
    {
        LPCWSTR pszName;
        CParticleSystem** ppTemplate;
    };

    // The member of the row of that name; null for any other name.
    CParticleSystem** FindParticleRow(LPCWSTR pszName) const
    {
        for (const SRow& row : m_rows)
            if (GEParams_NameEquals(pszName, row.pszName))
                return row.ppTemplate;
        return nullptr;
    }

    std::vector<SRow> m_rows;
};

} // namespace GE20
