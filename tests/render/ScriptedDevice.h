/*
 * A device and an adapter object that stand in front of real ones for the render tests. Each
 * forwards a call to the real object except where a public field scripts the answer. Scripted
 * results are taken front-first from queues that a test fills before the code under test runs, and
 * counters record how often the device-loss calls arrived. Reference counts are kept locally, so
 * neither double ever releases the real object or deletes itself. The wrapped pointer is held, not
 * owned, and must outlive the double.
 */
#pragma once
// Test doubles in front of the real graphics objects. A device that forwards every call to a real one,
// except the three calls of device loss, whose results a test scripts (what TestCooperativeLevel, Reset
// and Present answer), and the display mode and viewport, which it can pretend; an adapter object
// with scripted modes, depth formats and device creation.

#include <deque>
#include <set>
#include <vector>

#include "platform/D3D9.h"

namespace RenderTest
{

class ScriptedDevice : public IDirect3DDevice9
{
public:
    // The real device is not AddRef'd here; the caller keeps it alive for as long as this double
    // is used.
    explicit ScriptedDevice(IDirect3DDevice9* real) : m_real(real) {}

    // Results answered in turn; when a queue is empty the real device answers (TestCooperativeLevel
    // falls back to testCooperativeLevelDefault when that is not S_OK).
    std::deque<HRESULT> testCooperativeLevel;
    // A queued failure returns at once without touching the real device, while a queued success
    // still calls the real Reset, whose result is then answered. For example, with
    // {D3DERR_DEVICELOST, S_OK} the first call fails with no reset done and the second really
    // resets.
    std::deque<HRESULT> reset;
    // Any queued value, S_OK included, is answered without presenting, so nothing reaches the
    // screen for that call.
    std::deque<HRESULT> present;
    HRESULT testCooperativeLevelDefault = S_OK;
    // While set, GetDisplayMode answers this display and the viewport is kept here instead of on the
    // real device (whose back buffer is smaller).
    bool pretendDisplay = false;
    D3DDISPLAYMODE display{};
    // These counts include calls answered from the queues and from the default, not only those
    // that reached the real device.
    int testCooperativeLevelCalls = 0;
    int resetCalls = 0;

    // Release only counts down and never deletes, so the object's lifetime stays with whoever
    // declared it.
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override { return --m_refs; }

    HRESULT TestCooperativeLevel() override
    {
        ++testCooperativeLevelCalls;
        if (!testCooperativeLevel.empty())
            return Pop(testCooperativeLevel);
        // Once the queue is empty, a non-S_OK default answers every later call, keeping the device
        // looking lost until the test sets the default back to S_OK.
        if (testCooperativeLevelDefault != S_OK)
            return testCooperativeLevelDefault;
        return m_real->TestCooperativeLevel();
    }
    HRESULT Reset(D3DPRESENT_PARAMETERS* presentationParameters) override
    {
        ++resetCalls;
        if (!reset.empty())
        {
            const HRESULT hr = Pop(reset);
            if (FAILED(hr))
                return hr;
        }
        return m_real->Reset(presentationParameters);
    }
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                    const void* dirtyRegion) override
    {
        if (!present.empty())
            return Pop(present);
        return m_real->Present(sourceRect, destRect, destWindowOverride, dirtyRegion);
    }

    HRESULT EvictManagedResources() override { return m_real->EvictManagedResources(); }
    HRESULT GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode) override
    {
        // The swap chain index is ignored while pretending: every swap chain reports the same
        // mode.
        if (pretendDisplay)
        {
            *mode = display;
            return D3D_OK;
        }
        return m_real->GetDisplayMode(swapChain, mode);
    }
    HRESULT GetBackBuffer(UINT swapChain, UINT backBuffer, D3DBACKBUFFER_TYPE type,
                          IDirect3DSurface9** backBufferSurface) override
    {
        return m_real->GetBackBuffer(swapChain, backBuffer, type, backBufferSurface);
    }
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, HANDLE* sharedHandle) override
    {
        return m_real->CreateTexture(width, height, levels, usage, format, pool, texture, sharedHandle);
    }
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** vertexBuffer, HANDLE* sharedHandle) override
    {
        return m_real->CreateVertexBuffer(length, usage, fvf, pool, vertexBuffer, sharedHandle);
    }
    HRESULT UpdateTexture(IDirect3DBaseTexture9* sourceTexture, IDirect3DBaseTexture9* destTexture) override
    {
        return m_real->UpdateTexture(sourceTexture, destTexture);
    }
    HRESULT BeginScene() override { return m_real->BeginScene(); }
    HRESULT EndScene() override { return m_real->EndScene(); }
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                  DWORD stencil) override
    {
        return m_real->Clear(count, rects, flags, color, z, stencil);
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override
    {
        return m_real->SetTransform(state, matrix);
    }
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override
    {
        return m_real->GetTransform(state, matrix);
    }
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override
    {
        // While pretending, the real device never sees the viewport. Clearing pretendDisplay
        // exposes the real device's own viewport again, and the stored one stays in m_viewport for
        // the next time pretending is switched on.
        if (!pretendDisplay)
            return m_real->SetViewport(viewport);
        m_viewport = *viewport;
        return D3D_OK;
    }
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override
    {
        // Answers whatever the last pretended SetViewport stored, or all zeros if none was set
        // while pretending.
        if (!pretendDisplay)
            return m_real->GetViewport(viewport);
        *viewport = m_viewport;
        return D3D_OK;
    }
    HRESULT SetClipPlane(DWORD index, const float* plane) override
    {
        return m_real->SetClipPlane(index, plane);
    }
    HRESULT GetClipPlane(DWORD index, float* plane) override { return m_real->GetClipPlane(index, plane); }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override
    {
        return m_real->SetRenderState(state, value);
    }
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override
    {
        return m_real->GetRenderState(state, value);
    }
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) override
    {
        return m_real->GetTexture(stage, texture);
    }
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override
    {
        return m_real->SetTexture(stage, texture);
    }
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override
    {
        return m_real->GetTextureStageState(stage, type, value);
    }
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override
    {
        return m_real->SetTextureStageState(stage, type, value);
    }
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override
    {
        return m_real->GetSamplerState(sampler, type, value);
    }
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override
    {
        return m_real->SetSamplerState(sampler, type, value);
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE primitiveType, UINT startVertex, UINT primitiveCount) override
    {
        return m_real->DrawPrimitive(primitiveType, startVertex, primitiveCount);
    }
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* vertexElements,
                                    IDirect3DVertexDeclaration9** decl) override
    {
        return m_real->CreateVertexDeclaration(vertexElements, decl);
    }
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* decl) override
    {
        return m_real->SetVertexDeclaration(decl);
    }
    HRESULT SetFVF(DWORD fvf) override { return m_real->SetFVF(fvf); }
    HRESULT GetFVF(DWORD* fvf) override { return m_real->GetFVF(fvf); }
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override
    {
        return m_real->SetVertexShader(shader);
    }
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override { return m_real->SetPixelShader(shader); }
    HRESULT SetStreamSource(UINT streamNumber, IDirect3DVertexBuffer9* streamData, UINT offsetInBytes,
                            UINT stride) override
    {
        return m_real->SetStreamSource(streamNumber, streamData, offsetInBytes, stride);
    }
    HRESULT SetCursorProperties(UINT xHotSpot, UINT yHotSpot, IDirect3DSurface9* cursorBitmap) override
    {
        return m_real->SetCursorProperties(xHotSpot, yHotSpot, cursorBitmap);
    }
    void SetCursorPosition(int x, int y, DWORD flags) override { m_real->SetCursorPosition(x, y, flags); }
    BOOL ShowCursor(BOOL show) override { return m_real->ShowCursor(show); }
    IGLDeviceHooks* GetGLHooks() override { return m_real->GetGLHooks(); }

private:
    // The queue must not be empty; each caller checks empty() before calling.
    static HRESULT Pop(std::deque<HRESULT>& queue)
    {
        const HRESULT hr = queue.front();
        queue.pop_front();
        return hr;
    }

    IDirect3DDevice9* m_real;
    ULONG m_refs = 1;
    // Zero-initialised, and only written by SetViewport while pretendDisplay is set.
    D3DVIEWPORT9 m_viewport{};
};

// An adapter object that forwards to a real one, except for the display modes it lists, the depth
// formats it refuses and the device creations, which it records and fails.
class ScriptedD3D9 : public IDirect3D9
{
public:
    explicit ScriptedD3D9(IDirect3D9* real) : m_real(real) {}

    // Modes of D3DFMT_X8R8G8B8 (empty: the real ones).
    std::vector<D3DDISPLAYMODE> modes;
    // A format listed here is refused only for depth-stencil usage. The same format asked with any
    // other usage still goes to the real adapter.
    std::set<DWORD> refusedDepthFormats;
    // Behaviour flags of every CreateDevice call, each answered with createDeviceResult.
    std::vector<DWORD> createDeviceFlags;
    // With this default every device creation fails. Even a success code set by a test comes back
    // with a null device pointer.
    HRESULT createDeviceResult = D3DERR_NOTAVAILABLE;

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override { return --m_refs; }

    UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) override
    {
        if (modes.empty())
            return m_real->GetAdapterModeCount(adapter, format);
        // While a list is set, every format other than D3DFMT_X8R8G8B8 reports zero modes.
        return format == D3DFMT_X8R8G8B8 ? static_cast<UINT>(modes.size()) : 0;
    }
    HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* displayMode) override
    {
        if (modes.empty())
            return m_real->EnumAdapterModes(adapter, format, mode, displayMode);
        // An index past the end of the list, or any other format, fails as an invalid call instead
        // of reaching the real adapter.
        if (format != D3DFMT_X8R8G8B8 || mode >= modes.size())
            return D3DERR_INVALIDCALL;
        *displayMode = modes[mode];
        return D3D_OK;
    }
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override
    {
        // Both conditions must hold, so a refused format with usage 0 is still checked by the real
        // adapter.
        if ((usage & D3DUSAGE_DEPTHSTENCIL) && refusedDepthFormats.count(checkFormat))
            return D3DERR_NOTAVAILABLE;
        return m_real->CheckDeviceFormat(adapter, deviceType, adapterFormat, usage, resourceType,
                                         checkFormat);
    }
    // The real adapter is never asked to create a device. The flags are appended in call order, so
    // a test can check each attempt, for example a fallback from one vertex-processing mode to
    // another.
    HRESULT CreateDevice(UINT, D3DDEVTYPE, HWND, DWORD behaviorFlags, D3DPRESENT_PARAMETERS*,
                         IDirect3DDevice9** returnedDeviceInterface) override
    {
        createDeviceFlags.push_back(behaviorFlags);
        *returnedDeviceInterface = nullptr;
        return createDeviceResult;
    }

    UINT GetAdapterCount() override { return m_real->GetAdapterCount(); }
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier) override
    {
        return m_real->GetAdapterIdentifier(adapter, flags, identifier);
    }
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override
    {
        return m_real->GetAdapterDisplayMode(adapter, mode);
    }
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) override
    {
        return m_real->CheckDepthStencilMatch(adapter, deviceType, adapterFormat, renderTargetFormat,
                                              depthStencilFormat);
    }
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE deviceType, D3DCAPS9* caps) override
    {
        return m_real->GetDeviceCaps(adapter, deviceType, caps);
    }

private:
    IDirect3D9* m_real;
    ULONG m_refs = 1;
};

} // namespace RenderTest
