#pragma once
// Tiles that belong together: the level designer names each tile's geometry with its group's name, an
// underscore and a suffix (star_1, star_2, moon_a), and the games group the tiles by that stem
// (GELevel_GetObjectIDStem; an ID without an underscore is its own group).

#include <vector>

#include "core/GString.h"
#include "platform/WinTypes.h"

namespace GE20
{

struct SGStemGroup
{
    CGString strStem;
    // Indices of the group's tiles, ascending.
    std::vector<int> arrMembers;
};

// Groups the IDs (ids[i] is tile i's; null or empty for a tile without one, which joins no group) by
// stem, compared unit by unit. Groups come in the order in which they are met walking the tiles from
// the last to the first: group 0 holds the last tile that has an ID.
std::vector<SGStemGroup> GEMiniGame_GroupByStem(const std::vector<const WCHAR*>& ids);

} // namespace GE20
