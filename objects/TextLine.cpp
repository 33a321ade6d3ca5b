/*
 * Measures one image-font line as a rectangle centred on its drawing point.
 */
#include "objects/TextLine.h"

#include "render/ImgFontR.h"

namespace GE20
{

CGRect GELevel_MeasureTextLine(const CGImgFontR& font, const WCHAR* pszText)
{
    // A width of 101 gives hw 50, so the rectangle spans 100.
    const int hw = font.GetTextWidth(pszText, 0) >> 1;
    const int hh = font.GetLineHeight() >> 1;
    return CGRect(static_cast<float>(-hw), static_cast<float>(-hh), static_cast<float>(hw),
                  static_cast<float>(hh), 0.0f);
}

} // namespace GE20
