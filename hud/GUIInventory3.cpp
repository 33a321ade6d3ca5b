/*
 * Arranges the level objects of the bound frame that belong to this inventory's category into a
 * column-major grid inside m_rcArea, and reports changes through a checksum of their names.
 * RecalcLayout runs on each Update and on the frame's ObjectsChanged command. It sizes the grid
 * from the world-space area, then moves each item to its cell, or parks it at PARKED, and moves
 * that item's running particle effects with it. Scrolling changes m_nFirstVisible by one column's
 * worth of items, and AnswerLanding counts the same qualifying items to say where a flying item
 * lands. Save and Load must write and read the record fields in the same order, with later
 * versions adding fields at the end.
 */
#include "hud/GUIInventory3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "anim/ParticleSystem.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecordStream.h"
#include "gui/GUIButtonParts.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIFontRef.h"
#include "gui/GUIMessage.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUIPSRect3.h"
#include "hud/HUDControlArea.h"
#include "hud/HUDDataBlocks.h"
#include "hud/HeldControl.h"
#include "level/EventEnums.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LogicVM.h"
#include "render/ExpGeometryR.h"
#include "render/ExpGeometryRecord.h"
#include "render/ImgFontR.h"

namespace GE20
{

namespace
{

// The lock bit of an item (the logic VM sets it on a silhouette item whose counterpart is missing).
bool IsLocked(const CGLevelObject* pObject)
{
    return (pObject->m_nUserExecFlags & 1) != 0;
}

// True while either fade-out flag is set; RecalcLayout neither moves nor counts such an item, but
// still adds its name to the checksum.
bool IsFadingOut(const CGLevelObject* pObject)
{
    return (pObject->m_nFlags & (EGLevObjFlag_ScaleFadeOut | EGLevObjFlag_AlphaFadeOut)) != 0;
}

// The name of item effect k: the item's name, "_" and k.
CGString EffectName(CGLevelObject* pItem, int k)
{
    CGString strName(pItem->GetName());
    strName.AppendChar(u'_');
    strName.AppendInt(k);
    return strName;
}

// How many cells of the pitch fit along an extent of the area less a margin on each side (the last
// cell needs no gap after it), computed wide so that no record value overflows: 0 when the extent is
// not finite, none below 0 and none past the int range. A pitch of 0 keeps the count there is.
int GridLines(float fExtent, int nMargin, double dPitch, int nGap, int nLines)
{
    // With a pitch of 0 the division below has no meaning, so the count held is kept. The pitch is
    // 0 when the item size is the negative of the gap.
    if (dPitch == 0.0)
        return nLines;
    if (!std::isfinite(fExtent))
        return 0;
    // Example: extent 100, margin 2, pitch 33 (item 32, gap 1): (100 − 4 + 1) / 33 = 2.94, which
    // truncates to 2 lines.
    const double dFit = (std::trunc(static_cast<double>(fExtent)) - 2.0 * nMargin + nGap) / dPitch;
    return static_cast<int>(
        std::clamp(std::trunc(dFit), 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace

CGUIInventory3::CGUIInventory3()
{
    m_nCLSID = EGUIClassID_Inventory;
    m_strID.Assign(u"inventory_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantTU | EGUICtrlFlags_WantUI;
    m_nCtrlStateFlags |= EGUICtrlStateFlags_Normal;
    // The OnChange message array is created here, so Save, Load, CopyFrom and posting find one
    // from the start.
    GEGUI_EnsureMessageArray(m_pOnChangeCmdMsgArray);
}

CGUIInventory3::~CGUIInventory3()
{
    // Called with explicit qualification: it is the same as a virtual call here, because only this
    // class's part remains during destruction.
    CGUIInventory3::Clear();
}

// ---- Control slots ----

void CGUIInventory3::Clear()
{
    GERef_Reset(m_pOnChangeCmdMsgArray);
    GERef_Reset(m_pToolTipFont);
    GERef_Reset(m_pItemBackGeometry);
    GERef_Reset(m_pItemSilBackGeometry);
    GERef_Reset(m_pItemLockGeometry);
    GEGUI_LetGoOfControl(*this, m_pPSRect);
    // Turns the level's root-frame drawing and input back on, undoing what SetLevelFrame switched
    // off.
    SetRootFrameOff(false);
    CGUIBaseInventory3::Clear();
}

bool CGUIInventory3::Save(CGFile& file)
{
    // The base part comes first in the record, and Load reads it first in the same way.
    if (!CGUIBaseInventory3::Save(file))
        return false;
    CGRecordWriter out(file);
    out.Int(INVENTORY_RECORD_VERSION)
        .Rect(m_rcArea)
        .Int(m_nInventoryCategory)
        .Int(m_nMarginH)
        .Int(m_nMarginW)
        .Int(m_nItemW)
        .Int(m_nItemH)
        .Int(m_nItemMargin)
        .Dword(m_dwInvBackColor)
        .IntBool(m_blDrawInvBack)
        .Dword(m_dwToolTipFontColor)
        .Int(m_nReserved)
        .String(m_strToolTipFontName)
        .Dword(m_dwToolTipBorderColor)
        .Dword(m_dwToolTipPaneColor)
        .Float(m_fToolTipDelay)
        .Byte(m_blToolTipDrawPane)
        .Int(m_nToolTipMarginW)
        .Int(m_nToolTipMarginH)
        .Int(m_nToolTipPlacement)
        .Byte(m_blShowSilToolTip)
        .Dword(m_dwSilToolTipFontColor)
        .Dword(m_dwSilToolTipBorderColor)
        .Dword(m_dwSilToolTipPaneColor);
    GEExp_WriteRenderGeometry(out, m_pItemBackGeometry);
    GEExp_WriteRenderGeometry(out, m_pItemLockGeometry);
    // A presence word precedes the particle rect's own record, which the rect writes straight to
    // the file; Also folds its result into out's success.
    out.Byte(m_blUseLock).IntBool(m_pPSRect != nullptr);
    // Load reads a class id and then the rect's record after a true presence word.
    if (m_pPSRect)
        out.Also(m_pPSRect->Save(file));
    GEGUI_WriteMessageArray(out, m_pOnChangeCmdMsgArray);
    // The cell-back geometry comes last because Load reads it only from version 7.
    GEExp_WriteRenderGeometry(out, m_pItemSilBackGeometry);
    return out.Ok();
}

bool CGUIInventory3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIBaseInventory3::Load(file, pRenderer, pSndManager))
        return false;
    static constexpr const WCHAR* OWNER = u"CGUIInventory3::Load()";
    CGRecordReader in(file);
    // Defaults to the current version before it is read.
    std::int32_t nVersion = INVENTORY_RECORD_VERSION;
    in.Int(nVersion)
        .Rect(m_rcArea)
        .Int(m_nInventoryCategory)
        .Int(m_nMarginH)
        .Int(m_nMarginW)
        .Int(m_nItemW)
        .Int(m_nItemH)
        .Int(m_nItemMargin)
        .Dword(m_dwInvBackColor)
        .IntBool(m_blDrawInvBack)
        .Dword(m_dwToolTipFontColor)
        .Int(m_nReserved)
        .String(m_strToolTipFontName)
        .Dword(m_dwToolTipBorderColor)
        .Dword(m_dwToolTipPaneColor)
        .Float(m_fToolTipDelay)
        .Byte(m_blToolTipDrawPane)
        .Int(m_nToolTipMarginW)
        .Int(m_nToolTipMarginH)
        .Int(m_nToolTipPlacement);
    // Each version test reads only the fields that version added, so older records keep the
    // defaults or the values already held.
    if (nVersion >= 2)
        in.Byte(m_blShowSilToolTip)
            .Dword(m_dwSilToolTipFontColor)
            .Dword(m_dwSilToolTipBorderColor)
            .Dword(m_dwSilToolTipPaneColor);
    if (nVersion >= 3)
    {
        GEExp_ReadRenderGeometry(in, pRenderer, m_pItemBackGeometry, OWNER);
        GEExp_ReadRenderGeometry(in, pRenderer, m_pItemLockGeometry, OWNER);
    }
    if (nVersion >= 4)
        in.Byte(m_blUseLock);
    if (nVersion >= 5)
    {
        // A record without a particle rect leaves the one held; a present one is made new in its place.
        bool blPresent = false;
        in.Presence(blPresent);
        if (blPresent && in.Ok())
        {
            std::int32_t nCLSID = -1;
            in.Int(nCLSID);
            // Disabling and then enabling replaces any held rect with a new, empty one for the
            // record to fill.
            EnablePSRect(false);
            EnablePSRect(true);
            // A wrong class id, a failed creation or an unreadable record all log, drop the rect
            // and mark the reader as failed, so Load returns false.
            if (nCLSID != EGUIClassID_PSRect || !m_pPSRect ||
                !GEGUI_LoadControlRecord(m_pPSRect, file, pRenderer, pSndManager))
            {
                GELog_Print(nullptr, u"%s error: the particle rect (class %d) cannot be read", OWNER, nCLSID);
                EnablePSRect(false);
                in.Fail();
            }
        }
    }
    if (nVersion >= 6)
        GEGUI_AppendMessageArray(in, m_pOnChangeCmdMsgArray);
    if (nVersion >= 7)
        GEExp_ReadRenderGeometry(in, pRenderer, m_pItemSilBackGeometry, OWNER);
    // The font is looked up by name after the whole record is read, and the grid is laid out once,
    // so the control is ready before its first Update.
    GEGUI_UpdateFontRef(*this, m_strToolTipFontName.GetText(), m_pToolTipFont);
    RecalcLayout();
    return in.Ok();
}

CGUIControl3* CGUIInventory3::Clone()
{
    return GEGUI_CloneAs<CGUIInventory3>(this);
}

void CGUIInventory3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    // The base part is copied from any control; the rest only when pOther is an inventory, which
    // is what makes the static_cast below valid.
    CGUIBaseInventory3::CopyFrom(pOther);
    if (pOther->m_nCLSID != EGUIClassID_Inventory)
        return;
    auto* p = static_cast<CGUIInventory3*>(pOther);
    // The font and the geometries become shared references, not copies.
    GERef_Set(m_pToolTipFont, p->m_pToolTipFont);
    GERef_Set(m_pItemBackGeometry, p->m_pItemBackGeometry);
    GERef_Set(m_pItemSilBackGeometry, p->m_pItemSilBackGeometry);
    GERef_Set(m_pItemLockGeometry, p->m_pItemLockGeometry);
    m_rcArea = p->m_rcArea;
    m_nInventoryCategory = p->m_nInventoryCategory;
    m_nMarginH = p->m_nMarginH;
    m_nMarginW = p->m_nMarginW;
    m_nItemW = p->m_nItemW;
    m_nItemH = p->m_nItemH;
    m_nItemMargin = p->m_nItemMargin;
    m_dwInvBackColor = p->m_dwInvBackColor;
    m_blDrawInvBack = p->m_blDrawInvBack;
    m_strToolTipFontName.Assign(p->m_strToolTipFontName);
    m_fToolTipDelay = p->m_fToolTipDelay;
    m_vToolTipPos = p->m_vToolTipPos;
    m_dwToolTipFontColor = p->m_dwToolTipFontColor;
    m_dwToolTipBorderColor = p->m_dwToolTipBorderColor;
    m_dwToolTipPaneColor = p->m_dwToolTipPaneColor;
    m_nToolTipMarginW = p->m_nToolTipMarginW;
    m_nToolTipMarginH = p->m_nToolTipMarginH;
    m_blToolTipDrawPane = p->m_blToolTipDrawPane;
    m_nToolTipPlacement = p->m_nToolTipPlacement;
    m_blShowSilToolTip = p->m_blShowSilToolTip;
    m_dwSilToolTipFontColor = p->m_dwSilToolTipFontColor;
    m_dwSilToolTipBorderColor = p->m_dwSilToolTipBorderColor;
    m_dwSilToolTipPaneColor = p->m_dwSilToolTipPaneColor;
    m_nToolTipCategory = p->m_nToolTipCategory;
    m_nReserved = p->m_nReserved;
    m_nGridRows = p->m_nGridRows;
    m_nGridCols = p->m_nGridCols;
    if (p->m_pPSRect)
    {
        // Cloned before the particle rect held goes: the source may be this control.
        auto* pClone = static_cast<CGUIPSRect3*>(p->m_pPSRect->Clone());
        GEGUI_LetGoOfControl(*this, m_pPSRect);
        m_pPSRect = pClone;
        if (m_pPSRect)
            CGUIControl3::SetParent(m_pPSRect, this);
    }
    GEGUI_CopyMessageArray(m_pOnChangeCmdMsgArray, p->m_pOnChangeCmdMsgArray);
}

void CGUIInventory3::EnablePSRect(bool blEnable)
{
    // Enabling when a rect already exists does nothing; allocation failure leaves m_pPSRect null,
    // and every user checks for that.
    if (blEnable && !m_pPSRect)
    {
        m_pPSRect = new (std::nothrow) CGUIPSRect3;
        if (m_pPSRect)
            CGUIControl3::SetParent(m_pPSRect, this);
    }
    else if (!blEnable)
        GEGUI_LetGoOfControl(*this, m_pPSRect);
}

CGUIControlDataBlock* CGUIInventory3::CreateDataBlock()
{
    // All three data-block methods use EGUIDataBlock_Inventory, and the save and load pair carry
    // m_dwItemHash.
    return GEGUI_CreateFilledDataBlock(this, EGUIDataBlock_Inventory);
}

bool CGUIInventory3::SaveDataBlock(CGUIControlDataBlock* pBlock)
{
    return GEGUI_SaveHUDValueBlock(this, pBlock, EGUIDataBlock_Inventory, m_dwItemHash);
}

bool CGUIInventory3::LoadDataBlock(CGUIControlDataBlock* pBlock)
{
    return GEGUI_LoadHUDValueBlock(this, pBlock, EGUIDataBlock_Inventory, m_dwItemHash);
}

void CGUIInventory3::SetLevelFrame(CGLevelFrame* pFrame)
{
    CGUIBaseInventory3::SetLevelFrame(pFrame);
    // Binding a frame makes the level hand drawing and mouse input of its root frame to this
    // control.
    SetRootFrameOff(true);
}

void CGUIInventory3::SetRootFrameOff(bool blOff)
{
    CGLevelFrame* pFrame = PeekLevelFrame();
    CGLevel* pLevel = pFrame ? pFrame->GetLevel() : nullptr;
    // Without a bound frame or level there is nothing to switch; GetLevel's reference is released
    // after both switches.
    if (!pLevel)
        return;
    pLevel->SetRootFrameRenderOff(blOff);
    pLevel->SetRootFrameInputOff(blOff);
    pLevel->Release();
}

bool CGUIInventory3::HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID,
                                      const WCHAR* pszUserCmdID, int nFlags)
{
    // Both scroll commands return true, so the base class never sees them.
    if (nMsgID == c_nGUIMsg3_Command && nSysCmdID == EGUISysCmd3_ScrollLeft)
    {
        ScrollBack();
        return true;
    }
    if (nMsgID == c_nGUIMsg3_Command && nSysCmdID == EGUISysCmd3_ScrollRight)
    {
        ScrollForward();
        return true;
    }
    return CGUIBaseInventory3::HandleSysCommand(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
}

bool CGUIInventory3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // Own resources are recreated before the base's, and freed after the base's in
    // OnFreeResources.
    if (m_pToolTipFont)
        m_pToolTipFont->OnCreateResources(pRenderer, nKind);
    for (CGExpSimpleGeometryR* pGeometry : {m_pItemBackGeometry, m_pItemSilBackGeometry, m_pItemLockGeometry})
        if (pGeometry)
            pGeometry->OnCreateResources(pRenderer, nKind);
    return CGUIBaseInventory3::OnRecreateResources(pRenderer, nKind);
}

bool CGUIInventory3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    const bool blResult = CGUIBaseInventory3::OnFreeResources(pRenderer, nKind);
    if (m_pToolTipFont)
        m_pToolTipFont->OnReleaseResources(nKind);
    for (CGExpSimpleGeometryR* pGeometry : {m_pItemBackGeometry, m_pItemSilBackGeometry, m_pItemLockGeometry})
        if (pGeometry)
            pGeometry->OnReleaseResources(pRenderer, nKind);
    return blResult;
}

void CGUIInventory3::Update(float fDt)
{
    // The tool-tip delay counts down only while an object is hovered; RenderToolTip waits for it
    // to reach 0.
    if (m_pToolTipObject)
        m_fToolTipTimer -= fDt;
    // The rect is held for its update: a handler it runs may clear this inventory, which lets go of it.
    if (m_pPSRect)
        CGUIKeepAlive(m_pPSRect)->Update(fDt);
    // The layout is redone every frame, so items follow any change in the area, world matrix or
    // scroll position.
    RecalcLayout();
    CGUIBaseInventory3::Update(fDt);
}

bool CGUIInventory3::HitTest(float x, float y, float* pDepth)
{
    return GEGUI_HitArea(*this, m_rcArea, x, y, pDepth);
}

bool CGUIInventory3::GetBounds(CGRect* pRect)
{
    return GEGUI_GetAreaBounds(*this, m_rcArea, pRect);
}

// ---- Listener ----

void CGUIInventory3::OnCmd(int nCode, void* pData)
{
    switch (nCode)
    {
    case EGFrameCmd_ObjectsChanged:
        RecalcLayout();
        break;
    case EGFrameCmd_WhereWillItemLand:
        // Only landing records of the matching query kind are answered; others, and a null pData,
        // are ignored.
        if (pData && static_cast<SGItemLanding*>(pData)->m_nQueryKind == SGItemLanding::QUERY_KIND)
            AnswerLanding(*static_cast<SGItemLanding*>(pData));
        break;
    case EGFrameCmd_ItemChanged:
        SpawnItemEffects(static_cast<CGLevelObject*>(pData));
        break;
    case EGFrameCmd_HintInInventory:
        GEGUI_PostMessageArray(m_pOnChangeCmdMsgArray, this);
        break;
    default:
        break;
    }
}

bool CGUIInventory3::Qualifies(CGLevelObject* pObject) const
{
    // Hidden objects never qualify, whatever their category.
    if (!pObject->IsShownOrFading())
        return false;
    const int nCategory = pObject->m_nInventoryCategory;
    if (nCategory == m_nInventoryCategory)
        return true;
    // A Default inventory also takes both inventory-item and silhouette-item objects.
    return m_nInventoryCategory == EGLevObjInventoryCategory_Default &&
           (nCategory == EGLevObjInventoryCategory_InventoryItems ||
            nCategory == EGLevObjInventoryCategory_SilhouetteItems);
}

// ---- Layout ----

CGVector2 CGUIInventory3::GridOffset(bool blRaiseToZero) const
{
    const double g = m_nItemMargin;
    // Half the space left after the grid, per axis. Example: width 100, 3 columns of pitch 33 with
    // gap 1 gives 100 − 98 = 2, so an offset of 1. A grid wider than the area gives a negative
    // offset.
    CGVector2 vOffset(static_cast<float>((m_rcArea.GetWidth() - (m_nGridCols * Pitch(m_nItemW) - g)) * 0.5),
                      static_cast<float>((m_rcArea.GetHeight() - (m_nGridRows * Pitch(m_nItemH) - g)) * 0.5));
    if (blRaiseToZero)
    {
        vOffset.x = vOffset.x > 0.0f ? vOffset.x : 0.0f;
        vOffset.y = vOffset.y > 0.0f ? vOffset.y : 0.0f;
    }
    return vOffset;
}

CGVector2 CGUIInventory3::CellCentre(const CGVector2& vOffset, int nCol, int nRow) const
{
    return CGVector2(m_rcArea.left + vOffset.x + static_cast<float>(m_nItemW) * 0.5f +
                         static_cast<float>(nCol * Pitch(m_nItemW)),
                     m_rcArea.top + vOffset.y + static_cast<float>(m_nItemH) * 0.5f +
                         static_cast<float>(nRow * Pitch(m_nItemH)));
}

int CGUIInventory3::CellCount() const
{
    // Example: 50000 × 50000 = 2.5e9 in 64 bits, clamped to INT_MAX.
    const std::int64_t nCells = static_cast<std::int64_t>(m_nGridRows) * m_nGridCols;
    return static_cast<int>(std::min<std::int64_t>(nCells, std::numeric_limits<int>::max()));
}

void CGUIInventory3::RecalcLayout()
{
    CGMatrix4 mtxWorld;
    GetWorldMatrix(mtxWorld);
    CGRect rcWorld;
    m_rcArea.GetTransformedBounds(mtxWorld, rcWorld);
    // Rows and columns come from the world-space bounds of the area, so scaling the control
    // changes how many cells fit.
    m_nGridRows = GridLines(rcWorld.GetHeight(), m_nMarginH, Pitch(m_nItemH), m_nItemMargin, m_nGridRows);
    m_nGridCols = GridLines(rcWorld.GetWidth(), m_nMarginW, Pitch(m_nItemW), m_nItemMargin, m_nGridCols);
    CGLevelFrame* pFrame = PeekLevelFrame();
    if (!pFrame)
        return;
    const CGVector2 vOffset = GridOffset(true);
    // A grid without a whole row or column has no cells: every item is parked.
    const int nColumnShift = m_nGridRows > 0 ? m_nFirstVisible / m_nGridRows : 0;
    const float x0 = rcWorld.left + vOffset.x + static_cast<float>(m_nItemW) * 0.5f -
                     static_cast<float>(nColumnShift * Pitch(m_nItemW));
    const float y0 = rcWorld.top + vOffset.y + static_cast<float>(m_nItemH) * 0.5f;
    int nCellsLeft = CellCount();
    int r = 0, c = 0, n = 0;
    DWORD dwHash = 0;
    for (int i = 0; i < pFrame->GetObjectCount(); ++i)
    {
        CGLevelObject* pObject = pFrame->GetObject(i);
        if (Qualifies(pObject))
        {
            if (!IsFadingOut(pObject))
            {
                pObject->SetDragState(EGLevObjViewMode_Inventory);
                // Items before the first visible one, and any beyond the last cell, are parked off
                // screen, but they still advance r and c.
                if (n < m_nFirstVisible || nCellsLeft <= 0)
                    pObject->SetPos(PARKED, PARKED, 0.0f);
                else
                {
                    // Positions are truncated to whole units.
                    pObject->SetPos(std::trunc(x0 + static_cast<float>(c * Pitch(m_nItemW))),
                                    std::trunc(y0 + static_cast<float>(r * Pitch(m_nItemH))), 0.0f);
                    --nCellsLeft;
                }
                ++n;
                // Column-major: rows fill first, then the next column starts.
                if (++r >= m_nGridRows)
                {
                    ++c;
                    r = 0;
                }
                MoveItemEffects(pObject);
            }
            // The checksum sums the names of every qualifying object, fading ones included, while
            // n counts only the laid-out ones.
            dwHash += GEGUI_NameChecksum(pObject->GetName());
        }
        // Each object taken from the frame is released after use.
        pObject->Release();
    }
    ApplyItemHash(dwHash, n, m_pOnChangeCmdMsgArray);
}

void CGUIInventory3::MoveItemEffects(CGLevelObject* pItem)
{
    if (!m_pPSRect)
        return;
    CGVector3 vPos;
    pItem->GetPos(vPos);
    CGPosPSList& running = m_pPSRect->GetRunningList();
    for (int k = 0; k < m_pPSRect->GetPlacementCount(); ++k)
    {
        // The effects of placement k are found by the name "<item>_k" that SpawnItemEffects gave
        // them; names not running are skipped.
        const int nIndex = running.FindByName(EffectName(pItem, k).GetText());
        if (nIndex >= 0)
            running.SetPos(nIndex, vPos);
    }
}

void CGUIInventory3::SpawnItemEffects(CGLevelObject* pItem)
{
    // A locked item gets no effects.
    if (!pItem || IsLocked(pItem) || !m_pPSRect)
        return;
    CGVector3 vPos;
    pItem->GetPos(vPos);
    for (int k = 0; k < m_pPSRect->GetPlacementCount(); ++k)
    {
        // Each placement's template is cloned so every item runs its own copy; placements without
        // a template, or whose clone fails, are skipped.
        CParticleSystem* pTemplate = m_pPSRect->GetPlacement(k)->GetPS();
        CParticleSystem* pCopy = pTemplate ? pTemplate->Clone() : nullptr;
        if (!pCopy)
            continue;
        m_pPSRect->GetRunningList().Add(vPos, pCopy, EffectName(pItem, k).GetText(), false);
        // This function's own reference to the clone is dropped after it is added.
        pCopy->Release();
    }
}

// ---- Scrolling and landing ----

void CGUIInventory3::ScrollBack()
{
    // Moves back one column's worth of items; with 2 rows, a first visible of 2 becomes 0, while 1
    // stays where it is.
    if (m_nGridRows > 0 && m_nFirstVisible >= m_nGridRows)
        m_nFirstVisible -= m_nGridRows;
}

void CGUIInventory3::ScrollForward()
{
    CGLevelFrame* pFrame = PeekLevelFrame();
    if (!pFrame)
        return;
    // In 32 bits, wrapping round as the record's integers do.
    const auto nCount = static_cast<std::uint32_t>(pFrame->CountShownObjectsInCategory(m_nInventoryCategory));
    const auto nRows = static_cast<std::uint32_t>(m_nGridRows);
    const auto nFirst = static_cast<std::uint32_t>(m_nFirstVisible);
    // Moves forward only when the shown items reach past the column that follows the view. With 2
    // rows, 3 columns and first 0, at least 8 are needed.
    if (nFirst + nRows * (static_cast<std::uint32_t>(m_nGridCols) + 1u) <= nCount)
        m_nFirstVisible = static_cast<int>(nFirst + nRows);
}

void CGUIInventory3::AnswerLanding(SGItemLanding& record)
{
    // Integer halves: an item 33 wide gives 16.
    const auto w = static_cast<float>(m_nItemW / 2);
    const auto h = static_cast<float>(m_nItemH / 2);
    if (record.m_nPosType == EGEventInvPos_First)
    {
        // First always answers cell 0, with a rect centred on the origin and no frame needed.
        record.m_rcCell.Set(-w, -h, w, h, 0.0f);
        record.m_nIndex = 0;
        return;
    }
    CGLevelFrame* pFrame = PeekLevelFrame();
    if (!pFrame || (record.m_nPosType != EGEventInvPos_Center && record.m_nPosType != EGEventInvPos_Last))
        return;
    record.m_rcCell.Set(-w, -h, w, h, 0.0f);
    // Example: 2 rows × 3 columns gives 6 cells, so nLast is 5. The answer is the frame index just
    // after the fifth qualifying item from the first visible one. With no cells nLast is negative,
    // and the loop never answers.
    const int nLast = CellCount() - 1;
    const int nCount = pFrame->GetObjectCount();
    int nFirst = -1, n = 0, v = 0;
    for (int i = 0; i < nCount; ++i)
    {
        CGLevelObject* pObject = pFrame->GetObject(i);
        const bool blQualifies = Qualifies(pObject);
        pObject->Release();
        if (!blQualifies)
            continue;
        if (nFirst < 0)
            nFirst = i;
        // v counts only visible items and stops counting once it reaches nLast.
        if (n >= m_nFirstVisible && v < nLast && ++v == nLast)
        {
            record.m_nIndex = i + 1;
            return;
        }
        ++n;
    }
    if (record.m_nPosType == EGEventInvPos_Center)
        record.m_nIndex = (nCount + nFirst) / 2;
    else if (record.m_nPosType == EGEventInvPos_Last)
        record.m_nIndex = nCount;
}

} // namespace GE20
