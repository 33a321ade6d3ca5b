/*
 * Holds one reference-counted channel datum for a fill button's data block. SetChanelData swaps
 * the held datum, GetChanelData hands it out with a reference, and the destructor drops it. Save
 * and Load place the datum after the base block and a version word.
 */
#include "gui/GUIFillButtonDataBlock.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/ChanelData.h"

namespace GE20
{

CGUIFillButtonDataBlock::~CGUIFillButtonDataBlock()
{
    GERef_Reset(m_pSavedChanelCmd);
}

CGChanelData* CGUIFillButtonDataBlock::GetChanelData() const
{
    return GERef_Get(m_pSavedChanelCmd);
}

void CGUIFillButtonDataBlock::SetChanelData(CGChanelData* pData)
{
    GERef_Set(m_pSavedChanelCmd, pData);
}

bool CGUIFillButtonDataBlock::Save(CGFile& file)
{
    if (!CGUIControlDataBlock::Save(file))
        return false;
    CGRecordWriter out(file);
    return out.Int(FILLBUTTON_BLOCK_VERSION).Also(GEChanel_WriteOptional(file, m_pSavedChanelCmd)).Ok();
}

bool CGUIFillButtonDataBlock::Load(CGFile& file)
{
    if (!CGUIControlDataBlock::Load(file))
        return false;
    std::int32_t nVersion = FILLBUTTON_BLOCK_VERSION;
    // The version is read only to step past it; the datum follows in every version.
    GERecord_ReadInt(file, nVersion);
    return GEChanel_ReadOptional(file, m_pSavedChanelCmd);
}

} // namespace GE20
