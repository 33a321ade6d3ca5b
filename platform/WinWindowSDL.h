#pragma once
// Inside the window layer: what a window handle stands for, and the links between the window layer,
// the graphics device and the cursor. For platform/ and its tests only; engine code uses the
// Win32-style calls of WinWindow.h and WinCursor.h.

#include <string>
#include <vector>

#include "platform/WinWindow.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

struct HWND__
{
    std::u16string className;
    std::u16string title;
    WNDPROC proc = nullptr;
    HCURSOR classCursor = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    SDL_Window* sdlWindow = nullptr;
    unsigned sdlWindowId = 0;
    bool alive = true;        // false after DestroyWindow
    bool needsPaint = false;  // WM_PAINT is due
    bool mouseInside = false; // a WM_MOUSELEAVE is due when the pointer leaves
    bool minimized = false;   // minimised by ShowWindow or by the window manager
    int refs = 1;             // the window list's reference plus one per graphics device
    // Seen from other processes (WinWindowShared.cpp).
    bool foreign = false;   // a handle FindWindowW made for a window of another process
    int sharedRecord = -1;  // the locked record that publishes this window; -1 when unpublished
    int sharedSocket = -1;  // where other processes' requests for this window arrive
    std::string sharedPath; // the record's path (the socket's path adds ".sock")
};

// Starts SDL's video system once (SDL_InitSubSystem); false when it cannot start.
bool WinSDL_InitVideo();

// The live windows, in creation order.
const std::vector<HWND>& WinWindow_List();
// The SDL window of a live window handle; null otherwise.
SDL_Window* WinWindow_GetSDLWindow(HWND hwnd);
// The live window with this SDL window id; null when there is none.
HWND WinWindow_FromSDLWindowId(unsigned windowId);
// Keeps a window's SDL window (and the OpenGL surface on it) until the matching release, also after
// DestroyWindow: the graphics device holds its window this way.
void WinWindow_Retain(HWND hwnd);
void WinWindow_Release(HWND hwnd);
// Client size in pixels (the drawable size of the SDL window).
bool WinWindow_GetClientSize(HWND hwnd, int& width, int& height);
// SDL window coordinates to client pixels (they differ on high-density displays).
void WinWindow_ToClientPixels(HWND hwnd, int& x, int& y);

// Sends a message straight to the window procedure (for the layer's own synchronous notifications).
LRESULT WinWindow_Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Asks the window procedure for the size limits (WM_GETMINMAXINFO) and holds the window to them.
void WinWindow_ApplySizeLimits(HWND hwnd);
// Activation of a window: sends WM_ACTIVATEAPP / WM_ACTIVATE when the state changes.
void WinWindow_SetActive(HWND hwnd, bool active);

// Windows of other processes of the same user. Publish makes a window findable (again, with its
// current title and minimised state, when it is already published); Withdraw ends that. Find answers
// a handle for another process's window with the class (compared without regard to case) and title
// (null matches any), or null. Requests are carried out by the owner when it next looks for messages
// (ServeRequests, run by PeekMessageW).
// Whether a handle is one that Find made (compared by address: the handle may be a freed window's).
bool WinShared_IsProxy(HWND hwnd);
void WinShared_Publish(HWND hwnd);
void WinShared_Withdraw(HWND hwnd);
HWND WinShared_Find(const std::u16string* className, const std::u16string* title);
bool WinShared_IsAlive(HWND proxy);
bool WinShared_IsIconic(HWND proxy);
void WinShared_RequestShow(HWND proxy, int cmdShow);
void WinShared_RequestForeground(HWND proxy);
void WinShared_ServeRequests();

// Turns one SDL event into queued messages (called for every event PeekMessageW reads).
void WinMessages_TranslateEvent(const SDL_Event& event);
// Drops the queued messages of a window that is being destroyed.
void WinMessages_DropWindow(HWND hwnd);
// Keyboard state kept from the key events (see GetKeyboardState).
void WinKeyboard_SetKey(UINT virtualKey, bool down);
bool WinKeyboard_IsDown(UINT virtualKey);
// Windows virtual key of an SDL key code; 0 when there is none.
UINT WinKeyboard_VirtualKeyFromSDL(int sdlKeycode);

// The graphics device's hardware cursor: shown instead of the window layer's cursor while shown.
// The cursor stays owned by the caller; pass null before freeing it.
void WinCursor_SetDeviceCursor(SDL_Cursor* cursor, bool shown);
// The last pointer position seen in an event, in client pixels of the window.
void WinCursor_OnMouseMoved(HWND hwnd, int x, int y);
// Forgets a window that is being destroyed.
void WinCursor_ForgetWindow(HWND hwnd);
