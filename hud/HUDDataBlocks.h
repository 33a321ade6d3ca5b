#pragma once
// The data blocks of the HUD controls (block types 4, 5 and 6): each keeps one value, the control's last
// change checksum, so that a HUD restored from a save finds no change and announces nothing.
//
// Record: the base part, then int32 version (1 written; read and not looked at) and the uint32 value.

#include "gui/GUIControlDataBlock.h"

namespace GE20
{

// The shared shape of the three blocks; the subclasses only fix the block type.
class CGUIControl3;

class CGUIHUDValueDataBlock : public CGUIControlDataBlock
{
public:
    static constexpr std::int32_t HUD_BLOCK_VERSION = 1;

    bool Save(CGFile& file) override;
    bool Load(CGFile& file) override;

    DWORD m_dwValue = 0;

protected:
    explicit CGUIHUDValueDataBlock(int nBlockType) { m_nBlockType = nBlockType; }
};

// The inventory's last item checksum.
class CGUIInventoryDataBlock : public CGUIHUDValueDataBlock
{
public:
    CGUIInventoryDataBlock() : CGUIHUDValueDataBlock(EGUIDataBlock_Inventory) {}
};

// The I-spy list's last item checksum.
class CGUIISpyListDataBlock : public CGUIHUDValueDataBlock
{
public:
    CGUIISpyListDataBlock() : CGUIHUDValueDataBlock(EGUIDataBlock_ISpyList) {}
};

// The target list's "m_dwHashCode".
class CGUITargetListDataBlock : public CGUIHUDValueDataBlock
{
public:
    CGUITargetListDataBlock() : CGUIHUDValueDataBlock(EGUIDataBlock_TargetList) {}
};

// A new block of that type filled by the control's SaveDataBlock; null when there is no such block.
CGUIControlDataBlock* GEGUI_CreateFilledDataBlock(CGUIControl3* pControl, int nBlockType);
// A HUD control's data-block slots, for a control whose block of type nBlockType carries dwValue.
// Save: the common part, then the value into a block of that type (false for another type). Load: the
// common part, then the value out of a block of that type (false for another type, the value untouched).
bool GEGUI_SaveHUDValueBlock(CGUIControl3* pControl, CGUIControlDataBlock* pBlock, int nBlockType,
                             DWORD dwValue);
bool GEGUI_LoadHUDValueBlock(CGUIControl3* pControl, CGUIControlDataBlock* pBlock, int nBlockType,
                             DWORD& dwValue);

} // namespace GE20
