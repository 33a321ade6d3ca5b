#pragma once
// CGCmdStringChanelData (kind 3, "Command String"): two command texts for the control that receives
// them (a tab control's sub-command and its argument, the black bar's text).
//
// Block: int32 version (1); m_strCmd; m_strCmd2.

#include "level/ChanelData.h"

namespace GE20
{

class CGCmdStringChanelData : public CGChanelData
{
public:
    CGCmdStringChanelData();

    // "Command string properties": m_strCmd, m_strCmd2.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    // From Command String data: both texts.
    bool CopyFrom(CGChanelData* pSource) override;
    // Also empties both texts.
    void Clear() override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;

    CGString m_strCmd;
    CGString m_strCmd2;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
