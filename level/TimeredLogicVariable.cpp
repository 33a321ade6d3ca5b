/*
 * Implements the timed logic variable: editing its value and delay bounds, arming and disarming
 * it, counting time per tick, and storing its block. A delay is drawn whenever the variable is
 * armed and whenever a bound is edited, so GetValue compares the count against the latest draw.
 */
#include "level/TimeredLogicVariable.h"

#include <cstdint>

#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecordStream.h"
#include "platform/WinText.h"

namespace GE20
{

namespace
{
// Values are positions in s_Table, where the group-begin sits at 0, so they must follow the
// entries' order.
enum EParam
{
    EParam_Value = 1,
    EParam_DelayMin,
    EParam_DelayMax,
};

const SEditParamEntry s_Entries[] = {
    {u"Timer properties", EGParamType_GroupBegin, nullptr},
    {u"m_blValue", EGParamType_Bool, u"Value"},
    {u"m_fDelayMin", EGParamType_Float, u"Delay min (s)"},
    {u"m_fDelayMax", EGParamType_Float, u"Delay max (s)"},
    {u"__Timer properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);
} // namespace

GE_PARAM_LIST_IMPL(CGTimeredLogicVariable, CGBasicLogicVariable, s_Table);

CGTimeredLogicVariable::CGTimeredLogicVariable() : CGBasicLogicVariable(EGLogicVarKind_Timered, u"timevar")
{
    m_nFlags |= EGLogicVarFlag_WantTU;
}

SEditParamField CGTimeredLogicVariable::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Value:
        return SEditParamField::Bool(m_blValue);
    case EParam_DelayMin:
        return SEditParamField::Float(m_fDelayMin);
    case EParam_DelayMax:
        return SEditParamField::Float(m_fDelayMax);
    default:
        return CGBasicLogicVariable::FindField(pszName);
    }
}

bool CGTimeredLogicVariable::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Value:
        return CGBasicLogicVariable::SetParam(pszName, value);
    case EParam_DelayMin:
    case EParam_DelayMax:
        if (!CGBasicLogicVariable::SetParam(pszName, value))
            return false;
        // The base stores the new bound and the delay is redrawn at once; the count and the armed
        // state stay as they were.
        DrawDelay();
        return true;
    default:
    {
        const bool blSet = CGBasicLogicVariable::SetParam(pszName, value);
        // Set again after the base has handled the name, whatever the base did to the flags.
        m_nFlags |= EGLogicVarFlag_WantTU;
        return blSet;
    }
    }
}

void CGTimeredLogicVariable::DrawDelay()
{
    // The random number over 32768 gives the fraction of the span: with bounds of 1 and 3 s, a
    // fraction of 0.5 gives a 2 s delay, and equal bounds give that value.
    m_fDelay = m_fDelayMin + (m_fDelayMax - m_fDelayMin) * (static_cast<float>(WinRand()) / 32768.0f);
}

void CGTimeredLogicVariable::SetValue(bool blValue)
{
    if (IsConstant())
        return;
    m_blValue = blValue;
    // Setting false leaves the delay and count as they are; only arming redraws the delay and
    // restarts the count.
    if (!blValue)
        return;
    DrawDelay();
    m_fElapsed = 0.0f;
}

bool CGTimeredLogicVariable::Or(bool blValue)
{
    // GetValue, not the armed flag, is combined. An armed variable whose delay has not passed
    // combines as false, so Or(false) disarms it and Or(true) arms it again with a fresh delay.
    SetValue(GetValue() || blValue);
    return GetValue();
}

bool CGTimeredLogicVariable::And(bool blValue)
{
    SetValue(GetValue() && blValue);
    return GetValue();
}

bool CGTimeredLogicVariable::Xor(bool blValue)
{
    SetValue(GetValue() != blValue);
    return GetValue();
}

void CGTimeredLogicVariable::OnTimeUpdate(int nStamp, float fDt)
{
    // A second call with the same stamp adds nothing, so time counts once per tick.
    if (nStamp == m_nLastStamp)
        return;
    m_nLastStamp = nStamp;
    if (m_blValue)
        m_fElapsed += fDt;
}

bool CGTimeredLogicVariable::SaveBinary(CGFile& file)
{
    if (!CGBasicLogicVariable::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION).Float(m_fDelay).IntBool(m_blValue).Float(m_fDelayMin).Float(m_fDelayMax);
    return out.Ok();
}

bool CGTimeredLogicVariable::LoadBinary(CGFile& file)
{
    if (!CGBasicLogicVariable::LoadBinary(file))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    in.Int(nVersion).Float(m_fDelay).IntBool(m_blValue);
    // A version-1 block ends after the armed flag, and the bounds keep their current values.
    if (nVersion > 1)
        in.Float(m_fDelayMin).Float(m_fDelayMax);
    return in.Ok();
}

void CGTimeredLogicVariable::LogText(LPCWSTR pszLog)
{
    GELog_Print(pszLog, u" [timevar <%s> = %s]", m_strName.GetText(), GetValue() ? u"TRUE" : u"FALSE");
}

} // namespace GE20
