/*
 * Moves a 3-D point along the straight line between two stored positions over the controller's
 * timing window and delivers each point to the bound targets. The record holds a version and six
 * floats.
 */
#include "movie/MovieLinePathController.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"

namespace GE20
{

namespace
{

// Row indices of s_Entries, compared with s_Table.IndexOf in SetParam and GetParam, so both keep
// the same order.
enum EEntry
{
    EEntry_Group,
    EEntry_StartPos,
    EEntry_EndPos,
};

const SEditParamEntry s_Entries[] = {
    {u"Line Path Controller", EGParamType_GroupBegin, nullptr},
    {u"m_vStartPos", EGParamType_Vector3, u"Start Position"},
    {u"m_vEndPos", EGParamType_Vector3, u"End Position"},
    {u"__Line Path Controller", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

float Lerp(float a, float b, float f)
{
    return a + f * (b - a);
}

} // namespace

CGMovieLinePathController::CGMovieLinePathController()
    : CGMovieParamController(EGMovieCtrlKind_LinePath, u"Vector_ctrl_")
{
}

int CGMovieLinePathController::GetCLSID()
{
    return EGMovieCLSID_LinePathController;
}

bool CGMovieLinePathController::Tick(int nStamp, float fDeltaTime)
{
    if (!CGControlable::Tick(nStamp, fDeltaTime))
        return false;
    // Checked before AdvanceTime, so a zero action time leaves the clock still and never reaches
    // the division in GetWindowFraction.
    if (m_fActionTime == 0.0f)
        return false;
    AdvanceTime(fDeltaTime);
    float f = 0.0f;
    if (!GetWindowFraction(f))
        return true;
    // Start (0,0,0), end (10,20,0), delay 1, action time 2: clock 2 gives fraction 0.5 and the
    // point (5,10,0); from clock 3 on, the end position is delivered.
    m_vPosition.Set(Lerp(m_vStartPos.x, m_vEndPos.x, f), Lerp(m_vStartPos.y, m_vEndPos.y, f),
                    Lerp(m_vStartPos.z, m_vEndPos.z, f));
    DeliverVector(m_vPosition);
    return true;
}

void CGMovieLinePathController::ResetControl()
{
    CGControlable::ResetControl();
    // m_vPosition keeps the last ticked point; only the targets get the start position.
    DeliverVector(m_vStartPos);
}

bool CGMovieLinePathController::AcceptsParamType(int nType)
{
    return nType == EGParamType_Vector3;
}

bool CGMovieLinePathController::SaveKindBlock(CGFile& file)
{
    // Each write runs before the ok test, so all six floats are written even after a failure.
    bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    for (float f : {m_vStartPos.x, m_vStartPos.y, m_vStartPos.z, m_vEndPos.x, m_vEndPos.y, m_vEndPos.z})
        ok = GERecord_WriteFloat(file, f) && ok;
    return ok;
}

bool CGMovieLinePathController::LoadKindBlock(CGFile& file)
{
    std::int32_t nVersion = 0;
    // Stops at the first failed read, leaving the later components as they were.
    return GERecord_ReadInt(file, nVersion) && GERecord_ReadFloat(file, m_vStartPos.x) &&
           GERecord_ReadFloat(file, m_vStartPos.y) && GERecord_ReadFloat(file, m_vStartPos.z) &&
           GERecord_ReadFloat(file, m_vEndPos.x) && GERecord_ReadFloat(file, m_vEndPos.y) &&
           GERecord_ReadFloat(file, m_vEndPos.z);
}

GE_PARAM_LIST_IMPL(CGMovieLinePathController, CGMovieParamController, s_Table);

bool CGMovieLinePathController::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_StartPos:
        return GEMovieParam_SetVector3(value, m_vStartPos);
    case EEntry_EndPos:
        return GEMovieParam_SetVector3(value, m_vEndPos);
    default:
        return CGMovieParamController::SetParam(pszName, value);
    }
}

bool CGMovieLinePathController::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_StartPos:
        value.SetVector3(m_vStartPos);
        return true;
    case EEntry_EndPos:
        value.SetVector3(m_vEndPos);
        return true;
    default:
        return CGMovieParamController::GetParam(pszName, value);
    }
}

} // namespace GE20
