#pragma once
// CGSoundEvent (event id 2): plays or stops the sound object it reaches.
//
// Block: int32 version (1); int32 m_nCmdID; m_strSoundID.

#include "level/Event.h"

namespace GE20
{

enum EGSoundEventCmd : int
{
    EGSoundEventCmd_Play = 1,
    EGSoundEventCmd_Stop = 2,
    EGSoundEventCmd_Pause = 3
};

class CGSoundEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 1;

    // "GSound_Cmd_Play", routed To Current / To LOID.
    CGSoundEvent();

    // "Sound properties": m_strSoundID, m_nCmdID. The base's m_strFrameID reads "Frame ID" here.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    // Edited, copied and stored; the receiving object plays its own sound.
    CGString m_strSoundID;
    int m_nCmdID = EGSoundEventCmd_Play;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
    LPCWSTR GetFrameIDLabel() override { return u"Frame ID"; }
};

} // namespace GE20
