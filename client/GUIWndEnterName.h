#pragma once
// CGUIWndEnterName: the name entry of a new player ("wnd_entername.gui3"): the edit box "edit_name"
// with "btn_yes" (or "btn_ok") and "btn_no". The result is 2 OK (the name taken), 4 No or 8 Esc; the
// Return key acts as "btn_yes".

#include "client/GameWndCommon.h"
#include "core/GString.h"

class CGUIWndEnterName : public GE20::CGUIWndHandler3
{
public:
    static constexpr const WCHAR* WND_FILE = u"wnd_entername.gui3";

    // Opens the entry with an empty name and runs it modally; answers the modal loop's value, 0 at once
    // without a manager or the window.
    int Run(GE20::CGUIManager3* pManager);
    int OnGUIMessage(const GE20::CGUIMessage3* pMsg) override;

    int m_nResult = GWR_None;
    GE20::CGString m_strName;

private:
    // The result is set and the window scales out, ending the loop.
    void Finish(int nResult);
};
