// The logic VM's side of the mouse: the objects under the pointer, the hover object and the cursor
// shape, clicks that run predicates or show dialogs, the object on the cursor and its drop onto other
// objects, and click sounds.
//
// Each press collects its own list of the objects under the pointer (held while it walks them), so a
// predicate that presses again from inside a press ("SendMouseLBtnDown") walks a list of its own and
// leaves the outer walk intact.

#include "core/GMath.h"
#include "level/HeldObjects.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LogicVM.h"
#include "level/LogicVariable.h"
#include "level/Predicate.h"
#include "level/ScenePress.h"
#include "level/SoundEvent.h"
#include "level/UserHandler.h"

namespace GE20
{

namespace
{

// The objects that want the mouse: visible, enabled and "WantUI".
constexpr DWORD HIT_MASK = EGLevObjFlag_WantUI | EGLevObjFlag_Enable | EGLevObjFlag_Visible;
// The root frame may hold a logic variable named by this prefix plus an object's name. It is true
// while that object is on the cursor.
constexpr const WCHAR* CURSOR_VARIABLE_PREFIX = u"OnSetObjToCursor_";
constexpr const WCHAR* DEFAULT_CURSOR = u"default";
constexpr const WCHAR* DRAG_CURSOR = u"drag_object";

bool IsEnabled(CGLevelObject* pObject)
{
    return (pObject->m_nFlags & EGLevObjFlag_Enable) != 0;
}

bool Has(CGLevelObject* pObject, DWORD dwFlag)
{
    return (pObject->m_nFlags & dwFlag) != 0;
}

// A coordinate as the log prints it: truncated, held to the int range (a pointer mapped through a
// viewport of no size is no number, or infinite).
int Coord(float f)
{
    return GEMath_TruncToInt(f);
}

} // namespace

// ---- The object on the cursor ----

CGLevelObject* CGLogicVM::GetCursorObject()
{
    // Returns a held reference, or null when nothing is on the cursor; the caller releases it.
    return GERef_Get(m_pCursorObject);
}

void CGLogicVM::SetMousePos(float x, float y)
{
    // The pointer is kept even with nothing attached, so a later attach places the object under
    // it. The object keeps its own z.
    m_fLastPointerX = x;
    m_fLastPointerY = y;
    if (!m_pCursorObject)
        return;
    CGVector3 vPos;
    m_pCursorObject->GetPos(vPos);
    m_pCursorObject->SetPos(x, y, vPos.z);
}

void CGLogicVM::SetCursorVariable(CGLevelObject* pObject, bool blOnCursor)
{
    // Only the root frame is searched. An object without such a variable changes nothing.
    if (!m_pRootFrame)
        return;
    CGString strName(CURSOR_VARIABLE_PREFIX);
    strName.Append(pObject->GetName());
    if (CGBasicLogicVariable* pVariable = m_pRootFrame->FindLogicVariable(strName.GetText()))
    {
        pVariable->SetValue(blOnCursor);
        pVariable->Release();
    }
}

bool CGLogicVM::AttachCursorObject(CGLevelObject* pObject, CGLevelFrame* pFrame)
{
    if (!pObject)
        return false;
    // Held across the detach: the object may be the one on the cursor now.
    pObject->AddRef();
    LetGoOfCursorObject();
    LogVerbose(u"Attach to mouse cursor object [%s]...", pObject->GetName());
    m_pCursorObject = pObject;
    if (pFrame)
        pFrame->RemoveObject(pObject);
    pObject->SetDragState(EGLevObjViewMode_MouseCursor);
    CGVector3 vPos;
    pObject->GetPos(vPos);
    pObject->SetPos(m_fLastPointerX, m_fLastPointerY, vPos.z);
    SetCursorVariable(pObject, true);
    return true;
}

bool CGLogicVM::DetachCursorObject()
{
    // False when nothing was on the cursor, and then the cursor shape is not refreshed.
    if (!LetGoOfCursorObject())
        return false;
    RefreshCursor();
    return true;
}

void CGLogicVM::RefreshCursor()
{
    // Sends no key state.
    OnSetCursor(m_fLastPointerX, m_fLastPointerY, 0);
}

bool CGLogicVM::LetGoOfCursorObject()
{
    // Cleared on every call, even with nothing attached. This is how DropOnto learns that a
    // target's handler detached or attached an object while it decided.
    m_blParked = false;
    if (!m_pCursorObject)
        return false;
    CGLevelObject* pObject = m_pCursorObject;
    m_pCursorObject = nullptr;
    LogVerbose(u"Detach from mouse cursor object [%s]...", pObject->GetName());
    pObject->SetDragState(EGLevObjViewMode_Inventory);
    // The object goes back to its inventory look and start position in the root frame. The
    // cursor's reference is dropped only after the frame has it.
    pObject->ResetToInitialPos();
    if (m_pRootFrame)
        m_pRootFrame->AddObject(pObject);
    SetCursorVariable(pObject, false);
    pObject->Release();
    return true;
}

// ---- Hover and cursor shape ----

void CGLogicVM::UpdateHover(CGLevelObject* pHit, float x, float y, DWORD dwKeys)
{
    if (pHit)
    {
        // The new hover is held before the old one leaves, so a leave handler already sees the new
        // hover.
        if (pHit != m_pHoverObject)
        {
            // The old one is held for its leave only: a handler it runs may let go of it.
            const auto old = TGCallHold<CGLevelObject>::Adopt(m_pHoverObject);
            m_pHoverObject = GERef_Get(pHit);
            if (old.Get())
                old->OnMouseLeave(x, y, dwKeys);
        }
        // The stamp ties the hover to this input pass.
        m_nHoverStamp = m_nSceneInputCounter;
        return;
    }
    // An object that the other frame confirmed in this pass stays.
    if (m_pHoverObject && m_nHoverStamp != m_nSceneInputCounter)
    {
        const auto old = TGCallHold<CGLevelObject>::Adopt(m_pHoverObject);
        m_pHoverObject = nullptr;
        old->OnMouseLeave(x, y, dwKeys);
    }
}

void CGLogicVM::CursorStep(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys)
{
    // Skipped once a frame has set the shape, and while an object is on the cursor: then the
    // caller picks the drag cursor.
    if (m_blCursorSet || m_pCursorObject)
        return;
    CGLevelObjectArray arrObjects;
    pFrame->CollectObjectsAtPoint(arrObjects, x, y, EGLevObjFlag_Visible);
    bool blSet = false;
    for (CGLevelObject* pObject : arrObjects)
    {
        // An object with ChangeMouseCursor sets the shape through UpdateMouseCursor. In advanced
        // mode, an object that also has AdvModeIgnoreChangeMC counts as set without the call. A
        // CatchUI object ends the walk even unset, so objects after it never change the cursor.
        if (Has(pObject, EGLevObjFlag_ChangeMouseCursor))
            blSet = (m_blAdvancedMode && Has(pObject, EGLevObjFlag_AdvModeIgnoreChangeMC)) ||
                    pObject->UpdateMouseCursor(x, y, dwKeys);
        if (blSet || Has(pObject, EGLevObjFlag_CatchUI))
            break;
    }
    m_blCursorSet = blSet;
}

// The active frame is stepped first, then the root frame, unless the root is active or its input
// is off. Each step gets a held frame.
template <class TStep> void CGLogicVM::ForEachInputFrame(TStep step)
{
    // Held: a step may change the active frame.
    CGLevelFrame* pActive = GERef_Get(m_pActiveFrame);
    if (pActive)
        step(pActive);
    if (m_pRootFrame && m_pRootFrame != pActive && !m_nRootFrameInputOff)
    {
        CGLevelFrame* pRoot = GERef_Get(m_pRootFrame);
        step(pRoot);
        pRoot->Release();
    }
    if (pActive)
        pActive->Release();
}

bool CGLogicVM::OnSetCursor(float x, float y, DWORD dwKeys)
{
    m_blCursorSet = false;
    ForEachInputFrame([&](CGLevelFrame* pFrame) { CursorStep(pFrame, x, y, dwKeys); });
    // No frame set a shape: the root frame shows the drag cursor while something is attached, else
    // the default one.
    if (!m_blCursorSet)
    {
        m_blCursorSet = true;
        if (m_pRootFrame)
            m_pRootFrame->SelectMouseCursor(m_pCursorObject ? DRAG_CURSOR : DEFAULT_CURSOR);
    }
    return m_blCursorSet;
}

// ---- Moves ----

bool CGLogicVM::MoveStep(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys)
{
    m_fLastPointerX = x;
    m_fLastPointerY = y;
    bool blAnswer = false;
    // Held for its move only: a handler it runs may let go of it.
    const auto hit = TGCallHold<CGLevelObject>::Adopt(pFrame->HitTestObjects(x, y, HIT_MASK));
    if (hit.Get())
        blAnswer = hit->OnMouseMove(x, y, dwKeys);
    UpdateHover(hit.Get(), x, y, dwKeys);
    // While a GUI is present the scene leaves the cursor alone. Unlike OnSetCursor, the fallback
    // shape is set on the frame being walked.
    if (!m_blGUIPresent && !m_blCursorSet)
    {
        CursorStep(pFrame, x, y, dwKeys);
        if (!m_blCursorSet)
        {
            m_blCursorSet = true;
            pFrame->SelectMouseCursor(m_pCursorObject ? DRAG_CURSOR : DEFAULT_CURSOR);
        }
    }
    return blAnswer;
}

bool CGLogicVM::OnMouseMove(float x, float y, DWORD dwKeys)
{
    // A fresh counter makes hover stamps from earlier passes stale.
    ++m_nSceneInputCounter;
    m_blCursorSet = false;
    bool blAnswer = false;
    ForEachInputFrame([&](CGLevelFrame* pFrame) { blAnswer = MoveStep(pFrame, x, y, dwKeys) || blAnswer; });
    // While dragging, the move always answers true and carries the object along.
    if (!m_pCursorObject)
        return blAnswer;
    SetMousePos(x, y);
    return true;
}

bool CGLogicVM::OnFrameMouseMove(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys)
{
    return pFrame && MoveStep(pFrame, x, y, dwKeys);
}

// ---- Presses ----

int CGLogicVM::PressStep(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys)
{
    // The click position is recorded even while click logic is off.
    m_fLastPointerX = m_fLastClickX = x;
    m_fLastPointerY = m_fLastClickY = y;
    if (!pFrame || !m_blClickLogicOn)
        return 0;

    // The object on the cursor is never found under itself.
    CGLevelObjectArray arrObjects;
    const bool blDragging = m_pCursorObject != nullptr;
    if (blDragging)
    {
        // Only the Enable and Visible bits that the cursor object has and may change are cleared,
        // and exactly those are put back. A visible but disabled object loses and regains Visible
        // only.
        const DWORD dwHidden = m_pCursorObject->m_nFlags & m_pCursorObject->m_nAvailableFlags &
                               (EGLevObjFlag_Enable | EGLevObjFlag_Visible);
        m_pCursorObject->m_nFlags &= ~dwHidden;
        pFrame->CollectObjectsAtPoint(arrObjects, x, y, EGLevObjFlag_Visible);
        m_pCursorObject->m_nFlags |= dwHidden;
    }
    else
        pFrame->CollectObjectsAtPoint(arrObjects, x, y, EGLevObjFlag_Visible);
    // Held for the presses only: a handler they run may let go of one.
    const CGHeldObjects objects(arrObjects);
    // Counted before the collected references are released; the held copies keep the objects alive
    // for the loop.
    const int nFound = arrObjects.GetCount();
    arrObjects.ReleaseAll();

    int nResult = 0;
    for (CGLevelObject* pObject : objects)
    {
        const bool blCatchUI = IsEnabled(pObject) && Has(pObject, EGLevObjFlag_CatchUI);
        // Results of all objects are OR'd. An enabled CatchUI object or any stop bit ends the
        // walk, so objects below get no press.
        nResult |=
            blDragging ? DropOnto(pFrame, pObject, x, y, dwKeys) : ClickObject(pFrame, pObject, x, y, dwKeys);
        if (blCatchUI || (nResult & GESCENEPRESS_STOP_BITS))
            break;
    }

    // A drop nobody took in a scene: the default drag dialog, and the object goes back.
    if (m_pCursorObject && nFound > 0 && !(nResult & GESCENEPRESS_STOP_BITS) && !IsRootFrame(pFrame))
    {
        nResult |= EGScenePress_Dialog;
        ShowDialog(nullptr, nullptr, x, y, nullptr, true, true, nullptr);
        DetachCursorObject();
    }
    if (nResult & GESCENEPRESS_ACTED_BITS)
        ResetAutoHintTimer();
    return nResult;
}

bool CGLogicVM::RunFoundPredicate(CGLevelFrame* pWalked, CGLevelObject* pHover, CGPredicate* pPredicate,
                                  CGLevelFrame* pFound, DWORD dwKeys)
{
    // No predicate: nothing runs and false is returned. The hover is set before the run so its
    // handlers see it. pFound is released because the search handed it out held.
    if (!pPredicate)
        return false;
    UpdateHover(pHover, m_fLastPointerX, m_fLastPointerY, dwKeys);
    ExecPredicate(pFound, pPredicate);
    pFound->Release();
    HideHintMarkers(pWalked);
    return true;
}

bool CGLogicVM::RunClickPredicate(CGLevelFrame* pWalked, CGLevelObject* pObject, DWORD dwKeys)
{
    CGLevelFrame* pFound = nullptr;
    CGPredicate* pPredicate = FindClickPredicate(pObject, &pFound);
    return RunFoundPredicate(pWalked, pObject, pPredicate, pFound, dwKeys);
}

bool CGLogicVM::RunPairPredicate(CGLevelFrame* pWalked, CGLevelObject* pDragged, CGLevelObject* pTarget,
                                 DWORD dwKeys)
{
    CGLevelFrame* pFound = nullptr;
    CGPredicate* pPredicate = FindPairPredicate(pDragged, pTarget, &pFound);
    return RunFoundPredicate(pWalked, pTarget, pPredicate, pFound, dwKeys);
}

// The result's bits tell the caller what happened. A consumed mouse down skips the click handling,
// but the sound still plays.
int CGLogicVM::ClickObject(CGLevelFrame* pFrame, CGLevelObject* pObject, float x, float y, DWORD dwKeys)
{
    int nResult = 0;
    const bool blEnabled = IsEnabled(pObject);
    if (blEnabled && Has(pObject, EGLevObjFlag_WantUI))
    {
        LogVerbose(u"Call [%s]->OnMouseLBtnDown( %d, %d )...", pObject->GetName(), Coord(x), Coord(y));
        pObject->OnMouseLBtnDown(x, y, dwKeys);
        nResult = EGScenePress_MouseDown;
        if (pObject->IsClickConsumed())
            nResult |= EGScenePress_Consumed;
    }
    if (!(nResult & EGScenePress_Consumed))
    {
        if (blEnabled && Has(pObject, EGLevObjFlag_Click))
        {
            LogVerbose(u"Object <%s> mouse click, find production ...", pObject->GetName());
            if (RunClickPredicate(pFrame, pObject, dwKeys))
                nResult |= EGScenePress_ClickPredicate;
        }
        else if (blEnabled && Has(pObject, EGLevObjFlag_DragAndDrop))
        {
            UpdateHover(pObject, x, y, dwKeys);
            nResult |= EGScenePress_Attached;
            AttachCursorObject(pObject, pFrame);
            HideHintMarkers(pFrame);
            LogVerbose(u"Object <%s> attach to mouse cursor...", pObject->GetName());
        }
        else if (blEnabled)
            LogVerbose(u"Object <%s> are not available for UI-operations...", pObject->GetName());

        // Shown only when nothing else happened, and the Enable flag is not checked. So a disabled
        // object, or a Click object that found no predicate, still shows its dialog.
        if (Has(pObject, EGLevObjFlag_OnClickShowModalDialog) && nResult == 0)
        {
            UpdateHover(pObject, x, y, dwKeys);
            const CGString strKey = pObject->GetModalDialogKey();
            LogVerbose(u"Object <%s> mouse click, show modal dialog StrID=<%s> ...", pObject->GetName(),
                       strKey.GetText());
            ShowDialog(strKey.GetText(), pObject->GetModalDialogID(), x, y,
                       pObject->GetModalDialogOnCloseVar(), false, true, nullptr);
            nResult = EGScenePress_Dialog;
        }
    }
    PlayClickSound(pObject, pFrame);
    // Enablement is read again after the handlers, which may have changed it.
    if (pObject->GetClickSoundID())
        nResult |= IsEnabled(pObject) ? EGScenePress_EnabledSound : EGScenePress_DisabledSound;
    return nResult;
}

void CGLogicVM::PlayClickSound(CGLevelObject* pObject, CGLevelFrame* pFrame)
{
    const WCHAR* pszSound = pObject->GetClickSoundID();
    if (!pszSound)
        return;
    // Click sounds are sound objects of the root frame named by the sound ID.
    auto* pEvent = new CGSoundEvent();
    pEvent->m_nCmdID = EGSoundEventCmd_Play;
    pEvent->AddressToInventoryObject(pszSound);
    SendEvent(pEvent, pFrame);
    pEvent->Release();
}

int CGLogicVM::DropOnto(CGLevelFrame* pFrame, CGLevelObject* pTarget, float x, float y, DWORD dwKeys)
{
    if (!pTarget || !m_pCursorObject)
        return 0;
    // The dragged object waits in the inventory, unheard by its listeners, while the target decides;
    // held for that only, as the target may let go of it.
    const TGCallHold<CGLevelObject> dragged(m_pCursorObject);
    CGLevelObject* pDragged = dragged.Get();
    // Notices are off only while the object is let go, then back to what they were, so the root
    // frame's listeners do not hear the add.
    const bool blNotify = m_pRootFrame && m_pRootFrame->GetNotify();
    if (m_pRootFrame)
        m_pRootFrame->SetNotify(false);
    LetGoOfCursorObject();
    if (m_pRootFrame)
        m_pRootFrame->SetNotify(blNotify);
    m_blParked = true;

    int nResult = 0;
    if (IsEnabled(pTarget))
    {
        if (Has(pTarget, EGLevObjFlag_WantDropObjects))
        {
            LogVerbose(u"Call [%s]->OnDropObject( <%s>, %d, %d )...", pTarget->GetName(), pDragged->GetName(),
                       Coord(x), Coord(y));
            // The target's answer picks the next step: a click predicate on the target, a pair
            // predicate, or the dragged object staying in the inventory.
            switch (pTarget->OnDropObject(pDragged, x, y, dwKeys))
            {
            case EGLevObjOnDropRet_FindClickPredicate:
                LogVerbose(u"Object <%s>->OnDropObject() => EGLevObjOnDropRet_FindClickPredicate...",
                           pTarget->GetName());
                if (RunClickPredicate(pFrame, pTarget, dwKeys))
                    nResult |= EGScenePress_ClickPredicate;
                break;
            case EGLevObjOnDropRet_FindDragPredicate:
                LogVerbose(u"Object <%s>->OnDropObject() => EGLevObjOnDropRet_FindDragPredicate...",
                           pTarget->GetName());
                if (RunPairPredicate(pFrame, pDragged, pTarget, dwKeys))
                    nResult |= EGScenePress_PairPredicate;
                break;
            case EGLevObjOnDropRet_DropCursorObjectToInventory:
                LogVerbose(u"Object <%s>->OnDropObject() => EGLevObjOnDropRet_DropCursorObjectToInventory...",
                           pTarget->GetName());
                // Nothing is on the cursor now, so this only clears the parked flag and refreshes
                // the shape. The object is then not re-attached below.
                DetachCursorObject();
                break;
            default:
                break;
            }
            // Set after any OnDropObject call, whatever it answered.
            nResult |= EGScenePress_Dropped;
            if (pTarget->IsClickConsumed())
                nResult |= EGScenePress_Consumed;
            UpdateHover(pTarget, x, y, dwKeys);
        }
        // A target may want both the drop and the mouse down; it gets both.
        if (Has(pTarget, EGLevObjFlag_WantUI))
        {
            LogVerbose(u"Call [%s]->OnMouseLBtnDown( %d, %d )...", pTarget->GetName(), Coord(x), Coord(y));
            pTarget->OnMouseLBtnDown(x, y, dwKeys);
            nResult |= EGScenePress_MouseDown;
            if (pTarget->IsClickConsumed())
                nResult |= EGScenePress_Consumed;
            UpdateHover(pTarget, x, y, dwKeys);
        }
        if (!(nResult & EGScenePress_Consumed))
        {
            if (!Has(pTarget, EGLevObjFlag_DragPair))
                LogVerbose(u"Object <%s> can't be a pair for <%s> ...", pTarget->GetName(),
                           pDragged->GetName());
            else if (RunPairPredicate(pFrame, pDragged, pTarget, dwKeys))
                nResult |= EGScenePress_PairPredicate;
        }
    }

    // Nothing took it (or it acts many times): the player keeps dragging. Its leaving the root frame
    // is told as every removal is.
    const bool blPredicateRan = (nResult & (EGScenePress_ClickPredicate | EGScenePress_PairPredicate)) != 0;
    // The object goes back on the cursor only if it is still visible, still parked, and nothing
    // else got attached. A MultiAction object also needs no predicate to have run: for example,
    // after its pair predicate ran it stays on the cursor, while an object without MultiAction
    // stays in the inventory.
    if (Has(pDragged, EGLevObjFlag_Visible) && !m_pCursorObject && m_blParked &&
        (Has(pDragged, EGLevObjFlag_MultiAction) || !blPredicateRan))
        AttachCursorObject(pDragged, m_pRootFrame);
    m_blParked = false;
    // The shape is refreshed only when the drop left nothing on the cursor.
    if (!m_pCursorObject)
        RefreshCursor();
    return nResult;
}

bool CGLogicVM::OnMouseLBtnDown(float x, float y, DWORD dwKeys)
{
    ++m_nSceneInputCounter;
    int nResult = 0;
    // Every input frame is pressed, and the user handler gets the OR of their results.
    ForEachInputFrame([&](CGLevelFrame* pFrame) { nResult |= PressStep(pFrame, x, y, dwKeys); });
    if (m_pUserHandler)
        m_pUserHandler->OnSceneClick(nResult, x, y, dwKeys);
    return nResult != 0;
}

bool CGLogicVM::OnFrameMouseLBtnDown(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys)
{
    // Unlike OnMouseLBtnDown, this does not advance the input counter.
    return PressStep(pFrame, x, y, dwKeys) != 0;
}

// ---- Releases and the right button ----

template <class TNotify>
bool CGLogicVM::ReleaseStep(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys, const WCHAR* pszLog,
                            TNotify notify)
{
    if (!pFrame || !m_blClickLogicOn)
        return false;
    // Held for the call only: a handler it runs may let go of it.
    const auto hit = TGCallHold<CGLevelObject>::Adopt(pFrame->HitTestObjects(x, y, HIT_MASK));
    // Only the top object at HIT_MASK is notified; releases and right presses do no drag handling.
    if (!hit.Get())
        return false;
    LogVerbose(pszLog, hit->GetName(), Coord(x), Coord(y));
    return notify(hit.Get());
}

bool CGLogicVM::OnFrameMouseLBtnUp(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys)
{
    return ReleaseStep(pFrame, x, y, dwKeys, u"Call [%s]->OnMouseLBtnUp( %d, %d )...",
                       [&](CGLevelObject* pHit) { return pHit->OnMouseLBtnUp(x, y, dwKeys); });
}

bool CGLogicVM::OnFrameMouseRBtnDown(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys)
{
    return ReleaseStep(pFrame, x, y, dwKeys, u"Call [%s]->OnMouseRBtnDown( %d, %d )...",
                       [&](CGLevelObject* pHit) { return pHit->OnMouseRBtnDown(x, y, dwKeys); });
}

bool CGLogicVM::OnFrameMouseRBtnUp(CGLevelFrame* pFrame, float x, float y, DWORD dwKeys)
{
    return ReleaseStep(pFrame, x, y, dwKeys, u"Call [%s]->OnMouseRBtnUp( %d, %d )...",
                       [&](CGLevelObject* pHit) { return pHit->OnMouseRBtnUp(x, y, dwKeys); });
}

bool CGLogicVM::OnMouseLBtnUp(float x, float y, DWORD dwKeys)
{
    ++m_nSceneInputCounter;
    bool blAnswer = false;
    ForEachInputFrame([&](CGLevelFrame* pFrame)
                      { blAnswer = OnFrameMouseLBtnUp(pFrame, x, y, dwKeys) || blAnswer; });
    return blAnswer;
}

bool CGLogicVM::OnMouseRBtnDown(float x, float y, DWORD dwKeys)
{
    ++m_nSceneInputCounter;
    bool blAnswer = false;
    ForEachInputFrame([&](CGLevelFrame* pFrame)
                      { blAnswer = OnFrameMouseRBtnDown(pFrame, x, y, dwKeys) || blAnswer; });
    // A right press also puts the object on the cursor back in the inventory, after the frames
    // have handled the press. The answer is true if anything was detached.
    return DetachCursorObject() || blAnswer;
}

bool CGLogicVM::OnMouseRBtnUp(float x, float y, DWORD dwKeys)
{
    ++m_nSceneInputCounter;
    bool blAnswer = false;
    ForEachInputFrame([&](CGLevelFrame* pFrame)
                      { blAnswer = OnFrameMouseRBtnUp(pFrame, x, y, dwKeys) || blAnswer; });
    return blAnswer;
}

} // namespace GE20
