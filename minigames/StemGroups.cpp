#include "minigames/StemGroups.h"

#include <algorithm>
#include <string_view>

#include "level/ObjectIDStem.h"

namespace GE20
{

namespace
{

// The stem as text; an empty stem (an ID that starts with its only underscore) is "", so it groups only
// with other empty stems rather than matching every text as a string without storage would.
std::u16string_view StemText(const CGString& strStem)
{
    const WCHAR* psz = strStem.GetText();
    return psz ? std::u16string_view(psz) : std::u16string_view();
}

} // namespace

std::vector<SGStemGroup> GEMiniGame_GroupByStem(const std::vector<const WCHAR*>& ids)
{
    std::vector<SGStemGroup> groups;
    for (int i = static_cast<int>(ids.size()) - 1; i >= 0; --i)
    {
        const WCHAR* pszID = ids[static_cast<std::size_t>(i)];
        if (!pszID || !*pszID)
            continue;
        CGString strStem = GELevel_GetObjectIDStem(pszID, false);
        auto it =
            std::find_if(groups.begin(), groups.end(),
                         [&](const SGStemGroup& g) { return StemText(g.strStem) == StemText(strStem); });
        if (it == groups.end())
        {
            groups.push_back(SGStemGroup{std::move(strStem), {}});
            it = groups.end() - 1;
        }
        it->arrMembers.insert(it->arrMembers.begin(), i);
    }
    return groups;
}

} // namespace GE20
