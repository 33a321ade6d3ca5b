/*
 * Gives LVM Events channel data its one editable event list, its copying, clearing and binary
 * block. Each of CopyFrom, Clear, SaveBinary and LoadBinary runs the CGChanelData step first and
 * then handles m_arrEvents. In the file, this kind's block therefore follows the base record. The
 * destructor calls Clear, so the list's references are released.
 */
#include "level/LVMEventChanelData.h"

#include "core/GRecordStream.h"

namespace GE20
{

namespace
{
const SEditParamEntry s_Entries[] = {
    {u"EventChanelData properties", EGParamType_GroupBegin, nullptr},
    {u"m_arrEvents", EGParamType_Array, u"Events"},
    {u"__EventChanelData properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);
} // namespace

CGLVMEventChanelData::CGLVMEventChanelData() : TGEventListParams(EGChanelKind_LVMEvents) {}

CGLVMEventChanelData::~CGLVMEventChanelData()
{
    Clear();
}

GE_PARAM_LIST_IMPL(CGLVMEventChanelData, TGEventListParams<CGChanelData>, s_Table);

CGEventList* CGLVMEventChanelData::FindEventList(LPCWSTR pszName)
{
    // Any other name goes to the base's FindEventList.
    return GEParams_NameEquals(pszName, u"m_arrEvents") ? &m_arrEvents
                                                        : TGEventListParams::FindEventList(pszName);
}

bool CGLVMEventChanelData::CopyFrom(CGChanelData* pSource)
{
    // A source of another kind still receives the base copy, but then false is returned and no
    // events are appended.
    if (!CGChanelData::CopyFrom(pSource) || !IsKind(pSource))
        return false;
    m_arrEvents.AppendAllRef(static_cast<CGLVMEventChanelData*>(pSource)->m_arrEvents);
    return true;
}

void CGLVMEventChanelData::Clear()
{
    CGChanelData::Clear();
    m_arrEvents.ReleaseAll();
}

bool CGLVMEventChanelData::SaveBinary(CGFile& file)
{
    if (!CGChanelData::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Also(WriteBlockVersion(file)).Also(GEEventList_Save(file, m_arrEvents));
    return out.Ok();
}

bool CGLVMEventChanelData::LoadBinary(CGFile& file)
{
    if (!CGChanelData::LoadBinary(file))
        return false;
    // The block version is read but not checked; the event list follows it directly.
    ReadBlockVersion(file);
    return GEEventList_Load(file, m_arrEvents);
}

} // namespace GE20
