#pragma once
// Window classes, windows, the message queue and the message loop, accelerators and keyboard state,
// on SDL2.
//
// A window is an SDL window (always made for OpenGL, so that the graphics device can draw into it).
// Its outer size is its client size: decorations belong to the window manager, so AdjustWindowRectEx
// leaves a rectangle as it is. SDL events become the messages a window procedure expects, queued in
// the order they happened and read with PeekMessageW:
//   mouse motion      WM_SETCURSOR (HTCLIENT, WM_MOUSEMOVE), then WM_MOUSEMOVE; lParam = client pixel
//                     x, y; wParam = MK_* flags of the buttons held and of Shift and Ctrl
//   left/right button WM_LBUTTONDOWN/UP, WM_RBUTTONDOWN/UP, same parameters (a down message has its
//                     own button in wParam, an up message not)
//   pointer leaves    WM_MOUSELEAVE (also when a drag takes it out of the client area: while it is
//                     outside, moves and button presses and releases there make no message)
//   key press/release WM_KEYDOWN / WM_KEYUP with the virtual-key code (WM_SYSKEYDOWN / WM_SYSKEYUP
//                     while Alt is held without Ctrl, and for F10); lParam: repeat count 1, bit 29 with
//                     Alt, bit 30 for a repeated press
//   text input        one WM_CHAR per UTF-16 unit (two for a character outside the basic plane);
//                     TranslateMessage adds WM_CHAR for Backspace, Tab, Enter and Esc
//   focus gained/lost WM_ACTIVATEAPP (TRUE) + WM_ACTIVATE (WA_ACTIVE) / WM_ACTIVATE (WA_INACTIVE) +
//                     WM_ACTIVATEAPP (FALSE)
//   minimised/resized WM_SIZE (SIZE_MINIMIZED / SIZE_RESTORED / SIZE_MAXIMIZED, client size)
//   size limits       WM_GETMINMAXINFO (sent) when the window is first shown, before SetWindowPos or
//                     MoveWindow changes its size, and when the window manager resizes it; the window
//                     is held within the minimum and maximum tracking sizes it answers
//   exposed           WM_PAINT (answered by PeekMessageW while the window is not validated)
//   close request     WM_CLOSE, wParam 0; a termination request (SIGTERM, SIGINT, SDL_QUIT) sends it
//                     to every window with wParam CLOSE_TERMINATION (platform/WinSignals.h)
// Showing a window activates it at once (WM_ACTIVATEAPP, WM_ACTIVATE), as on the original platform.
// Everything runs on the thread that created the windows.

#include "platform/WinMessages.h"
#include "platform/WinTypes.h"

#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif

using ATOM = WORD;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct HBRUSH__;
using HBRUSH = HBRUSH__*;

struct WNDCLASSEXW
{
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

struct MINMAXINFO
{
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct ACCEL
{
    BYTE fVirt; // FVIRTKEY with FSHIFT, FCONTROL, FALT
    WORD key;   // virtual-key code
    WORD cmd;   // the WM_COMMAND identifier
};
using LPACCEL = ACCEL*;

// --- classes and windows
// -------------------------------------------------------------------------------------

// Registers a class by name (compared without regard to case); 0 when the name is taken or missing.
ATOM RegisterClassExW(const WNDCLASSEXW* wndClass);
// x and width may be CW_USEDEFAULT. Answers null when the class is unknown or the video system
// cannot start. WS_VISIBLE shows the window at once.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Sends WM_DESTROY, then the window is gone: IsWindow answers FALSE and its queued messages are dropped.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsIconic(HWND hwnd);
// A window with the class (compared without regard to case) and title (null matches any): one of this
// process first, else one of another program of this layer run by the same user; null when there is
// none. A handle of another process's window serves IsWindow, IsIconic, ShowWindow, SetFocus and
// SetForegroundWindow; that process carries the last three out when it next looks for messages.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
// Answers whether the window was visible before (TRUE for another process's window).
BOOL ShowWindow(HWND hwnd, int cmdShow);
// Sends WM_PAINT at once when the window needs painting.
BOOL UpdateWindow(HWND hwnd);
// Marks the window as painted (the rectangle is not looked at).
BOOL ValidateRect(HWND hwnd, const RECT* rect);
HWND SetFocus(HWND hwnd);
BOOL SetForegroundWindow(HWND hwnd);
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
// Icons come from the window manager; there are no icon resources: answers null.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);

// The string resource with that id, copied into the buffer and cut to bufferMax - 1 units, always
// terminated; answers the units copied. 0, with an empty buffer, for an unknown id (and nothing
// written for a null buffer or a bufferMax below 1).
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
// The stand-in for the executable's string table: the program registers its strings at start, before
// it loads them; a second registration of an id replaces the text.
void WinRes_AddString(UINT id, LPCWSTR text);

// GWL_STYLE: the style, with WS_VISIBLE and WS_MINIMIZE as the window is now. Setting it changes the
// decoration (WS_CAPTION: title bar and border; WS_THICKFRAME: resizable) and shows or hides the
// window by WS_VISIBLE. Both answer the previous value; 0 for another index.
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG newLong);
// The rectangle stays as it is: outer size and client size are the same here.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// {0, 0, client width, client height} in pixels.
BOOL GetClientRect(HWND hwnd, LPRECT rect);
// SM_CXSCREEN, SM_CYSCREEN: the desktop size of the first display.
int GetSystemMetrics(int index);

// --- messages
// ------------------------------------------------------------------------------------------------

// Reads SDL's events (and a test's scripted input, platform/TestInput.h) into the queue, then answers
// the first message for the window (null: any) in the range (0, 0: all); WM_PAINT when nothing else
// waits and a window needs painting. Finding nothing moves a test's simulated clock on by one idle step
// (platform/TestClock.h). A loop waits for the next message with MsgWaitForMultipleObjects
// (platform/WinWait.h).
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT msgFilterMin, UINT msgFilterMax, UINT removeMsg);
// WM_KEYDOWN of Backspace, Tab, Enter or Esc queues the matching WM_CHAR next. TRUE for key messages.
BOOL TranslateMessage(const MSG* msg);
// Calls the window procedure of msg->hwnd and answers its result (0 without a window).
LRESULT DispatchMessageW(const MSG* msg);
// Queues a message (hwnd null: for the thread); FALSE for a window that does not exist.
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues WM_QUIT with the exit code in wParam.
void PostQuitMessage(int exitCode);
// WM_CLOSE destroys the window, WM_PAINT validates it, WM_SETCURSOR in the client area shows the
// class cursor (TRUE), Alt+F4 closes; everything else answers 0.
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// --- accelerators
// --------------------------------------------------------------------------------------------

HACCEL CreateAcceleratorTableW(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL accel);
// The table registered under the resource name with WinRes_AddAcceleratorTable; null when none.
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR tableName);
// The stand-in for the executable's accelerator resources: the program registers its tables at start
// under their resource names (MAKEINTRESOURCEW(id) or text) before it loads them.
void WinRes_AddAcceleratorTable(LPCWSTR tableName, const ACCEL* entries, int count);
// A WM_KEYDOWN / WM_SYSKEYDOWN that matches an entry (key and exactly its Shift, Ctrl and Alt) is
// turned into WM_COMMAND (MAKEWPARAM(cmd, 1), 0) sent to the window at once; answers 1 then, else 0.
int TranslateAcceleratorW(HWND hwnd, HACCEL accel, LPMSG msg);

// --- keyboard
// --------------------------------------------------------------------------------------------------

// 256 bytes, one per virtual key: 0x80 while the key is down (as of the last key message queued).
BOOL GetKeyboardState(BYTE* keyState);
// Virtual key (low byte) and shift state (0x100 = Shift) that type the character; -1 when no key does.
SHORT VkKeyScanW(WCHAR ch);
// Keyboard layouts are not reproduced: answers 0 (no translation), and the caller uses the character
// its WM_CHAR carried.
int ToUnicode(UINT virtKey, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int bufferSize, UINT flags);
