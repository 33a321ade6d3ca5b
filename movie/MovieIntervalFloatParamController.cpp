/*
 * Drives a float in a straight line from m_fStartValue to m_fEndValue across the base controller's
 * timing window. It delivers the interpolated value on each new tick and the start value on reset.
 * The two ends are its only properties and its whole kind block; everything else goes to
 * CGMovieParamController.
 */
#include "movie/MovieIntervalFloatParamController.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"

namespace GE20
{

namespace
{

enum EEntry
{
    EEntry_Group,
    EEntry_StartValue,
    EEntry_EndValue,
};

const SEditParamEntry s_Entries[] = {
    {u"Interval Float Controller", EGParamType_GroupBegin, nullptr},
    {u"m_fStartValue", EGParamType_Float, u"Start Value"},
    {u"m_fEndValue", EGParamType_Float, u"End Value"},
    {u"__Interval Float Controller", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

} // namespace

CGMovieIntervalFloatParamController::CGMovieIntervalFloatParamController()
    : CGMovieParamController(EGMovieCtrlKind_IntervalFloat, u"Float_ctrl_")
{
}

int CGMovieIntervalFloatParamController::GetCLSID()
{
    return EGMovieCLSID_IntervalFloatController;
}

bool CGMovieIntervalFloatParamController::Tick(int nStamp, float fDeltaTime)
{
    // The base Tick turns away a repeated stamp, so a frame's value is delivered once.
    if (!CGControlable::Tick(nStamp, fDeltaTime))
        return false;
    if (m_fActionTime == 0.0f)
        return true;
    AdvanceTime(fDeltaTime);
    float f = 0.0f;
    // Before the start delay there is no fraction and nothing is delivered.
    if (!GetWindowFraction(f))
        return true;
    // Start 10, end 20 and a fraction of 0.25 give (20 - 10) x 0.25 + 10 = 12.5.
    m_fValue = (m_fEndValue - m_fStartValue) * f + m_fStartValue;
    DeliverFloat(m_fValue);
    return true;
}

void CGMovieIntervalFloatParamController::ResetControl()
{
    CGControlable::ResetControl();
    // Delivering the start value at once puts bound properties at the beginning of the interval
    // before any tick runs.
    DeliverFloat(m_fStartValue);
}

bool CGMovieIntervalFloatParamController::AcceptsParamType(int nType)
{
    return nType == EGParamType_Float;
}

bool CGMovieIntervalFloatParamController::SaveKindBlock(CGFile& file)
{
    // All three writes run even after a failure, and the result is false if any of them failed.
    bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    ok = GERecord_WriteFloat(file, m_fStartValue) && ok;
    return GERecord_WriteFloat(file, m_fEndValue) && ok;
}

bool CGMovieIntervalFloatParamController::LoadKindBlock(CGFile& file)
{
    std::int32_t nVersion = 0;
    // Reading stops at the first failure, so a short record can leave the start value read and the
    // end value unchanged.
    return GERecord_ReadInt(file, nVersion) && GERecord_ReadFloat(file, m_fStartValue) &&
           GERecord_ReadFloat(file, m_fEndValue);
}

GE_PARAM_LIST_IMPL(CGMovieIntervalFloatParamController, CGMovieParamController, s_Table);

bool CGMovieIntervalFloatParamController::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_StartValue:
        return GEMovieParam_SetFloat(value, m_fStartValue);
    case EEntry_EndValue:
        return GEMovieParam_SetFloat(value, m_fEndValue);
    default:
        return CGMovieParamController::SetParam(pszName, value);
    }
}

bool CGMovieIntervalFloatParamController::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_StartValue:
        value.SetFloat(m_fStartValue);
        return true;
    case EEntry_EndValue:
        value.SetFloat(m_fEndValue);
        return true;
    default:
        return CGMovieParamController::GetParam(pszName, value);
    }
}

} // namespace GE20
