/*
 * Template that carries one channel-data event for dialog texts: the constructor gives it an event
 * with a command-string payload, the property list shows the event as one object, and the record
 * saves the event after the name. Loading reuses the held event, or makes one, and lets it read
 * its own record.
 */
#include "objects/SendMsgToBlackBarLevelObject.h"

#include <cstdint>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "core/RefCounter.h"
#include "level/ChanelDataEvent.h"
#include "level/CmdStringChanelData.h"
#include "level/LevelObjectFactory.h"

namespace GE20
{

namespace
{

enum EParam
{
    EParam_ChanelData = 1,
};

const SEditParamEntry s_Entries[] = {
    {u"SendChanel", EGParamType_GroupBegin, nullptr},
    {u"m_pChanelData", EGParamType_Object, u"Send Data"},
    {u"__SendChanel", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

} // namespace

GE_PARAM_LIST_IMPL(CGSendMsgToBlackBarLevelObject, CGLevelObject, s_Table);

CGSendMsgToBlackBarLevelObject::CGSendMsgToBlackBarLevelObject()
{
    m_nCLSID = EGLevObjClass_SendMsgToBlackBar;
    // Both the flags and the available set hold Enable alone.
    m_nFlags = EGLevObjFlag_Enable;
    m_nAvailableFlags = EGLevObjFlag_Enable;
    m_nInventoryCategory = EGLevObjInventoryCategory_NoArrangeableItems;
    m_pChanelData = new CGChanelDataEvent;
    m_pChanelData->m_pChanelData = new CGCmdStringChanelData;
}

CGSendMsgToBlackBarLevelObject::~CGSendMsgToBlackBarLevelObject()
{
    GERef_Reset(m_pChanelData);
}

// Adds a reference for the caller, who releases it.
CGChanelDataEvent* CGSendMsgToBlackBarLevelObject::GetChanelData()
{
    return GERef_Get(m_pChanelData);
}

bool CGSendMsgToBlackBarLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (s_Table.IndexOf(pszName) != EParam_ChanelData)
        return CGLevelObject::GetParam(pszName, value);
    value.SetObject(m_pChanelData);
    return true;
}

bool CGSendMsgToBlackBarLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION).String(m_nOBJID).Int(m_pChanelData ? 1 : 0);
    if (m_pChanelData)
        out.Also(m_pChanelData->SaveBinary(file));
    return out.Ok();
}

bool CGSendMsgToBlackBarLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer,
                                                CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 1;
    std::int32_t nPresent = 0;
    std::int32_t nTypeID = 0;
    // The version is read but not checked.
    if (!in.Int(nVersion).String(m_nOBJID).Int(nPresent).Ok())
        return false;
    // With no event in the record, the one already held (the constructor's) is kept, not dropped.
    if (nPresent == 0)
        return true;
    // A new event is made only when none is held.
    if (!m_pChanelData)
        m_pChanelData = new CGChanelDataEvent;
    // The held event reads its own record; the type id in front of it names its kind, known here.
    return in.Int(nTypeID).Ok() && m_pChanelData->LoadBinary(file);
}

} // namespace GE20
