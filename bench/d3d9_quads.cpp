// Frames per second of the graphics device drawing a sprite-heavy frame: 2,000 alpha-blended 64 x 64
// textured quads, each drawn as the renderer's sprite primitive draws it (lock the shared dynamic
// buffer with discard, write four vertices, unlock, draw a strip), then one full-screen quad, then
// Present. Without a display it runs on SDL's off-screen driver.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "platform/D3D9.h"
#include "platform/WinWindow.h"

namespace
{

struct Vertex
{
    float x, y, z;
    D3DCOLOR color;
    float u, v;
};

constexpr DWORD kFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr int kQuads = 2000;

D3DMATRIX GameProjection()
{
    D3DMATRIX m{};
    m._11 = 2.0f / 800.0f;
    m._22 = -2.0f / 600.0f;
    m._33 = 1.0f / 2000.0f;
    m._41 = -1.0f;
    m._42 = 1.0f;
    m._43 = 0.5f;
    m._44 = 1.0f;
    return m;
}

class Scene
{
public:
    bool Open()
    {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"Bench_WNDCLASS";
        RegisterClassExW(&wc);
        m_hwnd = CreateWindowExW(0, u"Bench_WNDCLASS", u"Quads", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800,
                                 600, nullptr, nullptr, nullptr, nullptr);
        m_d3d = m_hwnd ? Direct3DCreate9(D3D_SDK_VERSION) : nullptr;
        if (!m_d3d)
            return false;
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = 800;
        pp.BackBufferHeight = 600;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.hDeviceWindow = m_hwnd;
        pp.Windowed = TRUE;
        pp.EnableAutoDepthStencil = TRUE;
        pp.AutoDepthStencilFormat = D3DFMT_D24S8;
        pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        if (FAILED(m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, m_hwnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp,
                                       &m_device)))
            return false;
        if (FAILED(m_device->CreateVertexBuffer(131072, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0,
                                                D3DPOOL_DEFAULT, &m_vb, nullptr)) ||
            FAILED(
                m_device->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &m_texture, nullptr)))
            return false;
        D3DLOCKED_RECT locked{};
        m_texture->LockRect(0, &locked, nullptr, 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                static_cast<D3DCOLOR*>(locked.pBits)[y * locked.Pitch / 4 + x] =
                    D3DCOLOR_ARGB(128 + x, x * 4, y * 4, 255 - x * 4);
        m_texture->UnlockRect(0);

        D3DMATRIX identity{};
        identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
        const D3DMATRIX projection = GameProjection();
        m_device->SetTransform(D3DTS_WORLD, &identity);
        m_device->SetTransform(D3DTS_VIEW, &identity);
        m_device->SetTransform(D3DTS_PROJECTION, &projection);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        return true;
    }

    ~Scene()
    {
        if (m_texture)
            m_texture->Release();
        if (m_vb)
            m_vb->Release();
        if (m_device)
            m_device->Release();
        if (m_d3d)
            m_d3d->Release();
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }

    void Quad(float left, float top, IDirect3DTexture9* texture, float width, float height, D3DCOLOR color)
    {
        void* data = nullptr;
        if (FAILED(m_vb->Lock(0, 4 * sizeof(Vertex), &data, D3DLOCK_DISCARD)))
            return;
        const float l = left - 0.5f, t = top - 0.5f, r = left + width - 0.5f, b = top + height - 0.5f;
        const Vertex quad[4] = {
            {l, b, 0, color, 0, 1}, {l, t, 0, color, 0, 0}, {r, b, 0, color, 1, 1}, {r, t, 0, color, 1, 0}};
        std::memcpy(data, quad, sizeof(quad));
        m_vb->Unlock();
        m_device->SetTexture(0, texture);
        m_device->SetFVF(kFVF);
        m_device->SetStreamSource(0, m_vb, 0, sizeof(Vertex));
        m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    }

    void Frame(int frame)
    {
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        m_device->BeginScene();
        for (int i = 0; i < kQuads; ++i)
        {
            const float x = static_cast<float>((i * 37 + frame * 3) % 736);
            const float y = static_cast<float>((i * 53 + frame * 2) % 536);
            Quad(x, y, m_texture, 64, 64, 0xC0FFFFFF);
        }
        Quad(0, 0, nullptr, 800, 600, 0x40000000); // the screen fade
        m_device->EndScene();
        m_device->Present(nullptr, nullptr, nullptr, nullptr);
    }

private:
    HWND m_hwnd = nullptr;
    IDirect3D9* m_d3d = nullptr;
    IDirect3DDevice9* m_device = nullptr;
    IDirect3DVertexBuffer9* m_vb = nullptr;
    IDirect3DTexture9* m_texture = nullptr;
};

void BM_BlendedQuadsFrame(benchmark::State& state)
{
    Scene scene;
    if (!scene.Open())
    {
        state.SkipWithError("no graphics device");
        return;
    }
    int frame = 0;
    for (auto _ : state)
        scene.Frame(frame++);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["quads/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * (kQuads + 1),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BlendedQuadsFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
