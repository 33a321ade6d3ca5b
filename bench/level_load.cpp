// Loading a large level (50 frames, 5,000 objects, 2,000 predicates) with CGLevel::LoadFromFile,
// beside the time of just reading the same file into a buffer, measured apart and in turns (the ratio
// printed).
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/TempDir.h"
#include "Interleaved.h"
#include "RawReadFloor.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVarEvent.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/StaticLevelObject.h"
#include "platform/Utf16.h"
#include "render/GERenderer.h"
#include "tools/common/QuadGeometry.h"

using namespace GE20;

namespace
{

// 50 frames of 100 objects and 40 predicates each give the 5,000 objects and 2,000 predicates the
// items count relies on.
constexpr int kFrames = 50;
constexpr int kObjectsPerFrame = 100;
constexpr int kPredicatesPerFrame = 40;

// Name(u"object", 3, 7) yields "object_3_7", unique within the level for each stem, frame and
// index.
std::u16string Name(const char16_t* pszStem, int nFrame, int nIndex)
{
    std::string suffix = "_";
    suffix += std::to_string(nFrame);
    suffix += '_';
    suffix += std::to_string(nIndex);
    return pszStem + Utf8ToUtf16(suffix);
}

// One frame of the large level: half static quads, half active rects, farthest first; predicates of
// three letters and a variable event each.
CGLevelFrame* BuildFrame(int nFrame, CGERenderer* pRenderer)
{
    auto* pFrame = new CGLevelFrame();
    pFrame->m_strName.Assign(Name(u"frame", nFrame, 0).c_str());
    for (int i = 0; i < kObjectsPerFrame; ++i)
    {
        const std::u16string name = Name(u"object", nFrame, i);
        // z falls from 100 for i = 0 to 1 for i = 99, in the order the objects are added.
        const float z = static_cast<float>(kObjectsPerFrame - i);
        CGLevelObject* pObject = nullptr;
        // Even indices become static quads and odd ones active rects, 50 of each per frame.
        if (i % 2 == 0)
        {
            auto* pStatic =
                static_cast<CGStaticLevelObject*>(GELevel_CreateLevelObject(EGLevObjClass_Static));
            pStatic->m_pGeometry = QuadGeometry::MakeDrawable(QuadGeometry::Desc(name.c_str()), pRenderer);
            pStatic->m_vPos.Set(8.0f * i, 6.0f * i, z);
            pObject = pStatic;
        }
        else
        {
            auto* pRect =
                static_cast<CGActiveRectLevelObject*>(GELevel_CreateLevelObject(EGLevObjClass_ActiveRect));
            pRect->SetName(name.c_str());
            pRect->m_vPos.Set(8.0f * i, 6.0f * i, z);
            pObject = pRect;
        }
        pObject->m_nFlags = EGLevObjFlag_Visible | EGLevObjFlag_Enable;
        // The local reference from creation is released right after the object is handed to the
        // frame.
        pFrame->AddObject(pObject);
        pObject->Release();
    }
    for (int i = 0; i < kPredicatesPerFrame; ++i)
    {
        auto* pPredicate = new CGPredicate();
        pPredicate->m_strName.Assign(Name(u"rule", nFrame, i).c_str());
        pPredicate->m_nFlags = EGPredicateFlag_Enabled;
        // Each predicate gets two left letters, "object_f_i" and "flag_f_i", then one right letter
        // "done_f_i".
        for (const char16_t* pszStem : {u"object", u"flag"})
        {
            auto* pLetter = new CGSimpleLetter();
            pLetter->m_strName.Assign(Name(pszStem, nFrame, i).c_str());
            pPredicate->AddLeftLetter(pLetter);
        }
        auto* pDone = new CGSimpleLetter();
        pDone->m_strName.Assign(Name(u"done", nFrame, i).c_str());
        pPredicate->AddRightLetter(pDone);
        pPredicate->m_arrEvents.Append(new CGLogicVarEvent());
        pFrame->AddPredicate(pPredicate);
    }
    return pFrame;
}

struct LevelFile
{
    LevelFile()
    {
        // The log is written into the temporary folder, which also holds the level file.
        GELog_SetWorkFolder(Utf8ToUtf16(dir.Str()).c_str());
        GELog_Reset(u"bench.log", true);
        // The renderer lives as long as the LevelFile, because every LoadFromFile call below is
        // passed it; the destructor releases it.
        renderer = new CGERenderer();
        auto* pLevel = new CGLevel();
        // Frame 0 is the root and frames 1 to 49 are all its direct children.
        CGLevelFrame* pRoot = BuildFrame(0, renderer);
        pLevel->SetRootFrame(pRoot);
        for (int f = 1; f < kFrames; ++f)
        {
            CGLevelFrame* pFrame = BuildFrame(f, renderer);
            pRoot->AddChild(pFrame);
            pFrame->Release();
        }
        pRoot->Release();
        path = Utf8ToUtf16((dir / "large.glv2").string());
        pLevel->SaveToFile(path.c_str());
        // The built level is freed once it is saved, so loads start from the file alone.
        pLevel->CleanUp();
        pLevel->Release();
        // The size is read back from the saved file and feeds both the bytes counter and the
        // raw-read floor.
        bytes = static_cast<std::int64_t>(dir.Read("large.glv2").size());
    }
    ~LevelFile()
    {
        renderer->Release();
        GELog_Shutdown();
    }
    TempDir dir;
    CGERenderer* renderer = nullptr;
    std::u16string path;
    std::int64_t bytes = 0;
};

const LevelFile& TheFile()
{
    // Built once, when any of the three benchmarks first asks for it, and shared by all of them.
    static const LevelFile file;
    return file;
}

void BM_LevelLoad(benchmark::State& state)
{
    const LevelFile& file = TheFile();
    for (auto _ : state)
    {
        CGLevel* pLevel = CGLevel::LoadFromFile(file.path.c_str(), file.renderer, nullptr, nullptr);
        if (!pLevel)
        {
            state.SkipWithError("level not loaded");
            break;
        }
        // Cleaning up and releasing the loaded level happen with timing paused, so only the load
        // is measured.
        state.PauseTiming();
        pLevel->CleanUp();
        pLevel->Release();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
    // Items are level objects: 5,000 per iteration.
    state.SetItemsProcessed(state.iterations() * kFrames * kObjectsPerFrame);
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

// The floor: the same file read whole into a buffer.
void BM_LevelFileRawRead(benchmark::State& state)
{
    const LevelFile& file = TheFile();
    RunRawRead(state, file.path, file.bytes);
}
BENCHMARK(BM_LevelFileRawRead)->Unit(benchmark::kMillisecond);

// The load and the raw read in turns: "load/raw_read" is the load's speed as a share of the read's.
void BM_LevelLoad_Interleaved(benchmark::State& state)
{
    const LevelFile& file = TheFile();
    CGLevel* pLevel = nullptr;
    // The load side carries a second lambda that frees the loaded level; the raw read has nothing
    // to free.
    const std::vector<Bench::Side> sides = {
        {"load", [&] { pLevel = CGLevel::LoadFromFile(file.path.c_str(), file.renderer, nullptr, nullptr); },
         [&]
         {
             // Skips the release when the load returned null.
             if (!pLevel)
                 return;
             pLevel->CleanUp();
             pLevel->Release();
             pLevel = nullptr;
         }},
        {"raw_read", [&] { RawRead(file.path); }},
    };
    Bench::RunInterleaved(state, sides, 1.0);
}
// Measured on the wall clock and run for at least three seconds, so both sides get many turns.
BENCHMARK(BM_LevelLoad_Interleaved)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
