// Depth order of level objects. Depths are compared by the sign of their difference scaled so that
// differences below one unit of the scale count as equal; the difference is never converted to an
// integer, so objects without anything to place (depth 1e38) compare like any other.

#include <algorithm>
#include <utility>
#include <vector>

#include "level/LevelObject.h"

namespace GE20
{

int GELevel_CompareDepths(float fA, float fB, float fScale)
{
    const float fDiff = (fA - fB) * fScale;
    if (fDiff >= 1.0f)
        return 1;
    if (fDiff <= -1.0f)
        return -1;
    return 0;
}

int GELevel_CompareObjectsByDepth(CGLevelObject* pA, CGLevelObject* pB)
{
    if (!pA || !pB)
        return 0;
    return GELevel_CompareDepths(pA->GetSortDepth(), pB->GetSortDepth(), 100000.0f);
}

void GELevel_SortObjectsByDepth(CGLevelObjectArray& arrObjects, bool blAscending)
{
    // Each depth asked once; a merge sort stays within bounds although "equal within a tolerance" is
    // not transitive.
    std::vector<std::pair<float, CGLevelObject*>> items;
    items.reserve(static_cast<std::size_t>(arrObjects.GetCount()));
    for (CGLevelObject* pObject : arrObjects)
        items.emplace_back(pObject ? pObject->GetDepth() : CGLevelObject::NO_DEPTH, pObject);
    std::stable_sort(items.begin(), items.end(),
                     [blAscending](const auto& a, const auto& b)
                     {
                         const int nOrder = GELevel_CompareDepths(a.first, b.first, 10000.0f);
                         return blAscending ? nOrder < 0 : nOrder > 0;
                     });
    for (std::size_t i = 0; i < items.size(); ++i)
        arrObjects.SetAt(static_cast<int>(i), items[i].second);
}

} // namespace GE20
