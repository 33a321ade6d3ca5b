#pragma once
// CGUIWndLoading: the loading screen ("wnd_loading.gui3"). It has no loop and takes no messages: the
// step script draws one frame with it and closes it before the level is loaded.

#include "client/GameWndCommon.h"

class CGUIWndLoading : public GE20::CGUIWndHandler3
{
public:
    static constexpr const WCHAR* WND_FILE = u"wnd_loading.gui3";
    static constexpr DWORD WND_FLAGS = 0x80000003; // "ModalMode", "Topmost", "ScreenCentered"

    // Opens the screen; nothing without a manager or an application object.
    void Show(GE20::CGUIManager3* pManager);
};
