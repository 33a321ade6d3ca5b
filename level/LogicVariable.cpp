/*
 * Implements the logic variable in two levels: the base class holds the kind, name and flags, with
 * their editor properties and the record head, and the plain variable adds the boolean value and
 * its combining operations. Saving writes the base head and then the kind's block. Reading is
 * driven by GELevel_ReadLogicVariable, which reads the kind itself, creates the variable through
 * the factory and lets LoadBinary read the rest. Every change of the value passes through
 * SetValue, where the Constant flag stops it.
 */
#include "level/LogicVariable.h"

#include <cstdint>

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

// Indices into s_BaseTable: entry 0 is the group start, so the class ID is 1, the name 2 and the
// flags 3. They must follow the order of s_BaseEntries.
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
// The one name the plain variable adds; FindField compares against it before falling back to the
// base fields.
constexpr LPCWSTR PARAM_VALUE = u"m_blValue";

const LPCWSTR s_FlagNames[] = {u"WantTU", u"Constant"};
const DWORD s_FlagValues[] = {EGLogicVarFlag_WantTU, EGLogicVarFlag_Constant};
const SEditParamFlags s_FlagTable = GEParams_MakeFlags(s_FlagNames, s_FlagValues);

// The text the read-only "ClassID" property shows; null for an unknown kind, which makes GetParam
// fail.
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

} // namespace

// ---- CGBasicLogicVariable ----

GE_PARAM_LIST_IMPL(CGBasicLogicVariable, CEditParams, s_BaseTable);

CGBasicLogicVariable::CGBasicLogicVariable(int nKind, LPCWSTR pszDefaultName)
    : m_nCLSID(nKind), m_strName(pszDefaultName)
{
}

SEditParamField CGBasicLogicVariable::FindField(LPCWSTR pszName)
{
    // Only the name and the flags are bound here; the class ID falls to the generic lookup, since
    // GetParam and SetParam answer it before FindField is reached.
    switch (s_BaseTable.IndexOf(pszName))
    {
    case EBaseParam_Name:
        return SEditParamField::String(m_strName);
    case EBaseParam_Flags:
        return SEditParamField::Flags(m_nFlags, s_FlagTable);
    default:
        return TGEditParamFields<CEditParams>::FindField(pszName);
    }
}

bool CGBasicLogicVariable::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // The kind is fixed at construction, so an edit of the class ID is refused before the generic
    // path runs.
    if (s_BaseTable.IndexOf(pszName) == EBaseParam_CLSID)
        return false;
    return TGEditParamFields<CEditParams>::SetParam(pszName, value);
}

bool CGBasicLogicVariable::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_BaseTable.IndexOf(pszName) != EBaseParam_CLSID)
        return TGEditParamFields<CEditParams>::GetParam(pszName, value);
    // With a kind outside the switch, the property reads as failed rather than as an empty string.
    if (!KindName(m_nCLSID))
        return false;
    value.SetString(KindName(m_nCLSID));
    return true;
}

bool CGBasicLogicVariable::Toggle()
{
    // The change goes through SetValue, so a constant variable stays as it is, and the unchanged
    // value is what is answered.
    SetValue(!GetValue());
    return GetValue();
}

bool CGBasicLogicVariable::SaveBinary(CGFile& file)
{
    CGRecordWriter out(file);
    // Order of the head: kind, version, name, flags. The writer chains the writes, and Ok reports
    // whether all of them succeeded.
    out.Int(m_nCLSID).Int(VERSION).String(m_strName).Int(m_nFlags);
    return out.Ok();
}

bool CGBasicLogicVariable::LoadBinary(CGFile& file)
{
    CGRecordReader in(file);
    // The caller has already consumed the kind, so the record here starts at the version word,
    // which Skip passes over.
    in.Skip().String(m_strName).Int(m_nFlags);
    return in.Ok();
}

// ---- CGLogicVariable ----

GE_PARAM_LIST_IMPL(CGLogicVariable, CGBasicLogicVariable, s_Table);

CGLogicVariable::CGLogicVariable() : CGBasicLogicVariable(EGLogicVarKind_Plain, u"var") {}

SEditParamField CGLogicVariable::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, PARAM_VALUE))
        return SEditParamField::Bool(m_blValue);
    return CGBasicLogicVariable::FindField(pszName);
}

void CGLogicVariable::SetValue(bool blValue)
{
    // This is the only place the plain value changes, so Or, And, Xor and Toggle all respect
    // Constant through it.
    if (!IsConstant())
        m_blValue = blValue;
}

bool CGLogicVariable::Or(bool blValue)
{
    // For example, with a constant false variable, Or(true) leaves it false and answers false.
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
    // Xor is inequality of the two booleans: true with true gives false, and false with true gives
    // true.
    SetValue(m_blValue != blValue);
    return m_blValue;
}

bool CGLogicVariable::SaveBinary(CGFile& file)
{
    if (!CGBasicLogicVariable::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // The plain block comes after the base head: its own version word, then the value as an int32.
    out.Int(VERSION).IntBool(m_blValue);
    return out.Ok();
}

bool CGLogicVariable::LoadBinary(CGFile& file)
{
    if (!CGBasicLogicVariable::LoadBinary(file))
        return false;
    CGRecordReader in(file);
    // Skip passes the block's version, then the value is read; a short file leaves Ok false while
    // keeping what was read.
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
    // Each kind gets a fresh object; any other number gives null, so callers must check the
    // result.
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
    // Starts at -1 so that a failed read cannot leave a value the factory accepts.
    std::int32_t nKind = -1;
    if (!GERecord_ReadKind(file, nKind))
        return nullptr;
    // An unknown kind stops here with only the kind consumed, and *pblLoaded stays false.
    CGBasicLogicVariable* pVariable = GELevel_CreateLogicVariable(nKind);
    if (!pVariable)
        return nullptr;
    // The variable is answered even when LoadBinary fails; the caller owns it either way and
    // learns the outcome only through pblLoaded.
    const bool blLoaded = pVariable->LoadBinary(file);
    if (pblLoaded)
        *pblLoaded = blLoaded;
    return pVariable;
}

} // namespace GE20
