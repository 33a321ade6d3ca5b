// CGUIInventory3: drawing, the tool tip and mouse input.

#include "core/GColor.h"
#include "core/GMath.h"
#include "core/WorkBudget.h"
#include "gui/GUIManager3.h"
#include "gui/GUIPSRect3.h"
#include "hud/GUIInventory3.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LogicVM.h"
#include "render/ExpGeometryR.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

namespace GE20
{

namespace
{

// Text centred both ways on its point ("<hcenter>" | "<vcenter>").
constexpr DWORD TOOLTIP_TEXT_PARAMS = 3;

// The geometry drawn moved by the offset.
void DrawGeometryAt(CGERenderer* pRenderer, CGExpSimpleGeometryR* pGeometry, float x, float y)
{
    // The world matrix is pushed and popped, so the translation affects only this geometry.
    pRenderer->PushWorldMatrix();
    CGMatrix4 mtxAt;
    mtxAt.SetTranslation(x, y, 0.0f);
    pRenderer->MultiplyWorldMatrix(mtxAt);
    pGeometry->Draw(pRenderer);
    pRenderer->PopWorldMatrix();
}

// Calls f(column, row) for every cell, column by column. A grid of a huge area or of one-unit cells is
// drawn whole; only one whose cells pass the work budget (CGWorkBudget, a unit a cell) stops there, so
// that the frame ends.
template <class F> void ForEachCell(int nCols, int nRows, F f)
{
    // One budget covers one ForEachCell call, and each cell takes one unit.
    CGWorkBudget budget;
    // Same column-major order as the layout.
    for (int c = 0; c < nCols; ++c)
        for (int r = 0; r < nRows; ++r)
        {
            if (!budget.Take(1))
                return;
            f(c, r);
        }
}

} // namespace

bool CGUIInventory3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    {
        // The local-space scope ends before Render returns, after the tool tip is drawn.
        const CGUILocalSpace localSpace(*this, pRenderer);
        CGRect rcClip;
        LocalToParentBounds(m_rcArea, rcClip);
        // Cell backs and items are clipped to the area; the clip is removed before the particle
        // rect draws.
        pRenderer->SetClipPlaneFromRect(&rcClip);
        RenderCellBacks(pRenderer);
        // The items already stand in level space.
        CGMatrix4 mtxIdentity;
        mtxIdentity.SetIdentity();
        pRenderer->PushWorldMatrix();
        // Items are positioned in level space by RecalcLayout, so they draw under an identity
        // world matrix.
        pRenderer->SetWorldMatrix(mtxIdentity);
        RenderItems(pRenderer);
        pRenderer->SetClipPlaneFromRect(nullptr);
        if (m_pPSRect)
            CGUIKeepAlive(m_pPSRect)->Render(pRenderer);
        pRenderer->PopWorldMatrix();
        // Drawn after the world matrix is popped, in the control's local space and on top of
        // everything else.
        RenderToolTip(pRenderer);
    }
    return true;
}

void CGUIInventory3::RenderCellBacks(CGERenderer* pRenderer)
{
    if (m_blDrawInvBack)
    {
        // Flat backs use the unraised offset, so a grid wider than the area overhangs it equally
        // on both sides. Geometry backs below start at the area's edge instead.
        const CGVector2 vOffset = GridOffset(false);
        pRenderer->ApplyTransforms();
        ForEachCell(m_nGridCols, m_nGridRows,
                    [&](int c, int r)
                    {
                        CGRect rcCell;
                        rcCell.SetFromCenter(CellCentre(vOffset, c, r), static_cast<float>(m_nItemW) * 0.5f,
                                             static_cast<float>(m_nItemH) * 0.5f, m_rcArea.z);
                        pRenderer->DrawTexturedQuad(rcCell, nullptr, m_dwInvBackColor, 0.0f, 0.0f, 0.0f,
                                                    0.0f);
                    });
    }
    if (m_pItemSilBackGeometry)
    {
        const CGVector2 vOffset = GridOffset(true);
        ForEachCell(m_nGridCols, m_nGridRows,
                    [&](int c, int r)
                    {
                        const CGVector2 vCentre = CellCentre(vOffset, c, r);
                        DrawGeometryAt(pRenderer, m_pItemSilBackGeometry, vCentre.x, vCentre.y);
                    });
    }
}

void CGUIInventory3::RenderItems(CGERenderer* pRenderer)
{
    // The frame is held for the walk: an item drawn may make a handler clear this inventory.
    const TGCallHold<CGLevelFrame> frame(PeekLevelFrame());
    CGLevelFrame* pFrame = frame.Get();
    if (!pFrame)
        return;
    int n = 0;
    int nCellsLeft = CellCount();
    for (int i = 0; i < pFrame->GetObjectCount(); ++i)
    {
        // Held for its drawing only: a handler it runs may let go of it.
        const auto object = TGCallHold<CGLevelObject>::Adopt(pFrame->GetObject(i));
        CGLevelObject* pObject = object.Get();
        // Objects of the non-arrangeable category are drawn wherever they stand, without cells or
        // lock marks.
        if (pObject->IsShownOrFading() &&
            pObject->m_nInventoryCategory == EGLevObjInventoryCategory_NoArrangeableItems)
            pObject->Render(pRenderer);
        else if (Qualifies(pObject) && n++ >= m_nFirstVisible && nCellsLeft > 0)
        {
            CGVector3 vPos;
            pObject->GetPos(vPos);
            if (m_pItemBackGeometry)
                DrawGeometryAt(pRenderer, m_pItemBackGeometry, vPos.x, vPos.y);
            pObject->Render(pRenderer);
            // The lock mark is drawn over the item, only when locks are in use and the lock bit is
            // set.
            if (m_blUseLock && m_pItemLockGeometry && (pObject->m_nUserExecFlags & 1) != 0)
                DrawGeometryAt(pRenderer, m_pItemLockGeometry, vPos.x, vPos.y);
            --nCellsLeft;
        }
    }
}

void CGUIInventory3::RenderToolTip(CGERenderer* pRenderer)
{
    // Nothing is drawn until the delay has run out and there is hovered text with a font.
    if (!m_pToolTipFont || m_strToolTipText.IsEmpty() || m_fToolTipTimer > 0.0f || !m_pToolTipObject)
        return;
    // Silhouette items get a tool tip only when m_blShowSilToolTip is set, and it uses the
    // silhouette colours; other categories get none.
    const bool blSilhouette =
        m_blShowSilToolTip && m_nToolTipCategory == EGLevObjInventoryCategory_SilhouetteItems;
    const bool blItem = m_nToolTipCategory == EGLevObjInventoryCategory_InventoryItems;
    if (!blSilhouette && !blItem)
        return;
    pRenderer->PushWorldMatrix();
    if (m_blToolTipDrawPane)
    {
        // Held to the int range: the margins are stored values, the font's measures any int.
        const int nHalfW = GEMath_TruncToInt(
            static_cast<double>(m_pToolTipFont->GetTextWidth(m_strToolTipText.GetText(), 0) >> 1) +
            m_nToolTipMarginW);
        const int nHalfH =
            GEMath_TruncToInt(static_cast<double>(m_pToolTipFont->GetLineHeight() >> 1) + m_nToolTipMarginH);
        CGRect rcPane;
        rcPane.SetFromCenter(m_vToolTipPos, static_cast<float>(nHalfW), static_cast<float>(nHalfH), 0.0f);
        CGRect rcArea;
        m_rcArea.GetTransformedBounds(pRenderer->GetWorldMatrix(), rcArea);
        // A pane crossing the area's left edge is pushed right. Example: area left 0, pane left
        // −20 gives a shift of 20. The shift is kept in m_vToolTipPos until the next mouse move
        // resets it.
        if (rcArea.left >= rcPane.left)
        {
            const float fShift = rcArea.left - rcPane.left;
            rcPane.left += fShift;
            rcPane.right += fShift;
            m_vToolTipPos.x += fShift;
        }
        pRenderer->ApplyTransforms();
        pRenderer->DrawTexturedQuad(rcPane, nullptr,
                                    blSilhouette ? m_dwSilToolTipPaneColor : m_dwToolTipPaneColor, 0.0f, 0.0f,
                                    0.0f, 0.0f);
        pRenderer->DrawRectFrame(rcPane, blSilhouette ? m_dwSilToolTipBorderColor : m_dwToolTipBorderColor);
    }
    m_pToolTipFont->DrawText(pRenderer, m_strToolTipText.GetText(), 0, m_vToolTipPos.x, m_vToolTipPos.y, 0.0f,
                             blSilhouette ? m_dwSilToolTipFontColor : m_dwToolTipFontColor,
                             TOOLTIP_TEXT_PARAMS);
    pRenderer->PopWorldMatrix();
}

// ---- Tool tip and mouse ----

void CGUIInventory3::TrackToolTip(float x, float y)
{
    CGLevelFrame* pFrame = PeekLevelFrame();
    if (!pFrame)
        return;
    // The object returned by the hit test is released at the end of this method.
    CGLevelObject* pObject = pFrame->HitTestObjects(x, y, EGLevObjFlag_Visible);
    if (!pObject)
    {
        ForgetToolTip();
        return;
    }
    // A new object restarts the delay, while the same object keeps its timer; the text and
    // position are refreshed on every move.
    if (pObject != m_pToolTipObject)
    {
        m_fToolTipTimer = m_fToolTipDelay;
        m_pToolTipObject = pObject;
        m_nToolTipCategory = pObject->m_nInventoryCategory;
    }
    m_strToolTipText.Assign(GetLocString(pObject->GetName()));
    // Top places the tip 32 units above the mouse, and any other value places it below.
    const float fOffset = m_nToolTipPlacement == EGUIToolTipPlacement_Top ? -TOOLTIP_OFFSET : TOOLTIP_OFFSET;
    m_vToolTipPos = CGVector2(x, y + fOffset);
    pObject->Release();
}

void CGUIInventory3::ForgetToolTip()
{
    // The timer goes back to the full delay, so the next hovered object waits again.
    m_fToolTipTimer = m_fToolTipDelay;
    m_pToolTipObject = nullptr;
    m_strToolTipText.Clear();
}

template <class F> int CGUIInventory3::ForwardToFrame(float x, float y, F entry)
{
    // The base's mouse-move handler, called with no keys, serves as the hit test for every button
    // as well as for moves.
    const int nResult = CGUIBaseInventory3::OnMouseMove(x, y, 0);
    CGLevelFrame* pFrame = PeekLevelFrame();
    // Without a frame there is nothing to hand the input to: the hit test's answer stands.
    if (!pFrame)
        return nResult;
    if ((nResult & EGUIInputResult_Hit) != 0)
        entry(pFrame);
    // With a frame bound, the input is marked consumed even when it misses the area.
    return nResult | EGUIInputResult_Consumed;
}

int CGUIInventory3::OnMouseMove(float x, float y, DWORD dwKeys)
{
    return ForwardToFrame(x, y,
                          [&](CGLevelFrame* pFrame)
                          {
                              pFrame->OnMouseMove(x, y, dwKeys);
                              TrackToolTip(x, y);
                          });
}

int CGUIInventory3::OnLButtonDown(float x, float y, DWORD dwKeys)
{
    return ForwardToFrame(x, y,
                          [&](CGLevelFrame* pFrame)
                          {
                              // When the frame does not take the press, the logic VM drops the
                              // object held on the cursor.
                              if (!pFrame->OnMouseLBtnDown(x, y, dwKeys))
                              {
                                  if (CGLogicVM* pVM = pFrame->GetLogicVM())
                                  {
                                      pVM->DetachCursorObject();
                                      pVM->Release();
                                  }
                              }
                              TrackToolTip(x, y);
                          });
}

int CGUIInventory3::OnLButtonUp(float x, float y, DWORD dwKeys)
{
    return ForwardToFrame(x, y, [&](CGLevelFrame* pFrame) { pFrame->OnMouseLBtnUp(x, y, dwKeys); });
}

int CGUIInventory3::OnRButtonDown(float x, float y, DWORD dwKeys)
{
    return ForwardToFrame(x, y, [&](CGLevelFrame* pFrame) { pFrame->OnMouseRBtnDown(x, y, dwKeys); });
}

int CGUIInventory3::OnRButtonUp(float x, float y, DWORD dwKeys)
{
    return ForwardToFrame(x, y, [&](CGLevelFrame* pFrame) { pFrame->OnMouseRBtnUp(x, y, dwKeys); });
}

void CGUIInventory3::OnMouseLeave(DWORD dwKeys)
{
    ForgetToolTip();
    CGUIBaseInventory3::OnMouseLeave(dwKeys);
}

void CGUIInventory3::OnDeactivate()
{
    ForgetToolTip();
    CGUIBaseInventory3::OnDeactivate();
}

int CGUIInventory3::OnSetCursor(float x, float y, DWORD dwKeys)
{
    CGLevelFrame* pFrame = PeekLevelFrame();
    if (pFrame)
    {
        // The drag cursor shows while the frame carries a cursor object or when the mouse is over
        // an enabled object of the inventory's category.
        bool blDrag = pFrame->HasCursorObject();
        if (!blDrag)
        {
            if (CGLevelObject* pObject = pFrame->HitTestObjects(x, y, EGLevObjFlag_Visible))
            {
                // A Default inventory counts objects of the inventory-item category as well.
                const int nWanted = m_nInventoryCategory == EGLevObjInventoryCategory_Default
                                        ? EGLevObjInventoryCategory_InventoryItems
                                        : m_nInventoryCategory;
                blDrag = (pObject->m_nFlags & EGLevObjFlag_Enable) != 0 &&
                         (pObject->m_nInventoryCategory == m_nInventoryCategory ||
                          pObject->m_nInventoryCategory == nWanted);
                pObject->Release();
            }
        }
        if (blDrag)
        {
            if (CGUIManager3* pManager = GetManager())
            {
                pManager->SetDragCursor();
                pManager->Release();
            }
            return EGUIInputResult_CursorSet;
        }
    }
    return CGUIBaseInventory3::OnSetCursor(x, y, dwKeys);
}

} // namespace GE20
