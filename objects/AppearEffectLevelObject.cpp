/*
 * Implements the appear-effect template: two event lists exposed through a property table, cloned,
 * and saved or loaded after the base record. SendAppearEvents picks one list from a template and
 * walks it. Each entry goes through EventForObject. Events aimed at the object variable go out as
 * copies addressed to the appearing or disappearing object's name. Every other event is sent as
 * itself under an extra reference. Each sent event is released once GEObj_SendEvent returns, so
 * the stored lists keep their own references and their variable targets for the next call.
 */
#include "objects/AppearEffectLevelObject.h"

#include <cstdint>

#include "core/EditParamValue.h"
#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "objects/ObjectLogic.h"

namespace GE20
{

namespace
{

// Values are indices into s_Entries. Index 0 is the group begin, so they start at 1 and must
// follow the table's order.
enum EParam
{
    EParam_AppearEvents = 1,
    EParam_DisappearEvents,
    EParam_Help,
};

const SEditParamEntry s_Entries[] = {
    {u"Appear Effect Level Object", EGParamType_GroupBegin, nullptr},
    {u"m_arrOnAppearEvents", EGParamType_Array, u"On Appear Events"},
    {u"m_arrOnDisappearEvents", EGParamType_Array, u"On Disappear Events"},
    {u"str_object_help", EGParamType_HelpText, u"Object Help"},
    {u"__Appear Effect Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Returned by GetParam for the help entry only; it is never stored in the object or written to its
// record.
constexpr LPCWSTR HELP_TEXT = u"В событиях для обращения к появляющемуся/исчезающему объекту используйте имя "
                              u"переменной: var_appear_obj.\n Имя CGAppearEffectLevelObject-объекта по "
                              u"умолчанию в Templates-фрейме: appear_default";

} // namespace

GE_PARAM_LIST_IMPL(CGAppearEffectLevelObject, TGEventListParams<CGLevelObject>, s_Table);

CGAppearEffectLevelObject::CGAppearEffectLevelObject()
{
    m_nCLSID = EGLevObjClass_AppearEffect;
    m_nInventoryCategory = EGLevObjInventoryCategory_Default;
}

CGAppearEffectLevelObject::~CGAppearEffectLevelObject()
{
    // Qualified so this class's Clear runs, which also runs the base's Clear and releases both
    // lists before the members are destroyed.
    CGAppearEffectLevelObject::Clear();
}

void CGAppearEffectLevelObject::Clear()
{
    // The base part is cleared first, then each list drops its events.
    CGLevelObject::Clear();
    m_arrOnAppearEvents.ReleaseAll();
    m_arrOnDisappearEvents.ReleaseAll();
}

CGLevelObject* CGAppearEffectLevelObject::Clone()
{
    // CopyFrom brings the base state over. The name then gets a suffix, so "appear_default"
    // becomes "appear_default_clone", and each list of the clone is filled from the matching list
    // here.
    auto* pClone = new CGAppearEffectLevelObject();
    pClone->CopyFrom(this);
    pClone->m_strID = m_strID;
    pClone->m_strID.Append(u"_clone");
    GEEventList_AssignClones(pClone->m_arrOnAppearEvents, m_arrOnAppearEvents);
    GEEventList_AssignClones(pClone->m_arrOnDisappearEvents, m_arrOnDisappearEvents);
    return pClone;
}

CGEvent* CGAppearEffectLevelObject::EventForObject(CGEvent* pEvent, CGLevelObject* pObject)
{
    // A null list entry yields null, so SendAppearEvents skips it.
    if (!pEvent)
        return nullptr;
    SEventRouting routing;
    pEvent->GetRouting(routing);
    // The original is returned under a new reference when there is no object, when the target is
    // not a variable, or when it names a different variable; only an exact OBJECT_VARIABLE match
    // is rewritten.
    if (!pObject || !routing.m_blLOIDVariable || !routing.m_strLOID.Equals(OBJECT_VARIABLE))
        return GERef_Get(pEvent);
    // The copy carries the object's name while the template's event keeps the variable for later
    // objects. A null clone returns null and nothing is sent for that entry.
    CGEvent* pCopy = pEvent->Clone();
    if (pCopy)
        pCopy->m_strLOID.Assign(pObject->GetName());
    return pCopy;
}

bool CGAppearEffectLevelObject::SendAppearEvents(CGAppearEffectLevelObject* pTemplate, CGLevelObject* pObject,
                                                 bool blAppear)
{
    // Without a template, its frame or a logic VM nothing is sent and the caller gets false.
    if (!pTemplate || !pTemplate->GetFrame() || !GEObj_HasLogicVM(*pTemplate))
        return false;
    // Each event is held while it is sent (EventForObject answers it with a reference) and the count
    // read again: an event that clears the template ends the walk without reading anything freed.
    const CGEventList& events = blAppear ? pTemplate->m_arrOnAppearEvents : pTemplate->m_arrOnDisappearEvents;
    // The object's frame is the sender; with no object the events are sent with a null sender.
    IGLVCAPI* pSender = pObject ? pObject->GetFrame() : nullptr;
    for (int i = 0; i < events.GetCount(); ++i)
        if (CGEvent* pSent = EventForObject(events.GetAt(i), pObject))
        {
            GEObj_SendEvent(*pTemplate, pSent, pSender);
            // Balances the reference EventForObject handed out, for copies and originals alike.
            pSent->Release();
        }
    // True even when the list is empty or every entry was skipped.
    return true;
}

bool CGAppearEffectLevelObject::SaveBinary(CGFile& file)
{
    if (!CGLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    // Order here is the order LoadBinary reads: version, name, appear list, disappear list.
    out.Int(VERSION).String(m_strID);
    // Also folds the list's result into the writer's status, so Ok is false if any step failed.
    out.Also(GEEventList_SaveWithPresence(file, m_arrOnAppearEvents));
    out.Also(GEEventList_SaveWithPresence(file, m_arrOnDisappearEvents));
    return out.Ok();
}

bool CGAppearEffectLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    // The chain stops at the first failure. The disappear list is read only after the header and
    // the appear list succeed.
    return in.Int(nVersion).String(m_strID).Ok() && GEEventList_LoadWithPresence(file, m_arrOnAppearEvents) &&
           GEEventList_LoadWithPresence(file, m_arrOnDisappearEvents);
}

bool CGAppearEffectLevelObject::GetParam(LPCWSTR pszName, CEditParamValue& value)
{
    // Every name but the help entry, the two lists included, goes to the base.
    if (s_Table.IndexOf(pszName) != EParam_Help)
        return TGEventListParams::GetParam(pszName, value);
    value.SetHelpText(HELP_TEXT);
    return true;
}

CGEventList* CGAppearEffectLevelObject::FindEventList(LPCWSTR pszName)
{
    // Only the two list entries are answered here; any other name is passed to the base.
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_AppearEvents:
        return &m_arrOnAppearEvents;
    case EParam_DisappearEvents:
        return &m_arrOnDisappearEvents;
    default:
        return TGEventListParams::FindEventList(pszName);
    }
}

} // namespace GE20
