// The start-up string tables of the built game, read by the engine's table reader: the GUI table with
// the title, the fonts and the message keys, and the GUI manager giving the title and loading the
// fonts from it; the cursor and sound tables naming files that exist; the movies' table.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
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
    // The movie window titles a movie by its file name's entry.
    EXPECT_FALSE(ValueOf(*table, startup::STEP_MOVIE_FILE).empty());
    // The two questions about leaving a level each say what their Yes does: the border's close quits
    // the game, the options' "Main menu" goes there.
    EXPECT_NE(ValueOf(*table, u"msgQuitLevel").find(u"Quit the game"), std::u16string::npos);
    EXPECT_NE(ValueOf(*table, u"msgLeaveLevel").find(u"main menu"), std::u16string::npos);
    // Asked when the level cannot be saved as the player leaves it: whether to leave all the same. The
    // game does not know why the save failed, and the question names no cause.
    const std::u16string notSaved = ValueOf(*table, u"msgLevelNotSaved");
    EXPECT_NE(notSaved.find(u"Leave it all the same?"), std::u16string::npos) << Utf16ToUtf8(notSaved);
    EXPECT_EQ(notSaved.find(u"disk"), std::u16string::npos) << Utf16ToUtf8(notSaved);
    // A player made while the profile cannot be written is told that the progress will not be kept.
    EXPECT_NE(ValueOf(*table, u"UserNotSaved").find(u"will not be kept"), std::u16string::npos);
    // Their caption heads the question whether to play the finished story again too: it speaks of
    // neither leaving nor quitting.
    const std::u16string caption = ValueOf(*table, u"MsgBoxCap_Exit");
    EXPECT_FALSE(caption.empty());
    for (const std::u16string_view word : {u"Leav", u"leav", u"Quit", u"quit", u"Exit", u"exit"})
        EXPECT_EQ(caption.find(word), std::u16string::npos) << Utf16ToUtf8(caption);
    table->Release();
}

// What start-up asks of the GUI manager made over the graphics folder: the window title and the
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
    for (const char16_t* key : {u"Font_small", u"Font_big", u"Font_entry"})
    {
        GE20::CGImgFontR* font = gui->GetFont(key);
        EXPECT_NE(font, nullptr) << Utf16ToUtf8(key);
        if (font)
            font->Release();
    }
    gui->CleanUp();
    gui->Release();
}

// The fonts draw the letters of names in Central and Western European languages: a name typed keeps
// them (the name field, in "Font_entry", takes only what its font can draw).
TEST_F(StartupGuiTest, FontsDrawTheLettersOfEuropeanNames)
{
    auto* gui = new GE20::CGUIManager3;
    ASSERT_TRUE(gui->Init(m_sounds, m_renderer, Wide(m_game.Gfx()).c_str()));
    // Z and z with caron, C with caron, r with caron, O and o with double acute, L with stroke, a with
    // ogonek, e with caron, S with caron, e acute, sharp s, A with macron, long s.
    constexpr std::u16string_view letters =
        u"\u017D\u017E\u010C\u0159\u0150\u0151\u0141\u0105\u011B\u0160\u00E9\u00DF\u0100\u017F";
    for (const char16_t* key : {u"Font_small", u"Font_big", u"Font_entry"})
    {
        GE20::CGImgFontR* font = gui->GetFont(key);
        ASSERT_NE(font, nullptr) << Utf16ToUtf8(key);
        for (char16_t letter : letters)
            EXPECT_TRUE(font->HasGlyph(letter)) << Utf16ToUtf8(key) << " U+" << std::hex << +letter;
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
