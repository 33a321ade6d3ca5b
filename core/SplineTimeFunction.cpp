// The vector spline time function and its keys.

#include <cmath>
#include <cstdint>

#include "core/GBezier.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/TimeFunction.h"
#include "core/WorkBudget.h"

namespace GE20
{

namespace
{
// Keys show their time, position and normal to the editor, but the time is for display only:
// SetParam accepts just the two vectors, and RecomputeLength writes the time.
const SEditParamEntry s_KeyEntries[] = {
    {u"m_fKeyTime", EGParamType_Float, u"Key time"},
    {u"m_vPos", EGParamType_Vector3, u"Key point"},
    {u"m_vNormal", EGParamType_Vector3, u"Normal"},
};
const CEditParamTable s_KeyTable(s_KeyEntries);

// The group entries bracket the spline's editable fields; m_nSplineTime and m_arrPoints are listed
// here, yet SetParam refuses both as values.
const SEditParamEntry s_SplineEntries[] = {
    {u"Vector Spline Time Function", EGParamType_GroupBegin, nullptr},
    {u"m_nSplineTime", EGParamType_Float, u"Spline Time [Read Only]"},
    {u"m_blClosed", EGParamType_Bool, u"Closed Line"},
    {u"m_nSplineType", EGParamType_Enum, u"Spline Type"},
    {u"m_nMovementType", EGParamType_Enum, u"Movement Type"},
    {u"m_fSpeed", EGParamType_Float, u"Speed"},
    {u"m_fAcceleration", EGParamType_Float, u"Acceleration"},
    {u"m_pInstantSpeed", EGParamType_Object, u"Instant Speed"},
    {u"m_fDeltaTime", EGParamType_Float, u"Delta Time"},
    {u"m_arrPoints", EGParamType_Array, u"Control Points"},
    {u"__Vector Spline Time Function", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_SplineTable(s_SplineEntries);

const LPCWSTR s_SplineTypeNames[] = {u"Linear", u"Bezier quadratic", u"Bezier cubic", u"Bezier quartic",
                                     u"B-Spline"};
// Names and values pair by position, and GetEnumCount has to report the same sizes, 5 for spline
// types and 3 for movement types.
const int s_SplineTypeValues[] = {0, 1, 2, 3, 4};
const LPCWSTR s_MovementNames[] = {u"Uniform", u"Uniformly Accelerated", u"Speed Function"};
const int s_MovementValues[] = {EGMovement_Uniform, EGMovement_Accelerated, EGMovement_SpeedFunction};

// Version, position and normal.
constexpr int KEY_BYTES = 4 + 12 + 12;

// Every member-name test in this file goes through this one comparison, so names match by the rule
// GEParams_NameEquals applies.
bool Is(LPCWSTR pszName, LPCWSTR pszMember)
{
    return GEParams_NameEquals(pszName, pszMember);
}

// Straight-line distance, used for whole linear segments and for each sampled step of curved ones.
float Distance(const CGVector3& a, const CGVector3& b)
{
    return (b - a).Length();
}
} // namespace

// ---- CGTFVSplineKey ----

LPCWSTR CGTFVSplineKey::GetCaption()
{
    // The caption is rebuilt into the member string on every call, so the returned text stays
    // valid only until the next call; it has the form " (x, y, z)", each coordinate appended
    // through AppendFloat with 5.
    m_strCaption.Assign(u" (");
    m_strCaption.AppendFloat(m_vPos.x, 5);
    m_strCaption.Append(u", ");
    m_strCaption.AppendFloat(m_vPos.y, 5);
    m_strCaption.Append(u", ");
    m_strCaption.AppendFloat(m_vPos.z, 5);
    m_strCaption.Append(u")");
    return m_strCaption.GetText();
}

CEditParams* CGTFVSplineKey::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID);
}

GE_PARAM_LIST_IMPL(CGTFVSplineKey, CEditParams, s_KeyTable);

bool CGTFVSplineKey::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // The pointer selects which vector receives the value; any other name, m_fKeyTime included,
    // and any value that is not a vector are refused.
    CGVector3* pField = Is(pszName, u"m_vPos") ? &m_vPos : Is(pszName, u"m_vNormal") ? &m_vNormal : nullptr;
    if (!pField || value.m_nType != EGParamType_Vector3)
        return false;
    *pField = value.m_vVector3;
    return true;
}

bool CGTFVSplineKey::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // Unknown names fall through to the base class here, while SetParam refuses them outright.
    if (Is(pszName, u"m_fKeyTime"))
        value.SetFloat(m_fKeyTime);
    else if (Is(pszName, u"m_vPos"))
        value.SetVector3(m_vPos);
    else if (Is(pszName, u"m_vNormal"))
        value.SetVector3(m_vNormal);
    else
        return CEditParams::GetParam(pszName, value);
    return true;
}

// ---- CGSplineVectorFinction: properties ----

CGSplineVectorFinction::CGSplineVectorFinction()
{
    m_nCLSID = EGTimeFunction_Spline;
}

CGSplineVectorFinction::~CGSplineVectorFinction()
{
    // Only the speed function is released here; the key references belong to m_arrPoints.
    GERef_Reset(m_pInstantSpeed);
}

bool CGSplineVectorFinction::IsKeyArray(LPCWSTR pszName) const
{
    return Is(pszName, u"m_arrPoints");
}

GE_PARAM_LIST_IMPL(CGSplineVectorFinction, CGBaseTimeFunction, s_SplineTable);

int CGSplineVectorFinction::GetParamClassID(LPCWSTR pszName)
{
    // With no speed function attached yet, the spline scalar function class is offered as the
    // default kind.
    if (Is(pszName, u"m_pInstantSpeed"))
        return m_pInstantSpeed ? m_pInstantSpeed->GetCLSID() : GE_CLSID_SPLINE_SCALAR_FUNCTION;
    if (IsKeyArray(pszName))
        return GE_CLSID_SPLINE_KEY;
    return CGBaseTimeFunction::GetParamClassID(pszName);
}

LPCWSTR CGSplineVectorFinction::GetParamTypeName(LPCWSTR pszName)
{
    if (Is(pszName, u"m_pInstantSpeed"))
        return u"CEditParams_ScalarFunction";
    return CGBaseTimeFunction::GetParamTypeName(pszName);
}

bool CGSplineVectorFinction::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Names outside this class's table go to the base class; names in the table that no branch
    // below handles fall through to the final false.
    const SEditParamEntry* pEntry = s_SplineTable.Find(pszName);
    if (!pEntry)
        return CGBaseTimeFunction::SetParam(pszName, value);

    if (Is(pszName, u"m_blClosed"))
    {
        if (value.m_nType != EGParamType_Bool)
            return false;
        // Goes through the setter so that key times and lengths follow the new closed state at
        // once.
        SetClosed(value.m_blValue);
        return true;
    }
    if (Is(pszName, u"m_nSplineType") || Is(pszName, u"m_nMovementType"))
    {
        // Enumerations are written with the int type code.
        if (value.m_nType != EGParamType_Int)
            return false;
        // The spline type goes through its setter so that lengths are recomputed; the movement
        // type only changes how Evaluate maps time to distance, so it is stored directly.
        if (Is(pszName, u"m_nSplineType"))
            SetSplineType(value.m_nValue);
        else
            m_nMovementType = value.m_nValue;
        return true;
    }
    if (Is(pszName, u"m_fSpeed") || Is(pszName, u"m_fAcceleration") || Is(pszName, u"m_fDeltaTime"))
    {
        if (value.m_nType != EGParamType_Float)
            return false;
        if (Is(pszName, u"m_fSpeed"))
            m_fSpeed = value.m_fValue;
        else if (Is(pszName, u"m_fAcceleration"))
            m_fAcceleration = value.m_fValue;
        else
            m_fDeltaTime = value.m_fValue; // the lengths are measured with it at their next recompute
        return true;
    }
    if (Is(pszName, u"m_pInstantSpeed"))
    {
        if (value.m_nType != EGParamType_Object)
            return false;
        if (!value.m_pObject)
        {
            SetInstantSpeed(nullptr);
            return true;
        }
        // The object is accepted only if it answers the scalar function interface, which is what
        // the static_cast below relies on.
        CEditParams* pInterface = value.m_pObject->QueryInterface(EGInterfaceID_ScalarFunction);
        if (!pInterface)
            return false; // not a scalar function
        CGScalarFunction* pFunction = static_cast<CGScalarFunction*>(pInterface);
        SetInstantSpeed(pFunction);
        pFunction->SetRange(0.0f, 1.0f);
        // Drops the reference this method obtained from QueryInterface; the function stays
        // attached through SetInstantSpeed.
        pFunction->Release();
        return true;
    }
    return false; // the spline time and the key array are not set as values
}

bool CGSplineVectorFinction::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (Is(pszName, u"m_nSplineTime"))
    {
        // Brings key times up to date first, so the reported time is the last key's time after any
        // pending recompute.
        GetLength();
        const int nCount = m_arrPoints.GetCount();
        value.SetFloat(nCount > 0 ? m_arrPoints.GetAt(nCount - 1)->m_fKeyTime : 0.0f);
    }
    else if (Is(pszName, u"m_blClosed"))
        value.SetBool(m_blClosed);
    else if (Is(pszName, u"m_nSplineType"))
        value.SetInt(m_nSplineType);
    else if (Is(pszName, u"m_nMovementType"))
        value.SetInt(m_nMovementType);
    else if (Is(pszName, u"m_fSpeed"))
        value.SetFloat(m_fSpeed);
    else if (Is(pszName, u"m_fAcceleration"))
        value.SetFloat(m_fAcceleration);
    else if (Is(pszName, u"m_pInstantSpeed"))
        value.SetObject(m_pInstantSpeed);
    else if (Is(pszName, u"m_fDeltaTime"))
        value.SetFloat(m_fDeltaTime);
    else if (IsKeyArray(pszName))
        value.m_nType = EGParamType_Array;
    else
        return CGBaseTimeFunction::GetParam(pszName, value);
    return true;
}

int CGSplineVectorFinction::GetEnumCount(LPCWSTR pszName)
{
    if (Is(pszName, u"m_nSplineType"))
        return 5;
    if (Is(pszName, u"m_nMovementType"))
        return 3;
    return -1;
}

int CGSplineVectorFinction::GetEnumValueType(LPCWSTR pszName)
{
    if (Is(pszName, u"m_nSplineType") || Is(pszName, u"m_nMovementType"))
        return EGParamType_Int;
    return CGBaseTimeFunction::GetEnumValueType(pszName);
}

const LPCWSTR* CGSplineVectorFinction::GetEnumNames(LPCWSTR pszName)
{
    if (Is(pszName, u"m_nSplineType"))
        return s_SplineTypeNames;
    if (Is(pszName, u"m_nMovementType"))
        return s_MovementNames;
    return nullptr;
}

const int* CGSplineVectorFinction::GetEnumValues(LPCWSTR pszName)
{
    if (Is(pszName, u"m_nSplineType"))
        return s_SplineTypeValues;
    if (Is(pszName, u"m_nMovementType"))
        return s_MovementValues;
    return nullptr;
}

int CGSplineVectorFinction::GetParamClassCount(LPCWSTR pszName)
{
    return Is(pszName, u"m_pInstantSpeed") ? GEScalarFunction_GetClassCount() : 0;
}

int CGSplineVectorFinction::GetParamClassIDAt(LPCWSTR pszName, int nIndex)
{
    return Is(pszName, u"m_pInstantSpeed") ? GEScalarFunction_GetClassIDAt(nIndex) : 0;
}

LPCWSTR CGSplineVectorFinction::GetParamClassNameAt(LPCWSTR pszName, int nIndex)
{
    if (!Is(pszName, u"m_pInstantSpeed"))
        return nullptr;
    return GEScalarFunction_GetClassName(GEScalarFunction_GetClassIDAt(nIndex));
}

bool CGSplineVectorFinction::CreateParamObject(LPCWSTR pszName, int nKindID)
{
    if (!Is(pszName, u"m_pInstantSpeed"))
        return false;
    CGScalarFunction* pFunction = GEScalarFunction_Create(nKindID);
    // The new function is attached before the null check, so a failed creation leaves the speed
    // function cleared.
    SetInstantSpeed(pFunction);
    if (!pFunction)
        return false;
    pFunction->Release();
    return true;
}

// ---- Key array ----

EGParamType CGSplineVectorFinction::GetArrayElementType(LPCWSTR pszName)
{
    return IsKeyArray(pszName) ? EGParamType_Object : EGParamType_None;
}

int CGSplineVectorFinction::GetArraySize(LPCWSTR pszName)
{
    return IsKeyArray(pszName) ? m_arrPoints.GetCount() : 0;
}

bool CGSplineVectorFinction::SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value)
{
    // All checks run before any change: the index must name an existing key and the object must
    // carry the spline key class ID, which the static_cast below depends on.
    if (!IsKeyArray(pszName) || value.m_nType != EGParamType_Object || !value.m_pObject ||
        value.m_pObject->GetCLSID() != GE_CLSID_SPLINE_KEY || nIndex < 0 || nIndex >= m_arrPoints.GetCount())
        return false;
    CGTFVSplineKey* pKey = static_cast<CGTFVSplineKey*>(value.m_pObject);
    CGTFVSplineKey* pOld = m_arrPoints.GetAt(nIndex);
    // The new key is referenced before the old one is released, so storing a key again at its own
    // index does not free it partway through.
    pKey->AddRef();
    m_arrPoints.SetAt(nIndex, pKey);
    pOld->Release();
    RecomputeLength();
    return true;
}

bool CGSplineVectorFinction::GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value)
{
    if (!IsKeyArray(pszName) || nIndex < 0 || nIndex >= m_arrPoints.GetCount())
        return false;
    value.SetObject(m_arrPoints.GetAt(nIndex));
    return true;
}

int CGSplineVectorFinction::AddArrayElement(LPCWSTR pszName)
{
    if (!IsKeyArray(pszName))
        return -1;
    CGTFVSplineKey* pKey = new CGTFVSplineKey();
    const int nCount = m_arrPoints.GetCount();
    // From the third key on, a new key continues the path 100 units along x.
    if (nCount >= 2)
    {
        const CGTFVSplineKey* pLast = m_arrPoints.GetAt(nCount - 1);
        // Example: with the last key at (50, 0, 0), the new key is placed at (150, 0, 0) with the
        // same normal; the first two keys keep their defaults.
        pKey->m_vPos = pLast->m_vPos + CGVector3(100.0f, 0.0f, 0.0f);
        pKey->m_vNormal = pLast->m_vNormal;
    }
    const bool ok = m_arrPoints.Append(pKey);
    if (!ok)
        pKey->Release();
    // Lengths are recomputed even when the append fails, in which case the array is unchanged.
    RecomputeLength();
    // On success the old count is exactly the index of the appended key.
    return ok ? nCount : -1;
}

bool CGSplineVectorFinction::InsertArrayElement(LPCWSTR pszName, int nIndex)
{
    if (!IsKeyArray(pszName))
        return false;
    CGTFVSplineKey* pKey = new CGTFVSplineKey();
    // The range of nIndex is left to InsertAt; a refused insert releases the new key, which the
    // array never took.
    const bool ok = m_arrPoints.InsertAt(nIndex, pKey);
    if (!ok)
        pKey->Release();
    RecomputeLength();
    return ok;
}

bool CGSplineVectorFinction::RemoveArrayElement(LPCWSTR pszName, int nIndex)
{
    // ReleaseAt reports false for an index it cannot release, and then nothing is recomputed.
    if (!IsKeyArray(pszName) || !m_arrPoints.ReleaseAt(nIndex))
        return false;
    RecomputeLength();
    return true;
}

bool CGSplineVectorFinction::ClearArray(LPCWSTR pszName)
{
    if (!IsKeyArray(pszName))
        return false;
    m_arrPoints.ReleaseAll();
    RecomputeLength();
    return true;
}

bool CGSplineVectorFinction::SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2)
{
    // The keys move with their times: the lengths are recomputed only on the next edit.
    return IsKeyArray(pszName) && m_arrPoints.Swap(nIndex1, nIndex2);
}

void CGSplineVectorFinction::OnParamsChanged()
{
    // Recomputes after any edit reported here, which also covers fields stored without a
    // recompute, such as m_fDeltaTime.
    RecomputeLength();
}

// ---- Path ----

void CGSplineVectorFinction::SetSplineType(int nType)
{
    m_nSplineType = nType;
    RecomputeLength();
}

void CGSplineVectorFinction::SetClosed(bool blClosed)
{
    m_blClosed = blClosed;
    RecomputeLength();
}

void CGSplineVectorFinction::SetDeltaTime(float fDeltaTime)
{
    m_fDeltaTime = fDeltaTime;
    // Marks lengths stale instead of recomputing; the next GetLength or FindSegment measures them
    // with the new step.
    m_blLengthValid = false;
}

void CGSplineVectorFinction::SetInstantSpeed(CGScalarFunction* pFunction)
{
    GERef_Set(m_pInstantSpeed, pFunction);
}

bool CGSplineVectorFinction::AddKey(const CGVector3& vPos)
{
    CGTFVSplineKey* pKey = new CGTFVSplineKey();
    pKey->m_vPos = vPos;
    if (!m_arrPoints.Append(pKey))
    {
        pKey->Release();
        return false;
    }
    // Only marks lengths stale, so a run of AddKey calls costs a single recompute at the next
    // GetLength or FindSegment.
    m_blLengthValid = false;
    return true;
}

int CGSplineVectorFinction::WrapIndex(int nIndex) const
{
    const int nCount = m_arrPoints.GetCount();
    if (nCount == 0)
        return -1;
    if (m_blClosed)
        return (nIndex % nCount + nCount) % nCount;
    return nIndex < 0 ? 0 : nIndex >= nCount ? nCount - 1 : nIndex;
}

const CGVector3& CGSplineVectorFinction::PosAt(int nIndex) const
{
    // Returned for an empty array, where WrapIndex yields -1 and no key is found.
    static const CGVector3 s_vOrigin;
    const CGTFVSplineKey* pKey = m_arrPoints.GetAt(WrapIndex(nIndex));
    return pKey ? pKey->m_vPos : s_vOrigin;
}

CGVector3& CGSplineVectorFinction::SegmentPoint(CGVector3& vOut, int i, float u) const
{
    // Each type reads degree plus one keys starting at i, except the B-spline, which reads from
    // one key before i to two after it; out-of-range indices pass through WrapIndex.
    switch (m_nSplineType)
    {
    case EGSplineType_Linear:
        return GEMath_Bezier1Vec3(vOut, PosAt(i), PosAt(i + 1), u);
    case EGSplineType_BezierQuadratic:
        return GEMath_Bezier2Vec3(vOut, PosAt(i), PosAt(i + 1), PosAt(i + 2), u);
    case EGSplineType_BezierCubic:
        return GEMath_Bezier3Vec3(vOut, PosAt(i), PosAt(i + 1), PosAt(i + 2), PosAt(i + 3), u);
    case EGSplineType_BezierQuartic:
        return GEMath_Bezier4Vec3(vOut, PosAt(i), PosAt(i + 1), PosAt(i + 2), PosAt(i + 3), PosAt(i + 4), u);
    case EGSplineType_BSpline:
        return GEMath_BSplineVec3(vOut, PosAt(i - 1), PosAt(i), PosAt(i + 1), PosAt(i + 2), u);
    default:
        vOut.Set(0.0f, 0.0f, 0.0f);
        return vOut;
    }
}

float CGSplineVectorFinction::SampleStep() const
{
    // A zero or negative delta time falls back, so the sampling loop in MeasureSegment always
    // advances.
    return m_fDeltaTime > 0.0f ? m_fDeltaTime : FALLBACK_DELTA_TIME;
}

float CGSplineVectorFinction::MeasureSegment(int i, float fStep, CGWorkBudget& budget)
{
    // Linear and unrecognised types are measured as the straight chord from key i to key i+1; only
    // the curved types are sampled.
    if (m_nSplineType < EGSplineType_BezierQuadratic || m_nSplineType > EGSplineType_BSpline)
        return Distance(PosAt(i), PosAt(i + 1));
    float fLength = 0.0f;
    CGVector3 vPrevious = PosAt(i);
    CGVector3 vPoint;
    // Sums chords between successive samples; with step 0.25 the samples fall at u = 0, 0.25, 0.5,
    // 0.75 and 1, and the first pass adds nothing because vPrevious starts at the segment start.
    for (float u = 0.0f; u <= 1.0f; u += fStep)
    {
        // When the budget runs out, the rest of the segment is closed with one chord to its end;
        // the budget is shared by the whole recompute, so every later segment fails on its first
        // pass and is measured as a single chord.
        if (!budget.Take(1))
        {
            fLength += Distance(vPrevious, SegmentPoint(vPoint, i, 1.0f));
            break;
        }
        SegmentPoint(vPoint, i, u);
        fLength += Distance(vPrevious, vPoint);
        vPrevious = vPoint;
    }
    return fLength;
}

void CGSplineVectorFinction::RecomputeLength()
{
    const int nCount = m_arrPoints.GetCount();
    if (nCount == 0)
        return;
    // Segments start every n keys, n being the degree of the spline type, so only keys 0, n, 2n
    // and so on get a time and a length.
    const int n = GESpline_GetDegree(m_nSplineType);
    const float fStep = SampleStep();
    CGWorkBudget budget;
    float fTotal = 0.0f;
    // Example, linear open path with keys at x = 0, 100, 300: key 0 gets time 0 and length 100,
    // key 1 gets time 100 and length 200, and key 2 gets time 300 and length 0 because its end
    // clamps to itself; that last segment is not added, so the total is 300.
    for (int i = 0; i < nCount; i += n)
    {
        CGTFVSplineKey* pKey = m_arrPoints.GetAt(i);
        // A key time is the arc length before its segment, so times here are distances along the
        // path.
        pKey->m_fKeyTime = fTotal;
        pKey->m_fSegmentLength = MeasureSegment(i, fStep, budget);
        // On an open path the segment that would end one past the last key is not part of it.
        if (m_blClosed || i + n != nCount)
            fTotal += pKey->m_fSegmentLength;
    }
    m_fTotalLength = fTotal;
    m_blLengthValid = true;
}

float CGSplineVectorFinction::GetLength()
{
    if (!m_blLengthValid)
        RecomputeLength();
    return m_fTotalLength;
}

int CGSplineVectorFinction::FindSegment(float s)
{
    const int nCount = m_arrPoints.GetCount();
    if (nCount == 0)
        return -1;
    if (!m_blLengthValid)
        RecomputeLength();
    const int n = GESpline_GetDegree(m_nSplineType);
    // The last key that starts a segment is the highest multiple of n not past the end, e.g. 6
    // keys with n = 3 gives 5 - 5 % 3 = 3.
    const int nLast = (nCount - 1) - (nCount - 1) % n;
    const CGTFVSplineKey* pLast = m_arrPoints.GetAt(nLast);
    // A closed path's last segment wraps back to the first key and covers distances up to its end;
    // an open path has nothing beyond the last key's time, so such distances give -1.
    if (m_blClosed)
    {
        if (s > pLast->m_fKeyTime + pLast->m_fSegmentLength)
            return -1;
        if (s > pLast->m_fKeyTime)
            return nLast;
    }
    else if (s > pLast->m_fKeyTime)
        return -1;

    int lo = 0;
    int hi = nLast;
    // Binary search over segment starts, with mid rounded down to a multiple of n. Example with
    // linear key times 0, 100, 300 and s = 150: mid is 1, 150 > 100 so lo becomes 1, the range is
    // now one key wide, and 1 is returned.
    while (hi - lo > n)
    {
        int mid = (lo + hi) / 2;
        mid -= mid % n;
        if (s > m_arrPoints.GetAt(mid)->m_fKeyTime)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

CGVector3& CGSplineVectorFinction::Evaluate(CGVector3& vOut, float t)
{
    float s = 0.0f;
    // Uniform movement covers speed times t; accelerated movement adds a·t²/2, e.g. speed 10,
    // acceleration 4 and t = 3 give 30 + 18 = 48. Any other movement type leaves s at 0.
    if (m_nMovementType == EGMovement_Uniform)
        s = t * m_fSpeed;
    else if (m_nMovementType == EGMovement_Accelerated)
        s = m_fSpeed * t + m_fAcceleration * t * t / 2.0f;

    const int i = FindSegment(s);
    if (i < 0)
    {
        // Distances outside the path are answered with the fixed vector (0, 0, -1) instead of a
        // point.
        vOut.Set(0.0f, 0.0f, -1.0f);
        return vOut;
    }
    const CGTFVSplineKey* pKey = m_arrPoints.GetAt(i);
    // A segment without length (equal keys) is answered by its start.
    float u = 0.0f;
    if (pKey->m_fSegmentLength > 0.0f)
    {
        // u is the fraction of the segment's length already covered, e.g. key time 100, length 200
        // and s = 150 give 0.25, so a linear segment from x = 100 to x = 300 answers x = 150.
        u = (s - pKey->m_fKeyTime) / pKey->m_fSegmentLength;
        if (!std::isfinite(u))
            u = 0.0f;
    }
    return SegmentPoint(vOut, i, u);
}

int CGSplineVectorFinction::GetKeyCount()
{
    return m_arrPoints.GetCount();
}

int CGSplineVectorFinction::GetMaxTime()
{
    return 0;
}

bool CGSplineVectorFinction::GetKey(int nIndex, CGVector3& vKey)
{
    // Out-of-range indices wrap on a closed path and clamp on an open one; SetKey below uses its
    // index as given.
    const CGTFVSplineKey* pKey = m_arrPoints.GetAt(WrapIndex(nIndex));
    if (!pKey)
        return false;
    vKey = pKey->m_vPos;
    return true;
}

bool CGSplineVectorFinction::SetKey(int nIndex, const CGVector3& vKey)
{
    CGTFVSplineKey* pKey = m_arrPoints.GetAt(nIndex);
    if (!pKey)
        return false;
    // Only the position changes; key times and lengths keep their old values until the next
    // recompute.
    pKey->m_vPos = vKey;
    return true;
}

void CGSplineVectorFinction::GetTimeRange(float& fStart, float& fEnd, float& fStep)
{
    fStart = 0.0f;
    fEnd = 0.0f;
    fStep = 0.0f;
    // Only uniform movement has a range: it ends once the path length is covered, e.g. length 300
    // at speed 50 ends at 6 with step 0.1; other movement types report zeros.
    if (m_nMovementType != EGMovement_Uniform)
        return;
    fEnd = GetLength() / m_fSpeed;
    fStep = 0.1f;
}

void CGSplineVectorFinction::ReleaseSubObjects()
{
    GERef_Reset(m_pInstantSpeed);
}

// ---- Record ----

bool CGSplineVectorFinction::Save(CGFile& file)
{
    bool ok = CGBaseTimeFunction::Save(file);
    if (!file.IsOpen())
        return false;
    // Each write runs even after an earlier one fails, and ok reports any failure; the leading 1
    // is the record version that Load reads into nVersion.
    ok = GERecord_WriteInt(file, 1) && ok;
    ok = GERecord_WriteBool(file, m_blClosed) && ok;
    ok = GERecord_WriteInt(file, m_nSplineType) && ok;
    ok = GERecord_WriteInt(file, m_nMovementType) && ok;
    ok = GERecord_WriteFloat(file, m_fSpeed) && ok;
    ok = GERecord_WriteFloat(file, m_fAcceleration) && ok;
    // A 0 or 1 flag tells Load whether a scalar function record follows.
    ok = GERecord_WriteInt(file, m_pInstantSpeed ? 1 : 0) && ok;
    if (m_pInstantSpeed)
        ok = m_pInstantSpeed->Save(file) && ok;
    ok = GERecord_WriteFloat(file, m_fDeltaTime) && ok;
    ok = GERecord_WriteInt(file, m_arrPoints.GetCount()) && ok;
    // Each key is written as a version int and six floats, the 28 bytes of KEY_BYTES; times and
    // lengths are left out because RecomputeLength rebuilds them.
    for (const CGTFVSplineKey* pKey : m_arrPoints)
    {
        ok = GERecord_WriteInt(file, 1) && ok;
        ok = GERecord_WriteFloat(file, pKey->m_vPos.x) && ok;
        ok = GERecord_WriteFloat(file, pKey->m_vPos.y) && ok;
        ok = GERecord_WriteFloat(file, pKey->m_vPos.z) && ok;
        ok = GERecord_WriteFloat(file, pKey->m_vNormal.x) && ok;
        ok = GERecord_WriteFloat(file, pKey->m_vNormal.y) && ok;
        ok = GERecord_WriteFloat(file, pKey->m_vNormal.z) && ok;
    }
    return ok;
}

bool CGSplineVectorFinction::Load(CGFile& file)
{
    if (!CGBaseTimeFunction::Load(file))
        return false;
    // Each field is read into a local that starts at its current value, so a failed read returns
    // before any member changes.
    std::int32_t nVersion = 1;
    bool blClosed = m_blClosed;
    std::int32_t nSplineType = m_nSplineType;
    std::int32_t nMovementType = m_nMovementType;
    float fSpeed = m_fSpeed;
    float fAcceleration = m_fAcceleration;
    std::int32_t nHasSpeedFunction = 0;
    if (!GERecord_ReadInt(file, nVersion) || !GERecord_ReadBool(file, blClosed) ||
        !GERecord_ReadInt(file, nSplineType) || !GERecord_ReadInt(file, nMovementType) ||
        !GERecord_ReadFloat(file, fSpeed) || !GERecord_ReadFloat(file, fAcceleration) ||
        !GERecord_ReadInt(file, nHasSpeedFunction))
        return false;

    CGScalarFunction* pSpeedFunction = nullptr;
    if (nHasSpeedFunction != 0)
    {
        pSpeedFunction = GEScalarFunction_Load(file);
        if (!pSpeedFunction)
            return false;
    }
    float fDeltaTime = m_fDeltaTime;
    std::int32_t nCount = 0;
    // The key count is checked against the file at KEY_BYTES per key before Reserve allocates room
    // for it.
    bool ok = GERecord_ReadFloat(file, fDeltaTime) && GERecord_ReadInt(file, nCount) &&
              GERecord_CountFits(file, nCount, KEY_BYTES);

    // The keys are read into a list of their own: a bad record leaves the spline as it was.
    TGRefArray<CGTFVSplineKey> arrKeys;
    ok = ok && arrKeys.Reserve(nCount);
    for (std::int32_t i = 0; ok && i < nCount; ++i)
    {
        CGTFVSplineKey* pKey = new CGTFVSplineKey();
        std::int32_t nKeyVersion = 1;
        ok = GERecord_ReadInt(file, nKeyVersion) && GERecord_ReadFloat(file, pKey->m_vPos.x) &&
             GERecord_ReadFloat(file, pKey->m_vPos.y) && GERecord_ReadFloat(file, pKey->m_vPos.z) &&
             GERecord_ReadFloat(file, pKey->m_vNormal.x) && GERecord_ReadFloat(file, pKey->m_vNormal.y) &&
             GERecord_ReadFloat(file, pKey->m_vNormal.z) && arrKeys.Append(pKey);
        // A key that failed to read or to append is released here; keys already appended are held
        // by arrKeys.
        if (!ok)
            pKey->Release();
    }
    if (!ok)
    {
        GERef_Reset(pSpeedFunction);
        return false;
    }

    m_blClosed = blClosed;
    m_nSplineType = nSplineType;
    m_nMovementType = nMovementType;
    m_fSpeed = fSpeed;
    m_fAcceleration = fAcceleration;
    // The member takes the loaded function, and the reference returned by GEScalarFunction_Load is
    // then dropped.
    SetInstantSpeed(pSpeedFunction);
    GERef_Reset(pSpeedFunction);
    m_fDeltaTime = fDeltaTime;
    // The old keys are released only now, after the whole record has been read successfully.
    m_arrPoints.ReleaseAll();
    m_arrPoints.Reserve(arrKeys.GetCount());
    for (CGTFVSplineKey* pKey : arrKeys)
        m_arrPoints.AppendRef(pKey);
    // Key times and lengths are not part of the record, so they are rebuilt here.
    RecomputeLength();
    return true;
}

} // namespace GE20
