/*
 * Keeps the level objects attached to a system handler, one reference each, and hands events to
 * them in attachment order.
 */
#include "level/SysHandler.h"

#include "level/Event.h"
#include "level/LevelObject.h"

namespace GE20
{

CGSysHandler::~CGSysHandler()
{
    // Same release as Clear: both drop every reference and free the array's storage.
    m_arrObjects.ReleaseAndFree();
}

void CGSysHandler::Clear()
{
    m_arrObjects.ReleaseAndFree();
}

bool CGSysHandler::AddObject(CGLevelObject* pObject)
{
    return m_arrObjects.AppendRef(pObject);
}

void CGSysHandler::RemoveAllObjects()
{
    m_arrObjects.ReleaseAll();
}

void CGSysHandler::SendEventToObjects(CGEvent* pEvent)
{
    if (!pEvent)
        return;
    for (int i = 0; i < m_arrObjects.GetCount(); ++i)
    {
        // Held for its delivery only: a receiver may let go of it.
        const TGCallHold<CGLevelObject> object(m_arrObjects.GetAt(i));
        // A null entry is passed over.
        if (object.Get())
            object->OnEvent(pEvent);
    }
}

} // namespace GE20
