// Every mini-game level left by its skip buttons alone, as a player stuck on each game would: in each
// scene the skip button ignores a click before it is ready, and a click once it is ready leads to the
// next scene; the last scene's skip ends the level.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "level/GamesLevelPlayFixture.h"
#include "platform/Utf16.h"
#include "tools/contentbuild/GamesLevel2Content.h"
#include "tools/contentbuild/GamesLevel3Content.h"
#include "tools/contentbuild/GamesLevel4Content.h"
#include "tools/contentbuild/GamesLevel5Content.h"
#include "tools/contentbuild/GamesLevel6Content.h"
#include "tools/contentbuild/GamesLevelContent.h"

namespace
{

namespace cb = contentbuild;

struct SSkippedLevel
{
    const char16_t* file;
    std::span<const cb::SGamesScene> scenes;
    float skipDelay;
};

const SSkippedLevel kLevels[] = {
    {cb::games1::LEVEL_FILE, cb::games1::SCENES, cb::GAMES_SKIP_DELAY},
    {cb::games2::LEVEL_FILE, cb::games2::SCENES, cb::GAMES_SKIP_DELAY},
    {cb::games3::LEVEL_FILE, cb::games3::SCENES, cb::games3::SKIP_DELAY},
    {cb::games4::LEVEL_FILE, cb::games4::SCENES, cb::GAMES_SKIP_DELAY},
    {cb::games5::LEVEL_FILE, cb::games5::SCENES, cb::GAMES_SKIP_DELAY},
    {cb::games6::LEVEL_FILE, cb::games6::SCENES, cb::GAMES_SKIP_DELAY},
};

class GamesLevelSkipTest : public LevelTest::GamesLevelPlayFixture,
                           public ::testing::WithParamInterface<SSkippedLevel>
{
protected:
    GamesLevelSkipTest() : GamesLevelPlayFixture(GetParam().file, GetParam().scenes, "skip_") {}
};

TEST_P(GamesLevelSkipTest, EverySceneIsLeftByItsSkipButtonOnceItIsReady)
{
    const SSkippedLevel& level = GetParam();
    // The button fills from a tenth of its delay and is ready at three quarters.
    const float fReady = level.skipDelay * 0.65f;
    for (std::size_t i = 0; i < level.scenes.size(); ++i)
    {
        SCOPED_TRACE(Utf16ToUtf8(level.scenes[i].frame));
        ASSERT_EQ(ActiveFrameName(), Utf16ToUtf8(level.scenes[i].frame));
        Click(cb::SKIP_X, cb::SKIP_Y, fReady - 0.5f);
        EXPECT_EQ(ActiveFrameName(), Utf16ToUtf8(level.scenes[i].frame)) << "skipped before it was ready";
        m_play.RunFor(0.6f);
        Click(cb::SKIP_X, cb::SKIP_Y);
        // A skipped game may finish its last move before its scene closes.
        const bool blLast = i + 1 == level.scenes.size();
        for (int n = 0; n < 50 && (blLast ? Completions() == 0
                                          : ActiveFrameName() == Utf16ToUtf8(level.scenes[i].frame));
             ++n)
            m_play.RunFor(0.1f);
    }
    EXPECT_EQ(Completions(), 1);
}

INSTANTIATE_TEST_SUITE_P(SampleGame, GamesLevelSkipTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<SSkippedLevel>& info)
                         { return "L_games_" + std::to_string(info.index + 1); });

} // namespace
