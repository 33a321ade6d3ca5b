#pragma once
// The seeds made from the sample game's six puzzle levels (gfx/L_games_1..6.glv2).

#include <filesystem>

namespace fuzzseeds
{

// For the level reader, each puzzle level as built and as saved a few moves into each scene's game
// ("<level>_save"); for the object-record reader, each scene's game as it stands in that save
// ("<level>-<game>"), and, for a game that keeps a counter of what is left, its record with that
// counter disagreeing with the saved play state (MiscountedGameSeeds.h). False when a level cannot be
// loaded or a seed cannot be written.
bool PuzzleLevelSeeds(const std::filesystem::path& root, const std::filesystem::path& gfx);

} // namespace fuzzseeds
