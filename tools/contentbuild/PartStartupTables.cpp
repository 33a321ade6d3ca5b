// The string tables the game reads at start-up: "default" (the GUI's texts and fonts, the levels'
// location titles, the inventory items' names), "MouseCur" (cursor files), "sounds" (sound names to
// files) and "movies" (the texts every movie shares), written as the engine writes its tables.

#include <initializer_list>
#include <span>
#include <utility>

#include "ContentBuild.h"
#include "ContentFile.h"
#include "GardenPlay.h"
#include "SampleLevels.h"
#include "StartupData.h"
#include "core/StrLocTable.h"

namespace contentbuild
{

namespace
{

using SEntry = std::pair<const char16_t*, const char16_t*>;

// The entries and the levels' location titles (keyed by their file names) written as one table.
bool WriteTable(const std::filesystem::path& path, std::initializer_list<SEntry> entries,
                std::span<const SLevelTitle> titles = {})
{
    GE20::CStrLocTable table;
    for (const SEntry& entry : entries)
        if (!table.SetString(entry.first, entry.second))
            return false;
    for (const SLevelTitle& title : titles)
        if (!table.SetString(title.file, title.title))
            return false;
    return WriteEngineFile(path, [&table](GE20::CGFile& file) { return table.WriteText(file); });
}

bool WriteGuiTable(const CContentFolder& folder)
{
    return WriteTable(
        folder.Gfx() / "default.loc",
        {
            {u"AppWndTitle", u"Zub"},
            {u"Font_small", startup::FONT_SMALL},
            {u"Font_big", startup::FONT_BIG},
            {u"Font_entry", startup::FONT_ENTRY},
            {u"MsgBoxCap_warning", u"Warning"},
            {u"msgLowResError", u"Zub needs a desktop larger than 800 x 600 pixels to run in a window, "
                                u"so it stays in full screen."},
            {u"Fatal error! Level not found!", u"This scene could not be found. Zub goes on without it."},
            {u"MsgBoxCap_story", u"Story"},
            {u"BookStory_closed", u"Choose a player first: the story book keeps each player's place."},
            {u"BookTitle_garden", u"The Garden"},
            {u"BookTitle_river", u"The River"},
            {u"BookTitle_tower", u"The Tower"},
            // The caption of the questions about quitting, leaving a level and playing the finished story
            // again.
            {u"MsgBoxCap_Exit", u"Your choice"},
            // Asked by the border's close button, whose Yes keeps the level and quits the game.
            {u"msgQuitLevel", u"Quit the game? Your progress in this level is kept."},
            // Asked by the options' "Main menu" in a level, whose Yes keeps the level and goes to the
            // main menu.
            {u"msgLeaveLevel", u"Leave this level for the main menu? Your progress in it is kept."},
            // Asked when the level cannot be saved as the player leaves it: Yes leaves without saving.
            {u"msgLevelNotSaved", u"Your progress in this level could not be saved. Leave it all the same? "
                                  u"What you did since it was last saved will be lost; choose No to stay "
                                  u"and try again."},
            {u"MsgBoxCap_Hint", u"Hint"},
            {u"msgNoHint", u"Zub has no hint for this scene right now."},
            // The game windows' buttons, titles and texts.
            {u"GuiOk", u"OK"},
            {u"GuiYes", u"Yes"},
            {u"GuiNo", u"No"},
            {u"GuiCancel", u"Cancel"},
            {u"GuiBack", u"Back"},
            {u"MenuPlayers", u"Players"},
            {u"MenuPlay", u"Play"},
            {u"MenuMap", u"Map"},
            {u"MenuStory", u"Story book"},
            {u"MenuOptions", u"Options"},
            {u"MenuAbout", u"About"},
            {u"MenuExit", u"Quit"},
            {u"WELCOME_PLAYER", u"Welcome, "},
            {u"WELCOME_GUEST", u"Welcome, guest!"},
            {u"UserMustExist", u"Choose a player first: Zub keeps each player's progress."},
            {u"msgReplayQuestion", u"You have finished Zub's story. Start it again from the beginning?"},
            {u"msgExitQuestion", u"Do you really want to quit Zub?"},
            {u"PlayersTitle", u"Players"},
            {u"PlayersNew", u"New player"},
            {u"PlayersDelete", u"Delete"},
            {u"MsgBoxCap_delete", u"Delete a player"},
            {u"DelUserConfirmation", u"Delete the player"},
            {u"CantDelUser", u"This player could not be deleted."},
            {u"TooManyUsers", u"The list of players is full. Delete a player to make room."},
            {u"UserNotCreated", u"This name cannot be used. Please type another one."},
            {u"UserNotSaved", u"Zub could not store this player on the disk, so your progress will not be "
                              u"kept."},
            {u"EnterNameTitle", u"New player"},
            {u"EnterNamePrompt", u"Type your name and press OK:"},
            {u"OptionsTitle", u"Options"},
            {u"OptionsMusic", u"Music"},
            {u"OptionsSound", u"Sounds"},
            {u"OptionsFullScreen", u"Full screen"},
            {u"OptionsWideScreen", u"Wide screen"},
            {u"OptionsCursor", u"Zub's own cursor"},
            {u"OptionsMainMenu", u"Main menu"},
            {u"LoadingTitle", u"Zub"},
            {u"LoadingText", u"Loading..."},
            {u"AboutTitle", u"About Zub"},
            {u"AboutText", u"Zub, a story of finding lost things. Made with care by the Zub team. Thanks to "
                           u"everybody who played it, lost things and found them again."},
            {u"AboutBonus", u"Bonus level"},
            {u"msgBonusLevelDisable", u"The bonus level opens when Zub's story is finished."},
            {u"SurveyTitle", u"Thank you for playing Zub!"},
            {u"SurveyText", u"We hope you enjoyed finding what was lost. See you on Zub's next journey."},
            {u"MapMenu", u"Main menu"},
            {u"MapPlay", u"Play"},
            {u"TrophiesTitle", u"Trophies"},
            // The border's inventory shows these as its items' tool tips.
            {garden::KEY_ITEM, u"Key"},
            {garden::APPLE_COUNTER, u"Apples"},
            {garden::BASKET_ITEM, u"Basket of apples"},
            // The movie window's title: the movie's file name is its key.
            {startup::STEP_MOVIE_FILE, u"What Zub found"},
        },
        LEVEL_TITLES);
}

bool WriteCursorTable(const CContentFolder& folder)
{
    const auto& c = startup::CURSORS;
    return WriteTable(folder.Gfx() / "MouseCur.loc", {{c[0].id, c[0].file},
                                                      {c[1].id, c[1].file},
                                                      {c[2].id, c[2].file},
                                                      {c[3].id, c[3].file},
                                                      {c[4].id, c[4].file}});
}

bool WriteSoundTable(const CContentFolder& folder)
{
    const auto& s = startup::UI_SOUNDS;
    return WriteTable(folder.Snd() / "sounds.loc", {
                                                       {s[0].name, s[0].file},
                                                       {s[1].name, s[1].file},
                                                       {s[2].name, s[2].file},
                                                       {s[3].name, s[3].file},
                                                       {s[4].name, s[4].file},
                                                   });
}

// The intro's and the step movie's lines, for the subtitles a movie's text layers show.
bool WriteMovieTable(const CContentFolder& folder)
{
    return WriteTable(
        folder.Gfx() / "movies.loc",
        {
            {startup::INTRO_SUBTITLE_IDS[0],
             u"Every morning the sun climbs over the hills of the quiet valley."},
            {startup::INTRO_SUBTITLE_IDS[1], u"Beyond the woods, things go missing all the time."},
            {startup::INTRO_SUBTITLE_IDS[2], u"Luckily, Zub is very good at finding them."},
            {startup::STEP_SUBTITLE_ID, u"Zub has found what was lost!"},
        });
}

} // namespace

bool BuildStartupTables(const CContentFolder& folder)
{
    return WriteGuiTable(folder) && WriteCursorTable(folder) && WriteSoundTable(folder) &&
           WriteMovieTable(folder);
}

} // namespace contentbuild
