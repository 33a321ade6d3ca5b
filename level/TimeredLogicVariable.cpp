#include "level/TimeredLogicVariable.h"

#include <cstdint>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecordStream.h"
#include "platform/WinText.h"

namespace GE20
{

namespace
{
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

bool CGTimeredLogicVariable::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    const int nParam = s_Table.IndexOf(pszName);
    if (nParam == EParam_Value)
    {
        if (value.m_nType != EGParamType_Bool)
            return false;
        m_blValue = value.m_blValue;
        return true;
    }
    if (nParam == EParam_DelayMin || nParam == EParam_DelayMax)
    {
        if (value.m_nType != EGParamType_Float)
            return false;
        (nParam == EParam_DelayMin ? m_fDelayMin : m_fDelayMax) = value.m_fValue;
        DrawDelay();
        return true;
    }
    const bool blSet = CGBasicLogicVariable::SetParam(pszName, value);
    m_nFlags |= EGLogicVarFlag_WantTU;
    return blSet;
}

bool CGTimeredLogicVariable::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Value:
        value.SetBool(m_blValue);
        return true;
    case EParam_DelayMin:
        value.SetFloat(m_fDelayMin);
        return true;
    case EParam_DelayMax:
        value.SetFloat(m_fDelayMax);
        return true;
    default:
        return CGBasicLogicVariable::GetParam(pszName, value);
    }
}

void CGTimeredLogicVariable::DrawDelay()
{
    m_fDelay = m_fDelayMin + (m_fDelayMax - m_fDelayMin) * (static_cast<float>(WinRand()) / 32768.0f);
}

void CGTimeredLogicVariable::SetValue(bool blValue)
{
    if (IsConstant())
        return;
    m_blValue = blValue;
    if (!blValue)
        return;
    DrawDelay();
    m_fElapsed = 0.0f;
}

bool CGTimeredLogicVariable::Or(bool blValue)
{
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
    if (nVersion > 1)
        in.Float(m_fDelayMin).Float(m_fDelayMax);
    return in.Ok();
}

void CGTimeredLogicVariable::LogText(LPCWSTR pszLog)
{
    GELog_Print(pszLog, u" [timevar <%s> = %s]", m_strName.GetText(), GetValue() ? u"TRUE" : u"FALSE");
}

} // namespace GE20
