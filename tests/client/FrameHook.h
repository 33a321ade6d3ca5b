#pragma once
// A window that calls its function on every update: it sees the frames that nested loops (modal
// fades, message boxes) run.

#include <functional>
#include <utility>

#include "gui/GUIWnd3.h"

namespace ClientTest
{

class FrameHook : public GE20::CGUIWnd3
{
public:
    explicit FrameHook(std::function<void()> onUpdate)
        : FrameHook(std::function<void(float)>([onUpdate = std::move(onUpdate)](float) { onUpdate(); }))
    {
    }
    // The function sees the seconds the frame gives the windows.
    explicit FrameHook(std::function<void(float)> onUpdate) : m_onUpdate(std::move(onUpdate))
    {
        SetID(u"hook");
        ModifyGUICtrlFlags(GE20::EGUICtrlFlags_WantTU, 0);
    }
    void Update(float fDt) override
    {
        m_onUpdate(fDt);
        CGUIWnd3::Update(fDt);
    }

private:
    std::function<void(float)> m_onUpdate;
};

} // namespace ClientTest
