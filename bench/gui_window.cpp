// The GUI manager with one window of 200 controls: routing a move, a press and a release through it,
// and drawing a frame of it, each beside a floor measured in the same run. The routing floor is the
// least a router must do: test the point against 200 rectangles from the nearest. The drawing floors
// draw the same 200 quads through the renderer's own quad primitive, and the same 200 texts straight
// through the font, in frames of the same size. Without a display it runs on SDL's off-screen driver.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GMatrix.h"
#include "gui/GUIManager3.h"
#include "gui/GUIRect3.h"
#include "gui/GUIStaticText3.h"
#include "gui/GUIWnd3.h"
#include "platform/Utf16.h"
#include "platform/WinWindow.h"
#include "render/GERInitParams.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"

using namespace GE20;

namespace
{

constexpr int kControls = 200;
constexpr int kColumns = 10;

std::filesystem::path BuildDir()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

// The cell of control i: a 10 x 20 grid of 76 x 28 cells over the 800 x 600 game space.
CGRect Cell(int i)
{
    const float x = 4.0f + static_cast<float>(i % kColumns) * 80.0f;
    const float y = 4.0f + static_cast<float>(i / kColumns) * 30.0f;
    return CGRect(x, y, x + 76.0f, y + 28.0f);
}

class BenchCallback : public IGERenderCallback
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
    void OnFreeResources(CGERenderer*, int) override {}
    void OnRecreateResources(CGERenderer*, int) override {}
    void SetDefaultRenderStates(CGERenderer* pRenderer) override
    {
        CGMatrix4 proj;
        proj.SetOrthoOffCenter(0.0f, 0.0f, 800.0f, 600.0f, -1000.0f, 1000.0f);
        pRenderer->SetProjectionMatrix(proj);
        IDirect3DDevice9* d = pRenderer->GetDevice();
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
        d->SetRenderState(D3DRS_ZENABLE, FALSE);
    }
    void GetInitParams(CGERenderer*, CGERInitParams* p) override
    {
        p->m_nWidth = 800;
        p->m_nHeight = 600;
        p->m_nTextureFormat = D3DFMT_A8R8G8B8;
        p->m_nDepthStencilFormat = D3DFMT_D24S8;
        p->m_nBufferCount = 2;
        p->m_blWindowed = true;
    }
};

// A renderer on a window, and a manager whose GUI folder holds the baked fonts, with one window of
// 200 filled rectangles or of 200 static texts.
class Scene
{
public:
    explicit Scene(bool blTexts)
    {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"GUIBench_WNDCLASS";
        RegisterClassExW(&wc);
        m_hwnd = CreateWindowExW(0, u"GUIBench_WNDCLASS", u"GUI", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800,
                                 600, nullptr, nullptr, nullptr, nullptr);
        m_renderer = m_hwnd ? GERender_CreateGERenderer(&m_callback, 0, m_hwnd) : nullptr;
        if (!m_renderer)
            return;
        m_manager = new CGUIManager3;
        m_manager->Init(nullptr, m_renderer, Utf8ToUtf16((BuildDir() / "gfx" / "fonts").string()).c_str());
        m_manager->SetScreenRect(0, 0, 800, 600);
        m_font = m_manager->GetFont(u"sans12.fnt");

        // Inserted first: the texts find their font and their strings through the window's manager.
        auto* wnd = new CGUIWnd3;
        wnd->SetID(u"wnd_bench");
        m_manager->InsertWnd(wnd, 0);
        for (int i = 0; i < kControls; ++i)
        {
            CGUIControl3* control = blTexts ? static_cast<CGUIControl3*>(new CGUIStaticText3) : new CGUIRect3;
            control->ModifyGUICtrlFlags(EGUICtrlFlags_WantUI, 0);
            wnd->AddChild(control);
            if (blTexts)
            {
                auto* text = static_cast<CGUIStaticText3*>(control);
                text->m_strFontName.Assign(u"sans12.fnt");
                text->UpdateFont();
                text->m_strTextID.Assign((u"Item " + Utf8ToUtf16(std::to_string(i))).c_str());
                text->SetTextArea(Cell(i));
            }
            else
            {
                auto* rect = static_cast<CGUIRect3*>(control);
                rect->m_rcArea = Cell(i);
                rect->m_dwColor = 0xC0000000 | static_cast<DWORD>(i * 1234567);
                rect->m_blFillRect = true;
            }
            control->Release();
        }
        wnd->RecalcLayout();
        wnd->Release();
    }
    ~Scene()
    {
        if (m_font)
            m_font->Release();
        if (m_manager)
        {
            m_manager->CleanUp();
            m_manager->Release();
        }
        if (m_renderer)
            m_renderer->Release();
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    bool Ok() const { return m_renderer && m_manager && m_font; }
    CGUIManager3* Manager() const { return m_manager; }
    CGERenderer* Renderer() const { return m_renderer; }
    CGImgFontR* Font() const { return m_font; }

    template <class F> void Frame(F draw)
    {
        m_renderer->Clear(1.0f);
        m_renderer->BeginScene();
        CGMatrix4 identity;
        identity.SetIdentity();
        m_renderer->SetWorldMatrix(identity);
        draw();
        m_renderer->EndScene();
        m_renderer->PresentFrame(false);
    }

private:
    BenchCallback m_callback;
    HWND m_hwnd = nullptr;
    CGERenderer* m_renderer = nullptr;
    CGUIManager3* m_manager = nullptr;
    CGImgFontR* m_font = nullptr;
};

// The points of the routing benchmarks: the middle of each control in turn.
CGVector2 PointOf(int n)
{
    return Cell((n * 37) % kControls).GetCenter();
}

void BM_RouteMoveDownUp_Window200(benchmark::State& state)
{
    Scene scene(false);
    if (!scene.Ok())
    {
        state.SkipWithError("no graphics device or font");
        return;
    }
    CGUIManager3* manager = scene.Manager();
    int n = 0;
    for (auto _ : state)
    {
        const CGVector2 p = PointOf(n++);
        benchmark::DoNotOptimize(manager->OnMouseMove(p.x, p.y, 0));
        benchmark::DoNotOptimize(manager->OnLButtonDown(p.x, p.y, MK_LBUTTON));
        benchmark::DoNotOptimize(manager->OnLButtonUp(p.x, p.y, 0));
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_RouteMoveDownUp_Window200);

// Floor: each of the three inputs tests the point against the 200 rectangles from the last (the
// nearest) and keeps the first hit.
void BM_RouteMoveDownUp_Floor(benchmark::State& state)
{
    std::vector<CGRect> cells;
    for (int i = 0; i < kControls; ++i)
        cells.push_back(Cell(i));
    int n = 0;
    for (auto _ : state)
    {
        const CGVector2 p = PointOf(n++);
        for (int input = 0; input < 3; ++input)
        {
            int hit = -1;
            for (int i = kControls - 1; i >= 0 && hit < 0; --i)
                if (cells[static_cast<std::size_t>(i)].ContainsPoint(p.x, p.y))
                    hit = i;
            benchmark::DoNotOptimize(hit);
        }
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_RouteMoveDownUp_Floor);

void BM_DrawFrame_Window200Rects(benchmark::State& state)
{
    Scene scene(false);
    if (!scene.Ok())
    {
        state.SkipWithError("no graphics device or font");
        return;
    }
    for (auto _ : state)
        scene.Frame([&] { scene.Manager()->Render(); });
    state.SetItemsProcessed(state.iterations() * kControls);
}
BENCHMARK(BM_DrawFrame_Window200Rects)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: the same 200 quads through the renderer's quad primitive, with nothing of the GUI around it.
void BM_DrawFrame_Floor200Quads(benchmark::State& state)
{
    Scene scene(false);
    if (!scene.Ok())
    {
        state.SkipWithError("no graphics device or font");
        return;
    }
    CGERenderer* renderer = scene.Renderer();
    for (auto _ : state)
        scene.Frame(
            [&]
            {
                renderer->ApplyTransforms();
                for (int i = 0; i < kControls; ++i)
                    renderer->DrawTexturedQuad(Cell(i), nullptr, 0xC0000000 | static_cast<DWORD>(i * 1234567),
                                               0, 0, 0, 0);
            });
    state.SetItemsProcessed(state.iterations() * kControls);
}
BENCHMARK(BM_DrawFrame_Floor200Quads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawFrame_Window200Texts(benchmark::State& state)
{
    Scene scene(true);
    if (!scene.Ok())
    {
        state.SkipWithError("no graphics device or font");
        return;
    }
    for (auto _ : state)
        scene.Frame([&] { scene.Manager()->Render(); });
    state.SetItemsProcessed(state.iterations() * kControls);
}
BENCHMARK(BM_DrawFrame_Window200Texts)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: the same 200 texts drawn straight through the font at their places.
void BM_DrawFrame_Floor200Texts(benchmark::State& state)
{
    Scene scene(true);
    if (!scene.Ok())
    {
        state.SkipWithError("no graphics device or font");
        return;
    }
    std::vector<std::u16string> texts;
    for (int i = 0; i < kControls; ++i)
        texts.push_back(u"Item " + Utf8ToUtf16(std::to_string(i)));
    CGImgFontR* font = scene.Font();
    for (auto _ : state)
        scene.Frame(
            [&]
            {
                for (int i = 0; i < kControls; ++i)
                {
                    const CGRect cell = Cell(i);
                    font->DrawText(scene.Renderer(), texts[static_cast<std::size_t>(i)].c_str(), 0, cell.left,
                                   cell.top, 0.0f, 0xFFFFFFFF, 0);
                }
            });
    state.SetItemsProcessed(state.iterations() * kControls);
}
BENCHMARK(BM_DrawFrame_Floor200Texts)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
