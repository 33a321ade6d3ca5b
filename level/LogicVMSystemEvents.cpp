// The logic VM's execution of events addressed to the system: the dispatch by event kind, the
// commands, deleting objects, the target strings and the predicate rule changes.

#include "level/CmdEvent.h"
#include "level/CmdListener.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LogicVM.h"
#include "level/Predicate.h"
#include "level/RuleEvents.h"
#include "level/TargetString.h"
#include "level/UserHandler.h"
#include "platform/WinText.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// A press position of "SendMouseLBtnDown": the text as a float, -1000 when it is empty or no number.
float PressCoordinate(const CGString& strText)
{
    constexpr float NONE = -1000.0f;
    if (strText.IsEmpty())
        return NONE;
    float f = 0.0f;
    return swscanf(strText.GetText(), u"%f", &f) == 1 ? f : NONE;
}

} // namespace

// Returns false at once on a null frame or event; otherwise the answer is whatever the method
// chosen by the event kind returns, and kinds not listed here give false.
bool CGLogicVM::ExecSystemEvent(CGLevelFrame* pFrame, CGEvent* pEvent)
{
    if (!pFrame || !pEvent)
        return false;
    // The particle and clone executions load through the renderer.
    CGERenderer* pRenderer = pFrame->GetRenderer();
    // Falls back to the root frame's renderer when this frame has none; the reference obtained
    // either way is released before returning.
    if (!pRenderer && m_pRootFrame)
        pRenderer = m_pRootFrame->GetRenderer();
    // Held: an execution may close the frame or change the active one.
    pFrame->AddRef();
    pEvent->AddRef();

    bool blAnswer = false;
    switch (pEvent->GetEventID())
    {
    case EGEventID_Cmd:
        blAnswer = ExecCmdEvent(pFrame, static_cast<CGCmdEvent*>(pEvent));
        break;
    case EGEventID_CreatePSLO:
        blAnswer = ExecCreatePSLOEvent(pFrame, pEvent, pRenderer);
        break;
    case EGEventID_CloneTemplateLO:
        blAnswer = ExecCloneTemplateLOEvent(pFrame, pEvent, pRenderer);
        break;
    case EGEventID_ReplaceLO:
        // For these four kinds the event is marked processed here, whatever the call answers; the
        // other kinds leave that to the method they call.
        blAnswer = ExecReplaceLOEvent(pEvent, this);
        pEvent->SetProcessed(true);
        break;
    case EGEventID_AddToInventory:
        blAnswer = ExecAddToInventoryEvent(this, pEvent);
        pEvent->SetProcessed(true);
        break;
    case EGEventID_AutoReplaceLO:
        blAnswer = ExecAutoReplaceLOEvent(this, pEvent);
        pEvent->SetProcessed(true);
        break;
    case EGEventID_AutoAddToInventory:
        blAnswer = ExecAutoAddToInventoryEvent(this, pEvent);
        pEvent->SetProcessed(true);
        break;
    case EGEventID_ShowDialog:
        blAnswer = ExecShowDialogEvent(pFrame, pEvent);
        break;
    case EGEventID_SetHintRule:
    case EGEventID_RuleParams:
    case EGEventID_ISpy:
        // Rule events are applied only when the frame's class is exactly CGLevelFrame, so any
        // other frame class answers false.
        if (pFrame->GetCLSID() == CGLevelFrame::CLSID)
            blAnswer = ExecRuleEvent(pEvent, pFrame);
        break;
    default:
        break;
    }

    pEvent->Release();
    pFrame->Release();
    if (pRenderer)
        pRenderer->Release();
    return blAnswer;
}

// ---- Commands ----

bool CGLogicVM::ExecCmdEvent(CGLevelFrame* pFrame, CGCmdEvent* pEvent)
{
    // The event's name is used only to label the log lines below.
    const WCHAR* pszName = pEvent->m_strEventName.GetText();
    // The answer is true for the cursor, level-complete, drop and set-active-frame commands, the
    // target commands' own result for targets, and false for every other command, including those
    // that did their work.
    switch (pEvent->m_nCmdID)
    {
    case EGCEC_SetActiveFrame:
        return ExecSetActiveFrame(pEvent);
    case EGCEC_SelectMouseCursor:
        LogVerbose(u"\t\tExecSystemEvent( <%s>, CmdEvent, SetMouseCursor ) CursorID = <%s>...", pszName,
                   pEvent->m_strLOID.GetText());
        // The cursor is chosen on the root frame, whichever frame the event came from.
        if (m_pRootFrame)
            m_pRootFrame->SelectMouseCursorStr(pEvent->m_strLOID);
        pEvent->SetProcessed(true);
        return true;
    case EGCEC_DeleteObject:
        return ExecDeleteObjectEvent(pFrame, pEvent);
    case EGCEC_LevelComplete:
        LogVerbose(
            u"\t\tExecSystemEvent( <%s> ) info: EGCEC_LevelComplete event, redirected to client code part...",
            pszName);
        if (m_pUserHandler)
            m_pUserHandler->OnLevelEvent(pEvent);
        pEvent->SetProcessed(true);
        return true;
    case EGCEC_DropDraggedObjectToInventory:
        LogVerbose(u"\t\tExecSystemEvent( <%s> ) info: EGCEC_DropDraggedObjectToInventory event...", pszName);
        DetachCursorObject();
        pEvent->SetProcessed(true);
        return true;
    case EGCEC_AddTarget:
    case EGCEC_DelTarget:
    {
        const bool blAdd = pEvent->m_nCmdID == EGCEC_AddTarget;
        LogVerbose(blAdd ? u"\t\tExecSystemEvent( <%s> ) info: AddTarget( <%s> ) "
                         : u"\t\tExecSystemEvent( <%s> ) info: DelTarget( <%s> ) ",
                   pszName, pEvent->m_strLOID.GetText());
        // The event is marked processed before the target list changes, so a false answer from
        // ExecAddTarget or ExecDelTarget still leaves it processed.
        pEvent->SetProcessed(true);
        return blAdd ? ExecAddTarget(pEvent) : ExecDelTarget(pEvent);
    }
    case EGCEC_DisableUILogic:
    case EGCEC_EnableUILogic:
        // One flag serves both commands: Enable sets it to true and Disable sets it to false.
        m_blClickLogicOn = pEvent->m_nCmdID == EGCEC_EnableUILogic;
        LogVerbose(m_blClickLogicOn ? u"\t\tExecSystemEvent( <%s> ) info: EnableUILogic"
                                    : u"\t\tExecSystemEvent( <%s> ) info: DisableUILogic",
                   pszName);
        pEvent->SetProcessed(true);
        return false;
    case EGCEC_SendMouseLBtnDown:
        LogVerbose(u"\t\tExecSystemEvent( <%s> ) info: SendMouseLBtnDown", pszName);
        pEvent->SetProcessed(true);
        // The press uses Arg1 as x and Arg2 as y. For example, Arg1 "12.5" and an empty Arg2 give
        // a press at (12.5, -1000).
        OnMouseLBtnDown(PressCoordinate(pEvent->m_strArg1), PressCoordinate(pEvent->m_strArg2), 0);
        return false;
    case EGCEC_Hint:
        LogVerbose(u"\t\tExecSystemEvent( <%s> ) info: DoHint", pszName);
        pEvent->SetProcessed(true);
        DoHint();
        return false;
    case EGCEC_CloseAllModalDialogs:
        LogVerbose(u"\t\tExecSystemEvent( <%s> ) info: CloseAllModalDialogs", pszName);
        // Modal balloons are closed in both the active frame and the root frame, since either may
        // hold one.
        if (m_pActiveFrame)
            m_pActiveFrame->CloseAllModalBalloons();
        if (m_pRootFrame)
            m_pRootFrame->CloseAllModalBalloons();
        pEvent->SetProcessed(true);
        return false;
    case EGCEC_SetTextHint:
        if (m_pRootFrame)
            m_pRootFrame->SetTextHint(pEvent->m_strArg1.GetText());
        pEvent->SetProcessed(true);
        return false;
    case EGCEC_UpdateInventory:
        // Left unprocessed: the client hears of it as well.
        UpdateInventory();
        return false;
    case EGCEC_SetCursorObjectFromInventory:
    case EGCEC_SetCursorObjectFromActiveFrm:
    {
        // Taking an object from the inventory reads the root frame; the other command reads the
        // active frame.
        CGLevelFrame* pFrom =
            pEvent->m_nCmdID == EGCEC_SetCursorObjectFromInventory ? m_pRootFrame : m_pActiveFrame;
        if (pFrom)
        {
            // The frame is held while it is searched and the object is attached.
            pFrom->AddRef();
            if (CGLevelObject* pObject = pFrom->FindObject(pEvent->m_strArg1.GetText()))
            {
                // FindObject hands back a held reference; it is released once AttachCursorObject
                // has been given the object and the frame it came from.
                AttachCursorObject(pObject, pFrom);
                pObject->Release();
            }
            pFrom->Release();
        }
        pEvent->SetProcessed(true);
        return false;
    }
    default:
        return false;
    }
}

// Returns false only when there is no level. Otherwise it answers true and marks the event
// processed, whether or not the switch succeeds.
bool CGLogicVM::ExecSetActiveFrame(CGCmdEvent* pEvent)
{
    CGLevel* pLevel = GetLevel();
    if (!pLevel)
        return false;
    // Hint markers are hidden on the root and current active frames before the switch, while
    // m_pActiveFrame still names the frame being left.
    HideHintMarkers(m_pRootFrame);
    HideHintMarkers(m_pActiveFrame);
    if (pLevel->SetActiveFrameByPath(pEvent->m_strFrameID.GetText()))
    {
        LogVerbose(u"\t\tExecSystemEvent( <%s>, CmdEvent, SetActiveFrame ) succeded: Active frame = <%s>...",
                   pEvent->m_strEventName.GetText(), pEvent->m_strFrameID.GetText());
        // The lock is shown only outside advanced mode, and only when the newly active frame
        // carries the Locked flag.
        if (!m_blAdvancedMode && m_pActiveFrame && (m_pActiveFrame->m_nFlags & EGLevFrameFlag_Locked))
            m_pActiveFrame->ShowLock();
    }
    else
        LogVerbose(u"\t\tExecSystemEvent( <%s>, CmdEvent, SetActiveFrame ) FAILED: Can't set active frame to "
                   u"<%s>...",
                   pEvent->m_strEventName.GetText(), pEvent->m_strFrameID.GetText());
    // Root-frame listeners are told of a change even when setting the frame failed.
    if (m_pRootFrame)
        m_pRootFrame->NotifyListeners(EGFrameCmd_ActiveFrameChanged, nullptr);
    pLevel->Release();
    pEvent->SetProcessed(true);
    return true;
}

// ---- Deleting objects ----

bool CGLogicVM::ExecDeleteObjectEvent(CGLevelFrame* pFrame, CGEvent* pEvent)
{
    if (!pFrame || !pEvent)
        return false;
    const WCHAR* pszName = pEvent->m_strEventName.GetText();
    CGLevelFrame* pFrom = nullptr;
    // The frame address picks the frame to delete from. Current and System both use the event's
    // own frame, Inventory uses the root frame, and any other address leaves pFrom null, so
    // nothing is deleted.
    switch (pEvent->m_nFrameAddr)
    {
    case EGEventFrameAddr_ToCurrent:
    case EGEventFrameAddr_ToSystem:
        pFrom = GERef_Get(pFrame);
        break;
    case EGEventFrameAddr_ToParent:
        pFrom = GERef_Get(pFrame->GetParentFrame());
        if (!pFrom)
        {
            LogVerbose(u"\t\tExecDeleteObjectEvent( <%s> ) FAILED: Parent frame of <%s> is not found...\n",
                       pszName, PathOf(pFrame).GetText());
            return false;
        }
        break;
    case EGEventFrameAddr_ToFramePath:
        // FindFrameByPath's result is released at the end like the other cases, so it is taken to
        // be a held reference.
        pFrom = m_pRootFrame ? m_pRootFrame->FindFrameByPath(pEvent->m_strFrameID.GetText()) : nullptr;
        if (!pFrom)
        {
            LogVerbose(u"\t\tExecDeleteObjectEvent( <%s> ) FAILED: Can't find frame <%s>...\n", pszName,
                       pEvent->m_strFrameID.GetText());
            return false;
        }
        break;
    case EGEventFrameAddr_ToInventory:
        pFrom = GERef_Get(m_pRootFrame);
        break;
    default:
        break;
    }
    if (!pFrom)
        return false;
    // The single LOID is deleted first, then each ID in the list. The call comes before "||
    // blAnswer" so that every deletion runs even after one has succeeded. The answer is true if
    // any removal succeeded; for example, a missing LOID and two found list entries give true.
    bool blAnswer = ExecDeleteObjectEventLOID(pFrom, pEvent, pEvent->m_strLOID.GetText());
    // A copy: the removals may send events that change the list.
    CGStringArray arrIDs;
    GELevel_AppendStrings(arrIDs, pEvent->m_arrStrLOIDS);
    for (const CGString* pID : arrIDs)
        blAnswer = ExecDeleteObjectEventLOID(pFrom, pEvent, pID->GetText()) || blAnswer;
    pFrom->Release();
    return blAnswer;
}

// The event is marked processed only when the object is found, whether or not the removal then
// succeeds.
bool CGLogicVM::ExecDeleteObjectEventLOID(CGLevelFrame* pFrame, CGEvent* pEvent, const WCHAR* pszObjectID)
{
    if (!pFrame || !pEvent || !pszObjectID)
        return false;
    const WCHAR* pszName = pEvent->m_strEventName.GetText();
    CGLevelObject* pObject = pFrame->FindObject(pszObjectID);
    if (!pObject)
    {
        LogVerbose(u"\t\tExecDeleteObjectEventLOID( <%s> ) FAILED: Object <%s> not found in frame <%s>...\n",
                   pszName, pszObjectID, PathOf(pFrame).GetText());
        return false;
    }
    // The reference from FindObject is released after the removal, so the object stays valid
    // through RemoveObject.
    const bool blRemoved = pFrame->RemoveObject(pObject);
    pObject->Release();
    pEvent->SetProcessed(true);
    LogVerbose(
        blRemoved
            ? u"\t\tExecDeleteObjectEventLOID( <%s> ) succeded: Object <%s> was deleted from frame <%s>...\n"
            : u"\t\tExecDeleteObjectEventLOID( <%s> ) FAILED: Can't delete object <%s> from frame <%s>...\n",
        pszName, pszObjectID, PathOf(pFrame).GetText());
    return blRemoved;
}

// ---- Target strings ----

bool CGLogicVM::ExecAddTarget(CGEvent* pEvent)
{
    // A null event skips GetLevel, so there is no level reference to release.
    CGLevel* pLevel = pEvent ? GetLevel() : nullptr;
    if (!pLevel)
        return false;
    // An ID already listed is left as it is, so repeated AddTarget commands never duplicate a
    // target.
    if (CGTargetString* pExisting = pLevel->FindTargetByID(pEvent->m_strLOID.GetText()))
        pExisting->Release();
    else
    {
        auto* pTarget = new CGTargetString();
        pTarget->m_strID = pEvent->m_strLOID;
        // The shown text is the level's translation of the ID itself.
        pTarget->m_strText.Assign(pLevel->TranslateString(pEvent->m_strLOID.GetText()));
        pLevel->AddTarget(pTarget, true);
        // The level is handed the target first, then this method's own reference is released.
        pTarget->Release();
    }
    pLevel->Release();
    return true;
}

bool CGLogicVM::ExecDelTarget(CGEvent* pEvent)
{
    CGLevel* pLevel = pEvent ? GetLevel() : nullptr;
    if (!pLevel)
        return false;
    // An ID with no target is quietly ignored; the answer is still true.
    if (CGTargetString* pTarget = pLevel->FindTargetByID(pEvent->m_strLOID.GetText()))
    {
        pLevel->RemoveTarget(pTarget);
        pTarget->Release();
    }
    pLevel->Release();
    return true;
}

// ---- Predicate rule changes ----

bool CGLogicVM::ExecRuleEvent(CGEvent* pEvent, CGLevelFrame* pFrame)
{
    if (!pEvent || !pFrame)
        return false;
    const int nKind = pEvent->GetEventID();
    // Any other kind is turned away here, because the casts in the lambda below depend on it.
    if (nKind != EGEventID_SetHintRule && nKind != EGEventID_RuleParams && nKind != EGEventID_ISpy)
        return false;
    // Applies the event to one predicate of this frame by name; a name with no predicate is
    // skipped without a log line.
    auto change = [&](const WCHAR* pszPredicate)
    {
        CGPredicate* pPredicate = pFrame->FindPredicate(pszPredicate);
        if (!pPredicate)
            return;
        if (nKind == EGEventID_SetHintRule)
            pPredicate->SetHintable(static_cast<CGSetHintRuleEvent*>(pEvent)->m_blValue);
        else if (nKind == EGEventID_RuleParams)
        {
            const auto* pRule = static_cast<CGRuleParamsEvent*>(pEvent);
            pPredicate->ChangeFlags(pRule->m_nOff, pRule->m_nOn);
        }
        else
            pPredicate->OnISpyEvent(this, pEvent);
    };
    // The LOID is changed first, then each name in a copy of the list, the same order that object
    // deletion follows.
    change(pEvent->m_strLOID.GetText());
    CGStringArray arrIDs;
    GELevel_AppendStrings(arrIDs, pEvent->m_arrStrLOIDS);
    for (const CGString* pID : arrIDs)
        change(pID->GetText());
    pEvent->SetProcessed(true);
    return true;
}

} // namespace GE20
