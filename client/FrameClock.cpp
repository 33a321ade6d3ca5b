/*
 * Paces the game's frames on the high-resolution counter through one global clock. The clock turns
 * counter differences into seconds, tells whether a frame is due and how many counts remain until
 * one is. Only a due Tick moves the stamp forward, while ResetStamp drops the time since the last
 * frame. A separate helper pins the calling thread to a single processor.
 */
#include "client/FrameClock.h"

#include <algorithm>
#include <cmath>

#include "platform/WinFile.h"
#include "platform/WinThread.h"
#include "platform/WinTime.h"

CFrameClock g_frameClock;

namespace
{

LONGLONG CounterNow()
{
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

} // namespace

CFrameClock::CFrameClock() : m_dMinFrameTime(MIN_FRAME_TIME)
{
    LARGE_INTEGER frequency{};
    // A failed query or a zero frequency leaves m_dFrequency at 0, which HasFrequency reads as no
    // frequency.
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0)
        m_dFrequency = static_cast<double>(frequency.QuadPart);
    m_nStamp = CounterNow();
}

bool CFrameClock::HasFrequency() const
{
    return m_dFrequency > 0.0 && std::isfinite(m_dFrequency);
}

bool CFrameClock::Tick(float& fSeconds)
{
    const LONGLONG now = CounterNow();
    // Without a frequency the counter gives no seconds: the frame gets the minimum frame time, and the
    // loops pace their frames by a plain wait of that time.
    const double elapsed =
        HasFrequency() ? static_cast<double>(static_cast<ULONGLONG>(now) - static_cast<ULONGLONG>(m_nStamp)) /
                             m_dFrequency
                       : m_dMinFrameTime;
    if (elapsed < m_dMinFrameTime)
        return false;
    fSeconds = static_cast<float>(elapsed);
    m_nStamp = now;
    return true;
}

void CFrameClock::ResetStamp()
{
    m_nStamp = CounterNow();
}

LONGLONG CFrameClock::CountsUntilDue() const
{
    // The least whole count at which Tick finds the minimum frame time passed.
    const double counts = std::ceil(m_dMinFrameTime * m_dFrequency);
    if (!HasFrequency() || !(counts > 0.0))
        return 0;
    // The cap at 1e18 keeps the conversion to ULONGLONG in range; 0.01 s at 10,000,000 counts per
    // second gives 100,000 counts.
    const auto minimum = static_cast<ULONGLONG>(std::min(counts, 1e18));
    const ULONGLONG elapsed = static_cast<ULONGLONG>(CounterNow()) - static_cast<ULONGLONG>(m_nStamp);
    return elapsed >= minimum ? 0 : static_cast<LONGLONG>(minimum - elapsed);
}

void InitFrameClock()
{
    g_frameClock.m_dMinFrameTime = CFrameClock::MIN_FRAME_TIME;
    g_frameClock.ResetStamp();
}

void PinThreadToFirstProcessor()
{
    HANDLE process = GetCurrentProcess();
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    if (GetProcessAffinityMask(process, &processMask, &systemMask) && processMask != 0)
    {
        HANDLE thread = GetCurrentThread();
        // processMask & (~processMask + 1) keeps only the lowest set bit: a mask of 0b1100 gives
        // 0b0100, the third processor.
        SetThreadAffinityMask(thread, processMask & (~processMask + 1));
        CloseHandle(thread);
    }
    CloseHandle(process);
}
