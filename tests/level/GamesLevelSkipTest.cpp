// How the scenes of every mini-game level are left. By their skip buttons alone, as a player stuck on
// each game would: in each scene the skip button ignores a click before it is ready, and a click once it
// is ready leads to the next scene at once; the last scene's skip ends the level. By a win: the won
// game stays on the screen a moment, solved, before the next scene opens or the level ends.

#include <gtest/gtest.h>

#include <iterator>
#include <span>
#include <string>

#include "level/GamesLevelPlayFixture.h"
#include "minigames/MiniGame.h"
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
    // The first scenes, this many, are left when their game is solved (the dice end their level by a
    // rule of their own).
    std::size_t wonByGame;
};

const SSkippedLevel kLevels[] = {
    {cb::games1::LEVEL_FILE, cb::games1::SCENES, cb::GAMES_SKIP_DELAY, std::size(cb::games1::SCENES)},
    {cb::games2::LEVEL_FILE, cb::games2::SCENES, cb::GAMES_SKIP_DELAY, std::size(cb::games2::SCENES)},
    {cb::games3::LEVEL_FILE, cb::games3::SCENES, cb::games3::SKIP_DELAY, std::size(cb::games3::SCENES) - 1},
    {cb::games4::LEVEL_FILE, cb::games4::SCENES, cb::GAMES_SKIP_DELAY, std::size(cb::games4::SCENES)},
    {cb::games5::LEVEL_FILE, cb::games5::SCENES, cb::GAMES_SKIP_DELAY, std::size(cb::games5::SCENES)},
    {cb::games6::LEVEL_FILE, cb::games6::SCENES, cb::GAMES_SKIP_DELAY, std::size(cb::games6::SCENES)},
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
        // A skip goes on at once: it does not wait the pause a won scene makes.
        Click(cb::SKIP_X, cb::SKIP_Y);
        if (i + 1 == level.scenes.size())
            EXPECT_EQ(Completions(), 1) << "the last scene's skip did not end the level at once";
        else
            ASSERT_EQ(ActiveFrameName(), Utf16ToUtf8(level.scenes[i + 1].frame))
                << "the skip did not open the next scene at once";
    }
    EXPECT_EQ(Completions(), 1);
}

// Each game solved as its last move solves it (its solved bits raised, which is all the level sees of a
// win): its scene is still shown, nothing else begun, a little before the pause is over, and left a
// little after.
TEST_P(GamesLevelSkipTest, AWonSceneStaysShownAMomentBeforeItIsLeft)
{
    const SSkippedLevel& level = GetParam();
    constexpr float fMargin = 0.1f;
    m_play.RunFor(0.5f);
    for (std::size_t i = 0; i < level.wonByGame; ++i)
    {
        const std::string frame = Utf16ToUtf8(level.scenes[i].frame);
        SCOPED_TRACE(frame);
        ASSERT_EQ(ActiveFrameName(), frame);
        GE20::CGLevelObject* pGame = Game<GE20::CGLevelObject>(static_cast<int>(i));
        ASSERT_NE(pGame, nullptr);
        pGame->ChangeFlags(GE20::GEMINIGAME_SOLVED_FLAGS, 0);
        m_play.RunFor(cb::GAMES_SOLVED_PAUSE - fMargin);
        EXPECT_EQ(ActiveFrameName(), frame) << "the won scene left before its moment was over";
        EXPECT_EQ(Completions(), 0);
        m_play.RunFor(2.0f * fMargin);
        if (i + 1 == level.scenes.size())
            EXPECT_EQ(Completions(), 1) << "the level not ended after the last won scene's moment";
        else
            ASSERT_EQ(ActiveFrameName(), Utf16ToUtf8(level.scenes[i + 1].frame))
                << "the next scene not opened after the won scene's moment";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleGame, GamesLevelSkipTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<SSkippedLevel>& info)
                         { return "L_games_" + std::to_string(info.index + 1); });

} // namespace
