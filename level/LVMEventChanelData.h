#pragma once
// CGLVMEventChanelData (kind 1, "LVM Events"): events for the logic VM, which sends them when the data
// comes with "Method Send" to "To System".
//
// Block: int32 version (1); the event list (int32 count, event records).

#include "level/ChanelData.h"
#include "level/EventListParams.h"

namespace GE20
{

class CGLVMEventChanelData : public TGEventListParams<CGChanelData>
{
public:
    CGLVMEventChanelData();
    ~CGLVMEventChanelData() override;

    // "EventChanelData properties": m_arrEvents ("Events", an event list; it cannot be set).
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // From LVM Events data: the source's events are appended after this datum's own (the same event
    // objects, each with a reference).
    bool CopyFrom(CGChanelData* pSource) override;
    // Also releases every event.
    void Clear() override;
    bool SaveBinary(CGFile& file) override;
    // False also when the event list does not load whole.
    bool LoadBinary(CGFile& file) override;

    CGEventList m_arrEvents;

protected:
    CGEventList* FindEventList(LPCWSTR pszName) override;
};

} // namespace GE20
