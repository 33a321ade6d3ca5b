#pragma once
// CGGameRingsLevelObject: the ring puzzle. Concentric rings, each drawn by its own geometry and turned
// about the game's origin, start at random multiples of the click angle; a click on a ring (press and
// release at one point without a move) turns it by the click angle, a drag turns it freely (across the
// ring's whole width, half a turn). The puzzle is solved when every ring lies within the tolerance of
// the reference angle (0, or the first ring's angle); the rings then snap to 0 and the mouse is no
// longer taken. A skip lays the rings at 0 and raises the solved bits but leaves the rings playable
// until a win test finds them aligned. The nearest ring under the pointer is the hovered one, drawn
// with its hover geometry.
//
// Record block after the base record: int32 version (2), name, position, game rectangle, float
// tolerance, float click angle, one byte "fixed zero", int32 ring count and per ring the normal and
// hover geometries (each a presence word and the exported geometry), then (v >= 2) one float angle per
// ring record and the int32 solved mark. A ring record with neither geometry makes no ring; its angle
// is read and dropped with it. A solved mark is kept only over rings lined up.

#include <vector>

#include "minigames/SecondSetGame.h"

namespace GE20
{

class CGExpSimpleGeometryR;

// One ring: its normal geometry (drawn when not hovered, and hit-tested), its hover geometry and its
// angle in radians, kept in [0, 2 pi]; 0 is home.
struct SGRing
{
    CGExpSimpleGeometryR* pNormal = nullptr;
    CGExpSimpleGeometryR* pHover = nullptr;
    float fAngle = 0.0f;
};

class CGGameRingsLevelObject : public CGSecondSetGameLevelObject
{
public:
    static constexpr float TWO_PI = 6.2831855f;

    CGGameRingsLevelObject();
    ~CGGameRingsLevelObject() override;

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The game rectangle reads as a rect and is not set (it follows the rings).
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    // No position, rings, hover or drag.
    void Clear() override;
    // The rings keep neither the renderer nor the sound manager: their record's geometries are made with
    // the renderer the read is given.
    void AttachResources(CGERenderer*, CGSndManager*) override {}
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override;
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool OnMouseLBtnUp(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return true; }
    void Reset() override { Init(); }
    bool Render(CGERenderer* pRenderer) override;
    // Passed to both geometries of every ring.
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;

    // Deals every ring at a random multiple of the click angle (at 0 when the click angle gives no
    // whole count of steps in a turn), unsolved even when the deal lines them up (the next release or
    // leave wins them); the game rectangle follows the rings.
    void Init() override;
    // Every ring at 0 and the solved bits raised; the rings still take the mouse.
    void Skip() override;
    // Whether every ring lies within the tolerance of the reference angle.
    bool AreAligned() const;
    // The win test: when every ring is aligned, solved, and the rings snap to 0 by Skip.
    bool IsSolved();
    // The rings in the order of their normal geometries' ids.
    void SortByName();
    // The game rectangle: the union of the local bounds of every ring's geometries.
    void RecalcGameRect();
    // Appends a ring holding both geometries (one reference each); its angle 0.
    void AddRing(CGExpSimpleGeometryR* pNormal, CGExpSimpleGeometryR* pHover, float fAngle = 0.0f);

    // The angle after a change, brought back into [0, 2 pi].
    static float WrapAngle(float fAngle);

    int GetRingCount() const { return static_cast<int>(m_rings.size()); }
    const SGRing& Ring(int i) const { return m_rings[static_cast<std::size_t>(i)]; }
    void SetRingAngle(int i, float fAngle) { m_rings[static_cast<std::size_t>(i)].fAngle = fAngle; }
    int GetHoveredRing() const { return m_nHovered; }
    bool IsSolvedMark() const { return m_blSolved; }

    float m_fRingAngleEpsilon = 0.15707964f;
    float m_fClickAngle = 0.31415927f;
    bool m_blFixedZeroAngle = true;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    int FindButton(LPCWSTR pszName) override;
    void PressButton(int nButton) override;
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    void ReleaseRings();
    // The hovered ring is the nearest ring whose normal geometry is under the point.
    void UpdateHover(float x, float y);
    void Drag(float x, float y);

    std::vector<SGRing> m_rings;
    int m_nHovered = -1;
    bool m_blDragging = false;
    bool m_blMoved = false;
    bool m_blSolved = false;
    CGVector2 m_vLast{0.0f, 0.0f};
};

} // namespace GE20
