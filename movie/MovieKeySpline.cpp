/*
 * Moves a value along a chain of keys split into Bezier segments of a spline type, and lets an
 * editor set that type. The free GEMovieSpline_ functions keep the derived state: RecalcKeyTimes
 * sums each key's start and the action time, then SelectSegment caches the start and duration of
 * the segment at m_nSegment. Step, through StepForward and StepBack, moves between segments that
 * share an end key. Each Tick finds the segment holding the clock through FindSegment and hands
 * the fraction from GetSegmentFraction to the kind's DeliverSegment.
 */
#include "movie/MovieKeySpline.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"

namespace GE20
{

namespace
{

// Indices into the kind's table, in the order MakeEntries lists its entries.
enum EEntry
{
    EEntry_Group,
    EEntry_SplineType,
    EEntry_Points,
};

// Display names in the order of EGMovieSplineType; s_TypeValues gives each name its enum value.
const LPCWSTR s_TypeNames[EGMovieSplineType_Count] = {u"Linear", u"Bezier quadratic", u"Bezier cubic",
                                                      u"Bezier quartic"};
const int s_TypeValues[EGMovieSplineType_Count] = {0, 1, 2, 3};

} // namespace

// Neighbouring segments share an end key, so a step moves by this count minus one.
int GEMovieSpline_PointsPerSegment(int nSplineType)
{
    switch (nSplineType)
    {
    case EGMovieSplineType_Linear:
    case EGMovieSplineType_Count: // a type past the curves walks two keys a segment and draws no curve
        return 2;
    case EGMovieSplineType_Quadratic:
        return 3;
    case EGMovieSplineType_Cubic:
        return 4;
    case EGMovieSplineType_Quartic:
        return 5;
    default:
        return 0;
    }
}

// Worked case: 7 keys, cubic (4 per segment) gives 3, so segments start at keys 0 and 3.
int GEMovieSpline_LastSegmentStart(CGMovieKeySplineController& controller)
{
    return controller.GetKeyCount() - GEMovieSpline_PointsPerSegment(controller.m_nSplineType);
}

// Key times 1, 2 and 3 give starts 0, 1 and 3 and an action time of 6. The segment cache is
// refreshed afterwards because it copies these starts.
void GEMovieSpline_RecalcKeyTimes(CGMovieKeySplineController& controller)
{
    controller.m_fActionTime = 0.0f;
    for (int i = 0; i < controller.GetKeyCount(); ++i)
    {
        CGMovieSplineKey* pKey = controller.PeekSplineKey(i);
        pKey->m_fStart = controller.m_fActionTime;
        controller.m_fActionTime += pKey->m_fKeyTime;
    }
    GEMovieSpline_SelectSegment(controller);
}

// The cache is zeroed first, so a failed selection leaves duration and start at 0.
bool GEMovieSpline_SelectSegment(CGMovieKeySplineController& controller)
{
    controller.m_fSegmentDuration = 0.0f;
    controller.m_fSegmentStart = 0.0f;
    const int nLast = GEMovieSpline_LastSegmentStart(controller);
    // Storing the negative value makes Tick see that there is no segment and skip the curve.
    if (nLast < 0)
    {
        controller.m_nSegment = nLast;
        return false;
    }
    int& nSegment = controller.m_nSegment;
    // The index is held within 0..nLast, because keys may have been removed since it was set.
    nSegment = nSegment < 0 ? 0 : (nSegment > nLast ? nLast : nSegment);
    const int nPoints = GEMovieSpline_PointsPerSegment(controller.m_nSplineType);
    // Sums every key of the segment but its last. Cubic at 0 with key times 1, 2, 3 and 4 gives
    // 1+2+3 = 6.
    for (int i = nSegment; i <= nSegment + nPoints - 2; ++i)
        controller.m_fSegmentDuration += controller.PeekSplineKey(i)->m_fKeyTime;
    // A kind without keys per segment has its last start at the key count, past the last key.
    if (const CGMovieSplineKey* pFirst = controller.PeekSplineKey(nSegment))
        controller.m_fSegmentStart = pFirst->m_fStart;
    return true;
}

bool GEMovieSpline_StepForward(CGMovieKeySplineController& controller)
{
    return controller.Step(1);
}

bool GEMovieSpline_StepBack(CGMovieKeySplineController& controller)
{
    return controller.Step(-1);
}

// The clamp happens before the range test, so a failed step still leaves a stale index held in
// range. Cubic with 7 keys: from 0 the next is 3, which is allowed; from 3 it is 6, past nLast 3,
// so false.
bool CGMovieKeySplineController::Step(int nDirection)
{
    const int nLast = GEMovieSpline_LastSegmentStart(*this);
    if (nLast < 0)
        return false;
    m_nSegment = m_nSegment < 0 ? 0 : (m_nSegment > nLast ? nLast : m_nSegment);
    const int nNext = m_nSegment + nDirection * (GEMovieSpline_PointsPerSegment(m_nSplineType) - 1);
    if (nNext > nLast || nNext < 0)
        return false;
    m_nSegment = nNext;
    return GEMovieSpline_SelectSegment(*this);
}

CGMovieKeySplineController::CGMovieKeySplineController(int nKind, LPCWSTR pszDefaultID,
                                                       const CEditParamTable& table, bool blFromClockOrigin)
    : CGMovieKeyedController(nKind, pszDefaultID), m_table(table), m_blFromClockOrigin(blFromClockOrigin)
{
}

// Walks back only while the segment starts after the time, otherwise forward while it ends before
// it. A time outside all segments stops at the first or last segment, and GetSegmentFraction then
// limits the fraction.
void CGMovieKeySplineController::FindSegment(float fTime)
{
    if (m_fSegmentStart > fTime)
    {
        while (m_fSegmentStart > fTime && GEMovieSpline_StepBack(*this))
        {
        }
        return;
    }
    while (m_fSegmentStart + m_fSegmentDuration < fTime && GEMovieSpline_StepForward(*this))
    {
    }
}

// Example: start 3, duration 6 and time 6 give 0.5. A time before the start gives a negative
// fraction, which only the clock-origin kind raises to 0.
float CGMovieKeySplineController::GetSegmentFraction(float fTime) const
{
    if (m_fSegmentDuration == 0.0f)
        return 1.0f;
    const float f = (fTime - m_fSegmentStart) / m_fSegmentDuration;
    if (f > 1.0f)
        return 1.0f;
    return (m_blFromClockOrigin && f < 0.0f) ? 0.0f : f;
}

bool CGMovieKeySplineController::Tick(int nStamp, float fDeltaTime)
{
    // A false base Tick is passed on; each of the early cases below still answers true.
    if (!CGControlable::Tick(nStamp, fDeltaTime))
        return false;
    const int nLast = GEMovieSpline_LastSegmentStart(*this);
    if (m_fActionTime == 0.0f || m_nSegment < 0 || m_nSegment > nLast || !AdvanceInWindow(fDeltaTime))
        return true;
    // The clock-origin kind measures against m_fTime, the others against m_fLocalTime, matching
    // how their key starts are measured.
    const float fTime = m_blFromClockOrigin ? m_fTime : m_fLocalTime;
    FindSegment(fTime);
    // Checked again because the search can end without a segment in range.
    if (m_nSegment >= 0 && m_nSegment <= nLast)
        DeliverSegment(m_nSegment, GetSegmentFraction(fTime));
    return true;
}

void CGMovieKeySplineController::ResetControl()
{
    CGControlable::ResetControl();
    m_fTime = 0.0f;
    m_fLocalTime = 0.0f;
    // Segment 0 is set before the starts are summed, so the cache is built for the first segment
    // before DeliverStart.
    m_nSegment = 0;
    GEMovieSpline_RecalcKeyTimes(*this);
    DeliverStart();
}

void CGMovieKeySplineController::CleanUp()
{
    m_fTime = 0.0f;
    m_fLocalTime = 0.0f;
    m_nSplineType = EGMovieSplineType_Linear;
    m_nSegment = 0;
    ReleaseKeys();
}

void CGMovieKeySplineController::OnKeysChanged()
{
    GEMovieSpline_RecalcKeyTimes(*this);
}

void CGMovieKeySplineController::OnKeysSwapped()
{
    GEMovieSpline_SelectSegment(*this);
}

bool CGMovieKeySplineController::SaveKindBlock(CGFile& file)
{
    // Each write runs even after an earlier one failed; ok only gathers the results.
    bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    ok = GERecord_WriteInt(file, m_nSplineType) && ok;
    return SaveKeys(file) && ok;
}

bool CGMovieKeySplineController::LoadKindBlock(CGFile& file)
{
    std::int32_t nVersion = 0;
    std::int32_t nType = m_nSplineType;
    // The version is read but not checked against BLOCK_VERSION.
    if (!GERecord_ReadInt(file, nVersion) || !GERecord_ReadInt(file, nType))
        return false;
    m_nSplineType = nType;
    // LoadKeys appends to the keys already held. The segment and starts are rebuilt even when a
    // key failed to load, so the keys that were read stay consistent.
    const bool ok = LoadKeys(file);
    m_nSegment = 0;
    GEMovieSpline_RecalcKeyTimes(*this);
    return ok;
}

// ---- Property interface ---------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGMovieKeySplineController, CGMovieKeyedController, m_table);

bool CGMovieKeySplineController::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (m_table.IndexOf(pszName))
    {
    case EEntry_SplineType:
        // Changing the type changes the keys per segment, so the segment at the current index is
        // selected again.
        if (!GEMovieParam_SetInt(value, m_nSplineType))
            return false;
        GEMovieSpline_SelectSegment(*this);
        return true;
    case EEntry_Points:
        // The keys are edited only through the array operations, not as one value.
        return false;
    default:
        // The action time is the sum of the key times.
        if (GEParams_NameEquals(pszName, u"m_fActionTime"))
            return false;
        return CGMovieKeyedController::SetParam(pszName, value);
    }
}

bool CGMovieKeySplineController::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (m_table.IndexOf(pszName) != EEntry_SplineType)
        return CGMovieKeyedController::GetParam(pszName, value);
    value.SetInt(m_nSplineType);
    return true;
}

int CGMovieKeySplineController::GetEnumCount(LPCWSTR pszName)
{
    return m_table.IndexOf(pszName) == EEntry_SplineType ? EGMovieSplineType_Count
                                                         : CGMovieKeyedController::GetEnumCount(pszName);
}

int CGMovieKeySplineController::GetEnumValueType(LPCWSTR pszName)
{
    return m_table.IndexOf(pszName) == EEntry_SplineType ? EGParamType_Int
                                                         : CGMovieKeyedController::GetEnumValueType(pszName);
}

const LPCWSTR* CGMovieKeySplineController::GetEnumNames(LPCWSTR pszName)
{
    return m_table.IndexOf(pszName) == EEntry_SplineType ? s_TypeNames
                                                         : CGMovieKeyedController::GetEnumNames(pszName);
}

const int* CGMovieKeySplineController::GetEnumValues(LPCWSTR pszName)
{
    return m_table.IndexOf(pszName) == EEntry_SplineType ? s_TypeValues
                                                         : CGMovieKeyedController::GetEnumValues(pszName);
}

} // namespace GE20
