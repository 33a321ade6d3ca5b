// Exported geometry: reading a mesh record of 2,000 faces with a simple material, and the geometric
// queries of the drawable mesh (picking a point under the last face, bounds, minimum z) over it.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/TempDir.h"
#include "core/GFile.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "render/ExpGeometry.h"
#include "render/ExpGeometryR.h"

using namespace GE20;

namespace
{

constexpr int kFaces = 2000;

// A mesh of kFaces small triangles on a 50-column grid.
TVFG* MakeMesh()
{
    TVFG* pVFG = new TVFG();
    for (int i = 0; i < kFaces; ++i)
    {
        const float x = static_cast<float>(i % 50) * 16.0f;
        const float y = static_cast<float>(i / 50) * 15.0f;
        SGExpFace f;
        f.v[0].Set(x, y, 0.5f, 0xFFFFFFFF, 0, 0);
        f.v[1].Set(x + 16, y, 0.5f, 0xFFFFFFFF, 1, 0);
        f.v[2].Set(x, y + 15, 0.5f, 0xFFFFFFFF, 0, 1);
        pVFG->AppendFace(f);
    }
    CGExpMaterial* pMaterial = GEExp_CreateMaterial(EGExpMaterialKind_Simple);
    pVFG->SetMaterial(pMaterial);
    pMaterial->Release();
    return pVFG;
}

void BM_ReadGeometryRecord(benchmark::State& state)
{
    TempDir dir;
    const std::u16string path = Utf8ToUtf16((dir / "mesh.bin").string());
    {
        CGExpSimpleGeometry geometry;
        TVFG* pVFG = MakeMesh();
        geometry.SetVFG(pVFG);
        pVFG->Release();
        CGFile file;
        file.Create(path.c_str());
        geometry.Write(file);
        file.Close();
    }
    for (auto _ : state)
    {
        CGFile file;
        file.Open(path.c_str(), GENERIC_READ);
        CGExpGeometry* p = GEExp_ReadGeometry(file);
        benchmark::DoNotOptimize(p);
        p->Release();
    }
    state.SetItemsProcessed(state.iterations() * kFaces);
}
BENCHMARK(BM_ReadGeometryRecord);

struct Drawable
{
    Drawable()
    {
        TVFG* pVFG = MakeMesh();
        TVFGR* pVFGR = new TVFGR();
        pVFGR->Create(pVFG, nullptr, false);
        pVFG->Release();
        mesh.SetVFGR(pVFGR);
        pVFGR->Release();
    }
    CGExpSimpleGeometryR mesh;
};

// The worst case of picking: the point lies under the last face only.
void BM_HitTestLastFace(benchmark::State& state)
{
    Drawable d;
    float z = 0.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.mesh.HitTestZ(49 * 16 + 2, 39 * 15 + 2, &z));
    state.SetItemsProcessed(state.iterations() * kFaces);
}
BENCHMARK(BM_HitTestLastFace);

void BM_Bounds(benchmark::State& state)
{
    Drawable d;
    CGRect rect;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.mesh.GetBounds(&rect));
    state.SetItemsProcessed(state.iterations() * kFaces);
}
BENCHMARK(BM_Bounds);

void BM_MinZ(benchmark::State& state)
{
    Drawable d;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.mesh.GetMinZ());
    state.SetItemsProcessed(state.iterations() * kFaces);
}
BENCHMARK(BM_MinZ);

} // namespace
