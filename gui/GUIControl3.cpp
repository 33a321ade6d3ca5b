/*
 * Gives the base GUI control its default behaviour. Each update steps the show and hide
 * animations, calls the handler, delivers one queued message and runs the tooltip countdown. The
 * input slots report a hit only when the control wants input, is enabled and its HitTest agrees.
 * The manager, fonts and localized strings are asked up the parent chain. The local matrix built
 * from scale, rotation and position serves hit tests, bounds and drawing. An animation saves the
 * GUI flags when it starts from rest and puts them back when it ends, so flag changes made while
 * it runs are lost.
 */
#include "gui/GUIControl3.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "gui/GUIBalonMsg3.h"
#include "gui/GUICtrlHandler3.h"
#include "gui/GUIManager3.h"
#include "gui/GUIMessageQueue.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// Moves an animation factor by the step toward its end, 1 rising or 0 falling; true once it is there
// (held there exactly).
bool StepFactor(float& fFactor, float fStep, bool blRising)
{
    // Example: 0.9 rising by 0.25 gives 1.15, which is not below 1, so it is set to 1 and the step
    // reports the end. A zero step on a factor already at its end also ends at once.
    fFactor += blRising ? fStep : -fStep;
    if (blRising ? fFactor < 1.0f : fFactor > 0.0f)
        return false;
    fFactor = blRising ? 1.0f : 0.0f;
    return true;
}

} // namespace

int GEGUI_CompareZ(float z1, float z2)
{
    // A product outside the int range has no integer part to convert: it is held at the range's ends,
    // which keeps its sign.
    const float fScaled = (z1 - z2) * 10000.0f;
    if (std::isnan(fScaled))
        return 0;
    // 2147483648 is 2^31, which a float holds exactly; INT_MAX has no exact float, so the test is
    // >= on 2^31. Example: z1 0.5, z2 0.25 gives 2500, and a difference under 0.0001 gives 0.
    if (fScaled >= 2147483648.0f)
        return INT_MAX;
    if (fScaled <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(fScaled);
}

CGUIControl3::~CGUIControl3()
{
    // Called qualified: the derived parts are already destroyed, so only the base's link dropping
    // can run here.
    CGUIControl3::Clear();
}

void CGUIControl3::Clear()
{
    ReleaseToolTipBalon();
    // Releases the reference held on the parent, which breaks the parent and child reference
    // cycle.
    SetParent(this, nullptr);
    m_pHandler = nullptr;
    DestroyMessageQueue();
    m_strID.Clear();
    m_strMouseCurID.Clear();
}

CGUIControl3* CGUIControl3::Clone()
{
    return nullptr;
}

void CGUIControl3::RecalcLayout()
{
    CGRect rcBounds;
    GetBounds(&rcBounds);
}

CGUIManager3* CGUIControl3::GetManager()
{
    // Null at a control without a parent; each level passes the request to its own parent.
    return m_pParent ? m_pParent->GetManager() : nullptr;
}

CGImgFontR* CGUIControl3::GetFont(const WCHAR* pszName)
{
    return m_pParent ? m_pParent->GetFont(pszName) : nullptr;
}

const WCHAR* CGUIControl3::GetLocString(const WCHAR* pszKey)
{
    return m_pParent ? m_pParent->GetLocString(pszKey) : nullptr;
}

void CGUIControl3::SetLevelFrame(CGLevelFrame*) {}

bool CGUIControl3::SetText(const WCHAR*)
{
    return false;
}

const WCHAR* CGUIControl3::GetText()
{
    return nullptr;
}

// ---- Device resources, drawing, time ----

bool CGUIControl3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    if (!m_pHandler)
        return false;
    m_pHandler->OnRecreateResources(pRenderer, nKind);
    return true;
}

bool CGUIControl3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    if (!m_pHandler)
        return false;
    m_pHandler->OnFreeResources(pRenderer, nKind);
    return true;
}

bool CGUIControl3::Render(CGERenderer*)
{
    return false;
}

bool CGUIControl3::RenderTooltip(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // Shown only while the tooltip is enabled, the mouse is inside, a balloon exists and the
    // countdown has run out; the balloon is held for the length of its Render.
    if (m_blSysToolTipEnable && m_blMouseInside && m_pSysToolTipBalon && m_fSysToolTipCountdown <= 0.0f)
        CGUIKeepAlive(m_pSysToolTipBalon)->Render(pRenderer);
    return true;
}

void CGUIControl3::Update(float fDt)
{
    // A handler called from here may close the window and drop every other reference to it.
    const CGUIKeepAlive keepAlive(this);
    AdvanceAnimation(fDt);
    // The handler gets OnUpdate only when its flags ask for it.
    if (m_pHandler && (m_nHandlerFlags & EGUIHandlerFlags_WantUpdate))
        m_pHandler->OnUpdate(fDt);
    // One message per update, so a queue of three needs three updates; Bypass leaves the queue
    // undrained.
    if (m_pMsgQueue && !(m_nHandlerFlags & EGUIHandlerFlags_Bypass))
        DeliverQueuedMessage();
    // Example: a delay of 0.75 with dt 0.25 reaches 0 on the third update, and RenderTooltip then
    // draws.
    if (m_blMouseInside && m_blSysToolTipEnable)
        m_fSysToolTipCountdown -= fDt;
}

void CGUIControl3::AdvanceAnimation(float fDt)
{
    bool blEnded = false;
    int nEnded = 0;
    switch (m_nAnimType)
    {
    case EGUIAnimType_FadeIn:
        blEnded = StepFactor(m_fAnimAlpha, fDt * m_fFadeInSpeed, true);
        nEnded = EGUIAnimEnd_FadeIn;
        break;
    case EGUIAnimType_FadeOut:
        blEnded = StepFactor(m_fAnimAlpha, fDt * m_fFadeOutSpeed, false);
        nEnded = EGUIAnimEnd_FadeOut;
        break;
    case EGUIAnimType_ScaleIn:
        blEnded = StepFactor(m_fAnimScale, fDt * m_fScaleInSpeed, true);
        nEnded = EGUIAnimEnd_ScaleIn;
        break;
    case EGUIAnimType_ScaleOut:
        blEnded = StepFactor(m_fAnimScale, fDt * m_fScaleOutSpeed, false);
        nEnded = EGUIAnimEnd_ScaleOut;
        break;
    default:
        break;
    }
    if (!blEnded)
        return;
    // The flags of before the animation come back; a fade-out ends hidden.
    m_nAnimType = EGUIAnimType_None;
    m_nGUICtrlFlags = m_nSavedGUICtrlFlags;
    if (nEnded == EGUIAnimEnd_FadeOut)
        m_nGUICtrlFlags &= ~static_cast<DWORD>(EGUICtrlFlags_Visible);
    // Told after the flags are restored, so the handler sees the final flags, a finished fade-out
    // already hidden.
    if (m_pHandler)
        m_pHandler->OnAnimEnd(nEnded);
}

void CGUIControl3::BeginAnimation(int nType)
{
    // A second start during a running animation keeps the flags of before the first.
    if (m_nAnimType == EGUIAnimType_None)
        m_nSavedGUICtrlFlags = m_nGUICtrlFlags;
    m_nAnimType = nType;
    // WantTU keeps updates coming so the animation can advance; restoring the saved flags at the
    // end clears it again unless it was set before.
    m_nGUICtrlFlags |= EGUICtrlFlags_WantTU;
}

void CGUIControl3::StartFadeIn(float fSpeed)
{
    BeginAnimation(EGUIAnimType_FadeIn);
    // Each start resets the factor, so a fade-in begun during a fade-out jumps to transparent.
    m_fAnimAlpha = 0.0f;
    m_fFadeInSpeed = fSpeed;
}

void CGUIControl3::StartFadeOut(float fSpeed)
{
    BeginAnimation(EGUIAnimType_FadeOut);
    m_fAnimAlpha = 1.0f;
    m_fFadeOutSpeed = fSpeed;
    // The fade must be seen, so the control is shown for its length; the saved flags were taken
    // before this line.
    m_nGUICtrlFlags |= EGUICtrlFlags_Visible;
}

void CGUIControl3::StartScaleIn(float fSpeed)
{
    BeginAnimation(EGUIAnimType_ScaleIn);
    m_fAnimScale = 0.0f;
    m_fScaleInSpeed = fSpeed;
}

void CGUIControl3::StartScaleOut(float fSpeed)
{
    BeginAnimation(EGUIAnimType_ScaleOut);
    m_fAnimScale = 1.0f;
    m_fScaleOutSpeed = fSpeed;
}

// ---- Input ----

bool CGUIControl3::IsHit(float x, float y)
{
    if (!(m_nGUICtrlFlags & EGUICtrlFlags_WantUI) || (m_nCtrlStateFlags & EGUICtrlStateFlags_Disabled))
        return false;
    float fDepth = 0.0f;
    return HitTest(x, y, &fDepth);
}

int CGUIControl3::OnChar(UINT, UINT)
{
    return 0;
}

int CGUIControl3::OnKeyDown(UINT, UINT)
{
    return 0;
}

int CGUIControl3::OnLButtonDown(float x, float y, DWORD)
{
    if (!IsHit(x, y))
        return 0;
    if (m_nGUICtrlFlags & EGUICtrlFlags_ConvertLBtnDownToPostCmd)
    {
        // The posting may reach code that releases this control or changes its id, so both are
        // held for the call.
        const CGUIKeepAlive keepAlive(this);
        const CGString strID(GetID());
        PostMessage(strID.GetText(), c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
    }
    return EGUIInputResult_Hit;
}

int CGUIControl3::OnLButtonUp(float x, float y, DWORD)
{
    return IsHit(x, y) ? EGUIInputResult_Hit : 0;
}

int CGUIControl3::OnRButtonDown(float x, float y, DWORD)
{
    return IsHit(x, y) ? EGUIInputResult_Hit : 0;
}

int CGUIControl3::OnRButtonUp(float x, float y, DWORD)
{
    return IsHit(x, y) ? EGUIInputResult_Hit : 0;
}

int CGUIControl3::OnMouseMove(float x, float y, DWORD)
{
    if (!IsHit(x, y))
        return 0;
    // The countdown restarts only on entry, not on each move inside.
    if (!m_blMouseInside)
        m_fSysToolTipCountdown = m_fSysToolTipDelay;
    m_blMouseInside = true;
    if (m_blSysToolTipEnable && m_pSysToolTipBalon)
    {
        // The balloon follows the mouse at the placement offset, 32 units below by default, then
        // is pushed back onto the screen.
        m_pSysToolTipBalon->m_vPos.Set(x + m_vSysToolTipPlacement.x, y + m_vSysToolTipPlacement.y, 0.0f);
        m_pSysToolTipBalon->KeepOnScreen();
    }
    return EGUIInputResult_Hit;
}

void CGUIControl3::OnMouseLeave(DWORD)
{
    m_blMouseInside = false;
}

int CGUIControl3::OnSetCursor(float, float, DWORD)
{
    if (m_strMouseCurID.IsEmpty())
        return 0;
    CGUIManager3* pManager = GetManager();
    if (!pManager)
        return 0;
    pManager->SetCursor(m_strMouseCurID.GetText());
    // GetManager added a reference for this caller.
    pManager->Release();
    return EGUIInputResult_CursorSet;
}

void CGUIControl3::OnActivate() {}

void CGUIControl3::OnDeactivate()
{
    m_blMouseInside = false;
}

bool CGUIControl3::CanFocus()
{
    return false;
}

void CGUIControl3::OnSetFocus() {}

void CGUIControl3::OnKillFocus() {}

bool CGUIControl3::OnChanelCmd(CGChanelData*)
{
    return false;
}

// ---- Geometry ----

void CGUIControl3::BuildLocalMatrix(CGMatrix4& mtxOut) const
{
    const float s = m_fAnimScale;
    const float c = GEMath_Cos(m_fAngleZ);
    const float n = GEMath_Sin(m_fAngleZ);
    mtxOut.SetZero();
    // Row vectors: x' = x*s*sx*cos - y*s*sy*sin + pos.x. Example: angle 0, s 1, scale 2 gives x' =
    // 2x + pos.x. The animation factor leaves z unscaled.
    mtxOut.m[0][0] = s * m_vScale.x * c;
    mtxOut.m[0][1] = s * m_vScale.x * n;
    mtxOut.m[1][0] = -s * m_vScale.y * n;
    mtxOut.m[1][1] = s * m_vScale.y * c;
    mtxOut.m[2][2] = m_vScale.z;
    mtxOut.m[3][0] = m_vPos.x;
    mtxOut.m[3][1] = m_vPos.y;
    mtxOut.m[3][2] = m_vPos.z;
    mtxOut.m[3][3] = 1.0f;
}

CGVector2 CGUIControl3::ParentToLocal(float x, float y) const
{
    CGMatrix4 mtx;
    BuildLocalMatrix(mtx);
    mtx.Invert(); // a matrix that cannot be inverted is used as it is
    CGVector2 v(x, y);
    v.Transform(mtx);
    return v;
}

void CGUIControl3::LocalToParentBounds(const CGRect& rcLocal, CGRect& rcOut) const
{
    if (m_fAngleZ != 0.0f)
    {
        CGMatrix4 mtx;
        BuildLocalMatrix(mtx);
        // The transformed bounds may overwrite z, so the caller's z is saved and put back.
        const float fZ = rcOut.z;
        rcLocal.GetTransformedBounds(mtx, rcOut);
        rcOut.z = fZ;
        return;
    }
    // Not turned: the corners are only scaled and moved, which hit tests of every control ask often.
    const float sx = m_fAnimScale * m_vScale.x;
    const float sy = m_fAnimScale * m_vScale.y;
    const float x1 = rcLocal.left * sx + m_vPos.x;
    const float x2 = rcLocal.right * sx + m_vPos.x;
    const float y1 = rcLocal.top * sy + m_vPos.y;
    const float y2 = rcLocal.bottom * sy + m_vPos.y;
    // A negative scale swaps the corners: scale -1, left 0, right 10, position 100 give x1 100 and
    // x2 90, so left 90 and right 100.
    rcOut.left = std::min(x1, x2);
    rcOut.right = std::max(x1, x2);
    rcOut.top = std::min(y1, y2);
    rcOut.bottom = std::max(y1, y2);
}

CGUILocalSpace::CGUILocalSpace(const CGUIControl3& control, CGERenderer* pRenderer) : m_pRenderer(pRenderer)
{
    // The renderer must not be null; the destructor pops what is pushed here.
    m_pRenderer->PushWorldMatrix();
    CGMatrix4 mtxLocal;
    control.BuildLocalMatrix(mtxLocal);
    m_pRenderer->MultiplyWorldMatrix(mtxLocal);
}

CGUILocalSpace::~CGUILocalSpace()
{
    m_pRenderer->PopWorldMatrix();
}

void CGUIControl3::GetWorldMatrix(CGMatrix4& mtxOut)
{
    BuildLocalMatrix(mtxOut);
    if (!m_pParent)
        return;
    CGMatrix4 mtxParent;
    m_pParent->GetWorldMatrix(mtxParent);
    // Local first, then the parent's world matrix, which is the row-vector order from control to
    // screen.
    mtxOut.MultiplyInPlace(mtxParent);
}

float CGUIControl3::GetWorldAlpha()
{
    const float fAlpha = m_fAnimAlpha * m_fAlpha;
    // Example: own product 0.5 under a parent whose world alpha is 0.5 gives 0.25.
    return m_pParent ? fAlpha * m_pParent->GetWorldAlpha() : fAlpha;
}

void CGUIControl3::SortByZ(bool) {}

float CGUIControl3::GetZ()
{
    return m_vPos.z;
}

bool CGUIControl3::HitTest(float, float, float*)
{
    return false;
}

bool CGUIControl3::GetBounds(CGRect*)
{
    return false;
}

bool CGUIControl3::GetManagerScreenRect(CGRect& rcOut)
{
    CGUIManager3* pManager = GetManager();
    if (!pManager)
        return false;
    pManager->GetScreenRect(rcOut);
    pManager->Release();
    return true;
}

// ---- Links ----

int CGUIControl3::CompareID(const WCHAR* pszID) const
{
    if (!pszID || m_strID.IsEmpty())
        return 0;
    return m_strID.Compare(pszID);
}

CGUIControl3* CGUIControl3::GetParent()
{
    return GERef_Get(m_pParent);
}

void CGUIControl3::SetParent(CGUIControl3* pControl, CGUIControl3* pParent)
{
    // A null control is ignored.
    if (pControl)
        GERef_Set(pControl->m_pParent, pParent);
}

// ---- Tooltip ----

CGUIBalonMsg3* CGUIControl3::EnsureToolTipBalon()
{
    if (!m_pSysToolTipBalon)
    {
        m_pSysToolTipBalon = new CGUIBalonMsg3;
        // The balloon holds a reference on this control, which ReleaseToolTipBalon breaks by
        // clearing it.
        SetParent(m_pSysToolTipBalon, this);
    }
    return m_pSysToolTipBalon;
}

void CGUIControl3::ReleaseToolTipBalon()
{
    CGUIBalonMsg3* pBalon = m_pSysToolTipBalon;
    // The member is emptied before Clear so that any call reaching this control during Clear finds
    // no balloon.
    m_pSysToolTipBalon = nullptr;
    if (!pBalon)
        return;
    pBalon->Clear();
    pBalon->Release();
}

void CGUIControl3::EnableSysToolTip(bool blEnable)
{
    // The enable flag is stored first, so the balloon is created or released to match it.
    m_blSysToolTipEnable = blEnable;
    if (blEnable)
        EnsureToolTipBalon();
    else
        ReleaseToolTipBalon();
}

} // namespace GE20
