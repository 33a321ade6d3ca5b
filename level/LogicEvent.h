#pragma once
// CGLogicEvent (event id 1) switches the logic flags of the level objects it reaches, and their
// available flags; CGAppearLOEvent (event id 12) does the same and then plays the appear or disappear
// effect on the object.
//
// Logic block: int32 version (2); int32 m_nOn; int32 m_nOff; from version 2 int32 m_nAvailableOn,
// int32 m_nAvailableOff. A mask stored by an old record (bit 31 set) reads converted
// (GELevel_ConvertOldLogicFlags).
// Appear block: the logic block, then int32 version (1); one byte m_blAppear; int32
// m_nSysAppearEffectLOAddr; m_strAppearEffectLOID.

#include "level/Event.h"

namespace GE20
{

class CGLogicEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 2;

    CGLogicEvent();

    // "Logic properties": m_nOn, m_nOff, m_nAvailableOn, m_nAvailableOff, each a set of the 21 logic
    // flags.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    // The four masks are copied from a logic or an appear event.
    void CopyFrom(CGEvent* pSource) override;

    int m_nOn = 0;
    int m_nOff = 0;
    int m_nAvailableOn = 0;
    int m_nAvailableOff = 0;

protected:
    // The appear kind's constructor.
    CGLogicEvent(int nEventID, LPCWSTR pszDefaultName);

    SEditParamField FindField(LPCWSTR pszName) override;
};

class CGAppearLOEvent : public CGLogicEvent
{
public:
    static constexpr int KIND_VERSION = 1;

    CGAppearLOEvent();

    // The logic entries, then "AppearLO properties": m_blAppear, m_nSysAppearEffectLOAddr,
    // m_strAppearEffectLOID.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    // Play the appear effect (true) or the disappear effect (false).
    bool m_blAppear = true;
    // Edited, copied and stored; the effect played is always the template "appear_default".
    int m_nSysAppearEffectLOAddr = 0;
    CGString m_strAppearEffectLOID;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
