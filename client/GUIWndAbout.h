#pragma once
// CGUIWndAbout: the about screen ("wnd_about.gui3") with the entry to the bonus level. Until the story
// is finished a cobweb ("pautina_static") covers the bonus button; the first visit after the story
// unlocks the bonus and tears the cobweb away ("pautina_out"). Result 1: the bonus level was chosen.

#include "client/GameWndCommon.h"

class CGUIWndAbout : public GE20::CGUIWndHandler3
{
public:
    static constexpr const WCHAR* WND_FILE = u"wnd_about.gui3";
    static constexpr DWORD WND_FLAGS = 0xB; // "ModalMode", "Topmost", "ViewOnly"

    // Runs the screen modally between a fade-in and a fade-out, with music track 2; answers the modal
    // loop's value, 0 at once without a manager or the window. The choice is m_nResult.
    int Run(GE20::CGUIManager3* pManager);
    int OnGUIMessage(const GE20::CGUIMessage3* pMsg) override;

    int m_nResult = 0;

private:
    void ShowCobweb();
};
