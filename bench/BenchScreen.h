#pragma once
// What the benchmarks that draw share: an 800 x 600 window (on SDL's off-screen driver when there is
// no display), a renderer made on it as the game makes one, whose effect and graphics folders are the
// build's fx/ and gfx/, and the frame around the timed drawing.

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/GMatrix.h"
#include "platform/WinWindow.h"
#include "render/GERInitParams.h"
#include "render/GERRenderCallback.h"
#include "render/GERenderer.h"

namespace Bench
{

// The build folder (the benchmark programs live in <build>/bench).
inline std::filesystem::path BuildDir()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

// The renderer's client: 800 x 600 in a window, the build's effects and graphics.
class Client : public GE20::IGERenderCallback
{
public:
    void SetEffectFolder(bool blWindowed) override
    {
        std::error_code ec;
        std::filesystem::current_path(BuildDir() / (blWindowed ? "fx" : "fx/Fullscreen"), ec);
    }
    void SetGfxFolder() override
    {
        std::error_code ec;
        std::filesystem::current_path(BuildDir() / "gfx", ec);
    }
    void OnFreeResources(GE20::CGERenderer*, int) override {}
    void OnRecreateResources(GE20::CGERenderer*, int) override {}
    void SetDefaultRenderStates(GE20::CGERenderer* pRenderer) override
    {
        GE20::CGMatrix4 proj;
        proj.SetOrthoOffCenter(0.0f, 0.0f, 800.0f, 600.0f, -1000.0f, 1000.0f);
        pRenderer->SetProjectionMatrix(proj);
        IDirect3DDevice9* d = pRenderer->GetDevice();
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
        d->SetRenderState(D3DRS_ZENABLE, FALSE);
    }
    void GetInitParams(GE20::CGERenderer*, GE20::CGERInitParams* p) override
    {
        p->m_nWidth = 800;
        p->m_nHeight = 600;
        p->m_blWindowed = true;
        p->m_blCustomMouseCursor = false;
    }
};

// A window and a renderer on it (null when none can be made).
class Screen
{
public:
    Screen()
    {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"Bench_WNDCLASS";
        RegisterClassExW(&wc);
        m_hwnd = CreateWindowExW(0, u"Bench_WNDCLASS", u"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800,
                                 600, nullptr, nullptr, nullptr, nullptr);
        renderer = m_hwnd ? GE20::GERender_CreateGERenderer(&m_client, 0, m_hwnd) : nullptr;
    }
    ~Screen()
    {
        if (renderer)
            renderer->Release();
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The frame around the timed part: clear and begin; end and present.
    void Begin()
    {
        renderer->Clear(1.0f);
        renderer->BeginScene();
    }
    void End()
    {
        renderer->EndScene();
        renderer->PresentFrame(false);
    }

    GE20::CGERenderer* renderer = nullptr;

private:
    Client m_client;
    HWND m_hwnd = nullptr;
};

} // namespace Bench
