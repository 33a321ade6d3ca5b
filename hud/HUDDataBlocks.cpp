/*
 * Stores and restores the HUD blocks' one value after the base block's part. It also gives HUD
 * controls helpers that move a value between a control and a block of a given type, checking that
 * type before the block is treated as a CGUIHUDValueDataBlock.
 */
#include "hud/HUDDataBlocks.h"

#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "gui/GUIControl3.h"

namespace GE20
{

bool CGUIHUDValueDataBlock::Save(CGFile& file)
{
    if (!CGUIControlDataBlock::Save(file))
        return false;
    CGRecordWriter out(file);
    out.Int(HUD_BLOCK_VERSION).Dword(m_dwValue);
    return out.Ok();
}

bool CGUIHUDValueDataBlock::Load(CGFile& file)
{
    if (!CGUIControlDataBlock::Load(file))
        return false;
    CGRecordReader in(file);
    // The version is skipped unread, so any version is taken as this layout.
    in.Skip().Dword(m_dwValue);
    return in.Ok();
}

CGUIControlDataBlock* GEGUI_CreateFilledDataBlock(CGUIControl3* pControl, int nBlockType)
{
    CGUIControlDataBlock* pBlock = GEGUI_CreateDataBlock(nBlockType);
    // pControl is used only when a block was made, but it must then be valid.
    if (pBlock)
        pControl->SaveDataBlock(pBlock);
    return pBlock;
}

bool GEGUI_SaveHUDValueBlock(CGUIControl3* pControl, CGUIControlDataBlock* pBlock, int nBlockType,
                             DWORD dwValue)
{
    // Qualified, this runs CGUIControl3's own version rather than an override, so an override that
    // calls this helper does not call itself again.
    if (!pControl->CGUIControl3::SaveDataBlock(pBlock) || pBlock->m_nBlockType != nBlockType)
        return false;
    static_cast<CGUIHUDValueDataBlock*>(pBlock)->m_dwValue = dwValue;
    return true;
}

bool GEGUI_LoadHUDValueBlock(CGUIControl3* pControl, CGUIControlDataBlock* pBlock, int nBlockType,
                             DWORD& dwValue)
{
    if (!pControl->CGUIControl3::LoadDataBlock(pBlock) || pBlock->m_nBlockType != nBlockType)
        return false;
    dwValue = static_cast<CGUIHUDValueDataBlock*>(pBlock)->m_dwValue;
    return true;
}

} // namespace GE20
