#pragma once
// CGUIWndMap: the map of the story's locations ("wnd_map.gui3", the map control "map"). Opened on the
// player's own location it shows the whole map and zooms in; opened for another location it starts on
// the player's and flies there (to -1: out to the whole map). "btn_menu" or Esc give 1, "btn_play" 2;
// either leaves the screen faded out for the caller. "btn_story" opens the story book over the map.

#include "client/GameWndCommon.h"

namespace GE20
{
class CGUIMap3;
}

class CGUIWndMap : public GE20::CGUIWndHandler3
{
public:
    static constexpr const WCHAR* WND_FILE = u"wnd_map.gui3";
    static constexpr DWORD WND_FLAGS = 0xB; // "ModalMode", "Topmost", "ViewOnly"
    static constexpr int RESULT_MENU = 1;
    static constexpr int RESULT_PLAY = 2;

    // Runs the map modally after a fade-in; answers the result, 0 at once without the window.
    int Run(int nTargetLocation, GE20::CGUIManager3* pManager);
    int OnGUIMessage(const GE20::CGUIMessage3* pMsg) override;

    int m_nResult = 0;
    int m_nCurrentLocation = -1;
    int m_nTargetLocation = -1;

private:
    // "map" (add-ref'd), or null.
    GE20::CGUIMap3* GetMap() const;
    void Finish(int nResult);
};
