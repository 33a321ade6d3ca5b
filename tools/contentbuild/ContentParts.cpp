// The table of content parts: each part declares its build function here and adds its row, in the
// order the parts run (a later part may read what an earlier one wrote).
#include "ContentBuild.h"

namespace contentbuild
{

// Each build function is given the content folder and answers whether its part was built; every
// row of the table below names one of these.
bool BuildStartupTables(const CContentFolder& folder);
bool BuildStartupPictures(const CContentFolder& folder);
bool BuildStartupSounds(const CContentFolder& folder);
bool BuildAntiClickParticles(const CContentFolder& folder);
bool BuildIntroMovie(const CContentFolder& folder);
bool BuildStepMovie(const CContentFolder& folder);
bool BuildObjectAssets(const CContentFolder& folder);
bool BuildLevelStrings(const CContentFolder& folder);
bool BuildRiverAssets(const CContentFolder& folder);
bool BuildKeypadPictures(const CContentFolder& folder);
bool BuildFirstLevel(const CContentFolder& folder);
bool BuildStoryBook(const CContentFolder& folder);
bool BuildRiverLevel(const CContentFolder& folder);
bool BuildGamesLevel1(const CContentFolder& folder);
bool BuildGamesLevel2(const CContentFolder& folder);
bool BuildGamesLevel4(const CContentFolder& folder);
bool BuildGamesLevel3(const CContentFolder& folder);
bool BuildGamesLevel5(const CContentFolder& folder);
bool BuildGamesLevel6(const CContentFolder& folder);
bool BuildAboutLevel(const CContentFolder& folder);
bool BuildHintParticles(const CContentFolder& folder);
bool BuildGameScript(const CContentFolder& folder);
bool BuildDialogWindows(const CContentFolder& folder);
bool BuildTitleScreens(const CContentFolder& folder);
bool BuildStoryWindow(const CContentFolder& folder);
bool BuildMapAndTrophies(const CContentFolder& folder);
bool BuildBorderWindow(const CContentFolder& folder);

// Returns the same table on every call: the function-local static is built once, on the first
// call, and C++ makes that first construction thread-safe.
const std::vector<SContentPart>& ContentParts()
{
    // Row order is run order, not declaration order: the object assets are built before the step
    // movie, and mini-game level 4 before level 3. Moving a row can change what a later part finds
    // already written. Each row pairs a name with its build function.
    static const std::vector<SContentPart> parts = {
        {"start-up tables", BuildStartupTables},
        {"logos and cursors", BuildStartupPictures},
        {"music and interface sounds", BuildStartupSounds},
        {"anti-click particles", BuildAntiClickParticles},
        {"intro movie", BuildIntroMovie},
        {"object assets", BuildObjectAssets},
        {"step movie", BuildStepMovie},
        {"level strings", BuildLevelStrings},
        {"river assets", BuildRiverAssets},
        {"keypad pictures", BuildKeypadPictures},
        {"first level", BuildFirstLevel},
        {"story book", BuildStoryBook},
        {"river level", BuildRiverLevel},
        {"mini-game level 1", BuildGamesLevel1},
        {"mini-game level 2", BuildGamesLevel2},
        {"mini-game level 4", BuildGamesLevel4},
        {"mini-game level 3", BuildGamesLevel3},
        {"mini-game level 5", BuildGamesLevel5},
        {"mini-game level 6", BuildGamesLevel6},
        {"about level", BuildAboutLevel},
        {"hint particles", BuildHintParticles},
        {"game script", BuildGameScript},
        {"dialog windows", BuildDialogWindows},
        {"title screens", BuildTitleScreens},
        {"story window", BuildStoryWindow},
        {"map and trophy room", BuildMapAndTrophies},
        {"border window", BuildBorderWindow},
    };
    // The reference stays valid for the rest of the program, since the table is static.
    return parts;
}

} // namespace contentbuild
