// CGUIButton3: the mouse and hover state machines, the blink, drawing, hit tests and copies.

#include "gui/GUIButton3.h"

#include <new>

#include "gui/GUIMessageArray.h"
#include "gui/GUIStaticText3.h"
#include "platform/WinMessages.h"
#include "render/ExpGeometryR.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// Fade times this close to zero draw the fading face whole.
constexpr float FADE_TIME_EPSILON = 0.00001f;

} // namespace

// The tests run in priority order, so a word with several bits still picks one face:
// Disabled|MouseOver gives 3. Callers rely on the -1: SetStateGeometry rejects that bit, and
// GetGeometry turns it into null, so Render and HitTest skip the face.
int GEGUI_GeometryIndexForState(DWORD dwState)
{
    if (dwState & EGUICtrlStateFlags_Disabled)
        return 3;
    if (dwState & EGUICtrlStateFlags_Normal)
        return 0;
    if (dwState & EGUICtrlStateFlags_MouseOver)
        return 1;
    if (dwState & EGUICtrlStateFlags_MousePressed)
        return 2;
    return -1;
}

// Both arrays come from a nothrow new, so either pointer is null if allocation fails; OnAuxCommand
// tests its array before posting.
CGUIButton3::CGUIButton3()
    : m_pOnCmdMsgArray(new (std::nothrow) CGUIMessageArray),
      m_pOnMouseOverCmdMsgArray(new (std::nothrow) CGUIMessageArray)
{
    m_nCLSID = EGUIClassID_Button;
    m_strID.Assign(u"btn_");
    // MayChangeState requires WantUI; without it, ResetToNormal and the hover reset in OnMouseMove
    // do nothing.
    m_nGUICtrlFlags |= EGUICtrlFlags_WantUI;
    m_nCtrlStateFlags |= EGUICtrlStateFlags_Normal;
}

CGUIButton3::~CGUIButton3()
{
    CGUIButton3::Clear();
}

void CGUIButton3::Clear()
{
    GEGUI_ReleaseMessageArray(m_pOnCmdMsgArray);
    GEGUI_ReleaseMessageArray(m_pOnMouseOverCmdMsgArray);
    GERef_Reset(m_pChanelCmd);
    m_strUserCmdID.Clear();
    for (CGExpSimpleGeometryR*& pGeometry : m_apGeometry)
        GERef_Reset(pGeometry);
    GEGUI_ReleaseCaption(m_pStaticText);
    CGUIControl3::Clear();
}

CGUIControl3* CGUIButton3::Clone()
{
    return GEGUI_CloneAs<CGUIButton3>(this);
}

// ---- Button operations ----

bool CGUIButton3::SetBlink(bool blEnable, float fSpeed)
{
    if (blEnable)
    {
        // Only the first enabling records WantTU. A second SetBlink(true) while blinking would
        // otherwise record the WantTU the blink itself set, and turning the blink off could then
        // never clear it.
        if (!m_blBlink)
            m_blWantTUBeforeBlink = (m_nGUICtrlFlags & EGUICtrlFlags_WantTU) != 0;
        m_nGUICtrlFlags |= EGUICtrlFlags_WantTU;
        // With a positive speed, Update raises the alpha from here, so the overlay fades in from
        // invisible.
        m_fBlinkAlpha = 0.0f;
    }
    else
    {
        // A button that needs time updates of its own (hover messages, mouse-over fade) keeps them.
        if (m_blBlink && !m_blWantTUBeforeBlink)
            m_nGUICtrlFlags &= ~static_cast<DWORD>(EGUICtrlFlags_WantTU);
        m_fBlinkAlpha = 1.0f;
    }
    m_blBlink = blEnable;
    m_fBlinkSpeed = fSpeed;
    return true;
}

void CGUIButton3::SetChanelCmd(CGChanelData* pData)
{
    GERef_Set(m_pChanelCmd, pData);
}

bool CGUIButton3::SetStateGeometry(DWORD dwStateBit, CGExpSimpleGeometryR* pGeometry)
{
    const int nIndex = GEGUI_GeometryIndexForState(dwStateBit);
    if (nIndex < 0)
        return false;
    GERef_Set(m_apGeometry[nIndex], pGeometry);
    // Storing null empties the face and still answers false, so false alone does not tell a
    // rejected bit from a cleared face.
    return pGeometry != nullptr;
}

CGExpSimpleGeometryR* CGUIButton3::GetGeometry(int nIndex) const
{
    return nIndex >= 0 && nIndex < GEOMETRY_COUNT ? m_apGeometry[nIndex] : nullptr;
}

// ---- Text and resources ----

bool CGUIButton3::SetText(const WCHAR* pszKey)
{
    return m_pStaticText && m_pStaticText->ShowLocalizedText(pszKey);
}

const WCHAR* CGUIButton3::GetText()
{
    return m_pStaticText ? m_pStaticText->GetText() : nullptr;
}

bool CGUIButton3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    if (m_pStaticText)
        m_pStaticText->OnRecreateResources(pRenderer, nKind);
    for (CGExpSimpleGeometryR* pGeometry : m_apGeometry)
        if (pGeometry)
            pGeometry->OnCreateResources(pRenderer, nKind);
    // The caption and the faces are recreated before the base; OnFreeResources below runs the base
    // first and then frees them, the reverse order.
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUIButton3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    const bool blHandled = CGUIControl3::OnFreeResources(pRenderer, nKind);
    if (m_pStaticText)
        m_pStaticText->OnFreeResources(pRenderer, nKind);
    for (CGExpSimpleGeometryR* pGeometry : m_apGeometry)
        if (pGeometry)
            pGeometry->OnReleaseResources(pRenderer, nKind);
    return blHandled;
}

// ---- Drawing and time ----

void CGUIButton3::DrawOverlay(CGERenderer* pRenderer, float fAlpha)
{
    // Index 1 is the over face, used without a null test; both calls in Render sit inside its
    // check of m_apGeometry[1].
    CGExpSimpleGeometryR* pOver = m_apGeometry[1];
    pOver->SetAlpha(fAlpha);
    pOver->Draw(pRenderer);
}

bool CGUIButton3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    const CGUILocalSpace localSpace(*this, pRenderer);
    const float fAlpha = GetWorldAlpha();
    // A word with no face bit gives -1, then null here, so no face is drawn; the overlays and
    // caption still are.
    if (CGExpSimpleGeometryR* pFace = GetGeometry(GEGUI_GeometryIndexForState(m_nCtrlStateFlags)))
    {
        pFace->SetAlpha(fAlpha);
        pFace->Draw(pRenderer);
    }
    // While the state is MouseOver the over geometry is already the face, so neither overlay is
    // drawn on top of itself.
    if (!(m_nCtrlStateFlags & EGUICtrlStateFlags_MouseOver) && m_apGeometry[1])
    {
        // Blink and fade are independent, so both can draw the over face in one frame; the blink's
        // alpha is the blink alpha times the world alpha.
        if (m_blBlink)
            DrawOverlay(pRenderer, m_fBlinkAlpha * fAlpha);
        if (m_blEnableFadeMouseOver && m_fFadeMouseOverLeft > 0.0f)
        {
            const bool blNoTime =
                m_fFadeMouseOverTime > -FADE_TIME_EPSILON && m_fFadeMouseOverTime < FADE_TIME_EPSILON;
            // The alpha falls linearly with the time left: a fade time of 0.5, 0.25 left and world
            // alpha 1 give 0.5. A fade time near zero skips the division and uses 1, which is not
            // scaled by the world alpha.
            DrawOverlay(pRenderer, blNoTime ? 1.0f : m_fFadeMouseOverLeft * fAlpha / m_fFadeMouseOverTime);
        }
    }
    if (m_pStaticText)
        m_pStaticText->Render(pRenderer);
    return true;
}

void CGUIButton3::Update(float fDt)
{
    const CGUIKeepAlive keepAlive(this);
    CGUIControl3::Update(fDt);
    if (m_blBlink)
    {
        // A triangle wave between 0 and 1.
        m_fBlinkAlpha += fDt * m_fBlinkSpeed;
        // Example with speed 2: alpha 0.9 and a step of 0.1 reach 1.1, which is clamped to 1, and
        // the speed becomes -2, so the next step of 0.1 gives 0.8. The lower bound mirrors this at
        // 0.
        if (m_fBlinkAlpha >= 1.0f)
        {
            m_fBlinkAlpha = 1.0f;
            m_fBlinkSpeed = -m_fBlinkSpeed;
        }
        if (m_fBlinkAlpha <= 0.0f)
        {
            m_fBlinkAlpha = 0.0f;
            m_fBlinkSpeed = -m_fBlinkSpeed;
        }
    }
    // The countdown runs only while the time left is not negative, so it stops one step below
    // zero: 0.05 left and a step of 0.1 leave -0.05, and Render draws no fade at or below zero.
    if (m_blEnableFadeMouseOver && m_fFadeMouseOverLeft >= 0.0f)
        m_fFadeMouseOverLeft -= fDt;
    if (m_nMouseOverCmdState == MouseOverCmd_Counting)
    {
        m_fMouseOverTime += fDt;
        // The delay is checked here as well as in OnMouseMove, so a pointer resting still over the
        // button still fires. Whichever sees it first sets Done, which stops a second firing until
        // the state returns to Idle.
        if (m_fOnMouseOverExecCmdDelay <= m_fMouseOverTime &&
            (m_nCtrlStateFlags & EGUICtrlStateFlags_MouseOver))
        {
            m_nMouseOverCmdState = MouseOverCmd_Done;
            OnAuxCommand(0);
        }
    }
}

// ---- Mouse ----

bool CGUIButton3::MayChangeState() const
{
    return (m_nGUICtrlFlags & EGUICtrlFlags_WantUI) && !(m_nCtrlStateFlags & EGUICtrlStateFlags_Disabled);
}

void CGUIButton3::ResetToNormal()
{
    if (!MayChangeState())
        return;
    // The fade restarts only when leaving MouseOver or MousePressed, so repeated moves outside a
    // button that is already Normal do not restart it.
    if (m_blEnableFadeMouseOver &&
        (m_nCtrlStateFlags & (EGUICtrlStateFlags_MouseOver | EGUICtrlStateFlags_MousePressed)))
        m_fFadeMouseOverLeft = m_fFadeMouseOverTime;
    SetCtrlStateFlags(EGUICtrlStateFlags_Normal);
}

void CGUIButton3::ApplyCaptionColor()
{
    // Each mouse handler calls this last, after its state change, so the caption colour follows
    // the final state.
    if (m_pStaticText)
        m_pStaticText->m_dwFontColor = GEGUI_CaptionColorForState(
            m_nCtrlStateFlags, m_dwTextColorN, m_dwTextColorMO, m_dwTextColorMC, m_dwTextColorDis);
}

int CGUIButton3::OnLButtonDown(float x, float y, DWORD dwKeys)
{
    const CGUIKeepAlive keepAlive(this);
    int nResult = CGUIControl3::OnLButtonDown(x, y, dwKeys);
    if (nResult & EGUIInputResult_Hit)
    {
        // With m_blPressed set and the state MousePressed, a release over the button in
        // OnLButtonUp counts as a click.
        m_blPressed = true;
        m_nMouseOverCmdState = MouseOverCmd_Done; // no hover messages until the pointer leaves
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

int CGUIButton3::OnLButtonUp(float x, float y, DWORD dwKeys)
{
    const CGUIKeepAlive keepAlive(this);
    int nResult = CGUIControl3::OnLButtonUp(x, y, dwKeys);
    if (nResult & EGUIInputResult_Hit)
    {
        // Cleared before the command runs. If a modal window takes the mouse during the command,
        // the leave sets it again, which keeps the button from relighting below.
        m_blLeft = false;
        // Both are needed. A press that began outside leaves m_blPressed false, so a release over
        // the button runs no command unless a move with the left button held came between.
        if ((m_nCtrlStateFlags & EGUICtrlStateFlags_MousePressed) && m_blPressed)
            OnCommand(static_cast<int>(dwKeys));
        m_blPressed = false;
        // A command may run a modal window to its end before it returns; that window took the mouse
        // from this one (which reset the button), and the mouse may now be anywhere: the next move
        // over the button lights it again.
        if (!(m_nCtrlStateFlags & EGUICtrlStateFlags_Disabled) && !m_blLeft)
            SetCtrlStateFlags(EGUICtrlStateFlags_MouseOver);
        nResult |= EGUIInputResult_Consumed;
    }
    else
        ResetToNormal();
    ApplyCaptionColor();
    return nResult;
}

int CGUIButton3::OnMouseMove(float x, float y, DWORD dwKeys)
{
    const CGUIKeepAlive keepAlive(this);
    int nResult = CGUIControl3::OnMouseMove(x, y, dwKeys);
    if (!(nResult & EGUIInputResult_Hit))
    {
        // Hover timing restarts on the next entry only when the mouse may change the state; a
        // disabled button keeps its hover state.
        if (MayChangeState())
            m_nMouseOverCmdState = MouseOverCmd_Idle;
        ResetToNormal();
    }
    else if (dwKeys & MK_LBUTTON)
    {
        // Dragging onto the button with the left button held cancels the hover timer and arms a
        // click for the release.
        m_nMouseOverCmdState = MouseOverCmd_Idle;
        m_blPressed = true;
        SetCtrlStateFlags(EGUICtrlStateFlags_MousePressed);
    }
    else
    {
        SetCtrlStateFlags(EGUICtrlStateFlags_MouseOver);
        // The first plain move over the button starts the hover clock; a later move fires the
        // mouse-over messages once the delay has passed, if Update has not already done so.
        if (m_nMouseOverCmdState == MouseOverCmd_Idle)
        {
            m_nMouseOverCmdState = MouseOverCmd_Counting;
            m_fMouseOverTime = 0.0f;
        }
        else if (m_nMouseOverCmdState == MouseOverCmd_Counting &&
                 m_fOnMouseOverExecCmdDelay <= m_fMouseOverTime)
        {
            m_nMouseOverCmdState = MouseOverCmd_Done;
            OnAuxCommand(static_cast<int>(dwKeys));
        }
    }
    if (nResult & EGUIInputResult_Hit)
        nResult |= EGUIInputResult_Consumed;
    ApplyCaptionColor();
    return nResult;
}

void CGUIButton3::OnMouseLeave(DWORD dwKeys)
{
    // Set before anything else, so a leave caused by a modal command inside OnLButtonUp is seen
    // there after OnCommand returns.
    m_blLeft = true;
    m_nMouseOverCmdState = MouseOverCmd_Idle;
    CGUIControl3::OnMouseLeave(dwKeys);
    ResetToNormal();
    ApplyCaptionColor();
    // Cleared unconditionally, so a press made before leaving counts after return only if the left
    // button is held while moving back.
    m_blPressed = false;
}

void CGUIButton3::OnDeactivate()
{
    OnMouseLeave(0);
}

void CGUIButton3::OnCommand(int nFlags)
{
    GEGUI_RunButtonCommand(this, {m_nSysCmdID, m_strUserCmdID, m_pOnCmdMsgArray, m_pChanelCmd, m_strChanelID},
                           nFlags);
}

void CGUIButton3::OnAuxCommand(int)
{
    if (m_pOnMouseOverCmdMsgArray)
    {
        CGUIMessageArray* pMessages = GERef_Get(m_pOnMouseOverCmdMsgArray);
        pMessages->PostAll(this);
        pMessages->Release();
    }
}

// ---- Geometry ----

bool CGUIButton3::HitTest(float x, float y, float* pDepth)
{
    bool blHit = false;
    // The active area is kept in local coordinates and converted to parent space before the test,
    // to match the x and y given.
    if (m_blActiveAreaEnable)
    {
        CGRect rcArea;
        LocalToParentBounds(m_rcActiveArea, rcArea);
        blHit = rcArea.ContainsPoint(x, y);
    }
    // With m_blOnlyActiveAreaCollision set, a point outside the area misses even over the face or
    // caption; without an enabled area, only the caption and face are tested.
    if (!blHit && !m_blOnlyActiveAreaCollision)
    {
        if (m_pStaticText)
        {
            const CGVector2 vLocal = ParentToLocal(x, y);
            blHit = m_pStaticText->HitTest(vLocal.x, vLocal.y, nullptr);
        }
        CGExpSimpleGeometryR* pFace = GetGeometry(GEGUI_GeometryIndexForState(m_nCtrlStateFlags));
        if (!blHit && pFace)
        {
            CGMatrix4 mtxLocal;
            BuildLocalMatrix(mtxLocal);
            blHit = pFace->HitTestZ(x, y, nullptr, mtxLocal);
        }
    }
    if (blHit && pDepth)
        *pDepth = GetZ();
    return blHit;
}

bool CGUIButton3::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    CGMatrix4 mtxLocal;
    BuildLocalMatrix(mtxLocal);
    CGUIBoundsUnion bounds;
    for (CGExpSimpleGeometryR* pGeometry : m_apGeometry)
    {
        CGRect rc;
        if (pGeometry && pGeometry->GetBounds(&rc, mtxLocal))
            bounds.Add(rc);
    }
    CGRect rcCaption;
    if (m_pStaticText && m_pStaticText->GetBounds(&rcCaption))
    {
        CGRect rc = rcCaption;
        LocalToParentBounds(rcCaption, rc);
        bounds.Add(rc);
    }
    if (m_blActiveAreaEnable)
    {
        CGRect rc = m_rcActiveArea;
        LocalToParentBounds(m_rcActiveArea, rc);
        bounds.Add(rc);
    }
    return bounds.Get(pRect);
}

void CGUIButton3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // Only a source whose class id is Button gets the button fields, which is what makes the
    // static_cast below valid; any other control gets the base copy alone.
    if (pOther->m_nCLSID != EGUIClassID_Button)
        return;
    auto* pButton = static_cast<CGUIButton3*>(pOther);
    m_blOnlyActiveAreaCollision = pButton->m_blOnlyActiveAreaCollision;
    m_blActiveAreaEnable = pButton->m_blActiveAreaEnable;
    m_rcActiveArea = pButton->m_rcActiveArea;
    m_dwTextColorN = pButton->m_dwTextColorN;
    m_dwTextColorMO = pButton->m_dwTextColorMO;
    m_dwTextColorMC = pButton->m_dwTextColorMC;
    m_dwTextColorDis = pButton->m_dwTextColorDis;
    for (int i = 0; i < GEOMETRY_COUNT; ++i)
        GEGUI_ShareFace(m_apGeometry[i], pButton->m_apGeometry[i]);
    GEGUI_CopyCaption(this, m_pStaticText, pButton->m_pStaticText);
    m_blBlink = pButton->m_blBlink;
    m_fBlinkAlpha = pButton->m_fBlinkAlpha;
    m_fBlinkSpeed = pButton->m_fBlinkSpeed;
    m_blWantTUBeforeBlink = pButton->m_blWantTUBeforeBlink;
    m_nSysCmdID = pButton->m_nSysCmdID;
    m_strUserCmdID.Assign(pButton->m_strUserCmdID);
    m_strChanelID.Assign(pButton->m_strChanelID);
    // When the source holds no channel datum, this button keeps the one it had.
    if (pButton->m_pChanelCmd)
        GEChanel_AssignClone(m_pChanelCmd, pButton->m_pChanelCmd);
    GEGUI_CopyMessageArray(m_pOnCmdMsgArray, pButton->m_pOnCmdMsgArray);
    GEGUI_CopyMessageArray(m_pOnMouseOverCmdMsgArray, pButton->m_pOnMouseOverCmdMsgArray);
    m_fOnMouseOverExecCmdDelay = pButton->m_fOnMouseOverExecCmdDelay;
    m_blEnableFadeMouseOver = pButton->m_blEnableFadeMouseOver;
    m_fFadeMouseOverTime = pButton->m_fFadeMouseOverTime;
    m_fFadeMouseOverLeft = pButton->m_fFadeMouseOverLeft;
}

} // namespace GE20
