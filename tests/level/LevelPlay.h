#pragma once
// Plays a loaded level as the game drives it: on a fixed tick of 20 ms, with the mouse moved and
// clicked where a player would. Shared by the tests that play the sample game's levels.

#include <functional>

#include "level/Level.h"
#include "platform/WinMessages.h"

namespace LevelTest
{

class CLevelPlay
{
public:
    static constexpr float TICK = 0.02f;

    // Ticks the level until the play's clock reaches the time (seconds).
    void RunTo(float fSeconds)
    {
        while (m_fNow + TICK / 2 < fSeconds)
        {
            m_pLevel->Update(TICK);
            m_fNow += TICK;
            if (m_afterTick)
                m_afterTick();
        }
    }
    void RunFor(float fSeconds) { RunTo(m_fNow + fSeconds); }
    void MoveTo(float x, float y) { m_pLevel->OnMouseMove(x, y, 0); }
    void Click(float x, float y)
    {
        m_pLevel->OnMouseMove(x, y, 0);
        m_pLevel->OnMouseLBtnDown(x, y, MK_LBUTTON);
        m_pLevel->OnMouseLBtnUp(x, y, 0);
    }
    float Now() const { return m_fNow; }

    // The level played; not held.
    GE20::CGLevel* m_pLevel = nullptr;
    // Runs after every tick (a test mixes the tick's sound there).
    std::function<void()> m_afterTick;

private:
    float m_fNow = 0.0f;
};

} // namespace LevelTest
