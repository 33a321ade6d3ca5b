#pragma once
// One line of image-font text that a level object shows about its position (the number, the counter,
// the edit string): the line's extent about its drawing point, and the line drawn under the object's
// own matrix.

#include "core/GMatrix.h"
#include "core/GRect.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGImgFontR;

// Half the text's width and half the font's line height each way about the drawing point, each halved
// by an arithmetic shift; z 0.
CGRect GELevel_MeasureTextLine(const CGImgFontR& font, const WCHAR* pszText);

// Pushes the renderer's world matrix, multiplies mtxLocal in front of it, switches the depth test off
// (it is left off, as every text object leaves it), draws the whole text at the origin and pops.
void GELevel_DrawTextLine(CGERenderer& renderer, CGImgFontR& font, const CGMatrix4& mtxLocal,
                          const WCHAR* pszText, DWORD dwColor, DWORD dwTextParams);

} // namespace GE20
