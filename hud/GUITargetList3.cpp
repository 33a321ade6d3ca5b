/*
 * Keeps a numbered, fading list of the bound level's target strings and draws it as wrapped text
 * blocks inside m_rcArea. Each Update runs Synchronise, which matches items to the level's
 * targets, inserts newcomers and marks vanished ones fading out. It then runs AdvanceFades, which
 * moves alphas, drops finished items and sums a checksum of the ids. A checksum change renumbers
 * the text, posts the Command message and the OnChange list, and may resize. Retext builds the
 * display strings and wraps them at m_fCurWidth, SizeRect picks that width and fits the
 * rectangle's height around its centre, and Render stacks the blocks from the top.
 */
#include "hud/GUITargetList3.h"

#include <algorithm>
#include <cmath>

#include "core/GColor.h"
#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "gui/GUIFontRef.h"
#include "gui/GUIMessage.h"
#include "gui/GUIMessageArray.h"
#include "hud/GUIBaseInventory3.h"
#include "hud/HUDControlArea.h"
#include "hud/HUDDataBlocks.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/TargetString.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

namespace
{

// The text block is centred down its rectangle.
constexpr DWORD ITEM_BLOCK_FLAGS = EGTextBlockFlag_VCenter;
// The outline colour of every drawn item block: opaque black in ARGB.
constexpr D3DCOLOR ITEM_OUTLINE_COLOR = 0xFF000000;

bool Differs(float a, float b)
{
    return std::fabs(a - b) > CGUITargetList3::EPSILON;
}

// blSeen starts true, so an item created during a Synchronise pass is not marked fading out by
// that same pass's unseen-item loop.
SGTargetListItem ItemOf(const CGTargetString& target, int nState, float fAlpha)
{
    SGTargetListItem item;
    item.strID.Assign(target.m_strID);
    item.strText.Assign(target.m_strText);
    item.nAge = target.m_nAge;
    item.nState = nState;
    item.fAlpha = fAlpha;
    item.blSeen = true;
    return item;
}

} // namespace

CGUITargetList3::CGUITargetList3()
{
    m_nCLSID = EGUIClassID_TargetList;
    m_strID.Assign(u"targetlist_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantTU | EGUICtrlFlags_WantUI;
    m_nCtrlStateFlags |= EGUICtrlStateFlags_Normal;
    // m_fCurWidth starts as the default rectangle's width, so wrapping has a width before any
    // sizing has run.
    m_fCurWidth = m_rcArea.GetWidth();
    // Both message lists exist from construction on, so Load can append a record's messages to
    // them.
    GEGUI_EnsureMessageArray(m_pOnChangeCmdMsgArray);
    GEGUI_EnsureMessageArray(m_pOnRecalcLayoutMsgArray);
}

CGUITargetList3::~CGUITargetList3()
{
    CGUITargetList3::Clear();
}

// ---- Control slots ----

void CGUITargetList3::Clear()
{
    GERef_Reset(m_pOnChangeCmdMsgArray);
    GERef_Reset(m_pOnRecalcLayoutMsgArray);
    GERef_Reset(m_pLevel);
    GERef_Reset(m_pFont);
    m_arrItems.clear();
    CGUIControl3::Clear();
}

bool CGUITargetList3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    // Written in exactly the order Load reads them. The font colour goes out twice and the
    // checksum is written although Load discards it, matching the record layout.
    CGRecordWriter out(file);
    out.Int(TARGETLIST_RECORD_VERSION)
        .Rect(m_rcArea)
        .String(m_strFontName)
        .Dword(m_dwFontColor)
        .Dword(m_dwFontTextParams)
        .Dword(m_dwFontColor)
        .Float(m_fFadeInAlphaSpeed)
        .Float(m_fFadeOutAlphaSpeed)
        .Int(m_nMaxPriority)
        .Dword(m_dwHashCode)
        .Byte(m_blFixedRect)
        .Int(m_nSysCmdID)
        .String(m_strUserCmdID);
    GEGUI_WriteMessageArray(out, m_pOnChangeCmdMsgArray);
    out.Float(m_fMinWidth).Float(m_fMaxWidth);
    GEGUI_WriteMessageArray(out, m_pOnRecalcLayoutMsgArray);
    out.Int(m_nMaxStringCount);
    return out.Ok();
}

bool CGUITargetList3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    // The default only matters if the read fails. A version-1 record ends after the fade speeds,
    // and each later version adds the fields guarded below.
    std::int32_t nVersion = TARGETLIST_RECORD_VERSION;
    in.Int(nVersion)
        .Rect(m_rcArea)
        .String(m_strFontName)
        .Dword(m_dwFontColor)
        .Dword(m_dwFontTextParams)
        .Dword(m_dwFontColor)
        .Float(m_fFadeInAlphaSpeed)
        .Float(m_fFadeOutAlphaSpeed);
    if (nVersion >= 2)
    {
        DWORD dwSavedHash = 0; // the list's checksum comes from its items, not from the layout
        in.Int(m_nMaxPriority).Dword(dwSavedHash).Byte(m_blFixedRect).Int(m_nSysCmdID).String(m_strUserCmdID);
    }
    if (nVersion >= 3)
        GEGUI_AppendMessageArray(in, m_pOnChangeCmdMsgArray);
    if (nVersion >= 4)
        in.Float(m_fMinWidth).Float(m_fMaxWidth);
    // The wrap width is reset from the loaded rectangle before sizing, so it never carries over a
    // width from before the load.
    m_fCurWidth = m_rcArea.GetWidth();
    if (nVersion >= 5)
        GEGUI_AppendMessageArray(in, m_pOnRecalcLayoutMsgArray);
    if (nVersion >= 6)
        in.Int(m_nMaxStringCount);
    // The font is looked up by its saved name. SizeRect then leaves the rectangle as loaded while
    // no level is bound or no font was found.
    GEGUI_UpdateFontRef(*this, m_strFontName.GetText(), m_pFont);
    SizeRect();
    return in.Ok();
}

CGUIControl3* CGUITargetList3::Clone()
{
    return GEGUI_CloneAs<CGUITargetList3>(this);
}

void CGUITargetList3::CopyFrom(CGUIControl3* pOther)
{
    // A null source changes nothing, not even the common part.
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // The static_cast below relies on this class-id check; from any other control only the common
    // part is copied.
    if (pOther->m_nCLSID != EGUIClassID_TargetList)
        return;
    auto* p = static_cast<CGUITargetList3*>(pOther);
    // Level and font are shared by reference. The items are not copied, so the next Update inserts
    // the level's targets as fading-in items.
    GERef_Set(m_pLevel, p->m_pLevel);
    GERef_Set(m_pFont, p->m_pFont);
    m_rcArea = p->m_rcArea;
    m_strFontName.Assign(p->m_strFontName);
    m_dwFontColor = p->m_dwFontColor;
    m_dwFontTextParams = p->m_dwFontTextParams;
    m_fFadeInAlphaSpeed = p->m_fFadeInAlphaSpeed;
    m_fFadeOutAlphaSpeed = p->m_fFadeOutAlphaSpeed;
    m_nMaxPriority = p->m_nMaxPriority;
    m_nSysCmdID = p->m_nSysCmdID;
    m_strUserCmdID.Assign(p->m_strUserCmdID);
    m_fMinWidth = p->m_fMinWidth;
    m_fMaxWidth = p->m_fMaxWidth;
    m_fCurWidth = p->m_fCurWidth;
    GEGUI_CopyMessageArray(m_pOnChangeCmdMsgArray, p->m_pOnChangeCmdMsgArray);
    GEGUI_CopyMessageArray(m_pOnRecalcLayoutMsgArray, p->m_pOnRecalcLayoutMsgArray);
}

CGUIControlDataBlock* CGUITargetList3::CreateDataBlock()
{
    return GEGUI_CreateFilledDataBlock(this, EGUIDataBlock_TargetList);
}

bool CGUITargetList3::SaveDataBlock(CGUIControlDataBlock* pBlock)
{
    // m_dwHashCode is handed to the HUD value-block helpers on both save and load of the data
    // block.
    return GEGUI_SaveHUDValueBlock(this, pBlock, EGUIDataBlock_TargetList, m_dwHashCode);
}

bool CGUITargetList3::LoadDataBlock(CGUIControlDataBlock* pBlock)
{
    return GEGUI_LoadHUDValueBlock(this, pBlock, EGUIDataBlock_TargetList, m_dwHashCode);
}

void CGUITargetList3::SetLevelFrame(CGLevelFrame* pFrame)
{
    if (!pFrame)
        return;
    // The frame's level comes with a reference, which is released once SetLevel holds its own. A
    // frame without a level clears the list's level but keeps the items.
    CGLevel* pLevel = pFrame->GetLevel();
    SetLevel(pLevel);
    if (pLevel)
        pLevel->Release();
}

bool CGUITargetList3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // The font is recreated before the base part; freeing below runs in the reverse order, base
    // first.
    if (m_pFont)
        m_pFont->OnCreateResources(pRenderer, nKind);
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUITargetList3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    const bool blResult = CGUIControl3::OnFreeResources(pRenderer, nKind);
    if (m_pFont)
        m_pFont->OnReleaseResources(nKind);
    return blResult;
}

bool CGUITargetList3::HitTest(float x, float y, float* pDepth)
{
    return GEGUI_HitArea(*this, m_rcArea, x, y, pDepth);
}

bool CGUITargetList3::GetBounds(CGRect* pRect)
{
    return GEGUI_GetAreaBounds(*this, m_rcArea, pRect);
}

// ---- Level and items ----

void CGUITargetList3::SetLevel(CGLevel* pLevel)
{
    // A null level is stored too, leaving the list without one, but the items are kept as they
    // are.
    GERef_Set(m_pLevel, pLevel);
    if (!pLevel)
        return;
    // The items are rebuilt from scratch: each target becomes a Shown item at full alpha, in level
    // order. Each target from GetTarget is released once its id and text are copied.
    m_arrItems.clear();
    for (int i = 0; i < pLevel->GetTargetCount(); ++i)
    {
        CGTargetString* pTarget = pLevel->GetTarget(i);
        m_arrItems.push_back(ItemOf(*pTarget, SGTargetListItem::Shown, 1.0f));
        pTarget->Release();
    }
    Retext();
}

CGLevel* CGUITargetList3::GetLevel()
{
    return GERef_Get(m_pLevel);
}

void CGUITargetList3::SetFont(CGImgFontR* pFont)
{
    GERef_Set(m_pFont, pFont);
}

void CGUITargetList3::Update(float fDt)
{
    if (m_pLevel)
    {
        // Retext only when items were inserted, because insertions shift the numbering. Removals
        // renumber through the checksum change below.
        if (Synchronise())
            Retext();
        // Taken after Synchronise, so it is false only when the list is empty. A changed checksum
        // (then 0) is stored without messages or renumbering.
        const bool blHadItems = !m_arrItems.empty();
        const DWORD dwHash = AdvanceFades(fDt);
        // The checksum is a sum of name checksums, so it ignores order. An item erased in this
        // pass is still counted, so its removal shows up as a change on the following update.
        if (dwHash != m_dwHashCode)
        {
            m_dwHashCode = dwHash;
            if (blHadItems)
            {
                Retext();
                PostMessage(GetID(), c_nGUIMsg3_Command, m_nSysCmdID, m_strUserCmdID.GetText(), 0);
                GEGUI_PostMessageArray(m_pOnChangeCmdMsgArray, this);
            }
            // Resizing here also needs a movable rectangle and a real width range; with equal
            // minimum and maximum widths the width stays.
            if (!m_blFixedRect && IsWidthRangeOpen())
                SizeRect();
        }
    }
    CGUIControl3::Update(fDt);
}

bool CGUITargetList3::Synchronise()
{
    // Items already fading out count as seen, so the loop at the end does not reset their alpha to
    // 1. Every other item must be matched again.
    for (SGTargetListItem& item : m_arrItems)
        item.blSeen = item.nState == SGTargetListItem::FadingOut;
    bool blInserted = false;
    // Targets are walked last to first and each new one is inserted at the front, so newcomers
    // land on top in level order. With new targets A and B, B is inserted first, then A, leaving
    // A, B.
    for (int i = m_pLevel->GetTargetCount() - 1; i >= 0; --i)
    {
        CGTargetString* pTarget = m_pLevel->GetTarget(i);
        // The first item with the same id is matched, and its age follows the target's.
        auto found = std::find_if(m_arrItems.begin(), m_arrItems.end(),
                                  [&](const SGTargetListItem& item)
                                  { return item.strID.Equals(pTarget->m_strID.GetText()); });
        if (found != m_arrItems.end())
        {
            found->blSeen = true;
            found->nAge = pTarget->m_nAge;
        }
        else
        {
            m_arrItems.insert(m_arrItems.begin(), ItemOf(*pTarget, SGTargetListItem::FadingIn, 0.0f));
            blInserted = true;
        }
        pTarget->Release();
    }
    // Each unmatched item starts fading out from alpha 1, even one that was still fading in.
    for (SGTargetListItem& item : m_arrItems)
        if (!item.blSeen)
        {
            item.nState = SGTargetListItem::FadingOut;
            item.fAlpha = 1.0f;
        }
    return blInserted;
}

DWORD CGUITargetList3::AdvanceFades(float fDt)
{
    DWORD dwHash = 0;
    // Walked backwards by signed index, so erasing an item does not skip the next one.
    for (auto i = static_cast<std::ptrdiff_t>(m_arrItems.size()) - 1; i >= 0; --i)
    {
        SGTargetListItem& item = m_arrItems[static_cast<size_t>(i)];
        dwHash += GEGUI_NameChecksum(item.strID.GetText());
        if (item.nState == SGTargetListItem::FadingIn)
        {
            // With speed 2 and fDt 0.25, alpha rises by 0.5 per update. Reaching 1 snaps it to 1
            // and makes the item Shown.
            item.fAlpha += fDt * m_fFadeInAlphaSpeed;
            if (item.fAlpha >= 1.0f)
            {
                item.nState = SGTargetListItem::Shown;
                item.fAlpha = 1.0f;
                // The level's target with that id is told it is shown; if none is found, only the
                // item changes.
                if (CGTargetString* pTarget = m_pLevel->FindTargetByID(item.strID.GetText()))
                {
                    pTarget->SetState(EGTargetState_Shown);
                    pTarget->Release();
                }
            }
        }
        else if (item.nState == SGTargetListItem::FadingOut)
        {
            item.fAlpha -= fDt * m_fFadeOutAlphaSpeed;
            // The item is erased once alpha reaches 0 or less; at speed 1 and fDt 0.1 that takes
            // ten updates.
            if (item.fAlpha <= 0.0f)
                m_arrItems.erase(m_arrItems.begin() + i);
        }
    }
    return dwHash;
}

// ---- Text and size ----

bool CGUITargetList3::IsWidthRangeOpen() const
{
    // The width can move only when the minimum and maximum differ by more than EPSILON.
    return Differs(m_fMaxWidth, m_fMinWidth);
}

int CGUITargetList3::LinesOf(const SGTargetListItem& item) const
{
    // A font may give a line height of 0: its blocks count no lines (there is no height to divide by).
    const int nLineHeight = m_pFont->GetLineHeight();
    // Integer division: a block 45 high in a font with 20-high lines counts as 2 lines.
    return nLineHeight != 0 ? item.block.GetHeight(m_pFont) / nLineHeight : 0;
}

void CGUITargetList3::Retext()
{
    if (!m_pFont)
        return;
    // Numbering runs over all items in list order, fading and age-filtered ones included.
    int nNumber = 0;
    for (SGTargetListItem& item : m_arrItems)
    {
        item.strDisplay.Clear();
        item.strDisplay.AppendInt(++nNumber);
        item.strDisplay.Append(u") ");
        item.strDisplay.Append(item.strText);
        // The wrap width is set before the text, so the block breaks its lines at m_fCurWidth.
        item.block.SetWrapWidth(m_fCurWidth);
        item.block.SetText(m_pFont, item.strDisplay.GetText());
    }
    if (!m_blFixedRect)
        SizeRect();
}

void CGUITargetList3::SetWrapWidth(float fWidth)
{
    if (!m_pFont || m_blFixedRect || !IsWidthRangeOpen())
        return;
    // With minimum 100 and maximum 300, a request of 350 becomes 300, 50 becomes 100, and 180
    // stays.
    const float fClamped = fWidth > m_fMaxWidth ? m_fMaxWidth : (fWidth < m_fMinWidth ? m_fMinWidth : fWidth);
    // Only a change beyond EPSILON re-wraps; the existing display strings are reused, not rebuilt.
    if (!Differs(fClamped, m_fCurWidth))
        return;
    m_fCurWidth = fClamped;
    for (SGTargetListItem& item : m_arrItems)
    {
        item.block.SetWrapWidth(m_fCurWidth);
        item.block.SetText(m_pFont, item.strDisplay.GetText());
    }
}

void CGUITargetList3::SizeRect()
{
    if (!m_pFont || !m_pLevel)
        return;
    // Only items passing the age filter are counted. The widest is measured on unwrapped display
    // text and becomes the requested width.
    size_t nCounted = 0;
    int nWidest = 0;
    for (const SGTargetListItem& item : m_arrItems)
        if (PassesAgeFilter(item))
        {
            ++nCounted;
            nWidest = std::max(nWidest, m_pFont->GetTextWidth(item.strDisplay.GetText(), 0));
        }
    // If SetWrapWidth does nothing, m_fCurWidth keeps its old value, and that sets the rectangle
    // width below.
    SetWrapWidth(static_cast<float>(nWidest));
    int nLines = 0;
    // Summed wide: a font's line height may be any int.
    long long nHeight = 0;
    // Heights are added while the running line total stays within m_nMaxStringCount; a cap below 1
    // means no cap. With cap 3 and two 2-line blocks, only the first block's height counts.
    for (size_t i = 0; i < nCounted && i < m_arrItems.size(); ++i)
    {
        nLines += LinesOf(m_arrItems[i]);
        if (m_nMaxStringCount < 1 || nLines <= m_nMaxStringCount)
            nHeight += m_arrItems[i].block.GetHeight(m_pFont);
    }
    // The centre is kept: the new rectangle is m_fCurWidth wide and nHeight high around it, with
    // the old z.
    const float cx = (m_rcArea.left + m_rcArea.right) * 0.5f;
    const float cy = (m_rcArea.top + m_rcArea.bottom) * 0.5f;
    const CGRect rcOld = m_rcArea;
    const float fHalfHeight = static_cast<float>(nHeight) * 0.5f;
    m_rcArea.Set(cx - m_fCurWidth * 0.5f, cy - fHalfHeight, cx + m_fCurWidth * 0.5f, cy + fHalfHeight,
                 rcOld.z);
    // OnRecalcLayout messages go out only when an edge moved by more than EPSILON.
    if (Differs(rcOld.left, m_rcArea.left) || Differs(rcOld.top, m_rcArea.top) ||
        Differs(rcOld.right, m_rcArea.right) || Differs(rcOld.bottom, m_rcArea.bottom))
        GEGUI_PostMessageArray(m_pOnRecalcLayoutMsgArray, this);
}

bool CGUITargetList3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer || !m_pFont || !m_pLevel || m_arrItems.empty())
        return false;
    const CGUILocalSpace localSpace(*this, pRenderer);
    // Each item's alpha is its fade alpha times the world alpha; a fade of 0.5 at world alpha 0.8
    // scales the font colour's alpha by 0.4.
    const float fAlpha = GetWorldAlpha();
    float y = m_rcArea.top;
    int nLines = 0;
    for (SGTargetListItem& item : m_arrItems)
    {
        // Stops at the first item starting at or below the bottom edge.
        if (y >= m_rcArea.bottom)
            break;
        // Filtered items, and every item once the cap is reached, are skipped without taking
        // vertical space.
        if ((m_nMaxStringCount >= 1 && nLines >= m_nMaxStringCount) || !PassesAgeFilter(item))
            continue;
        const float fHalfWidth = 0.5f * item.block.GetWrapWidth();
        const auto fBlockHeight = static_cast<float>(item.block.GetHeight(m_pFont));
        CGRect rcItem;
        // Each item rectangle is left-aligned at the area's left edge, as wide as its wrap width
        // and as high as its block.
        rcItem.SetFromCenter(CGVector2(m_rcArea.left + fHalfWidth, y + fBlockHeight * 0.5f), fHalfWidth,
                             fBlockHeight * 0.5f, 0.0f);
        nLines += LinesOf(item);
        // An item whose lines push past the cap is not drawn but still moves y down.
        if (m_nMaxStringCount < 1 || nLines <= m_nMaxStringCount)
            item.block.Draw(pRenderer, rcItem, m_dwFontTextParams,
                            GEMath_ScaleAlphaARGB(m_dwFontColor, item.fAlpha * fAlpha), ITEM_OUTLINE_COLOR,
                            ITEM_BLOCK_FLAGS, m_pFont);
        y += fBlockHeight;
    }
    // True even when no item was drawn.
    return true;
}

} // namespace GE20
