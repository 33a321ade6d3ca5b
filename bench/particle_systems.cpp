// 10,000 particles per frame: a general particle system updated and drawn through the particle
// material, its update alone, and beside them two floors measured in the same run: the same number of
// quads, built once, streamed into the shared buffer and drawn with the same material (what drawing
// costs without the simulation), and the plain motion step of 10,000 records (what the update costs
// at least). The game's frame also takes turns with a floor in plain OpenGL, the ratio printed: the
// motion step of 10,000 plain records, their quads written into one buffer and drawn by one call,
// additively, straight to a window of its own ("gl") and, the way the device drew before it drew into
// the window, through a framebuffer with depth and stencil copied to the window ("gl_copy").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Interleaved.h"
#include "RawGLScreen.h"
#include "anim/GeneralParticleSystem.h"
#include "anim/ParticleFactory.h"
#include "core/GLog.h"
#include "platform/D3D9EffectHooks.h"
#include "platform/Utf16.h"
#include "platform/WinText.h"
#include "platform/WinWindow.h"
#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"
#include "render/GERenderer.h"

namespace
{

using namespace GE20;

constexpr int kParticles = 10000;
constexpr const char* kNoRenderer = "no renderer, or no effect files beside the build (target ge_fx)";
constexpr float kFrame = 1.0f / 60.0f;

const bool g_env = []
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    return true;
}();

// The effects the build copies beside the programs (<build>/fx).
std::filesystem::path EffectFolder()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "fx";
}

class BenchCallback : public IGERenderCallback
{
public:
    void SetEffectFolder(bool) override
    {
        std::error_code ec;
        std::filesystem::current_path(EffectFolder(), ec);
    }
    void SetGfxFolder() override {}
    void OnFreeResources(CGERenderer*, int) override {}
    void OnRecreateResources(CGERenderer*, int) override {}
    void SetDefaultRenderStates(CGERenderer* pRenderer) override
    {
        CGMatrix4 proj;
        proj.SetOrthoOffCenter(0.0f, 0.0f, 800.0f, 600.0f, -1000.0f, 1000.0f);
        pRenderer->SetProjectionMatrix(proj);
        pRenderer->GetDevice()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }
    void GetInitParams(CGERenderer*, CGERInitParams* p) override
    {
        p->m_nWidth = 800;
        p->m_nHeight = 600;
        p->m_nTextureFormat = D3DFMT_A8R8G8B8;
        p->m_nTextureFilter = 1;
        p->m_dwVSVersion = D3DVS_VERSION(2, 0);
        p->m_blWindowed = true;
    }
};

LRESULT CALLBACK BenchWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

CGERenderer* Renderer()
{
    static CGERenderer* renderer = []() -> CGERenderer*
    {
        // Without the particle effect every draw would fail and the figures would time nothing.
        std::error_code ec;
        if (!std::filesystem::exists(EffectFolder() / "GERGenParticle.fxo", ec))
            return nullptr;
        GELog_SetWorkFolder(u"/tmp");
        GELog_Reset(u"ge20-bench-particles.log", true);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = BenchWindowProc;
        wc.lpszClassName = u"ParticleBench";
        RegisterClassExW(&wc);
        HWND hwnd = CreateWindowExW(0, u"ParticleBench", u"bench", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                                    nullptr, nullptr, nullptr, nullptr);
        static BenchCallback callback;
        return GERender_CreateGERenderer(&callback, 0, hwnd);
    }();
    return renderer;
}

// Untextured additive particles, depth test off.
CGERMaterial* MakeMaterial(CGERenderer* pRenderer)
{
    auto* exp = new CGParticleExpMaterial();
    exp->m_anStates[EGParticleState_ZEnable] = 0;
    exp->m_anStates[EGParticleState_AlphaBlendDst] = D3DBLEND_ONE;
    CGERMaterial* material = GERender_CreateMaterial(pRenderer, exp);
    exp->Release();
    return material;
}

// 10,000 particles alive for the whole run: long lives, born at once, spread over the screen.
CGeneralParticleSystem* MakeSystem(CGERenderer* pRenderer)
{
    WinSrand(1);
    auto* ps =
        static_cast<CGeneralParticleSystem*>(GEParticle_CreateByClassID(EGParticleClass_General, pRenderer));
    CGeneralEmitterParams& e = ps->GetParams();
    e.m_nParticlesCount = kParticles;
    e.m_fLifeTime = {1e6f, 1e6f};
    e.m_rcBornArea = CGRect(-350, -250, 350, 250);
    e.m_vInitVelocityDisp = CGVector3(20, 20, 0);
    e.m_vInitAccel = CGVector3();
    e.m_vInitAccelDisp = CGVector3(2, 2, 0);
    e.m_vGlobalForce = CGVector3();
    e.m_fStartSize = {2, 4};
    e.m_fMaxSize = {6, 8};
    e.m_nEnableSmallSizeDead = 0;
    if (pRenderer)
    {
        CGERMaterial* material = MakeMaterial(pRenderer);
        ps->SetMaterial(material);
        material->Release();
    }
    ps->SetPos(CGVector3(400, 300, 0));
    ps->Reset();
    ps->Update(kFrame);
    return ps;
}

void Frame(CGERenderer* pRenderer, const auto& draw)
{
    pRenderer->Clear(1.0f);
    pRenderer->BeginScene();
    draw();
    pRenderer->EndScene();
    pRenderer->GetDevice()->Present(nullptr, nullptr, nullptr, nullptr);
}

void SetFrameCounters(benchmark::State& state)
{
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["particles/s"] =
        benchmark::Counter(kParticles, benchmark::Counter::kIsIterationInvariantRate);
}

// One frame of the game's work: update, then draw.
void BM_UpdateAndDraw(benchmark::State& state)
{
    CGERenderer* renderer = Renderer();
    if (!renderer)
    {
        state.SkipWithError(kNoRenderer);
        return;
    }
    CGeneralParticleSystem* ps = MakeSystem(renderer);
    for (auto _ : state)
    {
        ps->Update(kFrame);
        Frame(renderer, [ps] { ps->Render(); });
    }
    SetFrameCounters(state);
    ps->Release();
}
BENCHMARK(BM_UpdateAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: the same 10,000 quads, made once, copied into the shared buffer 910 at a time and drawn with
// the same material.
void BM_FloorPrebuiltQuads(benchmark::State& state)
{
    CGERenderer* renderer = Renderer();
    if (!renderer)
    {
        state.SkipWithError(kNoRenderer);
        return;
    }
    CGeneralParticleSystem* ps = MakeSystem(renderer);
    std::vector<CVertexCT1> quads(static_cast<std::size_t>(kParticles) * 6);
    for (int i = 0; i < kParticles; ++i)
    {
        const CGeneralParticle& p = *ps->GetParticle(i);
        p.WriteQuad(&quads[static_cast<std::size_t>(i) * 6], p.fSize, p.uv);
    }
    CGERMaterial* material = ps->GetMaterial();
    IDirect3DDevice9* device = renderer->GetDevice();
    for (auto _ : state)
    {
        Frame(renderer,
              [&]
              {
                  CGERDynamicVB* vb = renderer->GetDynamicVB();
                  renderer->SetVertexFmt();
                  renderer->SetStreamSource(vb);
                  constexpr int kPerLock = static_cast<int>(CGERDynamicVB::SIZE / (6 * sizeof(CVertexCT1)));
                  for (int first = 0; first < kParticles; first += kPerLock)
                  {
                      const int n = std::min(kPerLock, kParticles - first);
                      void* dst = vb->Lock(static_cast<UINT>(n) * 6 * sizeof(CVertexCT1));
                      std::memcpy(dst, &quads[static_cast<std::size_t>(first) * 6],
                                  static_cast<std::size_t>(n) * 6 * sizeof(CVertexCT1));
                      vb->Unlock();
                      const UINT passes = material->Begin();
                      for (UINT pass = 0; pass < passes; ++pass)
                      {
                          material->BeginPass(pass);
                          device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2 * static_cast<UINT>(n));
                          material->EndPass();
                      }
                      material->End();
                  }
                  vb->Release();
              });
    }
    SetFrameCounters(state);
    ps->Release();
}
BENCHMARK(BM_FloorPrebuiltQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

// The update alone, without a device.
void BM_Update(benchmark::State& state)
{
    CGeneralParticleSystem* ps = MakeSystem(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(ps->Update(kFrame));
    SetFrameCounters(state);
    ps->Release();
}
BENCHMARK(BM_Update)->Unit(benchmark::kMicrosecond);

// Floor: the motion step of 10,000 plain records (position, velocity, acceleration, size).
void BM_FloorMotionStep(benchmark::State& state)
{
    struct Record
    {
        CGVector3 pos, velocity, accel;
        float size, sizeVelocity;
    };
    std::vector<Record> records(kParticles);
    for (int i = 0; i < kParticles; ++i)
        records[static_cast<std::size_t>(i)] = {CGVector3(static_cast<float>(i % 800), 300, 0),
                                                CGVector3(1, 2, 0), CGVector3(0.5f, 0.25f, 0), 3, 1};
    for (auto _ : state)
    {
        for (Record& r : records)
        {
            r.pos += r.velocity * kFrame;
            r.velocity += r.accel * kFrame;
            r.size += r.sizeVelocity * kFrame;
        }
        benchmark::DoNotOptimize(records.data());
    }
    SetFrameCounters(state);
}
BENCHMARK(BM_FloorMotionStep)->Unit(benchmark::kMicrosecond);

// The game's frame (update, draw, present) in turns with the plain OpenGL floor, from the same
// particles.
void BM_UpdateAndDraw_Interleaved(benchmark::State& state)
{
    CGERenderer* renderer = Renderer();
    if (!renderer)
    {
        state.SkipWithError(kNoRenderer);
        return;
    }
    Bench::RawGLScreen direct;
    Bench::RawGLScreen copied;
    if (!direct.Open(Bench::RawGLScreen::Target::Window) ||
        !copied.Open(Bench::RawGLScreen::Target::FramebufferCopy))
    {
        state.SkipWithError("no OpenGL context");
        return;
    }
    CGeneralParticleSystem* ps = MakeSystem(renderer);
    // The motion and the size of every particle, growing to its maximum and back to its start.
    struct Record
    {
        CGVector3 pos, velocity, accel;
        float size, sizeVelocity, sizeAccel, sizeDir, maxSize, startSize;
        std::uint32_t color;
    };
    std::vector<Record> records;
    for (int i = 0; i < kParticles; ++i)
    {
        const CGeneralParticle& p = *ps->GetParticle(i);
        records.push_back({p.vPos, p.vVelocity, p.vAccel, p.fSize, p.fSizeVelocity, p.fSizeAccel, p.fSizeDir,
                           p.fMaxSize, p.fStartSize, p.dwColor});
    }
    std::vector<Bench::RawVertex> quads(static_cast<std::size_t>(kParticles) * 6);
    constexpr int kFramesPerTurn = 2;
    std::vector<Record> directRecords = records;
    std::vector<Record>& copiedRecords = records;
    auto rawTurn = [&](Bench::RawGLScreen& raw, std::vector<Record>& motion)
    {
        for (int f = 0; f < kFramesPerTurn; ++f)
        {
            Bench::RawVertex* v = quads.data();
            for (Record& r : motion)
            {
                r.pos += r.velocity * kFrame;
                r.velocity += r.accel * kFrame;
                r.size += r.sizeDir * r.sizeVelocity * kFrame;
                r.sizeVelocity += r.sizeAccel * kFrame;
                if (r.size > r.maxSize || r.size < r.startSize)
                {
                    r.sizeDir = r.size > r.maxSize ? -1.0f : 1.0f;
                    r.size = std::clamp(r.size, r.startSize, r.maxSize);
                }
                const float h = std::trunc(r.size);
                const float a = r.pos.x + 0.5f - h, b = r.pos.y + 0.5f - h;
                const float c = r.pos.x + 0.5f + h, d = r.pos.y + 0.5f + h;
                *v++ = {a, d, 0, r.color, 0, 1};
                *v++ = {a, b, 0, r.color, 0, 0};
                *v++ = {c, d, 0, r.color, 1, 1};
                *v++ = {a, b, 0, r.color, 0, 0};
                *v++ = {c, b, 0, r.color, 1, 0};
                *v++ = {c, d, 0, r.color, 1, 1};
            }
            raw.BeginFrame();
            Bench::RawGLScreen::Blend(GL_SRC_ALPHA, GL_ONE);
            raw.DrawTriangles(quads.data(), quads.size());
            raw.EndFrame();
        }
        raw.Finish();
    };
    const std::vector<Bench::Side> sides = {
        {"engine",
         [&]
         {
             for (int f = 0; f < kFramesPerTurn; ++f)
             {
                 ps->Update(kFrame);
                 Frame(renderer, [ps] { ps->Render(); });
             }
             renderer->GetDevice()->GetGLHooks()->MakeContextCurrent();
             glFinish();
         }},
        {"gl", [&] { rawTurn(direct, directRecords); }},
        {"gl_copy", [&] { rawTurn(copied, copiedRecords); }},
    };
    Bench::RunInterleaved(state, sides, kFramesPerTurn);
    ps->Release();
}
BENCHMARK(BM_UpdateAndDraw_Interleaved)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10.0);

} // namespace
