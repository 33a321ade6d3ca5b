#pragma once
// The font that a control showing text holds: asked by name up the control chain, kept with one
// reference.

#include "platform/WinTypes.h"

namespace GE20
{

class CGImgFontR;
class CGUIControl3;

// The font of that name through the control's chain (CGUIControl3::GetFont) goes into the field: the
// one held before is released, the new one held. When none comes back the field keeps its font.
// Answers whether one came back.
bool GEGUI_UpdateFontRef(CGUIControl3& control, const WCHAR* pszName, CGImgFontR*& pFont);

} // namespace GE20
