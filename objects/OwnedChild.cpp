/*
 * Manages the child that an owner keeps in a single slot, and the rule for clearing a child as its
 * holder lets go of it. The rule subtracts the child's own objects' parent references from its
 * holder count, so reference cycles between a child and its objects do not keep it alive.
 */
#include "objects/OwnedChild.h"

#include "level/LevelObject.h"

namespace GE20
{

namespace
{

// The references the child's own objects hold on it as their parent.
int ParentLinksTo(CGLevelObject& child)
{
    int nLinks = 0;
    const int nCount = child.GetObjectCount();
    for (int i = 0; i < nCount; ++i)
    {
        CGLevelObject* pObject = child.GetObject(i);
        if (!pObject)
            continue;
        if (pObject->GetParentObject() == &child)
            ++nLinks;
        pObject->Release();
    }
    return nLinks;
}

} // namespace

void GELevel_SetOwnedChild(CGLevelObject& owner, CGLevelObject*& pSlot, CGLevelObject* pChild)
{
    // Setting the same child again does nothing, so no reference is taken twice.
    if (pChild == pSlot)
        return;
    if (pChild)
    {
        // The new child is held before the old one is released, so it stays alive even if only the
        // old one's references kept it alive.
        pChild->AddRef();
        pChild->SetFrame(owner.GetFrame());
        pChild->SetParentObject(&owner);
    }
    CGLevelObject* pOld = pSlot;
    pSlot = pChild;
    if (pOld)
    {
        GELevel_LetGoOfChild(*pOld);
        pOld->SetParentObject(nullptr);
        pOld->SetFrame(nullptr);
        pOld->Release();
    }
}

void GELevel_ClearOwnedChild(CGLevelObject*& pSlot)
{
    CGLevelObject* pOld = pSlot;
    pSlot = nullptr;
    if (pOld)
    {
        GELevel_LetGoOfChild(*pOld);
        pOld->Release();
    }
}

bool GELevel_ClearsWithItsHolder(CGLevelObject& child)
{
    // A child with two objects parented to it and 3 holders gives 3 - 2 = 1 and is cleared; if a
    // frame also holds it, 4 - 2 = 2 and it is kept.
    return child.GetObjectCount() > 0 && child.GetHolderCount() - ParentLinksTo(child) <= 1;
}

void GELevel_LetGoOfChild(CGLevelObject& child)
{
    if (GELevel_ClearsWithItsHolder(child))
        child.Clear();
}

} // namespace GE20
