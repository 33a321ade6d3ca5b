// A busy movie chunk: 200 simple layers in 20 containers, driven by 200 controllers (100 interval
// floats on their alpha, 100 line paths on their positions), seen through a camera and drawn full
// screen. The figure is the CPU time of the movie's Update plus Render per frame, to set against the
// frame budget of 0.01 s; the floor beside it draws the same 200 geometries under the same world
// matrices straight through the renderer. Without a display it runs on SDL's off-screen driver.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchScreen.h"
#include "movie/ContainerMovieLayer.h"
#include "movie/Movie.h"
#include "movie/MovieChunk.h"
#include "movie/MovieIntervalFloatParamController.h"
#include "movie/MovieLinePathController.h"
#include "movie/MovieViewport.h"
#include "movie/SimpleMovieLayer.h"
#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"
#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"
#include "render/GERenderer.h"

using namespace GE20;

namespace
{

constexpr int kContainers = 20;
constexpr int kLayersPerContainer = 10;
constexpr int kLayers = kContainers * kLayersPerContainer;

// A 30 x 30 quad of one colour through the simple material without texture.
CGExpSimpleGeometryR* Quad(CGERenderer* pRenderer, D3DCOLOR color)
{
    auto* material = static_cast<CGSimpleExpMaterial*>(GEExp_CreateMaterial(EGExpMaterialKind_Simple));
    auto* vfg = new TVFG();
    SGExpFace a;
    a.v[0].Set(0, 0, 0, color, 0, 0);
    a.v[1].Set(30, 0, 0, color, 1, 0);
    a.v[2].Set(0, 30, 0, color, 0, 1);
    SGExpFace b;
    b.v[0].Set(30, 0, 0, color, 1, 0);
    b.v[1].Set(30, 30, 0, color, 1, 1);
    b.v[2].Set(0, 30, 0, color, 0, 1);
    vfg->AppendFace(a);
    vfg->AppendFace(b);
    vfg->SetMaterial(material);
    material->Release();
    auto* exported = new CGExpSimpleGeometry();
    exported->SetVFG(vfg);
    vfg->Release();
    CGExpSimpleGeometryR* geometry = GEExp_CreateRenderGeometry(exported, pRenderer, true);
    exported->Release();
    return geometry;
}

// Whether the geometry draws: its render material has its effect (the build's fx folder was found).
bool Drawable(CGExpSimpleGeometryR* pGeometry)
{
    const TVFGR* pMesh = pGeometry ? pGeometry->PeekVFGR() : nullptr;
    const auto* pMaterial = pMesh ? static_cast<const CGERFXMaterial*>(pMesh->GetMaterial()) : nullptr;
    return pMaterial && pMaterial->GetEffect();
}

D3DCOLOR ColourOf(int i)
{
    return 0xFF000000u | static_cast<DWORD>((i * 37) % 256) << 16 | static_cast<DWORD>((i * 91) % 256) << 8 |
           static_cast<DWORD>((i * 53) % 256);
}

CGVector3 PlaceOf(int i)
{
    return CGVector3(static_cast<float>((i % kLayersPerContainer) * 70),
                     static_cast<float>((i / kLayersPerContainer) % 2) * 35.0f, 0.0f);
}

// The busy chunk as a movie, started and warmed up.
CGMovie* BusyMovie(CGERenderer* pRenderer)
{
    auto* movie = new CGMovie();
    movie->SetRenderer(pRenderer);
    auto* chunk = new CGMovieChunk();
    movie->AppendChunk(chunk);
    chunk->Release();
    CGMovieViewport* camera = chunk->GetViewport();
    camera->m_vCenterPoint = CGVector3(400, 300, 0);
    camera->m_fAspectRatio = 800.0f / 600.0f;
    camera->Release();
    CEditParamValue window;
    for (int c = 0; c < kContainers; ++c)
    {
        auto* box = new CGContainerMovieLayer();
        box->m_vPos = CGVector3(20.0f, static_cast<float>(c) * 29.0f, 0.0f);
        chunk->AddLayer(box);
        for (int k = 0; k < kLayersPerContainer; ++k)
        {
            const int i = c * kLayersPerContainer + k;
            auto* layer = new CGSimpleMovieLayer();
            CGExpSimpleGeometryR* geometry = Quad(pRenderer, ColourOf(i));
            layer->SetGeometry(geometry);
            geometry->Release();
            layer->m_vPos = PlaceOf(i);
            box->AddLayer(layer);
            CGMovieParamController* controller = nullptr;
            if (i % 2 == 0)
            {
                auto* fade = new CGMovieIntervalFloatParamController();
                fade->m_fStartValue = 0.2f;
                fade->m_fEndValue = 1.0f;
                fade->Bind(layer, u"m_fAlpha");
                controller = fade;
            }
            else
            {
                auto* move = new CGMovieLinePathController();
                move->m_vStartPos = layer->m_vPos;
                move->m_vEndPos = layer->m_vPos + CGVector3(30, 0, 0);
                move->Bind(layer, u"m_vPos");
                controller = move;
            }
            window.SetFloat(3600.0f);
            controller->SetParam(u"m_fActionTime", window);
            chunk->AppendParamController(controller);
            controller->Release();
            layer->Release();
        }
        box->Release();
    }
    movie->GoToChunk(0);
    movie->Play();
    for (int i = 0; i < CGMovie::WARM_UP_UPDATES + CGMovieChunk::WARM_UP_UPDATES; ++i)
        movie->Update(0.01f);
    return movie;
}

void BM_BusyChunkFrame(benchmark::State& state)
{
    Bench::Screen screen;
    if (!screen.renderer)
    {
        state.SkipWithError("no renderer");
        return;
    }
    CGMovie* movie = BusyMovie(screen.renderer);
    const CGRect full(0, 0, 800, 600);
    CGMovieChunk* chunk = movie->GetChunk(0);
    CGMovieLayer* box = chunk->GetLayer(0);
    CGMovieLayer* first = box->GetLayer(0);
    const bool drawable = Drawable(static_cast<CGSimpleMovieLayer*>(first)->PeekGeometry());
    first->Release();
    box->Release();
    chunk->Release();
    if (!drawable)
    {
        movie->Release();
        state.SkipWithError("no effect to draw with (the build's fx folder)");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        screen.Begin();
        state.ResumeTiming();
        movie->Update(0.01f);
        movie->Render(screen.renderer, full);
        state.PauseTiming();
        screen.End();
        state.ResumeTiming();
    }
    state.counters["layers"] = kLayers;
    state.counters["controllers"] = kLayers;
    movie->Release();
}
BENCHMARK(BM_BusyChunkFrame)->Unit(benchmark::kMillisecond);

// The floor: the same geometries drawn under the same world matrices, straight through the renderer.
void BM_SameGeometriesDrawn(benchmark::State& state)
{
    Bench::Screen screen;
    if (!screen.renderer)
    {
        state.SkipWithError("no renderer");
        return;
    }
    std::vector<CGExpSimpleGeometryR*> geometries;
    std::vector<CGMatrix4> places;
    for (int i = 0; i < kLayers; ++i)
    {
        geometries.push_back(Quad(screen.renderer, ColourOf(i)));
        CGMatrix4 m;
        const CGVector3 p =
            PlaceOf(i) + CGVector3(20.0f, static_cast<float>(i / kLayersPerContainer) * 29.0f, 0.0f);
        m.SetTranslation(p.x, p.y, p.z);
        places.push_back(m);
    }
    for (auto _ : state)
    {
        if (!Drawable(geometries.front()))
        {
            state.SkipWithError("no effect to draw with (the build's fx folder)");
            break;
        }
        state.PauseTiming();
        screen.Begin();
        state.ResumeTiming();
        for (int i = 0; i < kLayers; ++i)
        {
            screen.renderer->PushWorldMatrix();
            screen.renderer->MultiplyWorldMatrix(places[static_cast<size_t>(i)]);
            geometries[static_cast<size_t>(i)]->SetAlpha(0.6f);
            geometries[static_cast<size_t>(i)]->Draw(screen.renderer);
            screen.renderer->PopWorldMatrix();
        }
        state.PauseTiming();
        screen.End();
        state.ResumeTiming();
    }
    for (CGExpSimpleGeometryR* g : geometries)
        g->Release();
}
BENCHMARK(BM_SameGeometriesDrawn)->Unit(benchmark::kMillisecond);

} // namespace
