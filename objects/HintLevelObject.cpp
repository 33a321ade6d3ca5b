/*
 * Implements the hint marker template: the editor reaches its range, its automatic flag and its
 * two event lists through s_Table, FindField and FindEventList. Clone copies the container and all
 * these settings into a new marker, IsAlive asks the children, and the two static senders deliver
 * the common and the per-object events. LoadBinary reads the block that SaveBinary writes in the
 * same order, with the fields added later skipped for older versions.
 */
#include "objects/HintLevelObject.h"

#include <cstdint>

#include "core/GFile.h"
#include "core/GRecordStream.h"
#include "level/LevelObjectFactory.h"
#include "objects/ObjectLogic.h"

namespace GE20
{

namespace
{

enum EParam
{
    EParam_Help = 1,
    EParam_AutoHint,
    EParam_MinLetters,
    EParam_MaxLetters,
    EParam_CommonEvents,
    EParam_Events,
};

const SEditParamEntry s_Entries[] = {
    {u"Hint Level Object", EGParamType_GroupBegin, nullptr},
    {u"str_object_help", EGParamType_HelpText, u"Object Help"},
    {u"m_blAutoHintObject", EGParamType_Bool, u"Is AutoHint Object"},
    {u"m_nMinLettersCount", EGParamType_Int, u"Min Letters Count"},
    {u"m_nMaxLettersCount", EGParamType_Int, u"Max Letters Count"},
    {u"m_arrOnActivateEventsCommon", EGParamType_Array, u"On Activate Common Events"},
    {u"m_arrOnActivateEvents", EGParamType_Array, u"On Activate Events"},
    {u"__Hint Level Object", EGParamType_GroupEnd, nullptr},
};
const CEditParamTable s_Table(s_Entries);

// Given to the editor as the help field's text.
constexpr LPCWSTR HELP_TEXT = u"Для обращения к подсвечиваемому объекту используйте переменную: var_hint_obj";

} // namespace

GE_PARAM_LIST_IMPL(CGHintLevelObject, TGEventListParams<CGContainerLevelObject>, s_Table);

CGHintLevelObject::CGHintLevelObject()
{
    m_nCLSID = EGLevObjClass_Hint;
    m_nInventoryCategory = EGLevObjInventoryCategory_NoArrangeableItems;
    SetName(u"hint_");
}

CGHintLevelObject::~CGHintLevelObject()
{
    CGHintLevelObject::Clear();
}

void CGHintLevelObject::Clear()
{
    CGContainerLevelObject::Clear();
    // The container's Clear runs first, and only then are both event lists released.
    m_arrOnActivateEvents.ReleaseAll();
    m_arrOnActivateEventsCommon.ReleaseAll();
}

bool CGHintLevelObject::Serves(int nLetters, bool blAutoHint) const
{
    // Both ends count: with min 2 and max 5, hints on 2 through 5 objects are served, and the
    // automatic flag must match exactly.
    return m_blAutoHintObject == blAutoHint && m_nMinLettersCount <= nLetters &&
           nLetters <= m_nMaxLettersCount;
}

bool CGHintLevelObject::IsAlive()
{
    for (int i = 0; i < m_arrChildren.GetCount(); ++i)
    {
        // Each child is held for its own IsAlive call and released right after; the first living
        // child ends the walk.
        CGLevelObject* pChild = m_arrChildren.GetItemAddRef(i);
        const bool blAlive = pChild->IsAlive();
        pChild->Release();
        if (blAlive)
            return true;
    }
    return false;
}

CGLevelObject* CGHintLevelObject::Clone()
{
    auto* pClone = new CGHintLevelObject();
    pClone->CopyContainerFrom(this);
    // The suffix is appended after CopyContainerFrom, so it lands on whatever ID that copy left.
    pClone->m_strID.Append(u"_clone");
    pClone->m_blAutoHintObject = m_blAutoHintObject;
    pClone->m_nMinLettersCount = m_nMinLettersCount;
    pClone->m_nMaxLettersCount = m_nMaxLettersCount;
    // The clone gets cloned events, each list assigned through GEEventList_AssignClones.
    GEEventList_AssignClones(pClone->m_arrOnActivateEvents, m_arrOnActivateEvents);
    GEEventList_AssignClones(pClone->m_arrOnActivateEventsCommon, m_arrOnActivateEventsCommon);
    return pClone;
}

bool CGHintLevelObject::IsAimedAtHintedObject(const CGEvent* pEvent)
{
    if (!pEvent)
        return false;
    SEventRouting routing;
    pEvent->GetRouting(routing);
    // Both must hold: a plain object ID spelled "var_hint_obj" with the variable flag off does not
    // count.
    return routing.m_blLOIDVariable && routing.m_strLOID.Equals(HINTED_OBJECT_VARIABLE);
}

bool CGHintLevelObject::SendActivateEventsCommon(CGHintLevelObject* pHint)
{
    // Only the frame is checked here; whether a VM is there is left to GEObj_SendEventList and
    // shows in its result.
    if (!pHint || !pHint->GetFrame())
        return false;
    return GEObj_SendEventList(*pHint, pHint->m_arrOnActivateEventsCommon);
}

bool CGHintLevelObject::SendActivateEvents(CGHintLevelObject* pHint, CGLevelObject* pHintedObject)
{
    if (!pHint || !pHint->GetFrame() || !GEObj_HasLogicVM(*pHint))
        return false;
    // Each event is held while it is sent and the count read again: an event that clears the hint
    // ends the walk without reading anything freed.
    const CGEventList& events = pHint->m_arrOnActivateEvents;
    for (int i = 0; i < events.GetCount(); ++i)
    {
        CGEvent* pEvent = events.GetItemAddRef(i);
        if (pHintedObject && IsAimedAtHintedObject(pEvent))
            pHintedObject->OnEvent(pEvent);
        else
            GEObj_SendEvent(*pHint, pEvent, pHint->GetFrame());
        pEvent->Release();
    }
    // True once the walk is done, whatever each event did.
    return true;
}

bool CGHintLevelObject::SaveBinary(CGFile& file)
{
    if (!CGContainerLevelObject::SaveBinary(file))
        return false;
    CGRecordWriter out(file);
    out.Int(VERSION).Int(m_nMinLettersCount).Int(m_nMaxLettersCount).Byte(m_blAutoHintObject);
    // The lists are written straight to the file, and Also folds their results into the writer's
    // status, so Ok reports any failure.
    out.Also(GEEventList_SaveWithPresence(file, m_arrOnActivateEvents));
    out.Also(GEEventList_SaveWithPresence(file, m_arrOnActivateEventsCommon));
    return out.Ok();
}

bool CGHintLevelObject::LoadBinary(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    if (!CGContainerLevelObject::LoadBinary(file, pRenderer, pSndManager))
        return false;
    CGRecordReader in(file);
    std::int32_t nVersion = 0;
    in.Int(nVersion).Int(m_nMinLettersCount).Int(m_nMaxLettersCount);
    if (nVersion >= 3)
        in.Byte(m_blAutoHintObject);
    // A failed read of the integers stops before any event list is touched.
    if (!in.Ok() || !GEEventList_LoadWithPresence(file, m_arrOnActivateEvents))
        return false;
    // Version 1 records end after the per-object events, so no common list is read for them.
    return nVersion < 2 || GEEventList_LoadWithPresence(file, m_arrOnActivateEventsCommon);
}

SEditParamField CGHintLevelObject::FindField(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_Help:
        return SEditParamField::HelpText(HELP_TEXT);
    case EParam_AutoHint:
        return SEditParamField::Bool(m_blAutoHintObject);
    case EParam_MinLetters:
        return SEditParamField::Int(m_nMinLettersCount);
    case EParam_MaxLetters:
        return SEditParamField::Int(m_nMaxLettersCount);
    default:
        return CGContainerLevelObject::FindField(pszName);
    }
}

CGEventList* CGHintLevelObject::FindEventList(LPCWSTR pszName)
{
    switch (s_Table.IndexOf(pszName))
    {
    case EParam_CommonEvents:
        return &m_arrOnActivateEventsCommon;
    case EParam_Events:
        return &m_arrOnActivateEvents;
    default:
        // Any other name goes to TGEventListParams.
        return TGEventListParams::FindEventList(pszName);
    }
}

} // namespace GE20
