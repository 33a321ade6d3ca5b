// CGUIManager3: the update and the drawing passes of a frame.

#include <algorithm>

#include "core/GColor.h"
#include "core/GMatrix.h"
#include "gui/GUIManager3.h"
#include "gui/GUIWnd3.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// Resets the world transform to identity, so that each drawing pass starts untransformed whatever
// the previous pass left on the renderer.
void SetIdentityWorld(CGERenderer* pRenderer)
{
    CGMatrix4 mtxIdentity;
    mtxIdentity.SetIdentity();
    pRenderer->SetWorldMatrix(mtxIdentity);
}

} // namespace

void CGUIManager3::Update(float fDt)
{
    if (RunsPass(EGUIManagerMode_GUIUpdate))
    {
        // A handler may open or close windows while its window updates: the windows of this update
        // are those listed when it began and still listed when their turn comes, each held meanwhile.
        TGRefArray<CGUIWnd3> arrUpdated(GROW_BY);
        // Each window is taken with its own reference, so one closed by a handler stays alive
        // until the loop ends.
        arrUpdated.AppendAllRef(m_arrWnds);
        for (CGUIWnd3* pWnd : arrUpdated)
        {
            // This looks up each window in the live list, so a window closed earlier in this loop
            // is skipped and one opened during it waits for the next frame.
            const bool blListed = std::find(m_arrWnds.begin(), m_arrWnds.end(), pWnd) != m_arrWnds.end();
            if (blListed && (pWnd->GetGUICtrlFlags() & EGUICtrlFlags_WantTU))
                pWnd->Update(fDt);
        }
    }
    // The level ticks after the windows, and only when a level is attached and its mode bit runs.
    if (HasLevel() && RunsPass(EGUIManagerMode_LevelUpdate))
        UpdateLevel(fDt);
}

bool CGUIManager3::Render()
{
    // Without a renderer nothing is drawn and false tells the caller so.
    if (!m_pRenderer)
        return false;
    // The drawing order is the level, then the windows, then the level's top layer. Each pass
    // resets the world matrix first.
    if (HasLevel() && RunsPass(EGUIManagerMode_LevelRender))
    {
        SetIdentityWorld(m_pRenderer);
        RenderLevel();
    }
    if (RunsPass(EGUIManagerMode_GUIRender))
    {
        SetIdentityWorld(m_pRenderer);
        CGUIWnd3* pActive = m_pActiveWnd;
        const bool blShade =
            pActive && pActive->IsVisible() && (pActive->m_nGUIWndFlags & EGUIWndFlags_ShadeOther);
        // When the active window is view-only, it is drawn alone, with its shade, and every other
        // window is skipped.
        if (pActive && (pActive->m_nGUIWndFlags & EGUIWndFlags_ViewOnly))
        {
            if (blShade)
                RenderShade(pActive);
            if (pActive->IsVisible())
                RenderWnd(pActive);
        }
        else
        {
            // The list is drawn from its last entry to its first, so index 0 is drawn last. For
            // example, with three windows the order is 2, 1, 0.
            for (int i = m_arrWnds.GetCount() - 1; i >= 0; --i)
            {
                CGUIWnd3* pWnd = m_arrWnds.GetAt(i);
                // The shade goes down just before the active window, so windows drawn earlier lie
                // under it and later ones over it.
                if (pWnd == pActive && blShade)
                    RenderShade(pWnd);
                if (pWnd->IsVisible())
                    RenderWnd(pWnd);
            }
        }
    }
    if (HasLevel() && RunsPass(EGUIManagerMode_LevelTopRender))
    {
        SetIdentityWorld(m_pRenderer);
        RenderLevelTopLayer();
    }
    return true;
}

void CGUIManager3::RenderShade(CGUIWnd3* pWnd)
{
    // The quad covers the whole screen rectangle at a fixed depth with no texture, and its
    // colour's alpha is scaled by the window's world alpha.
    SetIdentityWorld(m_pRenderer);
    m_pRenderer->ApplyTransforms();
    CGRect rcShade = m_rcScreen;
    rcShade.z = SHADE_Z;
    m_pRenderer->DrawTexturedQuad(rcShade, nullptr, GEMath_ScaleAlphaARGB(SHADE_COLOR, pWnd->GetWorldAlpha()),
                                  0.0f, 0.0f, 0.0f, 0.0f);
}

void CGUIManager3::RenderWnd(CGUIWnd3* pWnd)
{
    // Push and pop keep the centring translation from reaching the next window.
    m_pRenderer->PushWorldMatrix();
    if (pWnd->m_nGUIWndFlags & EGUIWndFlags_ScreenCentered)
    {
        const CGVector2 vOffset = GetCenteringOffset(pWnd);
        CGMatrix4 mtxCentre;
        mtxCentre.SetTranslation(vOffset.x, vOffset.y, 0.0f);
        m_pRenderer->MultiplyWorldMatrix(mtxCentre);
    }
    pWnd->Render(m_pRenderer);
    // The tooltip is drawn after the window and under the same transform, so it lands on top of
    // it.
    pWnd->RenderTooltip(m_pRenderer);
    m_pRenderer->PopWorldMatrix();
}

} // namespace GE20
