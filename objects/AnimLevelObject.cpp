/*
 * Sprite-animation level object. It holds one reference to a CGSpriteAnimation and forwards most
 * work to it: name, events, drawing, hit tests, bounds and resource reloads. While no animation is
 * held, these return null, false or NO_DEPTH, or do nothing. Each time update scales the step by
 * the time factor and counts completed cycles through the animation's end flag. The static
 * OnMarker callback turns frame markers into logic variables. Editor parameters are resolved by
 * their index in s_Table, so the EParam values and the table order must agree.
 */
#include "objects/AnimLevelObject.h"

#include <cstdint>
#include <new>

#include "anim/SpriteAnimation.h"
#include "core/EditParamValue.h"
#include "core/GFile.h"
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

// Each value is the index that s_Table.IndexOf gives for its entry in s_Entries, where the
// group-begin entry is 0. Adding or moving a table entry means renumbering these values.
enum EParam
{
    EParam_Pos = 1,
    EParam_Scale,
    EParam_AngleZ,
    EParam_AnimFlags,
    EParam_MaxLifeCycles,
    EParam_DrawFiltered,
    EParam_TimeFactor,
    EParam_ForcedFrame,
    EParam_Reset,
};

const SEditParamEntry s_Entries[] = {
    {u"Anim Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_vPos", EGParamType_Vector3, u"Position"},
    {u"m_vScale", EGParamType_Vector3, u"Scale"},
    {u"m_fAngleZ", EGParamType_Float, u"AngleZ"},
    {u"m_nAnimFlags", EGParamType_Flags, u"Animation flags"},
    {u"m_nMaxLifeCycles", EGParamType_Int, u"Max Life Cycles"},
    {u"m_blDrawFiltered", EGParamType_Bool, u"Draw filtered"},
    {u"m_fTimeFactor", EGParamType_Float, u"Time Factor"},
    {u"m_nOnResetForcedAnimFrame", EGParamType_Int, u"Start Animation Frame"},
    {u"btnReset", EGParamType_Button, u"Reset"},
    {u"__Anim Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// These are parallel arrays: the n-th name labels the n-th bit, so "Paused" edits
// GESPRITEANIM_STOPPED.
const LPCWSTR s_AnimFlagNames[] = {u"Paused", u"PlayReversed", u"PlayLooping"};
const DWORD s_AnimFlagValues[] = {GESPRITEANIM_STOPPED, GESPRITEANIM_BACKWARD, GESPRITEANIM_LOOP};
const SEditParamFlags s_AnimFlags = GEParams_MakeFlags(s_AnimFlagNames, s_AnimFlagValues);

} // namespace

GE_PARAM_LIST_IMPL(CGAnimLevelObject, CGLevelObject, s_Table);

CGAnimLevelObject::CGAnimLevelObject()
{
    m_nCLSID = EGLevObjClass_Anim;
    m_nFlags |= EGLevObjFlag_Visible | EGLevObjFlag_WantTU;
    m_nAvailableFlags |= EGLevObjFlag_Visible | EGLevObjFlag_WantTU;
    // The default name "anim_" would go to the animation's ID, and there is no animation yet.
}

CGAnimLevelObject::~CGAnimLevelObject()
{
    CGAnimLevelObject::Clear();
}

void CGAnimLevelObject::Clear()
{
    if (m_pAnimation)
        m_pAnimation->Clear();
    GERef_Reset(m_pAnimation);
    // The remaining fields go back to the member-initializer values: no saved frame, no forced
    // frame, time factor 1 and endless life cycles.
    m_vPos.Set(0.0f, 0.0f, 0.0f);
    m_vScale.Set(1.0f, 1.0f, 1.0f);
    m_fAngleZ = 0.0f;
    m_nMaxLifeCycles = -1;
    m_nCycleCount = 0;
    m_blDrawFiltered = false;
    m_nSavedFrame = -1;
    m_fTimeFactor = 1.0f;
    m_nOnResetForcedAnimFrame = -1;
    CGLevelObject::Clear();
}

void CGAnimLevelObject::SetAnimation(CGSpriteAnimation* pAnimation)
{
    GERef_Set(m_pAnimation, pAnimation);
}

LPCWSTR CGAnimLevelObject::GetName()
{
    return m_pAnimation ? m_pAnimation->GetID() : nullptr;
}

void CGAnimLevelObject::SetName(LPCWSTR pszName)
{
    if (m_pAnimation)
        m_pAnimation->SetID(pszName);
}

CGString CGAnimLevelObject::GetMarkerVariableName(LPCWSTR pszMarkerID)
{
    // Example: an object named "door" with marker "open" gives "door.OnFrameMarker.open".
    CGString strName = GEObj_MakeVariableName(*this, u"OnFrameMarker.");
    strName.Append(pszMarkerID);
    return strName;
}

void CGAnimLevelObject::GoToFrame(int nFrame)
{
    // Example: with 10 frames, 3 moves the animation, while 0, 10 and -1 are ignored. The current
    // frame is written directly, with no rewind.
    if (m_pAnimation && nFrame > 0 && nFrame < m_pAnimation->GetFrameCount())
        m_pAnimation->m_nCurFrame = nFrame;
}

void CGAnimLevelObject::GetObjectMatrix(CGMatrix4& mtxOut) const
{
    GEMath_BuildObjectWorldMatrix(*this, mtxOut);
}

void CGAnimLevelObject::GetWorldPos(CGVector3& vOut)
{
    CGLevelObject::GetWorldPos(vOut);
    vOut += m_vPos;
}

bool CGAnimLevelObject::GetWorldMatrix(CGMatrix4& mtxOut)
{
    CGMatrix4 mtxObject;
    GetObjectMatrix(mtxObject);
    // The holder's matrix is applied after the object matrix, and the method always reports
    // success.
    GEMath_AppendHolderMatrix(*this, mtxObject, mtxOut);
    return true;
}

bool CGAnimLevelObject::OnEvent(CGEvent* pEvent)
{
    // Null events and other event kinds go to the base; only animation events are handled here.
    if (!pEvent || pEvent->GetEventID() != EGEventID_Animation)
        return CGLevelObject::OnEvent(pEvent);
    // Without an animation, an animation event is left unprocessed and reported as unhandled.
    if (!m_pAnimation)
        return false;
    DWORD& dwFlags = m_pAnimation->m_dwFlags;
    switch (static_cast<CGAnimationEvent*>(pEvent)->m_nCmdID)
    {
    case EGAnimEventCmd_Play:
        dwFlags &= ~static_cast<DWORD>(GESPRITEANIM_STOPPED);
        break;
    case EGAnimEventCmd_Stop:
        // Stop rewinds and then stops, so a later Play starts from the beginning; Pause keeps the
        // current frame.
        CGSpriteAnimation::Rewind(m_pAnimation);
        dwFlags |= GESPRITEANIM_STOPPED;
        break;
    case EGAnimEventCmd_Pause:
        dwFlags |= GESPRITEANIM_STOPPED;
        break;
    case EGAnimEventCmd_Reverse:
        dwFlags |= GESPRITEANIM_BACKWARD;
        break;
    case EGAnimEventCmd_Forward:
        dwFlags &= ~static_cast<DWORD>(GESPRITEANIM_BACKWARD);
        break;
    case EGAnimEventCmd_Reset:
        // Reset rewinds and restarts the life count but does not touch the flags word itself, so
        // the paused and reverse bits stay as they were.
        m_nCycleCount = 0;
        CGSpriteAnimation::Rewind(m_pAnimation);
        break;
    default:
        return false;
    }
    // Only recognised commands mark the event processed.
    pEvent->SetProcessed(true);
    return true;
}

bool CGAnimLevelObject::ListOutputVariables(CGStringArray& arrNames)
{
    CGLevelObject::ListOutputVariables(arrNames);
    // The animation is checked on every pass, and frames without a marker add no name.
    for (int i = 0; m_pAnimation && i < m_pAnimation->GetFrameCount(); ++i)
        if (LPCWSTR pszMarker = m_pAnimation->GetFrameMarker(i))
            arrNames.AppendString(GetMarkerVariableName(pszMarker).GetText());
    // The result is true whenever any name was listed, the base's included.
    return arrNames.GetCount() > 0;
}

void CGAnimLevelObject::Reset()
{
    if (!m_pAnimation)
        return;
    // A stopped animation is not rewound and keeps its frame unless a forced frame moves it.
    if (!(m_pAnimation->m_dwFlags & GESPRITEANIM_STOPPED))
        CGSpriteAnimation::Rewind(m_pAnimation);
    GoToFrame(m_nOnResetForcedAnimFrame);
}

bool CGAnimLevelObject::IsAlive()
{
    // Example: with a maximum of 3, the object is alive at cycle counts 0, 1 and 2 and dies at 3.
    return m_nMaxLifeCycles <= 0 || m_nCycleCount < m_nMaxLifeCycles;
}

void CGAnimLevelObject::OnMarker(void* pUser)
{
    auto* pThis = static_cast<CGAnimLevelObject*>(pUser);
    // An earlier marker's handler may have cleared the object.
    if (!pThis->m_pAnimation)
        return;
    // The marker is acknowledged in every case, but the variable is set only while GetFrame()
    // gives a frame.
    LPCWSTR pszMarker = pThis->m_pAnimation->AckCurrentMarker();
    if (pszMarker && pThis->GetFrame())
        GEObj_SetFrameVariable(*pThis, pThis->GetMarkerVariableName(pszMarker));
}

// The animation keeps its end flag set after a wrap until its next frame change, and for good at the
// end of a run that does not loop; cleared before each step, it tells whether this step completed a
// cycle, so that each cycle counts once.
int CGAnimLevelObject::OnTimeUpdate(int nStamp, float fDt)
{
    const int nDone = CGLevelObject::OnTimeUpdate(nStamp, fDt);
    if (nDone || !m_pAnimation)
        return nDone;
    // Held for the step: a marker's handler may clear this object, which releases the animation.
    const TGCallHold<CGSpriteAnimation> animation(m_pAnimation);
    animation->SetAlpha(m_fCurAlpha);
    animation->m_dwFlags &= ~static_cast<DWORD>(GESPRITEANIM_ENDED);
    // Example: a dt of 0.02 with a time factor of 0.5 advances the animation by 0.01. The object
    // itself is the callback's user pointer.
    animation->Update(fDt * m_fTimeFactor, OnMarker, this);
    if (animation->m_dwFlags & GESPRITEANIM_ENDED)
        ++m_nCycleCount;
    // After stepping, the result is 0; only a non-zero base result is passed on.
    return 0;
}

bool CGAnimLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer || !m_pAnimation)
        return false;
    CGMatrix4 mtxRender;
    GEMath_BuildObjectRenderMatrix(*this, m_fCurScale, mtxRender);
    // While the vibration time lasts, the translation gets a random x and y offset. It applies to
    // this draw only, since the matrix is local.
    if (m_fVibroTime > 0.0f)
    {
        mtxRender.m[3][0] += RandomShake();
        mtxRender.m[3][1] += RandomShake();
    }
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(mtxRender);
    m_pAnimation->SetAlpha(GetAlpha());
    const bool blDrawn = m_pAnimation->Render(pRenderer);
    // The pop runs whatever the animation's render returned, so the world matrix is always
    // restored.
    pRenderer->PopWorldMatrix();
    return blDrawn;
}

void CGAnimLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pAnimation)
        m_pAnimation->CreateResources(pRenderer, nKind);
}

void CGAnimLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pAnimation)
        m_pAnimation->ReleaseResources(pRenderer, nKind);
}

float CGAnimLevelObject::GetDepth()
{
    // Without an animation the object has no depth; with one, the depth is the position's z.
    return m_pAnimation ? m_vPos.z : NO_DEPTH;
}

bool CGAnimLevelObject::HitTest(float x, float y, float* pDepth)
{
    if (!m_pAnimation)
        return false;
    CGMatrix4 mtxObject;
    // Hit tests use the object matrix without the holder's; GetRect adds the holder's only for
    // world bounds.
    GetObjectMatrix(mtxObject);
    return m_pAnimation->HitTest(x, y, pDepth, mtxObject);
}

bool CGAnimLevelObject::GetRect(CGRect* pRect, bool blWorld)
{
    if (!m_pAnimation)
        return false;
    CGMatrix4 mtx;
    if (blWorld)
        GetWorldMatrix(mtx);
    else
        GetObjectMatrix(mtx);
    return m_pAnimation->GetTransformedBounds(pRect, mtx);
}

CGLevelObject* CGAnimLevelObject::Clone()
{
    auto* pClone = new CGAnimLevelObject();
    pClone->m_vPos = m_vPos;
    pClone->m_vScale = m_vScale;
    pClone->m_fAngleZ = m_fAngleZ;
    pClone->m_nMaxLifeCycles = m_nMaxLifeCycles;
    pClone->m_fTimeFactor = m_fTimeFactor;
    pClone->m_nOnResetForcedAnimFrame = m_nOnResetForcedAnimFrame;
    if (m_pAnimation)
        pClone->m_pAnimation = CGSpriteAnimation::Rewind(m_pAnimation->Clone());
    CGString strName(GetName());
    strName.Append(u"_clone");
    pClone->SetName(strName.GetText());
    pClone->CopyFrom(this);
    return pClone;
}

bool CGAnimLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION).Vector3(m_vPos).Vector3(m_vScale).Float(m_fAngleZ).Int(m_nMaxLifeCycles);
    // The current frame is saved (0 without an animation) and comes back as m_nSavedFrame on load.
    out.Byte(m_blDrawFiltered).Int(m_pAnimation ? m_pAnimation->m_nCurFrame : 0);
    out.Float(m_fTimeFactor).Int(m_nOnResetForcedAnimFrame).IntBool(m_pAnimation != nullptr);
    // The animation's own save result joins the writer's status, so Ok() fails if either part
    // failed.
    if (m_pAnimation)
        out.Also(m_pAnimation->Save(file));
    return out.Ok();
}

bool CGAnimLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    // Fields newer than the record's version are not read and keep their current values. A version
    // 3 record stops after the life cycles, leaving the draw-filtered flag, saved frame, time
    // factor and forced frame untouched.
    in.Int(nVersion).Vector3(m_vPos);
    if (nVersion >= 2)
        in.Vector3(m_vScale).Float(m_fAngleZ);
    if (nVersion >= 3)
        in.Int(m_nMaxLifeCycles);
    if (nVersion >= 4)
        in.Byte(m_blDrawFiltered);
    if (nVersion >= 5)
        in.Int(m_nSavedFrame).Float(m_fTimeFactor).Int(m_nOnResetForcedAnimFrame);
    bool blPresent = false;
    // A failed read of the presence word fails the load; a record without an animation ends here
    // with success.
    if (!in.IntBool(blPresent).Ok())
        return false;
    if (!blPresent)
        return true;
    auto* pAnimation = new CGSpriteAnimation();
    // The animation is installed even when its load fails, and that load's result becomes the
    // method's result.
    const bool blLoaded = pAnimation->Load(file, pRenderer, pSndManager, true);
    SetAnimation(pAnimation);
    // SetAnimation took its own reference, so the one from new is released here.
    pAnimation->Release();
    m_pAnimation->SetDrawFiltered(m_blDrawFiltered);
    // This puts the animation back on the saved frame. A -1 from an older record, or a 0, leaves
    // it where loading left it.
    GoToFrame(m_nSavedFrame);
    return blLoaded;
}

SEditParamField CGAnimLevelObject::FindField(LPCWSTR pszName)
{
    // Cases follow the EParam indices; names not listed here are answered by the base.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        return SEditParamField::Vector3(m_vPos);
    case EParam_Scale:
        return SEditParamField::Vector3(m_vScale);
    case EParam_AngleZ:
        return SEditParamField::Angle(m_fAngleZ);
    case EParam_AnimFlags:
    {
        if (m_pAnimation)
            return SEditParamField::Flags(m_pAnimation->m_dwFlags, s_AnimFlags);
        // Without animation the flags are listed and hold no value.
        SEditParamField field;
        // Only the flag names are attached; the field points at no flags word.
        field.pFlags = &s_AnimFlags;
        return field;
    }
    case EParam_MaxLifeCycles:
        return SEditParamField::Int(m_nMaxLifeCycles);
    case EParam_DrawFiltered:
        return SEditParamField::Bool(m_blDrawFiltered);
    case EParam_TimeFactor:
        return SEditParamField::Float(m_fTimeFactor);
    case EParam_ForcedFrame:
        return SEditParamField::Int(m_nOnResetForcedAnimFrame);
    default:
        return CGLevelObject::FindField(pszName);
    }
}

bool CGAnimLevelObject::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Reset:
        if (m_pAnimation)
        {
            CGSpriteAnimation::Rewind(m_pAnimation);
            GoToFrame(m_nOnResetForcedAnimFrame);
        }
        break;
    case EParam_DrawFiltered:
    {
        // The base sets the field first, and the animation gets the new value only when that
        // succeeded.
        const bool blSet = CGLevelObject::SetParam(pszName, value);
        if (blSet && m_pAnimation)
            m_pAnimation->SetDrawFiltered(m_blDrawFiltered);
        return blSet;
    }
    default:
        break;
    }
    return CGLevelObject::SetParam(pszName, value);
}

bool CGAnimLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_Table.IndexOf(pszName) == EParam_Reset)
    {
        // The button always reads as true.
        value.SetBool(true);
        return true;
    }
    return CGLevelObject::GetParam(pszName, value);
}

CEditParams* CGAnimLevelObject::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_Controlable);
}

float* CGAnimLevelObject::GetParamPtr(LPCWSTR pszName)
{
    // Vector parameters return the address of their x component; parameters with no driven value
    // give null.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Pos:
        return &m_vPos.x;
    case EParam_Scale:
        return &m_vScale.x;
    case EParam_AngleZ:
        return &m_fAngleZ;
    default:
        return nullptr;
    }
}

} // namespace GE20
