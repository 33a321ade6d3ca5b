#pragma once
// CGUITabControlDataBlock (block type 7): a tab control's data block, the container's block with the
// name of the active sheet.
//
// Record: the container block's record, then int32 version (1) and the name as a string.

#include "gui/GUIContainerDataBlock.h"

namespace GE20
{

class CGUITabControlDataBlock : public CGUIContainerDataBlock
{
public:
    CGUITabControlDataBlock() { m_nBlockType = EGUIDataBlock_TabControl; }

    bool Save(CGFile& file) override;
    // The container block's record, then the name; false when the container block's record fails.
    bool Load(CGFile& file) override;

    CGString m_strActiveSheetName;
};

} // namespace GE20
