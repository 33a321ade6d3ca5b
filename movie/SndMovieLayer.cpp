/*
 * The sound layer keeps one sound description, m_sound, which holds the manager, the sound, the
 * file name, the flags and the type. Loading reads the kind block, makes the sound through
 * CreateSound and plays it when the auto-play flag is set. Setting the file name, flags or type
 * through the property interface makes the sound again. The Play and Stop buttons and the play
 * command act at once. Enum and flag queries for the flags and the type go to m_sound under the
 * same names. The controller path reaches the play command through SetPlayParam.
 */
#include "movie/SndMovieLayer.h"

#include <iterator>
#include <new>

#include "core/EditParamSetters.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "movie/MovieDefs.h"
#include "sound/BassSound.h"
#include "sound/GSndManager.h"

namespace GE20
{

namespace
{

// The values follow the order of s_Entries, so EEntry_Group is 0 for the group-begin entry and
// each later value matches the index that s_Table.IndexOf returns.
enum EEntry
{
    EEntry_Group,
    EEntry_FileName,
    EEntry_SndFlags,
    EEntry_SndType,
    EEntry_Play,
    EEntry_Stop,
    EEntry_SndPlay,
};

const SEditParamEntry s_Entries[] = {
    {u"Sound Movie Layer", EGParamType_GroupBegin, nullptr},
    {u"m_strFilename", EGParamType_FileName, u"Filename"},
    {u"m_dwSndFlags", EGParamType_Flags, u"Sound flags"},
    {u"m_dwSndType", EGParamType_Enum, u"Sound type"},
    {u"m_blPlay", EGParamType_Button, u"Play"},
    {u"m_blStop", EGParamType_Button, u"Stop"},
    {u"m_dwSndPlay", EGParamType_Enum, u"Play flags"},
    {u"__Sound Movie Layer", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Description and pattern pairs separated by NUL characters and closed by a double NUL; GetParam
// passes sizeof, so the whole buffer, embedded NULs included, reaches the caller.
const WCHAR s_szFileFilter[] = u"Sound file *.ogg,*.mp3,*.wav\0*.ogg;*.mp3;*.wav\0All files *.*\0*.*\0";

// Parallel to s_PlayValues: the name at index i labels the value at index i, and GetEnumCount
// takes its count, 3, from this array.
const LPCWSTR s_PlayNames[] = {u"None", u"Play", u"Stop"};
const int s_PlayValues[] = {CGSndMovieLayer::PLAY_NONE, CGSndMovieLayer::PLAY_PLAY,
                            CGSndMovieLayer::PLAY_STOP};

bool IsSndPlay(LPCWSTR pszName)
{
    return s_Table.IndexOf(pszName) == EEntry_SndPlay;
}

// The flag and type tables are the sound description's, whose properties carry the same names.
bool IsSoundTableParam(LPCWSTR pszName)
{
    const int nIndex = s_Table.IndexOf(pszName);
    return nIndex == EEntry_SndFlags || nIndex == EEntry_SndType;
}

} // namespace

CGSndMovieLayer::CGSndMovieLayer() : CGMovieLayer(EGMovieLayerKind_Sound) {}

int CGSndMovieLayer::GetCLSID()
{
    return EGMovieCLSID_SndLayer;
}

// m_sound is cleared before the base clean-up, so the sound is let go while the layer still holds
// its chunk.
void CGSndMovieLayer::CleanUp()
{
    m_sound.Clear();
    m_dwSndPlay = PLAY_NONE;
    CGMovieLayer::CleanUp();
}

// The manager and sound references are shared rather than remade, so both layers drive the same
// sound object; the result is null when allocation fails.
CGSndMovieLayer* CGSndMovieLayer::Clone()
{
    auto* pClone = new (std::nothrow) CGSndMovieLayer();
    if (!pClone)
        return nullptr;
    CopyBaseTo(*pClone);
    GERef_Set(pClone->m_sound.m_pManager, m_sound.m_pManager);
    GERef_Set(pClone->m_sound.m_pSound, m_sound.m_pSound);
    pClone->m_sound.m_strFilename.Assign(m_sound.m_strFilename);
    pClone->m_sound.m_dwSndFlags = m_sound.m_dwSndFlags;
    pClone->m_sound.m_dwSndType = m_sound.m_dwSndType;
    pClone->m_dwSndPlay = m_dwSndPlay;
    return pClone;
}

// GERef_Set gives m_sound a reference of its own, so the reference handed back by GetSoundManager
// is released right after; a null manager is stored as null.
void CGSndMovieLayer::CreateSound()
{
    CGSndManager* pManager = GetSoundManager();
    GERef_Set(m_sound.m_pManager, pManager);
    if (pManager)
        pManager->Release();
    m_sound.CreateSound();
}

CGBassSound* CGSndMovieLayer::GetSound() const
{
    return GERef_Get(m_sound.m_pSound);
}

// PLAY_NONE and any unknown value do nothing.
void CGSndMovieLayer::RunPlayCommand(int nCmd)
{
    if (nCmd == PLAY_PLAY)
        Play();
    else if (nCmd == PLAY_STOP)
        Stop();
}

// Controller setter: pObject is the layer that GetObjectPtr returns and pValue points to an int
// command. Unlike SetParam, it leaves m_dwSndPlay unchanged.
void CGSndMovieLayer::SetPlayParam(void* pObject, const void* pValue)
{
    if (pObject && pValue)
        static_cast<CGSndMovieLayer*>(pObject)->RunPlayCommand(*static_cast<const int*>(pValue));
}

bool CGSndMovieLayer::IsControllableParam(LPCWSTR pszName)
{
    return IsSndPlay(pszName);
}

GEParamSetterFunc CGSndMovieLayer::GetParamSetter(LPCWSTR pszName)
{
    return IsSndPlay(pszName) ? &CGSndMovieLayer::SetPlayParam : nullptr;
}

// Each write is attempted even after an earlier one fails, because ok comes second in each &&; the
// result is false if any write failed.
bool CGSndMovieLayer::SaveKindBlock(CGFile& file)
{
    bool ok = GERecord_WriteInt(file, BLOCK_VERSION);
    ok = m_sound.m_strFilename.Write(file) && ok;
    ok = GERecord_WriteDword(file, m_sound.m_dwSndFlags) && ok;
    return GERecord_WriteInt(file, m_sound.m_dwSndType) && ok;
}

bool CGSndMovieLayer::LoadKindBlock(CGFile& file, CGMovieChunk* pChunk, CGERenderer*, CGSndManager*)
{
    // The chunk is set before reading, because CreateSound reaches the sound manager through it.
    SetChunk(pChunk);
    std::int32_t nVersion = 0;
    // The type is read into an int32 temporary and stored only after every read succeeds. The file
    // name and flags are read straight into m_sound, so a failed read can leave them changed.
    std::int32_t nType = m_sound.m_dwSndType;
    if (!GERecord_ReadInt(file, nVersion) || !m_sound.m_strFilename.Read(file) ||
        !GERecord_ReadDword(file, m_sound.m_dwSndFlags) || !GERecord_ReadInt(file, nType))
        return false;
    m_sound.m_dwSndType = nType;
    CreateSound();
    // This runs after CreateSound, so Play finds the newly made sound.
    if (m_sound.m_dwSndFlags & GESNDCPI_AUTO_PLAY)
        Play();
    return true;
}

// ---- Property interface -------------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGSndMovieLayer, CGMovieLayer, s_Table);

// The file name, flags and type break out of the switch to remake the sound. The buttons and the
// play command return first, so the current sound is kept.
bool CGSndMovieLayer::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_FileName:
        // A file name is accepted from either a string value or a file-name value.
        if (value.m_nType != EGParamType_String && value.m_nType != EGParamType_FileName)
            return false;
        m_sound.m_strFilename.Assign(value.GetString());
        break;
    case EEntry_SndFlags:
        if (!GEParam_SetFlagWord(value, m_sound.m_dwSndFlags))
            return false;
        break;
    case EEntry_SndType:
        if (!GEMovieParam_SetInt(value, m_sound.m_dwSndType))
            return false;
        break;
    case EEntry_Play:
        Play();
        return true;
    case EEntry_Stop:
        Stop();
        return true;
    case EEntry_SndPlay:
        if (!GEMovieParam_SetInt(value, m_dwSndPlay))
            return false;
        // Here the command is both stored and run, so a later GetParam reports it.
        RunPlayCommand(m_dwSndPlay);
        return true;
    default:
        return CGMovieLayer::SetParam(pszName, value);
    }
    // The file name, the flags and the type make the sound again.
    CreateSound();
    return true;
}

bool CGSndMovieLayer::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_FileName:
        value.SetFileName(m_sound.m_strFilename.GetText(), s_szFileFilter, sizeof s_szFileFilter);
        return true;
    case EEntry_SndFlags:
        value.SetInt(static_cast<int>(m_sound.m_dwSndFlags));
        return true;
    case EEntry_SndType:
        value.SetInt(m_sound.m_dwSndType);
        return true;
    case EEntry_Play:
    case EEntry_Stop:
        // The buttons always report true.
        value.SetBool(true);
        return true;
    case EEntry_SndPlay:
        value.SetInt(m_dwSndPlay);
        return true;
    default:
        return CGMovieLayer::GetParam(pszName, value);
    }
}

// Only the play command uses the local table (3 entries). The flags and the type are answered by
// m_sound, and every other name goes to the base.
int CGSndMovieLayer::GetEnumCount(LPCWSTR pszName)
{
    if (IsSndPlay(pszName))
        return static_cast<int>(std::size(s_PlayNames));
    return IsSoundTableParam(pszName) ? m_sound.GetEnumCount(pszName) : CGMovieLayer::GetEnumCount(pszName);
}

int CGSndMovieLayer::GetEnumValueType(LPCWSTR pszName)
{
    if (IsSndPlay(pszName))
        return EGParamType_Int;
    return IsSoundTableParam(pszName) ? m_sound.GetEnumValueType(pszName)
                                      : CGMovieLayer::GetEnumValueType(pszName);
}

const LPCWSTR* CGSndMovieLayer::GetEnumNames(LPCWSTR pszName)
{
    if (IsSndPlay(pszName))
        return s_PlayNames;
    return IsSoundTableParam(pszName) ? m_sound.GetEnumNames(pszName) : CGMovieLayer::GetEnumNames(pszName);
}

const int* CGSndMovieLayer::GetEnumValues(LPCWSTR pszName)
{
    if (IsSndPlay(pszName))
        return s_PlayValues;
    return IsSoundTableParam(pszName) ? m_sound.GetEnumValues(pszName) : CGMovieLayer::GetEnumValues(pszName);
}

// The play command has no flags, so it falls through to the base along with the other names.
int CGSndMovieLayer::GetFlagCount(LPCWSTR pszName)
{
    return IsSoundTableParam(pszName) ? m_sound.GetFlagCount(pszName) : CGMovieLayer::GetFlagCount(pszName);
}

const LPCWSTR* CGSndMovieLayer::GetFlagNames(LPCWSTR pszName)
{
    return IsSoundTableParam(pszName) ? m_sound.GetFlagNames(pszName) : CGMovieLayer::GetFlagNames(pszName);
}

const DWORD* CGSndMovieLayer::GetFlagValues(LPCWSTR pszName)
{
    return IsSoundTableParam(pszName) ? m_sound.GetFlagValues(pszName) : CGMovieLayer::GetFlagValues(pszName);
}

} // namespace GE20
