/*
 * Moves a 3-D point along a chain of keys, each CGMVSplineKey carrying a key time and a point that
 * can be edited as properties and are saved as the time followed by the point. The controller
 * creates, saves, loads and copies these keys for the key-spline base class. The base class
 * chooses the segment and fraction and calls DeliverSegment, which blends that segment's points
 * with the Bezier of the spline type. DeliverStart hands on the first key's point. Both pass their
 * result on through DeliverVector.
 */
#include "movie/MovieVectorSplineController.h"

#include "core/GBezier.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"

namespace GE20
{

namespace
{

// The base key's time entry is at index 0 and the point at index 1, which is what IsPoint tests
// for.
const SEditParamEntry s_KeyEntries[] = {
    CGMovieKey::KEY_TIME_ENTRY,
    {u"m_vPos", EGParamType_Vector3, u"Key point"},
};
const CEditParamTable s_KeyTable(s_KeyEntries);

constexpr auto s_Entries =
    CGMovieKeySplineController::MakeEntries(u"Vector Spline Controller", u"__Vector Spline Controller");
const CEditParamTable s_Table(s_Entries);

bool IsPoint(LPCWSTR pszName)
{
    return s_KeyTable.IndexOf(pszName) == 1;
}

} // namespace

// ---- Key ---------------------------------------------------------------------------------------------

int CGMVSplineKey::GetCLSID()
{
    return EGMovieCLSID_VectorSplineKey;
}

LPCWSTR CGMVSplineKey::GetCaption()
{
    // The caption is rebuilt from scratch into the key's own string on every call.
    m_strCaption.Assign(u" ");
    GEMovieKey_AppendVector(m_strCaption, m_vPos);
    m_strCaption.Append(u" - ");
    GEMovieKey_AppendNumber(m_strCaption, m_fKeyTime);
    m_strCaption.Append(u" sec");
    return m_strCaption.GetText();
}

CGMVSplineKey* CGMVSplineKey::Clone()
{
    // Only the start, the key time and the point are copied into the fresh key.
    auto* pClone = new CGMVSplineKey();
    pClone->m_fStart = m_fStart;
    pClone->m_fKeyTime = m_fKeyTime;
    pClone->m_vPos = m_vPos;
    return pClone;
}

GE_PARAM_LIST_IMPL(CGMVSplineKey, CGMovieSplineKey, s_KeyTable);

bool CGMVSplineKey::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // The point accepts only what GEMovieParam_SetVector3 accepts; every other name, the key time
    // among them, goes to the base key.
    return IsPoint(pszName) ? GEMovieParam_SetVector3(value, m_vPos)
                            : CGMovieSplineKey::SetParam(pszName, value);
}

bool CGMVSplineKey::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (!IsPoint(pszName))
        return CGMovieSplineKey::GetParam(pszName, value);
    value.SetVector3(m_vPos);
    return true;
}

// ---- Controller ----------------------------------------------------------------------------------------

CGMovieVectorSplineController::CGMovieVectorSplineController()
    : CGMovieKeySplineController(EGMovieCtrlKind_VectorSpline, u"VectorSpline_ctrl_", s_Table, false)
{
}

int CGMovieVectorSplineController::GetCLSID()
{
    return EGMovieCLSID_VectorSplineController;
}

int CGMovieVectorSplineController::GetKeyCLSID()
{
    return EGMovieCLSID_VectorSplineKey;
}

bool CGMovieVectorSplineController::AcceptsParamType(int nType)
{
    return nType == EGParamType_Vector3;
}

bool CGMovieVectorSplineController::SaveKey(CGFile& file, CGMovieKey& key)
{
    // The point is written even when the time's write failed, so the record keeps its 16 bytes (4
    // for the time, 3 x 4 for the point).
    const bool ok = GERecord_WriteFloat(file, key.m_fKeyTime);
    return GERecord_WriteValue(file, static_cast<CGMVSplineKey&>(key).m_vPos) && ok;
}

bool CGMovieVectorSplineController::LoadKey(CGFile& file, CGMovieKey& key)
{
    // Stops at the first failed read.
    return GERecord_ReadFloat(file, key.m_fKeyTime) &&
           GERecord_ReadValue(file, static_cast<CGMVSplineKey&>(key).m_vPos);
}

void CGMovieVectorSplineController::CopyKeyFrom(CGMovieKey& key, CEditParams& source)
{
    // The source is taken to be a CGMVSplineKey; only its key time and point are copied.
    const auto& from = static_cast<CGMVSplineKey&>(source);
    key.m_fKeyTime = from.m_fKeyTime;
    static_cast<CGMVSplineKey&>(key).m_vPos = from.m_vPos;
}

void CGMovieVectorSplineController::InitAddedKey(CGMovieKey& key)
{
    CEditParamValue value;
    // Without a bound value the new key keeps its default point.
    if (GetBoundValue(EGParamType_Vector3, value))
        static_cast<CGMVSplineKey&>(key).m_vPos = value.m_vVector3;
}

void CGMovieVectorSplineController::DeliverSegment(int nFirst, float fFraction)
{
    CGVector3 v;
    // The segment starts at key nFirst, and a spline of degree n reads n + 1 keys from there; for
    // example, a cubic segment starting at key 3 blends the points of keys 3 to 6 at fFraction.
    // Any other type leaves v default-constructed and delivers that.
    switch (m_nSplineType)
    {
    case EGMovieSplineType_Linear:
        GEMath_Bezier1Vec3(v, PointOf(nFirst), PointOf(nFirst + 1), fFraction);
        break;
    case EGMovieSplineType_Quadratic:
        GEMath_Bezier2Vec3(v, PointOf(nFirst), PointOf(nFirst + 1), PointOf(nFirst + 2), fFraction);
        break;
    case EGMovieSplineType_Cubic:
        GEMath_Bezier3Vec3(v, PointOf(nFirst), PointOf(nFirst + 1), PointOf(nFirst + 2), PointOf(nFirst + 3),
                           fFraction);
        break;
    case EGMovieSplineType_Quartic:
        GEMath_Bezier4Vec3(v, PointOf(nFirst), PointOf(nFirst + 1), PointOf(nFirst + 2), PointOf(nFirst + 3),
                           PointOf(nFirst + 4), fFraction);
        break;
    default:
        break;
    }
    DeliverVector(v);
}

void CGMovieVectorSplineController::DeliverStart()
{
    // With no keys the start is a default-constructed vector.
    DeliverVector(GetKeyCount() > 0 ? PointOf(0) : CGVector3());
}

} // namespace GE20
