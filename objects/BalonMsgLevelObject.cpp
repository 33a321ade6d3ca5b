// CGBalonMsgLevelObject: the modal dialog's clicks, close and placement, hit testing and drawing.

#include "objects/BalonMsgLevelObject.h"

#include "core/GColor.h"
#include "core/RefCounter.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVariable.h"
#include "render/GERResKind.h"
#include "render/GERTexture.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// BALON_FLAGS are set at construction. BALON_AVAILABLE also allows the UI logic click and drag
// flags without setting them.
constexpr DWORD BALON_FLAGS = EGLevObjFlag_WantUI | EGLevObjFlag_WantTU | EGLevObjFlag_CatchUI |
                              EGLevObjFlag_Click | EGLevObjFlag_Enable | EGLevObjFlag_Visible;
constexpr DWORD BALON_AVAILABLE = BALON_FLAGS | EGLevObjFlag_UILogicClick | EGLevObjFlag_UILogicDrag;
// The flags SetModalDialog makes both available and set.
constexpr DWORD MODAL_FLAGS = EGLevObjFlag_WantUI | EGLevObjFlag_WantTU;

} // namespace

CGBalonMsgLevelObject::CGBalonMsgLevelObject()
    : CGTextBoxLevelObject(u"blmsg_", CGVector3(150.0f, 150.0f, 150.0f))
{
    m_nCLSID = EGLevObjClass_BalonMsg;
    m_nFlags |= BALON_FLAGS;
    m_nAvailableFlags |= BALON_AVAILABLE;
}

CGBalonMsgLevelObject::~CGBalonMsgLevelObject()
{
    Clear();
}

void CGBalonMsgLevelObject::Clear()
{
    // The atlas and renderer are released before the frame settings go back to defaults. The modal
    // and closed state are not touched here.
    GERef_Reset(m_pTexture);
    GERef_Reset(m_pRenderer);
    m_nTileSize = 32;
    m_nAppendixType = EGBalonAppendixType_None;
    m_fAppendixPos = 0.5f;
    m_blEnableAddCorner = false;
    m_nAddCornerDX = 0;
    m_nAddCornerDY = 0;
    m_blEnableTopCenter = false;
    m_blEnableBtmCenter = false;
    m_nCenterDX = 0;
    m_nCenterDY = 0;
    CGTextBoxLevelObject::Clear();
}

// ---- Clicks and the modal dialog -----------------------------------------------------------------

bool CGBalonMsgLevelObject::OnMouseLBtnDown(float, float, DWORD)
{
    // Only a modal balloon whose countdown has run out closes. True is returned either way, so the
    // click never reaches objects behind.
    if (m_fCountdown <= 0.0f && m_blModalDialog)
        Close();
    return true;
}

bool CGBalonMsgLevelObject::IsClickConsumed()
{
    // The base consumes clicks first. After that a modal balloon takes one more click, and
    // m_blClickTaken keeps it to one.
    if (CGTextBoxLevelObject::IsClickConsumed())
        return true;
    if (m_blModalDialog && !m_blClickTaken)
    {
        m_blClickTaken = true;
        return true;
    }
    return false;
}

bool CGBalonMsgLevelObject::Close()
{
    // A balloon that is not modal, or already hidden, does nothing, so a second Close returns
    // false.
    if (!m_blModalDialog || (m_nFlags & EGLevObjFlag_Visible) == 0)
        return false;
    // Visibility is cleared only where the flag is available, but m_blClosed is set regardless,
    // and IsAlive goes by it.
    if (m_nAvailableFlags & EGLevObjFlag_Visible)
        ChangeFlags(0, EGLevObjFlag_Visible);
    m_blClosed = true;

    CGLevelFrame* pFrame = GELevel_AsLevelFrame(m_pFrame);
    // With no variable name or no level frame the balloon still counts as closed and true is
    // returned.
    if (m_strOnCloseVarName.IsEmpty() || !pFrame)
        return true;
    SGFrameChainWalk walk;
    GELevel_FrameChainBegin(walk, pFrame);
    // Each frame from this one up the chain is released after its lookup. The first frame holding
    // the variable gets it set to true and the walk stops. If no frame holds it, nothing is set.
    while (CGLevelFrame* pChainFrame = GELevel_FrameChainNext(walk))
    {
        CGBasicLogicVariable* pVariable = pChainFrame->FindLogicVariable(m_strOnCloseVarName.GetText());
        pChainFrame->Release();
        if (pVariable)
        {
            pVariable->SetValue(true);
            pVariable->Release();
            break;
        }
    }
    return true;
}

void CGBalonMsgLevelObject::SetModalDialog()
{
    m_blModalDialog = true;
    m_nAvailableFlags |= MODAL_FLAGS;
    const DWORD dwBefore = m_nFlags;
    // Flags not available are masked off before the modal flags are added.
    m_nFlags = (m_nFlags & m_nAvailableFlags) | MODAL_FLAGS;
    // Only bits newly set are reported: if WantUI was already set, only WantTU is passed.
    OnFlagsChanged(MODAL_FLAGS & ~dwBefore, 0);
}

void CGBalonMsgLevelObject::PlaceNear(float x, float y)
{
    if (!m_pRenderer)
        return;
    // The screen's quadrants meet at half the renderer's client size, in whole units.
    const SIZE& client = m_pRenderer->GetClientSize();
    // Integer halving, so a client 801 wide splits at 400.
    const bool blLeft = x < static_cast<float>(client.cx / 2);
    const bool blTop = y < static_cast<float>(client.cy / 2);
    m_nAppendixType = blTop ? (blLeft ? EGBalonAppendixType_TopLeft : EGBalonAppendixType_TopRight)
                            : (blLeft ? EGBalonAppendixType_BottomLeft : EGBalonAppendixType_BottomRight);
    const float w = m_rcFrame.GetWidth() * 0.5f;
    const float h = m_rcFrame.GetHeight() * 0.5f;
    const float t = static_cast<float>(m_nTileSize);
    // Example on an 800 x 600 client, frame 200 x 100, tile 32, point (100, 100): top-left. New x
    // = 100 + 1.4 × 100 = 240; new y = 100 + 32 + 1.4 × 50 = 202.
    const float fNewX = blLeft ? x + PLACE_NEAR_SPREAD * w : x - PLACE_NEAR_SPREAD * w;
    const float fNewY = blTop ? y + t + PLACE_NEAR_SPREAD * h : y - t - PLACE_NEAR_SPREAD * h;
    SetPos(fNewX, fNewY, 0.0f);
}

bool CGBalonMsgLevelObject::IsAlive()
{
    // Only a modal balloon can die: once closed and neither shown nor fading. A scene balloon
    // always stays alive.
    return !(m_blModalDialog && m_blClosed && !IsShownOrFading());
}

// ---- Resources --------------------------------------------------------------------------------------

void CGBalonMsgLevelObject::AttachResources(CGERenderer* pRenderer, CGSndManager*)
{
    // Kept so LoadTileTexture can reload the atlas later, including after managed resources are
    // recreated.
    GERef_Set(m_pRenderer, pRenderer);
}

bool CGBalonMsgLevelObject::LoadTileTexture()
{
    GERef_Reset(m_pTexture);
    if (!m_pRenderer)
        return false;
    CGUIBalonMsg3::LoadTilesTexture(m_pRenderer, m_strTexName, m_pTexture, m_fTexWidth, m_fTexHeight);
    return m_pTexture != nullptr;
}

void CGBalonMsgLevelObject::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    CGTextBoxLevelObject::OnRecreateResources(pRenderer, nKind);
    // Only the managed kind reloads the atlas; other kinds leave the texture as it is.
    if (nKind == EGERResKind_Managed)
        LoadTileTexture();
}

void CGBalonMsgLevelObject::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    CGTextBoxLevelObject::OnFreeResources(pRenderer, nKind);
    if (nKind == EGERResKind_Managed)
        GERef_Reset(m_pTexture);
}

// ---- Place and hits ---------------------------------------------------------------------------------

float CGBalonMsgLevelObject::GetDepth()
{
    // Full-screen and modal balloons sit at FRONT_DEPTH; others use the frame's z plus the
    // position's z.
    if (m_blFullScreenRect || m_blModalDialog)
        return FRONT_DEPTH;
    return m_rcFrame.z + m_vPos.z;
}

bool CGBalonMsgLevelObject::HitTest(float x, float y, float* pDepth)
{
    // Such a balloon is hit at every point, in front of everything.
    if (m_blFullScreenRect || m_blModalDialog)
    {
        if (pDepth)
            *pDepth = FRONT_DEPTH;
        return true;
    }
    CGRect rc;
    GetRect(&rc, false);
    if (!rc.ContainsPoint(x, y))
        return false;
    if (pDepth)
        *pDepth = rc.z;
    return true;
}

// ---- Drawing ----------------------------------------------------------------------------------------

SGUIBalonFrame CGBalonMsgLevelObject::GetBalonFrame() const
{
    SGUIBalonFrame frame;
    // Colours stay at full alpha here; Render scales them by the draw alpha.
    frame.rcInner = m_rcFrame;
    frame.nTileSize = m_nTileSize;
    frame.fTexWidth = m_fTexWidth;
    frame.fTexHeight = m_fTexHeight;
    frame.dwFillColor = m_dwBackColor;
    frame.dwBorderColor = m_dwBorderColor;
    frame.nAppendixType = m_nAppendixType;
    frame.fAppendixPos = m_fAppendixPos;
    frame.blTopCenter = m_blEnableTopCenter;
    frame.blBottomCenter = m_blEnableBtmCenter;
    frame.nCenterDX = m_nCenterDX;
    frame.nCenterDY = m_nCenterDY;
    frame.blAddCorners = m_blEnableAddCorner;
    frame.nAddCornerDX = m_nAddCornerDX;
    frame.nAddCornerDY = m_nAddCornerDY;
    return frame;
}

bool CGBalonMsgLevelObject::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // The box matrix pushed here is popped at the end, after the frame, icon and text are drawn in
    // it.
    PushBoxMatrix(pRenderer);
    const float fAlpha = GetDrawAlpha();
    SGUIBalonFrame frame = GetBalonFrame();
    frame.dwFillColor = GEMath_ScaleAlphaARGB(m_dwBackColor, fAlpha);
    frame.dwBorderColor = GEMath_ScaleAlphaARGB(m_dwBorderColor, fAlpha);
    CGUIBalonMsg3::DrawFrame(pRenderer, frame, m_pTexture);

    DrawIconAndText(pRenderer, fAlpha);
    pRenderer->PopWorldMatrix();
    return true;
}

} // namespace GE20
