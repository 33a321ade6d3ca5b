#include "objects/ObjectLogic.h"

#include "level/LevelObject.h"

namespace GE20
{

bool GEObj_HasLogicVM(CGLevelObject&)
{
    // The logic VM hangs on level frames, and none is reachable from an object (GetLogicVM answers
    // null): there is nothing to send through.
    return false;
}

bool GEObj_SendEvent(CGLevelObject& object, CGEvent* pEvent, IGLVCAPI*)
{
    return pEvent && GEObj_HasLogicVM(object);
}

bool GEObj_SendEventList(CGLevelObject& object, const CGEventList& list)
{
    if (!GEObj_HasLogicVM(object))
        return false;
    for (int i = 0; i < list.GetCount(); ++i)
        if (CGEvent* pEvent = list.GetItemAddRef(i))
        {
            GEObj_SendEvent(object, pEvent, object.GetFrame());
            pEvent->Release();
        }
    return true;
}

void GEObj_SetFrameVariable(CGLevelObject&, const CGString&)
{
    // Logic variables are kept by level frames, and the frame link of an object is a bare IGLVCAPI that
    // offers none: nothing is set.
}

CGString GEObj_MakeVariableName(CGLevelObject& object, LPCWSTR pszSuffix)
{
    CGString strName(object.GetName());
    strName.AppendChar(u'.');
    strName.Append(pszSuffix);
    return strName;
}

} // namespace GE20
