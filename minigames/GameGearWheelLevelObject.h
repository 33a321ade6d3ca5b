#pragma once
// CGGameGearWheelLevelObject: the gear train. A chain of axes, axis i at the axis position of gear i,
// must be filled with gears that mesh, each with the gear on the axis before it. Movable gears lie at
// their default places; a click picks one up, it follows the mouse, and the next click drops it: near
// a free axis (within m_fPosEpsilon in x and in y, the earliest such axis in the list) it snaps on with
// the hook sound, else it goes back to its default place. Two gears mesh when their distance is the
// module times the sum of their teeth over two, within m_fHookEpsilon. Gear 0 drives the train one
// radian a second; each meshing gear turns with it at the ratio of the teeth, every other axis the
// other way. A complete chain raises the solved bits and takes no more presses. Editing modes lay out
// the axes (2), the default places (3) and the resting angles (4). A saved axis or wheel index off its
// array is ignored.
//
// A press takes a gear anywhere on it: on its drawn triangles or, between them (a hole at the hub, the
// seam of two triangles), within its tip circle. A click drops the carried gear onto the free axis
// clicked, wherever the gear was taken; only when no free axis lies near the click does the gear's own
// centre decide, as for a gear let go by the mouse leaving the game.
//
// Record block after the base record: int32 version (3), name, position, game rectangle, float module,
// the game rectangle again (the one kept), the axis image rectangle, the axis image name, float position
// and hook tolerances, the hook sound name, the gears (int32 count; per gear a presence word, the
// geometry (a presence word and the exported geometry), int32 teeth, the axis position, the default
// place, float resting angle, the movable flag as four bytes), then (v >= 2) per gear its float angle,
// the meshed flag as four bytes, int32 axis index and current position, the axes ((v >= 3) int32
// count; per axis its position, int32 wheel index, float resting angle) and int32 chain complete.

#include <vector>

#include "core/GRect.h"
#include "level/EditParamFields.h"
#include "minigames/ElementArrayParams.h"
#include "minigames/SecondSetGame.h"

namespace GE20
{

class CGBassSound;
class CGERTexture;
class CGExpSimpleGeometryR;

// One gear: its drawable, teeth, axis position (also axis i of the chain for gear i), default place and
// resting angle as authored, whether the player may move it, and its play state.
class CGGearWheel : public TGEditParamFields<CEditParams>
{
public:
    static constexpr int CLSID = 0x443;

    ~CGGearWheel() override;

    int GetCLSID() override { return CLSID; }
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The geometry property holds a drawable geometry.
    int GetParamClassID(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // Replaces the geometry (one reference held).
    void SetGeometry(CGExpSimpleGeometryR* pGeometry);

    CGExpSimpleGeometryR* m_pGeometry = nullptr;
    int m_nTooth = 0;
    CGVector3 m_vDefPos;
    CGVector3 m_vAxisPos;
    float m_fRestAngle = 0.0f;
    bool m_blDrag = true;
    float m_fAngle = 0.0f;
    bool m_blMeshed = false;
    int m_nAxis = -1;
    CGVector3 m_vCurPos;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

// An axis of the chain: where it stands, the gear on it (-1 none) and its resting angle.
struct SGGearAxis
{
    CGVector3 vPos;
    int nWheel = -1;
    float fRestAngle = 0.0f;
};

enum EGGearMode : int
{
    EGGearMode_Play = 1,
    EGGearMode_SetAxisPos = 2,
    EGGearMode_SetDefaultPos = 3,
    EGGearMode_SetDefaultAngle = 4,
};

class CGGameGearWheelLevelObject : public TGElementArrayParams<CGSecondSetGameLevelObject, CGGearWheel>
{
public:
    CGGameGearWheelLevelObject();
    ~CGGameGearWheelLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // Adding, removing and exchanging gears lay the chain out again.
    int AddArrayElement(LPCWSTR pszName) override;
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override;
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override;
    void OnParamsChanged() override { RecalcPositions(); }

    // ---- Level object ----
    void Clear() override;
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnUp(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return !m_blComplete; }
    void Reset() override { Init(); }
    bool Render(CGERenderer* pRenderer) override;
    // The base update, then the train turns.
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;

    // A new game: an axis per gear (fixed gears on their own), the gears placed, hooked and checked.
    void Init() override;
    // Every gear on its own axis, meshed; complete.
    void Skip() override;
    void PlaceWheels();
    void HookOnAxes();
    // Marks the meshing gears along the chain; a complete chain raises the solved bits.
    void CheckChain();
    bool Meshes(const CGGearWheel& a, const CGGearWheel& b) const;
    // Puts the gear on the earliest free axis near it; false when there is none.
    bool TryHook(int nWheel);
    void PickWheel(int nWheel);
    // The gear under a point of the game's local space, the nearest one (a gear whose triangles are hit
    // before one hit only within its tip circle); -1 for none.
    int FindWheelAt(float x, float y) const;
    void DriveTrain(float fDt);
    void TurnWheel(int nWheel, float fDelta);
    // Lays the axes out from gear 0 along each gear's angle.
    void RecalcPositions();

    CGGearWheel* Wheel(int i) const { return m_arrWheels.GetAt(i); }
    int GetWheelCount() const { return m_arrWheels.GetCount(); }
    const std::vector<SGGearAxis>& GetAxes() const { return m_axes; }
    std::vector<SGGearAxis>& Axes() { return m_axes; }
    int GetHeldWheel() const { return m_nHeld; }
    bool IsComplete() const { return m_blComplete; }

    int m_nMode = EGGearMode_Play;
    float m_fModule = 0.0f;
    CGString m_strAxisTexFilename;
    TGElementArray<CGGearWheel> m_arrWheels;
    float m_fPosEpsilon = 10.0f;
    float m_fHookEpsilon = 2.0f;
    CGRect m_rcAxis;
    CGString m_strSndFilename;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    TGElementArray<CGGearWheel>* FindElementArray(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    void PressButton(int nButton) override;
    // The mode places the gears again.
    void OnParamSet(LPCWSTR pszName) override;
    void OnTexturesLoaded() override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    bool IsWheel(int i) const { return i >= 0 && i < m_arrWheels.GetCount(); }
    bool IsAxis(int i) const { return i >= 0 && static_cast<std::size_t>(i) < m_axes.size(); }
    void ReleaseHeld() { m_nHeld = -1; }
    // Drops the held gear: given the point of a click (local), on the earliest free axis near that
    // point; else on the earliest free axis near the gear; else back to its default place.
    bool DropHeld(const CGVector2* pAt);
    // A point of the frame in the game's local space.
    CGVector2 ToLocal(float x, float y) const;
    void DrawAxisImage(CGERenderer* pRenderer, const SGGearAxis& axis, DWORD dwColor);
    void DrawWheel(CGERenderer* pRenderer, CGGearWheel& wheel, const CGVector3& vAt, float fAngle,
                   float fAlpha);

    CGERTexture* m_pAxisTexture = nullptr;
    CGVector2 m_vAxisUV{0.0f, 0.0f};
    CGBassSound* m_pHookSound = nullptr;
    int m_nHeld = -1;
    std::vector<SGGearAxis> m_axes;
    bool m_blComplete = false;
    CGVector3 m_vLast;
};

} // namespace GE20
