#pragma once
// CGUIWndStoryBook: the story book window ("wnd_story.gui3"). It loads the book afresh each time it
// opens, always at the first page of the last unlocked chapter, pages with "btn_left" and "btn_right",
// and closes on Esc or "btn_ok", writing the bookmark back into the profile, which is saved at once.
//
// Controls by id: "stext_title" (the page's title key), "pic0" .. "pic<img_count - 1>" (only the
// page's picture shown), the controls the page's texts name, "stext_pagenumber" (the page number from
// 1, plain text), "btn_left" and "btn_right" (disabled where the book cannot go on).

#include <vector>

#include "gui/GUIWndHandler3.h"

class CGBook;

namespace GE20
{
class CGUIManager3;
}

class CGUIWndStoryBook : public GE20::CGUIWndHandler3
{
public:
    CGUIWndStoryBook() = default;
    // Frees the book and closes the window.
    ~CGUIWndStoryBook() override;

    // Opens the window, runs it modally and closes it; answers the result (1 closed). 0 without a GUI
    // manager, an application object or a profile (the last with the message "BookStory_closed"), or
    // when the window cannot be created.
    int Run(GE20::CGUIManager3* pManager);
    // The first half of Run: the book loaded, the window created at the opening page, refreshed and
    // scaling in. False where Run answers 0 before its loop.
    bool Open(GE20::CGUIManager3* pManager);
    // The second half of Run: the bookmark stored into the profile (saved), then Close.
    void Finish();

    // Frees the book, then closes the window.
    void Close() override;
    int OnGUIMessage(const GE20::CGUIMessage3* pMsg) override;

    // The window's controls from the current page.
    void Refresh();

    const CGBook* GetBook() const { return m_pBook; }
    int GetResult() const { return m_nResult; }

private:
    void ReleaseBook();
    // The picture controls the pages show or hide: every "picN" of the window with N below the story's
    // "img_count", gaps in the numbering included. They are found among the window's controls, so a
    // story naming more pictures than the window has costs nothing; said so in the log.
    void FindPictures();
    // Turns the page one way or the other, then refreshes and plays the page sound.
    int TurnPage(bool blForward);

    CGBook* m_pBook = nullptr;
    int m_nResult = 0;
    // The numbers N of the pictures found, in the window's order.
    std::vector<int> m_arrPictures;
};
