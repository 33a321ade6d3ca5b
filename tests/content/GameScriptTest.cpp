// The built step script gfx/game.map as the game reads it ("game" with ".map", by the engine's table
// reader): its steps in order with their data, and every file a step names present in the build,
// each level with its location title in the GUI table.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ContentTestFixture.h"
#include "Held.h"
#include "core/StrLocTable.h"

using namespace ContentTest;

namespace
{

// Reads the built step script and the GUI string table from a temporary copy of the build, then
// checks the script's steps and each level's location title. SetUp loads "game" with ".map" and
// "default" with ".loc" through the engine's table reader into two tables, so each test needs
// SetUp to have passed. Value turns a missing key into "<missing>" so expectations compare plain
// strings. Step builds the key from the step number and field: step 3 with "_step_cmd" reads
// "3_step_cmd".
class GameScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stops before loading when any copy failed, so a load failure below points at the tables
        // and not at the copy.
        ASSERT_TRUE(m_game.Valid());
        ASSERT_TRUE(GE20::GELoc_LoadTable(Wide(m_game.Gfx() / "game").c_str(), u".map", m_script.get(),
                                          u".cmap", false));
        ASSERT_TRUE(GE20::GELoc_LoadTable(Wide(m_game.Gfx() / "default").c_str(), u".loc", m_gui.get(),
                                          u".cloc", false));
    }

    std::u16string Value(const GE20::CStrLocTable& table, const std::u16string& key) const
    {
        const char16_t* value = table.GetString(key.c_str());
        // Steps listed with null data compare against this marker, so those steps must have no
        // data key at all.
        return value ? value : u"<missing>";
    }
    std::u16string Step(int n, const char16_t* field) const
    {
        return Value(*m_script.get(), Utf8ToUtf16(std::to_string(n)) + field);
    }

    CGameCopy m_game{"gfx/game.map", "gfx/default.loc"};
    // Held owns each table; both start empty and are filled only by SetUp.
    Held<GE20::CStrLocTable> m_script{new GE20::CStrLocTable};
    Held<GE20::CStrLocTable> m_gui{new GE20::CStrLocTable};
};

TEST_F(GameScriptTest, StepsRunTheLevelsMovieBookMapAndTheAboutWindowInOrder)
{
    const struct
    {
        const char16_t* command;
        const char16_t* data;
    } expected[] = {
        {u"level", u"L_garden.glv2"},
        {u"movie", u"Step1.mov"},
        {u"book", u"2"},
        {u"map", u"1"},
        {u"level", u"L_river.glv2"},
        {u"loading_screen", nullptr},
        {u"map", u"2"},
        {u"level", u"L_games_1.glv2"},
        {u"level", u"L_games_2.glv2"},
        {u"level", u"L_games_3.glv2"},
        {u"level", u"L_games_4.glv2"},
        {u"level", u"L_games_5.glv2"},
        {u"level", u"L_games_6.glv2"},
        {u"about_mov", nullptr},
    };
    // A step added or dropped fails here, before the per-step comparisons line up wrongly.
    ASSERT_EQ(m_script->GetInt(u"num_steps", 0), static_cast<int>(std::size(expected)));
    for (int n = 0; n < static_cast<int>(std::size(expected)); ++n)
    {
        EXPECT_EQ(Step(n, u"_step_cmd"), expected[n].command) << n;
        EXPECT_EQ(Step(n, u"_step_data"), expected[n].data ? expected[n].data : u"<missing>") << n;
    }
    // The garden's chapter opens with the first level, the tower's with the about window; no step
    // between locks one again.
    EXPECT_EQ(m_script->GetInt(u"0_step_maxbook", -2), 1);
    // With fourteen steps nAbout is 13, the about_mov step.
    const int nAbout = static_cast<int>(std::size(expected)) - 1;
    // The default of -2 tells a missing key apart from any stored number.
    EXPECT_EQ(m_script->GetInt((Utf8ToUtf16(std::to_string(nAbout)) + u"_step_maxbook").c_str(), -2), 3);
    // Steps 1 to 12 must hold no maxbook key at all, not merely some other value.
    for (int n = 1; n < nAbout; ++n)
        EXPECT_EQ(m_script->GetString((Utf8ToUtf16(std::to_string(n)) + u"_step_maxbook").c_str()), nullptr);
}

TEST_F(GameScriptTest, EveryLevelAndMovieIsBuiltAndEveryLevelHasItsLocationTitle)
{
    // Checks the build folder itself, since m_game copies only the two tables.
    for (const char* file :
         {"L_garden.glv2", "L_river.glv2", "L_games_1.glv2", "L_games_2.glv2", "L_games_3.glv2",
          "L_games_4.glv2", "L_games_5.glv2", "L_games_6.glv2", "L_about.glv2", "Step1.mov"})
        EXPECT_TRUE(std::filesystem::is_regular_file(BuildDir() / "gfx" / file)) << file;
    // The GUI table keys titles by level file name; the about level is checked too, though no step
    // names it.
    for (const auto& [file, title] : {std::pair{u"L_garden.glv2", u"The Garden"},
                                      {u"L_river.glv2", u"The River"},
                                      {u"L_games_1.glv2", u"The Tower"},
                                      {u"L_games_2.glv2", u"Puzzles"},
                                      {u"L_games_3.glv2", u"Toy Box"},
                                      {u"L_games_4.glv2", u"Waterworks"},
                                      {u"L_games_5.glv2", u"Clockwork"},
                                      {u"L_games_6.glv2", u"Workshop"},
                                      {u"L_about.glv2", u"Zub's Lanterns"}})
        EXPECT_EQ(Value(*m_gui.get(), file), title);
}

} // namespace
