#pragma once
// CGUIWndSurvey: the closing survey screen ("wnd_survey_screen.gui3"), faded in and out; whatever the
// player chooses (1 "btn_ok", 8 Esc), the game quits after it.

#include "client/GameWndCommon.h"

class CGUIWndSurvey : public GE20::CGUIWndHandler3
{
public:
    static constexpr const WCHAR* WND_FILE = u"wnd_survey_screen.gui3";
    static constexpr DWORD WND_FLAGS = 0xB; // "ModalMode", "Topmost", "ViewOnly"

    // Runs the screen modally, then quits the game; answers the modal loop's value, 0 at once without
    // a manager or the window.
    int Run(GE20::CGUIManager3* pManager);
    int OnGUIMessage(const GE20::CGUIMessage3* pMsg) override;

    int m_nResult = GWR_None;
};
