#pragma once
// CGUIWndOptions: the options window ("wnd_options.gui3"). Every change takes effect at once and goes
// into the configuration table, which the application object saves at exit: the music and effects
// volumes ("range_music", "range_sound"; "SoundMusic", "SoundFX"), full screen ("chkbox_fullscr";
// "WindowedScreenMode"), the wide-screen correction ("chkbox_widescr"; "WideScreenCorrection") and the
// game's own mouse cursor ("chkbox_cursor"; "CustomMouseCursor"). Opened from the main menu it has one
// close button, "btn_ok"; opened from a level, "btn_ok1" and "btn_menu", which leaves the level.

#include "gui/GUIWndHandler3.h"

namespace GE20
{
class CGUIManager3;
}

class CGUIWndOptions : public GE20::CGUIWndHandler3
{
public:
    // Results: 0 while the window runs.
    static constexpr int RESULT_CLOSED = 1;
    static constexpr int RESULT_MAIN_MENU = 2;
    // A slider at this value or below means silence.
    static constexpr float SILENT_VOLUME = 0.055f;

    // Opens the window, runs it modally and closes it; answers the loop's value (the caller reads the
    // result). 0 without a GUI manager or when the window cannot be created.
    int Run(GE20::CGUIManager3* pManager, bool blFromMenu);
    // The first half of Run: the window created with its sliders, boxes and buttons set, scaling in.
    bool Open(GE20::CGUIManager3* pManager, bool blFromMenu);

    int OnGUIMessage(const GE20::CGUIMessage3* pMsg) override;

    int GetResult() const { return m_nResult; }

private:
    int OnCommand(const GE20::CGUIMessage3& msg);
    int OnSlider(const GE20::CGUIMessage3& msg);
    // "btn_menu": inside a level only after the player confirms, the level saved and the screen faded.
    int QuitToMainMenu();
    void SwitchScreenMode(bool blWindowed);
    void Finish(int nResult);

    int m_nResult = 0;
};
