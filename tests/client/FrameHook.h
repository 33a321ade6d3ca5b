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
    explicit FrameHook(std::function<void()> onUpdate) : m_onUpdate(std::move(onUpdate))
    {
        SetID(u"hook");
        ModifyGUICtrlFlags(GE20::EGUICtrlFlags_WantTU, 0);
    }
    void Update(float fDt) override
    {
        m_onUpdate();
        CGUIWnd3::Update(fDt);
    }

private:
    std::function<void()> m_onUpdate;
};

} // namespace ClientTest
