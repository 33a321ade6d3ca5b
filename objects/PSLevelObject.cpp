/*
 * Wraps one reference-counted particle system as a scene object and keeps it in step with the
 * level. Each update advances the system with the object's alpha and either the object's position
 * or the origin as emitter position, and Render pushes a matching world matrix. When the system
 * dies, that update sets the frame's "<name>.OnDead" variable. Animation events start, stop, pause
 * and reset it, and the editor property table exposes the fields and lets a new system be made
 * with the renderer kept by AttachResources. Save and load write one versioned record after the
 * base record.
 */
#include "objects/PSLevelObject.h"

#include <cstdint>

#include "anim/ParticleFactory.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecordStream.h"
#include "level/AnimationEvent.h"
#include "level/LevelObjectFactory.h"
#include "objects/ObjectLogic.h"
#include "objects/ObjectMatrix.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// Values match the indices that s_Table.IndexOf returns, so they must follow the order of
// s_Entries: entry 0 is the group opener, so "m_strID" is 1 and "m_pPS" is 8.
enum EParam
{
    EParam_ID = 1,
    EParam_Paused,
    EParam_MoveEmitterPos,
    EParam_Pos,
    EParam_Scale,
    EParam_AngleZ,
    EParam_Immortal,
    EParam_PS,
};

// The first string of each entry is the name looked up by FindField, GetParam and the class-query
// methods; the last is the label shown to the user.
const SEditParamEntry s_Entries[] = {
    {u"PS Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_strID", EGParamType_String, u"ID"},
    {u"m_blPaused", EGParamType_Bool, u"Paused"},
    {u"m_blMoveEmitterPos", EGParamType_Bool, u"Move Emitter Position"},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_vScale", EGParamType_Vector3, u"Scale"},
    {u"m_fAngleZ", EGParamType_Float, u"AngleZ"},
    {u"m_blImmortal", EGParamType_Bool, u"Immortal"},
    {u"m_pPS", EGParamType_Object, u"Emitter params"},
    {u"__PS Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

} // namespace

GE_PARAM_LIST_IMPL(CGPSLevelObject, CGLevelObject, s_Table);

// Visible and wanting time updates from the start; only those two and Enable are offered as flags
// to change.
CGPSLevelObject::CGPSLevelObject()
{
    m_nCLSID = EGLevObjClass_PS;
    m_nFlags |= EGLevObjFlag_Visible | EGLevObjFlag_WantTU;
    m_nAvailableFlags = EGLevObjFlag_WantTU | EGLevObjFlag_Enable | EGLevObjFlag_Visible;
    m_nInventoryCategory = EGLevObjInventoryCategory_NoArrangeableItems;
}

CGPSLevelObject::~CGPSLevelObject()
{
    // Called by its qualified name: in a destructor only this class's Clear can run, and it ends
    // in the base's Clear.
    CGPSLevelObject::Clear();
}

CGPSLevelObject* CGPSLevelObject::CreateForParticleSystem(CParticleSystem* pSystem)
{
    if (!pSystem)
        return nullptr;
    // The object takes its own reference to the system, so the caller still owns the one it passed
    // in.
    auto* pObject = new CGPSLevelObject();
    GERef_Set(pObject->m_pPS, pSystem);
    pSystem->Reset();
    return pObject;
}

// Releases both held references and restores defaults; the name becomes empty rather than the
// "ps_" it starts with.
void CGPSLevelObject::Clear()
{
    GERef_Reset(m_pPS);
    GERef_Reset(m_pRenderer);
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    m_vScale.Set(1.0f, 1.0f, 1.0f);
    m_fAngleZ = 0.0f;
    m_blPaused = false;
    m_blMoveEmitterPos = false;
    m_blImmortal = false;
    m_strID.Clear();
    CGLevelObject::Clear();
}

void CGPSLevelObject::AttachResources(CGERenderer* pRenderer, CGSndManager*)
{
    GERef_Set(m_pRenderer, pRenderer);
}

void CGPSLevelObject::GetObjectMatrix(CGMatrix4& mtxOut) const
{
    // The helper takes the pulse scale, and the z entry of the result is then scaled by the pulse
    // once more.
    GEMath_BuildObjectRenderMatrix(*this, m_fCurScale, mtxOut);
    mtxOut.m[2][2] *= m_fCurScale;
}

void CGPSLevelObject::GetWorldPos(CGVector3& vOut)
{
    CGLevelObject::GetWorldPos(vOut);
    // The position is added to the holder's world position and is not scaled or rotated by it.
    vOut += m_vPos;
}

bool CGPSLevelObject::GetWorldMatrix(CGMatrix4& mtxOut)
{
    CGMatrix4 mtxObject;
    GetObjectMatrix(mtxObject);
    GEMath_AppendHolderMatrix(*this, mtxObject, mtxOut);
    return true;
}

bool CGPSLevelObject::OnEvent(CGEvent* pEvent)
{
    // Only animation events are handled here; a null or other event goes to the base.
    if (!pEvent || pEvent->GetEventID() != EGEventID_Animation)
        return CGLevelObject::OnEvent(pEvent);
    // Without a system an animation event is refused and left unprocessed.
    if (!m_pPS)
        return false;
    switch (static_cast<CGAnimationEvent*>(pEvent)->m_nCmdID)
    {
    case EGAnimEventCmd_Play:
        m_blPaused = false;
        break;
    case EGAnimEventCmd_Stop:
        // Stop is a Reset followed by a pause, so Play afterwards starts the effect from the
        // beginning; Pause keeps the particles where they are.
        m_pPS->Reset();
        m_blPaused = true;
        break;
    case EGAnimEventCmd_Pause:
        m_blPaused = true;
        break;
    case EGAnimEventCmd_Reset:
        m_pPS->Reset();
        break;
    case EGAnimEventCmd_DisableParticleBorn:
        m_pPS->SetEnableBorn(false);
        break;
    case EGAnimEventCmd_EnableParticleBorn:
        m_pPS->SetEnableBorn(true);
        break;
    default:
        // An animation command not listed is neither handled nor marked processed.
        return false;
    }
    pEvent->SetProcessed(true);
    return true;
}

bool CGPSLevelObject::ListOutputVariables(CGStringArray& arrNames)
{
    CGLevelObject::ListOutputVariables(arrNames);
    if (m_pPS)
        arrNames.AppendString(GEObj_MakeVariableName(*this, u"OnDead").GetText());
    // True when any name was listed, including names from the base alone.
    return arrNames.GetCount() > 0;
}

int CGPSLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    // A nonzero result from the base ends the update with that result, and the system is not
    // advanced.
    if (nDone)
        return nDone;
    if (!m_pPS || !IsShownOrFading() || m_blPaused || !m_pPS->IsAlive())
        return 0;
    m_pPS->SetAlpha(m_fCurAlpha);
    // With the emitter moving, particles are born at the object's position in the system's own
    // space; otherwise they are born at the origin and Render moves the whole cloud with the
    // object matrix.
    m_pPS->SetPos(m_blMoveEmitterPos ? m_vPos : CGVector3());
    m_pPS->Update(fDt);
    // Only a living system is updated, so this happens in the one update in which it dies.
    if (!m_pPS->IsAlive() && GetFrame())
        GEObj_SetFrameVariable(*this, GEObj_MakeVariableName(*this, u"OnDead"));
    return 0;
}

bool CGPSLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer || !m_pPS)
        return false;
    CGMatrix4 mtxRender;
    if (m_blMoveEmitterPos)
    {
        // The emitter already moves in the system's own space.
        mtxRender.SetIdentity();
        // Only the pulse scale on x and y: no object scale, rotation or translation, because the
        // emitter position already carries the object's place.
        mtxRender.m[0][0] = m_fCurScale;
        mtxRender.m[1][1] = m_fCurScale;
    }
    else
        GetObjectMatrix(mtxRender);
    if (m_fVibroTime > 0.0f)
    {
        // The shake only moves the translation row, in x and y.
        mtxRender.m[3][0] += RandomShake();
        mtxRender.m[3][1] += RandomShake();
    }
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxRender);
    // Render sets the object's alpha here, while OnTimeUpdate sets m_fCurAlpha before advancing.
    m_pPS->SetAlpha(GetAlpha());
    const bool blDrawn = m_pPS->Render();
    pRenderer->PopWorldMatrix();
    return blDrawn;
}

bool CGPSLevelObject::IsAlive()
{
    // Without a system the object counts as alive, so it is never removed for having no effect.
    return !m_pPS || m_pPS->IsAlive() || m_blImmortal;
}

void CGPSLevelObject::OnRecreateResources(CGERenderer*, int nKind)
{
    if (m_pPS)
        m_pPS->CreateResources(nKind);
}

void CGPSLevelObject::OnFreeResources(CGERenderer*, int nKind)
{
    if (m_pPS)
        m_pPS->ReleaseResources(nKind);
}

float CGPSLevelObject::GetDepth()
{
    CGRect rcBorn;
    if (!m_pPS)
        return NO_DEPTH;
    m_pPS->GetBornRect(rcBorn);
    return rcBorn.z + m_vPos.z;
}

bool CGPSLevelObject::HitTest(float x, float y, float* pDepth)
{
    CGRect rcBorn;
    if (!m_pPS)
        return false;
    m_pPS->GetBornRect(rcBorn);
    // Only x and y are moved; the rectangle's z plus the position's z gives the depth, as in
    // GetDepth.
    rcBorn.Offset(m_vPos.x, m_vPos.y, 0.0f);
    if (!rcBorn.ContainsPoint(x, y))
        return false;
    if (pDepth)
        *pDepth = m_vPos.z + rcBorn.z;
    return true;
}

bool CGPSLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    if (!m_pPS || !pRect)
        return false;
    m_pPS->GetBornRect(*pRect);
    CGVector3 vOffset = m_vPos;
    if (blWorld)
        GetWorldPos(vOffset);
    pRect->OffsetVec3(vOffset);
    return true;
}

bool CGPSLevelObject::GetParticlesRect(CGRect* pRect)
{
    if (!m_pPS || !pRect)
        return false;
    // Uses the clip rectangle rather than the birth rectangle, and always places it at the world
    // position.
    m_pPS->GetClipRect(*pRect);
    CGVector3 vWorld;
    GetWorldPos(vWorld);
    pRect->OffsetVec3(vWorld);
    return true;
}

CGLevelObject* CGPSLevelObject::Clone()
{
    auto* pClone = new CGPSLevelObject();
    pClone->m_strID = m_strID;
    pClone->m_strID.Append(u"_clone");
    // The renderer is shared with the original, but the system is a separate copy held only by the
    // clone.
    GERef_Set(pClone->m_pRenderer, m_pRenderer);
    if (m_pPS)
        pClone->m_pPS = m_pPS->Clone();
    pClone->m_vPos = m_vPos;
    pClone->m_vScale = m_vScale;
    pClone->m_fAngleZ = m_fAngleZ;
    pClone->m_blPaused = m_blPaused;
    pClone->m_blMoveEmitterPos = m_blMoveEmitterPos;
    pClone->m_blImmortal = m_blImmortal;
    // Base fields are copied last; the name, already suffixed "_clone", is not touched by it.
    pClone->CopyFrom(this);
    return pClone;
}

bool CGPSLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // Field order must stay exactly as LoadBinary reads it, and VERSION tells the reader which
    // optional fields follow.
    out.Int(VERSION).IntBool(m_blPaused).IntBool(m_blMoveEmitterPos).Vector3(m_vScale).Float(m_fAngleZ);
    out.IntBool(m_blImmortal).Vector3(m_vPos).String(m_strID).IntBool(m_pPS != nullptr);
    if (m_pPS)
        out.Also(GEParticle_SaveToStream(m_pPS, file));
    return out.Ok();
}

bool CGPSLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    // Fields that a record's version lacks keep their current values. A version 1 record, for
    // example, holds only paused, position, name and presence.
    in.Int(nVersion).IntBool(m_blPaused);
    if (nVersion >= 2)
        in.IntBool(m_blMoveEmitterPos);
    if (nVersion >= 3)
        in.Vector3(m_vScale).Float(m_fAngleZ);
    if (nVersion >= 4)
        in.IntBool(m_blImmortal);
    bool blPresent = false;
    if (!in.Vector3(m_vPos).String(m_strID).IntBool(blPresent).Ok())
        return false;
    // With no system in the record, any system already held is kept.
    if (!blPresent)
        return true;
    CParticleSystem* pSystem = GEParticle_LoadFromStream(file, pRenderer);
    if (!pSystem)
    {
        GELog_Print(nullptr, u"CGPSLevelObject::LoadBinary(%s) error: the particle system could not be read",
                    m_strID.GetText());
        return false;
    }
    // The old system is released only after the new one has been read, so a failed read leaves it
    // in place.
    GERef_Reset(m_pPS);
    m_pPS = pSystem;
    m_pPS->Reset();
    return true;
}

SEditParamField CGPSLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_ID:
        return SEditParamField::String(m_strID);
    case EParam_Paused:
        return SEditParamField::Bool(m_blPaused);
    case EParam_MoveEmitterPos:
        return SEditParamField::Bool(m_blMoveEmitterPos);
    case EParam_Pos:
        return SEditParamField::Vector3(m_vPos);
    case EParam_Scale:
        return SEditParamField::Vector3(m_vScale);
    case EParam_AngleZ:
        // Angle rather than Float, so the editor shows the stored radians as an angle.
        return SEditParamField::Angle(m_fAngleZ);
    case EParam_Immortal:
        return SEditParamField::Bool(m_blImmortal);
    default:
        // "m_pPS" also falls through here, because the system is read through GetParam instead.
        return CGLevelObject::FindField(pszName);
    }
}

bool CGPSLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_Table.IndexOf(pszName) != EParam_PS)
        return CGLevelObject::GetParam(pszName, value);
    value.SetObject(m_pPS);
    return true;
}

int CGPSLevelObject::GetParamClassCount(LPCWSTR pszName)
{
    const int nCount = GEPSParam_GetParamClassCount(pszName);
    // A nonzero count from the particle-system helper marks the name as the system property; any
    // other name is left to the base.
    return nCount ? nCount : CGLevelObject::GetParamClassCount(pszName);
}

int CGPSLevelObject::GetParamClassIDAt(LPCWSTR pszName, int nIndex)
{
    return GEPSParam_GetParamClassCount(pszName) ? GEParticle_ClassIDByIndex(nIndex)
                                                 : CGLevelObject::GetParamClassIDAt(pszName, nIndex);
}

LPCWSTR CGPSLevelObject::GetParamClassNameAt(LPCWSTR pszName, int nIndex)
{
    return GEPSParam_GetParamClassCount(pszName) ? GEPSParam_GetParamClassNameAt(pszName, nIndex)
                                                 : CGLevelObject::GetParamClassNameAt(pszName, nIndex);
}

bool CGPSLevelObject::CreateParamObject(LPCWSTR pszName, int nKindID)
{
    if (!GEPSParam_GetParamClassCount(pszName))
        return CGLevelObject::CreateParamObject(pszName, nKindID);
    // The old system is released before the renderer check, so without a renderer the object ends
    // with no system.
    GERef_Reset(m_pPS);
    if (!m_pRenderer)
        return false;
    m_pPS = GEParticle_CreateByClassID(nKindID, m_pRenderer);
    return m_pPS != nullptr;
}

CEditParams* CGPSLevelObject::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_Controlable);
}

float* CGPSLevelObject::GetParamPtr(LPCWSTR pszName)
{
    // Controllers get the address of the position's x and nothing for any other property.
    return s_Table.IndexOf(pszName) == EParam_Pos ? &m_vPos.x : nullptr;
}

} // namespace GE20
