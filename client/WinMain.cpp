// The entry point, the window class and the window.

#include <new>

#include "client/ClientResources.h"
#include "client/FrameClock.h"
#include "client/GameLog.h"
#include "client/GameWindow.h"
#include "client/MainLogic.h"
#include "client/MessageLoops.h"
#include "platform/WinCursor.h"
#include "platform/WinTime.h"

// Filled from string resources at the start of WinMain. The title also identifies a running
// instance through FindWindowW, and 128 units matches the buffer size passed to LoadStringW.
WCHAR g_szWindowTitle[128] = {};
WCHAR g_szMakerFolder[128] = {};

namespace
{

constexpr DWORD kStartPauseMs = 500;

} // namespace

bool RegisterWindowClass(HINSTANCE hInstance)
{
    // Non-throwing new gives null on allocation failure, and the window class is then not
    // registered; CreateMainWindow checks the pointer again, so a null object stops the start
    // there.
    g_pMainLogic = new (std::nothrow) CMainLogic(g_szMakerFolder);
    return g_pMainLogic && RegisterGameWindowClass(hInstance);
}

bool RegisterGameWindowClass(HINSTANCE hInstance)
{
    if (!g_pMainLogic)
        return false;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIconW(hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
    g_pMainLogic->SetGfxFolder();
    wc.hCursor = LoadCursorFromFileW(u"cursor_ZUB.ani");
    wc.lpszClassName = GAME_WINDOW_CLASS;
    return RegisterClassExW(&wc) != 0;
}

bool CreateMainWindow(HINSTANCE hInstance, int nCmdShow)
{
    if (!g_pMainLogic)
        return false;
    HWND hWnd = CreateWindowExW(0, GAME_WINDOW_CLASS, g_szWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                                CW_USEDEFAULT, 0, nullptr, nullptr, hInstance, nullptr);
    if (!hWnd)
        return false;
    ShowWindow(hWnd, nCmdShow);
    UpdateWindow(hWnd);
    // The log starts only once the window is shown, and StartupInit is the last step: its answer
    // decides whether WinMain goes on.
    StartGameLog(*g_pMainLogic);
    return g_pMainLogic->StartupInit(hWnd, hInstance);
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR pszCmdLine, int nCmdShow)
{
    LoadStringW(hInstance, IDS_APP_TITLE, g_szWindowTitle, 128);
    LoadStringW(hInstance, IDS_MAKER_FOLDER, g_szMakerFolder, 128);
    // A window of this class with the same title means the game is already running. It is restored
    // if minimised and brought to the front, and this process returns 0 before registering
    // anything.
    if (HWND running = FindWindowW(GAME_WINDOW_CLASS, g_szWindowTitle))
    {
        if (IsIconic(running))
            ShowWindow(running, SW_RESTORE);
        SetFocus(running);
        SetForegroundWindow(running);
        return 0;
    }

    RegisterWindowClass(hInstance);
    // A start that fails ends the process at once: nothing is cleaned up, the configuration is not
    // written back.
    if (!CreateMainWindow(hInstance, nCmdShow))
        return 0;
    g_hAccelTable = LoadAcceleratorsW(hInstance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    Sleep(kStartPauseMs);
    InitFrameClock();
    PinThreadToFirstProcessor();
    if (!g_pMainLogic->OnGameStart())
        return 0;
    g_frameClock.ResetStamp();

    // Teardown runs in order: exit handling, clean-up, then delete. The pointer is nulled so that
    // late window messages take the null paths in WindowProc, and the log stops last.
    const WPARAM exitCode = RunMainLoop();
    g_pMainLogic->OnGameExit();
    g_pMainLogic->ExitCleanUp();
    delete g_pMainLogic;
    g_pMainLogic = nullptr;
    StopGameLog();
    return static_cast<int>(exitCode);
}
