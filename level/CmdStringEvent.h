#pragma once
// CGCmdStringEvent (event id 4): a free command word for whatever object understands it (mini-games,
// buttons, the client).
//
// Block: int32 version (2); m_strCmdID; from version 2 m_strSecondCmdID.

#include "level/Event.h"

namespace GE20
{

class CGCmdStringEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 2;

    // Empty words, routed To Current / To LOID.
    CGCmdStringEvent();

    // "Command string properties": m_strCmdID, m_strSecondCmdID.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    CGString m_strCmdID;
    // A second word; the hint's "SHOW_HINT_MSG" carries its text here.
    CGString m_strSecondCmdID;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
