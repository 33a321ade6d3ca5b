/*
 * Runs one scene over time: each update moves the warm-up count, the top-level layers, the
 * controllers' ticks and the chunk's time, in that order. Seeking rebuilds the driven-parameter
 * records so that only the earliest-starting controller of each bound property resets it. Saving
 * and loading walk the camera, the layers, the controllers and the markers in a fixed order. The
 * length that stops updates is stored only by GetLength, so it must be called (ResolveBindings
 * does) before updates can run.
 */
#include "movie/MovieChunk.h"

#include <new>

#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "movie/MovieCtrlFactory.h"
#include "movie/MovieLayer.h"
#include "movie/MovieLayerFactory.h"
#include "movie/MovieParamController.h"
#include "movie/MovieViewport.h"
#include "render/GERenderer.h"

namespace GE20
{

// The chunk holds the new camera's creation reference; Clear drops it through GERef_Reset.
CGMovieChunk::CGMovieChunk() : m_pViewport(new CGMovieViewport()) {}

CGMovieChunk::~CGMovieChunk()
{
    Clear();
}

bool CGMovieChunk::AddLayer(CGMovieLayer* pLayer)
{
    if (!pLayer)
        return false;
    // The layer is pointed at this chunk before the append, so it keeps that pointer even when
    // Append fails.
    pLayer->SetChunk(this);
    return m_layers.Append(pLayer);
}

void CGMovieChunk::Clear()
{
    m_drivenParams.Clear();
    m_markers.Clear();
    // A kind's clean-up may keep its bindings; the chunk drops them all, so that no controller and
    // no target (a camera, another controller) keep each other alive once the chunk lets go.
    for (CGMovieParamController* pController : m_arrControllers)
    {
        // Controllers are cleaned before the layers are, and both before any release, so clean-up
        // code can still reach the objects it touches.
        pController->CleanUp();
        pController->ClearBindings();
    }
    for (int i = 0; i < m_layers.GetCount(); ++i)
        m_layers.Peek(i)->CleanUp();
    m_layers.ReleaseAll();
    m_arrControllers.ReleaseAll();
    // The camera's own bindings go before its reference is dropped, so it holds no controller once
    // it is released.
    if (m_pViewport)
        m_pViewport->ClearBindings();
    GERef_Reset(m_pViewport);
    // These are the chunk's own bindings as a controllable object. m_nTickStamp is not reset here.
    ClearBindings();
    m_pMovie = nullptr;
    m_fLength = 0.0f;
    m_nWarmUp = 0;
    m_fTime = 0.0f;
}

void CGMovieChunk::OnRecreateResources(CGERenderer* pRenderer, int nKind)
{
    for (int i = 0; i < m_layers.GetCount(); ++i)
        m_layers.Peek(i)->CreateResources(pRenderer, nKind);
    // The next WARM_UP_UPDATES calls to Update return 1 without moving anything.
    m_nWarmUp = WARM_UP_UPDATES;
}

void CGMovieChunk::OnFreeResources(CGERenderer* pRenderer, int nKind)
{
    for (int i = 0; i < m_layers.GetCount(); ++i)
        m_layers.Peek(i)->ReleaseResources(pRenderer, nKind);
}

bool CGMovieChunk::RecreateGeometry(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    for (int i = 0; i < m_layers.GetCount(); ++i)
        m_layers.Peek(i)->RecreateGeometry(pRenderer);
    m_nWarmUp = WARM_UP_UPDATES;
    return true;
}

void CGMovieChunk::Seek(float fTime)
{
    m_fTime = fTime;
    // The records are keyed by target and property name; each holds the smallest start delay among
    // the controllers walked so far.
    m_drivenParams.ResetStarts();
    for (CGMovieParamController* pController : m_arrControllers)
    {
        const float fDelay = pController->GetStartDelay();
        for (int i = 0; i < pController->GetBindingCount(); ++i)
        {
            const CGControlBinding* pBinding = pController->GetBindingRecord(i);
            if (!pBinding || !pBinding->m_pTarget)
                continue;
            LPCWSTR pszName = pBinding->m_strParamName.GetText();
            if (CGMovieDrivenParams::SRecord* pRecord = m_drivenParams.Find(pBinding->m_pTarget, pszName))
            {
                // Example: A (delay 2) comes before B (delay 1), both bound to the same property.
                // A inserts 2 and resets; B finds 1 < 2, lowers the record and resets again. In
                // the other order, A's 2 is not below 1, so only B resets. An equal delay never
                // resets twice.
                if (fDelay < pRecord->m_fEarliestStart)
                {
                    pRecord->m_fEarliestStart = fDelay;
                    pController->ResetControl();
                }
                continue;
            }
            m_drivenParams.Insert(pBinding->m_pTarget, pszName, fDelay);
            pController->ResetControl();
        }
        // Each controller is sought only after its resets, so a later reset cannot undo what an
        // earlier controller's seek set.
        pController->Seek(fTime);
    }
    // During warm-up this only spends one warm-up update. When the time is at or past the length,
    // it does nothing.
    Update(0.0f);
}

bool CGMovieChunk::NextTimeMarker()
{
    float fMarker = 0.0f;
    // The marker search starts from the current time, which a previous Seek has set.
    if (!m_markers.FindNext(m_fTime, fMarker))
        return false;
    Seek(fMarker);
    return true;
}

bool CGMovieChunk::PrevTimeMarker()
{
    float fMarker = 0.0f;
    if (!m_markers.FindPrev(m_fTime, fMarker))
        return false;
    Seek(fMarker);
    return true;
}

bool CGMovieChunk::Render(CGERenderer* pRenderer)
{
    if (!pRenderer)
        return false;
    // The push and pop keep the layers' world transforms from reaching whatever is drawn after the
    // chunk.
    pRenderer->PushWorldMatrix();
    for (int i = 0; i < m_layers.GetCount(); ++i)
        m_layers.Peek(i)->Render(pRenderer);
    pRenderer->PopWorldMatrix();
    return true;
}

bool CGMovieChunk::RenderInRect(CGERenderer* pRenderer, const CGRect& rect)
{
    if (!pRenderer)
        return false;
    pRenderer->PushWorldMatrix();
    for (int i = 0; i < m_layers.GetCount(); ++i)
        m_layers.Peek(i)->RenderInRect(pRenderer, rect);
    pRenderer->PopWorldMatrix();
    return true;
}

int CGMovieChunk::Update(float fDeltaTime)
{
    // The time is not advanced during warm-up, so the skipped updates' delta times are lost rather
    // than applied later.
    if (m_nWarmUp > 0)
    {
        --m_nWarmUp;
        return 1;
    }
    // Written as a negated less-than, so a NaN time also stops. A length of 0 (GetLength never
    // called, or no controllers) stops every update.
    if (!(m_fTime < m_fLength))
        return 0;
    for (int i = 0; i < m_layers.GetCount(); ++i)
        m_layers.Peek(i)->Update(fDeltaTime);
    // The stamp is raised once per update, so every controller ticked in this update sees the same
    // stamp. It starts at 5.
    ++m_nTickStamp;
    for (CGMovieParamController* pController : m_arrControllers)
        pController->Tick(m_nTickStamp, fDeltaTime);
    // The time is advanced last, so layers and controllers run with the time as it was before this
    // delta.
    m_fTime += fDeltaTime;
    return 1;
}

float CGMovieChunk::GetLength()
{
    // Starting from 0 keeps the length at 0 when there are no controllers or every end is
    // negative.
    float fLength = 0.0f;
    for (CGMovieParamController* pController : m_arrControllers)
    {
        const float fEnd = pController->GetStartDelay() + pController->GetActionTime();
        if (fEnd > fLength)
            fLength = fEnd;
    }
    m_fLength = fLength;
    return fLength;
}

void CGMovieChunk::SetAlpha(float fAlpha)
{
    for (int i = 0; i < m_layers.GetCount(); ++i)
        m_layers.Peek(i)->SetAlpha(fAlpha);
}

void CGMovieChunk::SetColor(DWORD dwColor)
{
    for (int i = 0; i < m_layers.GetCount(); ++i)
        m_layers.Peek(i)->SetColor(dwColor);
}

CGMovieViewport* CGMovieChunk::GetViewport() const
{
    // The caller owns the added reference and must release it.
    return GERef_Get(m_pViewport);
}

void CGMovieChunk::SetViewport(CGMovieViewport* pViewport)
{
    GERef_Set(m_pViewport, pViewport);
}

CGMovieParamController* CGMovieChunk::GetParamController(int nIndex) const
{
    // The returned reference belongs to the caller.
    return m_arrControllers.GetItemAddRef(nIndex);
}

bool CGMovieChunk::AppendParamController(CGMovieParamController* pController)
{
    return m_arrControllers.AppendRef(pController);
}

// ---- Record ----------------------------------------------------------------------------------------

bool CGMovieChunk::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    // Save leaves the chunk sought to 0; the time it had before is not restored.
    Seek(0.0f);
    bool ok = GERecord_WriteInt(file, VERSION);
    // Each step is attempted even after a failure; "&& ok" after the call keeps the write from
    // being skipped.
    ok = GERecord_WriteInt(file, m_pViewport ? 1 : 0) && ok;
    if (m_pViewport)
        ok = m_pViewport->Save(file) && ok;
    ok = GERecord_WriteInt(file, m_layers.GetCount()) && ok;
    for (int i = 0; i < m_layers.GetCount(); ++i)
        ok = m_layers.Peek(i)->Save(file) && ok;
    ok = GERecord_WriteInt(file, m_arrControllers.GetCount()) && ok;
    for (CGMovieParamController* pController : m_arrControllers)
        ok = pController->Save(file) && ok;
    ok = GERecord_WriteInt(file, m_markers.GetCount()) && ok;
    // Markers are written in their current order; they are sorted only by OnParamsChanged.
    for (int i = 0; i < m_markers.GetCount(); ++i)
        ok = GERecord_WriteFloat(file, m_markers.GetAt(i)) && ok;
    return ok;
}

bool CGMovieChunk::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager, CGMovie* pMovie)
{
    if (!file.IsOpen())
        return false;
    // The movie is set before anything is read, so it stays set even when the load fails.
    SetMovie(pMovie);
    std::int32_t nVersion = 0;
    std::int32_t nViewport = 0;
    if (!GERecord_ReadInt(file, nVersion) || !GERecord_ReadInt(file, nViewport))
    {
        GELog_Print(nullptr, u"CGMovieChunk::Load(): the chunk record is cut short");
        return false;
    }
    if (nViewport != 0)
    {
        // SetViewport takes its own reference, and Release drops the creation one, leaving the
        // chunk as the holder. When the flag is 0, the chunk keeps whatever camera it already has.
        CGMovieViewport* pViewport = new CGMovieViewport();
        SetViewport(pViewport);
        pViewport->Release();
        if (!m_pViewport->Load(file))
        {
            GELog_Print(nullptr, u"CGMovieChunk::Load(): the camera record does not read");
            return false;
        }
    }
    // Version 1 records end before the markers, so the chunk keeps the markers it had.
    if (!LoadLayers(file, pRenderer, pSndManager) || !LoadControllers(file) ||
        (nVersion > 1 && !LoadMarkers(file)))
        return false;
    m_nWarmUp = WARM_UP_UPDATES;
    return true;
}

bool CGMovieChunk::LoadLayers(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    std::int32_t nCount = 0;
    // The count is checked against the bytes left before anything is made, so a corrupt count
    // fails at once instead of looping.
    if (!GERecord_ReadInt(file, nCount) || !GERecord_CountFits(file, nCount, CGMovieLayer::MIN_RECORD_BYTES))
    {
        GELog_Print(nullptr, u"CGMovieChunk::Load(): a layer count of %d does not fit in the file", nCount);
        return false;
    }
    for (std::int32_t i = 0; i < nCount; ++i)
    {
        CGMovieLayer* pLayer = GEMovie_ReadLayer(file, this, pRenderer, pSndManager);
        if (!pLayer)
        {
            GELog_Print(nullptr, u"CGMovieChunk::Load(): layer %d of %d does not read", i, nCount);
            return false;
        }
        // AddLayer's result is not checked. The release drops the reader's reference, leaving the
        // list's reference as the one that remains.
        AddLayer(pLayer);
        pLayer->Release();
    }
    return true;
}

bool CGMovieChunk::LoadControllers(CGFile& file)
{
    std::int32_t nCount = 0;
    if (!GERecord_ReadInt(file, nCount) ||
        !GERecord_CountFits(file, nCount, CGMovieParamController::MIN_RECORD_BYTES))
    {
        GELog_Print(nullptr, u"CGMovieChunk::Load(): a controller count of %d does not fit in the file",
                    nCount);
        return false;
    }
    for (std::int32_t i = 0; i < nCount; ++i)
    {
        CGMovieParamController* pController = GEMovieCtrl_LoadFromStream(file);
        if (!pController)
        {
            GELog_Print(nullptr, u"CGMovieChunk::Load(): controller %d of %d does not read", i, nCount);
            return false;
        }
        // As with layers, the array's reference remains after the loader's is released.
        m_arrControllers.AppendRef(pController);
        pController->Release();
    }
    return true;
}

bool CGMovieChunk::LoadMarkers(CGFile& file)
{
    std::int32_t nCount = 0;
    if (!GERecord_ReadInt(file, nCount) || !GERecord_CountFits(file, nCount, sizeof(float)))
    {
        GELog_Print(nullptr, u"CGMovieChunk::Load(): a marker count of %d does not fit in the file", nCount);
        return false;
    }
    // A count of 0 keeps the markers already held instead of clearing them.
    if (nCount <= 0)
        return true;
    m_markers.Clear();
    m_markers.Reserve(nCount);
    for (std::int32_t i = 0; i < nCount; ++i)
    {
        float fTime = 0.0f;
        // A failed read leaves the markers read so far in place.
        if (!GERecord_ReadFloat(file, fTime) || !m_markers.Append(fTime))
            return false;
    }
    return true;
}

} // namespace GE20
