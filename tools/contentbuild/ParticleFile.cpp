/*
 * Builds a particle file from a general particle system made by the particle factory. The system
 * gets a particle material, and CPropertySet fills both the material and the emitter. SetBurst
 * lays down a one-particle, motionless burst before the caller's emitter function runs, so the
 * caller only sets what differs. The result is saved through the engine's particle writer, and the
 * system is cleaned up and released whether or not writing succeeded.
 */
#include "ParticleFile.h"

#include "ContentFile.h"
#include "anim/ParticleFactory.h"
#include "anim/ParticleKind.h"
#include "anim/QuadParticleSystem.h"
#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"
#include "render/GERenderer.h"

namespace contentbuild
{

namespace
{

// The emitter every burst shares: particles born at once, living one life, no spin or motion unless
// the caller sets some.
void SetBurst(CPropertySet& set, int count, float lifeMin, float lifeMax)
{
    // Born waiting of zero to zero makes every particle appear at the start, and one life cycle
    // keeps them from being born again.
    set.Int(u"m_nParticlesCount", count)
        .FloatRange(u"m_fLifeTime", lifeMin, lifeMax)
        .FloatRange(u"m_fBornWaiting", 0.0f, 0.0f)
        .Int(u"m_nMaxLifeCycles", 1)
        .Float(u"m_fInitAngelVelocity", 0.0f)
        .Float(u"m_fInitSizeAccel", 0.0f)
        .Float(u"m_fInitSizeAccelDisp", 0.0f)
        .Vector(u"m_vInitVelocity", 0.0f, 0.0f)
        .Vector(u"m_vInitVelocityDisp", 0.0f, 0.0f)
        .Vector(u"m_vInitAccel", 0.0f, 0.0f)
        .Vector(u"m_vInitAccelDisp", 0.0f, 0.0f)
        .Rect(u"m_rcBornArea", GE20::CGRect(0.0f, 0.0f, 0.0f, 0.0f))
        .Vector(u"m_vGlobalForce", 0.0f, 0.0f);
}

} // namespace

bool WriteParticleSystem(const std::filesystem::path& path, GE20::CGERenderer* renderer,
                         const char16_t* texture, int blendDst,
                         const std::function<void(CPropertySet&)>& emitter)
{
    GE20::CParticleSystem* system = GE20::GEParticle_CreateByClassID(GE20::EGParticleClass_General, renderer);
    if (!system)
        return false;
    // The material must be created as a property before GetMaterial can return it. If this fails,
    // ok stays false and nothing is written.
    bool ok = system->CreateParamObject(u"m_pMaterial", GE20::EGExpMaterialKind_Particle);
    GE20::CGERMaterial* material = static_cast<GE20::CQuadParticleSystem*>(system)->GetMaterial();
    if (ok && material)
    {
        CPropertySet materialSet(*material);
        materialSet.String(u"m_pTexDiffuse", texture)
            .Bool(u"g_dwZEnable", false)
            .Int(u"g_dwAlphaBlendDst", blendDst);
        CPropertySet set(*system);
        // The burst defaults go first, so anything the emitter function sets afterwards overrides
        // them.
        SetBurst(set, 1, 1.0f, 1.0f);
        emitter(set);
        // The file is written only if both sets took every value. The lambda hands the opened
        // engine file to the particle writer.
        ok = materialSet.Ok() && set.Ok() &&
             WriteEngineFile(path, [system](GE20::CGFile& file)
                             { return GE20::GEParticle_SaveToStream(system, file); });
    }
    // Reached on both the success and failure paths past the null check, so the system is always
    // cleaned up and released here.
    system->CleanUp();
    system->Release();
    return ok;
}

} // namespace contentbuild
