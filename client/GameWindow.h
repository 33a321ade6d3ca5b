#pragma once
// The process frame of the game: the entry point with its single-instance rule, the one top-level
// window with its class and window procedure, and the game log.
//
// Entry point: the title and the maker's folder are loaded from the string resources; a running copy
// (found by the window class and title) is restored and brought to the front and this one ends with 0;
// otherwise the application object and the window are made, the accelerators loaded, and after a
// pause of 500 ms, the frame clock started and the thread pinned, the game starts and the main loop
// runs until the quit flag is set. Start-up that fails ends the process with 0.

#include "platform/WinWindow.h"

// The window class of the game.
inline constexpr const WCHAR* GAME_WINDOW_CLASS = u"Zub_WNDCLASS";

// The window title (string resource 103) and the maker's folder name (104), 128 units each, loaded
// at the start of the entry point.
extern WCHAR g_szWindowTitle[128];
extern WCHAR g_szMakerFolder[128];

// Answers the wParam of the last message the main loop read, or 0 when start-up fails or another copy
// runs. The command line is not read.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR pszCmdLine, int nCmdShow);
// Creates the application object and registers the window class; nothing is registered when the object
// cannot be made.
bool RegisterWindowClass(HINSTANCE hInstance);
// The window class alone, for an application object that exists (its graphics folder holds the class
// cursor); false when it cannot be registered (or is already).
bool RegisterGameWindowClass(HINSTANCE hInstance);
// Creates and shows the window, starts the game log (the five folder lines) and runs StartupInit;
// false without an application object, without a window or when StartupInit fails.
bool CreateMainWindow(HINSTANCE hInstance, int nCmdShow);
LRESULT CALLBACK WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
