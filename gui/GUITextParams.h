#pragma once
// The flag table of the "m_dwFontTextParams" property that every control showing text has (the bits
// are the font's text parameters, EGFontTextParam).

#include "platform/WinTypes.h"

namespace GE20
{

constexpr int GEGUI_TEXT_PARAM_FLAG_COUNT = 14;

// Whether the property name is "m_dwFontTextParams".
bool GEGUI_IsTextParamsName(const WCHAR* pszName);
// GEGUI_TEXT_PARAM_FLAG_COUNT display names and values, in the same order.
const WCHAR* const* GEGUI_GetTextParamFlagNames();
const DWORD* GEGUI_GetTextParamFlagValues();

} // namespace GE20
