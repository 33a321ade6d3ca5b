// Sprite animations: reading a ".sat" block of 256 frames of 4 layers over 16 meshes (beside the floor
// of reading the same bytes raw), and updating a looping animation frame by frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/TempDir.h"
#include "anim/SpriteAnimation.h"
#include "core/GFile.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"
#include "render/GERenderer.h"

using namespace GE20;

namespace
{

// Builds a sprite animation in memory from 16 two-face quad meshes and 256 frames of four layers
// each, saves it once to a temporary ".sat" file, and times loading that file back against reading
// the same bytes in one call. MakeQuad supplies the meshes to MakeAnimation, and SavedAnimation
// writes the file and records its size for the bytes-per-second counters. A third benchmark times
// repeated updates of the animation built in memory. Every renderer here is constructed directly
// rather than created with a device.
constexpr int kMeshes = 16;
constexpr int kFrames = 256;
constexpr int kLayers = 4;

// A quad mesh with a simple material, made without a device.
CGExpSimpleGeometryR* MakeQuad(CGERenderer* pRenderer, int n)
{
    CGExpSimpleGeometry exp;
    // Gives each mesh its own letter ID: n = 0 gives "mesha" and n = 15 gives "meshp", so all
    // kMeshes IDs are distinct.
    std::u16string id = u"mesh" + std::u16string(1, static_cast<char16_t>(u'a' + n));
    exp.SetID(id.c_str());
    TVFG* pVFG = new TVFG();
    SGExpFace face;
    face.v[0].Set(0, 0, 0.5f, 0xFFFFFFFF, 0, 0);
    face.v[1].Set(32, 0, 0.5f, 0xFFFFFFFF, 1, 0);
    face.v[2].Set(0, 32, 0.5f, 0xFFFFFFFF, 0, 1);
    pVFG->AppendFace(face);
    pVFG->AppendFace(face);
    CGExpMaterial* pMaterial = GEExp_CreateMaterial(EGExpMaterialKind_Simple);
    pVFG->SetMaterial(pMaterial);
    pMaterial->Release();
    exp.SetVFG(pVFG);
    pVFG->Release();
    return GEExp_CreateRenderGeometry(&exp, pRenderer, true);
}

CGSpriteAnimation* MakeAnimation(CGERenderer* pRenderer)
{
    auto* p = new CGSpriteAnimation();
    std::vector<CGExpSimpleGeometryR*> meshes;
    for (int i = 0; i < kMeshes; ++i)
    {
        meshes.push_back(MakeQuad(pRenderer, i));
        p->AddGeometry(meshes.back());
    }
    for (int f = 0; f < kFrames; ++f)
    {
        auto* pFrame = new CGSpriteAnimFrame();
        // A delay of 1/30 s spans two of the 1/60 s steps that BM_UpdateLooping advances per
        // iteration.
        pFrame->m_fDelay = 1.0f / 30.0f;
        for (int l = 0; l < kLayers; ++l)
        {
            auto* pLayer = new CGSpriteAnimFrameLayer();
            // Layer l of frame f takes mesh (f + l) % 16; for example, frame 14, layer 3 takes
            // mesh 1, so the meshes shift by one from frame to frame.
            pLayer->SetGeometry(meshes[static_cast<std::size_t>((f + l) % kMeshes)]);
            pLayer->m_vPos = CGVector3(static_cast<float>(l * 8), 0, 0);
            pFrame->m_arrLayers.Append(pLayer);
        }
        p->AddFrame(pFrame);
        pFrame->Release();
    }
    for (CGExpSimpleGeometryR* g : meshes)
        g->Release();
    return p;
}

struct SavedAnimation
{
    SavedAnimation()
    {
        path = Utf8ToUtf16((dir / "walk.sat").string());
        CGSpriteAnimation* p = MakeAnimation(renderer);
        CGFile file;
        file.Create(path.c_str());
        p->Save(file);
        file.Close();
        p->Release();
        // Reads the written file back to measure its length, which both benchmarks use for
        // SetBytesProcessed and BM_ReadSatRaw uses to size its buffer.
        size = dir.Read("walk.sat").size();
    }
    ~SavedAnimation() { renderer->Release(); }
    TempDir dir;
    std::u16string path;
    std::size_t size = 0;
    CGERenderer* renderer = new CGERenderer();
};

void BM_LoadSat(benchmark::State& state)
{
    SavedAnimation saved;
    for (auto _ : state)
    {
        CGFile file;
        // Opens the file afresh each iteration so that every Load starts at the first byte.
        file.Open(saved.path.c_str(), GENERIC_READ);
        auto* p = new CGSpriteAnimation();
        benchmark::DoNotOptimize(p->Load(file, saved.renderer, nullptr, true));
        p->Release();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(saved.size));
}
BENCHMARK(BM_LoadSat);

// The floor: the same file read whole in one call.
void BM_ReadSatRaw(benchmark::State& state)
{
    SavedAnimation saved;
    // Allocates the buffer once, outside the timed loop, so the floor times only the open and the
    // single read.
    std::vector<char> bytes(saved.size);
    for (auto _ : state)
    {
        CGFile file;
        file.Open(saved.path.c_str(), GENERIC_READ);
        benchmark::DoNotOptimize(file.Read(static_cast<DWORD>(bytes.size()), bytes.data()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(saved.size));
}
BENCHMARK(BM_ReadSatRaw);

void BM_UpdateLooping(benchmark::State& state)
{
    CGERenderer* pRenderer = new CGERenderer();
    CGSpriteAnimation* p = MakeAnimation(pRenderer);
    for (auto _ : state)
        benchmark::DoNotOptimize(p->Update(1.0f / 60.0f, nullptr, nullptr));
    p->Release();
    pRenderer->Release();
}
BENCHMARK(BM_UpdateLooping);

} // namespace
