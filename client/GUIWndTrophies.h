#pragma once
// CGUIWndTrophies: the trophy room ("wnd_trophies.gui3"), a small level ("level_trophies") shown in a
// window. The handler is the level's user handler while the room is open: a command-string event of
// the level acts as a click on the control it names ("btn_ok" closes the room). It unhooks itself from
// the level before the level can outlive it.

#include "client/GameWndCommon.h"
#include "level/UserHandler.h"

namespace GE20
{
class CGLevel;
}

class CGUIWndTrophies : public GE20::CGUIWndHandler3, public GE20::IUserHandler
{
public:
    static constexpr const WCHAR* WND_FILE = u"wnd_trophies.gui3";
    static constexpr DWORD WND_FLAGS = 0xB; // "ModalMode", "Topmost", "ViewOnly"

    // Unhooks from the level, then the base closes the window.
    ~CGUIWndTrophies() override;

    // Runs the room modally after a fade-in; answers the modal loop's value, 0 at once without the
    // window.
    int Run(GE20::CGUIManager3* pManager);
    // Unhooks from the level, then closes the window.
    void Close() override;
    int OnGUIMessage(const GE20::CGUIMessage3* pMsg) override;

    // ---- IUserHandler ----
    void OnLevelEvent(GE20::CGEvent* pEvent) override;
    void OnSceneClick(int nResult, float x, float y, DWORD dwKeys) override;
    void OnPredicateExecuted(GE20::CGPredicate* pPredicate) override;

private:
    void Unhook();

    GE20::CGLevel* m_pLevel = nullptr;
};
