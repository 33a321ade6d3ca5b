/*
 * Implements a selectable list of text rows: each row is a separately allocated CGString in
 * m_arrStrings, drawn numbered from one inside m_rcListArea with the held font, and the row at
 * m_nSelected is framed by up to three coloured rings. The selection moves with the up and down
 * keys, a left click on a row, SetSelected or SelectString. Row height comes from the font's line
 * height and the ring count, and both Render and click picking use it. Load reads the record after
 * the base part and then finds the font by name; the rows are not part of the record.
 */
#include "gui/GUIStrList3.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "core/WorkBudget.h"
#include "gui/GUIFontRef.h"
#include "platform/WinMessages.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

CGUIStrList3::CGUIStrList3()
{
    m_nCLSID = EGUIClassID_StrList;
    m_strID.Assign(u"strlist_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantUI;
    // Each default row goes through AddString, so the CanAddString limit holds from the start.
    for (const WCHAR* pszRow : DEFAULT_ROWS)
        AddString(pszRow);
}

CGUIStrList3::~CGUIStrList3()
{
    CGUIStrList3::Clear();
}

void CGUIStrList3::Clear()
{
    // Frees the rows together with the array's storage, unlike ClearStrings, which keeps the room.
    m_arrStrings.DeleteAndFree();
    GERef_Reset(m_pFont);
    CGUIControl3::Clear();
}

// ---- Rows ----

void CGUIStrList3::ClearStrings()
{
    // The list owns its rows, so each one is deleted before the array is emptied with its room
    // kept.
    for (CGString* pRow : m_arrStrings)
        delete pRow;
    m_arrStrings.ClearNoRelease();
    // The selection goes back to 0 even though no row is left.
    m_nSelected = 0;
}

bool CGUIStrList3::AddString(const WCHAR* pszText)
{
    // A null text, or a refusal by CanAddString, adds nothing.
    if (!pszText || !CanAddString())
        return false;
    auto* pRow = new (std::nothrow) CGString(pszText);
    // When allocation or Append fails, the row is deleted here and false is returned.
    if (pRow && m_arrStrings.Append(pRow))
        return true;
    delete pRow;
    return false;
}

void CGUIStrList3::FillToMaxCount()
{
    // Filling replaces every row and resets the selection.
    ClearStrings();
    const CGWorkBudget budget;
    // The count is the smaller of m_nMaxStrCount and what the work budget gives for rows costing
    // one more than FILL_ROW's length each, worked out in 64 bits.
    const std::int64_t nRows =
        std::min<std::int64_t>(m_nMaxStrCount, budget.StepsOf(1 + CGString(FILL_ROW).GetLength()));
    // The rows' room is made once: grown by its step, a list of millions of rows would copy itself over
    // and over.
    if (nRows > m_arrStrings.GetCapacity())
        m_arrStrings.Reserve(static_cast<int>(nRows));
    // The first refusal by AddString ends the loop, so fewer rows than nRows can result.
    for (std::int64_t i = 0; i < nRows; ++i)
        if (!AddString(FILL_ROW))
            break;
}

void CGUIStrList3::SetSelected(int nIndex)
{
    // With 5 rows, 9 becomes 4 and -3 becomes 0; on an empty list nLast is -1, so any index ends
    // at 0.
    const int nLast = m_arrStrings.GetCount() - 1;
    m_nSelected = nIndex > nLast ? nLast : nIndex;
    if (m_nSelected < 0)
        m_nSelected = 0;
}

const WCHAR* CGUIStrList3::GetString(int nIndex) const
{
    const CGString* pRow = m_arrStrings.GetAt(nIndex);
    return pRow ? pRow->GetText() : nullptr;
}

const WCHAR* CGUIStrList3::GetSelectedString() const
{
    // Null when no row comes back for the selection.
    return GetString(m_nSelected);
}

bool CGUIStrList3::SelectString(const WCHAR* pszText)
{
    if (!pszText)
        return false;
    for (int i = 0; i < m_arrStrings.GetCount(); ++i)
    {
        // A row without text storage compares equal to any text.
        if (m_arrStrings.GetAt(i)->Compare(pszText) == 0)
        {
            m_nSelected = i;
            return true;
        }
    }
    return false;
}

void CGUIStrList3::UpdateFont()
{
    GEGUI_UpdateFontRef(*this, m_strFontName.GetText(), m_pFont);
}

float CGUIStrList3::GetRowHeight() const
{
    const int nLineHeight = m_pFont ? m_pFont->GetLineHeight() : 0;
    // A line height of 16 with 2 border lines gives 16 + 4 + 2 = 22; without a font the height is
    // only 2 + 2 per line.
    return static_cast<float>(nLineHeight) + 2.0f * static_cast<float>(m_nBorderLinesCount) + 2.0f;
}

// ---- Input ----

int CGUIStrList3::OnKeyDown(UINT nKey, UINT)
{
    switch (nKey)
    {
    case VK_UP:
        // Stops at the first row; both keys report 1 even when the selection does not move.
        m_nSelected = m_nSelected > 0 ? m_nSelected - 1 : 0;
        return 1;
    case VK_DOWN:
    {
        // Not above the last row: on an empty list that is -1, no row.
        const int nLast = m_arrStrings.GetCount() - 1;
        // With 5 rows, 4 stays 4 and 2 becomes 3.
        m_nSelected = m_nSelected < nLast ? m_nSelected + 1 : nLast;
        return 1;
    }
    default:
        return 0;
    }
}

int CGUIStrList3::OnLButtonDown(float x, float y, DWORD dwKeys)
{
    // The base handles the click first, and its result decides whether a row is picked.
    const int nResult = CGUIControl3::OnLButtonDown(x, y, dwKeys);
    const int nCount = m_arrStrings.GetCount();
    // Picking needs a hit, a font to size the rows and at least one row.
    if (!(nResult & EGUIInputResult_Hit) || !m_pFont || nCount == 0)
        return nResult;
    const float fRowHeight = GetRowHeight();
    if (fRowHeight == 0.0f)
        return nResult; // no row has a height to be found by
    // The row index cut toward zero, compared as a float first so that no huge value is converted.
    const float fRow = (ParentToLocal(x, y).y - m_rcListArea.top) / fRowHeight;
    if (fRow > -1.0f && fRow < static_cast<float>(nCount))
        m_nSelected = static_cast<int>(fRow);
    return nResult;
}

// ---- Geometry ----

bool CGUIStrList3::HitTest(float x, float y, float* pDepth)
{
    const CGVector2 vLocal = ParentToLocal(x, y);
    if (!m_rcListArea.ContainsPoint(vLocal.x, vLocal.y))
        return false;
    if (pDepth)
        *pDepth = m_vPos.z;
    return true;
}

bool CGUIStrList3::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    *pRect = m_rcListArea;
    LocalToParentBounds(m_rcListArea, *pRect);
    return true;
}

// ---- Resources and drawing ----

bool CGUIStrList3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pFont)
        m_pFont->OnCreateResources(pRenderer, nKind);
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUIStrList3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    const bool blHandled = CGUIControl3::OnFreeResources(pRenderer, nKind);
    if (m_pFont)
        m_pFont->OnReleaseResources(nKind);
    return blHandled;
}

void CGUIStrList3::DrawSelectionFrame(CGERenderer* pRenderer, const CGRect& rcRow, float fAlpha) const
{
    const DWORD dwRing0 = GEMath_ScaleAlphaARGB(m_dwSelBorderColors_0, fAlpha);
    const DWORD dwRing1 = GEMath_ScaleAlphaARGB(m_dwSelBorderColors_1, fAlpha);
    const DWORD dwRing2 = GEMath_ScaleAlphaARGB(m_dwSelBorderColors_2, fAlpha);
    // Only counts from 1 to 3 draw a frame; any other count draws none, although all three colours
    // are scaled.
    switch (m_nBorderLinesCount)
    {
    case 1:
        pRenderer->DrawRectFrame(rcRow, dwRing0);
        break;
    case 2:
        pRenderer->DrawRectFrame2(rcRow, dwRing0, dwRing1);
        break;
    case 3:
        pRenderer->DrawRectFrame3(rcRow, dwRing0, dwRing1, dwRing2);
        break;
    default:
        break;
    }
}

bool CGUIStrList3::Render(CGERenderer* pRenderer)
{
    // Nothing is drawn without a font, since the row height and the text need it.
    if (!pRenderer || !m_pFont)
        return false;
    const CGUILocalSpace localSpace(*this, pRenderer);
    // Applied once, because every row is drawn with the same local transforms.
    pRenderer->ApplyTransforms();
    const float fAlpha = GetWorldAlpha();
    const DWORD dwColor = GEMath_ScaleAlphaARGB(m_dwFontColor, fAlpha);
    const float fRowHeight = GetRowHeight();
    // Centres the text in its row: a row 22 high with a 16-high line gives an offset of 3.
    const float fTextOffset = (fRowHeight - static_cast<float>(m_pFont->GetLineHeight())) * 0.5f;
    // The text is moved in past the rings: 2 rings put it 12 from the left edge.
    const float x0 = m_rcListArea.left + 4.0f * static_cast<float>(m_nBorderLinesCount) + 4.0f;
    const float z = m_rcListArea.z;
    float y = m_rcListArea.top;
    for (int i = 0; i < m_arrStrings.GetCount(); ++i)
    {
        const CGString* pRow = m_arrStrings.GetAt(i);
        if (!pRow)
            continue;
        CGString strLabel;
        strLabel.AppendInt(i + 1);
        strLabel.Append(u". ");
        // The number label, such as "3. ", is drawn first, and its width places the row's text
        // after it.
        const int nLabelWidth = m_pFont->DrawText(pRenderer, strLabel.GetText(), 0, x0, y + fTextOffset, z,
                                                  dwColor, m_dwFontTextParams);
        m_pFont->DrawText(pRenderer, pRow->GetText(), 0, x0 + static_cast<float>(nLabelWidth),
                          y + fTextOffset, z, dwColor, m_dwFontTextParams);
        if (i == m_nSelected)
            DrawSelectionFrame(pRenderer, CGRect(m_rcListArea.left, y, m_rcListArea.right, y + fRowHeight, z),
                               fAlpha);
        y += fRowHeight;
    }
    return true;
}

// ---- Record and copies ----

bool CGUIStrList3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    // Rows are not written, and the field order must match Load.
    out.Int(STR_LIST_RECORD_VERSION).String(m_strFontName).Rect(m_rcListArea);
    out.Dword(m_dwFontColor).Dword(m_dwFontShadowColor).Dword(m_dwFontTextParams);
    out.Int(m_nSelected).Int(m_nMaxStrCount).Int(m_nBorderLinesCount);
    out.Dword(m_dwSelBorderColors_0).Dword(m_dwSelBorderColors_1).Dword(m_dwSelBorderColors_2);
    return out.Ok();
}

bool CGUIStrList3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    std::int32_t nVersion = STR_LIST_RECORD_VERSION;
    GERecord_ReadInt(file, nVersion);
    m_strFontName.Read(file);
    GERecord_ReadValue(file, m_rcListArea);
    GERecord_ReadDword(file, m_dwFontColor);
    GERecord_ReadDword(file, m_dwFontShadowColor);
    GERecord_ReadDword(file, m_dwFontTextParams);
    GERecord_ReadInt(file, m_nSelected);
    GERecord_ReadInt(file, m_nMaxStrCount);
    GERecord_ReadInt(file, m_nBorderLinesCount);
    GERecord_ReadDword(file, m_dwSelBorderColors_0);
    GERecord_ReadDword(file, m_dwSelBorderColors_1);
    GERecord_ReadDword(file, m_dwSelBorderColors_2);
    // The font is looked up only after its name has been read.
    UpdateFont();
    return true;
}

CGUIControl3* CGUIStrList3::Clone()
{
    return GEGUI_CloneAs<CGUIStrList3>(this);
}

void CGUIStrList3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // Only another string list copies its fields; the rows and the selection are never copied.
    if (pOther->m_nCLSID != EGUIClassID_StrList)
        return;
    auto* pList = static_cast<CGUIStrList3*>(pOther);
    m_strFontName.Assign(pList->m_strFontName);
    // The font is shared with its own reference, and the font held before is released.
    GERef_Set(m_pFont, pList->m_pFont);
    m_nMaxStrCount = pList->m_nMaxStrCount;
    m_nBorderLinesCount = pList->m_nBorderLinesCount;
    m_dwSelBorderColors_0 = pList->m_dwSelBorderColors_0;
    m_dwSelBorderColors_1 = pList->m_dwSelBorderColors_1;
    m_dwSelBorderColors_2 = pList->m_dwSelBorderColors_2;
    m_rcListArea = pList->m_rcListArea;
    m_dwFontColor = pList->m_dwFontColor;
    m_dwFontShadowColor = pList->m_dwFontShadowColor;
    m_dwFontTextParams = pList->m_dwFontTextParams;
}

} // namespace GE20
