/*
 * Implements the GUI Message channel datum, which owns one message array: made at construction,
 * emptied and released by Clear, written after a presence word and read back into the held array.
 */
#include "level/GUIMsgChanelData.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{
const SEditParamEntry s_Entries[] = {
    {u"GUIMsg properties", EGParamType_GroupBegin, nullptr},
    {u"m_parrGUIMsg", EGParamType_Object, u"GUI Message Array"},
    {u"__GUIMsg properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);
} // namespace

CGGUIMsgChanelData::CGGUIMsgChanelData()
    : CGChanelData(EGChanelKind_GUIMessage), m_parrGUIMsg(new CGUIMessageArray)
{
}

CGGUIMsgChanelData::~CGGUIMsgChanelData()
{
    Clear();
}

GE_PARAM_LIST_IMPL(CGGUIMsgChanelData, CGChanelData, s_Table);

bool CGGUIMsgChanelData::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (GEParams_NameEquals(pszName, u"m_parrGUIMsg"))
    {
        value.SetObject(m_parrGUIMsg);
        return true;
    }
    return CGChanelData::GetParam(pszName, value);
}

bool CGGUIMsgChanelData::CopyFrom(CGChanelData* pSource)
{
    if (!CGChanelData::CopyFrom(pSource) || !IsKind(pSource))
        return false;
    const CGUIMessageArray* pMessages = static_cast<const CGGUIMsgChanelData*>(pSource)->m_parrGUIMsg;
    // Also returns early when neither datum holds an array, leaving this one without.
    if (pMessages == m_parrGUIMsg)
        return true;
    // A copy into a cleared datum, which holds no array, makes one first; a source that holds none
    // (cleared) leaves the array empty.
    if (!m_parrGUIMsg)
        m_parrGUIMsg = new CGUIMessageArray;
    m_parrGUIMsg->CopyFrom(pMessages);
    return true;
}

void CGGUIMsgChanelData::Clear()
{
    CGChanelData::Clear();
    // Emptied and then released; afterwards the datum holds no array until CopyFrom or LoadBinary
    // makes one.
    if (m_parrGUIMsg)
        m_parrGUIMsg->Clear();
    GERef_Reset(m_parrGUIMsg);
}

bool CGGUIMsgChanelData::SaveBinary(CGFile& file)
{
    if (!CGChanelData::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Also(WriteBlockVersion(file));
    // Writes 0 after Clear, so such a datum saves no array record.
    out.Int(m_parrGUIMsg ? 1 : 0);
    if (m_parrGUIMsg)
        out.Also(m_parrGUIMsg->Save(file));
    return out.Ok();
}

bool CGGUIMsgChanelData::LoadBinary(CGFile& file)
{
    if (!CGChanelData::LoadBinary(file))
        return false;
    ReadBlockVersion(file);
    std::int32_t nPresent = 0;
    GERecord_ReadInt(file, nPresent);
    // Absent data leaves any held array untouched, messages included.
    if (nPresent == 0)
        return true;
    if (!m_parrGUIMsg)
        m_parrGUIMsg = new CGUIMessageArray;
    // The answer is the array's load; the unchecked version and presence reads do not affect it.
    return m_parrGUIMsg->Load(file);
}

} // namespace GE20
