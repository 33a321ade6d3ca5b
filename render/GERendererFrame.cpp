// The renderer's frame and device events: clear, scene, present, the restore loop after a lost
// device, device reset, mode switches, the viewport, resource events, screenshots and folders.

#include "render/GERenderer.h"

#include "anim/SpriteAnimation.h"
#include "core/GLog.h"
#include "platform/D3DX9Tex.h"
#include "platform/WinMessages.h"
#include "platform/WinText.h"
#include "platform/WinTime.h"
#include "platform/WinWindow.h"
#include "render/FxManager.h"
#include "render/GERLog.h"
#include "render/GERTexture.h"
#include "render/ImgFontR.h"
#include "render/TextureManager.h"

namespace GE20
{

namespace
{

// One restore resets the device at most this many times (for "not reset" and for unexpected
// answers alike, whether the resets succeed or not), then gives up: a device that never settles
// cannot hold the game in the loop.
constexpr int kMaxResetAttempts = 20;

} // namespace

// Target cleared to colour 0 and depth to z; the stencil value is given but, with no stencil flag,
// is not used.
HRESULT CGERenderer::Clear(float z)
{
    if (!m_pD3DDevice)
        return E_FAIL;
    return m_pD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, z, 0);
}

HRESULT CGERenderer::BeginScene()
{
    return m_pD3DDevice ? m_pD3DDevice->BeginScene() : E_FAIL;
}

HRESULT CGERenderer::EndScene()
{
    return m_pD3DDevice ? m_pD3DDevice->EndScene() : E_FAIL;
}

// Any code other than DEVICELOST, INVALIDCALL or DEVICENOTRESET is returned as Present gave it; in
// those three cases the answer of Restore or ResetDevice is returned instead.
HRESULT CGERenderer::PresentFrame(bool blDrawFps)
{
    if (!m_pD3DDevice)
        return E_FAIL;
    ++m_nFrameCount;

    if (blDrawFps && m_pFpsFont)
    {
        // FPS is recomputed once 100 frames have passed: 100 frames in 2000 ms give 100 × 1000 /
        // 2000 = 50. With zero elapsed ticks the old value stays. The counter is reset only in
        // this branch, so without FPS drawing it keeps growing.
        if (m_nFrameCount > 99)
        {
            const DWORD now = timeGetTime();
            const DWORD elapsed = now - m_dwFpsStartTick;
            if (elapsed > 0)
                m_nFps = static_cast<int>(m_nFrameCount * 1000.0 / elapsed);
            m_dwFpsStartTick = now;
            swprintf_s(m_szFps, 26, u"%d", m_nFps);
            m_nFrameCount = 0;
        }
        CGMatrix4 identity;
        identity.SetIdentity();
        // The world matrix is left as identity after this call. The text gets its own
        // BeginScene/EndScene pair, so the caller's scene must already be ended.
        SetWorldMatrix(identity);
        BeginScene();
        m_pFpsFont->DrawText(this, m_szFps, 0, m_fpsPos.x, m_fpsPos.y, 0.0f, 0xFFFFFFFF, 0);
        EndScene();
    }
    DrawSpriteCursor();

    const HRESULT hr = m_pD3DDevice->Present(nullptr, nullptr, nullptr, nullptr);
    if (SUCCEEDED(hr))
        return hr;
    GERLog_HrName(u"CGERenderer::ResetDevice() ->> failed hr = %s", hr);
    GERLog_HrDesc(u"CGERenderer::ResetDevice() ->> failed hr = %s\n", hr);
    if (hr == D3DERR_DEVICELOST || hr == D3DERR_INVALIDCALL)
        return Restore();
    if (hr == D3DERR_DEVICENOTRESET)
        return ResetDevice();
    return hr;
}

// Reentry is real: ResetDevice calls ClearAndPresentThreeTimes, whose PresentFrame can call
// Restore again; the depth counter makes such nested calls fail with E_FAIL instead of nesting
// loops.
HRESULT CGERenderer::Restore()
{
    if (m_nRestoreCallDepth != 0)
    {
        GELog_Print(nullptr, u"CGERenderer::Restore(),   m_nRestoreCallDepth = %d", m_nRestoreCallDepth);
        return E_FAIL;
    }
    GELog_Print(nullptr, u"CGERenderer::Restore() started...");
    // The guard covers this call only: every way out lowers it again, so that a failed or interrupted
    // restore does not refuse the next one.
    struct SDepthGuard
    {
        // Refers to the member, so the decrement reaches the renderer's counter on every return.
        int& depth;
        explicit SDepthGuard(int& d) : depth(d) { ++depth; }
        ~SDepthGuard() { --depth; }
    } guard(m_nRestoreCallDepth);

    if (!m_pD3D9 || !m_pD3DDevice)
    {
        GELog_Print(nullptr, u"CGERenderer::Restore() failed...");
        return E_FAIL;
    }

    int resets = 0;
    for (;;)
    {
        // One message per pass is pumped so the window stays responsive while the loop waits.
        MSG msg{};
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
            {
                // The application is ending: the quit goes back to the queue for the main loop, and
                // the device is still lost.
                PostMessageW(msg.hwnd, WM_QUIT, msg.wParam, msg.lParam);
                return D3DERR_DEVICELOST;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }

        // A lost device only sleeps and retries, without counting as a reset, so this wait lasts
        // until the device changes state or a quit arrives.
        const HRESULT hr = m_pD3DDevice->TestCooperativeLevel();
        if (hr == D3DERR_DEVICELOST)
        {
            Sleep(50);
            continue;
        }
        if (hr == D3D_OK)
        {
            GERLog_HrLines(u"CGERenderer::Restore() ->> hr = %s", hr);
            GELog_Print(nullptr, u"CGERenderer::Restore() sucessfull...");
            return S_OK;
        }
        // Three codes end the restore at once; every other code, S_FALSE included, is treated like
        // DEVICENOTRESET and leads to a reset.
        if (hr != D3DERR_DEVICENOTRESET)
        {
            GERLog_HrLines(u"CGERenderer::Restore() ->> hr = %s", hr);
            if (hr == D3DERR_DEVICEREMOVED || hr == D3DERR_DRIVERINTERNALERROR ||
                hr == D3DERR_OUTOFVIDEOMEMORY)
            {
                GELog_Print(nullptr, u"CGERenderer::Restore() ->> failed...");
                return hr;
            }
        }
        // The counter reaches 1..20 on the first twenty resets; the twenty-first pass makes it 21
        // and gives up.
        if (++resets > kMaxResetAttempts)
        {
            // Giving up is a failure whatever the device said last: a success code other than D3D_OK
            // (S_FALSE) that never settled is answered as E_FAIL, like a device that kept wanting a reset.
            GELog_Print(nullptr, u"CGERenderer::Restore() ->> failed...");
            return FAILED(hr) && hr != D3DERR_DEVICENOTRESET ? hr : E_FAIL;
        }
        // After a failed reset the loop waits 50 ms; after a successful one it tests the device
        // again right away.
        if (FAILED(ResetDevice()))
            Sleep(50);
    }
}

void CGERenderer::ClearAndPresentThreeTimes()
{
    // The sprite cursor is hidden for these presents and the caller's setting is put back
    // afterwards; the results of Clear and PresentFrame are not checked.
    const bool old = m_blNoSpriteCursor;
    m_blNoSpriteCursor = true;
    for (int i = 0; i < 3; ++i)
    {
        Clear(1.0f);
        PresentFrame(false);
    }
    m_blNoSpriteCursor = old;
}

HRESULT CGERenderer::ResetDevice()
{
    GELog_Print(nullptr, u"\nCGERenderer::ResetDevice() started...");
    if (!m_pD3D9 || !m_pD3DDevice)
    {
        GELog_Print(nullptr, u"CGERenderer::ResetDevice() ->> failed...\n");
        return E_FAIL;
    }
    // D3D9 refuses Reset while default-pool resources exist, so they are released first.
    OnReleaseResources(EGERResKind_DefaultPool);
    // Reset takes a non-const pointer and may write values back, so it works on a copy and m_d3dpp
    // stays as configured.
    D3DPRESENT_PARAMETERS pp = m_d3dpp;
    const HRESULT hr = m_pD3DDevice->Reset(&pp);
    // On failure the default-pool resources stay released and E_FAIL is returned instead of the
    // device's code.
    if (FAILED(hr))
    {
        GERLog_HrLines(u"CGERenderer::ResetDevice() ->> hr = %s", hr);
        GELog_Print(nullptr, u"CGERenderer::ResetDevice() ->> failed...\n");
        return E_FAIL;
    }
    // Reset drops the device's render states, so the callback sets its defaults before resources
    // are rebuilt.
    if (m_pCallback)
        m_pCallback->SetDefaultRenderStates(this);
    OnCreateResources(EGERResKind_DefaultPool);
    ClearAndPresentThreeTimes();
    // Reset sets the viewport back to the full back buffer, so the widescreen viewport is applied
    // again.
    SetWideScreenCorrection(m_initParams.m_blWideScreenCorrection);
    GELog_Print(nullptr, u"CGERenderer::ResetDevice() Successful...\n");
    return S_OK;
}

void CGERenderer::SetWideScreenCorrection(bool blOn)
{
    m_initParams.m_blWideScreenCorrection = blOn;
    if (m_initParams.m_blWindowed)
    {
        ReadViewport();
        return;
    }
    if (!m_pD3DDevice)
        return;
    ClearAndPresentThreeTimes();

    D3DDISPLAYMODE mode{};
    m_pD3DDevice->GetDisplayMode(0, &mode);
    D3DVIEWPORT9 viewport{0, 0, mode.Width, mode.Height, 0.0f, 1.0f};
    // Pillarboxing: init 800×600 (aspect 1.333) on a 1920×1080 mode (1.778) gives w = 1080 × 1.333
    // = 1440, X = (1920 − 1440) >> 1 = 240. A mode no wider than the game aspect keeps the full
    // viewport; a zero height skips the division.
    if (blOn && m_initParams.m_nHeight != 0)
    {
        const float aspect =
            static_cast<float>(m_initParams.m_nWidth) / static_cast<float>(m_initParams.m_nHeight);
        const float W = static_cast<float>(mode.Width);
        const float H = static_cast<float>(mode.Height);
        if (W / H - aspect > 0.00001f)
        {
            const float w = H * aspect;
            viewport.X = static_cast<DWORD>(static_cast<int>(W - w) >> 1);
            viewport.Width = static_cast<DWORD>(w);
        }
    }
    SetViewport(viewport);
    ReadViewport();
}

bool CGERenderer::SetViewport(const D3DVIEWPORT9& viewport)
{
    if (!m_pD3DDevice)
        return false;
    // The stored copy and size change even when the device call fails.
    m_gerViewport = viewport;
    m_vViewportSize.Set(static_cast<float>(viewport.Width), static_cast<float>(viewport.Height));
    return SUCCEEDED(m_pD3DDevice->SetViewport(&m_gerViewport));
}

D3DVIEWPORT9* CGERenderer::ReadViewport()
{
    // When the read fails, the previous stored viewport is returned; the pointer is to a member
    // and lives as long as the renderer.
    if (m_pD3DDevice && SUCCEEDED(m_pD3DDevice->GetViewport(&m_gerViewport)))
        m_vViewportSize.Set(static_cast<float>(m_gerViewport.Width),
                            static_cast<float>(m_gerViewport.Height));
    return &m_gerViewport;
}

void CGERenderer::ResetFpsCounter()
{
    if (!m_pFpsFont)
        return;
    m_nFps = 0;
    m_nFrameCount = 0;
    m_dwFpsStartTick = timeGetTime();
    swprintf_s(m_szFps, 26, u"%s", u"000");
    // Three digits at the bottom right of the game space.
    // Worked out wide: a font's widths and line height may be any int.
    const long long x = static_cast<long long>(m_sClientSize.cx) - 3LL * m_pFpsFont->GetCharWidth(u'0') - 2;
    const long long y = static_cast<long long>(m_sClientSize.cy) - m_pFpsFont->GetLineHeight() - 2;
    m_fpsPos.Set(static_cast<float>(x), static_cast<float>(y));
}

bool CGERenderer::SetFpsFont(CGImgFontR* pFont)
{
    // Without a font PresentFrame draws no FPS text; false reports that the font was cleared.
    if (!pFont)
    {
        GERef_Reset(m_pFpsFont);
        return false;
    }
    // The new font is held before the old one is released: they may be the same object.
    GERef_Set(m_pFpsFont, pFont);
    ResetFpsCounter();
    return true;
}

void CGERenderer::Update(float fDt)
{
    m_fTime += fDt;
    m_fFrameTime = fDt;
    // The cursor sprite animates only when custom cursors are enabled and one is current.
    if (m_initParams.m_blCustomMouseCursor && m_pCurCursor && m_pCurCursor->m_pSprite)
        m_pCurCursor->m_pSprite->Update(fDt, nullptr, nullptr);
}

// The callback releases first and the renderer's own objects after it. Vertex declarations go for
// every kind; the dynamic buffer only for the default pool.
void CGERenderer::OnReleaseResources(int nKind)
{
    GELog_Print(nullptr, u"\nCGERenderer::OnReleaseResources() ->> started...");
    GELog_Print(nullptr, u"CGERenderer::OnReleaseResources() ->> n_res_type = %d", nKind);
    if (m_pCallback)
        m_pCallback->OnFreeResources(this, nKind);
    for (SGERCursorEntry* pEntry : m_arrCursors)
        if (pEntry->m_pSprite)
            pEntry->m_pSprite->ReleaseResources(this, nKind);
    if (m_pFpsFont)
        m_pFpsFont->OnReleaseResources(nKind);
    FreeUnusedResources();
    if (m_pFxManager)
        m_pFxManager->OnReleaseResources(nKind);
    if (m_pTextureManager)
        m_pTextureManager->OnReleaseResources(nKind);
    ReleaseVertexDecls();
    if (nKind == EGERResKind_DefaultPool && m_pDynamicVB)
    {
        m_pDynamicVB->ReleaseBuffer();
        m_pDynamicVB->Release();
        m_pDynamicVB = nullptr;
    }
    GELog_Print(nullptr, u"CGERenderer::OnReleaseResources() ->> ended...\n");
}

// Roughly the reverse of OnReleaseResources: buffer and declarations first, the callback last, so
// it finds the renderer's own resources ready.
void CGERenderer::OnCreateResources(int nKind)
{
    GELog_Print(nullptr, u"\nCGERenderer::OnCreateResources() ->> started...");
    GELog_Print(nullptr, u"CGERenderer::OnCreateResources() ->> n_res_type = %d", nKind);
    if (nKind == EGERResKind_DefaultPool && !m_pDynamicVB)
        m_pDynamicVB = CreateDynamicVB();
    CreateVertexDecls();
    if (m_pFxManager)
        m_pFxManager->OnCreateResources(nKind);
    if (m_pFpsFont)
        m_pFpsFont->OnCreateResources(this, nKind);
    for (SGERCursorEntry* pEntry : m_arrCursors)
        if (pEntry->m_pSprite)
            pEntry->m_pSprite->CreateResources(this, nKind);
    if (m_pCallback)
        m_pCallback->OnRecreateResources(this, nKind);
    GELog_Print(nullptr, u"CGERenderer::OnCreateResources() ->> ended...\n");
}

// Always returns 0.
int CGERenderer::FreeUnusedResources()
{
    if (m_pTextureManager)
        m_pTextureManager->FreeUnusedManagedResources();
    if (m_pFxManager)
        m_pFxManager->FreeUnusedEffects();
    return 0;
}

void CGERenderer::CleanBeforeModeSwitching()
{
    GELog_Print(nullptr, u"\nCGERenderer::CleanBeforeModeSwitching() started...");
    // Both kinds are released before evicting managed resources from the device.
    OnReleaseResources(EGERResKind_Managed);
    OnReleaseResources(EGERResKind_DefaultPool);
    if (m_pD3DDevice)
        m_pD3DDevice->EvictManagedResources();
    ReleaseVertexDecls();
    GELog_Print(nullptr, u"CGERenderer::CleanBeforeModeSwitching() ended...\n");
}

HRESULT CGERenderer::SwitchToWindowed()
{
    if (!m_pD3D9 || !m_pD3DDevice || m_initParams.m_blWindowed)
        return E_FAIL;
    GELog_Print(nullptr, u"\nCGERenderer::SwitchToWindowed() ->> started...");
    CleanBeforeModeSwitching();
    // The flag is set before the mode is initialised; on failure it stays set and
    // InitializeFinalTasks is skipped. SwitchToFullscreen follows the same order.
    m_initParams.m_blWindowed = true;
    const HRESULT hr = InitializeWindowedMode();
    if (SUCCEEDED(hr))
        InitializeFinalTasks();
    GELog_Print(nullptr, u"CGERenderer::SwitchToWindowed() ->> ended...\n");
    return hr;
}

HRESULT CGERenderer::SwitchToFullscreen()
{
    if (!m_pD3D9 || !m_pD3DDevice || !m_initParams.m_blWindowed)
        return E_FAIL;
    GELog_Print(nullptr, u"\nCGERenderer::SwitchToFullscreen() ->> started...");
    CleanBeforeModeSwitching();
    m_initParams.m_blWindowed = false;
    const HRESULT hr = InitializeFullScreenMode();
    if (SUCCEEDED(hr))
        InitializeFinalTasks();
    GELog_Print(nullptr, u"CGERenderer::SwitchToFullscreen() ->> ended...\n");
    return hr;
}

// Copies the back buffer into a managed texture and writes it as BMP. With a null file name only
// the copy is made, and true means it succeeded.
bool CGERenderer::SaveScreenshot(const WCHAR* pszFileName)
{
    if (!m_pD3DDevice)
        return false;
    IDirect3DSurface9* backBuffer = nullptr;
    if (FAILED(m_pD3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)) || !backBuffer)
        return false;
    bool result = false;
    D3DSURFACE_DESC desc{};
    if (SUCCEEDED(backBuffer->GetDesc(&desc)))
    {
        CGERTexture* copy = CreateTexture(desc.Width, desc.Height, 0, desc.Format, D3DPOOL_MANAGED);
        IDirect3DSurface9* surface = nullptr;
        if (copy && SUCCEEDED(copy->GetTexture()->GetSurfaceLevel(0, &surface)) && surface)
        {
            const RECT rect{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
            result = SUCCEEDED(D3DXLoadSurfaceFromSurface(surface, nullptr, &rect, backBuffer, nullptr, &rect,
                                                          D3DX_FILTER_NONE, 0));
            if (result && pszFileName)
                result = SUCCEEDED(D3DXSaveSurfaceToFileW(pszFileName, D3DXIFF_BMP, surface, nullptr, &rect));
            surface->Release();
        }
        if (copy)
            copy->Release();
    }
    // Released on every path that reached here; the texture surface and copy are released before
    // it.
    backBuffer->Release();
    return result;
}

void CGERenderer::SetGfxFolder()
{
    if (m_pCallback)
        m_pCallback->SetGfxFolder();
}

void CGERenderer::SetEffectFolder()
{
    // The folder chosen depends on whether the renderer is windowed.
    if (m_pCallback)
        m_pCallback->SetEffectFolder(m_initParams.m_blWindowed);
}

ID3DXEffect* CGERenderer::GetEffect(const WCHAR* pszFileName)
{
    if (!m_pD3DDevice || !m_pCallback || !m_pFxManager)
        return nullptr;
    // The folder is set before the lookup, so GetMaterialFx runs with the folder for the current
    // mode; without a device, callback or manager the result is null.
    SetEffectFolder();
    return m_pFxManager->GetMaterialFx(pszFileName, this);
}

} // namespace GE20
