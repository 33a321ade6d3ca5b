/*
 * Animates a camera along a chain of keys, each CGMVPSplineKey holding a whole CGMovieViewport.
 * For each segment the base class picks, DeliverSegment gathers the centre, angle, aspect and
 * width of the segment's keys. It blends each of them separately with the Bezier of the spline
 * type into the controller's own work camera, which DeliverThroughSetters then hands to the bound
 * properties. DeliverStart instead copies the first key's camera into the work camera before
 * delivering it. A key record is the key time followed by the camera's own record.
 */
#include "movie/MovieViewportController.h"

#include "core/GBezier.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"
#include "movie/MovieViewport.h"

namespace GE20
{

namespace
{

// The camera row is an object property: GetParam hands out the key's camera and SetParam refuses
// the row.
const SEditParamEntry s_KeyEntries[] = {
    CGMovieKey::KEY_TIME_ENTRY,
    {u"m_pVP", EGParamType_Object, u"Viewport"},
};
const CEditParamTable s_KeyTable(s_KeyEntries);

constexpr auto s_Entries =
    CGMovieKeySplineController::MakeEntries(u"Viewport Controller", u"__Viewport Controller");
const CEditParamTable s_Table(s_Entries);

bool IsCamera(LPCWSTR pszName)
{
    return s_KeyTable.IndexOf(pszName) == 1;
}

// The camera values of the keys of one segment, each as a list of the segment's points.
struct SSegmentPoints
{
    // Five points are enough for the largest segment, a quartic one.
    static constexpr int MAX_POINTS = 5;
    CGVector3 vCenter[MAX_POINTS];
    float fAngle[MAX_POINTS] = {};
    float fAspect[MAX_POINTS] = {};
    float fWidth[MAX_POINTS] = {};
};

float Bezier(int nSplineType, const float* p, float t)
{
    switch (nSplineType)
    {
    case EGMovieSplineType_Quadratic:
        return GEMath_Bezier2Float(p[0], p[1], p[2], t);
    case EGMovieSplineType_Cubic:
        return GEMath_Bezier3Float(p[0], p[1], p[2], p[3], t);
    case EGMovieSplineType_Quartic:
        return GEMath_Bezier4Float(p[0], p[1], p[2], p[3], p[4], t);
    default:
        // The default case, linear included, mixes the first two points; for example, points 2 and
        // 6 at t 0.25 give 3.
        return p[1] * t + p[0] * (1.0f - t);
    }
}

void Bezier(int nSplineType, const CGVector3* p, float t, CGVector3& out)
{
    switch (nSplineType)
    {
    case EGMovieSplineType_Quadratic:
        GEMath_Bezier2Vec3(out, p[0], p[1], p[2], t);
        break;
    case EGMovieSplineType_Cubic:
        GEMath_Bezier3Vec3(out, p[0], p[1], p[2], p[3], t);
        break;
    case EGMovieSplineType_Quartic:
        GEMath_Bezier4Vec3(out, p[0], p[1], p[2], p[3], p[4], t);
        break;
    default:
        GEMath_Bezier1Vec3(out, p[0], p[1], t);
        break;
    }
}

} // namespace

// ---- Key ---------------------------------------------------------------------------------------------

CGMVPSplineKey::CGMVPSplineKey() : m_pVP(new CGMovieViewport()) {}

CGMVPSplineKey::~CGMVPSplineKey()
{
    GERef_Reset(m_pVP);
}

// Leaves the key without a camera, which is why the caption, clone, save, load and copy code all
// test m_pVP.
void CGMVPSplineKey::CleanUp()
{
    GERef_Reset(m_pVP);
}

int CGMVPSplineKey::GetCLSID()
{
    return EGMovieCLSID_ViewportKey;
}

LPCWSTR CGMVPSplineKey::GetCaption()
{
    m_strCaption.Assign(u" ");
    // Without a camera the caption carries only the time.
    if (m_pVP)
    {
        GEMovieKey_AppendVector(m_strCaption, m_pVP->m_vCenterPoint);
        m_strCaption.AppendChar(u' ');
        GEMovieKey_AppendNumber(m_strCaption, m_pVP->m_fWidth);
    }
    m_strCaption.Append(u" - ");
    GEMovieKey_AppendNumber(m_strCaption, m_fKeyTime);
    m_strCaption.Append(u" sec");
    return m_strCaption.GetText();
}

CGMVPSplineKey* CGMVPSplineKey::Clone()
{
    // The clone gets its own camera from the constructor, and only the camera values are copied
    // into it, so its id and frame keep their defaults; a source without a camera leaves the clone
    // with a default camera.
    auto* pClone = new CGMVPSplineKey();
    pClone->m_fStart = m_fStart;
    pClone->m_fKeyTime = m_fKeyTime;
    if (m_pVP)
        pClone->m_pVP->CopyCamera(*m_pVP);
    return pClone;
}

GE_PARAM_LIST_IMPL(CGMVPSplineKey, CGMovieSplineKey, s_KeyTable);

bool CGMVPSplineKey::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // The camera object itself cannot be replaced through this row.
    return IsCamera(pszName) ? false : CGMovieSplineKey::SetParam(pszName, value);
}

bool CGMVPSplineKey::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (!IsCamera(pszName))
        return CGMovieSplineKey::GetParam(pszName, value);
    value.SetObject(m_pVP);
    return true;
}

// ---- Controller ----------------------------------------------------------------------------------------

CGMovieViewportController::CGMovieViewportController()
    : CGMovieKeySplineController(EGMovieCtrlKind_Viewport, u"Viewport_ctrl_", s_Table, true),
      m_pWorkViewport(new CGMovieViewport())
{
}

CGMovieViewportController::~CGMovieViewportController()
{
    GERef_Reset(m_pWorkViewport);
}

int CGMovieViewportController::GetCLSID()
{
    return EGMovieCLSID_ViewportController;
}

int CGMovieViewportController::GetKeyCLSID()
{
    return EGMovieCLSID_ViewportKey;
}

int CGMovieViewportController::GetKeyRecordBytes()
{
    // 4 bytes of key time plus the shortest camera record.
    return 4 + CGMovieViewport::MIN_RECORD_BYTES;
}

void CGMovieViewportController::CleanUp()
{
    CGMovieKeySplineController::CleanUp();
    // Leaves the controller without a work camera, so both deliver methods return at once
    // afterwards.
    GERef_Reset(m_pWorkViewport);
}

bool CGMovieViewportController::AcceptsParamType(int nType)
{
    return nType == EGParamType_ObjectLink;
}

bool CGMovieViewportController::SaveKey(CGFile& file, CGMovieKey& key)
{
    CGMovieViewport* pCamera = static_cast<CGMVPSplineKey&>(key).m_pVP;
    // The time is written first, and the camera is written whether or not that write succeeded.
    const bool ok = GERecord_WriteFloat(file, key.m_fKeyTime);
    if (pCamera)
        return pCamera->Save(file) && ok;
    // A key cleaned up has no camera: it is stored with the camera defaults.
    CGMovieViewport defaults;
    return defaults.Save(file) && ok;
}

bool CGMovieViewportController::LoadKey(CGFile& file, CGMovieKey& key)
{
    CGMovieViewport* pCamera = static_cast<CGMVPSplineKey&>(key).m_pVP;
    // A key without a camera fails the load after its time has been read.
    return GERecord_ReadFloat(file, key.m_fKeyTime) && pCamera && pCamera->Load(file);
}

void CGMovieViewportController::CopyKeyFrom(CGMovieKey& key, CEditParams& source)
{
    const auto& from = static_cast<CGMVPSplineKey&>(source);
    auto& to = static_cast<CGMVPSplineKey&>(key);
    to.m_fKeyTime = from.m_fKeyTime;
    // Only the camera values are copied, and only when both keys have a camera.
    if (to.m_pVP && from.m_pVP)
        to.m_pVP->CopyCamera(*from.m_pVP);
}

void CGMovieViewportController::DeliverSegment(int nFirst, float fFraction)
{
    if (!m_pWorkViewport)
        return;
    // An out-of-range spline type gives no points, so no key is read and the work camera keeps its
    // values. Otherwise the keys from nFirst on are read, as many as the type has points per
    // segment.
    const int nPoints = m_nSplineType >= EGMovieSplineType_Linear && m_nSplineType < EGMovieSplineType_Count
                            ? GEMovieSpline_PointsPerSegment(m_nSplineType)
                            : 0;
    SSegmentPoints points;
    for (int k = 0; k < nPoints; ++k)
    {
        const CGMovieViewport* pCamera = static_cast<CGMVPSplineKey*>(PeekKey(nFirst + k))->m_pVP;
        // A key without a camera abandons the segment, and nothing is delivered.
        if (!pCamera)
            return;
        points.vCenter[k] = pCamera->m_vCenterPoint;
        points.fAngle[k] = pCamera->m_fAngleZ;
        points.fAspect[k] = pCamera->m_fAspectRatio;
        points.fWidth[k] = pCamera->m_fWidth;
    }
    // Another type leaves the work camera as it was.
    if (nPoints > 0)
    {
        // Each camera value is blended on its own: the angle as a plain number, and the width and
        // the aspect each independently.
        m_pWorkViewport->m_fAngleZ = Bezier(m_nSplineType, points.fAngle, fFraction);
        m_pWorkViewport->m_fAspectRatio = Bezier(m_nSplineType, points.fAspect, fFraction);
        m_pWorkViewport->m_fWidth = Bezier(m_nSplineType, points.fWidth, fFraction);
        Bezier(m_nSplineType, points.vCenter, fFraction, m_pWorkViewport->m_vCenterPoint);
    }
    DeliverWorkViewport();
}

void CGMovieViewportController::DeliverStart()
{
    if (!m_pWorkViewport)
        return;
    const CGMVPSplineKey* pFirst = static_cast<CGMVPSplineKey*>(PeekKey(0));
    // With no first key, or no camera on it, the work camera keeps its last values and is
    // delivered as it is.
    if (pFirst && pFirst->m_pVP)
        m_pWorkViewport->CopyCamera(*pFirst->m_pVP);
    DeliverWorkViewport();
}

void CGMovieViewportController::DeliverWorkViewport()
{
    // The same work camera object is delivered each time, and the next segment or start overwrites
    // its values.
    DeliverThroughSetters(m_pWorkViewport);
}

} // namespace GE20
