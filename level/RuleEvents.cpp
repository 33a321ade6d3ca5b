/*
 * Gives the hint-rule and rule-parameter kinds their editor parameters, binary blocks and copying.
 * Each kind writes the CGEvent block first and then its own block, which starts with its
 * KIND_VERSION. FindField answers for the kind's own fields and passes every other name to
 * CGEvent.
 */
#include "level/RuleEvents.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_HintEntries[] = {
    {u"SetHintRule properties", EGParamType_GroupBegin, nullptr},
    {u"m_blValue", EGParamType_Bool, u"Value"},
    {u"__SetHintRule properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_HintTable(s_HintEntries);

const SEditParamEntry s_RuleEntries[] = {
    {u"Rule properties", EGParamType_GroupBegin, nullptr},
    {u"m_nOn", EGParamType_Flags, u"Flags ON"},
    {u"m_nOff", EGParamType_Flags, u"Flags OFF"},
    {u"__Rule properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_RuleTable(s_RuleEntries);

// Parallel to s_RuleFlagValues: name i labels value i, and m_nOn and m_nOff share the resulting
// set in the editor.
const LPCWSTR s_RuleFlagNames[] = {u"Hint", u"Enable", u"OneTime"};
const DWORD s_RuleFlagValues[] = {EGRuleFlag_Hint, EGRuleFlag_Enable, EGRuleFlag_OneTime};
const SEditParamFlags s_RuleFlags = GEParams_MakeFlags(s_RuleFlagNames, s_RuleFlagValues);

} // namespace

// ---- CGSetHintRuleEvent ----

CGSetHintRuleEvent::CGSetHintRuleEvent()
    : CGEvent(EGEventID_SetHintRule, u"hint_event_", EGEventFrameAddr_ToCurrent, EGEventHandler_ToSystem)
{
}

GE_PARAM_LIST_IMPL(CGSetHintRuleEvent, CGEvent, s_HintTable);

SEditParamField CGSetHintRuleEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_blValue"))
        return SEditParamField::Bool(m_blValue);
    return CGEvent::FindField(pszName);
}

bool CGSetHintRuleEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    out.Byte(m_blValue);
    return out.Ok();
}

bool CGSetHintRuleEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    // The version is read but not used, since version 1 is the only layout.
    ReadKindVersion(file);
    GERecord_ReadBool(file, m_blValue);
    return true;
}

void CGSetHintRuleEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // A source of another kind copies only the CGEvent fields.
    if (IsKind(pSource, EGEventID_SetHintRule))
        m_blValue = static_cast<const CGSetHintRuleEvent*>(pSource)->m_blValue;
}

// ---- CGRuleParamsEvent ----

CGRuleParamsEvent::CGRuleParamsEvent() : CGEvent(EGEventID_RuleParams, u"rule_event_") {}

GE_PARAM_LIST_IMPL(CGRuleParamsEvent, CGEvent, s_RuleTable);

SEditParamField CGRuleParamsEvent::FindField(LPCWSTR pszName)
{
    // Both fields use the same flag set, so a flag ticked in both lists is first set by m_nOn and
    // then cleared by m_nOff.
    if (GEParams_NameEquals(pszName, u"m_nOn"))
        return SEditParamField::Flags(m_nOn, s_RuleFlags);
    if (GEParams_NameEquals(pszName, u"m_nOff"))
        return SEditParamField::Flags(m_nOff, s_RuleFlags);
    return CGEvent::FindField(pszName);
}

bool CGRuleParamsEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    // Written as raw int32 bit masks of EGRuleFlag values, for example Hint|OneTime as 5.
    out.Int(m_nOn);
    out.Int(m_nOff);
    return out.Ok();
}

bool CGRuleParamsEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    ReadKindVersion(file);
    GERecord_ReadInt(file, m_nOn);
    GERecord_ReadInt(file, m_nOff);
    return true;
}

void CGRuleParamsEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // A source of another kind copies only the CGEvent fields, and the cast depends on this check.
    if (!IsKind(pSource, EGEventID_RuleParams))
        return;
    const auto* pRule = static_cast<const CGRuleParamsEvent*>(pSource);
    m_nOn = pRule->m_nOn;
    m_nOff = pRule->m_nOff;
}

} // namespace GE20
