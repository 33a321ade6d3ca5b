/*
 * Gives the channel data block its editor parameters (send method and handler as enums, two
 * address strings), copying, cloning and binary storage. It also provides the kind helpers: index
 * to kind, kind to display name, and a checked cast from an editable object.
 */
#include "level/ChanelData.h"

#include "core/GRecord.h"
#include "core/GRecordStream.h"

namespace GE20
{

namespace
{

const SEditParamEntry s_Entries[] = {
    {u"Chanel Data", EGParamType_GroupBegin, nullptr},
    {u"m_nMethod", EGParamType_Enum, u"Send Method"},
    {u"m_nHdl", EGParamType_Enum, u"Chanel Handler"},
    {u"m_strAddrPath", EGParamType_String, u"Address Path"},
    {u"m_strAddrObj", EGParamType_String, u"Address Object"},
    {u"__Chanel Data", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Parallel to s_MethodValues, with the name at index i for the value at index i; the same holds
// for the handler arrays below.
const LPCWSTR s_MethodNames[] = {u"Do Noting", u"Method Send", u"Method Post"};
const int s_MethodValues[] = {EGChanelMethod_DoNothing, EGChanelMethod_Send, EGChanelMethod_Post};
const SEditParamEnum s_MethodEnum = GEParams_MakeEnum(s_MethodNames, s_MethodValues);

const LPCWSTR s_HdlNames[] = {u"To System", u"To Object"};
const int s_HdlValues[] = {EGChanelHdl_ToSystem, EGChanelHdl_ToObject};
const SEditParamEnum s_HdlEnum = GEParams_MakeEnum(s_HdlNames, s_HdlValues);

} // namespace

GE_PARAM_LIST_IMPL(CGChanelData, TGEditParamFields<CEditParams>, s_Table);

CEditParams* CGChanelData::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID);
}

SEditParamField CGChanelData::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_nMethod"))
        return SEditParamField::Enum(m_nMethod, s_MethodEnum);
    if (GEParams_NameEquals(pszName, u"m_nHdl"))
        return SEditParamField::Enum(m_nHdl, s_HdlEnum);
    if (GEParams_NameEquals(pszName, u"m_strAddrPath"))
        return SEditParamField::String(m_strAddrPath);
    if (GEParams_NameEquals(pszName, u"m_strAddrObj"))
        return SEditParamField::String(m_strAddrObj);
    return TGEditParamFields::FindField(pszName);
}

bool CGChanelData::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    TGEditParamFields::GetParam(pszName, value);
    return true;
}

// A new block of this block's kind from GEChanel_CreateChanelData, filled through CopyFrom; null
// when no block of that kind is made.
CGChanelData* CGChanelData::Clone()
{
    CGChanelData* pClone = GEChanel_CreateChanelData(m_nKind);
    if (pClone)
        pClone->CopyFrom(this);
    return pClone;
}

bool CGChanelData::CopyFrom(CGChanelData* pSource)
{
    if (!pSource)
        return false;
    m_nMethod = pSource->m_nMethod;
    m_nHdl = pSource->m_nHdl;
    m_strAddrPath.Assign(pSource->m_strAddrPath);
    m_strAddrObj.Assign(pSource->m_strAddrObj);
    return true;
}

// Only the address strings are emptied; the send method and handler keep their values.
void CGChanelData::Clear()
{
    m_strAddrPath.Clear();
    m_strAddrObj.Clear();
}

bool CGChanelData::SaveBinary(CGFile& file)
{
    // Written as kind, version, method, handler, address path and address object.
    if (!file.IsOpen())
        return false;
    CGRecordWriter out(file);
    out.Int(m_nKind);
    out.Int(VERSION);
    out.Int(m_nMethod);
    out.Int(m_nHdl);
    out.String(m_strAddrPath);
    out.String(m_strAddrObj);
    return out.Ok();
}

bool CGChanelData::LoadBinary(CGFile& file)
{
    // Reading starts at the version: the kind that SaveBinary writes first is not read here, so
    // the file must already be past it.
    if (!file.IsOpen())
        return false;
    ReadBlockVersion(file);
    GERecord_ReadInt(file, m_nMethod);
    GERecord_ReadInt(file, m_nHdl);
    m_strAddrPath.Read(file);
    m_strAddrObj.Read(file);
    return true;
}

bool CGChanelData::WriteBlockVersion(CGFile& file)
{
    return GERecord_WriteInt(file, VERSION);
}

void CGChanelData::ReadBlockVersion(CGFile& file)
{
    // The read only moves the file past the version; the value is not looked at.
    std::int32_t nVersion = VERSION;
    GERecord_ReadInt(file, nVersion);
}

int GEChanel_GetKindByIndex(int nIndex)
{
    // Indices 0 to 3 map to 1 to 4, so index 2 gives 3; any other index gives -1.
    return nIndex >= 0 && nIndex < 4 ? nIndex + 1 : -1;
}

LPCWSTR GEChanel_GetKindName(int nKind)
{
    switch (nKind)
    {
    case EGChanelKind_LVMEvents:
        return u"LVM Events";
    case EGChanelKind_GUIButton:
        return u"GUI Button";
    case EGChanelKind_CmdString:
        return u"Command String";
    case EGChanelKind_GUIMessage:
        return u"GUI Message";
    // A kind outside the four named gives null.
    default:
        return nullptr;
    }
}

CGChanelData* GEChanel_FromObject(CEditParams* pObject)
{
    // The class family is checked before the static cast; a null object or another family gives
    // null.
    if (!pObject || GEParams_GetClassFamily(pObject->GetCLSID()) != EGClassFamily_ChanelData)
        return nullptr;
    return static_cast<CGChanelData*>(pObject);
}

} // namespace GE20
