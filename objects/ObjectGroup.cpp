/*
 * Shared behaviour for objects that hold child arrays, written against the array so each holder
 * class can forward to these functions. Most walks go through GEObjects_ForEach, which holds each
 * child for the call. Points and rectangles are moved by the holder's offset so children work in
 * the holder's space. Look-ups and hits return a reference that the caller must release.
 */
#include "objects/ObjectGroup.h"

#include "core/RefCounter.h"
#include "core/WorkBudget.h"

namespace GE20
{

CGLevelObject* GEObjects_FindByPath(CGLevelObject& holder, const CGLevelObjectArray& arrChildren,
                                    LPCWSTR pszHolderName, LPCWSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    // Finds the first backslash; "grp\a\b" gives 3, splitting the path into "grp" and "a\b".
    int nSlash = 0;
    while (pszPath[nSlash] && pszPath[nSlash] != u'\\')
        ++nSlash;
    // A path with no backslash names nothing here, not even the holder.
    if (!pszPath[nSlash])
        return nullptr;
    CGString strFirst;
    strFirst.AssignLeft(pszPath, nSlash);
    if (!GEParams_NameEquals(strFirst.GetText(), pszHolderName))
        return nullptr;
    LPCWSTR pszRest = pszPath + nSlash + 1;
    // "grp\" names the holder itself, returned with a reference like any other result.
    if (!*pszRest)
        return GERef_Get(&holder);
    // The look-up is counted against the work budget by child count before the walk.
    CGWorkMeter::Count(arrChildren.GetCount());
    CGLevelObject* pFound = nullptr;
    for (int i = 0; i < arrChildren.GetCount() && !pFound; ++i)
        pFound = arrChildren.GetAt(i)->FindObjectByPath(pszRest);
    return pFound;
}

CGLevelObject* GEObjects_HitTestNearest(const CGLevelObjectArray& arrChildren, const CGVector3& vOffset,
                                        float x, float y, DWORD dwMask)
{
    CGLevelObject* pNearest = nullptr;
    float fNearest = 0.0f;
    GEObjects_ForEach(arrChildren,
                      [&](CGLevelObject* pChild)
                      {
                          // The point is moved into the children's space by subtracting the
                          // holder's offset; the depth is compared without the offset.
                          float fDepth = CGLevelObject::NO_DEPTH;
                          if ((pChild->m_nFlags & dwMask) != dwMask ||
                              !pChild->HitTest(x - vOffset.x, y - vOffset.y, &fDepth))
                              return;
                          // The first hit is always taken, and a later hit replaces it only when
                          // strictly nearer, so on a tie the earlier child wins.
                          if (!pNearest || fDepth < fNearest)
                          {
                              pNearest = pChild;
                              fNearest = fDepth;
                          }
                      });
    return GERef_Get(pNearest);
}

bool GEObjects_HitTest(const CGLevelObjectArray& arrChildren, const CGVector3& vOffset, float x, float y,
                       float* pDepth)
{
    bool blHit = false;
    // Starting at NO_DEPTH means a miss still writes NO_DEPTH plus the offset's z to the depth
    // out.
    float fNearest = CGLevelObject::NO_DEPTH;
    GEObjects_ForEach(arrChildren,
                      [&](CGLevelObject* pChild)
                      {
                          float fDepth = CGLevelObject::NO_DEPTH;
                          if (!pChild->HitTest(x - vOffset.x, y - vOffset.y, &fDepth))
                              return;
                          blHit = true;
                          if (fDepth < fNearest)
                              fNearest = fDepth;
                      });
    if (pDepth)
        *pDepth = fNearest + vOffset.z;
    return blHit;
}

float GEObjects_NearestDepth(const CGLevelObjectArray& arrChildren, const CGVector3& vOffset)
{
    float fNearest = CGLevelObject::NO_DEPTH;
    GEObjects_ForEach(arrChildren,
                      [&fNearest](CGLevelObject* pChild)
                      {
                          const float fDepth = pChild->GetDepth();
                          if (fDepth < fNearest)
                              fNearest = fDepth;
                      });
    // With no children the result is NO_DEPTH plus the offset's z.
    return fNearest + vOffset.z;
}

bool GEObjects_UnionRect(const CGLevelObjectArray& arrChildren, const CGVector3& vOffset, CGRect* pRect,
                         bool blWorld)
{
    if (!pRect)
        return false;
    CGRect rcUnion;
    bool blAny = false;
    GEObjects_ForEach(arrChildren,
                      [&](CGLevelObject* pChild)
                      {
                          CGRect rc;
                          if (!pChild->GetRect(&rc, blWorld))
                              return;
                          // The first rectangle starts the union, so the default empty rectangle
                          // is never widened into it.
                          if (!blAny)
                              rcUnion = rc;
                          else
                              rcUnion.Widen(rc);
                          blAny = true;
                      });
    // Rectangles asked in world space are already placed; otherwise the union is moved by the
    // holder's offset.
    if (!blWorld)
        rcUnion.OffsetVec3(vOffset);
    *pRect = rcUnion;
    return blAny;
}

void GEObjects_PassFlagsDown(const CGLevelObjectArray& arrChildren, DWORD dwSet, DWORD dwCleared)
{
    GEObjects_ForEach(arrChildren,
                      [=](CGLevelObject* pChild)
                      {
                          const DWORD dwAvailable = pChild->m_nAvailableFlags;
                          const DWORD dwOld = pChild->m_nFlags;
                          // Both masks are limited to bits the child can take, and clearing is
                          // applied after setting. For example, with set 0x1, nothing cleared,
                          // available 0x1 and old flags 0 the result is 0x1.
                          pChild->m_nFlags = (dwOld | (dwSet & dwAvailable)) & ~(dwCleared & dwAvailable);
                          // Every child hears the change, with nothing set or cleared when its own
                          // flags did not move.
                          pChild->OnFlagsChanged(dwSet & dwAvailable & ~dwOld,
                                                 dwCleared & dwAvailable & dwOld);
                      });
}

void GEObjects_RenderShown(const CGLevelObjectArray& arrChildren, CGERenderer* pRenderer)
{
    GEObjects_ForEach(arrChildren,
                      [pRenderer](CGLevelObject* pChild)
                      {
                          if (pChild->IsShownOrFading())
                              pChild->Render(pRenderer);
                      });
}

void GEObjects_UpdateChildren(const CGLevelObjectArray& arrChildren, int nStamp, float fDt)
{
    CGWorkMeter::Count(arrChildren.GetCount());
    GEObjects_ForEach(arrChildren,
                      [=](CGLevelObject* pChild)
                      {
                          // A child is updated if it has any update flag or is still shaking.
                          if ((pChild->m_nFlags & GELEVOBJ_UPDATE_FLAGS) || pChild->m_fVibroTime > 0.0f)
                              pChild->OnTimeUpdate(nStamp, fDt);
                      });
}

bool GEObjects_GetPath(CGLevelObject& holder, LPCWSTR pszName, CGString& strOut)
{
    strOut.Clear();
    // The parent is returned with a reference, which is released after its path is read.
    if (IGLVCAPI* pHolder = holder.GetParent())
    {
        pHolder->GetPath(strOut);
        pHolder->Release();
    }
    // A parent path "a\" and the name "b" give "a\b\"; without a parent the result is "b\".
    strOut.Append(pszName);
    strOut.AppendChar(u'\\');
    return true;
}

} // namespace GE20
