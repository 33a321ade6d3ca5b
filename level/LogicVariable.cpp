#include "level/LogicVariable.h"

#include <cstdint>
#include <iterator>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/TimeredLogicVariable.h"

namespace GE20
{

namespace
{

enum EBaseParam
{
    EBaseParam_CLSID = 1,
    EBaseParam_Name,
    EBaseParam_Flags,
};

const SEditParamEntry s_BaseEntries[] = {
    {u"Common properties", EGParamType_GroupBegin, nullptr},
    {u"m_nCLSID", EGParamType_String, u"ClassID"},
    {u"m_strName", EGParamType_String, u"Name"},
    {u"m_nFlags", EGParamType_Flags, u"Flags"},
    {u"__Common properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_BaseTable(s_BaseEntries);

const SEditParamEntry s_Entries[] = {
    {u"Logic properties", EGParamType_GroupBegin, nullptr},
    {u"m_blValue", EGParamType_Bool, u"Value"},
    {u"__Logic properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);
constexpr LPCWSTR PARAM_VALUE = u"m_blValue";

const LPCWSTR s_apszFlagNames[] = {u"WantTU", u"Constant"};
const DWORD s_adwFlagValues[] = {EGLogicVarFlag_WantTU, EGLogicVarFlag_Constant};

LPCWSTR KindName(int nKind)
{
    switch (nKind)
    {
    case EGLogicVarKind_Plain:
        return u"GLogicVariable";
    case EGLogicVarKind_Timered:
        return u"GTimeredLogicVariable";
    default:
        return nullptr;
    }
}

bool IsFlags(LPCWSTR pszName)
{
    return s_BaseTable.IndexOf(pszName) == EBaseParam_Flags;
}

} // namespace

// ---- CGBasicLogicVariable ----

GE_PARAM_LIST_IMPL(CGBasicLogicVariable, CEditParams, s_BaseTable);

CGBasicLogicVariable::CGBasicLogicVariable(int nKind, LPCWSTR pszDefaultName)
    : m_nCLSID(nKind), m_strName(pszDefaultName)
{
}

bool CGBasicLogicVariable::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    switch (s_BaseTable.IndexOf(pszName))
    {
    case EBaseParam_Name:
        if (value.m_nType != EGParamType_String)
            return false;
        m_strName.Assign(value.GetString());
        return true;
    case EBaseParam_Flags:
        if (value.m_nType != EGParamType_Int)
            return false;
        m_nFlags = static_cast<DWORD>(value.m_nValue);
        return true;
    default:
        return CEditParams::SetParam(pszName, value);
    }
}

bool CGBasicLogicVariable::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    switch (s_BaseTable.IndexOf(pszName))
    {
    case EBaseParam_CLSID:
        if (!KindName(m_nCLSID))
            return false;
        value.SetString(KindName(m_nCLSID));
        return true;
    case EBaseParam_Name:
        value.SetString(m_strName.GetText());
        return true;
    case EBaseParam_Flags:
        value.SetInt(static_cast<int>(m_nFlags));
        return true;
    default:
        return CEditParams::GetParam(pszName, value);
    }
}

int CGBasicLogicVariable::GetFlagCount(LPCWSTR pszName)
{
    return IsFlags(pszName) ? static_cast<int>(std::size(s_apszFlagNames))
                            : CEditParams::GetFlagCount(pszName);
}

const LPCWSTR* CGBasicLogicVariable::GetFlagNames(LPCWSTR pszName)
{
    return IsFlags(pszName) ? s_apszFlagNames : CEditParams::GetFlagNames(pszName);
}

const DWORD* CGBasicLogicVariable::GetFlagValues(LPCWSTR pszName)
{
    return IsFlags(pszName) ? s_adwFlagValues : CEditParams::GetFlagValues(pszName);
}

bool CGBasicLogicVariable::Toggle()
{
    SetValue(!GetValue());
    return GetValue();
}

bool CGBasicLogicVariable::SaveBinary(CGFile& file)
{
    CGRecordWriter out(file);
    out.Int(m_nCLSID).Int(VERSION).String(m_strName).Dword(m_nFlags);
    return out.Ok();
}

bool CGBasicLogicVariable::LoadBinary(CGFile& file)
{
    CGRecordReader in(file);
    in.Skip().String(m_strName).Dword(m_nFlags);
    return in.Ok();
}

// ---- CGLogicVariable ----

GE_PARAM_LIST_IMPL(CGLogicVariable, CGBasicLogicVariable, s_Table);

CGLogicVariable::CGLogicVariable() : CGBasicLogicVariable(EGLogicVarKind_Plain, u"var") {}

bool CGLogicVariable::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    if (!GEParams_NameEquals(pszName, PARAM_VALUE))
        return CGBasicLogicVariable::SetParam(pszName, value);
    if (value.m_nType != EGParamType_Bool)
        return false;
    m_blValue = value.m_blValue;
    return true;
}

bool CGLogicVariable::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (!GEParams_NameEquals(pszName, PARAM_VALUE))
        return CGBasicLogicVariable::GetParam(pszName, value);
    value.SetBool(m_blValue);
    return true;
}

void CGLogicVariable::SetValue(bool blValue)
{
    if (!IsConstant())
        m_blValue = blValue;
}

bool CGLogicVariable::Or(bool blValue)
{
    SetValue(m_blValue || blValue);
    return m_blValue;
}

bool CGLogicVariable::And(bool blValue)
{
    SetValue(m_blValue && blValue);
    return m_blValue;
}

bool CGLogicVariable::Xor(bool blValue)
{
    SetValue(m_blValue != blValue);
    return m_blValue;
}

bool CGLogicVariable::SaveBinary(CGFile& file)
{
    if (!CGBasicLogicVariable::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION).IntBool(m_blValue);
    return out.Ok();
}

bool CGLogicVariable::LoadBinary(CGFile& file)
{
    if (!CGBasicLogicVariable::LoadBinary(file))
        return false;
    CGRecordReader in(file);
    in.Skip().IntBool(m_blValue);
    return in.Ok();
}

void CGLogicVariable::LogText(LPCWSTR pszLog)
{
    GELog_Print(pszLog, u" [var <%s> = %s]", m_strName.GetText(), GetValue() ? u"TRUE" : u"FALSE");
}

// ---- Factory ----

CGBasicLogicVariable* GELevel_CreateLogicVariable(int nKind)
{
    switch (nKind)
    {
    case EGLogicVarKind_Plain:
        return new CGLogicVariable();
    case EGLogicVarKind_Timered:
        return new CGTimeredLogicVariable();
    default:
        return nullptr;
    }
}

CGBasicLogicVariable* GELevel_ReadLogicVariable(CGFile& file, bool* pblLoaded)
{
    if (pblLoaded)
        *pblLoaded = false;
    std::int32_t nKind = -1;
    if (!GERecord_ReadKind(file, nKind))
        return nullptr;
    CGBasicLogicVariable* pVariable = GELevel_CreateLogicVariable(nKind);
    if (!pVariable)
        return nullptr;
    const bool blLoaded = pVariable->LoadBinary(file);
    if (pblLoaded)
        *pblLoaded = blLoaded;
    return pVariable;
}

} // namespace GE20
