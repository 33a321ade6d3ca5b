// The window procedure of the game window: window events to the application object, input to its
// entry points (mouse positions also to the renderer first), Alt+Enter's command, characters.

#include "client/ClientResources.h"
#include "client/GameWindow.h"
#include "client/MainLogic.h"
#include "platform/WinSignals.h"
#include "render/GERenderer.h"

using namespace GE20;

namespace
{

// The keyboard state and the characters a key produces, for the character translation.
BYTE g_keyState[256] = {};
// ToUnicode writes at most 8 units here, and the loop below never reads past them.
WCHAR g_chars[8] = {};

// Turns the received character back into a virtual key and translates it against the current
// keyboard state, so one key that yields several units hands each unit to OnChar in order. When
// translation yields nothing (count zero or negative), the received character goes alone. The
// first unit OnChar refuses sends the whole message to DefWindowProcW and drops the units after
// it.
LRESULT OnCharMessage(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    CMainLogic* logic = g_pMainLogic;
    if (!logic)
        return DefWindowProcW(hWnd, WM_CHAR, wParam, lParam);
    // The repeat count is in the low word and the scan code and key flags are in the high word,
    // and each unit is passed with both.
    const UINT repeat = LOWORD(static_cast<DWORD_PTR>(lParam));
    const UINT keyData = HIWORD(static_cast<DWORD_PTR>(lParam));
    GetKeyboardState(g_keyState);
    const WCHAR received = static_cast<WCHAR>(wParam);
    const int count = ToUnicode(static_cast<UINT>(static_cast<int>(VkKeyScanW(received))), received,
                                g_keyState, g_chars, 8, 0);
    if (count <= 0)
        return logic->OnChar(received, repeat, keyData) ? 0 : DefWindowProcW(hWnd, WM_CHAR, wParam, lParam);
    for (int i = 0; i < count && i < 8; ++i)
        if (!logic->OnChar(g_chars[i], repeat, keyData))
            return DefWindowProcW(hWnd, WM_CHAR, wParam, lParam);
    return 0;
}

LRESULT OnMouseMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CMainLogic* logic = g_pMainLogic;
    if (!logic)
        return 0;
    const int x = LOWORD(static_cast<DWORD_PTR>(lParam));
    const int y = HIWORD(static_cast<DWORD_PTR>(lParam));
    // For all five mouse messages the renderer sees the position before the matching entry point
    // of the application object runs.
    if (logic->m_pRenderer)
        logic->m_pRenderer->OnMouseMove(x, y);
    switch (nMessage)
    {
    case WM_MOUSEMOVE:
        logic->OnMouseMove(x, y, wParam);
        break;
    case WM_LBUTTONDOWN:
        logic->OnLButtonDown(x, y, wParam);
        break;
    case WM_LBUTTONUP:
        logic->OnLButtonUp(x, y, wParam);
        break;
    case WM_RBUTTONDOWN:
        logic->OnRButtonDown(x, y, wParam);
        break;
    case WM_RBUTTONUP:
        logic->OnRButtonUp(x, y, wParam);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

// g_pMainLogic is read once per message. It is null until RegisterWindowClass creates it and again
// after WinMain deletes it, so each case then falls back to default processing or does nothing.
LRESULT CALLBACK WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CMainLogic* logic = g_pMainLogic;
    switch (nMessage)
    {
    case WM_DESTROY:
        // The quit message ends RunMainLoop, and its 0 becomes the process exit code.
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
    case WM_EXITSIZEMOVE:
        if (logic)
            logic->Relayout();
        return 0;
    case WM_ACTIVATE:
        // The low word is WA_INACTIVE (0) on deactivation, so any activation kind counts as
        // active.
        if (logic)
            logic->SetActive(LOWORD(static_cast<DWORD_PTR>(wParam)) != 0);
        return 0;
    case WM_ACTIVATEAPP:
        if (logic)
            logic->SetActive(wParam != 0);
        return 0;
    case WM_PAINT:
        if (logic)
            logic->Render();
        // Marks the whole client area as painted without BeginPaint; without it Windows keeps
        // sending WM_PAINT.
        ValidateRect(hWnd, nullptr);
        return 0;
    case WM_CLOSE:
        // While a level runs, closing the window is the border window's exit button; a termination
        // request saves the level and ends the game without asking.
        if (!logic || !logic->OnCloseRequest(wParam == CLOSE_TERMINATION))
            DestroyWindow(hWnd);
        return 0;
    case WM_SETCURSOR:
        if (!logic || !logic->m_pRenderer)
            return DefWindowProcW(hWnd, nMessage, wParam, lParam);
        logic->m_pRenderer->ApplyCursor();
        // Answering 1 tells Windows the cursor is set, so the class cursor is not put back.
        return 1;
    case WM_GETMINMAXINFO:
        if (logic && logic->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)))
            return 0;
        return DefWindowProcW(hWnd, nMessage, wParam, lParam);
    case WM_KEYDOWN:
        if (logic && logic->OnKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)),
                                      HIWORD(static_cast<DWORD_PTR>(lParam))))
            return 0;
        return DefWindowProcW(hWnd, nMessage, wParam, lParam);
    case WM_CHAR:
        return OnCharMessage(hWnd, wParam, lParam);
    case WM_COMMAND:
        // Only the full-screen accelerator is handled; every other command is swallowed.
        if (logic && LOWORD(static_cast<DWORD_PTR>(wParam)) == IDM_TOGGLE_FULLSCREEN)
            logic->ToggleFullScreen();
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return OnMouseMessage(nMessage, wParam, lParam);
    case WM_MOUSELEAVE:
        if (logic && logic->m_pRenderer)
            logic->m_pRenderer->OnMouseLeave();
        return 0;
    default:
        return DefWindowProcW(hWnd, nMessage, wParam, lParam);
    }
}
