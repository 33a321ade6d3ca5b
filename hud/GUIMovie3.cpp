/*
 * Implements a control that plays a movie file inside a rectangle of its own space. SetParam only
 * stores the file name. Load stores it too and then calls LoadMovie, which takes the renderer and
 * sound manager from the control's manager, opens the file and starts playback. Update and
 * NextChunk advance the movie and call OnPlayEnd when it reports the end. OnPlayEnd posts a
 * play-end message and, when the Loop flag is set, restarts the movie. The movie is held in
 * m_movie and reached through Movie(); Clear lets go of it, and CopyFrom shares the source
 * control's movie.
 */
#include "hud/GUIMovie3.h"

#include "core/EditParamSetters.h"
#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIManager3.h"
#include "gui/GUIMessage.h"
#include "hud/HUDControlArea.h"
#include "movie/Movie.h"
#include "render/GERenderer.h"
#include "sound/GSndManager.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"Movie properties", EGParamType_GroupBegin, nullptr},
    {u"m_strFilename", EGParamType_String, u"Filename"},
    {u"m_rcArea", EGParamType_Rect, u"Movie rect"},
    {u"m_dwMovieFlags", EGParamType_Flags, u"Movie flags"},
    {u"__Movie properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

enum EParam
{
    EParam_Filename = 1,
    EParam_Area,
    EParam_MovieFlags,
};

const LPCWSTR s_FlagNames[] = {u"Loop"};
const DWORD s_FlagValues[] = {EGUIMovieFlags_Loop};

bool IsMovieFlags(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_dwMovieFlags");
}

} // namespace

CGUIMovie3::CGUIMovie3()
{
    m_nCLSID = EGUIClassID_Movie;
    m_strID.Assign(u"movie_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantTU;
}

CGUIMovie3::~CGUIMovie3()
{
    // The call is qualified so this class's Clear lets go of the movie before the base part is
    // torn down.
    CGUIMovie3::Clear();
}

// ---- Property interface ----

GE_PARAM_LIST_IMPL(CGUIMovie3, CGUIControl3, s_Table);

bool CGUIMovie3::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Filename:
        if (value.m_nType != EGParamType_String)
            return false;
        // Only the name is stored; no movie loads until Load or LoadMovie runs.
        m_strFilename.Assign(value.GetString());
        return true;
    case EParam_Area:
        if (value.m_nType != EGParamType_Rect)
            return false;
        m_rcArea = value.GetRect();
        return true;
    case EParam_MovieFlags:
        if (!GEParam_SetFlagWord(value, m_dwMovieFlags))
            return false;
        return true;
    default:
        // A name that is in this table but reaches the default case, such as a group entry, is
        // refused. Only names outside the table go to the base class.
        return s_Table.Find(pszName) ? false : CGUIControl3::SetParam(pszName, value);
    }
}

bool CGUIMovie3::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Filename:
        value.SetString(m_strFilename.GetText());
        return true;
    case EParam_Area:
        value.SetRect(m_rcArea);
        return true;
    case EParam_MovieFlags:
        // The flags are returned as an int, while SetParam takes them through GEParam_SetFlagWord.
        value.SetInt(static_cast<int>(m_dwMovieFlags));
        return true;
    default:
        return CGUIControl3::GetParam(pszName, value);
    }
}

int CGUIMovie3::GetFlagCount(LPCWSTR pszName)
{
    // There is a single flag, Loop, so the count is 1 and each array holds one entry.
    return IsMovieFlags(pszName) ? 1 : CGUIControl3::GetFlagCount(pszName);
}

const LPCWSTR* CGUIMovie3::GetFlagNames(LPCWSTR pszName)
{
    return IsMovieFlags(pszName) ? s_FlagNames : CGUIControl3::GetFlagNames(pszName);
}

const DWORD* CGUIMovie3::GetFlagValues(LPCWSTR pszName)
{
    return IsMovieFlags(pszName) ? s_FlagValues : CGUIControl3::GetFlagValues(pszName);
}

// ---- Record ----

bool CGUIMovie3::Save(CGFile& file)
{
    if (!CGUIControl3::Save(file))
        return false;
    CGRecordWriter out(file);
    out.Int(MOVIE_RECORD_VERSION).String(m_strFilename).Rect(m_rcArea).Dword(m_dwMovieFlags);
    return out.Ok();
}

bool CGUIMovie3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGUIControl3::Load(file, pRenderer, pSndManager))
        return false;
    std::int32_t nVersion = MOVIE_RECORD_VERSION;
    GERecord_ReadInt(file, nVersion);
    m_strFilename.Read(file);
    GERecord_ReadValue(file, m_rcArea);
    GERecord_ReadDword(file, m_dwMovieFlags);
    // Reading the record also loads and starts the movie. A failed load still returns true and
    // leaves the control with no movie.
    LoadMovie(m_strFilename.GetText());
    return true;
}

// ---- The movie ----

CGMovie* CGUIMovie3::GetMovie()
{
    return GERef_Get(m_movie.Get());
}

bool CGUIMovie3::LoadMovie(const WCHAR* pszFileName)
{
    if (!pszFileName)
        return false;
    // The manager, the renderer and the sound manager are each let go of on every path that
    // obtained them.
    CGUIManager3* pManager = GetManager();
    if (!pManager)
        return false;
    CGERenderer* pRenderer = pManager->GetRenderer();
    if (!pRenderer)
    {
        pManager->Release();
        return false;
    }
    pRenderer->SetGfxFolder();
    CGSndManager* pSndManager = pManager->GetSndManager();
    m_movie.LetGo(); // before the new movie loads
    m_movie.Show(GEMovie_LoadFromFile(pszFileName, pRenderer, pSndManager, pManager));
    // Playback starts as soon as the load succeeds. The result says whether a movie is now held.
    if (Movie())
        Movie()->Play();
    GERef_Reset(pSndManager);
    pRenderer->Release();
    pManager->Release();
    return Movie() != nullptr;
}

void CGUIMovie3::OnPlayEnd()
{
    // The control is held across the message post and the restart.
    const CGUIKeepAlive keepAlive(this);
    const CGString strID(GetID());
    PostMessage(strID.GetText(), c_nGUIMsg3_MovieCtrlPlayEnd, EGUISysCmd3_None, nullptr, 0);
    // Looping restarts the movie with Stop and then Play, after the message has been posted.
    if ((m_dwMovieFlags & EGUIMovieFlags_Loop) && Movie())
    {
        Movie()->Stop();
        Movie()->Play();
    }
}

bool CGUIMovie3::NextChunk()
{
    if (!Movie())
        return false;
    // Any chunk result other than Ended is ignored; true means only that a movie exists.
    if (Movie()->NextChunk() == EGMovieResult_Ended)
        OnPlayEnd();
    return true;
}

bool CGUIMovie3::StepNext()
{
    return Movie() && Movie()->Next();
}

void CGUIMovie3::Clear()
{
    m_movie.LetGo();
    CGUIControl3::Clear();
}

CGUIControl3* CGUIMovie3::Clone()
{
    return GEGUI_CloneAs<CGUIMovie3>(this);
}

void CGUIMovie3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIControl3::CopyFrom(pOther);
    // All of another movie control's fields are copied. For any other class, only the common part
    // is copied.
    if (pOther->m_nCLSID != EGUIClassID_Movie)
        return;
    auto* pSource = static_cast<CGUIMovie3*>(pOther);
    m_strFilename.Assign(pSource->m_strFilename.GetText());
    m_dwMovieFlags = pSource->m_dwMovieFlags;
    m_rcArea = pSource->m_rcArea;
    // The movie is shared with the source through ShareWith instead of being loaded from the file
    // again.
    m_movie.ShareWith(pSource->m_movie);
}

// ---- Resources, time, drawing ----

bool CGUIMovie3::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    // The movie is recreated before the base part, while OnFreeResources frees the base part
    // first. Only the base part's result is returned.
    if (Movie())
        Movie()->OnRecreateResources(pRenderer, nKind);
    return CGUIControl3::OnRecreateResources(pRenderer, nKind);
}

bool CGUIMovie3::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    const bool blResult = CGUIControl3::OnFreeResources(pRenderer, nKind);
    if (Movie())
        Movie()->OnFreeResources(pRenderer, nKind);
    return blResult;
}

void CGUIMovie3::Update(float fDt)
{
    const CGUIKeepAlive keepAlive(this);
    CGUIControl3::Update(fDt);
    // Held for its step: a handler the movie runs may clear this control, which lets go of it.
    const TGCallHold<CGMovie> movie(Movie());
    if (movie.Get() && movie->Update(fDt) == EGMovieResult_Ended)
        OnPlayEnd();
}

bool CGUIMovie3::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    const CGUILocalSpace localSpace(*this, pRenderer);
    if (Movie())
    {
        const TGCallHold<CGMovie> movie(Movie());
        // The alpha is set before every draw, so a change in the control's world alpha shows on
        // the next frame.
        movie->SetAlpha(GetWorldAlpha());
        movie->Render(pRenderer, m_rcArea);
    }
    return true;
}

// ---- Geometry ----

bool CGUIMovie3::HitTest(float x, float y, float* pDepth)
{
    // Without a movie the control is never hit, even inside m_rcArea.
    return Movie() && GEGUI_HitArea(*this, m_rcArea, x, y, pDepth);
}

bool CGUIMovie3::GetBounds(CGRect* pRect)
{
    // The bounds come from m_rcArea whether or not a movie is loaded.
    return GEGUI_GetAreaBounds(*this, m_rcArea, pRect);
}

} // namespace GE20
