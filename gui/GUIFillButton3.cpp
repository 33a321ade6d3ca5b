// CGUIFillButton3: the fill cycle, the mouse, the face atlas, drawing, hit tests and copies.

#include "gui/GUIFillButton3.h"

#include <cmath>
#include <new>

#include "core/GColor.h"
#include "gui/GUIManager3.h"
#include "gui/GUIMessageArray.h"
#include "gui/GUIStaticText3.h"
#include "level/GUIButtonChanelData.h"
#include "platform/D3DX9Tex.h"
#include "platform/WinMessages.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// Sizes this close to zero divide as 1.
constexpr float SIZE_EPSILON = 0.00001f;

float Divisor(float fSize)
{
    // A zero or near-zero width or height divides by 1 instead of 0, so the texture coordinates
    // stay finite.
    return std::fabs(fSize) <= SIZE_EPSILON ? 1.0f : fSize;
}

} // namespace

// The bar starts as the whole button showing the normal quarter (0, 0)-(U/2, V/2), and the fill
// mode moves one edge.
bool GEGUI_GetFillBar(int nFillMode, const CGRect& rcButton, float m, const CGVector2& vUVExtent,
                      SGUIFillBar& bar)
{
    const float L = rcButton.left, T = rcButton.top, R = rcButton.right, B = rcButton.bottom;
    const float w = R - L, h = B - T;
    const float uHalf = vUVExtent.x * 0.5f, vHalf = vUVExtent.y * 0.5f;
    bar.rcQuad = rcButton;
    bar.uLeft = 0.0f;
    bar.vTop = 0.0f;
    bar.uRight = uHalf;
    bar.vBottom = vHalf;
    switch (nFillMode)
    {
    case EGUIFillMode_LeftToRight:
        // For (-32, -32, 32, 32), m = 0.3 and U = 1: right = trunc(-12.8) = -12, so uRight = 20 /
        // 64 × 0.5 = 0.15625.
        bar.rcQuad.right = std::trunc(L + w * m);
        bar.uRight = (bar.rcQuad.right - L) / Divisor(w) * uHalf;
        return true;
    case EGUIFillMode_RightToLeft:
        // The left edge comes in from the right, and uLeft skips the uncovered part of the
        // quarter. With m = 0.25 and width 64 from R = 32, left = 16 and uLeft = (1 - 16 / 64) ×
        // 0.5 = 0.375.
        bar.rcQuad.left = std::trunc(R - w * m);
        bar.uLeft = (1.0f - (R - bar.rcQuad.left) / Divisor(w)) * uHalf;
        return true;
    case EGUIFillMode_TopToBottom:
        bar.rcQuad.bottom = std::trunc(T + h * m);
        bar.vBottom = (bar.rcQuad.bottom - T) / Divisor(h) * vHalf;
        return true;
    case EGUIFillMode_BottomToTop:
        // This mirrors RightToLeft in v: the top edge rises from the bottom, and vTop skips the
        // uncovered part of the quarter.
        bar.rcQuad.top = std::trunc(B - h * m);
        bar.vTop = (1.0f - (B - bar.rcQuad.top) / Divisor(h)) * vHalf;
        return true;
    default:
        return false;
    }
}

// Both arrays use nothrow new, so either pointer may be null after a failed allocation.
CGUIFillButton3::CGUIFillButton3()
    : m_pOnCmdMsgArray(new (std::nothrow) CGUIMessageArray),
      m_pOnFillCompleteMsgArray(new (std::nothrow) CGUIMessageArray)
{
    m_nCLSID = EGUIClassID_FillButton;
    m_strID.Assign(u"fillbtn_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantUI;
    // A new button starts in the Normal state on top of the base state flags.
    m_nCtrlStateFlags |= EGUICtrlStateFlags_Normal;
}

CGUIFillButton3::~CGUIFillButton3()
{
    CGUIFillButton3::Clear();
}

void CGUIFillButton3::Clear()
{
    GEGUI_ReleaseMessageArray(m_pOnCmdMsgArray);
    GEGUI_ReleaseMessageArray(m_pOnFillCompleteMsgArray);
    GERef_Reset(m_pChanelCmd);
    GERef_Reset(m_pTexture);
    // These defaults differ from the member initialisers (fill time 10, default rectangles), so a
    // cleared button is not the same as a new one.
    m_rcButtonRect = CGRect(-32.0f, -32.0f, 32.0f, 32.0f, 0.0f);
    m_nFillMode = EGUIFillMode_BottomToTop;
    m_fDelayTime = 35.0f;
    GEGUI_ReleaseCaption(m_pStaticText);
    m_blActiveAreaEnable = false;
    m_blOnlyActiveAreaCollision = false;
    m_rcActiveArea = CGRect();
    CGUIControl3::Clear();
}

CGUIControl3* CGUIFillButton3::Clone()
{
    return GEGUI_CloneAs<CGUIFillButton3>(this);
}

// ---- Fill ----

bool CGUIFillButton3::SetFillTime(float fElapsed, float fTotal)
{
    // f is the fraction filled: elapsed 5 of total 10 gives 0.5, which is below a maximum of 1, so
    // the button turns Disabled and keeps filling.
    m_fDelayTime = fTotal;
    m_fFillElapsed = fElapsed;
    // 0 / 0 is not a number: it is neither below the minimum nor at the maximum.
    const float f = fElapsed / fTotal;
    // Only the stored elapsed time is raised; the state choice below still uses the unraised f.
    if (f < m_fMinFillPercent)
        m_fFillElapsed = m_fMinFillPercent * fTotal;
    bool blTurnedOn = false;
    // Only a button that was Disabled counts as turned on, so later calls while full answer false
    // and Update fires nothing again.
    if (f >= m_fMaxFillPercent)
    {
        m_fFillElapsed = fTotal;
        if (m_nCtrlStateFlags & EGUICtrlStateFlags_Disabled)
        {
            SetCtrlStateFlags(EGUICtrlStateFlags_Normal);
            blTurnedOn = true;
        }
    }
    else if (!(m_nCtrlStateFlags & EGUICtrlStateFlags_Disabled))
        SetCtrlStateFlags(EGUICtrlStateFlags_Disabled);
    // The caption colour follows the state that this call left.
    ApplyCaptionColor();
    return blTurnedOn;
}

bool CGUIFillButton3::SetFillFraction(float fFraction)
{
    // With a fill time of 35, a fraction of 0.5 gives SetFillTime(17.5, 35).
    return SetFillTime(fFraction * m_fDelayTime, m_fDelayTime);
}

void CGUIFillButton3::SetChanelCmd(CGChanelData* pData)
{
    GERef_Set(m_pChanelCmd, pData);
}

void CGUIFillButton3::Update(float fDt)
{
    const CGUIKeepAlive keepAlive(this);
    CGUIControl3::Update(fDt);
    // A one-time button stops filling after its first click until a reset clears m_blOneTimeFired;
    // a hidden button does not fill at all.
    if ((m_blOneTime && m_blOneTimeFired) || !IsVisible())
        return;
    // Each update adds the frame time. From empty, with a fill time of 35 and fDt = 0.5, the fill
    // completes on the 70th update, and only that update fires OnAuxCommand.
    if (SetFillTime(m_fFillElapsed + fDt, m_fDelayTime))
        OnAuxCommand(0);
}

bool CGUIFillButton3::HandleSysCommand(const WCHAR*, int nMsgID, int nSysCmdID, const WCHAR*, int)
{
    if (nMsgID != c_nGUIMsg3_Command || nSysCmdID != EGUISysCmd3_DoFill)
        return false;
    // The answer of SetFillFraction is dropped, so a DoFill posts no FillComplete; only Update
    // does.
    SetFillFraction(1.0f);
    return true;
}

bool CGUIFillButton3::OnChanelCmd(CGChanelData* pData)
{
    // The kind check is what makes the static_cast to GUI Button data valid.
    if (!pData || pData->GetKind() != EGChanelKind_GUIButton)
        return false;
    const auto* pCommand = static_cast<CGGUIButtonChanelData*>(pData);
    if (pCommand->m_nCmdFlags & EGGUIButtonCmd_SetVisible)
    {
        if (pCommand->m_blVisible)
            m_nGUICtrlFlags |= EGUICtrlFlags_Visible;
        else
            m_nGUICtrlFlags &= ~static_cast<DWORD>(EGUICtrlFlags_Visible);
    }
    if (pCommand->m_nCmdFlags & EGGUIButtonCmd_SetChanelData)
        SetChanelCmd(pCommand->m_pReturnChanelData);
    if (pCommand->m_nCmdFlags & EGGUIButtonCmd_Reset)
    {
        // Reset clears the one-time mark and empties the fill, which turns the button Disabled
        // unless the minimum fraction already reaches the maximum.
        m_blOneTimeFired = false;
        SetFillTime(0.0f, m_fDelayTime);
    }
    return true;
}

void CGUIFillButton3::OnCommand(int nFlags)
{
    // The command fields go as one bundle to GEGUI_RunButtonCommand, with the click's key flags.
    GEGUI_RunButtonCommand(this, {m_nSysCmdID, m_strUserCmdID, m_pOnCmdMsgArray, m_pChanelCmd, m_strChanelID},
                           nFlags);
}

void CGUIFillButton3::OnAuxCommand(int)
{
    const CGUIKeepAlive keepAlive(this);
    // The array is taken with a reference of its own and given back after PostAll.
    CGUIMessageArray* pMessages = GERef_Get(m_pOnFillCompleteMsgArray);
    const CGString strID(GetID());
    // FillComplete goes out first, named with a copy of the ID, and then the array's messages.
    PostMessage(strID.GetText(), c_nGUIMsg3_FillComplete, EGUISysCmd3_None, nullptr, 0);
    if (pMessages)
    {
        pMessages->PostAll(this);
        pMessages->Release();
    }
}

// ---- Mouse ----

void CGUIFillButton3::ResetToNormal()
{
    if ((m_nGUICtrlFlags & EGUICtrlFlags_WantUI) && !(m_nCtrlStateFlags & EGUICtrlStateFlags_Disabled))
        SetCtrlStateFlags(EGUICtrlStateFlags_Normal);
}

void CGUIFillButton3::ApplyCaptionColor()
{
    // The colour is picked from the four caption colours by the current state; without a caption
    // nothing changes.
    if (m_pStaticText)
        m_pStaticText->m_dwFontColor = GEGUI_CaptionColorForState(
            m_nCtrlStateFlags, m_dwTextColorN, m_dwTextColorMO, m_dwTextColorMC, m_dwTextColorDis);
}

int CGUIFillButton3::OnLButtonDown(float x, float y, DWORD dwKeys)
{
    const CGUIKeepAlive keepAlive(this);
    int nResult = CGUIControl3::OnLButtonDown(x, y, dwKeys);
    // A press inside sets m_blPressed and the pressed state. A press outside clears the mark, so a
    // later release over the button does not click.
    if (nResult & EGUIInputResult_Hit)
    {
        m_blPressed = true;
        SetCtrlStateFlags(EGUICtrlStateFlags_MousePressed);
        nResult |= EGUIInputResult_Consumed;
    }
    else
    {
        m_blPressed = false;
        ResetToNormal();
    }
    ApplyCaptionColor();
    return nResult;
}

int CGUIFillButton3::OnLButtonUp(float x, float y, DWORD dwKeys)
{
    const CGUIKeepAlive keepAlive(this);
    int nResult = CGUIControl3::OnLButtonUp(x, y, dwKeys);
    if (nResult & EGUIInputResult_Hit)
    {
        // A click needs both the pressed state and the mark. Dragging in with the left button held
        // sets both through OnMouseMove, so that release clicks too.
        if ((m_nCtrlStateFlags & EGUICtrlStateFlags_MousePressed) && m_blPressed)
        {
            OnCommand(static_cast<int>(dwKeys));
            SetFillTime(0.0f, m_fDelayTime); // disabled until the fill is complete again
            // The mark is set even when m_blOneTime is off; Update reads it only together with
            // m_blOneTime.
            m_blOneTimeFired = true;
        }
        else
            SetCtrlStateFlags(EGUICtrlStateFlags_MouseOver);
        m_blPressed = false;
        nResult |= EGUIInputResult_Consumed;
    }
    else
        ResetToNormal();
    ApplyCaptionColor();
    return nResult;
}

int CGUIFillButton3::OnMouseMove(float x, float y, DWORD dwKeys)
{
    int nResult = CGUIControl3::OnMouseMove(x, y, dwKeys);
    if (nResult & EGUIInputResult_Hit)
    {
        nResult |= EGUIInputResult_Consumed;
        // Moving over the button with the left button held counts as a press.
        if (dwKeys & MK_LBUTTON)
        {
            m_blPressed = true;
            SetCtrlStateFlags(EGUICtrlStateFlags_MousePressed);
        }
        else
            SetCtrlStateFlags(EGUICtrlStateFlags_MouseOver);
    }
    else
        ResetToNormal();
    ApplyCaptionColor();
    return nResult;
}

void CGUIFillButton3::OnMouseLeave(DWORD dwKeys)
{
    CGUIControl3::OnMouseLeave(dwKeys);
    ResetToNormal();
    ApplyCaptionColor();
    // The mark is cleared on leaving, so re-entering without the button held and releasing does
    // not click.
    m_blPressed = false;
}

void CGUIFillButton3::OnDeactivate()
{
    // Deactivation is treated as the mouse leaving with no keys held.
    OnMouseLeave(0);
}

// ---- Texture, resources and drawing ----

void CGUIFillButton3::ReloadTexture(CGERenderer* pRenderer)
{
    pRenderer->SetGfxFolder();
    // The old texture goes before the load, so a failed load leaves no texture and Render draws no
    // face.
    GERef_Reset(m_pTexture);
    m_pTexture = pRenderer->LoadTexture(m_strTexFilename.GetText(), nullptr, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                        D3DX_FILTER_NONE, D3DX_FILTER_NONE, true);
    // The UV extent falls back to 1 × 1; with a texture it takes the texture's UV scale, and the
    // atlas quarters are halves of that.
    m_vTexUVExtent.Set(1.0f, 1.0f);
    if (m_pTexture)
        m_vTexUVExtent = m_pTexture->GetUVScale();
}

void CGUIFillButton3::LoadTexture()
{
    // The manager and the renderer are released after use, matching the references the getters
    // hand back.
    if (CGUIManager3* pManager = GetManager())
    {
        if (CGERenderer* pRenderer = pManager->GetRenderer())
        {
            ReloadTexture(pRenderer);
            pRenderer->Release();
        }
        pManager->Release();
    }
    ApplyCaptionColor();
}

bool CGUIFillButton3::SetText(const WCHAR* pszKey)
{
    return m_pStaticText && m_pStaticText->ShowLocalizedText(pszKey);
}

const WCHAR* CGUIFillButton3::GetText()
{
    return m_pStaticText ? m_pStaticText->GetText() : nullptr;
}

bool CGUIFillButton3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pStaticText)
        m_pStaticText->OnRecreateResources(pRenderer, nKind);
    // Only managed-resource events reload the texture; other kinds leave it alone, here and when
    // freeing.
    if (pRenderer && nKind == EGERResKind_Managed)
        ReloadTexture(pRenderer);
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUIFillButton3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    const bool blHandled = CGUIControl3::OnFreeResources(pRenderer, nKind);
    if (m_pStaticText)
        m_pStaticText->OnFreeResources(pRenderer, nKind);
    if (nKind == EGERResKind_Managed)
        GERef_Reset(m_pTexture);
    return blHandled;
}

void CGUIFillButton3::DrawFace(CGERenderer* pRenderer, float fAlpha)
{
    // With a UV extent of (1, 1), the mouse-over quarter is u 0.5-1, v 0-0.5, and the disabled
    // quarter is u 0.5-1, v 0.5-1.
    const float uHalf = m_vTexUVExtent.x * 0.5f, vHalf = m_vTexUVExtent.y * 0.5f;
    const DWORD dwState = m_nCtrlStateFlags;
    // The quarter of the state, as (column, row) of the atlas.
    int nColumn = 0, nRow = 0;
    // Disabled is tested first and wins over the mouse states; a state with none of the four bits
    // draws nothing, not even the fill.
    if (dwState & EGUICtrlStateFlags_Disabled)
        nColumn = nRow = 1;
    else if (dwState & EGUICtrlStateFlags_MousePressed)
        nRow = 1;
    else if (dwState & EGUICtrlStateFlags_MouseOver)
        nColumn = 1;
    else if (!(dwState & EGUICtrlStateFlags_Normal))
        return;
    const float u = static_cast<float>(nColumn) * uHalf, v = static_cast<float>(nRow) * vHalf;
    pRenderer->DrawTexturedQuad(m_rcButtonRect, m_pTexture, GEMath_ScaleAlphaARGB(0xFFFFFFFF, fAlpha), u, v,
                                u + uHalf, v + vHalf);
    // The bar is drawn only while Disabled and short of the total; the negated comparison also
    // skips it when either time is not a number.
    if (!(dwState & EGUICtrlStateFlags_Disabled) || !(m_fDelayTime > m_fFillElapsed))
        return;
    // The fraction is clamped to the min and max range: with a minimum of 0.2, an elapsed 1 of 10
    // still shows a 0.2 bar.
    float m = m_fFillElapsed / m_fDelayTime;
    if (m < m_fMinFillPercent)
        m = m_fMinFillPercent;
    if (m > m_fMaxFillPercent)
        m = m_fMaxFillPercent;
    SGUIFillBar bar;
    // The bar lies over the disabled face at m_fFillAlpha times the control alpha, 0.8 by default,
    // so the face shows through.
    if (GEGUI_GetFillBar(m_nFillMode, m_rcButtonRect, m, m_vTexUVExtent, bar))
        pRenderer->DrawTexturedQuad(bar.rcQuad, m_pTexture,
                                    GEMath_ScaleAlphaARGB(0xFFFFFFFF, m_fFillAlpha * fAlpha), bar.uLeft,
                                    bar.vTop, bar.uRight, bar.vBottom);
}

bool CGUIFillButton3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    const CGUILocalSpace localSpace(*this, pRenderer);
    const float fAlpha = GetWorldAlpha();
    pRenderer->ApplyTransforms(); // the quads are drawn with fixed-function transforms
    if (m_pTexture)
        DrawFace(pRenderer, fAlpha);
    if (m_pStaticText)
        m_pStaticText->Render(pRenderer);
    return true;
}

// ---- Geometry and copies ----

bool CGUIFillButton3::HitTest(float x, float y, float* pDepth)
{
    const CGVector2 vLocal = ParentToLocal(x, y);
    float fDepth = 0.0f;
    bool blHit = false;
    // When enabled, the active area is tested first and its z is used; the caption and the button
    // rectangle count only when it misses and m_blOnlyActiveAreaCollision is off.
    if (m_blActiveAreaEnable && m_rcActiveArea.ContainsPoint(vLocal))
    {
        blHit = true;
        fDepth = m_rcActiveArea.z;
    }
    else if (!m_blOnlyActiveAreaCollision)
    {
        // The caption gets the local point as its parent-space point and writes its own depth into
        // fDepth.
        if (m_pStaticText && m_pStaticText->HitTest(vLocal.x, vLocal.y, &fDepth))
            blHit = true;
        else if (m_rcButtonRect.ContainsPoint(vLocal))
        {
            blHit = true;
            fDepth = m_rcButtonRect.z;
        }
    }
    if (blHit && pDepth)
        *pDepth = fDepth + GetZ();
    return blHit;
}

bool CGUIFillButton3::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    // The parts are gathered in local space and their union mapped to parent space once; the
    // button rectangle always takes part.
    CGUIBoundsUnion bounds;
    CGRect rcCaption;
    if (m_pStaticText && m_pStaticText->GetBounds(&rcCaption))
        bounds.Add(rcCaption);
    if (m_blActiveAreaEnable)
        bounds.Add(m_rcActiveArea);
    bounds.Add(m_rcButtonRect);
    CGRect rcLocal;
    bounds.Get(&rcLocal);
    *pRect = rcLocal;
    LocalToParentBounds(rcLocal, *pRect);
    return true;
}

void CGUIFillButton3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // The button's own fields come only from a source whose class id is the fill button, which is
    // what makes the static_cast valid.
    if (pOther->m_nCLSID != EGUIClassID_FillButton)
        return;
    auto* pButton = static_cast<CGUIFillButton3*>(pOther);
    m_blOnlyActiveAreaCollision = pButton->m_blOnlyActiveAreaCollision;
    m_blActiveAreaEnable = pButton->m_blActiveAreaEnable;
    m_blOneTime = pButton->m_blOneTime;
    m_dwTextColorN = pButton->m_dwTextColorN;
    m_dwTextColorMO = pButton->m_dwTextColorMO;
    m_dwTextColorMC = pButton->m_dwTextColorMC;
    m_dwTextColorDis = pButton->m_dwTextColorDis;
    GEGUI_CopyCaption(this, m_pStaticText, pButton->m_pStaticText);
    GERef_Set(m_pTexture, pButton->m_pTexture);
    m_strTexFilename.Assign(pButton->m_strTexFilename);
    m_fDelayTime = pButton->m_fDelayTime;
    m_nFillMode = pButton->m_nFillMode;
    m_vTexUVExtent = pButton->m_vTexUVExtent;
    m_fFillAlpha = pButton->m_fFillAlpha;
    m_nSysCmdID = pButton->m_nSysCmdID;
    m_strUserCmdID.Assign(pButton->m_strUserCmdID);
    m_strChanelID.Assign(pButton->m_strChanelID);
    // A source without a datum leaves this button's own datum in place.
    if (pButton->m_pChanelCmd)
        GEChanel_AssignClone(m_pChanelCmd, pButton->m_pChanelCmd);
    m_rcButtonRect = pButton->m_rcButtonRect;
    m_rcActiveArea = pButton->m_rcActiveArea;
    m_fMinFillPercent = pButton->m_fMinFillPercent;
    m_fMaxFillPercent = pButton->m_fMaxFillPercent;
    // The arrays are copied last. m_fFillElapsed, m_blPressed and m_blOneTimeFired are not copied,
    // so the copy keeps its own fill state.
    GEGUI_CopyMessageArray(m_pOnCmdMsgArray, pButton->m_pOnCmdMsgArray);
    GEGUI_CopyMessageArray(m_pOnFillCompleteMsgArray, pButton->m_pOnFillCompleteMsgArray);
}

} // namespace GE20
