#pragma once
// Game windows for the window handlers' tests, made of engine controls and saved as ".gui3" files
// with the engine's own writer, as an editor would.

#include <filesystem>
#include <string>

#include "gui/GUIMessage.h"
#include "gui/GUITestSupport.h"
#include "gui/GUIWnd3.h"

namespace ClientTest
{

// Adds a control of the class with the id over a small area (the window holds it); answers it.
template <typename T> T* AddControl(GE20::CGUIWnd3* wnd, const std::u16string& id)
{
    T* control = GUITest::Add(wnd, new T);
    control->SetID(id.c_str());
    return control;
}

// Saves the window as the file; a failure fails the test.
void SaveWindow(GE20::CGUIWnd3* wnd, const std::filesystem::path& file);

// A message of the kind from the control, with the flags word.
GE20::CGUIMessage3 ControlMessage(int nMsgID, const std::u16string& id, int nFlags = 0);

} // namespace ClientTest
