#pragma once
// What the objects that hold other objects (containers, paths, fish layers) answer for their children
// alike: look-ups by name, flags and path, hit tests and depth in the holder's space, the union of the
// children's bounds, and a flag switch passed down to each child within its own available set.

#include "core/GRect.h"
#include "core/GString.h"
#include "core/WorkBudget.h"
#include "level/GLVCAPI.h"
#include "level/LevelObject.h"

namespace GE20
{

// Calls f on every child while holding it for the call (TGCallHold).
template <class F> void GEObjects_ForEach(const CGLevelObjectArray& arrChildren, F f)
{
    for (int i = 0; i < arrChildren.GetCount(); ++i)
    {
        const TGCallHold<CGLevelObject> child(arrChildren.GetAt(i));
        if (child.Get())
            f(child.Get());
    }
}

// The first child of that name whose flags pass the test, with a reference.
template <class TTest>
CGLevelObject* GEObjects_FindChild(const CGLevelObjectArray& arrChildren, LPCWSTR pszName, TTest test)
{
    CGWorkMeter::Count(arrChildren.GetCount());
    for (CGLevelObject* pChild : arrChildren)
        if (test(pChild->m_nFlags) && GEParams_NameEquals(pChild->GetName(), pszName))
            return GERef_Get(pChild);
    return nullptr;
}

// The child the rest of "<holder>\<rest>" names, with a reference; the holder itself for "<holder>\".
// Null when the path does not start with the holder's name and a backslash.
CGLevelObject* GEObjects_FindByPath(CGLevelObject& holder, const CGLevelObjectArray& arrChildren,
                                    LPCWSTR pszHolderName, LPCWSTR pszPath);
// The nearest child with every bit of the mask that the point (in the holder's space, before the
// holder's offset is undone) hits, with a reference.
CGLevelObject* GEObjects_HitTestNearest(const CGLevelObjectArray& arrChildren, const CGVector3& vOffset,
                                        float x, float y, DWORD dwMask);
// Whether any child is hit at the point moved by minus the offset; the depth out is the nearest hit's
// plus the offset's z (CGLevelObject::NO_DEPTH plus z without a hit).
bool GEObjects_HitTest(const CGLevelObjectArray& arrChildren, const CGVector3& vOffset, float x, float y,
                       float* pDepth);
// The nearest child's depth plus the offset's z.
float GEObjects_NearestDepth(const CGLevelObjectArray& arrChildren, const CGVector3& vOffset);
// The union of the children's rectangles, moved by the offset when not in world space; false when no
// child has one (the rectangle is then an empty one, moved alike).
bool GEObjects_UnionRect(const CGLevelObjectArray& arrChildren, const CGVector3& vOffset, CGRect* pRect,
                         bool blWorld);
// Applies the switch to every child within its own available set, then tells each child what really
// changed (nothing set and nothing cleared when its flags did not move).
void GEObjects_PassFlagsDown(const CGLevelObjectArray& arrChildren, DWORD dwSet, DWORD dwCleared);
// Draws every child that is shown or fading.
void GEObjects_RenderShown(const CGLevelObjectArray& arrChildren, CGERenderer* pRenderer);
// Runs the time update of every child that wants one, fades or shakes.
void GEObjects_UpdateChildren(const CGLevelObjectArray& arrChildren, int nStamp, float fDt);
// "<holder's path><name>\".
bool GEObjects_GetPath(CGLevelObject& holder, LPCWSTR pszName, CGString& strOut);

} // namespace GE20
