// What a frame does over time and with events: drawing, the tick (objects, variables, lock delay,
// fade, close delay), the frame commands and variable events, the click and pair predicates, the
// mouse entries of the HUD controls, and the clean-up that breaks the links.

#include <cmath>

#include "core/GLog.h"
#include "core/WorkBudget.h"
#include "gui/GUIMessage.h"
#include "level/CmdEvent.h"
#include "level/EventArray.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"
#include "level/LogicVarEvent.h"
#include "level/LogicVariable.h"

namespace GE20
{

namespace
{
// The bits of the "_lock" object that show the lock sign: Visible, Enable and CatchUI.
constexpr DWORD LOCK_SIGN_FLAGS = EGLevObjFlag_Visible | EGLevObjFlag_Enable | EGLevObjFlag_CatchUI;
// A close delay this near 0 closes at once.
constexpr float CLOSE_AT_ONCE = 0.00001f;
// Where the lock message shows without a "_lock" object.
constexpr float LOCK_MESSAGE_X = 300.0f;
constexpr float LOCK_MESSAGE_Y = 300.0f;

// Applies the event's command to the variable, with the event's boolean as operand for Set, OR,
// AND and XOR; NOT calls Toggle without the operand, and any other command id leaves the variable
// as it is.
void ApplyVariableEvent(CGBasicLogicVariable& variable, const CGLogicVarEvent& event)
{
    switch (event.m_nCmdID)
    {
    case EGLogicVarOp_Set:
        variable.SetValue(event.m_blValue);
        break;
    case EGLogicVarOp_OR:
        variable.Or(event.m_blValue);
        break;
    case EGLogicVarOp_AND:
        variable.And(event.m_blValue);
        break;
    case EGLogicVarOp_XOR:
        variable.Xor(event.m_blValue);
        break;
    case EGLogicVarOp_NOT:
        variable.Toggle();
        break;
    default:
        break;
    }
}
} // namespace

// ---- Events ----

bool CGLevelFrame::OnEvent(CGEvent* pEvent)
{
    if (!pEvent)
        return false;
    switch (pEvent->GetEventID())
    {
    case EGEventID_LogicVar:
    {
        // The event's LOID is looked up among this frame's variables only; when none matches,
        // false is returned and the event is not marked processed.
        CGBasicLogicVariable* pVariable = FindLogicVariable(GEGUI_TextOrNull(pEvent->m_strLOID));
        if (!pVariable)
            return false;
        ApplyVariableEvent(*pVariable, *static_cast<CGLogicVarEvent*>(pEvent));
        // FindLogicVariable added a reference; it is given back once the command has been applied.
        pVariable->Release();
        break;
    }
    case EGEventID_Cmd:
    {
        const auto* pCmd = static_cast<CGCmdEvent*>(pEvent);
        switch (pCmd->m_nCmdID)
        {
        case EGCEC_CloseFrame:
            // A delay of at most 0.00001 either way closes at once, with the on-close path already
            // stored. A longer one, such as 2.5, first replaces that path when the first argument
            // is non-empty, then starts the timer that OnTimeUpdate counts down.
            if (std::fabs(pCmd->m_fFloatArg) <= CLOSE_AT_ONCE)
                CloseNow();
            else
            {
                if (!pCmd->m_strArg1.IsEmpty())
                    m_strOnCloseSetActiveFramePath = pCmd->m_strArg1;
                m_fCloseTimer = pCmd->m_fFloatArg;
            }
            break;
        case EGCEC_LockFrame:
            if (!pCmd->m_strArg1.IsEmpty())
                m_strOnCloseSetActiveFramePath = pCmd->m_strArg1;
            // Only the flag changes here; the sign and the delayed message come from ShowLock.
            m_nFlags |= EGLevFrameFlag_Locked;
            break;
        case EGCEC_UnlockFrame:
            // Unlocking also clears the sign bits of the "_lock" object.
            m_nFlags &= ~EGLevFrameFlag_Locked;
            HideLock();
            break;
        default:
            break;
        }
        break;
    }
    case EGEventID_ISpy:
        // I-spy events go through the VM's rules with this frame; without a VM such an event is
        // still marked processed.
        if (m_pVM)
            m_pVM->ExecRuleEvent(pEvent, this);
        break;
    default:
        return false;
    }
    // Every event id handled above ends here, unknown command ids included: processed and true.
    pEvent->SetProcessed(true);
    return true;
}

// ---- Drawing and ticks ----

void CGLevelFrame::Render(CGERenderer* pRenderer)
{
    // A hidden frame draws nothing, not even the parent it would draw with.
    if (!m_blVisible)
        return;
    // What is drawn is held for the call: an object drawn may make a handler change the lists.
    if (m_blDrawWithParent && m_pParent)
        TGCallHold<CGLevelFrame>(m_pParent)->Render(pRenderer);
    // List order is drawing order, so the first objects end up under the later ones; the count is
    // read again each pass because a draw may change the list.
    for (int i = 0; i < m_arrObjects.GetCount(); ++i)
    {
        const TGCallHold<CGLevelObject> object(m_arrObjects.GetAt(i));
        if (object->IsShownOrFading())
            object->Render(pRenderer);
    }
}

void CGLevelFrame::OnTimeUpdate(int nStamp, float fDt, bool blWithChildren)
{
    // Without visibility or a level nothing ticks: objects, children, timers and fade all stay
    // where they are.
    if (!m_blVisible || !m_pLevel)
        return;
    // The frame, and each object and variable the walks below pass, ticked or not.
    CGWorkMeter::Count(1 + static_cast<std::int64_t>(m_arrObjects.GetCount()) + m_arrVariables.GetCount());
    // Objects tick first, so the end of the lock message is known when the close logic below runs.
    const bool blLockMessageEnded = UpdateObjects(nStamp, fDt);
    // Each variable and child frame is held for its tick: a handler it runs may change the lists or
    // clean this frame up.
    for (int i = 0; i < m_arrVariables.GetCount(); ++i)
    {
        const TGCallHold<CGBasicLogicVariable> variable(m_arrVariables.GetAt(i));
        // Only variables flagged WantTU get a tick.
        if (variable->m_nFlags & EGLogicVarFlag_WantTU)
            variable->OnTimeUpdate(nStamp, fDt);
    }
    if (blWithChildren)
        for (int i = 0; i < m_arrChildren.GetCount(); ++i)
            TGCallHold<CGLevelFrame>(m_arrChildren.GetAt(i))->OnTimeUpdate(nStamp, fDt, true);

    // A positive lock timer is running and -1 is idle. For example, ShowLock at fade-in speed 0.8
    // sets 1.25 s; once that time has passed, the message shows if the frame is still locked and
    // not fading out.
    if (m_fLockTimer > 0.0f)
    {
        m_fLockTimer -= fDt;
        if (m_fLockTimer <= 0.0f)
        {
            m_fLockTimer = -1.0f;
            if ((m_nFlags & EGLevFrameFlag_Locked) && m_nFadeState != EGLevFrameFade_Out)
                ShowLockMessage();
        }
    }
    UpdateFade(fDt);
    // A running close timer (0 or more) closes the frame when it reaches 0. Only while no timer
    // runs does the end of the lock message close it, towards the on-close path that LockFrame may
    // have set.
    if (m_fCloseTimer >= 0.0f)
    {
        m_fCloseTimer -= fDt;
        if (m_fCloseTimer <= 0.0f)
            CloseNow();
    }
    else if (blLockMessageEnded)
        CloseNow();
}

bool CGLevelFrame::UpdateObjects(int nStamp, float fDt)
{
    bool blLockMessageEnded = false;
    // The walk goes from last to first, so dropping an object does not shift the ones still to
    // visit.
    for (int i = m_arrObjects.GetCount() - 1; i >= 0; --i)
    {
        // An update may change the list: the index is checked again and the object held meanwhile.
        if (i >= m_arrObjects.GetCount())
            continue;
        const TGCallHold<CGLevelObject> held(m_arrObjects.GetAt(i));
        CGLevelObject* pObject = held.Get();
        // An object ticks only when it has one of the update flags or vibration time left.
        if ((pObject->m_nFlags & GELEVOBJ_UPDATE_FLAGS) || pObject->m_fVibroTime > 0.0f)
            pObject->OnTimeUpdate(nStamp, fDt);
        // Dead objects are dropped only while the level's UI logic is on; otherwise they stay in
        // the list.
        if (!pObject->IsAlive() && IsUILogicOn())
        {
            // The end of the lock-message balloon is passed up to OnTimeUpdate, which may close
            // the frame.
            if (pObject->GetObjectClass() == EGLevObjClass_BalonMsg &&
                GEParams_NameEquals(pObject->GetName(), LOCK_MESSAGE))
                blLockMessageEnded = true;
            pObject->Clear();
            // The index is looked up again because the object's own update may have moved it in
            // the list.
            const int nIndex = IndexOfObject(pObject);
            if (nIndex >= 0)
                m_arrObjects.ReleaseAt(nIndex);
        }
    }
    return blLockMessageEnded;
}

void CGLevelFrame::UpdateFade(float fDt)
{
    // Alpha moves by speed times dt and clamps. For example, fade-in at 0.8 with dt 0.5 gives 0.4,
    // 0.8, then 1.2 clamped to 1, and the state becomes None; fade-out at 2.5 takes 0.4 s from 1
    // to 0.
    if (m_nFadeState == EGLevFrameFade_In)
    {
        m_fCurAlpha += fDt * m_fFadeInAlphaSpeed;
        if (m_fCurAlpha >= 1.0f)
        {
            m_fCurAlpha = 1.0f;
            m_nFadeState = EGLevFrameFade_None;
        }
    }
    else if (m_nFadeState == EGLevFrameFade_Out)
    {
        m_fCurAlpha -= fDt * m_fFadeOutAlphaSpeed;
        if (m_fCurAlpha <= 0.0f)
        {
            m_fCurAlpha = 0.0f;
            m_nFadeState = EGLevFrameFade_None;
        }
    }
}

// ---- Activation, lock and closing ----

void CGLevelFrame::StartFadeIn(float fSpeed)
{
    // The speed is stored only when the flag is set; ShowLock then derives the lock delay from it.
    if (m_nFlags & EGLevFrameFlag_AlphaFadeIn)
    {
        m_nFadeState = EGLevFrameFade_In;
        m_fCurAlpha = 0.0f;
        m_fFadeInAlphaSpeed = fSpeed;
    }
    else
    {
        // Without the flag the frame is opaque at once and the stored speed is kept.
        m_nFadeState = EGLevFrameFade_None;
        m_fCurAlpha = 1.0f;
    }
}

void CGLevelFrame::StartFadeOut(float fSpeed)
{
    if (m_nFlags & EGLevFrameFlag_AlphaFadeOut)
    {
        m_nFadeState = EGLevFrameFade_Out;
        m_fCurAlpha = 1.0f;
        m_fFadeOutAlphaSpeed = fSpeed;
    }
    else
    {
        // Without the flag the frame is transparent at once and the stored speed is kept.
        m_nFadeState = EGLevFrameFade_None;
        m_fCurAlpha = 0.0f;
    }
}

void CGLevelFrame::ShowLock()
{
    if (CGLevelObject* pLock = FindObject(LOCK_OBJECT))
    {
        // The three bits are made available on the object before ChangeFlags sets them.
        pLock->m_nAvailableFlags |= LOCK_SIGN_FLAGS;
        pLock->ChangeFlags(LOCK_SIGN_FLAGS, 0);
        pLock->Release();
    }
    // The delay is the length of a full fade-in from 0. For example, speed 0.8 gives 1.25 s.
    m_fLockTimer = 1.0f / m_fFadeInAlphaSpeed;
}

void CGLevelFrame::HideLock()
{
    if (CGLevelObject* pLock = FindObject(LOCK_OBJECT))
    {
        // Only the current bits are cleared; the available flags keep the sign bits.
        pLock->ChangeFlags(0, LOCK_SIGN_FLAGS);
        pLock->Release();
    }
}

void CGLevelFrame::ShowLockMessage()
{
    if (!m_pVM)
        return;
    CGVector3 vPos(LOCK_MESSAGE_X, LOCK_MESSAGE_Y, 0.0f);
    // The message sits at the "_lock" object's position when there is one, else at (300, 300).
    if (CGLevelObject* pLock = FindObject(LOCK_OBJECT))
    {
        pLock->GetPos(vPos);
        pLock->Release();
    }
    // The balloon gets the LOCK_MESSAGE name, which is how UpdateObjects recognises its end.
    m_pVM->ShowDialog(GEGUI_TextOrNull(m_strLockedDialogText), GEGUI_TextOrNull(m_strLockedDialogId), vPos.x,
                      vPos.y, nullptr, false, true, LOCK_MESSAGE);
}

void CGLevelFrame::CloseNow()
{
    // The timer is stopped before the VM check, so a pending close is cancelled even without a VM.
    m_fCloseTimer = -1.0f;
    if (!m_pVM)
        return;
    auto* pEvent = new CGCmdEvent(EGCEC_SetActiveFrame);
    pEvent->m_strFrameID = m_strOnCloseSetActiveFramePath;
    // A local reference keeps the VM alive through SendEvent, whose handlers may clean this frame
    // up and reset m_pVM.
    CGLogicVM* pVM = GERef_Get(m_pVM);
    pVM->SendEvent(pEvent, this);
    pVM->Release();
    pEvent->Release();
}

// ---- Predicates ----

CGPredicate* CGLevelFrame::FindClickPredicate(CGLevelObject* pObject)
{
    if (!pObject)
        return nullptr;
    for (CGPredicate* pPredicate : m_arrPredicates)
    {
        if (!pPredicate->IsEnabled())
            continue;
        CGLetter* pLetter = pPredicate->FindLeftLetterMatching(pObject->GetName());
        if (!pLetter)
            continue;
        // The letter stays bound even when the rest fails; the next predicate rebinds its own
        // letter.
        pLetter->BindObject(pObject);
        if (pPredicate->TryBindRest(this, EGLetterMask_Click))
            return pPredicate;
    }
    return nullptr;
}

CGPredicate* CGLevelFrame::FindPairPredicate(CGLevelObject* pObject, CGLevelObject* pOther)
{
    if (!pObject || !pOther)
        return nullptr;
    for (CGPredicate* pPredicate : m_arrPredicates)
    {
        if (!pPredicate->IsEnabled())
            continue;
        CGLetter* pFirst = pPredicate->FindLeftLetterMatching(pObject->GetName());
        CGLetter* pSecond = pPredicate->FindLeftLetterMatching(pOther->GetName());
        // Both objects need their own letter: when both names match the same letter, for example
        // two objects with the same name, the predicate is skipped.
        if (!pFirst || !pSecond || pFirst == pSecond)
            continue;
        pFirst->BindObject(pObject);
        pSecond->BindObject(pOther);
        if (pPredicate->TryBindRest(this, EGLetterMask_Drag))
            return pPredicate;
    }
    return nullptr;
}

// ---- Mouse entries ----

bool CGLevelFrame::OnMouseMove(float x, float y, DWORD dwKeys)
{
    // Each entry checks the VM first, then the UI logic, and only then passes the input on.
    return m_pVM && IsUILogicOn() && m_pVM->OnFrameMouseMove(this, x, y, dwKeys);
}

bool CGLevelFrame::OnMouseLBtnDown(float x, float y, DWORD dwKeys)
{
    return m_pVM && IsUILogicOn() && m_pVM->OnFrameMouseLBtnDown(this, x, y, dwKeys);
}

bool CGLevelFrame::OnMouseLBtnUp(float x, float y, DWORD dwKeys)
{
    return m_pVM && IsUILogicOn() && m_pVM->OnFrameMouseLBtnUp(this, x, y, dwKeys);
}

bool CGLevelFrame::OnMouseRBtnDown(float x, float y, DWORD dwKeys)
{
    return m_pVM && IsUILogicOn() && m_pVM->OnFrameMouseRBtnDown(this, x, y, dwKeys);
}

bool CGLevelFrame::OnMouseRBtnUp(float x, float y, DWORD dwKeys)
{
    return m_pVM && IsUILogicOn() && m_pVM->OnFrameMouseRBtnUp(this, x, y, dwKeys);
}

// ---- Clean-up ----

void CGLevelFrame::CleanUp()
{
    // Event arrays, parent and VM go first, and the frame is hidden, so Render and OnTimeUpdate do
    // nothing afterwards.
    GERef_Reset(m_pOnAciveEvents);
    GERef_Reset(m_pOnCloseEvents);
    GERef_Reset(m_pParent);
    GERef_Reset(m_pVM);
    m_blVisible = false;
    for (int i = 0; i < m_arrObjects.GetCount(); ++i)
    {
        CGLevelObject* pObject = m_arrObjects.GetAt(i);
        // The slot is emptied before the object is cleared and released.
        m_arrObjects.SetAt(i, nullptr);
        pObject->Clear();
        // Release answers the references left; more than 0 means a holder elsewhere, which is
        // logged.
        const int nOthers = pObject->Release();
        if (nOthers > 0)
            GELog_Print(nullptr, u"CGLevelFrame::CleanUp(%s) [%s].%s, n_refs = %d \n", m_strName.GetText(),
                        GELevel_GetLevelObjectClassName(pObject->GetObjectClass()), pObject->GetName(),
                        nOthers);
    }
    m_arrObjects.ReleaseAndFree();
    m_strName.Clear();
    m_strOnCloseSetActiveFramePath.Clear();
    m_fCloseTimer = -1.0f;
    m_arrPredicates.DeleteAndFree();
    m_arrVariables.ReleaseAndFree();
    // Children are cleaned up recursively before the array releases them, which breaks their links
    // back to this frame.
    for (CGLevelFrame* pChild : m_arrChildren)
        pChild->CleanUp();
    m_arrChildren.ReleaseAndFree();
    GERef_Reset(m_pLevel);
    // Listeners are forgotten without being told.
    m_arrListeners.Free();
}

} // namespace GE20
