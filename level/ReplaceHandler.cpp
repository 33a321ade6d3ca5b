/*
 * Drives a replace through its stages: the flying object scales out, flies to the replaced object,
 * lands and lingers, and then the handler finishes. SetState enters a stage and does its entry
 * work, sending fly and drop events through the logic VM of the replaced object's frame. Update
 * ticks the flying and helper objects every frame and advances the stage when the pulse ends, the
 * flight arrives or the linger runs out. Skip runs the remaining stages at once. The replaced,
 * flying, new and template objects are held by reference from their setters until Clear.
 */
#include "level/ReplaceHandler.h"

#include <algorithm>
#include <cmath>

#include "core/GMath.h"
#include "level/Event.h"
#include "level/EventEnums.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"
#include "objects/CounterLevelObject.h"
#include "objects/ReplaceLevelObject.h"
#include "objects/TextStringLevelObject.h"

namespace GE20
{

namespace
{

// Used to ease the flight: sin(t·π/2) rises from 0 to 1, and sin(t·π) peaks at mid-flight.
constexpr float HALF_PI = 1.5707963f;
constexpr float PI = 3.1415927f;
// A text string entry whose items are all found is drawn grey.
constexpr int TEXT_STRING_FOUND = 0x2;
// A silhouette item without counterpart in the scene the player is in.
constexpr int ITEM_WITHOUT_COUNTERPART = 0x1;

bool IsSilhouetteCounter(CGLevelObject* pObject)
{
    return pObject->GetObjectClass() == EGLevObjClass_Counter &&
           pObject->m_nInventoryCategory == EGLevObjInventoryCategory_SilhouetteItems;
}

// Marks the object as flown by a handler: its frame neither draws nor counts it.
void Detach(CGLevelObject* pObject)
{
    // The flag goes into the available set as well, because later stages mask the flags with that
    // set, and Detached would otherwise be stripped.
    pObject->m_nFlags |= EGLevObjFlag_Detached;
    pObject->m_nAvailableFlags |= EGLevObjFlag_Detached;
}

// The logic VM of the object's frame, with a reference; null without.
CGLogicVM* LogicVMOf(CGLevelObject* pObject)
{
    // Every caller that gets a VM here releases it.
    return pObject ? pObject->GetLogicVM() : nullptr;
}

} // namespace

// The scale that fits the object inside the target: a 100×100 object and a 50×20 target give
// min(0.5, 0.2) = 0.2. A zero-sized object keeps scale 1 to avoid dividing by zero.
float GELevel_FlightTargetScale(const CGRect& rcTarget, const CGRect& rcObject)
{
    const float fWidth = rcObject.right - rcObject.left;
    const float fHeight = rcObject.bottom - rcObject.top;
    if (fWidth == 0.0f || fHeight == 0.0f)
        return 1.0f;
    return std::min((rcTarget.right - rcTarget.left) / fWidth, (rcTarget.bottom - rcTarget.top) / fHeight);
}

CGReplaceHandler::~CGReplaceHandler()
{
    CGReplaceHandler::Clear();
    m_arrFlyEvents.ReleaseAndFree();
    m_arrDropEvents.ReleaseAndFree();
}

void CGReplaceHandler::Clear()
{
    // All five references are dropped before the base class clears its own state.
    GERef_Reset(m_pReplaced);
    GERef_Reset(m_pFlying);
    GERef_Reset(m_pNew);
    GERef_Reset(m_pTemplate);
    GERef_Reset(m_pFlyingParent);
    CGSysHandler::Clear();
}

void CGReplaceHandler::SetReplacedObject(CGLevelObject* pObject)
{
    GERef_Set(m_pReplaced, pObject);
}

void CGReplaceHandler::SetFlyingObject(CGLevelObject* pObject)
{
    GERef_Set(m_pFlying, pObject);
    // The parent reference from GetParent is kept in m_pFlyingParent without a further add, since
    // other callers here release what GetParent answers; the previous parent is released first.
    IGLVCAPI* pParent = pObject ? pObject->GetParent() : nullptr;
    GERef_Reset(m_pFlyingParent);
    m_pFlyingParent = pParent;
}

void CGReplaceHandler::SetNewObject(CGLevelObject* pObject)
{
    GERef_Set(m_pNew, pObject);
}

void CGReplaceHandler::SetTemplate(CGReplaceLevelObject* pTemplate)
{
    GERef_Set(m_pTemplate, pTemplate);
}

// ---- Stages ----

void CGReplaceHandler::SetState(int nState, int nIndex)
{
    // Events go out through the VM of the replaced object's frame, from its active frame.
    CGLogicVM* pVM = LogicVMOf(m_pReplaced);
    // Flight is redirected to Landed when there is no template or the template does not fly, so
    // the Flight case below always has m_pTemplate.
    m_nState = nState;
    if (m_nState == EGReplaceState_Flight && !(m_pTemplate && m_pTemplate->m_blFly))
        m_nState = EGReplaceState_Landed;

    switch (m_nState)
    {
    case EGReplaceState_ScaleOut:
        StartScaleOut();
        break;
    case EGReplaceState_Flight:
        if (m_pFlying)
        {
            Detach(m_pFlying);
            m_pFlying->ChangeFlags(EGLevObjFlag_Visible, 0);
        }
        // m_pTemplate is non-null here because of the redirect above.
        SendStageEvents(pVM, nIndex, m_arrFlyEvents, m_nFlyExec, m_pTemplate->m_arrOnFlyEvents);
        break;
    case EGReplaceState_Landed:
        // The landed stage lasts LINGER_SECONDS before Update finishes it.
        m_fLinger = LINGER_SECONDS;
        if (m_pTemplate)
            SendStageEvents(pVM, nIndex, m_arrDropEvents, m_nDropExec, m_pTemplate->m_arrOnDropEvents);
        Land();
        break;
    case EGReplaceState_Finished:
        Finish();
        break;
    default:
        break;
    }
    // Releases the reference LogicVMOf took at the start of SetState.
    if (pVM)
        pVM->Release();
}

void CGReplaceHandler::SendStageEvents(CGLogicVM* pVM, int nIndex, const CGEventList& own, int nExec,
                                       const CGEventList& shared)
{
    if (!pVM)
        return;
    // Add sends the handler's own list and then the template's; Replace sends only its own list;
    // any other value sends only the template's list.
    if (nExec == EGEventExec_AddEvents || nExec == EGEventExec_ReplaceEvents)
        pVM->SendHandlerEvents(own, nIndex);
    if (nExec != EGEventExec_ReplaceEvents)
        pVM->SendHandlerEvents(shared, nIndex);
}

void CGReplaceHandler::StartScaleOut()
{
    if (!m_pFlying)
        return;
    Detach(m_pFlying);
    DWORD& dwAvailable = m_pFlying->m_nAvailableFlags;
    // Alpha fades are removed and the scale fade is made available, then the current flags are
    // masked to match, so only the scale pulse can play.
    dwAvailable =
        (dwAvailable & ~(EGLevObjFlag_AlphaFadeIn | EGLevObjFlag_AlphaFadeOut)) | EGLevObjFlag_ScaleFadeOut;
    m_pFlying->m_nFlags &= dwAvailable;
    // Shown, then hidden: the scale-out pulse starts.
    m_pFlying->ChangeFlags(EGLevObjFlag_Visible | EGLevObjFlag_ScaleFadeOut, 0);
    m_pFlying->ChangeFlags(0, EGLevObjFlag_Visible);
}

void CGReplaceHandler::Land()
{
    if (m_pFlying && m_pTemplate)
    {
        // It fades out where it landed: "AlphaFadeOut" is made available for that.
        CGLevelObject& flying = *m_pFlying;
        // Availability gains the template's on-bits and AlphaFadeOut, then loses its off-bits; the
        // flags are masked to that set, gain the on-bits and Visible, and lose the off-bits. Off
        // therefore wins over on.
        flying.m_nAvailableFlags =
            (flying.m_nAvailableFlags | m_pTemplate->m_nFlyLOAvailableFlagsOn | EGLevObjFlag_AlphaFadeOut) &
            ~m_pTemplate->m_nFlyLOAvailableFlagsOff;
        flying.m_nFlags &= flying.m_nAvailableFlags;
        flying.m_nFlags = (flying.m_nFlags | ((m_pTemplate->m_nFlyLOFlagsOn | EGLevObjFlag_Visible) &
                                              flying.m_nAvailableFlags)) &
                          ~(m_pTemplate->m_nFlyLOFlagsOff & flying.m_nAvailableFlags);
        // Clearing the Visible bit that was just set starts the fade-out that was made available
        // above.
        flying.ChangeFlags(0, EGLevObjFlag_Visible);
    }
    // Nothing more happens until the replaced object's count reaches its end.
    if (!m_pReplaced || !CountDownReplaced())
        return;
    PutNewObject();
    if (m_blDelReplaced && m_pReplaced)
    {
        // The reference moves to a local and the member is nulled first, so the handler never
        // points at an object it is releasing.
        CGLevelObject* pReplaced = m_pReplaced;
        m_pReplaced = nullptr;
        if (IGLVCAPI* pParent = pReplaced->GetParent())
        {
            pParent->RemoveObject(pReplaced);
            pParent->Release();
        }
        pReplaced->Clear();
        pReplaced->Release();
    }
}

bool CGReplaceHandler::CountDownReplaced()
{
    // Answers true when this drop completes the replaced object. A silhouette counter completes
    // only when its value was 1 before the decrement: 3 becomes 2 and answers false. A text string
    // completes when its counter reaches 0 and is greyed rather than hidden. Any other object
    // completes at once.
    CGLevelObject* pReplaced = m_pReplaced;
    bool blHide = true;
    if (IsSilhouetteCounter(pReplaced))
    {
        auto* pCounter = static_cast<CGCounterLevelObject*>(pReplaced);
        const int nValue = pCounter->GetValue();
        // Held to the int range, as a counter event's count is: the value may be any stored int.
        pCounter->SetValue(GEMath_TruncToInt(static_cast<double>(nValue) - 1));
        if (nValue != 1)
            return false;
    }
    else if (pReplaced->GetObjectClass() == EGLevObjClass_TextString)
    {
        auto* pString = static_cast<CGTextStringLevelObject*>(pReplaced);
        pString->m_nCounter = GEMath_TruncToInt(static_cast<double>(pString->m_nCounter) - 1);
        if (pString->m_nCounter > 0)
            return false;
        pString->m_nUserExecFlags |= TEXT_STRING_FOUND;
        blHide = false;
    }
    // An object that is also the new one is not hidden, because PutNewObject keeps it.
    if (blHide && pReplaced != m_pNew)
        pReplaced->ChangeFlags(0, EGLevObjFlag_Visible);
    return true;
}

void CGReplaceHandler::PutNewObject()
{
    if (!m_pNew)
        return;
    // The new object is shown and moved only if it is a separate object that is still hidden; a
    // counter is incremented in every case.
    if (m_pNew != m_pReplaced && !(m_pNew->m_nFlags & EGLevObjFlag_Visible))
    {
        m_pNew->ChangeFlags(EGLevObjFlag_Visible, 0);
        // The new object takes the replaced one's place in their list.
        IGLVCAPI* pParent = m_pReplaced->GetParent();
        IGLVCAPI* pNewParent = m_pNew->GetParent();
        // Only objects in the same list swap places, and only when both are found in it.
        if (pParent && pParent == pNewParent)
        {
            const int nReplaced = pParent->IndexOfObject(m_pReplaced);
            const int nNew = pParent->IndexOfObject(m_pNew);
            if (nReplaced != -1 && nNew != -1)
                pParent->SwapObjects(nReplaced, nNew);
        }
        if (pParent)
            pParent->Release();
        if (pNewParent)
            pNewParent->Release();
    }
    // A new counter counts the arrival: 0 becomes 1.
    if (m_pNew->GetObjectClass() == EGLevObjClass_Counter)
    {
        auto* pCounter = static_cast<CGCounterLevelObject*>(m_pNew);
        pCounter->SetValue(GEMath_TruncToInt(static_cast<double>(pCounter->GetValue()) + 1));
    }
}

void CGReplaceHandler::Finish()
{
    // A silhouette item is flagged when the scene the player is in has no object of the same name.
    if (m_pReplaced && IsSilhouetteCounter(m_pReplaced))
        if (CGLogicVM* pVM = LogicVMOf(m_pReplaced))
        {
            CGLevelObject* pCounterpart = pVM->FindSceneCounterpart(nullptr, m_pReplaced->GetName());
            if (pCounterpart)
                pCounterpart->Release();
            else
                m_pReplaced->m_nUserExecFlags |= ITEM_WITHOUT_COUNTERPART;
            pVM->Release();
        }
    if (!m_pFlying)
        return;
    // The frame draws and counts the flying object again.
    m_pFlying->m_nFlags &= ~EGLevObjFlag_Detached;
    m_pFlying->m_nAvailableFlags &= ~EGLevObjFlag_Detached;
    // A deleted or cloned flier leaves its parent's list and is cleared, while the handler still
    // holds its reference until Clear.
    if (m_blDelFlying || m_blClone)
    {
        if (IGLVCAPI* pParent = m_pFlying->GetParent())
        {
            pParent->RemoveObject(m_pFlying);
            pParent->Release();
        }
        m_pFlying->Clear();
    }
}

// ---- Ticks ----

int CGReplaceHandler::Update(int nStamp, int nIndex, float fDt)
{
    // What ticks is held for its tick: a handler it runs may change what this handler holds.
    if (m_pFlying)
        TGCallHold<CGLevelObject>(m_pFlying)->OnTimeUpdate(nStamp, fDt);
    // The loop walks backwards and rechecks the bound, because an object's tick may shrink the
    // list; an object is removed only if it still sits at the same index.
    for (int i = m_arrObjects.GetCount() - 1; i >= 0; --i)
    {
        if (i >= m_arrObjects.GetCount())
            continue;
        const TGCallHold<CGLevelObject> object(m_arrObjects.GetAt(i));
        object->OnTimeUpdate(nStamp, fDt);
        if (!object->IsAlive() && m_arrObjects.GetAt(i) == object.Get())
        {
            object->Clear();
            m_arrObjects.ReleaseAt(i);
        }
    }

    switch (m_nState)
    {
    case EGReplaceState_ScaleOut:
        // Without a flying object there is no pulse to wait for: the flight follows at once.
        if (!m_pFlying || !(m_pFlying->m_nFlags & EGLevObjFlag_ScaleFadeOut))
            SetState(EGReplaceState_Flight, nIndex);
        break;
    case EGReplaceState_Flight:
        Fly(nIndex, fDt);
        break;
    case EGReplaceState_Landed:
        m_fLinger -= fDt;
        if (m_fLinger <= 0.0f)
            SetState(EGReplaceState_Finished, nIndex);
        break;
    default:
        break;
    }

    // Helper objects follow the flying object's position after its move for this tick.
    if (m_pFlying)
    {
        CGVector3 vPos;
        m_pFlying->GetPos(vPos);
        for (CGLevelObject* pObject : m_arrObjects)
            pObject->SetPos(vPos.x, vPos.y, vPos.z);
    }
    // Answers the stage after this tick, so the caller can see when the handler has finished.
    return m_nState;
}

void CGReplaceHandler::Fly(int nIndex, float fDt)
{
    m_fElapsed += fDt;
    // The target is read every tick: the flight follows a moving target.
    CGVector3 vTarget = m_vStartPos;
    if (m_pReplaced)
        m_pReplaced->GetPos(vTarget);
    // For example, a path 300 long at speed 150 takes 2 seconds; at 1 second t is 0.5, and the
    // sine ease gives e ≈ 0.707.
    const CGVector3 vPath(vTarget.x - m_vStartPos.x, vTarget.y - m_vStartPos.y, vTarget.z - m_vStartPos.z);
    const float fLength = vPath.Length();
    const float fSpeed = m_pTemplate ? m_pTemplate->m_fFlyingSpeed : 0.0f;
    // A flight without length or speed lands at once rather than never or nowhere.
    const float fDuration = fLength > 0.0f && fSpeed > 0.0f ? fLength / fSpeed : 0.0f;
    if (fDuration <= 0.0f || m_fElapsed >= fDuration)
    {
        SetState(EGReplaceState_Landed, nIndex);
        return;
    }
    // Without a flying object the timing still runs, so the handler lands once the duration has
    // passed.
    if (!m_pFlying)
        return;
    const float t = m_fElapsed / fDuration;
    const float e = m_pTemplate->m_blFlySin ? std::sin(t * HALF_PI) : t;
    if (m_blScale)
    {
        // Scale goes from 1 at the start to m_fTargetScale on arrival: with a target of 0.2 and e
        // = 0.5 it is 0.6.
        const float s = e * (m_fTargetScale - 1.0f) + 1.0f;
        m_pFlying->SetScale(s, s, 1.0f);
    }
    if (m_blRotate)
    {
        // The turning rate follows sin(t·π): zero at both ends and greatest at mid-flight.
        m_fAngle += fDt * std::sin(t * PI) * m_pTemplate->m_fAngleSpeed;
        m_pFlying->SetAngleZ(m_fAngle);
    }
    m_pFlying->SetPos(m_vStartPos.x + e * vPath.x, m_vStartPos.y + e * vPath.y, m_vStartPos.z + e * vPath.z);
}

bool CGReplaceHandler::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // The frame does not draw detached objects, so the handler draws the flier itself, and also
    // draws a clone while it is shown or fading.
    if (m_pFlying &&
        ((m_pFlying->m_nFlags & EGLevObjFlag_Detached) || (m_blClone && m_pFlying->IsShownOrFading())))
        TGCallHold<CGLevelObject>(m_pFlying)->Render(pRenderer);
    for (int i = 0; i < m_arrObjects.GetCount(); ++i)
        TGCallHold<CGLevelObject>(m_arrObjects.GetAt(i))->Render(pRenderer);
    return true;
}

// Each check sees the state the previous SetState left, so a call from ScaleOut runs through
// Flight, Landed and Finished at once; a non-flying template lands already inside the first step.
void CGReplaceHandler::Skip(int nIndex)
{
    if (m_nState == EGReplaceState_ScaleOut)
        SetState(EGReplaceState_Flight, nIndex);
    if (m_nState == EGReplaceState_Flight)
        SetState(EGReplaceState_Landed, nIndex);
    if (m_nState == EGReplaceState_Landed)
        SetState(EGReplaceState_Finished, nIndex);
}

} // namespace GE20
