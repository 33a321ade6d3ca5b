#pragma once
// CGCounterEvent (event id 6): adds m_nValue to the number or counter object it reaches.
//
// Block: int32 version (1); int32 m_nValue.

#include "level/Event.h"

namespace GE20
{

class CGCounterEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 1;

    // Adds 1, routed To Current / To LOID.
    CGCounterEvent();

    // "CounterEvent properties": m_nValue.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    // The count after the event: nCount + m_nValue, held within the int range (both come from
    // records, so the sum may not fit).
    int AddTo(int nCount) const;

    int m_nValue = 1;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
