// One tick of the logic VM over 1,000 automatic predicates none of which is ready (their letters name
// objects without AutoLogic and false variables of a scene of 200 objects and 200 variables), beside
// the floor: the same name look-ups made directly on the frames, without the VM.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/TempDir.h"
#include "core/GLog.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"
#include "objects/ActiveRectLevelObject.h"
#include "platform/Utf16.h"

using namespace GE20;

namespace
{

constexpr int kPredicates = 1000;
constexpr int kObjects = 200;
constexpr int kVariables = 200;

std::u16string Name(const char* pszStem, int n)
{
    return Utf8ToUtf16(pszStem + std::to_string(n));
}

struct Scene
{
    Scene()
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
            pObject->SetName(Name("object", i).c_str());
            pObject->m_nFlags = EGLevObjFlag_Visible | EGLevObjFlag_Enable;
            scene->AddObject(pObject);
            pObject->Release();
        }
        for (int i = 0; i < kVariables; ++i)
        {
            auto* pVariable = new CGLogicVariable();
            pVariable->m_strName.Assign(Name("flag", i).c_str());
            scene->AddVariable(pVariable);
            pVariable->Release();
        }
        for (int i = 0; i < kPredicates; ++i)
        {
            auto* pPredicate = new CGPredicate();
            pPredicate->m_nFlags = EGPredicateFlag_Enabled;
            auto* pLetter = new CGSimpleLetter();
            const std::u16string name = i % 2 ? Name("object", i % kObjects) : Name("flag", i % kVariables);
            pLetter->m_strName.Assign(name.c_str());
            names.push_back(name);
            pPredicate->AddLeftLetter(pLetter);
            scene->AddPredicate(pPredicate);
        }
        level = new CGLevel();
        level->SetRootFrame(root);
        level->BindLogicVM();
        level->SetActiveFrame(scene);
        level->SetAdvancedMode(true);
        vm = level->GetLogicVM();
    }
    ~Scene()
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
    std::vector<std::u16string> names;
};

void BM_LogicVMTick(benchmark::State& state)
{
    Scene scene;
    int nStamp = 0;
    for (auto _ : state)
    {
        if (scene.vm->OnTimeUpdate(++nStamp, 0.01f))
            state.SkipWithError("a predicate ran");
    }
    state.SetItemsProcessed(state.iterations() * kPredicates);
}
BENCHMARK(BM_LogicVMTick)->Unit(benchmark::kMicrosecond);

// The floor: each predicate's name looked up as an automatic object and as a true variable, in the
// scene and then in the root frame, straight on the frames.
void BM_DirectLookups(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
    {
        int nFound = 0;
        for (const std::u16string& name : scene.names)
            for (CGLevelFrame* pFrame : {scene.scene, scene.root})
            {
                if (CGLevelObject* pObject = pFrame->FindObjectByMask(name.c_str(), EGLetterMask_Auto))
                {
                    pObject->Release();
                    ++nFound;
                }
                if (CGBasicLogicVariable* pVariable = pFrame->FindTrueVariable(name.c_str()))
                {
                    pVariable->Release();
                    ++nFound;
                }
            }
        benchmark::DoNotOptimize(nFound);
    }
    state.SetItemsProcessed(state.iterations() * kPredicates);
}
BENCHMARK(BM_DirectLookups)->Unit(benchmark::kMicrosecond);

} // namespace
