/*
 * Takes a fixed snapshot of level objects, either from a list or from a holder's indexed objects,
 * and puts each one under a call hold. A walk over begin() and end() then sees the same set even
 * if the calls change the source. The destructor pays back every hold with ReleaseCallHold.
 */
#include "level/HeldObjects.h"

#include "level/LevelObject.h"

namespace GE20
{

CGHeldObjects::CGHeldObjects(const CGLevelObjectArray& arrObjects)
{
    m_objects.reserve(static_cast<std::size_t>(arrObjects.GetCount()));
    for (CGLevelObject* pObject : arrObjects)
    {
        pObject->AddCallHold();
        m_objects.push_back(pObject);
    }
}

CGHeldObjects::CGHeldObjects(IGLVCAPI& holder)
{
    const int nCount = holder.GetObjectCount();
    m_objects.reserve(static_cast<std::size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
    {
        CGLevelObject* pObject = holder.GetObject(i);
        // Null slots are skipped, so the vector can end up shorter than nCount.
        if (!pObject)
            continue;
        // The holder answered with a reference: a hold for the call takes its place.
        pObject->AddCallHold();
        pObject->Release();
        m_objects.push_back(pObject);
    }
}

CGHeldObjects::~CGHeldObjects()
{
    for (CGLevelObject* pObject : m_objects)
        pObject->ReleaseCallHold();
}

} // namespace GE20
