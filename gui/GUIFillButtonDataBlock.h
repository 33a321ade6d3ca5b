#pragma once
// CGUIFillButtonDataBlock (block type 1): a fill button's data block, which keeps the channel datum the
// button sends (the level may have replaced it at run time) beside its flags and id.
//
// Record: the base part, then int32 version (1, not looked at on reading) and the datum (an int32
// presence word, non-zero when the datum's whole record follows).

#include "gui/GUIControlDataBlock.h"

namespace GE20
{

class CGChanelData;

class CGUIFillButtonDataBlock : public CGUIControlDataBlock
{
public:
    static constexpr std::int32_t FILLBUTTON_BLOCK_VERSION = 1;

    CGUIFillButtonDataBlock() { m_nBlockType = EGUIDataBlock_FillButton; }
    ~CGUIFillButtonDataBlock() override;

    bool Save(CGFile& file) override;
    // False also when a present datum does not load whole.
    bool Load(CGFile& file) override;

    // The datum with a reference added, or null.
    CGChanelData* GetChanelData() const;
    // Holds the datum (null allowed) and releases the one held before.
    void SetChanelData(CGChanelData* pData);

private:
    CGChanelData* m_pSavedChanelCmd = nullptr;
};

} // namespace GE20
