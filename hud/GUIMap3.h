#pragma once
// CGUIMap3 (class id 22): the map of locations. Two child containers, a back layer ("Back": the map
// picture) and the location overlays ("Locations": location i is child i), drawn through a camera of
// the map's own: a centre point of the map and a zoom, clipped to a screen rectangle. The map jumps to
// a location or to the whole map (SetLocation), or flies there (ZoomToLocation): a straight move with
// a linear zoom change from or to the whole map, or, between two locations, a curve through the whole
// map's centre along which the zoom falls back towards 1 and rises again. Meanwhile the overlay of the
// location left fades out and that of the location reached fades in.
//
// A camera of zoom 0 or an empty init viewport or draw rectangle shows nothing: the map then draws
// nothing and passes no mouse input to its locations.
//
// The map is the parent of its two containers, which hold a reference on it: Clear breaks that cycle.
//
// Record (after the common record): int32 version (1); m_rcInitViewport and m_rcMapDrawRect (5 x
// float32 each); m_fLocationZoom, m_fSpeedZoom2, m_fSpeedZoom3 (float32); then for the back and the
// locations container each an int32 presence flag and, when it is not 0, the container's whole record
// (class id first).

#include "gui/GUIControl3.h"

namespace GE20
{

// The camera animation that runs (m_nZoomMode).
enum EGUIMapZoomMode : int
{
    EGUIMapZoomMode_None = 0,
    EGUIMapZoomMode_TwoPoints = 1,   // a straight move, the zoom changing linearly
    EGUIMapZoomMode_ThreePoints = 2, // a curve through the whole map's centre, the zoom through 1
};

class CGUIMap3 : public CGUIControl3
{
public:
    static constexpr std::int32_t MAP_RECORD_VERSION = 1;
    // Fade speeds of the location overlays, per second.
    static constexpr float OVERLAY_FADE_IN_SPEED = 0.8f;
    static constexpr float OVERLAY_FADE_OUT_SPEED = 2.5f;
    // Where the progress is parked when an animation ends: no later test reaches it.
    static constexpr float PARKED_PROGRESS = -10.0f;

    // The id "map_", WantTU and WantUI, the state Normal, and the two empty containers "Back" and
    // "Locations".
    CGUIMap3();
    ~CGUIMap3() override;

    // ---- Property interface: the common entries, then the camera settings and the containers ----
    int GetCLSID() override { return 0x715; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    // Also answers "m_arrLocations", which the name list does not hold.
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The rectangles take only rect values (the init viewport also recentres the camera), the floats
    // only float values; the containers cannot be set.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Control slots ----
    // Lets go of both containers (the members become null; each is cleared unless someone else still
    // holds it) and of the tool-tip balloon; the rest of the common part stays.
    void Clear() override;
    bool Save(CGFile& file) override;
    // Reads the camera settings and the containers present (replacing the members, each let go of as
    // Clear does), then shows the whole map. False when the common part or a present container cannot be
    // read.
    bool Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager) override;
    // A new map, with new empty containers and default settings, copying the common part.
    CGUIControl3* Clone() override;
    bool OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    bool OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    // Both containers through the map camera, clipped to the draw rectangle; false without a renderer.
    bool Render(CGERenderer* pRenderer) override;
    // The common update, the containers wanting time updates, then one step of the camera animation.
    void Update(float fDt) override;
    // The common answer; on a hit the point, converted to map space, goes to the locations container.
    int OnLButtonDown(float x, float y, DWORD dwKeys) override;
    int OnLButtonUp(float x, float y, DWORD dwKeys) override;
    int OnMouseMove(float x, float y, DWORD dwKeys) override;
    void OnMouseLeave(DWORD dwKeys) override;

    // ---- Children: always two, the back container (0) and the locations container (1) ----
    bool IsContainer() override { return true; }
    int GetChildCount() override { return 2; }
    CGUIControl3* GetChild(int nIndex) override;
    // The map's children are fixed: these refuse.
    bool AddChild(CGUIControl3*) override { return false; }
    bool InsertChild(int, CGUIControl3*) override { return false; }
    bool RemoveChildAt(int) override { return false; }
    bool RemoveChild(CGUIControl3*) override { return false; }
    bool SwapChildren(int, int) override { return false; }
    int IndexOfChild(CGUIControl3* pControl) override;
    // The back container's child, else the locations container's.
    CGUIControl3* FindChild(const WCHAR* pszID) override;
    // The locations container's child, else the back container's (the point unchanged).
    CGUIControl3* ChildAtPoint(float x, float y) override;
    void SortByZ(bool blAscending) override;
    // Inside the bounds (edges included), at the control's own z.
    bool HitTest(float x, float y, float* pDepth) override;
    // The union of the containers' bounds under the local matrix.
    bool GetBounds(CGRect* pRect) override;
    // The common part only.
    void CopyFrom(CGUIControl3* pOther) override;

    // ---- Camera ----
    // Jumps to the location (its overlay fading in, the others hidden), or with a negative index to
    // the whole map; stops any animation. True.
    bool SetLocation(int nIndex);
    // Flies to the location, or with an index outside the locations back to the whole map. False when
    // nothing started: no locations container, the location already selected, or a child that is not a
    // container.
    bool ZoomToLocation(int nIndex);
    // A point of the control's input space in map space (the control's own transform not applied);
    // false when the camera shows nothing.
    bool ScreenToMap(float x, float y, CGVector2& vOut) const;

    CGUIControl3* GetBackContainer() const { return m_pContainerBack; }
    CGUIControl3* GetLocationsContainer() const { return m_pContainerLocations; }
    int GetCurLocation() const { return m_nCurLocation; }
    const CGVector3& GetCurCenter() const { return m_vCurCenter; }
    float GetCurZoom() const { return m_fCurZoom; }
    int GetZoomMode() const { return m_nZoomMode; }
    float GetZoomProgress() const { return m_fZoomProgress; }

    // ---- Stored settings ----
    CGRect m_rcInitViewport; // the map part shown at zoom 1, in map units; its centre the map's centre
    CGRect m_rcMapDrawRect;  // the screen area drawn into, in game-space units
    float m_fLocationZoom = 1.5f;
    float m_fSpeedZoom2 = 0.5f;  // progress per second of a two-point move
    float m_fSpeedZoom3 = 0.35f; // progress per second of a three-point move

private:
    // Whether the camera shows anything: a finite zoom other than 0, and a viewport and draw rect with
    // no side of 0 (a negative side mirrors the map).
    bool CameraShows() const;
    CGVector3 MapCenter() const;
    // Location i's container (add-ref'd) when child i of the locations is a plain container, else null.
    CGUIControl3* GetLocation(int nIndex) const;
    int GetLocationCount() const;
    // The centre of the location's "rc" rectangle child, else of the location's bounds.
    static CGVector3 LocationCenter(CGUIControl3* pLocation);
    // Starts an animation from the current camera to the target.
    void StartZoom(int nMode, const CGVector3& vTo, float fZoomTo);
    // Overlay nShown becomes Visible and fades in, overlay nFadingOut fades out, every other one is
    // hidden at once (an index naming no overlay, such as -1, matches none).
    void ShowOverlays(int nShown, int nFadingOut);
    void StepAnimation(float fDt);
    // The common answer passed on, on a hit, to the locations container's slot at the map point.
    int PassToLocations(int nResult, float x, float y, DWORD dwKeys,
                        int (CGUIControl3::*pfnSlot)(float, float, DWORD));
    // Replaces a container member with a new empty container of that id, the map its parent.
    void MakeContainer(CGUIControl3*& pMember, const WCHAR* pszID);

    CGUIControl3* m_pContainerBack = nullptr;
    CGUIControl3* m_pContainerLocations = nullptr;
    int m_nCurLocation = -1;
    CGVector3 m_vCurCenter;
    float m_fCurZoom = 1.0f;
    int m_nZoomMode = EGUIMapZoomMode_None;
    float m_fZoomProgress = 0.0f;
    CGVector3 m_vZoomFrom;
    CGVector3 m_vZoomTo;
    float m_fZoomFrom = 1.0f;
    float m_fZoomTo = 1.0f;
};

} // namespace GE20
