#pragma once
// The events that drive the command-driven games, for fixtures that are not mini-game fixtures: a
// command and a command string, each with one reference for the caller, and a sender that answers
// whether the object marked the event processed.

#include "Held.h"
#include "level/CmdEvent.h"
#include "level/CmdStringEvent.h"
#include "level/LevelObject.h"

namespace MiniGameTest
{

inline GE20::CGEvent* NewCommand(int nCmd)
{
    return new GE20::CGCmdEvent(nCmd);
}
inline GE20::CGEvent* NewCommandString(const char16_t* pszCmd)
{
    auto* pEvent = new GE20::CGCmdStringEvent();
    pEvent->m_strCmdID.Assign(pszCmd);
    return pEvent;
}
// Sends the event (taking over its reference); whether it came back processed.
inline bool SendTo(GE20::CGLevelObject* pObject, GE20::CGEvent* pEvent)
{
    Held<GE20::CGEvent> event(pEvent);
    pObject->OnEvent(event.get());
    return event->IsProcessed();
}

} // namespace MiniGameTest
