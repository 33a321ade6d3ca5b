// The logic VM's predicate searches and the run of a predicate: consume the left-hand letters, produce
// the right-hand ones, send the events.

#include "core/WorkBudget.h"
#include "gui/GUIMessage.h"
#include "level/Event.h"
#include "level/LevelFrame.h"
#include "level/LogicVM.h"
#include "level/LogicVariable.h"
#include "level/UserHandler.h"

namespace GE20
{

namespace
{

// A letter bound to a variable sets it false, and a letter bound to an object clears its actual
// flags. An unbound letter changes nothing.
void Consume(CGLogicVM& vm, CGLetter& letter)
{
    if (CGBasicLogicVariable* pVariable = letter.GetBoundVariable())
    {
        vm.LogVerbose(u"\tExec left: variable [%s]->SetValue( FALSE )...", pVariable->m_strName.GetText());
        pVariable->SetValue(false);
    }
    else if (CGLevelObject* pObject = letter.GetBoundObject())
    {
        vm.LogVerbose(u"\tExec left: object [%s]->SetActual( FALSE )...", pObject->GetName());
        pObject->ChangeFlags(0, GELEVOBJ_ACTUAL_FLAGS);
    }
}

// Produces a right-hand letter: the left-hand letter of its name when there is one (still bound),
// else the letter itself resolved in the frame; a simple letter found nowhere becomes a true variable
// of the frame.
void Produce(CGLogicVM& vm, CGLevelFrame& frame, CGPredicate& predicate, CGLetter& right)
{
    // A right letter named like a left letter reuses that letter's binding. So in "A -> A" the
    // very object matched on the left is set actual again, after Consume cleared it.
    CGLetter* pUsed = predicate.FindLeftLetterMatching(right.GetName());
    if (!pUsed)
    {
        right.Resolve(&frame, EGLetterMask_Any, false);
        pUsed = &right;
    }
    if (CGBasicLogicVariable* pVariable = pUsed->GetBoundVariable())
    {
        vm.LogVerbose(u"\tExec right: variable [%s]->SetValue( TRUE )...", pVariable->m_strName.GetText());
        // m_blNot inverts the result: a negated right letter sets its variable false or clears its
        // object's actual flags, as Consume does.
        pVariable->SetValue(!pUsed->m_blNot);
    }
    else if (CGLevelObject* pObject = pUsed->GetBoundObject())
    {
        if (pUsed->m_blNot)
            pObject->ChangeFlags(0, GELEVOBJ_ACTUAL_FLAGS);
        else
        {
            vm.LogVerbose(u"\tExec right: object [%s]->SetActual( TRUE )...", pObject->GetName());
            pObject->ChangeFlags(GELEVOBJ_ACTUAL_FLAGS, 0);
        }
    }
    else if (right.GetKind() == EGLetterKind_Simple && right.GetName())
    {
        vm.LogVerbose(u"\tExec right: letter <%s> is not found, => add to frame as logic var <%s>...",
                      frame.m_strName.GetText(), right.GetName());
        // The variable's own reference from new is dropped right after AddVariable.
        auto* pVariable = new CGLogicVariable();
        pVariable->m_strName.Assign(right.GetName());
        pVariable->SetValue(true);
        frame.AddVariable(pVariable);
        pVariable->Release();
    }
    else
        vm.LogVerbose(
            u"\tExec right: letter <%s> is not found, => CAN'T ADD to frame as logic var <%s>, because "
            u"the letter is not simple ...",
            frame.m_strName.GetText(), right.GetName());
}

} // namespace

// Frames are walked from the active one up through its parents, so the innermost frame's first
// passing predicate wins. On a match the frame is returned through ppFrame with an added
// reference, which the caller releases. The predicate is not held. With no match ppFrame is left
// untouched, so callers start it at null.
template <class TTest> CGPredicate* CGLogicVM::FindPredicateIf(CGLevelFrame** ppFrame, TTest test)
{
    for (CGLevelFrame* pFrame = m_pActiveFrame; pFrame; pFrame = pFrame->GetParentFrame())
    {
        // The work counted is the frame's whole predicate count, even when the search stops early
        // in it.
        CGWorkMeter::Count(pFrame->GetPredicateCount());
        for (int i = 0; i < pFrame->GetPredicateCount(); ++i)
        {
            CGPredicate* pPredicate = pFrame->GetPredicate(i);
            if (!test(*pFrame, *pPredicate))
                continue;
            if (ppFrame)
                *ppFrame = GERef_Get(pFrame);
            return pPredicate;
        }
    }
    return nullptr;
}

CGPredicate* CGLogicVM::FindAutoPredicate(CGLevelFrame** ppFrame)
{
    return FindPredicateIf(ppFrame, [](CGLevelFrame& frame, CGPredicate& predicate)
                           { return predicate.TryBindForAuto(&frame); });
}

CGPredicate* CGLogicVM::FindHintPredicate(CGLevelFrame** ppFrame)
{
    return FindPredicateIf(ppFrame, [](CGLevelFrame& frame, CGPredicate& predicate)
                           { return predicate.TryBindForHint(&frame); });
}

CGPredicate* CGLogicVM::FindClickPredicate(CGLevelObject* pObject, CGLevelFrame** ppFrame)
{
    if (!pObject)
        return nullptr;
    for (CGLevelFrame* pFrame = m_pActiveFrame; pFrame; pFrame = pFrame->GetParentFrame())
        if (CGPredicate* pPredicate = pFrame->FindClickPredicate(pObject))
        {
            if (ppFrame)
                *ppFrame = GERef_Get(pFrame);
            return pPredicate;
        }
    return nullptr;
}

CGPredicate* CGLogicVM::FindPairPredicate(CGLevelObject* pDragged, CGLevelObject* pTarget,
                                          CGLevelFrame** ppFrame)
{
    // A drag onto itself never finds a pair predicate. Without an active frame the search does not
    // start.
    if (!pDragged || !pTarget || pDragged == pTarget || !m_pActiveFrame)
        return nullptr;
    for (CGLevelFrame* pFrame = m_pActiveFrame; pFrame; pFrame = pFrame->GetParentFrame())
        if (CGPredicate* pPredicate = pFrame->FindPairPredicate(pDragged, pTarget))
        {
            if (ppFrame)
                *ppFrame = GERef_Get(pFrame);
            return pPredicate;
        }
    return nullptr;
}

// Returns false with nothing changed when the predicate is disabled or a left letter cannot be
// bound. Otherwise it consumes all left letters before producing any right one, sends the events,
// tells the user handler, unbinds, and disables a Once predicate after that one run.
bool CGLogicVM::ExecPredicate(CGLevelFrame* pFrame, CGPredicate* pPredicate)
{
    if (!pFrame || !pPredicate || !pPredicate->IsEnabled())
        return false;
    const WCHAR* pszName = pPredicate->m_strName.GetText();
    LogVerbose(u"\nExecPredicate( <%s> ) started...", pszName);
    // Every left-hand letter is bound before any is consumed: a predicate that cannot run changes
    // nothing.
    for (CGLetter* pLetter : pPredicate->GetLeftLetters())
    {
        if (pLetter->IsBound() || pLetter->Resolve(pFrame, EGLetterMask_Auto, true))
            continue;
        // Undoes the bindings that this loop or an earlier search made, so a failed run leaves the
        // letters unbound.
        pPredicate->UnbindAll();
        Log(u"\tError: Cant resolve left-part letter <%s>...", pLetter->GetName());
        return false;
    }
    // Held: the events sent may change the frame.
    pFrame->AddRef();
    for (CGLetter* pLetter : pPredicate->GetLeftLetters())
        Consume(*this, *pLetter);
    for (CGLetter* pLetter : pPredicate->GetRightLetters())
        Produce(*this, *pFrame, *pPredicate, *pLetter);

    LogVerbose(u"\tSend events:");
    // The list as it stands, each event held: the events sent may change it.
    CGEventList events;
    events.AppendAllRef(pPredicate->m_arrEvents);
    for (CGEvent* pEvent : events)
    {
        // Here the event's LOID names a letter rather than an object: left letters are searched
        // first, then right ones. The event goes to the object bound to that letter. A found
        // letter bound to a variable gets nothing and logs nothing.
        if (pEvent->m_nEventHandler == EGEventHandler_ToLOID && pEvent->m_blLOIDVariable)
        {
            const WCHAR* pszLOID = GEGUI_TextOrNull(pEvent->m_strLOID);
            CGLetter* pLetter = pPredicate->FindLeftLetterByName(pszLOID);
            if (!pLetter)
                pLetter = pPredicate->FindRightLetterByName(pszLOID);
            if (pLetter && pLetter->GetBoundObject())
                SendEventToLetterObject(pEvent, pLetter->GetBoundObject());
            else if (!pLetter && pszLOID)
                Log(u"\tSend events error: Cant resolve letter for event variable <%s>...", pszLOID);
            else if (!pLetter)
                Log(u"\tSend events error: Cant resolve letter for event variable...");
        }
        else
            SendEvent(pEvent, pFrame);
    }
    if (m_pUserHandler)
        m_pUserHandler->OnPredicateExecuted(pPredicate);
    pPredicate->UnbindAll();
    // Only a run that got this far disables a Once predicate; a failed bind leaves it enabled.
    if (pPredicate->m_nFlags & EGPredicateFlag_Once)
        pPredicate->SetEnabled(false);
    LogVerbose(u"ExecPredicate( <%s> ) ended...\n", pszName);
    // Balances the AddRef taken before the letters were consumed.
    pFrame->Release();
    return true;
}

} // namespace GE20
