#pragma once
// CGSysHandler: a running system task of the logic VM, such as an object flying into the inventory.
// The VM keeps its handlers in a list (an event's handler index is a position in it), updates them
// every tick from the last to the first, draws them in its top layer and destroys each in the tick in
// which it answers IsFinished. Objects attached to a handler follow what it flies and receive the
// events sent "To LVM Handler".
//
// The base is the plain handler (type 0): it keeps its attached objects and is finished at once.
// Handlers are owned by the VM's list, not reference counted.

#include "core/GArray.h"
#include "level/LevelObject.h"

namespace GE20
{

class CGERenderer;
class CGEvent;

enum EGSysHandlerType : int
{
    EGSysHandlerType_Plain = 0,
    EGSysHandlerType_Replace = 1,
};

class CGSysHandler
{
public:
    CGSysHandler() = default;
    // Releases the attached objects.
    virtual ~CGSysHandler();
    CGSysHandler(const CGSysHandler&) = delete;
    CGSysHandler& operator=(const CGSysHandler&) = delete;

    // Releases the attached objects and frees their storage.
    virtual void Clear();
    // Attaches an object (one reference); false for null.
    virtual bool AddObject(CGLevelObject* pObject);
    // Releases every attached object; the storage stays.
    virtual void RemoveAllObjects();
    virtual bool Render(CGERenderer*) { return false; }
    // One tick; nIndex is the handler's own place in the VM's list. Answers the handler's state.
    virtual int Update(int, int, float) { return 0; }
    virtual bool IsFinished() { return true; }
    // Every attached object gets the event, in order, each held for its delivery (a hold for the call).
    virtual void SendEventToObjects(CGEvent* pEvent);
    // Brings the task to its end at once (before a level is saved).
    virtual void Skip(int) {}
    // The object the handler flies, without a reference added; null for a handler that flies nothing.
    virtual CGLevelObject* GetFlyingObject() { return nullptr; }

    int GetType() const { return m_nType; }
    int GetObjectCount() const { return m_arrObjects.GetCount(); }
    CGLevelObject* GetObjectAt(int nIndex) const { return m_arrObjects.GetAt(nIndex); }

protected:
    explicit CGSysHandler(int nType) : m_nType(nType) {}

    int m_nType = EGSysHandlerType_Plain;
    TGRefArray<CGLevelObject> m_arrObjects;
};

} // namespace GE20
