#pragma once
// The level objects a walk calls into, as they stand when it starts, each held for the walk as a hold
// for a call (TGCallHold): the calls may add, remove or delete objects, and a holder cleared meanwhile
// lets go of one (clears a group nothing else holds) as if the walk held nothing.

#include <vector>

#include "level/GLVCAPI.h"

namespace GE20
{

class CGHeldObjects
{
public:
    // The objects of the list.
    explicit CGHeldObjects(const CGLevelObjectArray& arrObjects);
    // The objects of the holder (a frame).
    explicit CGHeldObjects(IGLVCAPI& holder);
    ~CGHeldObjects();
    CGHeldObjects(const CGHeldObjects&) = delete;
    CGHeldObjects& operator=(const CGHeldObjects&) = delete;

    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }

private:
    std::vector<CGLevelObject*> m_objects;
};

} // namespace GE20
