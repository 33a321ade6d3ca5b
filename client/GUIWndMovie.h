#pragma once
// CGUIWndMovie: a movie shown in a window ("wnd_mult.gui3"): the movie control "movie_scr" plays the
// file, "stext_title" names it. A click on the movie or "btn_next" steps to its next marker or chunk,
// Esc skips a chunk, "btn_x" closes; the window ends when the movie has.

#include "client/GameWndCommon.h"

namespace GE20
{
class CGUIMovie3;
}

class CGUIWndMovie : public GE20::CGUIWndHandler3
{
public:
    static constexpr const WCHAR* WND_FILE = u"wnd_mult.gui3";
    static constexpr DWORD WND_FLAGS = 0xB; // "ModalMode", "Topmost", "ViewOnly"

    // Plays the movie file modally between a fade-in and a fade-out; a movie that does not load closes
    // the window at once, without fading. Nothing without a manager or a file name.
    void Run(GE20::CGUIManager3* pManager, const WCHAR* pszMovieFile);
    int OnGUIMessage(const GE20::CGUIMessage3* pMsg) override;

private:
    // "movie_scr" (add-ref'd), or null.
    GE20::CGUIMovie3* GetMovieCtrl() const;

    bool m_blClosed = false;
};
