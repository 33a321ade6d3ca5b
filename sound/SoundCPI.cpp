/*
 * Implements a sound description: it stores an ID, a file name, a type and flags, writes and reads
 * them as a versioned record, and keeps one sound from the manager in step with those fields. Load
 * reads the fields, then takes the manager, creates the sound and may start it. In SetParam,
 * changing the file name, type or flags rebuilds the sound, so a held manager always has a sound
 * matching the current settings. The tables below describe the fields to an editor: the type as a
 * two-value enum, the flags as six named bits, and two buttons that call Play and Stop.
 */
#include "sound/SoundCPI.h"

#include "sound/BassSound.h"
#include "sound/GSndManager.h"
#include "sound/SoundRecord.h"

namespace GE20
{

namespace
{

// The two button entries have no stored field behind them: SetParam turns them into Play and Stop,
// and GetParam reports them as true.
const SEditParamEntry s_Entries[] = {
    {u"CGSoundCPI", EGParamType_GroupBegin, nullptr},      {u"m_strID", EGParamType_String, u"ObjectID"},
    {u"m_strFilename", EGParamType_FileName, u"Filename"}, {u"m_dwSndType", EGParamType_Enum, u"Sound Type"},
    {u"m_dwSndFlags", EGParamType_Flags, u"Sound Flags"},  {u"m_btnSoundPlay", EGParamType_Button, u"Play"},
    {u"m_btnSoundStop", EGParamType_Button, u"Stop"},      {u"__CGSoundCPI", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Names and values pair up by index, and GetEnumCount answers 2, which must match the length of
// both arrays.
const LPCWSTR s_TypeNames[] = {u"SndType_Music", u"SndType_FX"};
const int s_TypeValues[] = {GESNDCPI_TYPE_MUSIC, GESNDCPI_TYPE_FX};

// Paired index by index with s_FlagValues; GetFlagCount answers 6, the length of both arrays.
const LPCWSTR s_FlagNames[] = {u"Static Sound", u"AutoPlay",      u"PlayLooping",
                               u"OnPlayFadeIn", u"OnStopFadeOut", u"PlayMulti"};
const DWORD s_FlagValues[] = {GESNDCPI_STATIC_SOUND,    GESNDCPI_AUTO_PLAY,        GESNDCPI_PLAY_LOOPING,
                              GESNDCPI_ON_PLAY_FADE_IN, GESNDCPI_ON_STOP_FADE_OUT, GESNDCPI_PLAY_MULTI};

} // namespace

CGSoundCPI::CGSoundCPI()
{
    // Every new description starts with this same ID, so a palette keeps only one fresh
    // description until it is renamed.
    m_strID.Assign(u"snd_");
}

CGSoundCPI::~CGSoundCPI()
{
    // The sound is released while the manager that made it is still held.
    ReleaseSound();
    GERef_Reset(m_pManager);
}

void CGSoundCPI::ReleaseSound()
{
    // The cache keeps its own reference on the sound, so releasing this reference alone would not
    // end playback.
    if (m_pSound)
        m_pSound->StopNow();
    GERef_Reset(m_pSound);
}

void CGSoundCPI::Clear()
{
    ReleaseSound();
    GERef_Reset(m_pManager);
    m_dwSndFlags = 0;
    m_dwSndType = GESNDCPI_TYPE_FX;
}

DWORD CGSoundCPI::GetBassFlags(DWORD dwSndFlags)
{
    // The mask is applied to the description's own flags, so the fade bits reach the manager with
    // the values they have in m_dwSndFlags. For example, flags 0x00000003 (looping and static)
    // give the loop bit plus the sample bit.
    DWORD dwFlags = dwSndFlags & (GESND_CREATE_FADEIN | GESND_CREATE_FADEOUT);
    if (dwSndFlags & GESNDCPI_STATIC_SOUND)
        dwFlags |= GESND_CREATE_SAMPLE;
    if (dwSndFlags & GESNDCPI_PLAY_LOOPING)
        dwFlags |= GESND_CREATE_LOOP;
    return dwFlags;
}

bool CGSoundCPI::Save(CGFile& file)
{
    if (!GESndRecord_BeginWrite(file))
        return false;
    CGRecordWriter out(file);
    // The field order here (flags, type, ID, file name) is the order Load reads them back in.
    return out.Dword(m_dwSndFlags).Int(m_dwSndType).String(m_strID).String(m_strFilename).Ok();
}

bool CGSoundCPI::Load(CGFile& file, CGSndManager* pManager)
{
    if (!GESndRecord_BeginRead(file))
        return false;
    GERecord_ReadDword(file, m_dwSndFlags);
    GERecord_ReadInt(file, m_dwSndType);
    m_strID.Read(file);
    m_strFilename.Read(file);
    // The manager must be held before CreateSound, which creates nothing without one.
    GERef_Set(m_pManager, pManager);
    CreateSound();
    // AutoPlay is checked only after creation, so with no manager or no file name Play finds no
    // sound and does nothing.
    if (m_dwSndFlags & GESNDCPI_AUTO_PLAY)
        Play();
    return true;
}

void CGSoundCPI::CreateSound()
{
    ReleaseSound();
    // Flags are translated again on every call, so the sound always uses the current m_dwSndFlags;
    // without a manager or with an empty file name, m_pSound stays null.
    if (m_pManager && !m_strFilename.IsEmpty())
        m_pSound = m_pManager->CreateSound(m_strFilename.GetText(), GetBassFlags(m_dwSndFlags), m_dwSndType);
}

bool CGSoundCPI::Play()
{
    if (!m_pSound)
        return false;
    // A sound that fades out is on its way to stopping: playing it again keeps it playing.
    const bool bFadingOut = (m_pSound->m_dwState & GESND_STATE_FADEOUT) != 0;
    // An already playing sound counts as success, without a restart. A sound that is fading out,
    // or one flagged PlayMulti, goes to the sound's Play instead.
    if (m_pSound->IsPlaying() && !bFadingOut && !(m_dwSndFlags & GESNDCPI_PLAY_MULTI))
        return true;
    return m_pSound->Play(false);
}

void CGSoundCPI::Stop()
{
    if (m_pSound)
        m_pSound->Stop();
}

void CGSoundCPI::SetID(const WCHAR* pszID)
{
    m_strID.Assign(pszID);
}

CEditParams* CGSoundCPI::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID);
}

GE_PARAM_LIST_IMPL(CGSoundCPI, CEditParams, s_Table);

bool CGSoundCPI::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (GEParams_NameEquals(pszName, u"m_strID"))
    {
        // A value of the wrong type is refused, and the field keeps its old text.
        if (value.m_nType != EGParamType_String)
            return false;
        m_strID.Assign(value.GetString());
        return true;
    }
    if (GEParams_NameEquals(pszName, u"m_strFilename"))
    {
        // Both string kinds are accepted, because the table declares this entry as a file name.
        if (value.m_nType != EGParamType_String && value.m_nType != EGParamType_FileName)
            return false;
        m_strFilename.Assign(value.GetString());
        // The old sound is stopped at once and a sound for the new file is made right away.
        CreateSound();
        return true;
    }
    if (GEParams_NameEquals(pszName, u"m_dwSndType") || GEParams_NameEquals(pszName, u"m_dwSndFlags"))
    {
        if (value.m_nType != EGParamType_Int)
            return false;
        if (GEParams_NameEquals(pszName, u"m_dwSndType"))
            m_dwSndType = value.m_nValue;
        else
            m_dwSndFlags = static_cast<DWORD>(value.m_nValue);
        // Type and flags are creation arguments, so either change rebuilds the sound. The int is
        // cast bit for bit, so -2147483648 becomes 0x80000000 (AutoPlay), which only Load acts on.
        CreateSound();
        return true;
    }
    if (GEParams_NameEquals(pszName, u"m_btnSoundPlay"))
    {
        // Answers true even when there is no sound to play.
        Play();
        return true;
    }
    if (GEParams_NameEquals(pszName, u"m_btnSoundStop"))
    {
        Stop();
        return true;
    }
    return CEditParams::SetParam(pszName, value);
}

bool CGSoundCPI::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (GEParams_NameEquals(pszName, u"m_strID"))
        value.SetString(m_strID.GetText());
    else if (GEParams_NameEquals(pszName, u"m_strFilename"))
        value.SetString(m_strFilename.GetText());
    else if (GEParams_NameEquals(pszName, u"m_dwSndType"))
        value.SetInt(m_dwSndType);
    else if (GEParams_NameEquals(pszName, u"m_dwSndFlags"))
        value.SetInt(static_cast<int>(m_dwSndFlags));
    else if (GEParams_NameEquals(pszName, u"m_btnSoundPlay") ||
             GEParams_NameEquals(pszName, u"m_btnSoundStop"))
        value.SetBool(true);
    else
        return CEditParams::GetParam(pszName, value);
    return true;
}

int CGSoundCPI::GetEnumCount(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_dwSndType") ? 2 : CEditParams::GetEnumCount(pszName);
}

int CGSoundCPI::GetEnumValueType(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_dwSndType") ? EGParamType_Int
                                                        : CEditParams::GetEnumValueType(pszName);
}

const LPCWSTR* CGSoundCPI::GetEnumNames(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_dwSndType") ? s_TypeNames : CEditParams::GetEnumNames(pszName);
}

const int* CGSoundCPI::GetEnumValues(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_dwSndType") ? s_TypeValues : CEditParams::GetEnumValues(pszName);
}

int CGSoundCPI::GetFlagCount(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_dwSndFlags") ? 6 : CEditParams::GetFlagCount(pszName);
}

const LPCWSTR* CGSoundCPI::GetFlagNames(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_dwSndFlags") ? s_FlagNames : CEditParams::GetFlagNames(pszName);
}

const DWORD* CGSoundCPI::GetFlagValues(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_dwSndFlags") ? s_FlagValues : CEditParams::GetFlagValues(pszName);
}

} // namespace GE20
