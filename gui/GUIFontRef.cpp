/*
 * Replaces the held font with the one found by name up the control's chain; when nothing is found,
 * the field is left unchanged.
 */
#include "gui/GUIFontRef.h"

#include "gui/GUIControl3.h"
#include "render/ImgFontR.h"

namespace GE20
{

bool GEGUI_UpdateFontRef(CGUIControl3& control, const WCHAR* pszName, CGImgFontR*& pFont)
{
    CGImgFontR* pFound = control.GetFont(pszName);
    if (!pFound)
        return false;
    GERef_Set(pFont, pFound);
    pFound->Release();
    return true;
}

} // namespace GE20
