#include "objects/OwnedChild.h"

#include "level/LevelObject.h"

namespace GE20
{

void GELevel_SetOwnedChild(CGLevelObject& owner, CGLevelObject*& pSlot, CGLevelObject* pChild)
{
    if (pChild == pSlot)
        return;
    if (pChild)
    {
        pChild->AddRef();
        pChild->SetFrame(owner.GetFrame());
        pChild->SetParentObject(&owner);
    }
    CGLevelObject* pOld = pSlot;
    pSlot = pChild;
    if (pOld)
    {
        pOld->SetParentObject(nullptr);
        pOld->SetFrame(nullptr);
        pOld->Release();
    }
}

void GELevel_ClearOwnedChild(CGLevelObject& owner, CGLevelObject*& pSlot)
{
    if (pSlot && GELevel_ClearsWithItsHolder(owner, *pSlot))
        pSlot->Clear();
    GELevel_SetOwnedChild(owner, pSlot, nullptr);
}

bool GELevel_ClearsWithItsHolder(const CGLevelObject& holder, CGLevelObject& child)
{
    return child.GetParentObject() == &holder && child.GetObjectCount() > 0;
}

} // namespace GE20
