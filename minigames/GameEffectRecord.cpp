/*
 * Reads and writes the optional particle-system and sprite-animation sub-records of second-set
 * games, moves edited object values into a game's effect fields, and adds clones of a particle
 * template to a positioned list. Each sub-record sits behind a presence word that the writer emits
 * first. The reader stops on a failed read or a word of 0, so the field keeps what it held. A
 * sub-record that fails to load logs the owning game's name and fails the reader, because the
 * stream has no lengths to skip by.
 */
#include "minigames/GameEffectRecord.h"

#include <cstdint>

#include "anim/GPosPSList.h"
#include "anim/GeneralParticleSystem.h"
#include "anim/ParticleFactory.h"
#include "anim/SpriteAnimation.h"
#include "core/EditParamValue.h"
#include "core/GLog.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "render/GERResKind.h"

namespace GE20
{

void GEMiniGame_WriteParticleSystem(CGRecordWriter& out, CParticleSystem* pSystem)
{
    // The presence word is written even for a null system, so the reader stays in step. The record
    // follows only while the writer has not failed, and Also folds the sub-record's result into
    // the writer's state.
    out.IntBool(pSystem != nullptr);
    if (pSystem && out.Ok())
        out.Also(GEParticle_SaveToStream(pSystem, out.File()));
}

void GEMiniGame_ReadParticleSystem(CGRecordReader& in, CGERenderer* pRenderer, CParticleSystem*& rpField,
                                   LPCWSTR pszWho)
{
    bool blPresent = false;
    // A failed read and a presence word of 0 both return before anything is loaded.
    if (!in.IntBool(blPresent).Ok() || !blPresent)
        return;
    CParticleSystem* pSystem = GEParticle_LoadFromStream(in.File(), pRenderer);
    if (!pSystem)
    {
        GELog_Print(nullptr, u"%s::LoadBinary() error: a particle system could not be read", pszWho);
        in.Fail();
        return;
    }
    // The old system is released only once the new one exists, so a failed load leaves the field
    // as it was.
    GERef_Reset(rpField);
    rpField = pSystem;
    rpField->Reset();
}

void GEMiniGame_WriteAnimation(CGRecordWriter& out, CGSpriteAnimation* pAnimation)
{
    out.IntBool(pAnimation != nullptr);
    if (pAnimation && out.Ok())
        out.Also(pAnimation->Save(out.File()));
}

void GEMiniGame_ReadAnimation(CGRecordReader& in, CGERenderer* pRenderer, CGSndManager* pSndManager,
                              CGSpriteAnimation*& rpField, LPCWSTR pszWho)
{
    bool blPresent = false;
    if (!in.IntBool(blPresent).Ok() || !blPresent)
        return;
    // The new animation is built before the old one is dropped; on failure it is cleared and
    // released, and the field is untouched.
    auto* pAnimation = new CGSpriteAnimation();
    if (!pAnimation->Load(in.File(), pRenderer, pSndManager, true))
    {
        GELog_Print(nullptr, u"%s::LoadBinary() error: a sprite animation could not be read", pszWho);
        pAnimation->Clear();
        pAnimation->Release();
        in.Fail();
        return;
    }
    GEMiniGame_ReleaseAnimation(rpField);
    rpField = pAnimation;
}

bool GEMiniGame_TakeParticleParam(const CEditParamValue& value, CParticleSystem*& rpField)
{
    CEditParams* pObject = value.GetObject();
    // A null object passes this test and empties the field; an object of another family is
    // released and the field is kept.
    if (pObject && GEParams_GetClassFamily(pObject->GetCLSID()) != EGClassFamily_ParticleSystem)
    {
        pObject->Release();
        return false;
    }
    GERef_Reset(rpField);
    rpField = static_cast<CParticleSystem*>(pObject);
    return true;
}

bool GEMiniGame_TakeAnimationParam(const CEditParamValue& value, CGSpriteAnimation*& rpField)
{
    CEditParams* pObject = value.GetObject();
    if (pObject && pObject->GetCLSID() != CGSpriteAnimation::CLSID)
    {
        pObject->Release();
        return false;
    }
    GEMiniGame_ReleaseAnimation(rpField);
    rpField = static_cast<CGSpriteAnimation*>(pObject);
    return true;
}

int GEMiniGame_ParticleClassID(CParticleSystem* pSystem)
{
    return pSystem ? pSystem->GetCLSID() : CGeneralParticleSystem::CLSID;
}

CParticleSystem* GEMiniGame_AddEffectClone(CGPosPSList& list, CParticleSystem* pTemplate, const CGVector3& vAt,
                                           LPCWSTR pszName)
{
    if (!pTemplate)
        return nullptr;
    CParticleSystem* pClone = pTemplate->Clone();
    if (!pClone)
        return nullptr;
    const bool blAdded = list.Add(vAt, pClone, pszName, false);
    // The clone's own reference is released whether or not Add succeeded; null is answered after a
    // failed Add.
    pClone->Release();
    return blAdded ? pClone : nullptr;
}

void GEMiniGame_ReleaseAnimation(CGSpriteAnimation*& rpField)
{
    // Clear runs before the reference is dropped; a null field skips it.
    if (rpField)
        rpField->Clear();
    GERef_Reset(rpField);
}

} // namespace GE20
