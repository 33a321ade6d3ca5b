/*
 * Shows the story book in a modal window. Open loads a fresh book, creates the window, sets the
 * bookmark to the first page of the last unlocked chapter and gathers the picture controls.
 * Refresh copies the current page into the controls after opening and after each turn. Finish
 * writes the bookmark back to the application object before Close frees the book. The book is
 * owned here and freed by ReleaseBook, which both Close and the destructor reach.
 */
#include "client/GUIWndStoryBook.h"

#include "client/Book.h"
#include "client/GameWndCommon.h"
#include "client/MainLogic.h"
#include "client/MessageLoops.h"
#include "client/UserProfile.h"
#include "client/WindowCommands.h"
#include "core/EditParams.h"
#include "core/GLog.h"
#include "core/GString.h"
#include "gui/GUIManager3.h"
#include "gui/GUIMessage.h"
#include "gui/GUIStaticText3.h"
#include "gui/GUIWnd3.h"
#include "platform/WinText.h"

using namespace GE20;

namespace
{

// The interface sound of a turned page.
constexpr int kPageSound = 4;

// The id of picture control i: "pic" and i.
CGString PictureID(int nIndex)
{
    CGString strID(u"pic");
    strID.AppendInt(nIndex);
    return strID;
}

// N when the id is the one PictureID gives for N; -1 otherwise.
int PictureIndex(const WCHAR* pszID)
{
    // The three letters are tested in order, so a shorter id stops at its terminator before any
    // later unit is read.
    if (!pszID || pszID[0] != u'p' || pszID[1] != u'i' || pszID[2] != u'c')
        return -1;
    const int n = _wtoi(pszID + 3);
    // The id must be exactly what PictureID gives for the parsed number: "pic7" answers 7, while
    // "pic07", "picX" and "pic" all answer -1, since _wtoi reads 7, 0 and 0 and neither "pic7" nor
    // "pic0" matches them.
    return n >= 0 && GEParams_NameEquals(PictureID(n).GetText(), pszID) ? n : -1;
}

} // namespace

CGUIWndStoryBook::~CGUIWndStoryBook()
{
    ReleaseBook();
}

int CGUIWndStoryBook::Run(CGUIManager3* pManager)
{
    if (!Open(pManager))
        return 0;
    m_nModalLoop = 1;
    RunModalLoop(this);
    Finish();
    return m_nResult;
}

bool CGUIWndStoryBook::Open(CGUIManager3* pManager)
{
    if (!pManager || !g_pMainLogic)
        return false;
    CMainLogic& logic = *g_pMainLogic;
    logic.SetGfxFolder();
    // With no profile, or a chapter count below zero, the book is not open to the player: the
    // message box is shown and nothing is loaded.
    if (!logic.m_pProfile || logic.m_pProfile->m_bookMark.m_nChapters < 0)
    {
        logic.ShowMessageBox(u"BookStory_closed", u"MsgBoxCap_story", 0x1, GAME_DIALOG_FLAGS);
        return false;
    }

    ReleaseBook();
    m_pBook = new CGBook;
    m_pBook->Load();
    if (!CreateGameWnd(pManager, u"wnd_story.gui3", *this, GAME_DIALOG_FLAGS))
        return false;

    // The book always opens at the first page of the last unlocked chapter.
    CGBookMark bookMark = logic.m_pProfile->m_bookMark;
    // With three chapters unlocked, the bookmark goes to chapter 2, page 0; only the local copy
    // changes, not the profile's bookmark.
    bookMark.m_nChapter = bookMark.m_nChapters - 1;
    bookMark.m_nPage = 0;
    m_pBook->SetBookMark(bookMark);
    m_nResult = 0;
    FindPictures();
    Refresh();
    ShowScale();
    return true;
}

void CGUIWndStoryBook::Finish()
{
    // The bookmark is read before Close, because Close releases the book.
    if (g_pMainLogic && m_pBook)
        g_pMainLogic->StoreBookMark(m_pBook->GetBookMark());
    Close();
}

void CGUIWndStoryBook::Close()
{
    ReleaseBook();
    CGUIWndHandler3::Close();
}

void CGUIWndStoryBook::ReleaseBook()
{
    if (!m_pBook)
        return;
    // The pointer is nulled after the release, so whichever of Close and the destructor comes
    // second finds nothing to free.
    m_pBook->CleanUp();
    m_pBook->Release();
    m_pBook = nullptr;
}

void CGUIWndStoryBook::Refresh()
{
    CGUIControl3* pWnd = GetCtrl();
    if (!pWnd || !m_pBook)
        return;
    pWnd->SetChildText(u"stext_title", m_pBook->GetPageTitle());

    const int nImage = m_pBook->GetPageImage();
    // Only the pictures FindPictures found are touched: each whose number equals the page image is
    // shown and every other one is hidden.
    for (const int i : m_arrPictures)
        pWnd->ShowChild(PictureID(i).GetText(), i == nImage);

    for (int i = 0; i < m_pBook->GetTextCount(); ++i)
        pWnd->SetChildText(m_pBook->GetTextControlID(i), m_pBook->GetText(i));

    if (auto* pNumber = FindChildOfClass<CGUIStaticText3>(pWnd, u"stext_pagenumber", EGUIClassID_StaticText))
    {
        CGString strNumber;
        // The book counts pages from 0 and the window shows them from 1, so page 0 reads "1".
        strNumber.AppendInt(m_pBook->GetPageNumber() + 1);
        pNumber->ClearText();
        pNumber->SetPlainText(strNumber.GetText());
        pNumber->Release();
    }

    SetChildStateFlag(*pWnd, u"btn_left", EGUICtrlStateFlags_Disabled, !m_pBook->CanGoBack());
    SetChildStateFlag(*pWnd, u"btn_right", EGUICtrlStateFlags_Disabled, !m_pBook->CanGoForward());
}

void CGUIWndStoryBook::FindPictures()
{
    // Showing "pic0" .. "pic<img_count - 1>" by id touches only the controls of those ids: the same is
    // done by taking each of them from the window's own controls.
    m_arrPictures.clear();
    CGUIControl3* pWnd = GetCtrl();
    const int nStory = m_pBook ? m_pBook->GetImageCount() : 0;
    const int nChildren = pWnd ? pWnd->GetChildCount() : 0;
    for (int i = 0; i < nChildren; ++i)
    {
        CGUIControl3* pChild = pWnd->GetChild(i);
        if (!pChild)
            continue;
        const int n = PictureIndex(pChild->GetID());
        pChild->Release();
        if (n >= 0 && n < nStory)
            m_arrPictures.push_back(n);
    }
    if (static_cast<int>(m_arrPictures.size()) < nStory)
        GELog_Print(nullptr, u"Story book: the story names %d pictures, the window shows %d", nStory,
                    static_cast<int>(m_arrPictures.size()));
}

int CGUIWndStoryBook::OnGUIMessage(const CGUIMessage3* pMsg)
{
    if (!pMsg || !g_pMainLogic)
        return 0;
    // Esc and "btn_ok" only record GWR_OK and start the scale-out; the paging commands go to
    // TurnPage, which relies on the application object checked above.
    if (pMsg->m_nMsgID == c_nGUIMsg3_KeyEsc || IsCommand(pMsg, u"btn_ok"))
    {
        m_nResult = GWR_OK;
        HideScale(true);
        return 1;
    }
    if (IsCommand(pMsg, u"btn_left"))
        return TurnPage(false);
    if (IsCommand(pMsg, u"btn_right"))
        return TurnPage(true);
    return 0;
}

int CGUIWndStoryBook::TurnPage(bool blForward)
{
    if (!m_pBook)
        return 1;
    if (blForward)
        m_pBook->NextPage();
    else
        m_pBook->PrevPage();
    Refresh();
    g_pMainLogic->PlayUISound(kPageSound);
    return 1;
}
