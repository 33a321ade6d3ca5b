#pragma once
// The logic a sample level is played by, built as an editor builds it: click rules whose objects a
// hint points at, automatic rules that run once, and the events they send (going to a frame, the
// level's end, targets added and removed, flights into the I-spy list).

#include <initializer_list>

#include "level/CmdEvent.h"
#include "level/Letter.h"
#include "level/LevelFrame.h"
#include "level/Predicate.h"
#include "level/ReplaceLOEvent.h"

namespace contentbuild
{

class CLevelBuilder;

// The event with its name and routing.
template <class TEvent> TEvent* Routed(TEvent* pEvent, const char16_t* pszName, int nFrameAddr, int nHandler)
{
    pEvent->m_strEventName.Assign(pszName);
    pEvent->m_nFrameAddr = nFrameAddr;
    pEvent->m_nEventHandler = nHandler;
    return pEvent;
}

// A command for the system; pszLOID names what it acts on (a target's string ID), when it needs one.
GE20::CGCmdEvent* SystemCommand(int nCmdID, const char16_t* pszName, const char16_t* pszLOID = nullptr);
// Makes the frame at the path the active one.
GE20::CGCmdEvent* GoTo(const char16_t* pszPath);
// The level is solved: the game moves on to its next step.
GE20::CGCmdEvent* LevelComplete();
// The object named pszLOID (or, with blLetter, the object bound to the letter of that name) flies to
// its entry "<stem>_i" in the I-spy list container.
GE20::CGAutoReplaceLOEvent* ISpyFlight(const char16_t* pszLOID, const char16_t* pszListID, bool blLetter);

// A rule the player sets off by a click or a drop, which a hint may point at (the objects of its
// left-hand letters). The predicate, owned by the frame.
GE20::CGPredicate* Rule(GE20::CGLevelFrame* pFrame, const char16_t* pszName,
                        std::initializer_list<GE20::CGLetter*> left,
                        std::initializer_list<GE20::CGLetter*> right,
                        std::initializer_list<GE20::CGEvent*> events);
// A rule the logic runs by itself, once, as soon as its left-hand letters hold.
GE20::CGPredicate* AutoRule(GE20::CGLevelFrame* pFrame, const char16_t* pszName,
                            std::initializer_list<GE20::CGLetter*> left,
                            std::initializer_list<GE20::CGLetter*> right,
                            std::initializer_list<GE20::CGEvent*> events);
// A clickable place that stays clickable and leads to another frame; a hint may point at it unless
// blHint is false.
void Passage(GE20::CGLevelFrame* pFrame, const char16_t* pszArea, const char16_t* pszRule,
             const char16_t* pszPath, bool blHint = true);

// Sets the object's logic flags (and makes them available); a missing object fails the build.
void SetFlags(CLevelBuilder& b, GE20::CGLevelFrame* pFrame, const char16_t* pszName, DWORD dwFlags);

// The cursor (an id of the cursor table) the pointer shows over the object while it is enabled:
// "ChangeMouseCursor" joins its flags. A missing object fails the build.
void SetHoverCursor(CLevelBuilder& b, GE20::CGLevelObject* pObject, const char16_t* pszCursor);
void SetHoverCursor(CLevelBuilder& b, GE20::CGLevelFrame* pFrame, const char16_t* pszName,
                    const char16_t* pszCursor);

} // namespace contentbuild
