/*
 * Sets the display state of a target entry and writes and reads its record; m_strText is not part
 * of the record.
 */
#include "level/TargetString.h"

#include <cstdint>

#include "core/GRecordStream.h"

namespace GE20
{

void CGTargetString::SetState(int nState)
{
    m_nState = nState;
    if (nState == EGTargetState_Shown)
        m_fAlpha = 1.0f;
    else if (nState == EGTargetState_Removed)
        m_fAlpha = 0.0f;
}

bool CGTargetString::SaveBinary(CGFile& file)
{
    CGRecordWriter out(file);
    out.Int(VERSION).Int(m_nState).Float(m_fAlpha).String(m_strID).Int(m_nAge);
    return out.Ok();
}

bool CGTargetString::LoadBinary(CGFile& file)
{
    CGRecordReader in(file);
    std::int32_t nVersion = 1;
    in.Int(nVersion).Int(m_nState).Float(m_fAlpha).String(m_strID);
    // A version-1 record has no age, so m_nAge keeps its value.
    if (nVersion >= 2)
        in.Int(m_nAge);
    return in.Ok();
}

} // namespace GE20
