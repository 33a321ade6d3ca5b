#pragma once
// CGUIContainerDataBlock (block type 3): a container's data block with the blocks of the children
// that save one.
//
// Record: the base part, then int32 count and that many child block records, each beginning with its
// block type.

#include "core/GArray.h"
#include "gui/GUIControlDataBlock.h"

namespace GE20
{

class CGUIContainerDataBlock : public CGUIControlDataBlock
{
public:
    static constexpr int GROW_BY = 8;
    // How deeply container blocks may nest before a reader gives up.
    static constexpr int MAX_DEPTH = 64;

    CGUIContainerDataBlock() : m_arrChildren(GROW_BY) { m_nBlockType = EGUIDataBlock_Container; }

    bool Save(CGFile& file) override;
    // Appends the record's child blocks. False (with a log line), where the reading stops, for a count
    // the rest of the file cannot hold or blocks nested too deeply; false, keeping the blocks read up
    // to it, at a child block that cannot be read whole.
    bool Load(CGFile& file) override;

    // The child blocks, owned.
    TGOwnArray<CGUIControlDataBlock> m_arrChildren;
};

} // namespace GE20
