/*
 * Gives the key-spline base class a float key type. The base keeps and times the keys, while this
 * file supplies the key's record, copy and caption and the blending of key values within the
 * current segment. ValueOf reads a key's value by index and hands it to the Bezier helpers as a
 * pointer.
 */
#include "movie/MovieFloatSplineController.h"

#include "core/GBezier.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_KeyEntries[] = {
    CGMovieKey::KEY_TIME_ENTRY,
    {u"m_fValue", EGParamType_Float, u"Key point"},
};
const CEditParamTable s_KeyTable(s_KeyEntries);

constexpr auto s_Entries =
    CGMovieKeySplineController::MakeEntries(u"Float Spline Controller", u"__Float Spline Controller");
const CEditParamTable s_Table(s_Entries);

// Row 1 of s_KeyTable is m_fValue, after the shared key-time row.
bool IsValue(LPCWSTR pszName)
{
    return s_KeyTable.IndexOf(pszName) == 1;
}

} // namespace

// ---- Key ---------------------------------------------------------------------------------------------

int CGMFSplineKey::GetCLSID()
{
    return EGMovieCLSID_FloatSplineKey;
}

LPCWSTR CGMFSplineKey::GetCaption()
{
    // The caption is rebuilt into the member on each call, so the returned text is only good until
    // the next call.
    m_strCaption.Assign(u" ( ");
    GEMovieKey_AppendNumber(m_strCaption, m_fValue);
    m_strCaption.Append(u" ) - ");
    GEMovieKey_AppendNumber(m_strCaption, m_fKeyTime);
    m_strCaption.Append(u" sec");
    return m_strCaption.GetText();
}

CGMFSplineKey* CGMFSplineKey::Clone()
{
    // The caption is not copied; the clone builds its own on GetCaption.
    auto* pClone = new CGMFSplineKey();
    pClone->m_fStart = m_fStart;
    pClone->m_fKeyTime = m_fKeyTime;
    pClone->m_fValue = m_fValue;
    return pClone;
}

GE_PARAM_LIST_IMPL(CGMFSplineKey, CGMovieSplineKey, s_KeyTable);

bool CGMFSplineKey::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    return IsValue(pszName) ? GEMovieParam_SetFloat(value, m_fValue)
                            : CGMovieSplineKey::SetParam(pszName, value);
}

bool CGMFSplineKey::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (!IsValue(pszName))
        return CGMovieSplineKey::GetParam(pszName, value);
    value.SetFloat(m_fValue);
    return true;
}

// ---- Controller ----------------------------------------------------------------------------------------

CGMovieFloatSplineController::CGMovieFloatSplineController()
    : CGMovieKeySplineController(EGMovieCtrlKind_FloatSpline, u"FloatSpline_ctrl_", s_Table, false)
{
}

int CGMovieFloatSplineController::GetCLSID()
{
    return EGMovieCLSID_FloatSplineController;
}

int CGMovieFloatSplineController::GetKeyCLSID()
{
    return EGMovieCLSID_FloatSplineKey;
}

bool CGMovieFloatSplineController::AcceptsParamType(int nType)
{
    return nType == EGParamType_Float;
}

bool CGMovieFloatSplineController::SaveKey(CGFile& file, CGMovieKey& key)
{
    // Both floats are written even if the first write fails, which gives the 8 bytes
    // GetKeyRecordBytes declares.
    const bool ok = GERecord_WriteFloat(file, key.m_fKeyTime);
    return GERecord_WriteFloat(file, static_cast<CGMFSplineKey&>(key).m_fValue) && ok;
}

bool CGMovieFloatSplineController::LoadKey(CGFile& file, CGMovieKey& key)
{
    return GERecord_ReadFloat(file, key.m_fKeyTime) &&
           GERecord_ReadFloat(file, static_cast<CGMFSplineKey&>(key).m_fValue);
}

void CGMovieFloatSplineController::CopyKeyFrom(CGMovieKey& key, CEditParams& source)
{
    // The source must be a CGMFSplineKey, because the cast is unchecked.
    const auto& from = static_cast<CGMFSplineKey&>(source);
    key.m_fKeyTime = from.m_fKeyTime;
    static_cast<CGMFSplineKey&>(key).m_fValue = from.m_fValue;
}

void CGMovieFloatSplineController::InitAddedKey(CGMovieKey& key)
{
    CEditParamValue value;
    // With no bound float to read, the key keeps the value it already held.
    if (GetBoundValue(EGParamType_Float, value))
        static_cast<CGMFSplineKey&>(key).m_fValue = value.m_fValue;
}

void CGMovieFloatSplineController::DeliverSegment(int nFirst, float fFraction)
{
    float f = 0.0f;
    switch (m_nSplineType)
    {
    case EGMovieSplineType_Linear:
        // Linear blends the first key with the next: values 2 and 6 at fraction 0.25 give 2 x 0.75
        // + 6 x 0.25 = 3.
        f = *ValueOf(nFirst) * (1.0f - fFraction) + *ValueOf(nFirst + 1) * fFraction;
        break;
    case EGMovieSplineType_Quadratic:
        // Each higher type reads one more key from nFirst (quadratic three, cubic four, quartic
        // five), so nFirst plus the degree must name a key.
        f = GEMath_Bezier2Float(ValueOf(nFirst), ValueOf(nFirst + 1), ValueOf(nFirst + 2), fFraction);
        break;
    case EGMovieSplineType_Cubic:
        f = GEMath_Bezier3Float(ValueOf(nFirst), ValueOf(nFirst + 1), ValueOf(nFirst + 2),
                                ValueOf(nFirst + 3), fFraction);
        break;
    case EGMovieSplineType_Quartic:
        f = GEMath_Bezier4Float(ValueOf(nFirst), ValueOf(nFirst + 1), ValueOf(nFirst + 2),
                                ValueOf(nFirst + 3), ValueOf(nFirst + 4), fFraction);
        break;
    default:
        // Any other spline type delivers 0.
        break;
    }
    DeliverFloat(f);
}

void CGMovieFloatSplineController::DeliverStart()
{
    // With no keys the start value is 0, since ValueOf(0) would have no key to read.
    DeliverFloat(GetKeyCount() > 0 ? *ValueOf(0) : 0.0f);
}

} // namespace GE20
