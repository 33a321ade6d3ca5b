// Every game of the six puzzle levels takes the frame's time updates: a level frame ticks only the
// objects that ask for it, and a game left without them stands still once its scene has faded in (its
// slides, turns, fades and delays never run out).

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "ContentTestFixture.h"
#include "Held.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LevelObjectFlags.h"
#include "tools/contentbuild/SampleLevels.h"

using namespace GE20;
using namespace ContentTest;
namespace cb = contentbuild;

namespace
{

struct SPuzzleLevel
{
    const char16_t* file;
    std::span<const cb::SGamesScene> scenes;
};

const SPuzzleLevel kPuzzleLevels[] = {
    {cb::games1::LEVEL_FILE, cb::games1::SCENES}, {cb::games2::LEVEL_FILE, cb::games2::SCENES},
    {cb::games3::LEVEL_FILE, cb::games3::SCENES}, {cb::games4::LEVEL_FILE, cb::games4::SCENES},
    {cb::games5::LEVEL_FILE, cb::games5::SCENES}, {cb::games6::LEVEL_FILE, cb::games6::SCENES},
};

class PuzzleGamesTimeUpdatesTest : public BuiltLevelTest, public ::testing::WithParamInterface<SPuzzleLevel>
{
protected:
    PuzzleGamesTimeUpdatesTest() : BuiltLevelTest(nullptr), m_file(Utf16ToUtf8(GetParam().file))
    {
        m_levelFile = m_file.c_str();
    }

    std::string m_file;
};

TEST_P(PuzzleGamesTimeUpdatesTest, EveryScenesGameTakesTheFramesTimeUpdates)
{
    Held<CGLevelFrame> root(m_level->GetRootFrame());
    std::string without;
    for (const cb::SGamesScene& scene : GetParam().scenes)
    {
        Held<CGLevelFrame> frame(root->FindFrameByPath(scene.path));
        ASSERT_TRUE(frame) << Utf16ToUtf8(scene.path);
        Held<CGLevelObject> game(frame->FindObject(scene.game));
        ASSERT_TRUE(game) << Utf16ToUtf8(scene.game);
        if (!(game->m_nFlags & EGLevObjFlag_WantTU))
            without += Utf16ToUtf8(scene.frame) + "/" + Utf16ToUtf8(scene.game) + " ";
    }
    EXPECT_EQ(without, "") << "games built without \"WantTU\"";
}

INSTANTIATE_TEST_SUITE_P(PuzzleLevels, PuzzleGamesTimeUpdatesTest, ::testing::ValuesIn(kPuzzleLevels),
                         [](const ::testing::TestParamInfo<SPuzzleLevel>& info)
                         { return "L_games_" + std::to_string(info.index + 1); });

} // namespace
