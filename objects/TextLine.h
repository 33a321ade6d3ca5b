#pragma once
// The extent of one line of image-font text that a level object shows centred on its position (the
// number, the counter, the edit string).

#include "core/GRect.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGImgFontR;

// Half the text's width and half the font's line height each way about the drawing point, each halved
// by an arithmetic shift; z 0.
CGRect GELevel_MeasureTextLine(const CGImgFontR& font, const WCHAR* pszText);

} // namespace GE20
