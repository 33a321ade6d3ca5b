/*
 * Backs the event-list property protocol: the class list is the event-kind table, index and class
 * id being one number, and adding by class appends a newly created event of that kind.
 */
#include "level/EventListParams.h"

#include "level/EventFactory.h"

namespace GE20
{

int GEEventListParams_GetClassCount()
{
    return GELevel_GetEventTypeCount();
}

int GEEventListParams_GetClassIDAt(int nIndex)
{
    return nIndex;
}

LPCWSTR GEEventListParams_GetClassNameAt(int nIndex)
{
    return GELevel_GetEventTypeName(nIndex);
}

bool GEEventListParams_AddOfClass(CGEventList& list, int nEventID)
{
    CGEvent* pEvent = GELevel_CreateEvent(nEventID);
    if (!pEvent)
        return false;
    if (!list.Append(pEvent)) // the list takes the creator's reference
    {
        pEvent->Release();
        return false;
    }
    return true;
}

} // namespace GE20
