#pragma once
// CGChanelDataEvent (event id 19): carries a channel-data payload from the scene logic to the GUI. The
// logic VM hands m_strChanelID and m_pChanelData to the level's outgoing channel whatever the event's
// routing says.
//
// Block: int32 version (1); m_strChanelID; int32 presence (non-zero when a payload follows); the
// payload's whole record (kind first).

#include "level/ChanelDataParams.h"
#include "level/Event.h"

namespace GE20
{

class CGChanelDataEvent : public TGChanelDataParams<CGEvent>
{
public:
    static constexpr int KIND_VERSION = 1;

    // No payload, routed To System / To System.
    CGChanelDataEvent();
    ~CGChanelDataEvent() override;

    // "ChanelData properties": m_strChanelID, m_pChanelData (an object property of the channel-data
    // kinds).
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    // False also when a present payload does not load whole.
    bool LoadBinary(CGFile& file) override;
    // From a channel-data event: m_strChanelID, and the payload replaced by a clone of the source's (or
    // by none).
    void CopyFrom(CGEvent* pSource) override;

    // The channel that receives the payload.
    CGString m_strChanelID;
    // Owned, or null.
    CGChanelData* m_pChanelData = nullptr;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGChanelData** FindChanelData(LPCWSTR pszName) override;
};

} // namespace GE20
