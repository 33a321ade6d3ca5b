#pragma once
// Termination signals as window-close requests. SIGTERM (a logout, a service manager) and SIGINT
// (Ctrl+C) only set a flag in their handler, the one thing a handler may safely do; the message pump
// (PeekMessageW, which every message loop calls) takes the flag and posts WM_CLOSE with wParam
// CLOSE_TERMINATION to every window, so that whichever loop runs, nested or not, hears it as a close
// request that nobody is asked about. A request waits while no window exists.

#include "platform/WinTypes.h"

// The wParam of a WM_CLOSE that a termination request sent (a window's own close has 0).
inline constexpr WPARAM CLOSE_TERMINATION = 1;

// Installs the handlers of SIGTERM and SIGINT (once; later calls do nothing).
void WinSignals_Install();
// Whether a termination request arrived since the last call that answered true; clears it.
bool WinSignals_TakeTermination();
// Records a termination request as the handler does (a session end that arrives as an event).
void WinSignals_RequestTermination();
