#pragma once
// CGGUIButtonChanelData (kind 2, "GUI Button"): a command for a fill button of the GUI: show or hide it
// ("Set Visible" with m_blVisible), make m_pReturnChanelData the data it sends from then on ("Set Chanel
// Data"), restart its fill ("Reset").
//
// Block: int32 version (1); m_strChanelID; int32 m_nCmdFlags; one byte m_blVisible; int32 presence (1
// when return data follows, else 0; any non-zero word reads as present); the return data's whole
// record (kind first).

#include "level/ChanelDataParams.h"

namespace GE20
{

// m_nCmdFlags.
enum EGGUIButtonCmdFlag : int
{
    EGGUIButtonCmd_SetVisible = 0x1,
    EGGUIButtonCmd_SetChanelData = 0x2,
    EGGUIButtonCmd_Reset = 0x4
};

class CGGUIButtonChanelData : public TGChanelDataParams<CGChanelData>
{
public:
    CGGUIButtonChanelData();
    ~CGGUIButtonChanelData() override;

    // "GUIBtnChanelData properties": m_strChanelID, m_nCmdFlags, m_blVisible, "cmd_del_chanel" (a
    // button: setting it drops the return data and answers false; it reads as Bool true),
    // m_pReturnChanelData (the return data, an object property of the channel-data kinds).
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // From GUI Button data: m_strChanelID, the flags, m_blVisible, and a clone of the return data.
    bool CopyFrom(CGChanelData* pSource) override;
    // Also releases the return data.
    void Clear() override;
    bool SaveBinary(CGFile& file) override;
    // False also when present return data does not load whole.
    bool LoadBinary(CGFile& file) override;

    // Owned, or null.
    CGChanelData* m_pReturnChanelData = nullptr;
    CGString m_strChanelID;
    int m_nCmdFlags = 0;
    bool m_blVisible = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    CGChanelData** FindChanelData(LPCWSTR pszName) override;
};

} // namespace GE20
