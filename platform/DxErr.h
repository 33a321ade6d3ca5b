#pragma once
// Names and one-line descriptions of the result codes of the graphics layer, for log lines.

#include "platform/WinTypes.h"

// The constant's name ("D3DERR_DEVICELOST"); "Unknown" for a code that is not listed.
const WCHAR* DXGetErrorStringW(HRESULT hr);
// What the code means, in one line; "Unknown error." for a code that is not listed.
const WCHAR* DXGetErrorDescriptionW(HRESULT hr);
