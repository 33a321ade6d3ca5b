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
    // Presses the left button at the first point, moves there with it held in the steps given and lets
    // go at the last point.
    void Drag(float x0, float y0, float x1, float y1, int nSteps = 4)
    {
        m_pLevel->OnMouseMove(x0, y0, 0);
        m_pLevel->OnMouseLBtnDown(x0, y0, MK_LBUTTON);
        for (int i = 1; i <= nSteps; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(nSteps);
            m_pLevel->OnMouseMove(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, MK_LBUTTON);
        }
        m_pLevel->OnMouseLBtnUp(x1, y1, 0);
    }
    void RightClick(float x, float y)
    {
        m_pLevel->OnMouseMove(x, y, 0);
        m_pLevel->OnMouseRBtnDown(x, y, MK_RBUTTON);
        m_pLevel->OnMouseRBtnUp(x, y, 0);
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
