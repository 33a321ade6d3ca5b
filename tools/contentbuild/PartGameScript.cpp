// The game's step script, gfx/game.map: the order of the sample game as a key=value table written by
// the engine's table writer. "num_steps" counts the steps; step n has its command n + "_step_cmd", its
// data n + "_step_data" and, where the story book gains a chapter, n + "_step_maxbook" (chapters
// unlocked before the step runs). The map's locations are 0 the garden, 1 the river, 2 the tower.

#include <string>

#include "ContentBuild.h"
#include "ContentFile.h"
#include "GamesLevel2Content.h"
#include "GamesLevel3Content.h"
#include "GamesLevel4Content.h"
#include "GamesLevel5Content.h"
#include "GamesLevel6Content.h"
#include "GamesLevelContent.h"
#include "SampleLevels.h"
#include "StartupData.h"
#include "core/StrLocTable.h"

namespace contentbuild
{

namespace
{

struct SStep
{
    const char16_t* command;
    const char16_t* data; // null: the command takes none
    int maxBook;          // 0: the step unlocks no chapter
};

// The garden, the movie of what Zub found, the book at the river's chapter, the map moving on to the
// river, the river, a loading screen, the map moving on to the tower and its games, and the about
// window with its bonus level.
const SStep STEPS[] = {
    {u"level", GARDEN_LEVEL, 1},
    {u"movie", startup::STEP_MOVIE_FILE, 0},
    {u"book", u"2", 0},
    {u"map", u"1", 0},
    {u"level", RIVER_LEVEL, 0},
    {u"loading_screen", u"", 0},
    // The mini-game levels, in their order.
    {u"map", u"2", 0},
    {u"level", games1::LEVEL_FILE, 0},
    {u"level", games2::LEVEL_FILE, 0},
    {u"level", games3::LEVEL_FILE, 0},
    {u"level", games4::LEVEL_FILE, 0},
    {u"level", games5::LEVEL_FILE, 0},
    {u"level", games6::LEVEL_FILE, 0},
    {u"about_mov", u"", 3},
};

} // namespace

bool BuildGameScript(const CContentFolder& folder)
{
    GE20::CStrLocTable table;
    bool ok = table.SetInt(u"num_steps", static_cast<int>(std::size(STEPS)));
    for (std::size_t n = 0; n < std::size(STEPS); ++n)
    {
        const std::u16string key = Utf8ToUtf16(std::to_string(n));
        ok = ok && table.SetString((key + u"_step_cmd").c_str(), STEPS[n].command);
        if (STEPS[n].data)
            ok = ok && table.SetString((key + u"_step_data").c_str(), STEPS[n].data);
        if (STEPS[n].maxBook > 0)
            ok = ok && table.SetInt((key + u"_step_maxbook").c_str(), STEPS[n].maxBook);
    }
    return ok && WriteEngineFile(folder.Gfx() / "game.map",
                                 [&table](GE20::CGFile& file) { return table.WriteText(file); });
}

} // namespace contentbuild
