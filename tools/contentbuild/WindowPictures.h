#pragma once
// The pictures the game windows share, drawn in code (WindowPictures.cpp): parchment panels for the
// dialogs, wooden buttons, page arrows, a close button, check boxes and a slider. The stems and sizes
// below are what CWindowLayout's buttons, check boxes and sliders take.

#include "ContentBuild.h"

namespace contentbuild::windowlook
{

// Panels (one picture each): a dialog, a tall dialog.
inline constexpr const char16_t* PANEL = u"gui_panel.png";
inline constexpr float PANEL_W = 520.0f, PANEL_H = 320.0f;
inline constexpr const char16_t* PANEL_TALL = u"gui_panel_tall.png";
inline constexpr float PANEL_TALL_W = 560.0f, PANEL_TALL_H = 480.0f;

// Buttons (four faces each).
inline constexpr const char16_t* BUTTON = u"gui_button";
inline constexpr float BUTTON_W = 180.0f, BUTTON_H = 44.0f;
inline constexpr const char16_t* ARROW_LEFT = u"gui_arrow_left";
inline constexpr const char16_t* ARROW_RIGHT = u"gui_arrow_right";
inline constexpr float ARROW_SIZE = 56.0f;
inline constexpr const char16_t* CLOSE = u"gui_close";
inline constexpr float CLOSE_SIZE = 40.0f;

// Check box (normal, over, check mark) and slider (track, knob).
inline constexpr const char16_t* CHECK = u"gui_check";
inline constexpr float CHECK_SIZE = 32.0f;
inline constexpr const char16_t* SLIDER = u"gui_slider";
inline constexpr float SLIDER_W = 260.0f, SLIDER_H = 28.0f;

// The colour of the arrows' disabled face at its centre (a test finds the disabled arrow by it).
inline constexpr unsigned DISABLED_ARROW_COLOR = 0xFF8A8278u;

// Writes every picture above into gfx/; false after printing why.
bool WriteWindowPictures(const CContentFolder& folder);

} // namespace contentbuild::windowlook
