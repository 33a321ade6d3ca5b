// The GUI manager with one window of 200 controls: routing a move, a press and a release through it,
// and drawing a frame of it, each beside a floor measured in the same run. The routing floor is the
// least a router must do: test the point against 200 rectangles from the nearest. The drawing floors
// draw the same 200 quads through the renderer's own quad primitive, and the same 200 texts straight
// through the font, in frames of the same kind. The window of rectangles is also drawn in turns with
// plain OpenGL drawing the same 200 quads in one draw, straight to its window and the way the device
// drew before it drew into the window (a framebuffer with depth and stencil, then a copy), with the
// ratios printed. Without a display it runs on SDL's off-screen driver.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchScreen.h"
#include "Interleaved.h"
#include "RawGLScreen.h"
#include "gui/GUIManager3.h"
#include "gui/GUIRect3.h"
#include "gui/GUIStaticText3.h"
#include "gui/GUIWnd3.h"
#include "platform/D3D9EffectHooks.h"
#include "platform/Utf16.h"
#include "render/ImgFontR.h"

using namespace GE20;

namespace
{

constexpr int kControls = 200;
constexpr int kColumns = 10;

// The cell of control i: a 10 x 20 grid of 76 x 28 cells over the 800 x 600 game space.
CGRect Cell(int i)
{
    const float x = 4.0f + static_cast<float>(i % kColumns) * 80.0f;
    const float y = 4.0f + static_cast<float>(i / kColumns) * 30.0f;
    return CGRect(x, y, x + 76.0f, y + 28.0f);
}

D3DCOLOR ColourOf(int i)
{
    return 0xC0000000 | static_cast<DWORD>(i * 1234567);
}

std::u16string TextOf(int i)
{
    return u"Item " + Utf8ToUtf16(std::to_string(i));
}

// A manager whose GUI folder holds the baked fonts, with one window of 200 filled rectangles or of 200
// static texts, every control taking input.
class Scene
{
public:
    explicit Scene(bool blTexts)
    {
        if (!m_screen.renderer)
            return;
        m_manager = new CGUIManager3;
        m_manager->Init(nullptr, m_screen.renderer,
                        Utf8ToUtf16((Bench::BuildDir() / "gfx" / "fonts").string()).c_str());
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
                text->m_strTextID.Assign(TextOf(i).c_str());
                text->SetTextArea(Cell(i));
            }
            else
            {
                auto* rect = static_cast<CGUIRect3*>(control);
                rect->m_rcArea = Cell(i);
                rect->m_dwColor = ColourOf(i);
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
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // False, with the benchmark skipped, when there is no device or font.
    bool Ok(benchmark::State& state) const
    {
        if (m_screen.renderer && m_manager && m_font)
            return true;
        state.SkipWithError("no graphics device or font");
        return false;
    }
    CGUIManager3* Manager() const { return m_manager; }
    CGERenderer* Renderer() const { return m_screen.renderer; }
    CGImgFontR* Font() const { return m_font; }

    template <class F> void Frame(F draw)
    {
        m_screen.Begin();
        CGMatrix4 identity;
        identity.SetIdentity();
        m_screen.renderer->SetWorldMatrix(identity);
        draw();
        m_screen.End();
    }

private:
    Bench::Screen m_screen;
    CGUIManager3* m_manager = nullptr;
    CGImgFontR* m_font = nullptr;
};

// The points of the routing benchmarks: the middle of every control in turn.
CGVector2 PointOf(int n)
{
    return Cell((n * 37) % kControls).GetCenter();
}

void BM_RouteMoveDownUp_Window200(benchmark::State& state)
{
    Scene scene(false);
    if (!scene.Ok(state))
        return;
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

// A frame of the window: 200 rectangles or 200 texts.
void BM_DrawFrame_Window200(benchmark::State& state, bool blTexts)
{
    Scene scene(blTexts);
    if (!scene.Ok(state))
        return;
    for (auto _ : state)
        scene.Frame([&] { scene.Manager()->Render(); });
    state.SetItemsProcessed(state.iterations() * kControls);
}
BENCHMARK_CAPTURE(BM_DrawFrame_Window200, Rects, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawFrame_Window200, Texts, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: the same 200 quads through the renderer's quad primitive, or the same 200 texts straight
// through the font, with nothing of the GUI around them.
void BM_DrawFrame_Floor200(benchmark::State& state, bool blTexts)
{
    Scene scene(blTexts);
    if (!scene.Ok(state))
        return;
    CGERenderer* renderer = scene.Renderer();
    std::vector<std::u16string> texts;
    for (int i = 0; i < kControls; ++i)
        texts.push_back(TextOf(i));
    for (auto _ : state)
        scene.Frame(
            [&]
            {
                if (!blTexts)
                    renderer->ApplyTransforms();
                for (int i = 0; i < kControls; ++i)
                {
                    const CGRect cell = Cell(i);
                    if (blTexts)
                        scene.Font()->DrawText(renderer, texts[static_cast<std::size_t>(i)].c_str(), 0,
                                               cell.left, cell.top, 0.0f, 0xFFFFFFFF, 0);
                    else
                        renderer->DrawTexturedQuad(cell, nullptr, ColourOf(i), 0, 0, 0, 0);
                }
            });
    state.SetItemsProcessed(state.iterations() * kControls);
}
BENCHMARK_CAPTURE(BM_DrawFrame_Floor200, Quads, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawFrame_Floor200, Texts, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window of 200 rectangles in turns with plain OpenGL drawing the same quads, alpha-blended, in one
// draw: to the window ("gl"), and through a framebuffer with depth and stencil copied to the window
// ("gl_copy").
void BM_DrawFrame_Window200_Interleaved(benchmark::State& state)
{
    Scene scene(false);
    if (!scene.Ok(state))
        return;
    Bench::RawGLScreen direct;
    Bench::RawGLScreen copied;
    if (!direct.Open(Bench::RawGLScreen::Target::Window) ||
        !copied.Open(Bench::RawGLScreen::Target::FramebufferCopy))
    {
        state.SkipWithError("no OpenGL context");
        return;
    }
    constexpr int kFramesPerTurn = 4;
    std::vector<Bench::RawVertex> quads;
    auto rawTurn = [&](Bench::RawGLScreen& screen)
    {
        for (int f = 0; f < kFramesPerTurn; ++f)
        {
            screen.BeginFrame();
            Bench::RawGLScreen::Blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            quads.clear();
            for (int i = 0; i < kControls; ++i)
            {
                const CGRect c = Cell(i);
                const std::uint32_t color = ColourOf(i);
                const Bench::RawVertex lt{c.left, c.top, 0, color, 0, 0}, rt{c.right, c.top, 0, color, 0, 0},
                    lb{c.left, c.bottom, 0, color, 0, 0}, rb{c.right, c.bottom, 0, color, 0, 0};
                quads.insert(quads.end(), {lb, lt, rb, rb, lt, rt});
            }
            screen.DrawTriangles(quads.data(), quads.size());
            screen.EndFrame();
        }
        screen.Finish();
    };
    const std::vector<Bench::Side> sides = {
        {"engine",
         [&]
         {
             for (int f = 0; f < kFramesPerTurn; ++f)
                 scene.Frame([&] { scene.Manager()->Render(); });
             scene.Renderer()->GetDevice()->GetGLHooks()->MakeContextCurrent();
             glFinish();
         }},
        {"gl", [&] { rawTurn(direct); }},
        {"gl_copy", [&] { rawTurn(copied); }},
    };
    Bench::RunInterleaved(state, sides, kFramesPerTurn);
}
BENCHMARK(BM_DrawFrame_Window200_Interleaved)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10.0);

} // namespace
