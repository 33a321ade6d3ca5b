/*
 * Writes and reads the base part of a data block record, makes an empty block for a type number,
 * and reads one whole block. Reading a block means reading its type, making a block of that class
 * and letting the block load the rest. Save writes the type itself, but Load starts at the
 * version, because GEGUI_ReadDataBlock has already read the type to choose the class.
 */
#include "gui/GUIControlDataBlock.h"

#include <new>

#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIContainerDataBlock.h"
#include "gui/GUIFillButtonDataBlock.h"
#include "gui/GUITabControlDataBlock.h"
#include "hud/HUDDataBlocks.h"

namespace GE20
{

namespace
{
constexpr std::int32_t RECORD_VERSION = 1;
} // namespace

bool CGUIControlDataBlock::Save(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    CGRecordWriter out(file);
    return out.Int(m_nBlockType).Int(RECORD_VERSION).Dword(m_nGUICtrlFlags).String(m_strCtrlID).Ok();
}

bool CGUIControlDataBlock::Load(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    std::int32_t nVersion = RECORD_VERSION;
    GERecord_ReadInt(file, nVersion);
    GERecord_ReadDword(file, m_nGUICtrlFlags);
    m_strCtrlID.Read(file);
    return true;
}

CGUIControlDataBlock* GEGUI_CreateDataBlock(int nBlockType)
{
    switch (nBlockType)
    {
    case EGUIDataBlock_Control:
        // A nothrow new gives null when allocation fails, the same answer as for an unknown type.
        return new (std::nothrow) CGUIControlDataBlock;
    case EGUIDataBlock_FillButton:
        return new (std::nothrow) CGUIFillButtonDataBlock;
    case EGUIDataBlock_Container:
        return new (std::nothrow) CGUIContainerDataBlock;
    case EGUIDataBlock_Inventory:
        return new (std::nothrow) CGUIInventoryDataBlock;
    case EGUIDataBlock_ISpyList:
        return new (std::nothrow) CGUIISpyListDataBlock;
    case EGUIDataBlock_TargetList:
        return new (std::nothrow) CGUITargetListDataBlock;
    case EGUIDataBlock_TabControl:
        return new (std::nothrow) CGUITabControlDataBlock;
    // Type 2 has no case, so it gives null, like any type not in the list.
    default:
        return nullptr;
    }
}

CGUIControlDataBlock* GEGUI_ReadDataBlock(CGFile& file, bool* pblWhole)
{
    *pblWhole = false;
    std::int32_t nBlockType = -1;
    GERecord_ReadInt(file, nBlockType);
    CGUIControlDataBlock* pBlock = GEGUI_CreateDataBlock(nBlockType);
    // On failure nothing more is read and *pblWhole stays false.
    if (!pBlock)
    {
        GELog_Print(nullptr, u"GEGUI_LoadDataBlock() error: no data block of type %d", nBlockType);
        return nullptr;
    }
    *pblWhole = pBlock->Load(file);
    return pBlock;
}

CGUIControlDataBlock* GEGUI_LoadDataBlock(CGFile& file)
{
    bool blWhole = false;
    // The whole-record answer is dropped; the block is returned even when it was only partly read.
    return GEGUI_ReadDataBlock(file, &blWhole);
}

} // namespace GE20
