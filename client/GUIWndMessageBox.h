#pragma once
// CGUIWndMessageBox: the game's message box ("wnd_msgbox.gui3"): a caption, a text and up to three
// buttons, "btn_ok", "btn_yes" and "btn_no", shown by the bits 0x1, 0x2 and 0x4 of a button mask. The
// result is 1 OK, 2 Yes, 4 No or 8 Esc; once set, further clicks change nothing.

#include "client/GameWndCommon.h"

class CGUIWndMessageBox : public GE20::CGUIWndHandler3
{
public:
    static constexpr const WCHAR* WND_FILE = u"wnd_msgbox.gui3";
    static constexpr int BUTTON_OK = 0x1;
    static constexpr int BUTTON_YES = 0x2;
    static constexpr int BUTTON_NO = 0x4;

    CGUIWndMessageBox(bool blScaleIn, bool blScaleOut) : m_blScaleIn(blScaleIn), m_blScaleOut(blScaleOut) {}

    // Opens the box with the caption key and the text of the text key ("Font_small" or "Font_big")
    // and runs it modally; answers the modal loop's value, 0 at once without a manager, a text key or
    // the window. The choice is m_nResult.
    int Run(GE20::CGUIManager3* pManager, const WCHAR* pszTextKey, const WCHAR* pszCaptionKey, int nButtons,
            DWORD dwWndFlags, bool blSmallFont);
    // Esc gives 8, "btn_ok" 1, "btn_yes" 2, "btn_no" 4; answers the result.
    int OnGUIMessage(const GE20::CGUIMessage3* pMsg) override;

    int m_nResult = GWR_None;

private:
    // The result is set and the window hides (with the scale-out flag) or ends.
    void Finish(int nResult);

    bool m_blScaleIn;
    bool m_blScaleOut;
};
