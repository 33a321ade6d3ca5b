#pragma once
// Ends a game started in this process the way the entry point does (game exit, clean-up, the window
// destroyed), then drops the window's last messages and the application object, so that the next start
// in the same process begins from nothing. Used by the client tests and the start-up benchmark.

#include "client/GameLog.h"
#include "client/MainLogic.h"
#include "platform/WinWindow.h"

inline void ShutDownGame()
{
    if (!g_pMainLogic)
        return;
    HWND window = g_pMainLogic->m_hWnd;
    if (g_pMainLogic->m_blStarted)
        g_pMainLogic->OnGameExit();
    g_pMainLogic->ExitCleanUp();
    if (IsWindow(window))
        DestroyWindow(window);
    // The window's WM_QUIT and whatever else waits must not reach the next start.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
    }
    delete g_pMainLogic;
    g_pMainLogic = nullptr;
    StopGameLog();
}
