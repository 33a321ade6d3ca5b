#pragma once
// The layouts of the game's dialogs and main menu, made in code with the GUI classes and written as
// ".gui3" files by the engine's own writer into a graphics folder, with the build's fonts and the GUI
// strings they show. Every window covers the 800 x 600 screen, so that a centred one stays in place.

#include <filesystem>

namespace ClientTest
{

// The GUI strings (the window title, the fonts, the greetings and the delete question), the fonts and
// the windows "wnd_msgbox.gui3", "wnd_entername.gui3", "wnd_players.gui3" (a list of at most
// PLAYER_ROWS rows), "wnd_mult.gui3", "wnd_about.gui3", "wnd_map.gui3" (the four locations of the
// map sample), "wnd_trophies.gui3" (the build's garden level as the room) and "wnd_mainmenu.gui3".
// False when something could not be written.
bool WriteGameWindowLayouts(const std::filesystem::path& gfx);

constexpr int PLAYER_ROWS = 3;

} // namespace ClientTest
