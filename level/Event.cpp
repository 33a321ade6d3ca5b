/*
 * Implements the common part of every level event: the shared routing and naming fields, their
 * editor properties, the object-ID list as an array property, copying, cloning and the common
 * binary block. Property requests first pass through CGEvent's own handling (the read-only event
 * ID, the frame-path label, the ID list) and then through FindField's bindings via
 * TGEditParamFields. Subclasses add their own fields by answering FindField before falling back
 * here. SaveBinary writes the event ID and a base version before the common fields, while
 * LoadBinary starts at that version word. Subclasses then write or read their own kind version and
 * fields after this block.
 */
#include "level/Event.h"

#include "core/GLog.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "level/EventFactory.h"
#include "level/LevelRecord.h"

namespace GE20
{

namespace
{

// m_nEventID and m_arrStrLOIDS are listed here but have no FindField binding: SetParam and
// GetParam answer for the event ID, and the array methods answer for the list.
const SEditParamEntry s_Entries[] = {
    {u"Common properties", EGParamType_GroupBegin, nullptr},
    {u"m_nEventID", EGParamType_String, u"CLSID"},
    {u"m_strEventName", EGParamType_String, u"Event name"},
    {u"m_nFrameAddr", EGParamType_Enum, u"Frame Address"},
    {u"m_nEventHandler", EGParamType_Enum, u"Event Handler"},
    {u"m_strFrameID", EGParamType_String, u"Frame Path"},
    {u"m_strLOID", EGParamType_String, u"Address ObjectID"},
    {u"m_arrStrLOIDS", EGParamType_Array, u"Array of AddrObjID"},
    {u"m_blLOIDVariable", EGParamType_Bool, u"Is AddressObjectID variable"},
    {u"m_blAvailableForDisabledLO", EGParamType_Bool, u"Available For Disabled LO"},
    {u"__Common properties", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Names and values are parallel arrays in listing order. GEParams_MakeEnum takes both arrays with
// one size N, so a name added without its value fails to compile.
const LPCWSTR s_FrameAddrNames[] = {u"To All Tree",   u"To Inventory",    u"To Current", u"To Parent",
                                    u"To Frame Path", u"To User Handler", u"To System",  u"To LVM Handler"};
const int s_FrameAddrValues[] = {EGEventFrameAddr_ToAllTree,   EGEventFrameAddr_ToInventory,
                                 EGEventFrameAddr_ToCurrent,   EGEventFrameAddr_ToParent,
                                 EGEventFrameAddr_ToFramePath, EGEventFrameAddr_ToUserHandler,
                                 EGEventFrameAddr_ToSystem,    EGEventFrameAddr_ToLVMHandler};
const SEditParamEnum s_FrameAddrEnum = GEParams_MakeEnum(s_FrameAddrNames, s_FrameAddrValues);

// These are the six handlers, paired with s_HandlerValues in the same way.
const LPCWSTR s_HandlerNames[] = {u"To All",    u"To First Handler", u"To LOID",
                                  u"To System", u"To Frame",         u"To Current Object"};
const int s_HandlerValues[] = {EGEventHandler_ToAll,   EGEventHandler_ToFirstHandler,
                               EGEventHandler_ToLOID,  EGEventHandler_ToSystem,
                               EGEventHandler_ToFrame, EGEventHandler_ToCurrentObject};
const SEditParamEnum s_HandlerEnum = GEParams_MakeEnum(s_HandlerNames, s_HandlerValues);

bool IsEventID(LPCWSTR pszName)
{
    return GEParams_NameEquals(pszName, u"m_nEventID");
}

} // namespace

// A subclass that passes only an ID and a name, such as "counter_event_", gets the declared
// default routing.
CGEvent::CGEvent(int nEventID, LPCWSTR pszDefaultName, int nFrameAddr, int nEventHandler)
    : m_nEventID(nEventID), m_nFrameAddr(nFrameAddr), m_nEventHandler(nEventHandler)
{
    m_strEventName.Assign(pszDefaultName);
}

// ---- Property interface ----

int CGEvent::GetCLSID()
{
    // The class ID is derived from the event kind rather than stored.
    return GELevel_GetEventClassID(m_nEventID);
}

CEditParams* CGEvent::QueryInterface(int nInterfaceID)
{
    return GEParams_QueryInterface(this, nInterfaceID);
}

int CGEvent::GetParamCount()
{
    return s_Table.GetCount();
}

LPCWSTR CGEvent::GetParamName(int nIndex)
{
    return s_Table.GetName(nIndex);
}

EGParamType CGEvent::GetParamType(LPCWSTR pszName)
{
    const SEditParamEntry* pEntry = s_Table.Find(pszName);
    // Rows of this table come first; a name the table does not hold goes to the base.
    return pEntry ? pEntry->nType : TGEditParamFields::GetParamType(pszName);
}

LPCWSTR CGEvent::GetParamDisplayName(LPCWSTR pszName)
{
    // The label for m_strFrameID comes from GetFrameIDLabel instead of its table row.
    if (GEParams_NameEquals(pszName, u"m_strFrameID"))
        return GetFrameIDLabel();
    const LPCWSTR pszLabel = s_Table.GetDisplayName(pszName);
    return pszLabel ? pszLabel : TGEditParamFields::GetParamDisplayName(pszName);
}

LPCWSTR CGEvent::GetFrameIDLabel()
{
    return u"Frame Path";
}

// Each name binds to its member. m_strFrameID and m_strLOID also carry a type tag, which
// GetParamTypeName reports. Any other name falls through to an unbound field.
SEditParamField CGEvent::FindField(LPCWSTR pszName)
{
    if (GEParams_NameEquals(pszName, u"m_strEventName"))
        return SEditParamField::String(m_strEventName);
    if (GEParams_NameEquals(pszName, u"m_nFrameAddr"))
        return SEditParamField::Enum(m_nFrameAddr, s_FrameAddrEnum);
    if (GEParams_NameEquals(pszName, u"m_nEventHandler"))
        return SEditParamField::Enum(m_nEventHandler, s_HandlerEnum);
    if (GEParams_NameEquals(pszName, u"m_strFrameID"))
        return SEditParamField::String(m_strFrameID, u"CGString_FramePath");
    if (GEParams_NameEquals(pszName, u"m_strLOID"))
        return SEditParamField::String(m_strLOID, u"CGString_ObjectName");
    if (GEParams_NameEquals(pszName, u"m_blLOIDVariable"))
        return SEditParamField::Bool(m_blLOIDVariable);
    if (GEParams_NameEquals(pszName, u"m_blAvailableForDisabledLO"))
        return SEditParamField::Bool(m_blAvailableForDisabledLO);
    return TGEditParamFields::FindField(pszName);
}

bool CGEvent::SetParam(LPCWSTR pszName, const CEditParamValue& value)
{
    // The kind is fixed at construction.
    if (IsEventID(pszName))
        return false;
    return TGEditParamFields::SetParam(pszName, value);
}

bool CGEvent::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    if (IsEventID(pszName))
    {
        // The event ID reads as the kind's type name, a string, which matches its table row type.
        value.SetString(GELevel_GetEventTypeName(m_nEventID));
        return true;
    }
    return TGEditParamFields::GetParam(pszName, value);
}

LPCWSTR CGEvent::GetParamTypeName(LPCWSTR pszName)
{
    // The ID list has no field binding, so its type tag is answered here.
    if (GEParams_NameEquals(pszName, u"m_arrStrLOIDS"))
        return u"CGStringArray_ObjectsName";
    return TGEditParamFields::GetParamTypeName(pszName);
}

// m_arrStrLOIDS is the only array found here. When pblSettable is given, it is set to true for
// that list and left untouched for any other name.
CGStringArray* CGEvent::FindStringList(LPCWSTR pszName, bool* pblSettable)
{
    if (!GEParams_NameEquals(pszName, u"m_arrStrLOIDS"))
        return nullptr;
    if (pblSettable)
        *pblSettable = true;
    return &m_arrStrLOIDS;
}

EGParamType CGEvent::GetArrayElementType(LPCWSTR pszName)
{
    return FindStringList(pszName, nullptr) ? EGParamType_String
                                            : TGEditParamFields::GetArrayElementType(pszName);
}

int CGEvent::GetArraySize(LPCWSTR pszName)
{
    const CGStringArray* pList = FindStringList(pszName, nullptr);
    return pList ? pList->GetCount() : TGEditParamFields::GetArraySize(pszName);
}

bool CGEvent::SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value)
{
    bool blSettable = false;
    CGStringArray* pList = FindStringList(pszName, &blSettable);
    if (!pList || !blSettable)
        return TGEditParamFields::SetArrayElement(pszName, nIndex, value);
    // An index outside the list yields no element and answers false; so does a value that is not a
    // string.
    CGString* pString = pList->GetAt(nIndex);
    if (!pString || value.m_nType != EGParamType_String)
        return false;
    pString->Assign(value.GetString());
    return true;
}

bool CGEvent::GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value)
{
    const CGStringArray* pList = FindStringList(pszName, nullptr);
    if (!pList)
        return TGEditParamFields::GetArrayElement(pszName, nIndex, value);
    const CGString* pString = pList->GetAt(nIndex);
    if (!pString)
        return false;
    value.SetString(pString->GetText());
    return true;
}

int CGEvent::AddArrayElement(LPCWSTR pszName)
{
    CGStringArray* pList = FindStringList(pszName, nullptr);
    if (!pList)
        return TGEditParamFields::AddArrayElement(pszName);
    // Appends an empty ID and answers its index: a list of 2 answers 2. A failed append answers
    // -1.
    return pList->AppendString(u"") ? pList->GetCount() - 1 : -1;
}

bool CGEvent::RemoveArrayElement(LPCWSTR pszName, int nIndex)
{
    CGStringArray* pList = FindStringList(pszName, nullptr);
    return pList ? pList->DeleteAt(nIndex) : TGEditParamFields::RemoveArrayElement(pszName, nIndex);
}

bool CGEvent::ClearArray(LPCWSTR pszName)
{
    CGStringArray* pList = FindStringList(pszName, nullptr);
    if (!pList)
        return TGEditParamFields::ClearArray(pszName);
    // For the ID list, clearing always answers true.
    pList->Clear();
    return true;
}

bool CGEvent::SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2)
{
    CGStringArray* pList = FindStringList(pszName, nullptr);
    return pList ? pList->Swap(nIndex1, nIndex2)
                 : TGEditParamFields::SwapArrayElements(pszName, nIndex1, nIndex2);
}

// ---- Event operations ----

CGEvent* CGEvent::Clone()
{
    // The factory makes an event of the same kind, so each subclass's CopyFrom kind check passes
    // and its own fields are copied too. A null from the factory is returned as it is.
    CGEvent* pClone = GELevel_CreateEvent(m_nEventID);
    if (pClone)
        pClone->CopyFrom(this);
    return pClone;
}

// Both setters always answer true.
bool CGEvent::SetProcessed(bool blProcessed)
{
    m_blProcessed = blProcessed;
    return true;
}

bool CGEvent::ResetProcessed()
{
    m_blProcessed = false;
    return true;
}

// m_nEventID and m_blProcessed are not copied, so the target keeps its own kind and processed
// state. The ID list is appended to, not replaced.
void CGEvent::CopyFrom(CGEvent* pSource)
{
    if (!pSource)
        return;
    m_nFrameAddr = pSource->m_nFrameAddr;
    m_nEventHandler = pSource->m_nEventHandler;
    m_blLOIDVariable = pSource->m_blLOIDVariable;
    m_strEventName.Assign(pSource->m_strEventName);
    m_strFrameID.Assign(pSource->m_strFrameID);
    m_strLOID.Assign(pSource->m_strLOID);
    m_blAvailableForDisabledLO = pSource->m_blAvailableForDisabledLO;
    m_nHandlerIndex = pSource->m_nHandlerIndex;
    GELevel_AppendStrings(m_arrStrLOIDS, pSource->m_arrStrLOIDS);
}

void CGEvent::GetRouting(SEventRouting& routing) const
{
    // Only the five routing fields are passed on; the ID list and the handler index are not.
    routing.m_nFrameAddr = m_nFrameAddr;
    routing.m_nEventHandler = m_nEventHandler;
    routing.m_blLOIDVariable = m_blLOIDVariable;
    routing.m_strFrameID.Assign(m_strFrameID);
    routing.m_strLOID.Assign(m_strLOID);
}

void CGEvent::AddressToInventoryObject(LPCWSTR pszObjectID)
{
    // Routes the event to one inventory object by its ID. The frame path is emptied and the
    // variable flag is turned off.
    m_nFrameAddr = EGEventFrameAddr_ToInventory;
    m_nEventHandler = EGEventHandler_ToLOID;
    m_strFrameID.Clear();
    m_strLOID.Assign(pszObjectID);
    m_blLOIDVariable = false;
}

bool CGEvent::SaveBinary(CGFile& file)
{
    // A closed file writes nothing and answers false.
    if (!file.IsOpen())
        return false;
    CGRecordWriter out(file);
    // The event ID goes first, ahead of the version; LoadBinary does not read it and starts at the
    // version word.
    out.Int(m_nEventID);
    out.Int(BASE_VERSION);
    out.IntBool(m_blLOIDVariable);
    out.Int(m_nFrameAddr);
    out.Int(m_nEventHandler);
    out.String(m_strFrameID);
    out.String(m_strLOID);
    out.String(m_strEventName);
    out.IntBool(m_blAvailableForDisabledLO);
    out.Int(m_arrStrLOIDS.GetCount());
    // Every ID is written with a presence word of 1 before its string.
    for (CGString* pID : m_arrStrLOIDS)
    {
        out.Int(1);
        out.String(*pID);
    }
    return out.Ok();
}

bool CGEvent::LoadBinary(CGFile& file)
{
    if (!file.IsOpen())
        return false;
    std::int32_t nVersion = 1;
    // A record older than version 2 lacks the disabled-object flag, and one older than 3 lacks the
    // ID list; those fields keep their prior values.
    GERecord_ReadInt(file, nVersion);
    GELevelRecord_ReadWideBool(file, m_blLOIDVariable);
    GERecord_ReadInt(file, m_nFrameAddr);
    GERecord_ReadInt(file, m_nEventHandler);
    m_strFrameID.Read(file);
    m_strLOID.Read(file);
    m_strEventName.Read(file);
    if (nVersion >= 2)
        GELevelRecord_ReadWideBool(file, m_blAvailableForDisabledLO);
    if (nVersion >= 3)
    {
        std::int32_t nCount = 0;
        GERecord_ReadInt(file, nCount);
        // Each entry takes at least its presence word.
        if (!GERecord_CountFits(file, nCount, 4))
        {
            // The load is logged and abandoned, but the fields read so far stay set.
            GELog_Print(nullptr,
                        u"CGEvent::LoadBinary( <%s> ) ->> %d object IDs cannot fit in the rest of the file",
                        m_strEventName.GetText(), nCount);
            return false;
        }
        // Entries whose presence word is 0 have no string and are skipped. IDs are appended to
        // whatever the list already holds.
        for (std::int32_t i = 0; i < nCount; ++i)
        {
            std::int32_t nPresent = 0;
            GERecord_ReadInt(file, nPresent);
            if (nPresent == 0)
                continue;
            CGString strID;
            strID.Read(file);
            m_arrStrLOIDS.AppendString(strID.GetText());
        }
    }
    return true;
}

// Each subclass calls this right after the common block to get its own kind version. The local
// holds 1 before the read.
int CGEvent::ReadKindVersion(CGFile& file)
{
    std::int32_t nVersion = 1;
    GERecord_ReadInt(file, nVersion);
    return nVersion;
}

void GELevel_AppendStrings(CGStringArray& dst, const CGStringArray& src)
{
    // By index up to the count of before: a list appended to itself moves its storage as it grows,
    // and must not reach the copies it appends.
    const int nCount = src.GetCount();
    // For example, a list of 3 appended to itself reads indices 0 to 2 and ends with 6 entries.
    for (int i = 0; i < nCount; ++i)
        dst.AppendString(src.GetAt(i)->GetText());
}

} // namespace GE20
