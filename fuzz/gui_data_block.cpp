// Fuzzes the reader of GUI data blocks (the records of a HUD save): the input is one block record, its
// type first. A block that reads whole is written back, read again and written once more: both writes
// must be equal. Every block read is then given to a control of each HUD class, whose own block is
// made, and the HUD controls' answers checked: a block of their own type is taken, any other refused.

#include <cstdint>
#include <memory>

#include "core/GFile.h"
#include "fuzz/FuzzScratch.h"
#include "gui/GUIControlDataBlock.h"
#include "hud/GUIISpyList3.h"
#include "hud/GUIInventory3.h"
#include "hud/GUITargetList3.h"

using namespace GE20;
using fuzz::Check;
using fuzz::ReadWhole;
using fuzz::ScratchFiles;
using fuzz::WriteWhole;

namespace
{

std::unique_ptr<CGUIControlDataBlock> ReadBlock(const std::string& path)
{
    CGFile file;
    if (!fuzz::OpenForReading(file, path))
        return nullptr;
    return std::unique_ptr<CGUIControlDataBlock>(GEGUI_LoadDataBlock(file));
}

bool WriteBlock(CGUIControlDataBlock* pBlock, const std::string& path)
{
    CGFile file;
    return fuzz::OpenForWriting(file, path) && pBlock->Save(file);
}

void GiveToControl(CGUIControl3* pControl, int nOwnType, CGUIControlDataBlock* pBlock)
{
    Check(pControl->LoadDataBlock(pBlock) == (pBlock->m_nBlockType == nOwnType));
    std::unique_ptr<CGUIControlDataBlock> own(pControl->CreateDataBlock());
    Check(own && own->m_nBlockType == nOwnType);
    Check(pControl->SaveDataBlock(own.get()));
    pControl->Update(0.1f);
    pControl->Clear();
    pControl->Release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFiles scratch("datablock");
    [[maybe_unused]] static const bool blLogging = (scratch.StartLog(), true);
    if (!WriteWhole(scratch.input, data, size))
        return 0;
    std::unique_ptr<CGUIControlDataBlock> block = ReadBlock(scratch.input);
    if (!block)
        return 0;
    Check(WriteBlock(block.get(), scratch.output));
    std::unique_ptr<CGUIControlDataBlock> again = ReadBlock(scratch.output);
    Check(again != nullptr);
    Check(WriteBlock(again.get(), scratch.again));
    Check(ReadWhole(scratch.output) == ReadWhole(scratch.again));

    GiveToControl(new CGUIInventory3, EGUIDataBlock_Inventory, block.get());
    GiveToControl(new CGUIISpyList3, EGUIDataBlock_ISpyList, block.get());
    GiveToControl(new CGUITargetList3, EGUIDataBlock_TargetList, block.get());
    return 0;
}
