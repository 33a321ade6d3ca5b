/*
 * Holds the test desktop size in two atomics, with 0 meaning that no size is set.
 */
#include "platform/TestDesktop.h"

#include <atomic>

namespace
{

std::atomic<int> g_nWidth{0};
std::atomic<int> g_nHeight{0};

} // namespace

void TestDesktop_SetSize(int nWidth, int nHeight)
{
    // A width or height of zero or less clears both.
    g_nWidth = nWidth > 0 && nHeight > 0 ? nWidth : 0;
    g_nHeight = nWidth > 0 && nHeight > 0 ? nHeight : 0;
}

void TestDesktop_Reset()
{
    TestDesktop_SetSize(0, 0);
}

bool TestDesktop_GetSize(int& nWidth, int& nHeight)
{
    const int w = g_nWidth;
    const int h = g_nHeight;
    if (w <= 0 || h <= 0)
        return false;
    nWidth = w;
    nHeight = h;
    return true;
}
