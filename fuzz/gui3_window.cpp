// Fuzzes the reader of ".gui3" windows: the input is a window file (class id, then the window's
// record). A window that reads whole is written back, read again and written once more: both writes
// must be equal. Whatever was read, whole or not, is then walked (paths, depth order, layout, data
// blocks, updates, mouse input) and cleared. The manager then opens the same bytes as a window on a
// renderer without a device, routes input to it, updates and draws it, and closes it. The same bytes
// are also read as a data-block record. A map among the window's controls also flies its camera.

#include <cstdint>
#include <memory>
#include <string>

#include "core/GFile.h"
#include "core/GRecord.h"
#include "fuzz/FuzzScratch.h"
#include "gui/GUIControlDataBlock.h"
#include "gui/GUIManager3.h"
#include "gui/GUIWnd3.h"
#include "hud/GUIMap3.h"
#include "render/GERenderer.h"

using namespace GE20;
using fuzz::Check;
using fuzz::ReadWhole;
using fuzz::ScratchFiles;
using fuzz::WriteWhole;

namespace
{

// The window of the file, read as the manager reads it; null for another class id. blWhole tells
// whether the window's record read completely.
CGUIWnd3* ReadWnd(const std::string& path, CGUIManager3* pManager, bool& blWhole)
{
    blWhole = false;
    CGFile file;
    if (!fuzz::OpenForReading(file, path))
        return nullptr;
    std::int32_t nCLSID = -1;
    GERecord_ReadInt(file, nCLSID);
    if (nCLSID != EGUIClassID_Wnd)
        return nullptr;
    auto* pWnd = new CGUIWnd3;
    pWnd->SetManager(pManager);
    blWhole = pWnd->Load(file, nullptr, nullptr);
    return pWnd;
}

bool WriteWnd(CGUIWnd3* pWnd, const std::string& path)
{
    CGFile file;
    return fuzz::OpenForWriting(file, path) && pWnd->Save(file);
}

// The camera of each map among the window's direct children: jumps and both kinds of flight, with
// whatever settings the file gave it.
void FlyMaps(CGUIWnd3* pWnd)
{
    for (int i = 0; i < pWnd->GetChildCount(); ++i)
    {
        CGUIControl3* pChild = pWnd->GetChild(i);
        if (pChild->m_nCLSID == EGUIClassID_Map)
        {
            auto* pMap = static_cast<CGUIMap3*>(pChild);
            pMap->SetLocation(0);
            for (int nTarget : {1, -1, 0})
            {
                pMap->ZoomToLocation(nTarget);
                pMap->Update(0.4f);
                pMap->OnLButtonDown(300.0f, 200.0f, 0);
            }
            CGVector2 vMap;
            pMap->ScreenToMap(300.0f, 200.0f, vMap);
        }
        pChild->Release();
    }
}

void Exercise(CGUIWnd3* pWnd)
{
    FlyMaps(pWnd);
    pWnd->SortByZ(false);
    pWnd->RecalcLayout();
    CGRect rcBounds;
    pWnd->GetBounds(&rcBounds);
    // Paths hold ids, and ids may hold backslashes or repeat: only a tree of plain, distinct ids is
    // sure to find each control again, so the walk is checked only on the root.
    CGString strPath;
    pWnd->GetPath(strPath);
    if (pWnd->m_strID.FindBackslash() < 0)
    {
        CGUIControl3* pFound = pWnd->FindByPath(strPath.GetText(), nullptr);
        Check(pFound == pWnd);
        pFound->Release();
    }
    std::unique_ptr<CGUIControlDataBlock> block(pWnd->CreateDataBlock());
    pWnd->LoadDataBlock(block.get());
    for (float x : {0.0f, 100.0f, 400.0f})
    {
        pWnd->OnMouseMove(x, x * 0.75f, 0);
        pWnd->OnLButtonDown(x, x * 0.75f, 0);
        pWnd->OnLButtonUp(x, x * 0.75f, 0);
        pWnd->OnRButtonUp(x, x * 0.75f, 0);
    }
    pWnd->OnKeyDown(27, 0);
    pWnd->OnActivate();
    pWnd->Update(0.5f);
    pWnd->Update(0.5f);
    pWnd->OnDeactivate();
    pWnd->Render(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFiles scratch("gui3");
    [[maybe_unused]] static const bool blLogging = (scratch.StartLog(), true);
    if (!WriteWhole(scratch.input, data, size))
        return 0;

    CGUIManager3* pManager = new CGUIManager3;
    pManager->SetScreenRect(0, 0, 800, 600);
    bool blWhole = false;
    CGUIWnd3* pWnd = ReadWnd(scratch.input, pManager, blWhole);
    if (pWnd && blWhole)
    {
        // What was read whole is written, read again and written once more, the same each time.
        Check(WriteWnd(pWnd, scratch.output));
        bool blAgain = false;
        CGUIWnd3* pAgain = ReadWnd(scratch.output, pManager, blAgain);
        Check(pAgain != nullptr && blAgain);
        Check(WriteWnd(pAgain, scratch.again));
        Check(ReadWhole(scratch.output) == ReadWhole(scratch.again));
        pAgain->Clear();
        pAgain->Release();
    }
    if (pWnd)
    {
        Exercise(pWnd);
        pWnd->Clear();
        pWnd->Release();
    }
    pManager->Release();

    // Through the manager, with a renderer (controls build their drawables from it).
    static CGERenderer* pRenderer = new CGERenderer;
    pManager = new CGUIManager3;
    pManager->Init(nullptr, pRenderer, nullptr);
    pManager->SetScreenRect(0, 0, 800, 600);
    {
        CGFile file;
        if (fuzz::OpenForReading(file, scratch.input))
        {
            if (CGUIWnd3* pOpened = pManager->ReadWnd(file, 0))
            {
                for (float x : {0.0f, 100.0f, 400.0f})
                {
                    pManager->OnMouseMove(x, x * 0.75f, 0);
                    pManager->OnLButtonDown(x, x * 0.75f, 0);
                    pManager->OnLButtonUp(x, x * 0.75f, 0);
                    pManager->OnRButtonDown(x, x * 0.75f, 0);
                }
                pManager->OnKeyDown(27, 0);
                pManager->OnChar(u'a', 0);
                pManager->Update(0.5f);
                pManager->Update(5.0f);
                pManager->Render();
                pManager->CloseWnd(pOpened);
                pOpened->Release();
            }
        }
    }
    pManager->CleanUp();
    pManager->Release();

    CGFile file;
    if (fuzz::OpenForReading(file, scratch.input))
        delete GEGUI_LoadDataBlock(file);
    return 0;
}
