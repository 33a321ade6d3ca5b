/*
 * Builds the logic of a sample level: events routed to the system, predicates added to a frame,
 * and flag and cursor settings on objects found by name. Rule, AutoRule and Passage all go through
 * AddPredicate and differ only in the flags they pass and in whether the left-hand letters carry a
 * hint. Failures such as a missing object or a refused property are folded into the CLevelBuilder
 * passed in, so a bad step makes the level's save fail instead of stopping the build.
 */
#include "LevelRules.h"

#include "LevelBuilder.h"
#include "level/Event.h"

namespace contentbuild
{

using namespace GE20;

namespace
{

// Only left-hand letters get blHint; right-hand letters keep whatever they had. Letters and events
// are attached in the order given. The returned pointer is the one handed to the frame, and
// nothing here releases it.
CGPredicate* AddPredicate(CGLevelFrame* pFrame, const char16_t* pszName, int nFlags, bool blHint,
                          std::initializer_list<CGLetter*> left, std::initializer_list<CGLetter*> right,
                          std::initializer_list<CGEvent*> events)
{
    auto* pPredicate = new CGPredicate();
    pPredicate->m_strName.Assign(pszName);
    pPredicate->m_nFlags = nFlags;
    for (CGLetter* pLetter : left)
    {
        pLetter->m_blHint = blHint;
        pPredicate->AddLeftLetter(pLetter);
    }
    for (CGLetter* pLetter : right)
        pPredicate->AddRightLetter(pLetter);
    for (CGEvent* pEvent : events)
        pPredicate->m_arrEvents.Append(pEvent);
    pFrame->AddPredicate(pPredicate);
    return pPredicate;
}

} // namespace

CGCmdEvent* SystemCommand(int nCmdID, const char16_t* pszName, const char16_t* pszLOID)
{
    // The name, frame address and handler are set by Routed, so every system command goes to the
    // system for both addressing and handling.
    auto* pEvent =
        Routed(new CGCmdEvent(nCmdID), pszName, EGEventFrameAddr_ToSystem, EGEventHandler_ToSystem);
    if (pszLOID)
        pEvent->m_strLOID.Assign(pszLOID);
    return pEvent;
}

CGCmdEvent* GoTo(const char16_t* pszPath)
{
    // The frame path is stored on the command itself, not on its target ID.
    CGCmdEvent* pEvent = SystemCommand(EGCEC_SetActiveFrame, u"go");
    pEvent->m_strFrameID.Assign(pszPath);
    return pEvent;
}

CGCmdEvent* LevelComplete()
{
    return SystemCommand(EGCEC_LevelComplete, u"level complete");
}

CGAutoReplaceLOEvent* ISpyFlight(const char16_t* pszLOID, const char16_t* pszListID, bool blLetter)
{
    auto* pFlight =
        Routed(new CGAutoReplaceLOEvent(), u"item found", EGEventFrameAddr_ToSystem, EGEventHandler_ToLOID);
    // With blLetter, pszLOID is taken as a letter's name instead of an object's ID.
    pFlight->m_blLOIDVariable = blLetter;
    pFlight->m_strLOID.Assign(pszLOID);
    pFlight->m_blCutPrefix = false;
    pFlight->m_strReplacedLOIDSuff.Assign(u"_i");
    pFlight->m_strISpyListContainerID.Assign(pszListID);
    return pFlight;
}

CGPredicate* Rule(CGLevelFrame* pFrame, const char16_t* pszName, std::initializer_list<CGLetter*> left,
                  std::initializer_list<CGLetter*> right, std::initializer_list<CGEvent*> events)
{
    return AddPredicate(pFrame, pszName, EGPredicateFlag_Enabled | EGPredicateFlag_Hint, true, left, right,
                        events);
}

CGPredicate* AutoRule(CGLevelFrame* pFrame, const char16_t* pszName, std::initializer_list<CGLetter*> left,
                      std::initializer_list<CGLetter*> right, std::initializer_list<CGEvent*> events)
{
    return AddPredicate(pFrame, pszName, EGPredicateFlag_Enabled | EGPredicateFlag_Once, false, left, right,
                        events);
}

void Passage(CGLevelFrame* pFrame, const char16_t* pszArea, const char16_t* pszRule, const char16_t* pszPath,
             bool blHint)
{
    const int nFlags = blHint ? EGPredicateFlag_Enabled | EGPredicateFlag_Hint : EGPredicateFlag_Enabled;
    // The same area appears on both sides as two separate letters, so the area still holds after
    // the rule fires and the passage can be clicked again.
    AddPredicate(pFrame, pszRule, nFlags, blHint, {NewLetter(pszArea)}, {NewLetter(pszArea)},
                 {GoTo(pszPath)});
}

void SetFlags(CLevelBuilder& b, CGLevelFrame* pFrame, const char16_t* pszName, DWORD dwFlags)
{
    CGLevelObject* pObject = pFrame->FindObject(pszName);
    // A missing name fails the build through Require instead of returning an error to the caller.
    if (!pObject)
    {
        b.Require(false);
        return;
    }
    // The available flags are the chosen ones plus the defaults, so the object can hold exactly
    // dwFlags.
    b.Check(CPropertySet(*pObject)
                .Int(u"m_nAvailableFlags", static_cast<int>(dwFlags | GELEVOBJ_DEFAULT_AVAILABLE))
                .Int(u"m_nFlags", static_cast<int>(dwFlags)));
    // FindObject's reference is released only on the found path; the null path returned above.
    pObject->Release();
}

void SetHoverCursor(CLevelBuilder& b, CGLevelObject* pObject, const char16_t* pszCursor)
{
    if (!pObject)
    {
        b.Require(false);
        return;
    }
    // ChangeMouseCursor is ORed into the object's current flags rather than replacing them, so
    // flags set earlier, for example by SetFlags, survive. This overload does not release the
    // object.
    b.Check(CPropertySet(*pObject)
                .Int(u"m_nAvailableFlags",
                     static_cast<int>(pObject->m_nAvailableFlags | EGLevObjFlag_ChangeMouseCursor))
                .Int(u"m_nFlags", static_cast<int>(pObject->m_nFlags | EGLevObjFlag_ChangeMouseCursor))
                .String(u"m_strMouseCur", pszCursor));
}

void SetHoverCursor(CLevelBuilder& b, CGLevelFrame* pFrame, const char16_t* pszName,
                    const char16_t* pszCursor)
{
    CGLevelObject* pObject = pFrame->FindObject(pszName);
    SetHoverCursor(b, pObject, pszCursor);
    // Released after the other overload has used it; a null result was already reported there.
    if (pObject)
        pObject->Release();
}

} // namespace contentbuild
