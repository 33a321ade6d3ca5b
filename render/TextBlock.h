#pragma once
// CGTextBlock: a paragraph wrapped into lines at a width with an image font, placed in a rectangle and
// drawn line by line, optionally with an outline made of offset copies. Every control that shows more
// than a line of text keeps one and wraps it again whenever its text or width changes.
//
// Block flags (where the block sits in the rectangle): 0x1 centred across, 0x2 centred down, 0x4 at the
// right edge, 0x8 at the bottom. The text parameters are the font's (EGFontTextParam).

#include "core/GArray.h"
#include "core/GRect.h"
#include "core/GString.h"
#include "platform/D3D9Types.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGImgFontR;

enum EGTextBlockFlag : DWORD
{
    EGTextBlockFlag_HCenter = 0x1,
    EGTextBlockFlag_VCenter = 0x2,
    EGTextBlockFlag_Right = 0x4,
    EGTextBlockFlag_Bottom = 0x8,
};

class CGTextBlock
{
public:
    // Spaces a tab stands for.
    static constexpr int TAB_SPACES = 3;

    CGTextBlock();
    ~CGTextBlock();
    CGTextBlock(const CGTextBlock& other);
    CGTextBlock& operator=(const CGTextBlock& other);

    // First visible line 0, lines deleted, line storage freed.
    void Reset();
    // Lines deleted, line storage kept.
    void ClearLines();
    // Wrap width, widest line and copies of the other's lines (the first visible line is not copied).
    void Assign(const CGTextBlock& other);

    // Line count x line height; the line count alone without a font.
    int GetHeight(const CGImgFontR* pFont) const;
    // Wraps the text at the block's wrap width behind the lines already there; first visible line 0.
    // False without text or font.
    bool AppendText(const CGImgFontR* pFont, const WCHAR* pszText);
    // ClearLines, then AppendText.
    bool SetText(const CGImgFontR* pFont, const WCHAR* pszText);
    // Every line followed by a line feed; false (the output empty) without lines.
    bool GetText(CGString& strOut) const;

    // Breaks the text into lines no wider than the width where it can: at line feeds, at the last space
    // that fits (the cut word is read again onto the next line), or before the first character that
    // does not fit in a word without spaces. Tabs become three spaces. False without font or text or
    // with a width of 0.
    bool Wrap(const CGImgFontR* pFont, const WCHAR* pszText, float fWidth);
    // Stores and answers the largest text width of the lines.
    int UpdateWidestLine(const CGImgFontR* pFont);

    // Where the lines go in the rectangle: the anchor of the first visible line for DrawText with the
    // text parameters, the extent of a line (line height, half of it when centred vertically) and the
    // number of lines that fit. Pulls the first visible line back so that the last lines fill the room.
    // False without font or lines. Any output may be null.
    bool Place(const CGImgFontR* pFont, int* pVisibleLines, POINT* pPosition, int* pLineExtent,
               const CGRect& rect, DWORD dwBlockFlags, DWORD dwTextParams);
    // Draws the lines from the first visible one down while they fit in the rectangle (the first
    // always), each with its outline copies first when the parameters ask for one. False without
    // renderer, font or lines.
    bool Draw(CGERenderer* pRenderer, const CGRect& rect, DWORD dwTextParams, D3DCOLOR dwColor,
              D3DCOLOR dwOutlineColor, DWORD dwBlockFlags, CGImgFontR* pFont);

    int GetLineCount() const { return m_arrLines.GetCount(); }
    // The text of line i, null when out of range.
    const WCHAR* GetLine(int i) const;
    int GetFirstVisibleLine() const { return m_nFirstVisibleLine; }
    void SetFirstVisibleLine(int nLine) { m_nFirstVisibleLine = nLine; }
    float GetWrapWidth() const { return m_fWrapWidth; }
    void SetWrapWidth(float fWidth) { m_fWrapWidth = fWidth; }
    int GetWidestLine() const { return m_nWidestLine; }

private:
    bool AppendLine(const WCHAR* pszText, int n);

    int m_nFirstVisibleLine;
    float m_fWrapWidth;
    int m_nWidestLine;
    TGOwnArray<CGString> m_arrLines;
};

} // namespace GE20
