#pragma once
// The reference setters of the tile classes for their second and third geometry: the over geometry
// (drawn while the mouse is over the tile) and the select geometry (drawn while the tile is selected).
// Any holder with members of those names takes them; each releases the held object, stores the new one
// (null allowed) and adds a reference to it.

#include "core/RefCounter.h"

namespace GE20
{

template <class T, class THolder> void GEUtil_SetRefWord3(T* pObject, THolder* pHolder)
{
    GERef_Set(pHolder->m_pOverGeometry, pObject);
}

template <class T, class THolder> void GEUtil_SetRefWord4(T* pObject, THolder* pHolder)
{
    GERef_Set(pHolder->m_pSelectGeometry, pObject);
}

} // namespace GE20
