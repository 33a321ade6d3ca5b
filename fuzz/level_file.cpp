// Fuzzes the level file: the input is loaded as a level (frames, objects, variables, predicates,
// targets). A level that loads is saved, loaded back and saved again (the saves must settle to the
// same bytes: fuzz/LevelRoundTrip.h), then run: ticks, routing of an event to every frame, look-ups and
// drawing with a renderer without a device.

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/GFile.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/LevelRoundTrip.h"
#include "level/Event.h"
#include "level/EventFactory.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LogicVM.h"
#include "platform/Utf16.h"
#include "render/GERenderer.h"

using namespace GE20;
using fuzz::Check;
using fuzz::ScratchFiles;
using fuzz::WriteWhole;

namespace
{
ScratchFiles g_files("level_file");
// The logic VM writes its own log under a fixed name in the logger's work folder, which stays the
// current folder (StartLog): it goes when the fuzzer exits, as the scratch files do.
struct RemoveVMLogAtExit
{
    ~RemoveVMLogAtExit() { std::remove(Utf16ToUtf8(GELevel_GetLogicVMLogName()).c_str()); }
} g_vmLog;
// A renderer without a device: geometry is made and answers hit tests, nothing is drawn.
CGERenderer* g_pRenderer = nullptr;

void Exercise(CGLevel* pLevel)
{
    for (int i = 0; i < 3; ++i)
        pLevel->Update(0.4f);
    pLevel->Render(g_pRenderer);
    pLevel->RenderTopLayer(g_pRenderer);
    CGLogicVM* pVM = pLevel->GetLogicVM();
    CGLevelFrame* pRoot = pLevel->GetRootFrame();
    if (pVM && pRoot)
    {
        CGEvent* pEvent = GELevel_CreateEvent(EGEventID_Logic);
        pEvent->m_nFrameAddr = EGEventFrameAddr_ToAllTree;
        pEvent->m_nEventHandler = EGEventHandler_ToAll;
        pVM->SendEvent(pEvent, nullptr);
        pEvent->Release();
        pVM->UpdateInventory();
        CGLevelObjectArray hits;
        pRoot->CollectObjectsAtPoint(hits, 400.0f, 300.0f, 0);
        if (CGLevelFrame* pFound = pRoot->FindFrameByPath(pRoot->GetName()))
            pFound->Release();
    }
    if (pRoot)
        pRoot->Release();
    if (pVM)
        pVM->Release();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_pRenderer = new CGERenderer();
    g_files.StartLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20) || !WriteWhole(g_files.input, data, size))
        return 0;
    CGLevel* pLevel = fuzz::LoadLevel(g_files.input, g_pRenderer);
    if (!pLevel)
        return 0;
    if (fuzz::SaveLevel(pLevel, g_files.output))
        Check(fuzz::SavesSettle(g_files.output, g_files.again, g_pRenderer));
    Exercise(pLevel);
    fuzz::DropLevel(pLevel);
    return 0;
}
