#pragma once
// CGUIWndPlayers: the players window ("wnd_players.gui3"): the profiles listed by name in
// "strlist_players", "btn_ok" making the selected one current, "btn_new" asking for a new player's
// name, "btn_del" deleting the selected profile after a question. A player who stops being the current
// one is saved first; "btn_ok" with no row or the current player's row keeps the current profile as it
// is. On a first start (no profile at all) the window stays hidden and asks for a name at once; a
// cancelled name shows it.

#include "client/GameWndCommon.h"

namespace GE20
{
class CGUIStrList3;
}

class CGUIWndPlayers : public GE20::CGUIWndHandler3
{
public:
    static constexpr const WCHAR* WND_FILE = u"wnd_players.gui3";

    // Runs the window modally; answers the modal loop's value, 0 without a manager or the window.
    int Run(GE20::CGUIManager3* pManager);
    // The profiles listed again into "strlist_players", the selected row kept (clamped).
    void FillList();
    int OnGUIMessage(const GE20::CGUIMessage3* pMsg) override;

    bool m_blClosing = false;

private:
    // "strlist_players" (add-ref'd), or null.
    GE20::CGUIStrList3* GetList() const;
    // The name entry for a new player; an accepted name makes the profile current and ends the window.
    void EnterNewName();
    void DeleteSelected();
    void HideAndClose();
};
