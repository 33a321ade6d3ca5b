/*
 * Drives a single float property: each delivery sends the rate m_fAlpha times the windowed base's
 * local time. The rate is the one float entry of a three-entry parameter table, and the kind block
 * stores it after a version int.
 */
#include "movie/MovieAlphaTimeController.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"

namespace GE20
{

namespace
{

// These values are the indices of s_Entries: the group begin is 0, so the rate's entry is 1.
// Reordering the table means moving these too.
enum EEntry
{
    EEntry_Group,
    EEntry_Alpha,
};

const SEditParamEntry s_Entries[] = {
    {u"Alpha time Controller alpha*time", EGParamType_GroupBegin, nullptr},
    {u"m_fAlpha", EGParamType_Float, u"Alpha"},
    {u"__Alpha time Controller alpha*time", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

} // namespace

CGMovieAlphaTimeController::CGMovieAlphaTimeController()
    : CGMovieWindowedController(EGMovieCtrlKind_AlphaTime, u"FloatAlphaTime_ctrl_")
{
}

int CGMovieAlphaTimeController::GetCLSID()
{
    return EGMovieCLSID_AlphaTimeController;
}

void CGMovieAlphaTimeController::CleanUp()
{
    m_fAlpha = 1.0f;
}

bool CGMovieAlphaTimeController::AcceptsParamType(int nType)
{
    return nType == EGParamType_Float;
}

bool CGMovieAlphaTimeController::IsControllableParam(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EEntry_Alpha;
}

void CGMovieAlphaTimeController::DeliverValue()
{
    // Example: a rate of 0.5 at a local time of 2 delivers 1.0.
    DeliverFloat(m_fAlpha * m_fLocalTime);
}

bool CGMovieAlphaTimeController::SaveKindBlock(CGFile& file)
{
    const bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    // The float is written even when the version write failed, because the write comes before "&&
    // ok"; the result is false if either write failed.
    return GERecord_WriteFloat(file, m_fAlpha) && ok;
}

bool CGMovieAlphaTimeController::LoadKindBlock(CGFile& file)
{
    std::int32_t nVersion = 0;
    // The version is read but not compared. If that read fails, the float read is skipped.
    return GERecord_ReadInt(file, nVersion) && GERecord_ReadFloat(file, m_fAlpha);
}

GE_PARAM_LIST_IMPL(CGMovieAlphaTimeController, CGMovieWindowedController, s_Table);

bool CGMovieAlphaTimeController::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (s_Table.IndexOf(pszName) == EEntry_Alpha)
        return GEMovieParam_SetFloat(value, m_fAlpha);
    return CGMovieWindowedController::SetParam(pszName, value);
}

bool CGMovieAlphaTimeController::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // Every name except the rate goes to the base, the group markers included.
    if (s_Table.IndexOf(pszName) != EEntry_Alpha)
        return CGMovieWindowedController::GetParam(pszName, value);
    value.SetFloat(m_fAlpha);
    return true;
}

} // namespace GE20
