/*
 * Implements the counter event: one int, m_nValue, is bound to the editor as "Value", saved after
 * the common block with kind version 1, copied from other counter events and added to a count by
 * AddTo.
 */
#include "level/CounterEvent.h"

#include "core/GMath.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{
const SEditParamEntry s_Entries[] = {
    {u"CounterEvent properties", EGParamType_GroupBegin, nullptr},
    {u"m_nValue", EGParamType_Int, u"Value"},
    {u"__CounterEvent properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);
} // namespace

CGCounterEvent::CGCounterEvent() : CGEvent(EGEventID_Counter, u"counter_event_") {}

GE_PARAM_LIST_IMPL(CGCounterEvent, CGEvent, s_Table);

SEditParamField CGCounterEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_nValue"))
        return SEditParamField::Int(m_nValue);
    return CGEvent::FindField(pszName);
}

bool CGCounterEvent::SaveBinary(CGFile& file)
{
    if (!CGEvent::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(KIND_VERSION);
    out.Int(m_nValue);
    return out.Ok();
}

bool CGCounterEvent::LoadBinary(CGFile& file)
{
    if (!CGEvent::LoadBinary(file))
        return false;
    // The version word is read only to step past it; every version is read with the same layout.
    ReadKindVersion(file);
    GERecord_ReadInt(file, m_nValue);
    return true;
}

void CGCounterEvent::CopyFrom(CGEvent* pSource)
{
    CGEvent::CopyFrom(pSource);
    if (IsKind(pSource, EGEventID_Counter))
        m_nValue = static_cast<const CGCounterEvent*>(pSource)->m_nValue;
}

// For nCount 2147483647 and m_nValue 1, the double sum is 2147483648.0, one past the int range;
// turning it back into an int is left to GEMath_TruncToInt.
int CGCounterEvent::AddTo(int nCount) const
{
    // Exact in a double: the sum of two ints needs 33 bits.
    return GEMath_TruncToInt(static_cast<double>(nCount) + m_nValue);
}

} // namespace GE20
