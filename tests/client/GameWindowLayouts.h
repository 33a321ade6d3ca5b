#pragma once
// The layouts of the game's windows for the window tests, made in code with the GUI classes and
// written as ".gui3" files by the engine's own writer into a graphics folder, as an editor would, with
// the build's fonts and the GUI strings they show. Every window covers the 800 x 600 screen, so that a
// centred one stays in place.

#include <filesystem>
#include <initializer_list>
#include <string>

#include "gui/GUIMessage.h"
#include "gui/GUITestSupport.h"
#include "gui/GUIWnd3.h"

namespace ClientTest
{

constexpr int PLAYER_ROWS = 3;
// The story window's pictures "pic0".."pic2".
constexpr int STORY_PICTURES = 3;

// Adds a control of the class with the id over a small area (the window holds it); answers it.
template <typename T> T* AddControl(GE20::CGUIWnd3* wnd, const std::u16string& id)
{
    T* control = GUITest::Add(wnd, new T);
    control->SetID(id.c_str());
    return control;
}

// Writes the window into the folder under its id (the file name), or under the file name given for a
// window whose id is not its file's; false when it could not be written.
bool SaveWindow(GE20::CGUIWnd3* wnd, const std::filesystem::path& gfx, const std::string& fileName = {});

// "wnd_options.gui3": the two volume sliders, the three boxes and the three buttons.
bool WriteOptionsWindow(const std::filesystem::path& gfx);
// "wnd_story.gui3": "stext_title", "stext_body", "stext_pagenumber", the pictures "pic<N>" of the
// numbers given (hidden at first; "pic0" .. "pic2" unless told) and the buttons "btn_left",
// "btn_right", "btn_ok".
bool WriteStoryWindow(const std::filesystem::path& gfx, std::initializer_list<int> pictures = {0, 1, 2});
// The story text written as the story file (UTF-16LE, as the game reads it); false when it could not
// be written.
bool WriteStoryFile(const std::filesystem::path& file, const std::u16string& text);

// The GUI strings (the window title, the fonts, the greetings and the delete question), the fonts and
// the windows "wnd_msgbox.gui3", "wnd_entername.gui3", "wnd_players.gui3" (a list of at most
// PLAYER_ROWS rows), "wnd_mult.gui3", "wnd_about.gui3", "wnd_map.gui3" (the four locations of the
// map sample), "wnd_trophies.gui3" (the build's garden level as the room), "wnd_survey_screen.gui3"
// (hidden in its file), "wnd_mainmenu.gui3" and the options and story windows above. False when
// something could not be written.
bool WriteGameWindowLayouts(const std::filesystem::path& gfx);

// A message of the kind from the control, with the flags word.
GE20::CGUIMessage3 ControlMessage(int nMsgID, const std::u16string& id, int nFlags = 0);

} // namespace ClientTest
