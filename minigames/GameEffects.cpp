/*
 * Reads and writes the mini-games' optional particle and sprite-animation templates, and takes
 * edited object values into template fields. It also finds where a tile's effect shows and adds
 * template clones to positioned lists. Both readers go through ReadPresence: a failed reader or a
 * presence word of 0 stops them before any sub-record is touched. A sub-record that cannot be
 * loaded logs its owner and fails the reader, and the field is replaced only after the new object
 * has loaded.
 */
#include "minigames/GameEffects.h"

#include <cstdint>

#include "anim/GPosPSList.h"
#include "anim/ParticleFactory.h"
#include "anim/ParticleSystem.h"
#include "anim/PosAnimList.h"
#include "anim/SpriteAnimation.h"
#include "core/EditParamValue.h"
#include "core/GLog.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "render/ExpGeometryR.h"

namespace GE20
{

namespace
{

// Reads the presence word; true when a sub-record follows. A presence word of 0 leaves the field as it
// is: the record lacks that part, it does not take it away.
bool ReadPresence(CGRecordReader& in)
{
    std::int32_t nPresent = 0;
    if (!in.Ok() || !in.Int(nPresent).Ok())
        return false;
    return nPresent != 0;
}

// Takes the object of the value into the field when isKind accepts its class id.
template <class T, class FIsKind> bool TakeObject(const CEditParamValue& value, T*& pField, FIsKind isKind)
{
    // Only Object values are taken; any other type answers false without touching the field or any
    // object.
    if (value.m_nType != EGParamType_Object)
        return false;
    CEditParams* pObject = value.GetObject();
    if (pObject && !isKind(pObject->GetCLSID()))
    {
        pObject->Release();
        return false;
    }
    // The old object is released only after the kind check, so a refused object leaves the field
    // as it was.
    GERef_Reset(pField);
    pField = static_cast<T*>(pObject);
    return true;
}

} // namespace

bool GEMiniGame_TakeParticleParam(const CEditParamValue& value, CParticleSystem*& pField)
{
    return TakeObject(value, pField, GEParticle_IsSystemClass);
}

bool GEMiniGame_TakeAnimationParam(const CEditParamValue& value, CGSpriteAnimation*& pField)
{
    // Animations must match one exact class id, while particles accept any class
    // GEParticle_IsSystemClass accepts.
    return TakeObject(value, pField, [](int nCLSID) { return nCLSID == CGSpriteAnimation::CLSID; });
}

void GEMiniGame_WriteParticles(CGRecordWriter& out, CParticleSystem* pSystem)
{
    out.IntBool(pSystem != nullptr);
    // The presence word is written for a null system too, keeping the reader in step with the
    // record.
    if (pSystem)
        out.Also(GEParticle_SaveToStream(pSystem, out.File()));
}

void GEMiniGame_ReadParticles(CGRecordReader& in, CGERenderer* pRenderer, CParticleSystem*& pField,
                              bool blReset, const WCHAR* pszOwner)
{
    if (!ReadPresence(in))
        return;
    CParticleSystem* pSystem = GEParticle_LoadFromStream(in.File(), pRenderer);
    if (!pSystem)
    {
        GELog_Print(nullptr, u"%s error: a particle system record could not be read", pszOwner);
        in.Fail();
        return;
    }
    // The reset happens before the field takes the system, and only when the caller asks for it.
    if (blReset)
        pSystem->Reset();
    GERef_Reset(pField);
    pField = pSystem;
}

void GEMiniGame_WriteAnimation(CGRecordWriter& out, CGSpriteAnimation* pAnimation)
{
    out.IntBool(pAnimation != nullptr);
    if (pAnimation)
        out.Also(pAnimation->Save(out.File()));
}

void GEMiniGame_ReadAnimation(CGRecordReader& in, CGERenderer* pRenderer, CGSndManager* pSndManager,
                              CGSpriteAnimation*& pField, const WCHAR* pszOwner)
{
    if (!ReadPresence(in))
        return;
    auto* pAnimation = new CGSpriteAnimation();
    if (!pAnimation->Load(in.File(), pRenderer, pSndManager, true))
    {
        // On failure only the new animation is released; the field still holds its old animation.
        pAnimation->Release();
        GELog_Print(nullptr, u"%s error: a sprite animation block could not be read", pszOwner);
        in.Fail();
        return;
    }
    GERef_Reset(pField);
    pField = pAnimation;
}

CGVector3 GEMiniGame_EffectPoint(CGExpSimpleGeometryR* pGeometry, float fDepth)
{
    CGRect rc;
    // A failed GetBounds also answers the origin, not only a missing geometry.
    if (!pGeometry || !pGeometry->GetBounds(&rc))
        return CGVector3();
    // The centre is the midpoint of the bounds: left 10, right 30, top 0 and bottom 20 give (20,
    // 10, fDepth).
    return CGVector3((rc.left + rc.right) / 2.0f, (rc.top + rc.bottom) / 2.0f, fDepth);
}

bool GEMiniGame_AddParticlesAt(CGPosPSList& list, CParticleSystem* pTemplate, const CGVector3& vPos)
{
    CParticleSystem* pClone = pTemplate ? pTemplate->Clone() : nullptr;
    if (!pClone)
        return false;
    // The clone's own reference is released after Add either way; only Add's result is answered.
    const bool blAdded = list.Add(vPos, pClone, nullptr, false);
    pClone->Release();
    return blAdded;
}

bool GEMiniGame_AddAnimationAt(CGPosAnimList& list, CGSpriteAnimation* pTemplate, const CGVector3& vPos,
                               int nRepeat)
{
    CGSpriteAnimation* pClone = pTemplate ? pTemplate->Clone() : nullptr;
    if (!pClone)
        return false;
    // As with particles, the local reference of the clone is dropped after Add, whatever it
    // answered.
    const bool blAdded = list.Add(pClone, vPos, nRepeat);
    pClone->Release();
    return blAdded;
}

} // namespace GE20
