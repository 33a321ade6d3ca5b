/*
 * Implements the movie: a counted list of chunks, a music description, a string table and held
 * references to the renderer, sound manager, resource context and GUI manager. Loading first holds
 * the owner references, loads the string table and makes the music from the header. It then reads
 * every chunk into a side list and appends them only when all have read, makes chunk 0 current and
 * starts a warm-up. Fonts and strings come from the resource context when one is set, and from the
 * GUI manager otherwise; for strings, the string table comes first. The parameter table exposes
 * the music's file name, flags and type plus play and stop buttons, and setting any of the first
 * three remakes the music.
 */
#include "movie/Movie.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/EditParamSetters.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/StrLocTable.h"
#include "gui/GUIManager3.h"
#include "movie/MovieChunk.h"
#include "movie/MovieDefs.h"
#include "movie/ResContext.h"
#include "platform/WinFile.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"
#include "sound/BassSound.h"
#include "sound/GSndManager.h"

namespace GE20
{

namespace
{

// These values must follow the order of s_Entries, because SetParam, GetParam and IsSndTableParam
// compare against the table index.
enum EEntry
{
    EEntry_Group,
    EEntry_FileName,
    EEntry_SndFlags,
    EEntry_SndType,
    EEntry_Play,
    EEntry_Stop,
};

const SEditParamEntry s_Entries[] = {
    {u"Movie properties", EGParamType_GroupBegin, nullptr},
    {u"m_strFilename", EGParamType_FileName, u"File name"},
    {u"m_dwSndFlags", EGParamType_Flags, u"Sound flags"},
    {u"m_dwSndType", EGParamType_Enum, u"Sound type"},
    {u"m_blPlay", EGParamType_Button, u"Play"},
    {u"m_blStop", EGParamType_Button, u"Stop"},
    {u"__Movie properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// The enumeration of the sound type and the sound flags are those of the music's description, whose
// properties carry the same names.
bool IsSndTableParam(LPCWSTR pszName)
{
    const int nIndex = s_Table.IndexOf(pszName);
    // Only the sound flags and type take their enum and flag lists from the music; every other
    // name goes to the base class.
    return nIndex == EEntry_SndFlags || nIndex == EEntry_SndType;
}

// Releases a chunk read by a load that failed, breaking its links first.
void DiscardChunk(CGMovieChunk* pChunk)
{
    pChunk->Clear();
    pChunk->Release();
}

} // namespace

CGMovie::CGMovie() = default;

CGMovie::~CGMovie()
{
    CleanUp();
}

int CGMovie::GetCLSID()
{
    return EGMovieCLSID_Movie;
}

void CGMovie::CleanUp()
{
    // Each chunk is cleared before the array releases it, as in DiscardChunk.
    m_nCurrentChunk = -1;
    m_nWarmUp = 0;
    m_music.Clear();
    for (CGMovieChunk* pChunk : m_arrChunks)
        pChunk->Clear();
    m_arrChunks.ReleaseAndFree();
    GERef_Reset(m_pLocTable);
    GERef_Reset(m_pRenderer);
    GERef_Reset(m_pSndManager);
    GERef_Reset(m_pResContext);
    GERef_Reset(m_pGUIManager);
}

DWORD CGMovie::GetBassFlags(DWORD dwSndFlags)
{
    return m_music.GetBassFlags(dwSndFlags);
}

CGResContext* CGMovie::SetResContext(CGResContext* pContext)
{
    GERef_Set(m_pResContext, pContext);
    // Returns the argument as given, with no reference added for the caller.
    return pContext;
}

CGUIManager3* CGMovie::SetGUIManager(CGUIManager3* pManager)
{
    GERef_Set(m_pGUIManager, pManager);
    return pManager;
}

CGERenderer* CGMovie::SetRenderer(CGERenderer* pRenderer)
{
    GERef_Set(m_pRenderer, pRenderer);
    return pRenderer;
}

CGSndManager* CGMovie::SetSoundManager(CGSndManager* pManager)
{
    GERef_Set(m_pSndManager, pManager);
    return pManager;
}

CGResContext* CGMovie::GetResContext()
{
    return GERef_Get(m_pResContext);
}

CGUIManager3* CGMovie::GetGUIManager()
{
    return GERef_Get(m_pGUIManager);
}

CGERenderer* CGMovie::GetRenderer()
{
    return GERef_Get(m_pRenderer);
}

CGSndManager* CGMovie::GetSoundManager()
{
    return GERef_Get(m_pSndManager);
}

CGImgFontR* CGMovie::GetFont(LPCWSTR pszName)
{
    // A set resource context is used even when it has no such font; the GUI manager is then not
    // tried.
    if (m_pResContext)
        return GEResContext_GetFont(pszName, m_pResContext);
    return m_pGUIManager ? m_pGUIManager->GetFont(pszName) : nullptr;
}

bool CGMovie::LoadLocTable(LPCWSTR pszName, bool blMerge)
{
    // The table is made on first use and kept across calls, so later loads can merge into it; this
    // path returns true whatever the load did.
    if (!m_pLocTable)
        m_pLocTable = new CStrLocTable();
    GELoc_LoadTable(pszName, u".loc", m_pLocTable, u".cloc", blMerge);
    return true;
}

LPCWSTR CGMovie::TranslateString(LPCWSTR pszID)
{
    // An id that is not in the table, or any id when there is no table, goes to the resource
    // context. The id itself comes back only when neither a context nor a GUI manager is set.
    if (const WCHAR* pszValue = m_pLocTable ? m_pLocTable->GetString(pszID) : nullptr)
        return pszValue;
    if (m_pResContext)
        return GEResContext_Translate(m_pResContext, pszID);
    return m_pGUIManager ? m_pGUIManager->GetLocString(pszID) : pszID;
}

CGMovieChunk* CGMovie::GetChunk(int nIndex) const
{
    // The caller must release the returned chunk.
    return m_arrChunks.GetItemAddRef(nIndex);
}

bool CGMovie::AppendChunk(CGMovieChunk* pChunk)
{
    // The chunk's movie is set only after the array has taken it, so a failed append leaves the
    // chunk untouched.
    if (!m_arrChunks.AppendRef(pChunk))
        return false;
    pChunk->SetMovie(this);
    return true;
}

CGBassSound* CGMovie::GetMusic() const
{
    return GERef_Get(m_music.m_pSound);
}

CStrLocTable* CGMovie::GetLocTable() const
{
    return GERef_Get(m_pLocTable);
}

void CGMovie::SetAlpha(float fAlpha)
{
    for (CGMovieChunk* pChunk : m_arrChunks)
        pChunk->SetAlpha(fAlpha);
}

void CGMovie::SetColor(DWORD dwColor)
{
    for (CGMovieChunk* pChunk : m_arrChunks)
        pChunk->SetColor(dwColor);
}

void CGMovie::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    if (CGMovieChunk* pChunk = PeekCurrentChunk())
    {
        pChunk->OnRecreateResources(pRenderer, nKind);
        // The warm-up restarts only when there is a current chunk to recreate.
        m_nWarmUp = WARM_UP_UPDATES;
    }
}

void CGMovie::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    if (CGMovieChunk* pChunk = PeekCurrentChunk())
        pChunk->OnFreeResources(pRenderer, nKind);
}

// ---- Music -----------------------------------------------------------------------------------------

void CGMovie::CreateMusic()
{
    // The music takes the movie's current sound manager on every call, so a later SetSoundManager
    // is picked up the next time the music is made.
    GERef_Set(m_music.m_pManager, m_pSndManager);
    m_music.CreateSound();
}

void CGMovie::StartMusic()
{
    m_music.Play();
}

void CGMovie::StopMusic()
{
    m_music.Stop();
}

// ---- File ------------------------------------------------------------------------------------------

bool CGMovie::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Fields are written in the order LoadMovie reads them; every write is attempted even after a
    // failure.
    bool ok = GERecord_WriteInt(file, VERSION);
    ok = m_music.m_strFilename.Write(file) && ok;
    ok = GERecord_WriteDword(file, m_music.m_dwSndFlags) && ok;
    ok = GERecord_WriteInt(file, m_music.m_dwSndType) && ok;
    ok = GERecord_WriteInt(file, m_arrChunks.GetCount()) && ok;
    for (CGMovieChunk* pChunk : m_arrChunks)
        ok = pChunk->Save(file) && ok;
    return ok;
}

bool CGMovie::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager, CGUIManager3* pManager,
                   LPCWSTR pszTableName)
{
    SetGUIManager(pManager);
    return LoadMovie(file, pRenderer, pSndManager, pszTableName);
}

bool CGMovie::LoadWithResContext(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager,
                                 CGResContext* pContext, LPCWSTR pszTableName)
{
    SetResContext(pContext);
    return LoadMovie(file, pRenderer, pSndManager, pszTableName);
}

bool CGMovie::LoadMovie(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager, LPCWSTR pszTableName)
{
    if (!file.IsOpen())
        return false;
    SetRenderer(pRenderer);
    SetSoundManager(pSndManager);
    // The graphics folder is made current before LoadLocTable, so the table is looked up relative
    // to it.
    if (pRenderer)
        pRenderer->SetGfxFolder();
    LoadLocTable(pszTableName, false);

    std::int32_t nVersion = 0;
    // nType starts from the current type and is stored only after the whole header has read, so a
    // short header leaves the sound type unchanged.
    std::int32_t nType = m_music.m_dwSndType;
    std::int32_t nCount = 0;
    if (!GERecord_ReadInt(file, nVersion) || !m_music.m_strFilename.Read(file) ||
        !GERecord_ReadDword(file, m_music.m_dwSndFlags) || !GERecord_ReadInt(file, nType))
    {
        GELog_Print(nullptr, u"CGMovie::Load(): the movie header is cut short");
        return false;
    }
    m_music.m_dwSndType = nType;
    // The music is made before the chunk count is checked, so a load that fails later still leaves
    // the new music in place.
    CreateMusic();
    if (!GERecord_ReadInt(file, nCount) || !GERecord_CountFits(file, nCount, CGMovieChunk::MIN_RECORD_BYTES))
    {
        GELog_Print(nullptr, u"CGMovie::Load(): a chunk count of %d does not fit in the file", nCount);
        return false;
    }

    // The chunks join the movie only when all of them have read.
    std::vector<CGMovieChunk*> loaded;
    // std::max stops a negative count from turning into a huge size_t reserve; a negative count
    // then reads no chunks.
    loaded.reserve(static_cast<std::size_t>(std::max(nCount, 0)));
    for (std::int32_t i = 0; i < nCount; ++i)
    {
        CGMovieChunk* pChunk = new CGMovieChunk();
        pChunk->SetMovie(this);
        // The chunk is pushed before its Load, so a failing chunk is discarded together with the
        // ones before it.
        loaded.push_back(pChunk);
        if (!pChunk->Load(file, pRenderer, pSndManager, this))
        {
            GELog_Print(nullptr, u"CGMovie::Load(): chunk %d of %d does not read", i, nCount);
            // Every chunk read so far, the failing one included, is cleared and released;
            // m_arrChunks is left as it was.
            for (CGMovieChunk* pLoaded : loaded)
                DiscardChunk(pLoaded);
            return false;
        }
    }
    // Loaded chunks go after any chunks already present; the array takes its reference and the one
    // from new is then dropped.
    m_arrChunks.Reserve(m_arrChunks.GetCount() + static_cast<int>(loaded.size()));
    for (CGMovieChunk* pChunk : loaded)
    {
        m_arrChunks.AppendRef(pChunk);
        pChunk->Release();
    }
    // With no chunks loaded, GoToChunk(0) is out of range, yet the load still returns true.
    GoToChunk(0);
    m_blFadeArmed = true;
    m_nWarmUp = WARM_UP_UPDATES;
    return true;
}

CGMovie* GEMovie_LoadFromFile(LPCWSTR pszName, CGERenderer* pRenderer, CGSndManager* pSndManager,
                              CGUIManager3* pManager)
{
    CGFile file(0);
    // A file that cannot be opened returns null before any movie is made.
    if (!file.Open(pszName, GENERIC_READ))
        return nullptr;
    CGMovie* pMovie = new CGMovie();
    if (!pMovie->Load(file, pRenderer, pSndManager, pManager, u"movies"))
    {
        // Drops the only reference, so a movie that fails to load is destroyed and its CleanUp
        // runs.
        pMovie->Release();
        pMovie = nullptr;
    }
    file.Close();
    return pMovie;
}

// ---- Property interface -------------------------------------------------------------------------------

GE_PARAM_LIST_IMPL(CGMovie, CEditParams, s_Table);

bool CGMovie::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_FileName:
        // Only string or file-name values are accepted. Any accepted change to the name, flags or
        // type remakes the music at once.
        if (value.m_nType != EGParamType_String && value.m_nType != EGParamType_FileName)
            return false;
        m_music.m_strFilename.Assign(value.GetString());
        CreateMusic();
        return true;
    case EEntry_SndFlags:
        if (!GEParam_SetFlagWord(value, m_music.m_dwSndFlags))
            return false;
        CreateMusic();
        return true;
    case EEntry_SndType:
        if (value.m_nType != EGParamType_Int)
            return false;
        m_music.m_dwSndType = value.m_nValue;
        CreateMusic();
        return true;
    // Play and Stop behave as buttons: setting either acts on the music whatever the value holds.
    case EEntry_Play:
        StartMusic();
        return true;
    case EEntry_Stop:
        StopMusic();
        return true;
    default:
        return CEditParams::SetParam(pszName, value);
    }
}

bool CGMovie::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EEntry_FileName:
        value.SetString(m_music.m_strFilename.GetText());
        return true;
    case EEntry_SndFlags:
        // The flags come back as a signed int, so a set top bit reads as a negative number.
        value.SetInt(static_cast<int>(m_music.m_dwSndFlags));
        return true;
    case EEntry_SndType:
        value.SetInt(m_music.m_dwSndType);
        return true;
    case EEntry_Play:
    case EEntry_Stop:
        // Both buttons always read as true.
        value.SetBool(true);
        return true;
    default:
        return CEditParams::GetParam(pszName, value);
    }
}

int CGMovie::GetEnumCount(LPCWSTR pszName)
{
    return IsSndTableParam(pszName) ? m_music.GetEnumCount(pszName) : CEditParams::GetEnumCount(pszName);
}

int CGMovie::GetEnumValueType(LPCWSTR pszName)
{
    return IsSndTableParam(pszName) ? m_music.GetEnumValueType(pszName)
                                    : CEditParams::GetEnumValueType(pszName);
}

const LPCWSTR* CGMovie::GetEnumNames(LPCWSTR pszName)
{
    return IsSndTableParam(pszName) ? m_music.GetEnumNames(pszName) : CEditParams::GetEnumNames(pszName);
}

const int* CGMovie::GetEnumValues(LPCWSTR pszName)
{
    return IsSndTableParam(pszName) ? m_music.GetEnumValues(pszName) : CEditParams::GetEnumValues(pszName);
}

int CGMovie::GetFlagCount(LPCWSTR pszName)
{
    return IsSndTableParam(pszName) ? m_music.GetFlagCount(pszName) : CEditParams::GetFlagCount(pszName);
}

const LPCWSTR* CGMovie::GetFlagNames(LPCWSTR pszName)
{
    return IsSndTableParam(pszName) ? m_music.GetFlagNames(pszName) : CEditParams::GetFlagNames(pszName);
}

const DWORD* CGMovie::GetFlagValues(LPCWSTR pszName)
{
    return IsSndTableParam(pszName) ? m_music.GetFlagValues(pszName) : CEditParams::GetFlagValues(pszName);
}

CEditParams* CGMovie::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID);
}

} // namespace GE20
