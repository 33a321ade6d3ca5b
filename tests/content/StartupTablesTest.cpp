// The start-up string tables of the built game, read by the engine's table reader: the GUI table with
// the title, the fonts and the message keys, and the GUI manager giving the title and loading the
// fonts from it; the cursor and sound tables naming files that exist; the movies' table.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ContentTestFixture.h"
#include "core/StrLocTable.h"
#include "gui/GUIManager3.h"
#include "render/ImgFontR.h"

using namespace ContentTest;

namespace
{

// The built tables, copied for the test.
CGameCopy Tables()
{
    return CGameCopy(
        {"gfx/default.loc", "gfx/MouseCur.loc", "gfx/movies.loc", "gfx/fonts", "snd/sounds.loc"});
}

// The table base.loc of the folder; the test fails when it does not load.
GE20::CStrLocTable* LoadTable(const std::filesystem::path& folder, const char* base)
{
    auto* table = new GE20::CStrLocTable;
    EXPECT_TRUE(GE20::GELoc_LoadTable(Wide(folder / base).c_str(), u".loc", table, u".cloc", false)) << base;
    return table;
}

std::u16string ValueOf(const GE20::CStrLocTable& table, const char16_t* key)
{
    const char16_t* value = table.GetString(key);
    return value ? value : u"";
}

TEST(StartupTables, GuiTableHoldsTheTitleFontsAndMessages)
{
    const CGameCopy game = Tables();
    ASSERT_TRUE(game.Valid());
    GE20::CStrLocTable* table = LoadTable(game.Gfx(), "default");
    EXPECT_EQ(ValueOf(*table, u"AppWndTitle"), u"Zub");
    EXPECT_EQ(ValueOf(*table, u"Font_small"), startup::FONT_SMALL);
    EXPECT_EQ(ValueOf(*table, u"Font_big"), startup::FONT_BIG);
    for (const char16_t* key : {u"msgLowResError", u"MsgBoxCap_warning", u"Fatal error! Level not found!"})
        EXPECT_FALSE(ValueOf(*table, key).empty()) << Utf16ToUtf8(key);
    table->Release();
}

// What start-up asks of the GUI manager made over the graphics folder: the window title and the two
// fonts the table names.
class StartupGuiTest : public BuiltGameTest
{
protected:
    StartupGuiTest() : BuiltGameTest({"gfx/default.loc", "gfx/fonts"}) {}
};

TEST_F(StartupGuiTest, ManagerGivesTheTitleAndTheFonts)
{
    auto* gui = new GE20::CGUIManager3;
    ASSERT_TRUE(gui->Init(m_sounds, m_renderer, Wide(m_game.Gfx()).c_str()));
    EXPECT_EQ(std::u16string(gui->GetLocString(u"AppWndTitle")), u"Zub");
    for (const char16_t* key : {u"Font_small", u"Font_big"})
    {
        GE20::CGImgFontR* font = gui->GetFont(key);
        EXPECT_NE(font, nullptr) << Utf16ToUtf8(key);
        if (font)
            font->Release();
    }
    gui->CleanUp();
    gui->Release();
}

// Each table maps its names to files that exist beneath its folder.
TEST(StartupTables, CursorAndSoundTablesNameTheirFiles)
{
    const CGameCopy game = Tables();
    ASSERT_TRUE(game.Valid());
    GE20::CStrLocTable* cursors = LoadTable(game.Gfx(), "MouseCur");
    EXPECT_EQ(cursors->GetCount(), static_cast<int>(startup::CURSORS.size()));
    for (const startup::SCursor& cursor : startup::CURSORS)
    {
        EXPECT_EQ(ValueOf(*cursors, cursor.id), cursor.file);
        EXPECT_TRUE(std::filesystem::is_regular_file(GameFilePath(BuildDir() / "gfx", cursor.file)));
    }
    cursors->Release();

    GE20::CStrLocTable* sounds = LoadTable(game.Snd(), "sounds");
    EXPECT_EQ(sounds->GetCount(), static_cast<int>(startup::UI_SOUNDS.size()));
    for (const startup::SSoundFile& sound : startup::UI_SOUNDS)
    {
        EXPECT_EQ(ValueOf(*sounds, sound.name), sound.file);
        EXPECT_TRUE(std::filesystem::is_regular_file(GameFilePath(BuildDir() / "snd", sound.file)));
    }
    sounds->Release();
}

TEST(StartupTables, MovieTableHoldsTheIntroLines)
{
    const CGameCopy game = Tables();
    ASSERT_TRUE(game.Valid());
    GE20::CStrLocTable* table = LoadTable(game.Gfx(), "movies");
    for (const char16_t* key : {u"Intro_Dawn", u"Intro_Valley", u"Intro_Zub"})
        EXPECT_FALSE(ValueOf(*table, key).empty()) << Utf16ToUtf8(key);
    table->Release();
}

} // namespace
