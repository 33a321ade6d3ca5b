/*
 * Gives the system-handler base its enable property, its copying and its record. The base record
 * comes first, then the version, the name string and the enable flag as an int.
 */
#include "objects/SysHandlerLevelObject.h"

#include <cstdint>

#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"

namespace GE20
{

namespace
{

enum EParam
{
    EParam_Enable = 1,
};

const SEditParamEntry s_Entries[] = {
    {u"SysHandler Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_blEnable", EGParamType_Bool, u"Enable"},
    {u"__SysHandler Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

} // namespace

GE_PARAM_LIST_IMPL(CGSysHandlerLevelObject, CGLevelObject, s_Table);

CGSysHandlerLevelObject::CGSysHandlerLevelObject()
{
    m_nCLSID = EGLevObjClass_SysHandler;
}

// The enable flag is copied only from another system handler; any other source gives the base
// fields alone.
void CGSysHandlerLevelObject::CopyFrom(CGLevelObject* pSource)
{
    CGLevelObject::CopyFrom(pSource);
    if (pSource && pSource->IsSysHandler())
        m_blEnable = static_cast<CGSysHandlerLevelObject*>(pSource)->m_blEnable;
}

bool CGSysHandlerLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION).String(m_strID).IntBool(m_blEnable);
    return out.Ok();
}

bool CGSysHandlerLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    // The version is read but not checked, so every record is read in the one layout.
    return in.Int(nVersion).String(m_strID).IntBool(m_blEnable).Ok();
}

SEditParamField CGSysHandlerLevelObject::FindField(LPCWSTR pszName)
{
    // Enable is the only field of its own; other names go to the base.
    return s_Table.IndexOf(pszName) == EParam_Enable ? SEditParamField::Bool(m_blEnable)
                                                     : CGLevelObject::FindField(pszName);
}

} // namespace GE20
