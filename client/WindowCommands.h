#pragma once
// What the game windows' handlers share beyond GameWndCommon.h when they read the messages of their
// sliders and set their controls.

#include "gui/GUIControl3.h"
#include "gui/GUIMessage.h"

// A message naming the control with exactly that id, unit by unit (an empty id names no control).
bool IsMessageFrom(const GE20::CGUIMessage3& msg, const WCHAR* pszID);

// Sets (blOn) or clears a state flag of the window's child, when there is such a child.
void SetChildStateFlag(GE20::CGUIControl3& wnd, const WCHAR* pszID, DWORD dwFlag, bool blOn);
