/*
 * Gives the logic-variable event an editable operation and value, and writes, reads and copies
 * them after the base event's own data. The editor table lists the two fields, and FindField binds
 * each name to its member, showing the operation through a name-to-value enum. Any other name goes
 * to CGEvent. The block follows the base block: version, operation, value.
 */
#include "level/LogicVarEvent.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/LevelRecord.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"LogicVar properties", EGParamType_GroupBegin, nullptr},
    {u"m_nCmdID", EGParamType_Enum, u"Operation"},
    {u"m_blValue", EGParamType_Bool, u"Value"},
    {u"__LogicVar properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Names and values pair by position, so the listed order differs from the numeric one: "NOT" is
// the fourth entry but maps to 4, and "XOR", the fifth, maps to 3.
const LPCWSTR s_OpNames[] = {u"Set", u"OR", u"AND", u"NOT", u"XOR"};
const int s_OpValues[] = {EGLogicVarOp_Set, EGLogicVarOp_OR, EGLogicVarOp_AND, EGLogicVarOp_NOT,
                          EGLogicVarOp_XOR};
const SEditParamEnum s_OpEnum = GEParams_MakeEnum(s_OpNames, s_OpValues);

} // namespace

CGLogicVarEvent::CGLogicVarEvent()
    : CGEvent(EGEventID_LogicVar, u"logicvar_event_", EGEventFrameAddr_ToCurrent, EGEventHandler_ToFrame)
{
}

GE_PARAM_LIST_IMPL(CGLogicVarEvent, CGEvent, s_Table);

SEditParamField CGLogicVarEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_nCmdID"))
        return SEditParamField::Enum(m_nCmdID, s_OpEnum);
    if (GEParams_NameEquals(pszName, u"m_blValue"))
        return SEditParamField::Bool(m_blValue);
    return CGEvent::FindField(pszName);
}

bool CGLogicVarEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    out.Int(m_nCmdID);
    out.IntBool(m_blValue);
    return out.Ok();
}

bool CGLogicVarEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    // The version word is read past and unused, and the two fields follow it in the same layout.
    ReadKindVersion(file);
    GERecord_ReadInt(file, m_nCmdID);
    // The value is stored as an int32, written by IntBool and read back as a wide bool, so the
    // block keeps four bytes for it.
    GELevelRecord_ReadWideBool(file, m_blValue);
    return true;
}

void CGLogicVarEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    // A source of another kind gives only the base fields; the static_cast below relies on this
    // check.
    if (!IsKind(pSource, EGEventID_LogicVar))
        return;
    const auto* pVar = static_cast<const CGLogicVarEvent*>(pSource);
    m_nCmdID = pVar->m_nCmdID;
    m_blValue = pVar->m_blValue;
}

} // namespace GE20
