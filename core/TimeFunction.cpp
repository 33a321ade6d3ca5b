/*
 * Implements the base time function, which stays at the origin and has no keys, and the ellipse
 * path, with their editor parameter tables, their records and the factory that maps kinds to names
 * and new objects. Parameter calls reach the most derived class first; it handles its own names
 * and passes the rest up to the base and then to CGTimeFunction. Save writes the base record
 * (kind, version) before the ellipse's version and floats. Load reads in the same order, but from
 * the version on, because the kind has already been read to pick the class.
 */
#include "core/TimeFunction.h"

#include <algorithm>
#include <numbers>

#include "core/GFile.h"
#include "core/GRecord.h"

namespace GE20
{

namespace
{
const SEditParamEntry s_BaseEntries[] = {
    {u"Base Time Function", EGParamType_GroupBegin, nullptr},
    {u"m_nCLSID", EGParamType_String, u"Class ID"},
    {u"__Base Time Function", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_BaseTable(s_BaseEntries);

const SEditParamEntry s_EllipseEntries[] = {
    {u"Ellipse Time Function", EGParamType_GroupBegin, nullptr},
    {u"m_fA", EGParamType_Float, u"A [x = A cos(t)]"},
    {u"m_fB", EGParamType_Float, u"B [y = B sin(t)]"},
    {u"__Ellipse Time Function", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_EllipseTable(s_EllipseEntries);

bool Is(LPCWSTR pszName, LPCWSTR pszMember)
{
    return GEParams_NameEquals(pszName, pszMember);
}
} // namespace

// ---- CGBaseTimeFunction ----

int CGBaseTimeFunction::GetCLSID()
{
    return EGClassFamily_Curve;
}

CEditParams* CGBaseTimeFunction::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID, EGInterfaceID_TimeFunction);
}

GE_PARAM_LIST_IMPL(CGBaseTimeFunction, CGTimeFunction, s_BaseTable);

bool CGBaseTimeFunction::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Every name in the base table is refused, so the class id cannot be changed through the
    // editor.
    if (s_BaseTable.Find(pszName))
        return false; // the class id is read only
    return CGTimeFunction::SetParam(pszName, value);
}

bool CGBaseTimeFunction::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (Is(pszName, u"m_nCLSID"))
    {
        // The class id is shown as the kind's name; the base's default of -1 and any unknown kind
        // give null.
        value.SetString(GETimeFunction_GetClassName(m_nCLSID));
        return true;
    }
    return CGTimeFunction::GetParam(pszName, value);
}

CGVector3& CGBaseTimeFunction::Evaluate(CGVector3& vOut, float)
{
    vOut.Set(0.0f, 0.0f, 0.0f);
    return vOut;
}

CGVector3& CGBaseTimeFunction::GetDirection(CGVector3& vOut, float t)
{
    CGVector3 vFrom;
    CGVector3 vTo;
    Evaluate(vFrom, t);
    // Forward difference over 0.01 in t; for the base both points are the origin, so the
    // difference is zero.
    Evaluate(vTo, t + 0.01f);
    vOut = vTo - vFrom;
    vOut.Normalize();
    return vOut;
}

int CGBaseTimeFunction::GetKeyCount()
{
    return 0;
}

int CGBaseTimeFunction::GetMaxTime()
{
    // The largest int: the base sets no time limit.
    return 0x7FFFFFFF;
}

bool CGBaseTimeFunction::GetKey(int, CGVector3&)
{
    return false;
}

bool CGBaseTimeFunction::SetKey(int, const CGVector3&)
{
    return false;
}

void CGBaseTimeFunction::GetTimeRange(float& fStart, float& fEnd, float& fStep)
{
    fStart = 0.0f;
    fEnd = 0.0f;
    fStep = 0.0f;
}

void CGBaseTimeFunction::ReleaseSubObjects() {}

bool CGBaseTimeFunction::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Both writes are always attempted, and the result fails if either failed.
    const bool ok = GERecord_WriteInt(file, m_nCLSID);
    return GERecord_WriteInt(file, 1) && ok;
}

bool CGBaseTimeFunction::Load(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    std::int32_t nVersion = 1;
    // The version is read but its value is not checked.
    return GERecord_ReadInt(file, nVersion);
}

// ---- CGEllipseTimeFinction ----

CGEllipseTimeFinction::CGEllipseTimeFinction()
{
    // Factory kind 0, which differs from the class id 1536 that GetCLSID returns.
    m_nCLSID = EGTimeFunction_Ellipse;
}

GE_PARAM_LIST_IMPL(CGEllipseTimeFinction, CGBaseTimeFunction, s_EllipseTable);

bool CGEllipseTimeFinction::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // Both names share one float pointer and one type check; any other name goes up to the base.
    float* pField = Is(pszName, u"m_fA") ? &m_fA : Is(pszName, u"m_fB") ? &m_fB : nullptr;
    if (!pField)
        return CGBaseTimeFunction::SetParam(pszName, value);
    // A value of another type is refused and the field is left unchanged.
    if (value.m_nType != EGParamType_Float)
        return false;
    *pField = value.m_fValue;
    return true;
}

bool CGEllipseTimeFinction::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (Is(pszName, u"m_fA"))
        value.SetFloat(m_fA);
    else if (Is(pszName, u"m_fB"))
        value.SetFloat(m_fB);
    else
        return CGBaseTimeFunction::GetParam(pszName, value);
    return true;
}

CGVector3& CGEllipseTimeFinction::Evaluate(CGVector3& vOut, float t)
{
    vOut.Set(m_fA * GEMath_Cos(t), m_fB * GEMath_Sin(t), 0.0f);
    return vOut;
}

void CGEllipseTimeFinction::GetTimeRange(float& fStart, float& fEnd, float& fStep)
{
    constexpr float fPi = std::numbers::pi_v<float>;
    fStart = 0.0f;
    fEnd = 2.0f * fPi;
    // With A = 2 and B = 4: the step is 2 / (pi / 2) ≈ 1.27, so about five steps span 0 to 2 pi.
    fStep = std::min(m_fA, m_fB) / (fPi / 2.0f);
}

bool CGEllipseTimeFinction::Save(CGFile& file)
{
    // The base record goes first; the ellipse fields are then written only if the file is open.
    bool ok = CGBaseTimeFunction::Save(file);
    if (!file.IsOpen())
        return false;
    ok = GERecord_WriteInt(file, 1) && ok;
    ok = GERecord_WriteFloat(file, m_fA) && ok;
    return GERecord_WriteFloat(file, m_fB) && ok;
}

bool CGEllipseTimeFinction::Load(CGFile& file)
{
    if (!CGBaseTimeFunction::Load(file))
        return false;
    std::int32_t nVersion = 1;
    // The fields are read into locals, so a short record leaves A and B as they were.
    float fA = m_fA;
    float fB = m_fB;
    if (!GERecord_ReadInt(file, nVersion) || !GERecord_ReadFloat(file, fA) || !GERecord_ReadFloat(file, fB))
        return false;
    m_fA = fA;
    m_fB = fB;
    return true;
}

// ---- Factory ----

int GETimeFunction_GetClassCount()
{
    return 2;
}

int GETimeFunction_GetClassIDAt(int nIndex)
{
    // Indices 0 and 1 are the ellipse and spline kinds themselves; every other index gives none
    // (3).
    return nIndex == 0 || nIndex == 1 ? nIndex : EGTimeFunction_None;
}

LPCWSTR GETimeFunction_GetClassName(int nKind)
{
    switch (nKind)
    {
    case EGTimeFunction_Ellipse:
        return u"Ellipse";
    case EGTimeFunction_Spline:
        return u"Spline";
    default:
        return nullptr;
    }
}

CGTimeFunction* GETimeFunction_Create(int nKind)
{
    switch (nKind)
    {
    case EGTimeFunction_Ellipse:
        return new CGEllipseTimeFinction();
    case EGTimeFunction_Spline:
        return new CGSplineVectorFinction();
    default:
        return nullptr;
    }
}

CGTimeFunction* GETimeFunction_Load(CGFile& file)
{
    // GETimeFunction_Create turns the kind read from the file into the new object that reads the
    // rest of the record.
    return GERecord_LoadObject(file, &GETimeFunction_Create);
}

} // namespace GE20
