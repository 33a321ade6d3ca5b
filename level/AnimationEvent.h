#pragma once
// CGAnimationEvent (event id 3): controls the sprite-animation or particle-system object it reaches.
//
// Block: int32 version (1); int32 m_nCmdID; m_strAnimID.

#include "level/Event.h"

namespace GE20
{

enum EGAnimEventCmd : int
{
    EGAnimEventCmd_Play = 1,
    EGAnimEventCmd_Stop = 2,
    EGAnimEventCmd_Pause = 3,
    EGAnimEventCmd_Reverse = 4,
    EGAnimEventCmd_Forward = 5,
    EGAnimEventCmd_Reset = 6,
    EGAnimEventCmd_DisableParticleBorn = 7,
    EGAnimEventCmd_EnableParticleBorn = 8
};

class CGAnimationEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 1;

    // "GAnim_Cmd_Play", routed To Current / To LOID.
    CGAnimationEvent();

    // "Animation properties": m_strAnimID, m_nCmdID.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    // Edited, copied and stored; the receiving object acts on its own animation.
    CGString m_strAnimID;
    int m_nCmdID = EGAnimEventCmd_Play;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
