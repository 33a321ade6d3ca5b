#pragma once
// CGGameClockLevelObject: the set-the-clock game. Two hands, each an exported geometry modelled pointing
// at 3 o'clock about the origin, turn about the clock's position. The player grabs a hand with the left
// button (the hour hand wins where the two overlap) and turns it: the hour hand snaps to whole hours
// (1..12), the minute hand to whole minutes (0..59). When the hour is the true one and the minute lies
// within the tolerance of the true minute (plain bounds, no wrap past the hour) the minute hand jumps to
// the true minute, the clock freezes and raises its solved bits. A skip sets the true time.
//
// Record block after the base record: int32 version (2), name, position, int32 true hour, true minute,
// shown hour and shown minute, int32 tolerance (v >= 2; a negative one reads as 0), the hour and the minute
// hand (each a presence word and an exported geometry record), the active rectangle (five floats, relative to
// the position). The drag state is not saved: a loaded clock starts idle.

#include "core/GRect.h"
#include "minigames/MiniGame.h"

namespace GE20
{

class CGExpSimpleGeometryR;

// What the clock's hands are doing.
enum EGClockDrag : int
{
    EGClockDrag_Idle = 1,
    EGClockDrag_Hour = 2,
    EGClockDrag_Minute = 3,
    EGClockDrag_Solved = 4,
};

class CGGameClockLevelObject : public CGMiniGameLevelObject
{
public:
    static constexpr int CLSID = 0x434;
    static constexpr int VERSION = 2;

    CGGameClockLevelObject();
    ~CGGameClockLevelObject() override;

    // ---- Property interface ----
    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    int GetParamClassID(LPCWSTR pszName) override;
    // The hands as Object values (geometries); every other row through the base.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- Level object ----
    // Back to no name, the origin, 1:05 with tolerance 2 shown as 0:00, no hands.
    void Clear() override;
    // Keeps neither the renderer nor the sound manager.
    void AttachResources(CGERenderer*, CGSndManager*) override {}
    bool OnMouseLeave(float x, float y, DWORD dwKeys) override { return EndDrag(); }
    bool OnMouseLBtnUp(float x, float y, DWORD dwKeys) override { return EndDrag(); }
    // Turns the grabbed hand while the left button (bit 0) is held; false always.
    bool OnMouseMove(float x, float y, DWORD dwKeys) override;
    // Grabs the hand under the point; false once solved.
    bool OnMouseLBtnDown(float x, float y, DWORD dwKeys) override;
    bool IsClickConsumed() override { return true; }
    // The shown time comes from the level data: nothing to deal.
    void Reset() override {}
    bool Render(CGERenderer* pRenderer) override;
    int OnTimeUpdate(int nStamp, float fDt) override;
    void OnRecreateResources(CGERenderer* pRenderer, int nKind) override;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override;
    float GetDepth() override { return m_vPos.z; }
    bool HitTest(float x, float y, float* pDepth) override;
    bool GetRect(CGRect* pRect, bool blWorld) override;

    // The solve test: the right time snaps the minute hand, freezes the clock and raises the solved
    // bits; a wrong one lowers them (the drag state stays).
    void CheckTime();
    // Sets the true time.
    void Skip() override;

    // The hands' turns about z from 3 o'clock, in radians (clockwise in the y-down game space).
    float HourAngle() const;
    float MinuteAngle() const;
    int GetDragState() const { return m_nDragState; }

    int m_nTrueHour = 1;
    int m_nTrueMin = 5;
    int m_nTrueMinEpsilon = 2;
    int m_nCurHour = 0;
    int m_nCurMin = 0;
    CGRect m_rcActiveRect;
    CGExpSimpleGeometryR* m_pGeomArrowHour = nullptr;
    CGExpSimpleGeometryR* m_pGeomArrowMin = nullptr;

protected:
    // The world position is the holder's (the origin of a hint position); the world rectangle still
    // stands where the game is drawn.
    bool WorldPosHoldsPosition() const override { return false; }
    SEditParamField FindField(LPCWSTR pszName) override;
    CGRect* FindRect(LPCWSTR pszName) override;
    // Every time value checks the time again; the tolerance is kept in 0..59 first.
    void OnParamSet(LPCWSTR pszName) override;
    std::int32_t GetRecordVersion() const override { return VERSION; }
    void WriteRecord(CGRecordWriter& out) override;
    void ReadRecord(CGRecordReader& in, std::int32_t nVersion, CGERenderer* pRenderer,
                    CGSndManager* pSndManager) override;

private:
    // Button up or mouse leave: idle again unless solved (then false).
    bool EndDrag();
    // Whether the hand (null: never), turned by the angle about the position, is under the point.
    bool HitHand(CGExpSimpleGeometryR* pHand, float fAngle, float x, float y) const;
    // Draws the hand turned by the angle about the translation; the result of its Draw.
    bool DrawHand(CGERenderer* pRenderer, CGExpSimpleGeometryR* pHand, float fAngle, const CGMatrix4& mtxAt);

    int m_nDragState = EGClockDrag_Idle;
};

} // namespace GE20
