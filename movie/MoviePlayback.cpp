// The movie's playback: the update, the moves between chunks and time markers, and the drawing through
// the current chunk's camera.

#include "movie/Movie.h"
#include "movie/MovieChunk.h"
#include "movie/MovieDefs.h"
#include "movie/MovieLayer.h"
#include "movie/MovieViewport.h"
#include "render/GERResKind.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"

namespace GE20
{

void CGMovie::Play()
{
    // Arming the fade lets CheckMusicFade stop the music once more near the end of the last chunk.
    m_blPlaying = true;
    m_blFadeArmed = true;
    StartMusic();
}

void CGMovie::Stop()
{
    // The return to chunk 0 comes first: it frees the current chunk's resources, restarts chunk 0
    // and starts a warm-up, so a later Play begins from the movie's start.
    GoToChunk(0);
    m_blPlaying = false;
    StopMusic();
    m_blFadeArmed = true;
}

void CGMovie::Pause()
{
    m_blPlaying = false;
    StopMusic();
}

int CGMovie::Update(float fDeltaTime)
{
    // After a chunk change, the next WARM_UP_UPDATES calls answer Running without advancing the
    // chunk, one per call whatever the delta time.
    if (m_nWarmUp > 0)
    {
        --m_nWarmUp;
        return EGMovieResult_Running;
    }
    if (!m_blPlaying)
        return EGMovieResult_NotPlaying;
    CGMovieChunk* pChunk = PeekCurrentChunk();
    if (!pChunk)
        return EGMovieResult_NotPlaying;
    int nResult = pChunk->Update(fDeltaTime);
    // A chunk answer of 0 moves on to the next chunk, whose answer (Ended after the last) becomes
    // the movie's; other chunk answers pass through as they are.
    if (nResult == 0)
        nResult = NextChunk();
    CheckMusicFade();
    return nResult;
}

void CGMovie::CheckMusicFade()
{
    CGMovieChunk* pChunk = PeekCurrentChunk();
    CGBassSound* pMusic = m_music.m_pSound;
    // The fade check acts only while armed, with music that has the fade-out-on-stop flag, and
    // only on the last chunk.
    if (!m_blFadeArmed || !pMusic || !(m_music.m_dwSndFlags & GESNDCPI_ON_STOP_FADE_OUT) || !pChunk ||
        m_nCurrentChunk != m_arrChunks.GetCount() - 1)
        return;
    const float fRemaining = pChunk->GetLength() - pChunk->GetTime();
    // Example: a chunk of 10 s at time 8.5 leaves 1.5 s; a fade-out lead of 2 s reaches that, so
    // the music is stopped and the check disarmed until Play or Stop arms it again.
    if (pMusic->GetFadeOutLead() >= fRemaining)
    {
        m_blFadeArmed = false;
        StopMusic();
    }
}

bool CGMovie::Next()
{
    CGMovieChunk* pChunk = PeekCurrentChunk();
    // A marker step inside the chunk comes before a chunk change; only Ended gives false, so
    // NoRenderer still answers true.
    if (pChunk && pChunk->NextTimeMarker())
        return true;
    return NextChunk() != EGMovieResult_Ended;
}

bool CGMovie::Back()
{
    CGMovieChunk* pChunk = PeekCurrentChunk();
    // Without an earlier marker the previous chunk is entered; the answer is true whatever
    // PrevChunk reports.
    if (!pChunk || !pChunk->PrevTimeMarker())
        PrevChunk();
    return true;
}

int CGMovie::NextChunk()
{
    if (!m_pRenderer)
        return EGMovieResult_NoRenderer;
    // The renderer check comes first, so without a renderer even the last chunk answers NoRenderer
    // rather than Ended.
    if (!PeekCurrentChunk() || m_nCurrentChunk + 1 >= m_arrChunks.GetCount())
        return EGMovieResult_Ended;
    GoToChunk(m_nCurrentChunk + 1);
    return EGMovieResult_Running;
}

int CGMovie::PrevChunk()
{
    if (!m_pRenderer)
        return EGMovieResult_NoRenderer;
    if (m_nCurrentChunk == 0)
        return EGMovieResult_AtFirst;
    return GoToChunk(m_nCurrentChunk - 1) ? EGMovieResult_Running : EGMovieResult_NoRenderer;
}

bool CGMovie::RestartChunk(int nIndex)
{
    CGMovieChunk* pChunk = m_arrChunks.GetAt(nIndex);
    if (!pChunk)
        return false;
    // Geometry, then bindings, then the clock at 0; one update of 0 s then evaluates the chunk at
    // its start.
    pChunk->RecreateGeometry(m_pRenderer);
    pChunk->ResolveBindings();
    pChunk->SetTime(0.0f);
    pChunk->Update(0.0f);
    return true;
}

bool CGMovie::GoToChunk(int nIndex)
{
    CGMovieChunk* pChunk = m_arrChunks.GetAt(nIndex);
    if (!pChunk)
        return false;
    if (CGMovieChunk* pOld = PeekCurrentChunk())
    {
        // The old chunk frees managed and default-pool resources before the renderer drops unused
        // ones; going to the current index frees and rebuilds that same chunk.
        pOld->OnFreeResources(m_pRenderer, EGERResKind_Managed);
        pOld->OnFreeResources(m_pRenderer, EGERResKind_DefaultPool);
        if (m_pRenderer)
            m_pRenderer->FreeUnusedResources();
    }
    m_nCurrentChunk = nIndex;
    RestartChunk(nIndex);
    m_nWarmUp = WARM_UP_UPDATES;
    for (int i = 0; i < pChunk->GetLayerCount(); ++i)
    {
        CGMovieLayer* pLayer = pChunk->GetLayer(i);
        pLayer->Activate();
        pLayer->Release();
    }
    pChunk->Seek(0.0f);
    return true;
}

// ---- Drawing ---------------------------------------------------------------------------------------

bool CGMovie::Render(CGERenderer* pRenderer, const CGRect& rect)
{
    CGMovieChunk* pChunk = PeekCurrentChunk();
    if (!pRenderer || !pChunk)
        return false;
    // Without a viewport the chunk is drawn as in RenderBackground; otherwise the viewport is
    // released after the camera drawing, whether it succeeded or not.
    CGMovieViewport* pViewport = pChunk->GetViewport();
    if (!pViewport)
        return RenderBackground(pRenderer);
    const bool ok = DrawThroughCamera(pRenderer, pChunk, *pViewport, rect);
    pViewport->Release();
    return ok;
}

bool CGMovie::DrawThroughCamera(CGERenderer* pRenderer, CGMovieChunk* pChunk, const CGMovieViewport& viewport,
                                const CGRect& rect)
{
    const bool blDrawable = viewport.IsDrawable();
    const CGRect rcCamera = GEMovie_GetCameraRect(viewport);
    // The inverse of the camera's matrix: back from its centre, then turned back by its angle.
    CGMatrix4 mtxToCamera;
    mtxToCamera.SetTranslation(-viewport.m_vCenterPoint.x, -viewport.m_vCenterPoint.y,
                               -viewport.m_vCenterPoint.z);
    CGMatrix4 mtxUnrotate;
    mtxUnrotate.SetRotationZ(-viewport.m_fAngleZ);
    mtxToCamera.MultiplyInPlace(mtxUnrotate);

    IDirect3DDevice9* pDevice = pRenderer->GetDevice();
    CGVector2 vTopLeft;
    CGVector2 vBottomRight;
    if (!blDrawable || !pDevice ||
        !GEMovie_GameToDevice(pRenderer, CGVector2(rect.left, rect.top), vTopLeft) ||
        !GEMovie_GameToDevice(pRenderer, CGVector2(rect.right, rect.bottom), vBottomRight))
        return false;
    // Whole pixels of the rectangle on the device, kept within what a viewport can hold.
    const float fWidth = vBottomRight.x - vTopLeft.x;
    const float fHeight = vBottomRight.y - vTopLeft.y;
    // Example: corners (100.6, 50.2) and (740.9, 530.1) give a viewport at X 100, Y 50, 640 by
    // 479, since the DWORD casts truncate; a negative corner or a size under one pixel draws
    // nothing.
    if (!(fWidth >= 1.0f && fHeight >= 1.0f && fWidth < 65536.0f && fHeight < 65536.0f &&
          vTopLeft.x >= 0.0f && vTopLeft.y >= 0.0f && vTopLeft.x < 65536.0f && vTopLeft.y < 65536.0f))
        return false;

    // The caller's viewport is saved and put back after the chunk draws, and both matrices are
    // popped in the reverse order of their pushes.
    D3DVIEWPORT9 saved{};
    pDevice->GetViewport(&saved);
    D3DVIEWPORT9 target{};
    target.X = static_cast<DWORD>(vTopLeft.x);
    target.Y = static_cast<DWORD>(vTopLeft.y);
    target.Width = static_cast<DWORD>(fWidth);
    target.Height = static_cast<DWORD>(fHeight);
    target.MinZ = 0.0f;
    target.MaxZ = 1.0f;

    pRenderer->PushWorldMatrix();
    pRenderer->PushProjectionMatrix();
    pRenderer->MultiplyWorldMatrix(mtxToCamera);
    CGMatrix4 mtxProj;
    mtxProj.SetOrthoOffCenter(rcCamera.left, rcCamera.top, rcCamera.right, rcCamera.bottom, GEMOVIE_Z_NEAR,
                              GEMOVIE_Z_FAR);
    pRenderer->SetProjectionMatrix(mtxProj);
    pDevice->SetViewport(&target);
    pChunk->RenderInRect(pRenderer, rect);
    pDevice->SetViewport(&saved);
    pRenderer->PopProjectionMatrix();
    pRenderer->PopWorldMatrix();
    return true;
}

bool CGMovie::RenderBackground(CGERenderer* pRenderer)
{
    CGMovieChunk* pChunk = PeekCurrentChunk();
    if (!pRenderer || !pChunk)
        return false;
    pChunk->Render(pRenderer);
    CGMovieViewport* pViewport = pChunk->GetViewport();
    if (!pViewport)
        return true;
    const CGRect rcCamera = GEMovie_GetCameraRect(*pViewport);
    // The visible frame shown at the camera's width, about the origin.
    CGRect rcFrame = pViewport->m_rcVisibleFrame;
    // Example: a visible frame (-400, -300, 400, 300) with a viewport width of 1600 gives scale 2
    // and the frame (-800, -600, 800, 600).
    const float fScale = pViewport->m_fWidth / rcFrame.GetWidth();
    rcFrame.Set(rcFrame.left * fScale, rcFrame.top * fScale, rcFrame.right * fScale, rcFrame.bottom * fScale,
                rcFrame.z);
    pRenderer->PushWorldMatrix();
    pRenderer->MultiplyWorldMatrix(GEMovie_GetViewportMatrix(*pViewport));
    pViewport->Release();
    pRenderer->ApplyTransforms();
    if (IDirect3DDevice9* pDevice = pRenderer->GetDevice())
        pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
    pRenderer->DrawRectFrame2(rcCamera, 0xFFFFFFFFu, 0xFF000000u);
    pRenderer->DrawRectFrame2(rcFrame, 0xFFFFFFFFu, 0xFF000000u);
    pRenderer->PopWorldMatrix();
    return true;
}

} // namespace GE20
