/*
 * Keeps a paragraph as an owned array of line strings. SetText and AppendText run Wrap, which
 * walks the text one unit at a time. Wrap builds the current line alongside the source position of
 * each unit, stores finished lines through AppendLine, then refreshes the widest line. Place turns
 * the rectangle, block flags and text parameters into one pen anchor and pulls back the first
 * visible line. Draw starts at that anchor and steps down by the line height, calling the font's
 * DrawText once per line plus its outline copies. The first visible line is shared state:
 * appending sets it to 0, Place lowers it, and Draw reads it.
 */
#include "render/TextBlock.h"

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "core/GMath.h"
#include "render/ImgFontR.h"

namespace GE20
{

namespace
{

// Truncation toward zero of a float that may be out of the int range.
int TruncateToInt(float f)
{
    // The bound is the largest float below 2^31, so the cast below stays within int. NaN fails
    // this test and, since NaN > 0 is false, gets the negative bound.
    if (!(f > -2147483520.0f)) // also NaN
        return f > 0.0f ? 2147483520 : -2147483520;
    if (f > 2147483520.0f)
        return 2147483520;
    return static_cast<int>(f);
}

} // namespace

// The wrap width is 32 until SetWrapWidth changes it.
CGTextBlock::CGTextBlock() : m_nFirstVisibleLine(0), m_fWrapWidth(32.0f), m_nWidestLine(0), m_arrLines(8) {}

CGTextBlock::~CGTextBlock()
{
    Reset();
}

// Delegating to the default constructor first lets Assign start from an empty, valid block.
CGTextBlock::CGTextBlock(const CGTextBlock& other) : CGTextBlock()
{
    Assign(other);
}

CGTextBlock& CGTextBlock::operator=(const CGTextBlock& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

void CGTextBlock::Reset()
{
    m_nFirstVisibleLine = 0;
    m_arrLines.DeleteAndFree();
}

void CGTextBlock::ClearLines()
{
    // The block owns the strings: each is deleted before the array is emptied with its storage
    // kept.
    for (CGString* line : m_arrLines)
        delete line;
    m_arrLines.ClearNoRelease();
}

void CGTextBlock::Assign(const CGTextBlock& other)
{
    if (this == &other)
        return;
    m_fWrapWidth = other.m_fWrapWidth;
    m_nWidestLine = other.m_nWidestLine;
    ClearLines();
    for (const CGString* line : other.m_arrLines)
        AppendLine(line ? line->GetText() : u"", line ? line->GetLength() : 0);
}

const WCHAR* CGTextBlock::GetLine(int i) const
{
    const CGString* line = m_arrLines.GetAt(i);
    return line ? line->GetText() : nullptr;
}

bool CGTextBlock::AppendLine(const WCHAR* pszText, int n)
{
    auto* line = new (std::nothrow) CGString;
    if (!line)
        return false;
    // With n of 0 the line stays empty; this is how the empty lines between consecutive line feeds
    // are stored.
    if (n > 0)
        line->AssignLeft(pszText, n);
    if (!m_arrLines.Append(line))
    {
        // A line the array did not take is deleted here, because ownership passes only when Append
        // succeeds.
        delete line;
        return false;
    }
    return true;
}

int CGTextBlock::GetHeight(const CGImgFontR* pFont) const
{
    const int count = m_arrLines.GetCount();
    if (!pFont)
        return count;
    // Held to the int range: a font's line height may be any int.
    return GEMath_TruncToInt(static_cast<double>(count) * pFont->GetLineHeight());
}

bool CGTextBlock::AppendText(const CGImgFontR* pFont, const WCHAR* pszText)
{
    if (!pszText || !pFont)
        return false;
    m_nFirstVisibleLine = 0;
    return Wrap(pFont, pszText, m_fWrapWidth);
}

bool CGTextBlock::SetText(const CGImgFontR* pFont, const WCHAR* pszText)
{
    ClearLines();
    return AppendText(pFont, pszText);
}

bool CGTextBlock::GetText(CGString& strOut) const
{
    // Every line, the last included, ends with a line feed, so lines "a" and "b" give "a\nb\n".
    strOut.Clear();
    if (m_arrLines.GetCount() == 0)
        return false;
    for (const CGString* line : m_arrLines)
    {
        if (line)
            strOut.Append(line->GetText());
        strOut.AppendChar(u'\n');
    }
    return true;
}

bool CGTextBlock::Wrap(const CGImgFontR* pFont, const WCHAR* pszText, float fWidth)
{
    if (!pFont || !pszText || fWidth == 0.0f)
        return false;
    const long long spacing = pFont->GetLetterSpacing();
    const double width = fWidth;

    // The current line, and for each of its units the source position it came from (a tab's spaces
    // carry the tab's position). A line cut at its last space resumes reading right after the source
    // of that space, so it never goes back before the line's own text.
    std::u16string line;
    std::vector<int> source;
    long long lineWidth = 0;

    // Ends the current line with its first n units; a break (as against a line feed) never makes an
    // empty line.
    auto flush = [&](std::size_t n, bool lineFeed)
    {
        if (n > 0 || lineFeed)
            AppendLine(line.c_str(), static_cast<int>(n));
        line.clear();
        source.clear();
        lineWidth = 0;
    };

    int i = 0;
    while (pszText[i])
    {
        const WCHAR c = pszText[i];
        if (c == u'\n')
        {
            flush(line.size(), true);
            ++i;
            continue;
        }
        // The fit test adds spacing before the character's width. A tab is tested with its own
        // glyph width but charged three spaces, and a carriage return is tested and then dropped.
        // Example: line width 20, spacing 1 and character width 6 give 27, which does not fit a
        // wrap width of 26.
        const long long fitted = lineWidth + spacing + pFont->GetCharWidth(c);
        if (static_cast<double>(fitted) <= width)
        {
            if (c == u'\t')
            {
                line.append(TAB_SPACES, u' ');
                source.insert(source.end(), TAB_SPACES, i);
                // Example: with a space width of 4 and spacing 1, a tab adds 3 * 5 = 15.
                lineWidth += TAB_SPACES * (pFont->GetCharWidth(u' ') + spacing);
            }
            else if (c != u'\r')
            {
                line.push_back(c);
                source.push_back(i);
                lineWidth = fitted;
            }
            ++i;
        }
        else if (c == u' ' || c == u'\t')
        {
            // The breaking space itself is dropped.
            flush(line.size(), false);
            ++i;
        }
        else
        {
            const std::size_t lastSpace = line.rfind(u' ');
            if (lastSpace == std::u16string::npos)
            {
                // A word wider than the line is split: the line so far ends here and this
                // character starts the next line, even if it alone exceeds the width. An empty
                // current line adds no line.
                flush(line.size(), false);
                line.push_back(c);
                source.push_back(i);
                // The new line's width restarts with this character, spacing included, the same
                // way fitted is summed.
                lineWidth = spacing + pFont->GetCharWidth(c);
                ++i;
            }
            else
            {
                // A tab's spaces all go with the cut.
                std::size_t cut = lastSpace;
                // Walks back over the spaces that share the last space's source position. Example:
                // "ab\t" is stored as "ab   " with sources 0,1,2,2,2, so lastSpace is 4, cut is 2,
                // the stored line is "ab" and reading resumes at 3.
                while (cut > 0 && source[cut - 1] == source[lastSpace])
                    --cut;
                const int resume = source[lastSpace] + 1;
                flush(cut, false);
                // The characters after the space are measured again on the new line.
                i = resume;
            }
        }
    }
    // A text ending in a line feed adds no empty line after it, since the line is empty here.
    if (!line.empty())
        flush(line.size(), false);
    UpdateWidestLine(pFont);
    return true;
}

int CGTextBlock::UpdateWidestLine(const CGImgFontR* pFont)
{
    int widest = 0;
    for (const CGString* line : m_arrLines)
    {
        const int width = (pFont && line) ? pFont->GetTextWidth(line->GetText(), 0) : 0;
        if (width > widest)
            widest = width;
    }
    m_nWidestLine = widest;
    return widest;
}

bool CGTextBlock::Place(const CGImgFontR* pFont, int* pVisibleLines, POINT* pPosition, int* pLineExtent,
                        const CGRect& rect, DWORD dwBlockFlags, DWORD dwTextParams)
{
    const int count = m_arrLines.GetCount();
    if (!pFont || count == 0)
        return false;
    const int lineHeight = pFont->GetLineHeight();
    const float blockWidth = m_fWrapWidth;
    // Example: 4 lines at 18 give a block height of 72.
    const float blockHeight = static_cast<float>(count) * static_cast<float>(lineHeight);

    float x = rect.left;
    // HCenter is applied after Right and adds to it. Example: rect 0 to 200 and wrap width 120
    // give 80 for Right, and 80 + 40 = 120 with both bits set.
    if (dwBlockFlags & EGTextBlockFlag_Right)
        x = rect.right - blockWidth;
    if (dwBlockFlags & EGTextBlockFlag_HCenter)
        x += ((rect.right - rect.left) - blockWidth) * 0.5f;
    float y = rect.top;
    if (dwBlockFlags & EGTextBlockFlag_VCenter)
        y += ((rect.bottom - rect.top) - blockHeight) * 0.5f;
    // Bottom is applied last, so it replaces any vertical centring.
    if (dwBlockFlags & EGTextBlockFlag_Bottom)
        y = rect.bottom - blockHeight;

    // The anchor is where the text params put each line back to the place it has without them, and
    // the extent reaches from the anchor to the line's bottom.
    int extent = lineHeight;
    float anchorX = x;
    // For Right the anchor is the block's right end, where DrawText's shift by each line's width
    // puts the line's end; HCenter, set later, overrides it.
    if (dwTextParams & EGFontTextParam_Right)
        anchorX = x + blockWidth;
    if (dwTextParams & EGFontTextParam_HCenter)
        anchorX = (x + (x + blockWidth)) * 0.5f;
    float anchorY = y;
    if (dwTextParams & EGFontTextParam_VCenter)
    {
        extent = lineHeight >> 1;
        const float middle = (y + (y + blockHeight)) * 0.5f;
        // Example: y 10 and 4 lines of 18 give middle 46 and anchor 46 - 27 = 19; DrawText's
        // VCenter subtracts 9, bringing the first line back to 10.
        anchorY = middle - (blockHeight - static_cast<float>(lineHeight)) * 0.5f;
    }
    // "<bottom>" lifts a line by its height: the anchor is the line's bottom.
    const int lift = (dwTextParams & EGFontTextParam_Bottom) ? lineHeight : 0;
    anchorY += static_cast<float>(lift);
    // Example: at line height 18, Bottom moves the anchor down 18, and the extent goes from 18 to
    // 0, or from 9 to -9 with VCenter.
    extent -= lift;

    const int ax = TruncateToInt(anchorX);
    const int ay = TruncateToInt(anchorY);

    // Lines that fit below the first one's top; without a line height every line counts as visible
    // (there is no height to divide by).
    const int visible =
        lineHeight != 0
            ? TruncateToInt((rect.bottom - static_cast<float>(static_cast<long long>(ay) - lift)) /
                            static_cast<float>(lineHeight))
            : count;
    // Example: rect bottom 100, anchor y 10, no lift and line height 18 give (100 - 10) / 18 = 5
    // visible lines. With 8 lines, 3 are hidden, so a first visible line of 6 is pulled back to 3,
    // while 2 stays.
    const long long hidden = static_cast<long long>(count) - visible;
    if (hidden < m_nFirstVisibleLine)
        m_nFirstVisibleLine = hidden > 0 ? static_cast<int>(hidden) : 0;

    if (pVisibleLines)
        *pVisibleLines = visible;
    if (pPosition)
    {
        pPosition->x = ax;
        pPosition->y = ay;
    }
    if (pLineExtent)
        *pLineExtent = extent;
    return true;
}

bool CGTextBlock::Draw(CGERenderer* pRenderer, const CGRect& rect, DWORD dwTextParams, D3DCOLOR dwColor,
                       D3DCOLOR dwOutlineColor, DWORD dwBlockFlags, CGImgFontR* pFont)
{
    if (!pRenderer || !pFont || m_arrLines.GetCount() == 0)
        return false;
    POINT pos{};
    int extent = 0;
    if (!Place(pFont, nullptr, &pos, &extent, rect, dwBlockFlags, dwTextParams))
        return false;
    const float z = rect.z;
    const float x = static_cast<float>(pos.x);
    float y = static_cast<float>(pos.y);
    const float lineHeight = static_cast<float>(pFont->GetLineHeight());
    const int first = m_nFirstVisibleLine < 0 ? 0 : m_nFirstVisibleLine;

    for (int i = first; i < m_arrLines.GetCount(); ++i)
    {
        const WCHAR* text = m_arrLines.GetAt(i)->GetText();
        // Both outline bits draw the four diagonal copies; Stroke8 adds the four straight ones
        // below. Every copy gets the same text parameters, so anchoring and shadow apply to each
        // copy.
        if (dwTextParams & (EGFontTextParam_DrawStroke4 | EGFontTextParam_DrawStroke8))
        {
            pFont->DrawText(pRenderer, text, 0, x - 1.0f, y - 1.0f, z, dwOutlineColor, dwTextParams);
            pFont->DrawText(pRenderer, text, 0, x - 1.0f, y + 1.0f, z, dwOutlineColor, dwTextParams);
            pFont->DrawText(pRenderer, text, 0, x + 1.0f, y - 1.0f, z, dwOutlineColor, dwTextParams);
            pFont->DrawText(pRenderer, text, 0, x + 1.0f, y + 1.0f, z, dwOutlineColor, dwTextParams);
        }
        if (dwTextParams & EGFontTextParam_DrawStroke8)
        {
            pFont->DrawText(pRenderer, text, 0, x - 1.0f, y, z, dwOutlineColor, dwTextParams);
            pFont->DrawText(pRenderer, text, 0, x + 1.0f, y, z, dwOutlineColor, dwTextParams);
            pFont->DrawText(pRenderer, text, 0, x, y - 1.0f, z, dwOutlineColor, dwTextParams);
            pFont->DrawText(pRenderer, text, 0, x, y + 1.0f, z, dwOutlineColor, dwTextParams);
        }
        // The main text is drawn last, over its outline.
        pFont->DrawText(pRenderer, text, 0, x, y, z, dwColor, dwTextParams);
        y += lineHeight;
        // The check follows the draw, so the first visible line is always drawn. Example: bottom
        // 100, next y 90 and extent 18 give 108 - 100 = 8 > 1, so drawing stops.
        if ((y + static_cast<float>(extent)) - rect.bottom > 1.0f)
            break;
    }
    return true;
}

} // namespace GE20
