#pragma once
// The frame clock of the message loops: a frame is due when at least the minimum frame time has
// passed since the last one on the high-resolution counter. A call that finds no frame due keeps the
// stamp, so the next due frame receives the whole time since the last rendered one.

#include "platform/WinTypes.h"

class CFrameClock
{
public:
    static constexpr double MIN_FRAME_TIME = 0.01;

    // Frequency, minimum frame time and stamp from the counter as it reads now.
    CFrameClock();

    // Whether the counter's frequency is known (its query may fail): without it the clock cannot turn
    // counts into seconds.
    bool HasFrequency() const;
    // True, with the seconds since the last frame, when a frame is due; the stamp moves to now then.
    // Without a frequency every call is due and gives the minimum frame time.
    bool Tick(float& fSeconds);
    // The stamp to the counter's current value (the time until now is not given to a frame).
    void ResetStamp();
    // Counts of the counter from now until the next frame is due; 0 when one is due.
    LONGLONG CountsUntilDue() const;

    double m_dFrequency = 0.0;    // counts per second; 0 when its query failed
    LONGLONG m_nStamp = 0;        // counter value of the last frame
    double m_dMinFrameTime = 0.0; // seconds
};

// The clock of the game's loops; constructed before the entry point runs.
extern CFrameClock g_frameClock;

// The minimum frame time set again and the stamp reset: the entry point's last step before the game
// starts.
void InitFrameClock();
// Pins the calling thread to the lowest processor the process may run on; nothing changes when the
// process's processors cannot be read.
void PinThreadToFirstProcessor();
