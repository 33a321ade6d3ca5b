#pragma once
// Level objects made the way an editor makes them: by the object factory, set by property name, then
// put in a frame or a holder object.

#include "PropertySet.h"
#include "level/GLVCAPI.h"
#include "level/LevelObject.h"
#include "level/LevelObjectFactory.h"

namespace contentbuild
{

// A new object of the class, set by the function (given the setter and the object), put in the holder,
// which keeps the reference. False goes to blOk when a property was refused.
template <typename Set>
GE20::CGLevelObject* AddLevelObject(GE20::IGLVCAPI& holder, int nClassID, bool& blOk, Set set)
{
    GE20::CGLevelObject* pObject = GE20::GELevel_CreateLevelObject(nClassID);
    CPropertySet setter(*pObject);
    set(setter, pObject);
    blOk = setter.Ok() && blOk;
    holder.AddObject(pObject);
    pObject->Release();
    return pObject;
}

} // namespace contentbuild
