#pragma once
// The two kinds that change the flags of predicates, executed by the system when a frame sent them;
// the predicates are named by m_strLOID and m_arrStrLOIDS.
//
// CGSetHintRuleEvent (event id 15) sets or clears the predicates' Hint flag.
//   Block: int32 version (1); one byte m_blValue.
// CGRuleParamsEvent (event id 18) sets the predicate flags to (flags | m_nOn) & ~m_nOff.
//   Block: int32 version (1); int32 m_nOn; int32 m_nOff.

#include "level/Event.h"

namespace GE20
{

// Predicate flags (m_nOn, m_nOff of the rule-parameters kind).
enum EGRuleFlag : int
{
    EGRuleFlag_Hint = 1,
    EGRuleFlag_Enable = 2,
    EGRuleFlag_OneTime = 4
};

class CGSetHintRuleEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 1;

    // false, routed To Current / To System.
    CGSetHintRuleEvent();

    // "SetHintRule properties": m_blValue.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    bool m_blValue = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

class CGRuleParamsEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 1;

    // No flags, routed To Current / To LOID. Its class id, 0x42B, is the I-spy kind's as well.
    CGRuleParamsEvent();

    // "Rule properties": m_nOn, m_nOff ("Hint", "Enable", "OneTime").
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    int m_nOn = 0;
    int m_nOff = 0;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
