/*
 * Runs timed command keys: each CGMPSAnimKey exposes its time and an enum command through a small
 * parameter table. The controller's Tick compares the clock, shifted by the start delay, with each
 * key in list order, arming or firing it. Seek re-arms keys, and after a load the action time is
 * recomputed from the keys.
 */
#include "movie/MoviePSAnimController.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"

namespace GE20
{

namespace
{

// IsCmd takes row 1 as the command, so the key-time entry must stay at row 0.
const SEditParamEntry s_KeyEntries[] = {
    CGMovieKey::KEY_TIME_ENTRY,
    {u"m_nCmd", EGParamType_Enum, u"Command"},
};
const CEditParamTable s_KeyTable(s_KeyEntries);

const SEditParamEntry s_Entries[] = {
    {u"PSAnim Controller", EGParamType_GroupBegin, nullptr},
    {u"m_arrPoints", EGParamType_Array, u"Key-points"},
    {u"__PSAnim Spline Controller", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

bool IsCmd(LPCWSTR pszName)
{
    return s_KeyTable.IndexOf(pszName) == 1;
}

} // namespace

// ---- Key ---------------------------------------------------------------------------------------------

CGMPSAnimKey::CGMPSAnimKey() : m_nCmd(Cmd_Play) {}

int CGMPSAnimKey::GetCLSID()
{
    return EGMovieCLSID_PSAnimKey;
}

// Rebuilt in m_strCaption on each call, so the returned text changes at the next call.
LPCWSTR CGMPSAnimKey::GetCaption()
{
    m_strCaption.Clear();
    GEMovieKey_AppendNumber(m_strCaption, m_fKeyTime);
    m_strCaption.Append(u" sec ");
    m_strCaption.Append(GEMovie_GetCmdName(m_nCmd));
    return m_strCaption.GetText();
}

GE_PARAM_LIST_IMPL(CGMPSAnimKey, CGMovieKey, s_KeyTable);

bool CGMPSAnimKey::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    return IsCmd(pszName) ? GEMovieParam_SetInt(value, m_nCmd) : CGMovieKey::SetParam(pszName, value);
}

bool CGMPSAnimKey::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (!IsCmd(pszName))
        return CGMovieKey::GetParam(pszName, value);
    value.SetInt(m_nCmd);
    return true;
}

// The enum queries answer only for the command; other names go to CGMovieKey.
int CGMPSAnimKey::GetEnumCount(LPCWSTR pszName)
{
    return IsCmd(pszName) ? GEMOVIE_CMD_COUNT : CGMovieKey::GetEnumCount(pszName);
}

int CGMPSAnimKey::GetEnumValueType(LPCWSTR pszName)
{
    return IsCmd(pszName) ? EGParamType_Int : CGMovieKey::GetEnumValueType(pszName);
}

const LPCWSTR* CGMPSAnimKey::GetEnumNames(LPCWSTR pszName)
{
    return IsCmd(pszName) ? g_szMovieCmdNames : CGMovieKey::GetEnumNames(pszName);
}

const int* CGMPSAnimKey::GetEnumValues(LPCWSTR pszName)
{
    return IsCmd(pszName) ? g_nMovieCmdValues : CGMovieKey::GetEnumValues(pszName);
}

// ---- Controller ----------------------------------------------------------------------------------------

CGMoviePSAnimController::CGMoviePSAnimController()
    : CGMovieKeyedController(EGMovieCtrlKind_PSAnim, u"PSAnim_ctrl_")
{
}

int CGMoviePSAnimController::GetCLSID()
{
    return EGMovieCLSID_PSAnimController;
}

int CGMoviePSAnimController::GetKeyCLSID()
{
    return EGMovieCLSID_PSAnimKey;
}

bool CGMoviePSAnimController::AcceptsParamType(int nType)
{
    return nType == EGParamType_Enum;
}

// Key times 0.5, 2 and 1.2 give 2.
void CGMoviePSAnimController::RecalcActionTime()
{
    m_fActionTime = 0.0f;
    for (int i = 0; i < GetKeyCount(); ++i)
        if (PeekKey(i)->m_fKeyTime > m_fActionTime)
            m_fActionTime = PeekKey(i)->m_fKeyTime;
}

bool CGMoviePSAnimController::Tick(int nStamp, float fDeltaTime)
{
    if (!CGControlable::Tick(nStamp, fDeltaTime))
        return false;
    // The window test uses the local time from before the tick. With delay 0, action time 2, a key
    // at 2 and steps of 0.5, the tick from 1.5 to 2 is therefore still inside the window, and the
    // last key fires.
    if (m_fActionTime == 0.0f || !AdvanceInWindow(fDeltaTime))
        return true;
    for (int i = 0; i < GetKeyCount(); ++i)
    {
        CGMPSAnimKey* pKey = PeekAnimKey(i);
        // With delay 1, a key at 0.5 stays armed while the clock is below 1.5 and fires on the
        // first tick in the window at or past it.
        if (m_fTime < pKey->m_fKeyTime + m_fStartDelay)
            pKey->m_blFired = false;
        else if (!pKey->m_blFired)
        {
            pKey->m_blFired = true;
            // Sent only through SetParam; DeliverInt also drops the pointer path.
            DeliverInt(pKey->m_nCmd, EGMovieDeliverPath_SetParam);
        }
    }
    return true;
}

void CGMoviePSAnimController::Seek(float fTime)
{
    CGMovieKeyedController::Seek(fTime);
    for (int i = 0; i < GetKeyCount(); ++i)
    {
        CGMPSAnimKey* pKey = PeekAnimKey(i);
        if (fTime <= pKey->m_fKeyTime + m_fStartDelay)
            pKey->m_blFired = false;
    }
}

bool CGMoviePSAnimController::SaveKey(CGFile& file, CGMovieKey& key)
{
    const bool ok = GERecord_WriteFloat(file, key.m_fKeyTime);
    return GERecord_WriteInt(file, static_cast<CGMPSAnimKey&>(key).m_nCmd) && ok;
}

bool CGMoviePSAnimController::LoadKey(CGFile& file, CGMovieKey& key)
{
    std::int32_t nCmd = 0;
    // A failed command read leaves the key's command unchanged, though its time may already be
    // overwritten.
    if (!GERecord_ReadFloat(file, key.m_fKeyTime) || !GERecord_ReadInt(file, nCmd))
        return false;
    static_cast<CGMPSAnimKey&>(key).m_nCmd = nCmd;
    return true;
}

void CGMoviePSAnimController::CopyKeyFrom(CGMovieKey& key, CEditParams& source)
{
    key.m_fKeyTime = static_cast<CGMPSAnimKey&>(source).m_fKeyTime;
}

bool CGMoviePSAnimController::SaveKindBlock(CGFile& file)
{
    const bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    return SaveKeys(file) && ok;
}

bool CGMoviePSAnimController::LoadKindBlock(CGFile& file)
{
    std::int32_t nVersion = 0;
    const bool ok = GERecord_ReadInt(file, nVersion) && LoadKeys(file);
    // Runs even after a failed read, and replaces the action time read from the common record.
    RecalcActionTime();
    return ok;
}

GE_PARAM_LIST_IMPL(CGMoviePSAnimController, CGMovieKeyedController, s_Table);

} // namespace GE20
