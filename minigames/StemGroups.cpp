#include "minigames/StemGroups.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // Each stem's group, found by its text rather than by a search of every group met so far.
    std::unordered_map<std::u16string, std::size_t> groupOfStem;
    for (int i = static_cast<int>(ids.size()) - 1; i >= 0; --i)
    {
        const WCHAR* pszID = ids[static_cast<std::size_t>(i)];
        if (!pszID || !*pszID)
            continue;
        CGString strStem = GELevel_GetObjectIDStem(pszID, false);
        const auto [it, blNew] = groupOfStem.try_emplace(std::u16string(StemText(strStem)), groups.size());
        if (blNew)
            groups.push_back(SGStemGroup{std::move(strStem), {}});
        // Met from the last tile down: turned to ascending order below.
        groups[it->second].arrMembers.push_back(i);
    }
    for (SGStemGroup& group : groups)
        std::reverse(group.arrMembers.begin(), group.arrMembers.end());
    return groups;
}

} // namespace GE20
