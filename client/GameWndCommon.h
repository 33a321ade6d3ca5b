#pragma once
// What the game's window handlers share: the results their modal windows answer, the window flags
// most of them open with, exact command-id matching and the opening of a window from the graphics
// folder.
//
// A modal window runs from its handler's Run to the end of its modal loop. The handler ends it
// either at once (EndModal: the loop stops after the current frame) or after its scale-out
// (HideScale with close-after-hide: the loop stops when the animation ends).

#include "gui/GUIControl3.h"
#include "gui/GUIMessage.h"
#include "gui/GUIWndHandler3.h"
#include "platform/WinTypes.h"

namespace GE20
{
class CGUIManager3;
}

// The results of the game's modal windows (0 while the window runs).
enum EGameWndResult : int
{
    GWR_None = 0,
    GWR_OK = 1,
    GWR_Yes = 2,
    GWR_No = 4,
    GWR_Esc = 8,
};

// "ModalMode", "Topmost", "ShadeOther" and "ScreenCentered": the dialogs of the game.
inline constexpr DWORD GAME_DIALOG_FLAGS = 0x80000007;

// A Command message whose control id is exactly the id.
bool IsCommand(const GE20::CGUIMessage3* pMsg, const WCHAR* pszCtrlID);

// The modal loop ends after the current frame.
inline void EndModal(GE20::CGUIWndHandler3& handler)
{
    handler.m_nModalLoop = 0;
}

// Makes the graphics folder current (through the application object) and opens the window file with
// the handler attached; false without a manager or when the window cannot be made.
bool CreateGameWnd(GE20::CGUIManager3* pManager, const WCHAR* pszFileName, GE20::CGUIWndHandler3& handler,
                   DWORD dwWndFlags);

// The application object's modal fade-out; the screen then stays black for the window's caller
// (m_blFadeActive set).
void FadeOutAndStayBlack();

// A control found with a reference added, kept when it is of the class and released otherwise; null
// stays null.
template <class T> T* KeepIfOfClass(GE20::CGUIControl3* pControl, int nCLSID)
{
    if (pControl && pControl->m_nCLSID != nCLSID)
    {
        pControl->Release();
        return nullptr;
    }
    return static_cast<T*>(pControl);
}

// The window's child of that id when it is of the class (add-ref'd), else null.
template <class T> T* FindChildOfClass(GE20::CGUIControl3* pWnd, const WCHAR* pszID, int nCLSID)
{
    return KeepIfOfClass<T>(pWnd ? pWnd->FindChild(pszID) : nullptr, nCLSID);
}

// A modal fade-in of the application object while the window's handler takes no messages (input that
// arrives during the fade reaches no button).
void FadeInBypassingHandler(GE20::CGUIControl3* pWnd);
