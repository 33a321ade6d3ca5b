// The channel-data factory: the four kinds by kind number, and the readers of channel-data records.

#include "core/GRecord.h"
#include "level/ChanelData.h"
#include "level/CmdStringChanelData.h"
#include "level/GUIButtonChanelData.h"
#include "level/GUIMsgChanelData.h"
#include "level/LVMEventChanelData.h"
#include "level/LevelRecord.h"

namespace GE20
{

CGChanelData* GEChanel_CreateChanelData(int nKind)
{
    // Each case makes a fresh object whose one reference goes to the caller; any number outside
    // 1..4 (0, negative, 5) falls to the default.
    switch (nKind)
    {
    case EGChanelKind_LVMEvents:
        return new CGLVMEventChanelData;
    case EGChanelKind_GUIButton:
        return new CGGUIButtonChanelData;
    case EGChanelKind_CmdString:
        return new CGCmdStringChanelData;
    case EGChanelKind_GUIMessage:
        return new CGGUIMsgChanelData;
    default:
        return nullptr;
    }
}

CGChanelData* GEChanel_ReadChanelData(CGFile& file)
{
    std::int32_t nKind = -1;
    if (!GERecord_ReadKind(file, nKind))
        return nullptr;
    CGChanelData* pData = GEChanel_CreateChanelData(nKind);
    if (pData)
        pData->LoadBinary(file);
    return pData;
}

CGChanelData* GEChanel_ReadNestedChanelData(CGFile& file)
{
    // The shared nested-record reader reads the kind word, creates through this factory, loads,
    // and logs with this label on failure.
    return GELevelRecord_ReadNested(file, GEChanel_CreateChanelData, u"Chanel data");
}

bool GEChanel_WriteOptional(CGFile& file, CGChanelData* pData)
{
    // The payload is still written when the presence word fails, and both results count toward the
    // answer.
    const bool blWritten = GERecord_WriteInt(file, pData ? 1 : 0);
    const bool blDataWritten = !pData || pData->SaveBinary(file);
    return blWritten && blDataWritten;
}

bool GEChanel_ReadOptional(CGFile& file, CGChanelData*& pField)
{
    std::int32_t nPresent = 0;
    // The read status is not checked: a word that cannot be read stays 0, so the field ends empty
    // as for an absent datum.
    GERecord_ReadInt(file, nPresent);
    CGChanelData* pData = nullptr;
    if (nPresent != 0)
    {
        pData = GEChanel_ReadNestedChanelData(file);
        // Returning before the reset keeps the field's old datum when a present one fails to load.
        if (!pData)
            return false;
    }
    GERef_Reset(pField);
    pField = pData; // holds the reader's reference
    return true;
}

void GEChanel_AssignClone(CGChanelData*& pField, CGChanelData* pSource)
{
    // The clone is taken before the held datum is released, so a source that is the held datum
    // itself is still alive when cloned.
    CGChanelData* pClone = pSource ? pSource->Clone() : nullptr;
    GERef_Reset(pField);
    pField = pClone; // holds the clone's reference
}

} // namespace GE20
