/*
 * Saves, loads and sends the single event list of CGEventArray, and exposes it to the property
 * interface as the array "m_arrEvents". The record is a version word followed by the list in the
 * layout of GEEventList_Save. Loading appends events to whatever the list already holds. Sending
 * hands the whole list to GELevel_SendEventList with the frame as sender.
 */
#include "level/EventArray.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/EventListSend.h"

namespace GE20
{

namespace
{
const SEditParamEntry s_Entries[] = {
    {u"m_arrEvents", EGParamType_Array, u"LVM Events"},
};
const CEditParamTable s_Table(s_Entries);
} // namespace

GE_PARAM_LIST_IMPL(CGEventArray, TGEventListParams<CEditParams>, s_Table);

CEditParams* CGEventArray::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID);
}

CGEventList* CGEventArray::FindEventList(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_arrEvents") ? &m_arrEvents
                                                        : TGEventListParams::FindEventList(pszName);
}

bool CGEventArray::SaveBinary(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION).Also(GEEventList_Save(file, m_arrEvents));
    return out.Ok();
}

bool CGEventArray::LoadBinary(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    std::int32_t nVersion = VERSION;
    // The version is read only to step past it. Its value is never tested, so every record is read
    // in the version-1 layout.
    GERecord_ReadInt(file, nVersion);
    return GEEventList_Load(file, m_arrEvents);
}

bool CGEventArray::SendAll(CGLogicVM* pVM, CGLevelFrame* pSender)
{
    // The array may be gone when this returns: its events can free it (an object they replace).
    return GELevel_SendEventList(pVM, m_arrEvents, SGEventListSend(pSender));
}

} // namespace GE20
