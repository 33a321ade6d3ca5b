// The scene's logic under load.
//
// A left press over 1,000 objects stacked under the pointer, none of which takes it, so the press
// walks them all; beside the floor of collecting and sorting the same objects without the VM.
//
// A busy frame of the sample game's first level: the garden with its lively objects and three flights
// into the inventory running, updated and drawn on the offscreen device. The figure is the CPU time of
// one frame; the counter "budget" is that time as a share of the 0.01 s frame budget. Its floor is the
// same frame cleared and presented without the level.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/TempDir.h"
#include "BenchScreen.h"
#include "core/GLog.h"
#include "level/AddToInventoryEvent.h"
#include "level/CmdListener.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"
#include "platform/Utf16.h"

using namespace GE20;

namespace
{

constexpr int kObjects = 1000;
constexpr float kFrameBudget = 0.01f;

struct StackedScene
{
    StackedScene()
    {
        GELog_SetWorkFolder(Utf8ToUtf16(dir.Str()).c_str());
        GELog_Reset(u"bench.log", true);
        root = new CGLevelFrame();
        root->m_strName.Assign(u"Root");
        scene = new CGLevelFrame();
        scene->m_strName.Assign(u"Scene");
        root->AddChild(scene);
        for (int i = 0; i < kObjects; ++i)
        {
            CGLevelObject* pObject = GELevel_CreateLevelObject(EGLevObjClass_ActiveRect);
            pObject->SetName(Utf8ToUtf16("object" + std::to_string(i)).c_str());
            pObject->SetPos(400.0f, 300.0f, static_cast<float>(i % 97));
            pObject->m_nFlags = EGLevObjFlag_Visible | EGLevObjFlag_Enable;
            scene->AddObject(pObject);
            pObject->Release();
        }
        level = new CGLevel();
        level->SetRootFrame(root);
        level->BindLogicVM();
        level->SetActiveFrame(scene);
        vm = level->GetLogicVM();
    }
    ~StackedScene()
    {
        vm->Release();
        level->CleanUp();
        level->Release();
        scene->Release();
        root->Release();
        GELog_Shutdown();
    }
    TempDir dir;
    CGLevelFrame* root = nullptr;
    CGLevelFrame* scene = nullptr;
    CGLevel* level = nullptr;
    CGLogicVM* vm = nullptr;
};

void BM_PressOver1000Objects(benchmark::State& state)
{
    StackedScene scene;
    for (auto _ : state)
        if (scene.vm->OnMouseLBtnDown(400.0f, 300.0f, 0))
            state.SkipWithError("an object took the press");
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PressOver1000Objects)->Unit(benchmark::kMicrosecond);

// The floor: the objects under the pointer collected and sorted nearest first, straight on the frame.
void BM_CollectOnly(benchmark::State& state)
{
    StackedScene scene;
    for (auto _ : state)
    {
        CGLevelObjectArray arrObjects;
        benchmark::DoNotOptimize(
            scene.scene->CollectObjectsAtPoint(arrObjects, 400.0f, 300.0f, EGLevObjFlag_Visible));
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_CollectOnly)->Unit(benchmark::kMicrosecond);

// Answers where a flying item lands: a cell at the bottom left.
class Cells : public IGCmdListener
{
public:
    void OnCmd(int nCode, void* pData) override
    {
        if (nCode == EGFrameCmd_WhereWillItemLand)
            static_cast<SGItemLanding*>(pData)->m_rcCell = CGRect(40, 540, 80, 580, 10);
    }
};

// Three of the garden's objects start a flight into the inventory every second.
void StartFlights(CGLogicVM* pVM, CGLevelFrame* pGarden)
{
    for (const char16_t* pszObject : {u"tree", u"bird", u"flower_1"})
    {
        auto* pEvent = new CGAddToInventoryEvent();
        pEvent->m_nFrameAddr = EGEventFrameAddr_ToSystem;
        pEvent->m_nEventHandler = EGEventHandler_ToSystem;
        pEvent->m_strFlyLOID.Assign(pszObject);
        pEvent->m_blCloneFlyLO = true;
        pVM->SendEvent(pEvent, pGarden);
        pEvent->Release();
    }
}

void BM_BusySceneFrame(benchmark::State& state)
{
    TempDir dir;
    GELog_SetWorkFolder(Utf8ToUtf16(dir.Str()).c_str());
    Bench::Screen screen;
    if (!screen.renderer)
    {
        state.SkipWithError("no renderer");
        return;
    }
    const std::u16string path = Utf8ToUtf16((Bench::BuildDir() / "gfx" / "L_garden.glv2").string());
    CGLevel* pLevel = CGLevel::LoadFromFile(path.c_str(), screen.renderer, nullptr, nullptr);
    if (!pLevel)
    {
        state.SkipWithError("no sample level");
        return;
    }
    CGLevelFrame* pRoot = pLevel->GetRootFrame();
    CGLevelFrame* pGarden = pLevel->GetActiveFrame();
    CGLogicVM* pVM = pLevel->GetLogicVM();
    Cells cells;
    pRoot->AddCmdListener(&cells);
    int nFrame = 0;
    for (auto _ : state)
    {
        if (nFrame++ % 100 == 0)
            StartFlights(pVM, pGarden);
        pLevel->Update(kFrameBudget);
        screen.Begin();
        pLevel->Render(screen.renderer);
        pLevel->RenderTopLayer(screen.renderer);
        screen.End();
    }
    state.counters["budget"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudget,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    pRoot->RemoveCmdListener(&cells);
    pVM->Release();
    pGarden->Release();
    pRoot->Release();
    pLevel->CleanUp();
    pLevel->Release();
    GELog_Shutdown();
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The floor: the same frames cleared and presented without the level.
void BM_EmptyFrame(benchmark::State& state)
{
    Bench::Screen screen;
    if (!screen.renderer)
    {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state)
    {
        screen.Begin();
        screen.End();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
