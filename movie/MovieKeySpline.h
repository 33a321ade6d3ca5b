#pragma once
// The key-spline controllers (camera, vector spline, float spline) move a value along a chain of keys.
// Each key has a key time, the time from it to the next key, and a start, the sum of the key times
// before it; the action time is the sum of all key times, so the controller stays at the last key for
// the last key's time. The spline type sets how many consecutive keys make one segment of the curve:
// linear 2, quadratic Bezier 3, cubic 4, quartic 5 (type 4 counts 2, any other 0). Consecutive
// segments share their end key; the controller walks from segment to segment as its clock moves and
// evaluates the segment's Bezier polynomial (core/GBezier.h) at the fraction of the way through it.
//
// Kind block: int32 version (1), int32 spline type, then the keys record (CGMovieKeyedController).
// Starts are not stored: loading sums them again and makes the action time the sum of the key times.

#include <array>

#include "movie/MovieKeyedController.h"

namespace GE20
{

enum EGMovieSplineType : int
{
    EGMovieSplineType_Linear = 0,
    EGMovieSplineType_Quadratic = 1,
    EGMovieSplineType_Cubic = 2,
    EGMovieSplineType_Quartic = 3,
    EGMovieSplineType_Count = 4,
};

class CGMovieSplineKey : public CGMovieKey
{
public:
    // The sum of the key times of the keys before this one.
    float m_fStart = 0.0f;
};

class CGMovieKeySplineController : public CGMovieKeyedController
{
public:
    static constexpr int BLOCK_VERSION = 1;

    // The kind's own property list: its group, the spline type and the keys.
    static constexpr std::array<SEditParamEntry, 4> MakeEntries(LPCWSTR pszGroup, LPCWSTR pszGroupEnd)
    {
        return {{
            {pszGroup, EGParamType_GroupBegin, nullptr},
            {u"m_nSplineType", EGParamType_Enum, u"Spline type"},
            {u"m_arrPoints", EGParamType_Array, u"Key-points"},
            {pszGroupEnd, EGParamType_GroupEnd, nullptr},
        }};
    }

    // Nothing (false) for a repeated stamp; the drivers first. With an action time of exactly 0, or
    // no segment (fewer keys than a segment needs), nothing advances. Otherwise the clock advances and,
    // inside the window, the segment holding the time is found and its curve delivered at the
    // fraction of the way through it. A segment of duration 0 gives the fraction 1.
    bool Tick(int nStamp, float fDeltaTime) override;
    // The drivers' resets; clock 0, segment 0, starts summed again; the first key's value delivered.
    void ResetControl() override;
    // Clock 0, linear, segment 0, every key cleaned up and released; delay, action time and bindings
    // stay.
    void CleanUp() override;

    int GetSegmentIndex() const { return m_nSegment; }
    float GetSegmentStart() const { return m_fSegmentStart; }
    float GetSegmentDuration() const { return m_fSegmentDuration; }
    CGMovieSplineKey* PeekSplineKey(int nIndex) const
    {
        return static_cast<CGMovieSplineKey*>(PeekKey(nIndex));
    }

    // ---- Property interface: the spline type and the keys; the action time is not set but summed ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    int GetEnumCount(LPCWSTR pszName) override;
    int GetEnumValueType(LPCWSTR pszName) override;
    const LPCWSTR* GetEnumNames(LPCWSTR pszName) override;
    const int* GetEnumValues(LPCWSTR pszName) override;

    int m_nSplineType = EGMovieSplineType_Linear;

protected:
    // The table is the kind's list from MakeEntries. The camera measures its key starts from the origin of
    // its clock and holds the fraction within 0..1; the value splines measure them from the start delay and
    // only cap the fraction at 1.
    CGMovieKeySplineController(int nKind, LPCWSTR pszDefaultID, const CEditParamTable& table,
                               bool blFromClockOrigin);

    // Evaluates the segment starting at key nFirst with the spline type at the fraction, and delivers.
    virtual void DeliverSegment(int nFirst, float fFraction) = 0;
    // Delivers the start state (the first key's value, or zero without keys).
    virtual void DeliverStart() = 0;

    bool SaveKindBlock(CGFile& file) override;
    bool LoadKindBlock(CGFile& file) override;
    void OnKeysChanged() override;
    void OnKeysSwapped() override;

private:
    friend int GEMovieSpline_LastSegmentStart(CGMovieKeySplineController& controller);
    friend void GEMovieSpline_RecalcKeyTimes(CGMovieKeySplineController& controller);
    friend bool GEMovieSpline_SelectSegment(CGMovieKeySplineController& controller);
    friend bool GEMovieSpline_StepForward(CGMovieKeySplineController& controller);
    friend bool GEMovieSpline_StepBack(CGMovieKeySplineController& controller);

    // Steps back or forward until the segment holds the time (or no step is left).
    void FindSegment(float fTime);
    float GetSegmentFraction(float fTime) const;
    bool Step(int nDirection);

    const CEditParamTable& m_table;
    const bool m_blFromClockOrigin;
    // Index of the segment's first key; negative when there is no segment.
    int m_nSegment = 0;
    float m_fSegmentDuration = 0.0f;
    float m_fSegmentStart = 0.0f;
};

// Keys per segment for the spline type (see above).
int GEMovieSpline_PointsPerSegment(int nSplineType);
// The first key of the last segment: the key count minus the keys per segment (negative when no
// segment fits).
int GEMovieSpline_LastSegmentStart(CGMovieKeySplineController& controller);
// Action time 0, then each key's start is the action time so far and its key time is added; then
// GEMovieSpline_SelectSegment.
void GEMovieSpline_RecalcKeyTimes(CGMovieKeySplineController& controller);
// The segment at the index (held within 0 to the last start): its duration the sum of the key times of
// its keys but the last, its start the start of its first key. False, the index set to the negative
// last start, when no segment fits.
bool GEMovieSpline_SelectSegment(CGMovieKeySplineController& controller);
// The next or previous segment (one shared key away); false when there is none (the index is then
// only held within its range).
bool GEMovieSpline_StepForward(CGMovieKeySplineController& controller);
bool GEMovieSpline_StepBack(CGMovieKeySplineController& controller);

} // namespace GE20
