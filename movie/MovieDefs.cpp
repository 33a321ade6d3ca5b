/*
 * Holds the command name and value tables and the checked transfers from a property value into a
 * member. Each setter copies only when the value's type code matches and otherwise leaves the
 * member unchanged.
 */
#include "movie/MovieDefs.h"

namespace GE20
{

// Both tables run in command order with Cmd_Play first, so entry i belongs to command Cmd_Play +
// i.
const LPCWSTR g_szMovieCmdNames[GEMOVIE_CMD_COUNT] = {u"Cmd_Play",    u"Cmd_Stop",    u"Cmd_Pause",
                                                      u"Cmd_Reverse", u"Cmd_Forward", u"Cmd_Reset"};
const int g_nMovieCmdValues[GEMOVIE_CMD_COUNT] = {Cmd_Play,    Cmd_Stop,    Cmd_Pause,
                                                  Cmd_Reverse, Cmd_Forward, Cmd_Reset};

LPCWSTR GEMovie_GetCmdName(int nCmd)
{
    // Commands start at 1, so the index is offset: Cmd_Pause (3) reads entry 2, "Cmd_Pause", while
    // 0 or 7 give null.
    return nCmd >= Cmd_Play && nCmd <= Cmd_Reset ? g_szMovieCmdNames[nCmd - Cmd_Play] : nullptr;
}

bool GEMovieParam_SetFloat(const CEditParamValue& value, float& fMember)
{
    if (value.m_nType != EGParamType_Float)
        return false;
    fMember = value.m_fValue;
    return true;
}

bool GEMovieParam_SetInt(const CEditParamValue& value, int& nMember)
{
    if (value.m_nType != EGParamType_Int)
        return false;
    nMember = value.m_nValue;
    return true;
}

bool GEMovieParam_SetBool(const CEditParamValue& value, bool& blMember)
{
    if (value.m_nType != EGParamType_Bool)
        return false;
    blMember = value.m_blValue;
    return true;
}

bool GEMovieParam_SetVector3(const CEditParamValue& value, CGVector3& vMember)
{
    if (value.m_nType != EGParamType_Vector3)
        return false;
    vMember = value.m_vVector3;
    return true;
}

bool GEMovieParam_SetString(const CEditParamValue& value, CGString& strMember)
{
    if (value.m_nType != EGParamType_String)
        return false;
    strMember.Assign(value.GetString());
    return true;
}

bool GEMovieParam_SetAngle(const CEditParamValue& value, float& fRadians)
{
    if (value.m_nType != EGParamType_Float)
        return false;
    // The property table shows degrees, so 90 becomes about 1.5708 radians.
    fRadians = value.m_fValue * GEMOVIE_DEG_TO_RAD;
    return true;
}

} // namespace GE20
