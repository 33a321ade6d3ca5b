#include "level/SysHandler.h"

#include "level/Event.h"
#include "level/LevelObject.h"

namespace GE20
{

CGSysHandler::~CGSysHandler()
{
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
        CGLevelObject* pObject = m_arrObjects.GetItemAddRef(i);
        if (!pObject)
            continue;
        pObject->OnEvent(pEvent);
        pObject->Release();
    }
}

} // namespace GE20
