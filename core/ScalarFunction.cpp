/*
 * The base class keeps the x range, the norm-interval flag and a trapezoid integral table; the
 * spline class adds a spline type and a key array from which Evaluate computes y. Edits arrive by
 * member name through SetParam, GetParam and the array calls, checked against the two parameter
 * tables, and key writes go through SetKey, which pins the end keys to min x and max x. Integrate
 * rebuilds the table through the virtual Evaluate, so a spline integrates its own curve. Save
 * writes the kind first; GEScalarFunction_Load reads it to create the object, whose Load then
 * reads the base part and the spline part.
 */
#include "core/ScalarFunction.h"

#include <cmath>
#include <cstdint>

#include "core/GBezier.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/WorkBudget.h"

namespace GE20
{

namespace
{
// Each row gives a member name, its property type and the name shown; the group rows bracket the
// members. SetParam refuses any name of this table that it does not handle itself, which makes the
// class id and the integral read only.
const SEditParamEntry s_BaseEntries[] = {
    {u"Base Scalar Function", EGParamType_GroupBegin, nullptr},
    {u"m_nCLSID", EGParamType_String, u"Class ID"},
    {u"m_blNormInterval", EGParamType_Bool, u"Norm Interval"},
    {u"m_fMinX", EGParamType_Float, u"MinX"},
    {u"m_fMaxX", EGParamType_Float, u"MaxX"},
    {u"m_fIntegralStep", EGParamType_Float, u"Integral Step"},
    {u"m_fIntegral", EGParamType_Float, u"Integral[Read Only]"},
    {u"__Base Scalar Function", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_BaseTable(s_BaseEntries);

const SEditParamEntry s_SplineEntries[] = {
    {u"Spline Scalar Function", EGParamType_GroupBegin, nullptr},
    {u"m_nSplineType", EGParamType_Enum, u"Spline Type"},
    {u"m_arrPoints", EGParamType_Array, u"Control Points"},
    {u"__Spline Scalar Function", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_SplineTable(s_SplineEntries);

// Name k goes with value k, matching EGSplineType; GetEnumCount answers 5 for these.
const LPCWSTR s_SplineTypeNames[] = {u"Linear", u"Bezier quadratic", u"Bezier cubic", u"Bezier quartic",
                                     u"B-Spline"};
const int s_SplineTypeValues[] = {0, 1, 2, 3, 4};

// One key's record size (float x, float y), used to check a key count against the rest of the file
// before reading.
constexpr int KEY_BYTES = 8;

bool Is(LPCWSTR pszName, LPCWSTR pszMember)
{
    return GEParams_NameEquals(pszName, pszMember);
}

// (x - x0) / (x1 - x0), or 0 where two keys share their x (the segment has no width).
float SegmentParam(float x, float x0, float x1)
{
    // Example: x = 0.25 on a segment from 0 to 1 gives 0.25; a width so small that the division
    // overflows also gives 0.
    const float fWidth = x1 - x0;
    if (fWidth == 0.0f)
        return 0.0f;
    const float g = (x - x0) / fWidth;
    return std::isfinite(g) ? g : 0.0f;
}
} // namespace

int GESpline_GetDegree(int nSplineType)
{
    switch (nSplineType)
    {
    case EGSplineType_BezierQuadratic:
        return 2;
    case EGSplineType_BezierCubic:
        return 3;
    case EGSplineType_BezierQuartic:
        return 4;
    default:
        return 1;
    }
}

// ---- CGBaseScalarFunction ----

int CGBaseScalarFunction::GetCLSID()
{
    return EGClassFamily_Curve;
}

CEditParams* CGBaseScalarFunction::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_ScalarFunction);
}

GE_PARAM_LIST_IMPL(CGBaseScalarFunction, CGScalarFunction, s_BaseTable);

bool CGBaseScalarFunction::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (Is(pszName, u"m_blNormInterval"))
    {
        // A value of the wrong type is refused and the member is left as it was.
        if (value.m_nType != EGParamType_Bool)
            return false;
        m_blNormInterval = value.m_blValue;
        return true;
    }
    if (Is(pszName, u"m_fMinX") || Is(pszName, u"m_fMaxX") || Is(pszName, u"m_fIntegralStep"))
    {
        if (value.m_nType != EGParamType_Float)
            return false;
        // The value only: the integral table stays as it was last built.
        if (Is(pszName, u"m_fMinX"))
            m_fMinX = value.m_fValue;
        else if (Is(pszName, u"m_fMaxX"))
            m_fMaxX = value.m_fValue;
        else
            m_fIntegralStep = value.m_fValue;
        return true;
    }
    // Names handled above never reach this test; what is left of the base table is the class id,
    // the integral and the group rows.
    if (s_BaseTable.Find(pszName))
        return false; // the class id and the integral are read only
    return CGScalarFunction::SetParam(pszName, value);
}

bool CGBaseScalarFunction::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // Reading the integral calls Integrate at max x, which lies inside the range and so rebuilds
    // the table.
    if (Is(pszName, u"m_nCLSID"))
        value.SetString(GEScalarFunction_GetClassName(m_nCLSID));
    else if (Is(pszName, u"m_blNormInterval"))
        value.SetBool(m_blNormInterval);
    else if (Is(pszName, u"m_fMinX"))
        value.SetFloat(m_fMinX);
    else if (Is(pszName, u"m_fMaxX"))
        value.SetFloat(m_fMaxX);
    else if (Is(pszName, u"m_fIntegralStep"))
        value.SetFloat(m_fIntegralStep);
    else if (Is(pszName, u"m_fIntegral"))
        value.SetFloat(Integrate(m_fMaxX));
    else
        return CGScalarFunction::GetParam(pszName, value);
    return true;
}

float CGBaseScalarFunction::Evaluate(float)
{
    return 0.0f;
}

void CGBaseScalarFunction::BuildIntegral()
{
    // The table is emptied and marked valid before the step is checked, so a table left empty by a
    // bad step still counts as built.
    m_arrIntegral.ClearNoRelease();
    m_blIntegralValid = true;
    // h is the sub-step, ten per table entry: a step of 0.1 walks x in steps of 0.01.
    const float h = m_fIntegralStep / 10.0f;
    // A step of 0 or less (or not a number) would never move on: the table stays empty.
    if (!(h > 0.0f))
        return;
    // One allocation for the whole table instead of one every eight entries.
    const double fExpected = (static_cast<double>(m_fMaxX) - m_fMinX) / m_fIntegralStep + 1.0;
    // The reservation is capped at CGWorkBudget::UNITS / 10 + 1 entries, so a huge range reserves
    // no more than that. Example: min 0, max 1 and step 0.1 expect 11 entries.
    constexpr double fMostEntries = CGWorkBudget::UNITS / 10 + 1;
    if (fExpected > 0.0)
        m_arrIntegral.Reserve(static_cast<int>(fExpected < fMostEntries ? fExpected : fMostEntries));

    CGWorkBudget budget;
    float fSum = 0.0f;
    float fPrevious = Evaluate(m_fMinX);
    std::int64_t nSubSteps = 0;
    // A sub-step lost against u (u far from 0 for the step) would walk on the spot: the walk ends
    // there, and the table holds what it reached.
    for (float uLast = m_fMinX, u = uLast + h; u > uLast && u <= m_fMaxX && budget.Take(1); uLast = u, u += h)
    {
        // Each pass is one sub-step from uLast to u, run only while u still moves, stays within
        // max x and a budget unit is left. The trapezoid adds h times the mean of the values at
        // both ends.
        const float fValue = Evaluate(u);
        fSum += h * (fValue + fPrevious) / 2.0f;
        fPrevious = fValue;
        // Every tenth sub-step ends a table entry. Example: with step 0.1, entry 0 is the sum once
        // u has reached about 0.1.
        if (++nSubSteps % 10 == 0)
        {
            // A walk that outruns the estimate (u held back by rounding) grows the table by doubling.
            if (m_arrIntegral.GetCount() == m_arrIntegral.GetCapacity())
                m_arrIntegral.Reserve(2 * m_arrIntegral.GetCount() + 8);
            m_arrIntegral.Append(fSum);
        }
    }
}

float CGBaseScalarFunction::Integrate(float x)
{
    if (x < m_fMinX)
        return 0.0f;
    if (x > m_fMaxX)
    {
        // Past the range: the whole integral, as the table was last built.
        const int nCount = m_arrIntegral.GetCount();
        return nCount > 0 ? m_arrIntegral.GetAt(nCount - 1) : 0.0f;
    }
    BuildIntegral();
    // Entry (x - min x) / step - 1, cut toward zero; none below the first step or past the table.
    const float fSteps = (x - m_fMinX) / m_fIntegralStep;
    const int nCount = m_arrIntegral.GetCount();
    // Example: min 0, step 0.1 and x = 0.35 give 3.5 steps and entry 2 (the integral to 0.3); x =
    // 0.05 gives 0.5 and answers 0. The upper test keeps the cut value minus one at most the last
    // index, and a NaN fails both tests.
    if (!(fSteps >= 1.0f) || !(static_cast<double>(fSteps) < static_cast<double>(nCount) + 1.0))
        return 0.0f;
    return m_arrIntegral.GetAt(static_cast<int>(fSteps) - 1);
}

CGVector2& CGBaseScalarFunction::GetTangent(CGVector2& vOut, float x)
{
    vOut.Set(Evaluate(x + 0.01f) - Evaluate(x), 0.01f);
    vOut.Normalize();
    return vOut;
}

int CGBaseScalarFunction::GetKeyCount()
{
    return 0;
}

int CGBaseScalarFunction::GetMaxKeyCount()
{
    return 0x7FFFFFFF;
}

bool CGBaseScalarFunction::GetKey(int, CGVector2&)
{
    return false;
}

bool CGBaseScalarFunction::SetKey(int, const CGVector2&)
{
    // The base holds no keys and refuses every key, but it still clears the table's state.
    m_blIntegralValid = false;
    return false;
}

void CGBaseScalarFunction::GetRange(float& fMinX, float& fMaxX, float& fStep)
{
    fMinX = 0.0f;
    fMaxX = 0.0f;
    fStep = 0.0f;
}

void CGBaseScalarFunction::SetRange(float fMinX, float fMaxX)
{
    m_fMinX = fMinX;
    m_fMaxX = fMaxX;
}

void CGBaseScalarFunction::SetIntegralStep(float fStep)
{
    m_fIntegralStep = fStep;
}

void CGBaseScalarFunction::OnKeysChanged() {}

bool CGBaseScalarFunction::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Each write is made even after an earlier one failed, since the call comes before && ok; the
    // answer is false if any failed. The kind goes first, then version 1 of the base part.
    bool ok = GERecord_WriteInt(file, m_nCLSID);
    ok = GERecord_WriteInt(file, 1) && ok;
    ok = GERecord_WriteBool(file, m_blNormInterval) && ok;
    ok = GERecord_WriteFloat(file, m_fMinX) && ok;
    ok = GERecord_WriteFloat(file, m_fMaxX) && ok;
    ok = GERecord_WriteFloat(file, m_fIntegralStep) && ok;
    return ok;
}

bool CGBaseScalarFunction::Load(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    std::int32_t nVersion = 1;
    // Reading stops at the first failure, and fields already read keep their new values. The kind
    // is not read here, because the factory has read it.
    const bool ok = GERecord_ReadInt(file, nVersion) && GERecord_ReadBool(file, m_blNormInterval) &&
                    GERecord_ReadFloat(file, m_fMinX) && GERecord_ReadFloat(file, m_fMaxX) &&
                    GERecord_ReadFloat(file, m_fIntegralStep);
    m_blIntegralValid = false;
    return ok;
}

// ---- CGSplineScalarFinction ----

CGSplineScalarFinction::CGSplineScalarFinction()
{
    // The factory kind 0 is stored as m_nCLSID, which Save writes as the record's kind.
    m_nCLSID = EGScalarFunction_Spline;
}

bool CGSplineScalarFinction::IsKeyArray(LPCWSTR pszName) const
{
    return Is(pszName, u"m_arrPoints");
}

GE_PARAM_LIST_IMPL(CGSplineScalarFinction, CGBaseScalarFunction, s_SplineTable);

bool CGSplineScalarFinction::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (Is(pszName, u"m_nSplineType"))
    {
        if (value.m_nType != EGParamType_Int)
            return false;
        SetSplineType(value.m_nValue);
        return true;
    }
    // The keys are edited through the array calls only, so setting the array as a whole is
    // refused.
    if (IsKeyArray(pszName))
        return false;
    return CGBaseScalarFunction::SetParam(pszName, value);
}

bool CGSplineScalarFinction::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (Is(pszName, u"m_nSplineType"))
    {
        value.SetInt(m_nSplineType);
        return true;
    }
    if (IsKeyArray(pszName))
    {
        value.m_nType = EGParamType_Array;
        return true;
    }
    return CGBaseScalarFunction::GetParam(pszName, value);
}

int CGSplineScalarFinction::GetEnumCount(LPCWSTR pszName)
{
    return Is(pszName, u"m_nSplineType") ? 5 : -1;
}

int CGSplineScalarFinction::GetEnumValueType(LPCWSTR pszName)
{
    return Is(pszName, u"m_nSplineType") ? EGParamType_Int : CGBaseScalarFunction::GetEnumValueType(pszName);
}

const LPCWSTR* CGSplineScalarFinction::GetEnumNames(LPCWSTR pszName)
{
    return Is(pszName, u"m_nSplineType") ? s_SplineTypeNames : nullptr;
}

const int* CGSplineScalarFinction::GetEnumValues(LPCWSTR pszName)
{
    return Is(pszName, u"m_nSplineType") ? s_SplineTypeValues : nullptr;
}

EGParamType CGSplineScalarFinction::GetArrayElementType(LPCWSTR pszName)
{
    return IsKeyArray(pszName) ? EGParamType_Vector2 : EGParamType_None;
}

int CGSplineScalarFinction::GetArraySize(LPCWSTR pszName)
{
    return IsKeyArray(pszName) ? m_arrPoints.GetCount() : 0;
}

bool CGSplineScalarFinction::SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value)
{
    if (!IsKeyArray(pszName) || value.m_nType != EGParamType_Vector2 || nIndex < 0 ||
        nIndex >= m_arrPoints.GetCount())
        return false;
    // The key goes through SetKey, which pins an end key's x to the range and keeps a middle key
    // whose new x is not strictly between its neighbours.
    SetKey(nIndex, value.m_vVector2);
    return true;
}

bool CGSplineScalarFinction::GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value)
{
    if (!IsKeyArray(pszName) || nIndex < 0 || nIndex >= m_arrPoints.GetCount())
        return false;
    value.SetVector2(m_arrPoints.GetAt(nIndex));
    return true;
}

float CGSplineScalarFinction::NewKeyX() const
{
    const int nCount = m_arrPoints.GetCount();
    if (nCount == 0)
        return m_fMinX;
    const float fLast = m_arrPoints.GetAt(nCount - 1).x;
    // Example: a last key at x 0.5 and max x 1 give 0.55; a last key already at max x gives max x
    // again.
    return fLast + (m_fMaxX - fLast) / 10.0f;
}

int CGSplineScalarFinction::AddArrayElement(LPCWSTR pszName)
{
    if (!IsKeyArray(pszName))
        return -1;
    const CGVector2 vKey(NewKeyX(), 0.0f);
    if (!m_arrPoints.Append(vKey))
        return -1;
    const int nIndex = m_arrPoints.GetCount() - 1;
    // The new key is the last one, so SetKey puts it at max x (at min x when it is the only key),
    // with y 0. Example: keys at x 0 and 1 on [0, 1] gain a third at x 1.
    SetKey(nIndex, vKey);
    m_blIntegralValid = false;
    return nIndex;
}

bool CGSplineScalarFinction::InsertArrayElement(LPCWSTR pszName, int nIndex)
{
    if (!IsKeyArray(pszName))
        return false;
    const CGVector2 vKey(NewKeyX(), 0.0f);
    if (!m_arrPoints.InsertAt(nIndex, vKey))
        return false;
    // SetKey pins the key to min x at index 0 and to max x at the last index; in a middle slot the
    // x from NewKeyX stays.
    SetKey(nIndex, vKey);
    m_blIntegralValid = false;
    return true;
}

bool CGSplineScalarFinction::RemoveArrayElement(LPCWSTR pszName, int nIndex)
{
    if (!IsKeyArray(pszName) || !m_arrPoints.RemoveAt(nIndex))
        return false;
    m_blIntegralValid = false;
    return true;
}

bool CGSplineScalarFinction::ClearArray(LPCWSTR pszName)
{
    if (!IsKeyArray(pszName))
        return false;
    m_arrPoints.ClearNoRelease();
    m_blIntegralValid = false;
    return true;
}

bool CGSplineScalarFinction::SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2)
{
    if (!IsKeyArray(pszName) || !m_arrPoints.Swap(nIndex1, nIndex2))
        return false;
    m_blIntegralValid = false;
    return true;
}

CGVector2 CGSplineScalarFinction::KeyAt(int nIndex) const
{
    return m_arrPoints.GetAt(nIndex); // (0, 0) outside the keys
}

float CGSplineScalarFinction::Evaluate(float x)
{
    // Outside [min x, max x], or for a NaN x, the function is 0.
    if (!(x >= m_fMinX && x <= m_fMaxX))
        return 0.0f;
    const int nCount = m_arrPoints.GetCount();
    const int n = GESpline_GetDegree(m_nSplineType);

    // Segments start at keys 0, n, 2n, ...: find the one whose start is the last below x.
    int i = 0;
    // Binary search over segment starts, with mid rounded down to a multiple of n. Example: cubic
    // (n = 3), 7 keys at x 0..6, x = 4.5: hi = 6, mid = 3, 4.5 > 3 so lo = 3; hi - lo = 3 ends the
    // search and i = 3, the segment of keys 3 to 6. The strict > puts an x equal to a segment
    // start in the segment before. When n is at least count - 1, the only segment starts at 0.
    if (n < nCount - 1)
    {
        int lo = 0;
        int hi = (nCount - 1) - (nCount - 1) % n;
        while (hi - lo > n)
        {
            int mid = (lo + hi) / 2;
            mid -= mid % n;
            if (x > KeyAt(mid).x)
                lo = mid;
            else
                hi = mid;
        }
        i = lo;
    }

    const CGVector2 k0 = KeyAt(i);
    switch (m_nSplineType)
    {
    case EGSplineType_Linear:
    {
        const CGVector2 k1 = KeyAt(i + 1);
        const float g = SegmentParam(x, k0.x, k1.x);
        return k0.y * (1.0f - g) + k1.y * g;
    }
    case EGSplineType_BezierQuadratic:
        // A Bezier segment's parameter runs from the x of its first key to that of its last; the
        // inner keys give y only, and their x is not used.
        return GEMath_Bezier2Float(k0.y, KeyAt(i + 1).y, KeyAt(i + 2).y,
                                   SegmentParam(x, k0.x, KeyAt(i + 2).x));
    case EGSplineType_BezierCubic:
        return GEMath_Bezier3Float(k0.y, KeyAt(i + 1).y, KeyAt(i + 2).y, KeyAt(i + 3).y,
                                   SegmentParam(x, k0.x, KeyAt(i + 3).x));
    case EGSplineType_BezierQuartic:
        return GEMath_Bezier4Float(k0.y, KeyAt(i + 1).y, KeyAt(i + 2).y, KeyAt(i + 3).y, KeyAt(i + 4).y,
                                   SegmentParam(x, k0.x, KeyAt(i + 4).x));
    case EGSplineType_BSpline:
        // The B-spline segment runs from key i to key i + 1 and also reads the key before and the
        // one after; at the first segment, key -1 reads as (0, 0).
        return GEMath_BSplineFloat(KeyAt(i - 1).y, k0.y, KeyAt(i + 1).y, KeyAt(i + 2).y,
                                   SegmentParam(x, k0.x, KeyAt(i + 1).x));
    default:
        return 0.0f;
    }
}

int CGSplineScalarFinction::GetKeyCount()
{
    return m_arrPoints.GetCount();
}

int CGSplineScalarFinction::GetMaxKeyCount()
{
    return 0;
}

bool CGSplineScalarFinction::GetKey(int nIndex, CGVector2& vKey)
{
    if (nIndex < 0 || nIndex >= m_arrPoints.GetCount())
        return false;
    vKey = m_arrPoints.GetAt(nIndex);
    return true;
}

bool CGSplineScalarFinction::SetKey(int nIndex, const CGVector2& vKey)
{
    // The table's state is cleared for a middle key (moved or not) and for a key that does not exist;
    // an end key leaves it as it was.
    const int nCount = m_arrPoints.GetCount();
    if (nIndex < 0 || nIndex >= nCount)
    {
        m_blIntegralValid = false;
        return false;
    }
    if (nIndex == 0)
    {
        // Example: min x 0 and the point (0.3, 2) store (0, 2).
        m_arrPoints.SetAt(0, CGVector2(m_fMinX, vKey.y));
        return true;
    }
    if (nIndex == nCount - 1)
    {
        m_arrPoints.SetAt(nIndex, CGVector2(m_fMaxX, vKey.y));
        return true;
    }
    m_blIntegralValid = false;
    const float fLower = m_arrPoints.GetAt(nIndex - 1).x;
    const float fUpper = m_arrPoints.GetAt(nIndex + 1).x;
    // Example: neighbours at x 0.2 and 0.6 accept x 0.4 but not 0.6 or NaN. A refused point leaves
    // the key as it was, yet the table's state is already cleared.
    if (!(fLower < vKey.x && vKey.x < fUpper))
        return false;
    m_arrPoints.SetAt(nIndex, vKey);
    return true;
}

void CGSplineScalarFinction::GetRange(float& fMinX, float& fMaxX, float& fStep)
{
    fMinX = m_fMinX;
    fMaxX = m_fMaxX;
    fStep = 0.1f;
}

void CGSplineScalarFinction::SetSplineType(int nType)
{
    m_nSplineType = nType;
    m_blIntegralValid = false;
}

bool CGSplineScalarFinction::Save(CGFile& file)
{
    // The base part, kind included, comes first; a closed file already fails there.
    bool ok = CGBaseScalarFunction::Save(file);
    if (!file.IsOpen())
        return false;
    ok = GERecord_WriteInt(file, 1) && ok;
    ok = GERecord_WriteInt(file, m_nSplineType) && ok;
    ok = GERecord_WriteInt(file, m_arrPoints.GetCount()) && ok;
    for (const CGVector2& vKey : m_arrPoints)
    {
        ok = GERecord_WriteFloat(file, vKey.x) && ok;
        ok = GERecord_WriteFloat(file, vKey.y) && ok;
    }
    return ok;
}

bool CGSplineScalarFinction::Load(CGFile& file)
{
    if (!CGBaseScalarFunction::Load(file))
        return false;
    std::int32_t nVersion = 1;
    std::int32_t nCount = 0;
    // The spline type is read straight into the member, so a later failure leaves it changed.
    if (!GERecord_ReadInt(file, nVersion) || !GERecord_ReadInt(file, m_nSplineType) ||
        !GERecord_ReadInt(file, nCount))
        return false;
    // A count that the rest of the file cannot hold is refused before the old keys are cleared.
    if (!GERecord_CountFits(file, nCount, KEY_BYTES))
        return false;
    // The loaded keys replace the old ones.
    m_arrPoints.ClearNoRelease();
    // From here on, a failed read leaves the keys read so far.
    if (!m_arrPoints.Reserve(nCount))
        return false;
    for (std::int32_t i = 0; i < nCount; ++i)
    {
        CGVector2 vKey;
        if (!GERecord_ReadFloat(file, vKey.x) || !GERecord_ReadFloat(file, vKey.y) ||
            !m_arrPoints.Append(vKey))
            return false;
    }
    m_blIntegralValid = false;
    return true;
}

// ---- Factory ----

int GEScalarFunction_GetClassCount()
{
    return 1;
}

int GEScalarFunction_GetClassIDAt(int nIndex)
{
    return nIndex == 0 ? EGScalarFunction_Spline : EGScalarFunction_None;
}

LPCWSTR GEScalarFunction_GetClassName(int nKind)
{
    return nKind == EGScalarFunction_Spline ? u"Spline" : nullptr;
}

CGScalarFunction* GEScalarFunction_Create(int nKind)
{
    if (nKind == EGScalarFunction_Spline)
        return new CGSplineScalarFinction();
    return nullptr;
}

CGScalarFunction* GEScalarFunction_Load(CGFile& file)
{
    return GERecord_LoadObject(file, &GEScalarFunction_Create);
}

} // namespace GE20
