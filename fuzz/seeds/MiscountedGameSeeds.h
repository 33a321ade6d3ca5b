#pragma once
// Records of mini-games whose saved counter (tiles misplaced, pairs remaining, pieces not placed or
// wrong) disagrees with the cells and pieces saved beside it, as a damaged save holds them.

#include <string>

#include "fuzz/seeds/SeedFolder.h"

namespace GE20
{
class CGLevelObject;
}

namespace fuzzseeds
{

// For a game that keeps such a counter, seeds named after the stem: the game's record with the counter
// one above what the saved play state holds ("<stem>-miscounted_more") and, when it is not 0 already,
// claiming none left ("<stem>-miscounted_none"). Games without a counter write nothing. A record whose
// counter is not found where the game writes it is left out (and said so). False when a seed could not
// be written.
bool WriteMiscountedGame(SeedFolder& seeds, const std::string& stem, GE20::CGLevelObject& game);

} // namespace fuzzseeds
