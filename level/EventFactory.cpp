/*
 * Answers names, class ids and new events from one table indexed by event id; ids outside 0..21
 * give null or 0. A top-level read takes the id word, builds that kind and lets it load the rest.
 * Nested reads hand the same constructor to GELevelRecord_ReadNested. A logic event can also be
 * made as a copy of an event of any kind.
 */
#include "level/EventFactory.h"

#include "level/AddToInventoryEvent.h"
#include "level/AnimationEvent.h"
#include "level/ChanelDataEvent.h"
#include "level/ChangePropertyEvent.h"
#include "level/CloneTemplateLOEvent.h"
#include "level/CmdEvent.h"
#include "level/CmdStringEvent.h"
#include "level/CounterEvent.h"
#include "level/CreatePSLOEvent.h"
#include "level/ISpyEvent.h"
#include "level/LevelRecord.h"
#include "level/LogicEvent.h"
#include "level/LogicVarEvent.h"
#include "level/MoveEvent.h"
#include "level/ReplaceLOEvent.h"
#include "level/RuleEvents.h"
#include "level/ShowDialogEvent.h"
#include "level/SoundEvent.h"
#include "level/TargetListEvent.h"

namespace GE20
{

namespace
{

// One row of the kind table. The row's position, not a field, is its event id, so rows must stay
// in EGEventID order.
struct SEventKind
{
    LPCWSTR pszName;
    int nCLSID;
    CGEvent* (*pfnCreate)();
};

// One instantiation per kind lets the table hold plain function pointers. The caller owns the
// event it returns.
template <class T> CGEvent* Create()
{
    return new T;
}

// Indexed by event id.
const SEventKind s_Kinds[EGEventID_Count] = {
    {u"CmdEvent", 0x419, Create<CGCmdEvent>},
    {u"LogicEvent", 0x41A, Create<CGLogicEvent>},
    {u"SoundEvent", 0x41B, Create<CGSoundEvent>},
    {u"AnimationEvent", 0x41C, Create<CGAnimationEvent>},
    {u"CmdStringEvent", 0x41D, Create<CGCmdStringEvent>},
    {u"CreatePSLOEvent", 0x41E, Create<CGCreatePSLOEvent>},
    {u"CounterEvent", 0x41F, Create<CGCounterEvent>},
    {u"LogicVarEvent", 0x420, Create<CGLogicVarEvent>},
    {u"MoveEvent", 0x421, Create<CGMoveEvent>},
    {u"CloneTemplateLOEvent", 0x425, Create<CGCloneTemplateLOEvent>},
    {u"ReplaceLOEvent", 0x426, Create<CGReplaceLOEvent>},
    {u"AddToInventoryEvent", 0x428, Create<CGAddToInventoryEvent>},
    {u"AppearLO Event", 0x42A, Create<CGAppearLOEvent>},
    {u"ChangePropertyEvent", 0x422, Create<CGChangePropertyEvent>},
    {u"ShowDialogEvent", 0x423, Create<CGShowDialogEvent>},
    {u"SetHintRuleEvent", 0x424, Create<CGSetHintRuleEvent>},
    {u"AutoReplaceLOEvent", 0x427, Create<CGAutoReplaceLOEvent>},
    {u"AutoAddToInventoryEvent", 0x429, Create<CGAutoAddToInventoryEvent>},
    {u"RuleParamsEvent", 0x42B, Create<CGRuleParamsEvent>},
    {u"ChanelDataEvent", 0x42C, Create<CGChanelDataEvent>},
    {u"TargetList Event", 0x42D, Create<CGTargetListEvent>},
    {u"ISpy Event", 0x42B, Create<CGISpyEvent>},
};

// Example: id 21 gives the ISpy row, while 22 or -1 (0xFFFFFFFF when unsigned) give null.
const SEventKind* FindKind(int nEventID)
{
    // Compared unsigned: a negative id is out of range as well.
    return static_cast<unsigned>(nEventID) < static_cast<unsigned>(EGEventID_Count) ? &s_Kinds[nEventID]
                                                                                    : nullptr;
}

} // namespace

int GELevel_GetEventTypeCount()
{
    return EGEventID_Count;
}

LPCWSTR GELevel_GetEventTypeName(int nEventID)
{
    const SEventKind* pKind = FindKind(nEventID);
    return pKind ? pKind->pszName : nullptr;
}

int GELevel_GetEventClassID(int nEventID)
{
    const SEventKind* pKind = FindKind(nEventID);
    return pKind ? pKind->nCLSID : 0;
}

CGEvent* GELevel_CreateEvent(int nEventID)
{
    const SEventKind* pKind = FindKind(nEventID);
    return pKind ? pKind->pfnCreate() : nullptr;
}

CGEvent* GELevel_ReadEvent(CGFile& file)
{
    std::int32_t nEventID = -1;
    if (!GERecord_ReadKind(file, nEventID))
        return nullptr;
    CGEvent* pEvent = GELevel_CreateEvent(nEventID);
    // The answer of LoadBinary is dropped. An event whose record loaded only in part is still
    // returned, and the stream stays wherever loading stopped.
    if (pEvent)
        pEvent->LoadBinary(file);
    return pEvent;
}

CGEvent* GELevel_ReadNestedEvent(CGFile& file)
{
    // Nested records get the same id lookup as top-level ones; depth limits and logging of
    // failures belong to GELevelRecord_ReadNested.
    return GELevelRecord_ReadNested(file, GELevel_CreateEvent, u"Event");
}

CGLogicEvent* GELevel_CreateLogicEventFrom(CGEvent* pEvent)
{
    if (!pEvent)
        return nullptr;
    // A copy is made even from a logic event, and CopyFrom then brings its kind fields too. The
    // source keeps its own reference.
    auto* pLogic = new CGLogicEvent;
    pLogic->CopyFrom(pEvent);
    return pLogic;
}

} // namespace GE20
