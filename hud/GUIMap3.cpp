/*
 * Implements a map control that owns two child containers, a back layer and a locations layer, and
 * draws them through its own camera: a centre point and a zoom shown in a screen rectangle.
 * SetLocation moves the camera at once. ZoomToLocation starts an animation that Update advances
 * each frame through StepAnimation. Both choose which location overlay is shown or fading through
 * ShowOverlays. ScreenToMap turns mouse points into map points from the same centre, zoom and
 * rectangles that Render uses. The two container members are the state every method shares; Clear
 * sets them to null, so the methods check them before use.
 */
#include "hud/GUIMap3.h"

#include <algorithm>
#include <cmath>

#include "core/GBezier.h"
#include "gui/GUIClassFactory.h"
#include "gui/GUIContainer3.h"
#include "hud/HeldControl.h"
#include "render/GERenderer.h"

namespace GE20
{

namespace
{

// The map camera's depth range.
constexpr float MAP_Z_NEAR = -1000.0f;
// These are the near and far planes of the orthographic projection in Render. They apply after the
// translation to the camera centre, so map content whose z falls outside this range is clipped.
constexpr float MAP_Z_FAR = 1000.0f;

// The largest pixel coordinate or size a viewport is given.
constexpr float MAX_VIEWPORT_PIXELS = 65536.0f;

// Calls f on each container present (the back one, then the locations), both held for the walk: a
// handler run from one may clear the map, which lets go of them.
template <class F> void WalkContainers(CGUIControl3* pBack, CGUIControl3* pLocations, F f)
{
    // Both containers are held before the loop. If a handler run during the first call lets go of
    // a container, the pointers passed in still stay valid until the walk ends.
    const CGUIKeepAlive back(pBack);
    const CGUIKeepAlive locations(pLocations);
    for (CGUIControl3* pContainer : {pBack, pLocations})
        if (pContainer)
            f(*pContainer);
}

// Gives the midpoint of the rectangle with z set to 0. For example, left 0, right 800, top 0 and
// bottom 600 give (400, 300, 0).
CGVector3 RectCenter(const CGRect& rc)
{
    return CGVector3((rc.left + rc.right) * 0.5f, (rc.top + rc.bottom) * 0.5f, 0.0f);
}

} // namespace

CGUIMap3::CGUIMap3()
{
    m_nCLSID = EGUIClassID_Map;
    m_strID.Assign(u"map_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantTU | EGUICtrlFlags_WantUI;
    m_nCtrlStateFlags |= EGUICtrlStateFlags_Normal;
    // Both containers are made here, so a new map has its two children before any Load. If an
    // allocation fails, the member stays null, and the other methods check for that.
    MakeContainer(m_pContainerBack, u"Back");
    MakeContainer(m_pContainerLocations, u"Locations");
}

CGUIMap3::~CGUIMap3()
{
    // The call is qualified so this class's Clear runs. It lets go of the containers and the
    // tool-tip balloon before the base part is torn down.
    CGUIMap3::Clear();
}

void CGUIMap3::MakeContainer(CGUIControl3*& pMember, const WCHAR* pszID)
{
    // Any container the member already holds is let go of first, so the member never keeps an old
    // container once it is replaced.
    GEGUI_LetGoOfControl(*this, pMember);
    pMember = new (std::nothrow) CGUIContainer3;
    if (!pMember)
        return;
    pMember->SetID(pszID);
    SetParent(pMember, this);
}

void CGUIMap3::Clear()
{
    GEGUI_LetGoOfControl(*this, m_pContainerBack);
    GEGUI_LetGoOfControl(*this, m_pContainerLocations);
    // The tool-tip balloon holds this control as its parent: it is let go of, so that the two do not
    // keep each other alive. The rest of the common part stays until the control is destroyed.
    ReleaseToolTipBalon();
}

CGUIControl3* CGUIMap3::Clone()
{
    return GEGUI_CloneAs<CGUIMap3>(this);
}

void CGUIMap3::CopyFrom(CGUIControl3* pOther)
{
    CGUIControl3::CopyFrom(pOther);
}

// ---- Children ----

CGUIControl3* CGUIMap3::GetChild(int nIndex)
{
    // Only indices 0 and 1 name children. The returned pointer carries a reference, which the
    // caller must Release.
    CGUIControl3* pChild = nIndex == 0 ? m_pContainerBack : nIndex == 1 ? m_pContainerLocations : nullptr;
    if (pChild)
        pChild->AddRef();
    return pChild;
}

int CGUIMap3::IndexOfChild(CGUIControl3* pControl)
{
    if (!pControl)
        return -1;
    // Only the two containers themselves are recognised. Controls nested inside them give -1.
    return pControl == m_pContainerBack ? 0 : pControl == m_pContainerLocations ? 1 : -1;
}

CGUIControl3* CGUIMap3::FindChild(const WCHAR* pszID)
{
    if (!pszID)
        return nullptr;
    // The back layer is searched first, so when both layers hold the same id, the back one is
    // returned.
    CGUIControl3* pFound = m_pContainerBack ? m_pContainerBack->FindChild(pszID) : nullptr;
    if (!pFound && m_pContainerLocations)
        pFound = m_pContainerLocations->FindChild(pszID);
    return pFound;
}

CGUIControl3* CGUIMap3::ChildAtPoint(float x, float y)
{
    // Locations are tested first because Render draws them after the back layer. The point is
    // passed unchanged; it is not converted through ScreenToMap.
    CGUIControl3* pFound = m_pContainerLocations ? m_pContainerLocations->ChildAtPoint(x, y) : nullptr;
    if (!pFound && m_pContainerBack)
        pFound = m_pContainerBack->ChildAtPoint(x, y);
    return pFound;
}

void CGUIMap3::SortByZ(bool blAscending)
{
    for (CGUIControl3* pContainer : {m_pContainerBack, m_pContainerLocations})
        if (pContainer)
            pContainer->SortByZ(blAscending);
}

bool CGUIMap3::HitTest(float x, float y, float* pDepth)
{
    CGRect rcBounds;
    // A point outside the union of the containers' bounds is never a hit. The depth reported is
    // the map's own z, never a child's.
    if (!GetBounds(&rcBounds) || !rcBounds.ContainsPoint(x, y))
        return false;
    if (pDepth)
        *pDepth = m_vPos.z;
    return true;
}

bool CGUIMap3::GetBounds(CGRect* pRect)
{
    if (!pRect)
        return false;
    CGRect rcBack;
    CGRect rcLocations;
    if (m_pContainerBack)
        m_pContainerBack->GetBounds(&rcBack);
    if (m_pContainerLocations)
        m_pContainerLocations->GetBounds(&rcLocations);
    // The union takes its z from the back container's rectangle.
    const CGRect rcUnion(std::min(rcBack.left, rcLocations.left), std::min(rcBack.top, rcLocations.top),
                         std::max(rcBack.right, rcLocations.right),
                         std::max(rcBack.bottom, rcLocations.bottom), rcBack.z);
    pRect->z = rcUnion.z;
    LocalToParentBounds(rcUnion, *pRect);
    return true;
}

bool CGUIMap3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // The base part is recreated first. Only its result is returned; the containers' own results
    // are ignored.
    const bool blResult = CGUIControl3::OnRecreateResources(pRenderer, nKind);
    for (CGUIControl3* pContainer : {m_pContainerBack, m_pContainerLocations})
        if (pContainer)
            pContainer->OnRecreateResources(pRenderer, nKind);
    return blResult;
}

bool CGUIMap3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    // As in OnRecreateResources, the containers' results are dropped and only the base part's
    // result is returned.
    const bool blResult = CGUIControl3::OnFreeResources(pRenderer, nKind);
    for (CGUIControl3* pContainer : {m_pContainerBack, m_pContainerLocations})
        if (pContainer)
            pContainer->OnFreeResources(pRenderer, nKind);
    return blResult;
}

// ---- Locations ----

int CGUIMap3::GetLocationCount() const
{
    return m_pContainerLocations ? m_pContainerLocations->GetChildCount() : 0;
}

CGUIControl3* CGUIMap3::GetLocation(int nIndex) const
{
    if (!m_pContainerLocations)
        return nullptr;
    CGUIControl3* pChild = m_pContainerLocations->GetChild(nIndex);
    // A child of another class is released and treated as no location. GetLocationCount counts
    // every child, but only containers give a location here.
    if (pChild && pChild->m_nCLSID != EGUIClassID_Container)
    {
        pChild->Release();
        return nullptr;
    }
    return pChild;
}

CGVector3 CGUIMap3::LocationCenter(CGUIControl3* pLocation)
{
    CGRect rcBounds;
    // The Release below balances the reference the marker carries. The marker is used only when it
    // is a rect control; otherwise the whole location's bounds are centred.
    CGUIControl3* pMarker = pLocation->FindChild(u"rc");
    if (pMarker && pMarker->m_nCLSID == EGUIClassID_Rect)
        pMarker->GetBounds(&rcBounds);
    else
        pLocation->GetBounds(&rcBounds);
    if (pMarker)
        pMarker->Release();
    return RectCenter(rcBounds);
}

CGVector3 CGUIMap3::MapCenter() const
{
    // This is the whole-map camera target, and also the middle control point of three-point moves.
    return RectCenter(m_rcInitViewport);
}

void CGUIMap3::ShowOverlays(int nShown, int nFadingOut)
{
    const int nCount = GetLocationCount();
    for (int i = 0; i < nCount; ++i)
    {
        // Every child is handled by its index, whether or not it is a container.
        CGUIControl3* pOverlay = m_pContainerLocations->GetChild(i);
        if (!pOverlay)
            continue;
        if (i == nShown)
        {
            pOverlay->ModifyGUICtrlFlags(EGUICtrlFlags_Visible, 0);
            pOverlay->StartFadeIn(OVERLAY_FADE_IN_SPEED);
        }
        else if (i == nFadingOut)
            pOverlay->StartFadeOut(OVERLAY_FADE_OUT_SPEED);
        else
            pOverlay->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
        pOverlay->Release();
    }
}

// ---- Camera ----

bool CGUIMap3::SetLocation(int nIndex)
{
    m_nCurLocation = nIndex;
    // A negative index selects the whole map: the centre of the init viewport at zoom 1.
    if (nIndex < 0)
    {
        m_vCurCenter = MapCenter();
        m_fCurZoom = 1.0f;
    }
    else
    {
        m_fCurZoom = m_fLocationZoom;
        if (CGUIControl3* pLocation = GetLocation(nIndex))
        {
            m_vCurCenter = LocationCenter(pLocation);
            pLocation->Release();
        }
    }
    // With no mode, and with the from and to values equal to the current camera, StepAnimation
    // changes nothing until StartZoom runs.
    m_nZoomMode = EGUIMapZoomMode_None;
    m_fZoomProgress = 0.0f;
    m_fZoomFrom = m_fZoomTo = m_fCurZoom;
    m_vZoomFrom = m_vZoomTo = m_vCurCenter;
    ShowOverlays(m_nCurLocation, -1);
    return true;
}

// The current camera is taken as the start. A move begun in the middle of another one therefore
// continues from where the camera is, not from the old target.
void CGUIMap3::StartZoom(int nMode, const CGVector3& vTo, float fZoomTo)
{
    m_nZoomMode = nMode;
    m_fZoomProgress = 0.0f;
    m_vZoomFrom = m_vCurCenter;
    m_fZoomFrom = m_fCurZoom;
    m_vZoomTo = vTo;
    m_fZoomTo = fZoomTo;
}

bool CGUIMap3::ZoomToLocation(int nIndex)
{
    const int nOld = m_nCurLocation;
    // Choosing the location already selected starts nothing and returns false.
    if (!m_pContainerLocations || nIndex == nOld)
        return false;
    const bool blInside = nIndex >= 0 && nIndex < GetLocationCount();
    if (!blInside)
    {
        if (nOld < 0)
            return SetLocation(nIndex); // from the whole map to no location: a jump
        // Leaving a location for the whole map is always a straight two-point move back to zoom 1.
        StartZoom(EGUIMapZoomMode_TwoPoints, MapCenter(), 1.0f);
        m_nCurLocation = -1;
    }
    else
    {
        CGUIControl3* pLocation = GetLocation(nIndex);
        if (!pLocation)
            return false;
        const CGVector3 vTarget = LocationCenter(pLocation);
        pLocation->Release();
        // From the whole map, a location is reached in a straight line. From another location, the
        // path curves through the map centre.
        StartZoom(nOld < 0 ? EGUIMapZoomMode_TwoPoints : EGUIMapZoomMode_ThreePoints, vTarget,
                  m_fLocationZoom);
        m_nCurLocation = nIndex;
    }
    // The old location's overlay fades out. With m_nCurLocation at -1, no overlay fades in.
    ShowOverlays(m_nCurLocation, nOld);
    return true;
}

void CGUIMap3::StepAnimation(float fDt)
{
    // The camera is evaluated at the progress from before this step's increment, so the first
    // frame after StartZoom shows t = 0. For example, m_fSpeedZoom2 0.5 and fDt 0.1 add 0.05 per
    // frame, so a two-point move ends after 20 frames.
    const float t = m_fZoomProgress;
    if (m_nZoomMode == EGUIMapZoomMode_TwoPoints)
    {
        GEMath_Bezier1Vec3(m_vCurCenter, m_vZoomFrom, m_vZoomTo, t);
        m_fCurZoom = (1.0f - t) * m_fZoomFrom + t * m_fZoomTo;
        m_fZoomProgress += fDt * m_fSpeedZoom2;
    }
    else if (m_nZoomMode == EGUIMapZoomMode_ThreePoints)
    {
        // This is a quadratic curve with the map centre as its control point. For example, at t
        // 0.5 a zoom going from 1.5 to 1.5 through control 1 gives 0.25*1.5 + 0.5*1 + 0.25*1.5 =
        // 1.25.
        GEMath_Bezier2Vec3(m_vCurCenter, m_vZoomFrom, MapCenter(), m_vZoomTo, t);
        m_fCurZoom = GEMath_Bezier2Float(m_fZoomFrom, 1.0f, m_fZoomTo, t);
        m_fZoomProgress += fDt * m_fSpeedZoom3;
    }
    // The camera keeps the values of the last progress below 1; it is not set to the end values.
    if (m_fZoomProgress >= 1.0f)
    {
        m_nZoomMode = EGUIMapZoomMode_None;
        // Once parked, the mode is None, so progress stays put until StartZoom sets it back to 0.
        m_fZoomProgress = PARKED_PROGRESS;
    }
}

void CGUIMap3::Update(float fDt)
{
    // The map is held because the base update or a container's update may run handlers that let go
    // of it.
    const CGUIKeepAlive keepAlive(this);
    CGUIControl3::Update(fDt);
    WalkContainers(m_pContainerBack, m_pContainerLocations,
                   [fDt](CGUIControl3& container)
                   {
                       if (container.GetGUICtrlFlags() & EGUICtrlFlags_WantTU)
                           container.Update(fDt);
                   });
    // The animation is stepped last, after the children have had this frame's time.
    StepAnimation(fDt);
}

bool CGUIMap3::CameraShows() const
{
    // Refused: a side or zoom of 0, which the mapping divides by, and a zoom that is not a number or
    // infinite (the view's side then is not a number or 0). A negative side mirrors the map.
    return m_fCurZoom != 0.0f && std::isfinite(m_fCurZoom) && m_rcInitViewport.GetWidth() != 0.0f &&
           m_rcInitViewport.GetHeight() != 0.0f && m_rcMapDrawRect.GetWidth() != 0.0f &&
           m_rcMapDrawRect.GetHeight() != 0.0f;
}

// ---- Drawing ----

bool CGUIMap3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    IDirect3DDevice9* pDevice = pRenderer->GetDevice();
    const CGERInitParams& screen = pRenderer->GetInitParams();
    // When the camera shows nothing, or the screen has no size, nothing is drawn but the call
    // still counts as a success.
    if (!CameraShows() || !pDevice || screen.m_nWidth <= 0 || screen.m_nHeight <= 0)
        return true;

    // The draw rectangle in pixels of the viewport in use.
    D3DVIEWPORT9 saved{};
    pDevice->GetViewport(&saved);
    // This scales game-space draw coordinates to the current viewport's pixels. For example, a
    // 1600-pixel-wide viewport on an 800-wide screen gives 2, so a draw rect from 100 to 300
    // becomes 200 to 600, plus the viewport's X.
    const float fScaleX = static_cast<float>(saved.Width) / static_cast<float>(screen.m_nWidth);
    const float fScaleY = static_cast<float>(saved.Height) / static_cast<float>(screen.m_nHeight);
    const float x0 = static_cast<float>(saved.X) + m_rcMapDrawRect.left * fScaleX;
    const float y0 = static_cast<float>(saved.Y) + m_rcMapDrawRect.top * fScaleY;
    const float x1 = static_cast<float>(saved.X) + m_rcMapDrawRect.right * fScaleX;
    const float y1 = static_cast<float>(saved.Y) + m_rcMapDrawRect.bottom * fScaleY;
    // A rectangle off the device's range, or less than a pixel, shows nothing.
    if (!(x0 >= 0.0f && y0 >= 0.0f && x1 - x0 >= 1.0f && y1 - y0 >= 1.0f && x1 < MAX_VIEWPORT_PIXELS &&
          y1 < MAX_VIEWPORT_PIXELS))
        return true;
    D3DVIEWPORT9 target{};
    // The casts truncate. The checks above keep every value non-negative and below the limit, so
    // each one fits a DWORD.
    target.X = static_cast<DWORD>(x0);
    target.Y = static_cast<DWORD>(y0);
    target.Width = static_cast<DWORD>(x1 - x0);
    target.Height = static_cast<DWORD>(y1 - y0);
    target.MinZ = 0.0f;
    target.MaxZ = 1.0f;

    const CGUILocalSpace localSpace(*this, pRenderer);
    // The projection is pushed here and popped after the viewport is restored, so the caller gets
    // its projection back.
    pRenderer->PushProjectionMatrix();
    CGMatrix4 mtxToCenter;
    mtxToCenter.SetTranslation(-m_vCurCenter.x, -m_vCurCenter.y, -m_vCurCenter.z);
    pRenderer->MultiplyWorldMatrix(mtxToCenter);
    // The view spans the init viewport divided by the zoom. For example, a width of 800 at zoom 2
    // gives a half-width of 200, so 400 map units fill the draw rectangle.
    const float fHalfWidth = m_rcInitViewport.GetWidth() / m_fCurZoom * 0.5f;
    const float fHalfHeight = m_rcInitViewport.GetHeight() / m_fCurZoom * 0.5f;
    CGMatrix4 mtxProj;
    mtxProj.SetOrthoOffCenter(-fHalfWidth, -fHalfHeight, fHalfWidth, fHalfHeight, MAP_Z_NEAR, MAP_Z_FAR);
    pRenderer->SetProjectionMatrix(mtxProj);
    pDevice->SetViewport(&target);
    WalkContainers(m_pContainerBack, m_pContainerLocations,
                   [pRenderer](CGUIControl3& container) { container.Render(pRenderer); });
    // The saved viewport is put back before the projection is popped, so later drawing uses the
    // caller's viewport.
    pDevice->SetViewport(&saved);
    pRenderer->PopProjectionMatrix();
    return true;
}

// ---- Input ----

bool CGUIMap3::ScreenToMap(float x, float y, CGVector2& vOut) const
{
    if (!CameraShows())
        return false;
    const CGRect& rcDraw = m_rcMapDrawRect;
    const float fDrawWidth = rcDraw.GetWidth();
    const float fDrawHeight = rcDraw.GetHeight();
    // The point's offset from the draw rectangle's centre is scaled to map units per draw unit,
    // then divided by the zoom. For example, draw width 400, viewport width 800, zoom 2 and centre
    // x 100 turn x 300 into 100 + (2*100)/2 = 200.
    vOut.x =
        m_vCurCenter.x +
        ((m_rcInitViewport.GetWidth() / fDrawWidth) * ((x - rcDraw.left) - fDrawWidth / 2.0f)) / m_fCurZoom;
    vOut.y =
        m_vCurCenter.y +
        ((m_rcInitViewport.GetHeight() / fDrawHeight) * ((y - rcDraw.top) - fDrawHeight / 2.0f)) / m_fCurZoom;
    return true;
}

int CGUIMap3::PassToLocations(int nResult, float x, float y, DWORD dwKeys,
                              int (CGUIControl3::*pfnSlot)(float, float, DWORD))
{
    CGVector2 vMap;
    // Only a hit on the map itself is passed on, in map coordinates. The container's answer is
    // dropped, and nResult is returned as it was.
    if ((nResult & EGUIInputResult_Hit) && m_pContainerLocations && ScreenToMap(x, y, vMap))
    {
        // Both are held because a location's handler may clear the map, which lets go of the
        // container during the call.
        const CGUIKeepAlive keepAlive(this);
        const CGUIKeepAlive locations(m_pContainerLocations);
        (locations.Get()->*pfnSlot)(vMap.x, vMap.y, dwKeys);
    }
    return nResult;
}

int CGUIMap3::OnLButtonDown(float x, float y, DWORD dwKeys)
{
    return PassToLocations(CGUIControl3::OnLButtonDown(x, y, dwKeys), x, y, dwKeys,
                           &CGUIControl3::OnLButtonDown);
}

int CGUIMap3::OnLButtonUp(float x, float y, DWORD dwKeys)
{
    return PassToLocations(CGUIControl3::OnLButtonUp(x, y, dwKeys), x, y, dwKeys, &CGUIControl3::OnLButtonUp);
}

int CGUIMap3::OnMouseMove(float x, float y, DWORD dwKeys)
{
    return PassToLocations(CGUIControl3::OnMouseMove(x, y, dwKeys), x, y, dwKeys, &CGUIControl3::OnMouseMove);
}

void CGUIMap3::OnMouseLeave(DWORD dwKeys)
{
    const CGUIKeepAlive keepAlive(this);
    // The locations are told before the base part. The back container is not told of the mouse
    // leaving.
    if (m_pContainerLocations)
        CGUIKeepAlive(m_pContainerLocations)->OnMouseLeave(dwKeys);
    CGUIControl3::OnMouseLeave(dwKeys);
}

} // namespace GE20
