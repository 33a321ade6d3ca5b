#pragma once
// CGTextBoxLevelObject: what the balloon message and the text message objects share, a word-wrapped
// text in a box with inner margins and an optional icon object to the left of the text. The box is
// sized from the text: the text takes exactly m_fTextWidth across (never less than MIN_TEXT_WIDTH),
// the content is as high as the higher of text and icon, and the margins go round both. The frame and
// text rectangles are centred on the object's origin; the text spans the frame's full height and is
// centred in it when drawn. The icon's bounds are centred vertically on the origin, their left edge one
// horizontal margin inside the frame.
//
// The icon is a level object of any class, owned with one reference, bound to this object's frame and
// with this object as its parent, so its position is relative to the box's centre. The icon holds a
// reference back, so an owner calls Clear before dropping its last reference.

#include "core/GRect.h"
#include "level/LevelObject.h"
#include "render/TextBlock.h"

namespace GE20
{

class CGImgFontR;

class CGTextBoxLevelObject : public CGLevelObject
{
public:
    // The narrowest text; a narrower m_fTextWidth becomes this at layout.
    static constexpr float MIN_TEXT_WIDTH = 100.0f;

    // Releases the font and the icon.
    ~CGTextBoxLevelObject() override;

    // Appends the text to the text block (wrapped at m_fTextWidth, nothing without a font or a text)
    // and sizes the frame and text rectangles; places the icon. Always true.
    bool BuildLayout(const WCHAR* pszText);
    // Drops the old lines, then BuildLayout.
    bool LayoutText(const WCHAR* pszText);

    // Holds the font (null allowed) in place of the old one.
    void SetFont(CGImgFontR* pFont);
    // Holds the icon (null allowed) in place of the old one, which is unlinked; the new one is bound
    // to this object's frame and has this object as parent. The layout is not rebuilt.
    void SetIcon(CGLevelObject* pIcon);
    // Drops the icon (breaking its link back to this object), the font and the lines; then the base's
    // Clear.
    void Clear() override;
    // Binds the icon to the frame as well.
    bool SetFrame(IGLVCAPI* pFrame) override;

    CGImgFontR* GetFont() const { return m_pFont; }
    CGLevelObject* GetIcon() const { return m_pIcon; }
    const CGTextBlock& GetTextBlock() const { return m_TextBlock; }
    const CGRect& GetFrameRect() const { return m_rcFrame; }
    const CGRect& GetTextRect() const { return m_rcText; }

    float m_fTextWidth = MIN_TEXT_WIDTH;
    float m_fBorderMarginH = 0.0f;
    float m_fBorderMarginV = 0.0f;
    float m_fIconMargin = 0.0f;

protected:
    CGTextBoxLevelObject() = default;

    CGImgFontR* m_pFont = nullptr;
    CGTextBlock m_TextBlock;
    CGLevelObject* m_pIcon = nullptr;
    CGRect m_rcFrame;
    CGRect m_rcText;
};

} // namespace GE20
