#pragma once
// CGEventArray: a list of events that frames keep and send as a whole (the events sent when a frame
// becomes active or is left).
//
// Record: int32 version (1; read and not tested), then the event list (int32 count, event records).

#include "core/GFile.h"
#include "level/EventListParams.h"

namespace GE20
{

class CGLevelFrame;
class CGLogicVM;

constexpr int GE_EVENTARRAY_CLSID = 0x42E;

class CGEventArray : public TGEventListParams<CEditParams>
{
public:
    static constexpr int VERSION = 1;

    CGEventArray() = default;
    CGEventArray(const CGEventArray&) = delete;
    CGEventArray& operator=(const CGEventArray&) = delete;

    // False for a closed file.
    bool SaveBinary(CGFile& file);
    // Appends the events read to the list (it is not emptied first). False for a closed file and when
    // the list does not load whole (the events read before the failure stay).
    bool LoadBinary(CGFile& file);
    // Sends every event in order through the logic VM, with the frame as sender, and answers the OR of
    // the answers; false without VM. The events may free this array (GELevel_SendEventList).
    bool SendAll(CGLogicVM* pVM, CGLevelFrame* pSender);

    // ---- Property interface: the one property m_arrEvents, "LVM Events" ----
    int GetCLSID() override { return GE_EVENTARRAY_CLSID; }
    void* GetObjectPtr() override { return this; }
    CEditParams* QueryInterface(int nInterfaceID) override;
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    CGEventList m_arrEvents;

protected:
    CGEventList* FindEventList(LPCWSTR pszName) override;
};

} // namespace GE20
