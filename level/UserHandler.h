#pragma once
// IUserHandler: how the logic VM of a level reaches the game client. The client implements it and
// gives it to the level (CGLevel::SetUserHandler), which passes it to its logic VM; the VM borrows it
// and holds no reference.

#include "platform/WinTypes.h"

namespace GE20
{

class CGEvent;
class CGPredicate;

class IUserHandler
{
public:
    // An event the level leaves to the client: events routed "To User Handler", events no receiver
    // marked processed, "LevelComplete" and the hint's text message. The client marks the event
    // processed when it acts on it.
    virtual void OnLevelEvent(CGEvent* pEvent) = 0;
    // After every left-button press that reached the level: what the press did in the scene (0 when
    // nothing), where, and the key-state flags of the mouse message.
    virtual void OnSceneClick(int nResult, float x, float y, DWORD dwKeys) = 0;
    // After the logic VM ran a predicate and sent its events; a notification.
    virtual void OnPredicateExecuted(CGPredicate* pPredicate) = 0;

protected:
    ~IUserHandler() = default;
};

} // namespace GE20
