#pragma once
// A desktop size for tests. While one is set, GetSystemMetrics answers it for SM_CXSCREEN and
// SM_CYSCREEN instead of the first display's, and the adapter's display mode has it, so that a test can
// give the game a desktop too small to hold its window, or a wide one that full screen fills. Off unless
// a test sets it; a renderer reads the size when it initialises.

// Width and height the desktop reports from now on; 0 for either turns the hook off.
void TestDesktop_SetSize(int nWidth, int nHeight);
void TestDesktop_Reset();
// True and the size set while the hook is on.
bool TestDesktop_GetSize(int& nWidth, int& nHeight);
