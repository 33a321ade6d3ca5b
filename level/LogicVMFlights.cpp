// The logic VM starts flights: a found object flies onto the object it replaces (replace flights) or
// into the inventory (inventory flights), each run by a CGReplaceHandler in the VM's handler list with
// the settings of a replace template. The failure and success lines are written whatever the verbose
// switch.

#include <algorithm>

#include "level/AddToInventoryEvent.h"
#include "level/CmdListener.h"
#include "level/EventListSend.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"
#include "level/ObjectIDStem.h"
#include "level/ReplaceHandler.h"
#include "level/ReplaceLOEvent.h"
#include "objects/ActiveRectLevelObject.h"
#include "objects/ContainerLevelObject.h"
#include "objects/ReplaceLevelObject.h"

namespace GE20
{

namespace
{

// What a flight is made of; each object held with a reference.
struct SFlightPieces
{
    CGLevelObject* pFlying = nullptr;
    CGLevelObject* pReplaced = nullptr;
    CGLevelObject* pNew = nullptr;

    SFlightPieces() = default;
    SFlightPieces(const SFlightPieces&) = delete;
    SFlightPieces& operator=(const SFlightPieces&) = delete;
    ~SFlightPieces()
    {
        for (CGLevelObject* pObject : {pFlying, pReplaced, pNew})
            if (pObject)
                pObject->Release();
    }
};

CGRect RectOf(CGLevelObject* pObject, bool blWorld)
{
    CGRect rc;
    if (pObject)
        pObject->GetRect(&rc, blWorld);
    return rc;
}

// The handler takes the event's switches, execution types and own fly and drop events.
CGReplaceHandler* NewHandler(CGFlightEvent* pEvent, CGReplaceLevelObject* pTemplate)
{
    auto* pHandler = new CGReplaceHandler();
    pHandler->SetTemplate(pTemplate);
    pHandler->m_blDelFlying = pEvent->m_blDelFlyLO;
    pHandler->m_blClone = pEvent->m_blCloneFlyLO;
    pHandler->m_blRotate = pEvent->m_blRotateFlyLO;
    pHandler->m_blScale = pEvent->m_blScaleFlyLO;
    pHandler->m_nFlyExec = pEvent->m_nOnFlyEventExec;
    pHandler->m_nDropExec = pEvent->m_nOnDropEventExec;
    pHandler->m_arrFlyEvents.AppendAllRef(pEvent->m_arrOnFlyEventsExt);
    pHandler->m_arrDropEvents.AppendAllRef(pEvent->m_arrOnDropEventsExt);
    return pHandler;
}

} // namespace

// Searches the active frame first and falls back to the root frame. The object comes back with a
// reference that the caller must release. Null is returned when neither frame has the ID or
// neither frame exists.
CGLevelObject* CGLogicVM::FindFlightObject(const WCHAR* pszID)
{
    CGLevelObject* pObject = m_pActiveFrame ? m_pActiveFrame->FindObject(pszID) : nullptr;
    if (!pObject && m_pRootFrame)
        pObject = m_pRootFrame->FindObject(pszID);
    return pObject;
}

// Looks up a replace-class template by the event's ID. The last argument is true only when the
// event addresses its template by object ID. Callers release the returned reference.
CGReplaceLevelObject* CGLogicVM::FindFlightTemplate(CGFlightEvent* pEvent)
{
    return static_cast<CGReplaceLevelObject*>(
        FindTemplate(pEvent->m_strSysReplaceLOID.GetText(), EGLevObjClass_Replace,
                     pEvent->m_nSysReplaceLOAddr == EGEventTemplateAddr_ByObjectID));
}

// Registers the handler first, so its index exists for the stage and start events. The
// start-execution mode decides which start events go out. With ReplaceEvents, only the event's own
// events are sent. With AddEvents, the template's events are sent and then the event's. With any
// other mode, only the template's events are sent.
void CGLogicVM::LaunchFlight(CGFlightEvent* pEvent, CGReplaceLevelObject* pTemplate,
                             CGReplaceHandler* pHandler, int nFirstState)
{
    const int nIndex = AddSysHandler(pHandler);
    // The first stage's events go out before the start events.
    pHandler->SetState(nFirstState, nIndex);
    if (pEvent->m_nOnStartEventExec != EGEventExec_ReplaceEvents)
        SendHandlerEvents(pTemplate->m_arrOnStartEvents, nIndex);
    if (pEvent->m_nOnStartEventExec == EGEventExec_AddEvents ||
        pEvent->m_nOnStartEventExec == EGEventExec_ReplaceEvents)
        SendHandlerEvents(pEvent->m_arrOnStartEventsExt, nIndex);
}

// Sends the list in the context of the active frame. The handler index ties the events to that
// handler.
void CGLogicVM::SendHandlerEvents(const CGEventList& events, int nHandlerIndex)
{
    SGEventListSend how(m_pActiveFrame);
    how.nHandlerIndex = nHandlerIndex;
    GELevel_SendEventList(this, events, how);
}

// ---- Replace flights ----

bool CGLogicVM::StartReplaceFlight(CGFlightEvent* pEvent, const WCHAR* pszFlyID, const WCHAR* pszReplacedID,
                                   CGLevelObject* pReplaced, CGLevelObject* pNew, bool blDelReplaced)
{
    // Returns false only when the replace template is missing. A missing fly or replaced object is
    // logged and still returns true. The caller keeps ownership of pReplaced and pNew.
    const WCHAR* pszName = pEvent->m_strEventName.GetText();
    auto* pTemplate = FindFlightTemplate(pEvent);
    if (!pTemplate)
    {
        Log(u"\t\tExecReplaceLOEvent( <%s> ) FAILED: SysReplace Object is not found...", pszName);
        return false;
    }
    // Both missing objects are checked before bailing out, so each absent one gets its own failure
    // line.
    CGLevelObject* pFound = FindFlightObject(pszFlyID);
    if (!pFound)
        Log(u"\t\tExecReplaceLOEvent( <%s> ) FAILED: Fly Object <%s> is not found...", pszName, pszFlyID);
    if (!pReplaced)
        Log(u"\t\tExecReplaceLOEvent( <%s> ) FAILED: Replaced Object <%s> is not found...", pszName,
            pszReplacedID);
    if (!pFound || !pReplaced)
    {
        // Every reference taken so far is dropped before the early return.
        if (pFound)
            pFound->Release();
        pTemplate->Release();
        return true;
    }

    // The handler is built only once the template, the fly object and the replaced object are all
    // present.
    CGReplaceHandler* pHandler = NewHandler(pEvent, pTemplate);
    CGLevelObject* pFlying = pFound;
    if (pEvent->m_blCloneFlyLO)
    {
        // The clone flies from the found object's place, beside it in its parent.
        pFlying = pFound->Clone();
        if (pFlying)
            if (IGLVCAPI* pParent = pFound->GetParent())
            {
                pParent->AddObject(pFlying);
                pParent->Release();
            }
    }
    else
        pFlying->AddRef();
    if (pFlying)
    {
        pHandler->SetFlyingObject(pFlying);
        // The flying object is disabled while it is in flight.
        pFlying->ClearEnableFlag();
        pFlying->Release();
    }
    pHandler->SetReplacedObject(pReplaced);
    pHandler->SetNewObject(pNew);
    pHandler->m_blDelReplaced = blDelReplaced;
    // The scale compares the replaced object's local rectangle with the found object's. When a
    // clone flies, it is still measured and positioned by the original.
    pHandler->m_fTargetScale = GELevel_FlightTargetScale(RectOf(pReplaced, false), RectOf(pFound, false));
    pFound->GetPos(pHandler->m_vStartPos);
    pFound->Release();

    // The first stage is chosen from the template. Scaling starts at ScaleOut; otherwise flying
    // starts at Flight. A template with neither skips straight to Landed.
    const int nFirst = pTemplate->m_blScale ? EGReplaceState_ScaleOut
                       : pTemplate->m_blFly ? EGReplaceState_Flight
                                            : EGReplaceState_Landed;
    LaunchFlight(pEvent, pTemplate, pHandler, nFirst);
    // Drops the reference from FindFlightTemplate once the handler has been launched.
    pTemplate->Release();
    Log(u"\t\tExecReplaceLOEvent( <%s> ) succeded ", pszName);
    return true;
}

bool CGLogicVM::ExecReplaceLOEvent(CGEvent* pEvent, CGLogicVM* pVM)
{
    // A null argument or an event of another ID is rejected with false and nothing is looked up.
    if (!pEvent || !pVM || pEvent->GetEventID() != EGEventID_ReplaceLO)
        return false;
    auto* pReplace = static_cast<CGReplaceLOEvent*>(pEvent);
    // The pieces hold the found replaced and new objects and release them when this function
    // returns. StartReplaceFlight therefore only borrows them.
    SFlightPieces pieces;
    pieces.pReplaced = pVM->FindFlightObject(pReplace->m_strReplacedLOID.GetText());
    pieces.pNew = pVM->FindFlightObject(pReplace->m_strNewLOID.GetText());
    return pVM->StartReplaceFlight(pReplace, pReplace->m_strFlyLOID.GetText(),
                                   pReplace->m_strReplacedLOID.GetText(), pieces.pReplaced, pieces.pNew,
                                   pReplace->m_blDelReplacedLO);
}

bool CGLogicVM::ExecAutoReplaceLOEvent(CGLogicVM* pVM, CGEvent* pEvent)
{
    if (!pEvent || !pVM || pEvent->GetEventID() != EGEventID_AutoReplaceLO)
        return false;
    auto* pReplace = static_cast<CGAutoReplaceLOEvent*>(pEvent);
    // The replaced and new IDs are the stem of the event's object ID plus the matching suffix.
    // Whether a prefix is cut depends on the event's own switch.
    const CGString strStem = GELevel_GetObjectIDStem(pReplace->m_strLOID.GetText(), pReplace->m_blCutPrefix);
    CGString strReplaced(strStem);
    strReplaced.Append(pReplace->m_strReplacedLOIDSuff.GetText());
    CGString strNew(strStem);
    strNew.Append(pReplace->m_strNewLOIDSuff.GetText());

    SFlightPieces pieces;
    // The replaced object: in the scene, else in the I-spy list, else in the inventory.
    if (pVM->m_pActiveFrame)
        pieces.pReplaced = pVM->m_pActiveFrame->FindObject(strReplaced.GetText());
    // The I-spy list is searched only when it is named, exists in the root frame and is a
    // container. The list's own reference is released either way.
    if (!pieces.pReplaced && !pReplace->m_strISpyListContainerID.IsEmpty() && pVM->m_pRootFrame)
        if (CGLevelObject* pList =
                pVM->m_pRootFrame->FindObject(pReplace->m_strISpyListContainerID.GetText()))
        {
            if (pList->GetObjectClass() == EGLevObjClass_Container)
                pieces.pReplaced = pList->FindObject(strReplaced.GetText());
            pList->Release();
        }
    // The root frame is the last place searched.
    if (!pieces.pReplaced && pVM->m_pRootFrame)
        pieces.pReplaced = pVM->m_pRootFrame->FindObject(strReplaced.GetText());
    // The active frame is searched for the new object only when a new suffix is given. The root
    // frame is searched whenever the object is still not found.
    if (!pReplace->m_strNewLOIDSuff.IsEmpty() && pVM->m_pActiveFrame)
        pieces.pNew = pVM->m_pActiveFrame->FindObject(strNew.GetText());
    if (!pieces.pNew && pVM->m_pRootFrame)
        pieces.pNew = pVM->m_pRootFrame->FindObject(strNew.GetText());
    return pVM->StartReplaceFlight(pReplace, pReplace->m_strLOID.GetText(), strReplaced.GetText(),
                                   pieces.pReplaced, pieces.pNew, pReplace->m_blDelReplacedLO);
}

// ---- Inventory flights ----

bool CGLogicVM::StartInventoryFlight(CGFlightEvent* pEvent, const WCHAR* pszFlyID, CGLevelObject* pNew,
                                     int nInvPosType)
{
    const WCHAR* pszName = pEvent->m_strEventName.GetText();
    auto* pTemplate = FindFlightTemplate(pEvent);
    // As with replace flights, only a missing template fails with false. A missing fly object
    // returns true after its log line.
    if (!pTemplate)
    {
        Log(u"\t\tExecAddToInventoryEvent( <%s> ) FAILED: SysReplace Object is not found...", pszName);
        return false;
    }
    CGLevelObject* pFound = FindFlightObject(pszFlyID);
    if (!pFound)
    {
        Log(u"\t\tExecAddToInventoryEvent( <%s> ) FAILED: Fly Object <%s> is not found...", pszName,
            pszFlyID);
        pTemplate->Release();
        return true;
    }

    CGReplaceHandler* pHandler = NewHandler(pEvent, pTemplate);
    // A clone flies on its own, in no frame.
    CGLevelObject* pFlying = pEvent->m_blCloneFlyLO ? pFound->Clone() : GERef_Get(pFound);
    pHandler->SetFlyingObject(pFlying);
    if (pFlying)
        pFlying->Release();
    pHandler->SetNewObject(pNew);

    CGRect rcTarget;
    // Without a root frame, the target rectangle stays default-constructed and no replaced object
    // is set.
    if (m_pRootFrame)
    {
        // A visible new object is already in the inventory. It becomes the target and is kept
        // after landing. Its world rectangle gives the target size.
        if (pNew && (pNew->m_nFlags & EGLevObjFlag_Visible))
        {
            // The item is in the inventory already: it flies onto it.
            pHandler->SetReplacedObject(pNew);
            pHandler->m_blDelReplaced = false;
            m_pRootFrame->NotifyListeners(EGFrameCmd_TargetVisible, pNew);
            rcTarget = RectOf(pNew, true);
        }
        else
        {
            // Otherwise the listeners fill in the cell and the index where the item will land. A
            // hidden placeholder is put at that index, and the handler deletes it on landing.
            SGItemLanding landing;
            landing.m_nPosType = nInvPosType;
            m_pRootFrame->NotifyListeners(EGFrameCmd_WhereWillItemLand, &landing);
            rcTarget = landing.m_rcCell;
            CGActiveRectLevelObject* pPlaceholder = NewInventoryPlaceholder();
            // The listeners' index is kept within 0 to the object count. With 5 objects, an index
            // of 7 becomes 5 and an index of -1 becomes 0.
            const int nIndex = std::clamp(landing.m_nIndex, 0, m_pRootFrame->GetObjectCount());
            m_pRootFrame->SetObject(nIndex, pPlaceholder);
            pHandler->SetReplacedObject(pPlaceholder);
            pHandler->m_blDelReplaced = true;
            // Drops the creation reference once the frame and the handler have the placeholder.
            pPlaceholder->Release();
        }
    }
    pHandler->m_fTargetScale = GELevel_FlightTargetScale(rcTarget, RectOf(pFound, false));
    pFound->GetPos(pHandler->m_vStartPos);
    pFound->Release();

    // Inventory flights never start at Landed. A template that does not scale starts at Flight.
    LaunchFlight(pEvent, pTemplate, pHandler,
                 pTemplate->m_blScale ? EGReplaceState_ScaleOut : EGReplaceState_Flight);
    pTemplate->Release();
    Log(u"\t\tExecAddToInventoryEvent( <%s> ) succeded ", pszName);
    return true;
}

CGActiveRectLevelObject* CGLogicVM::NewInventoryPlaceholder()
{
    // The placeholder is invisible, disabled and unnamed, and sits in the inventory-items
    // category. It is returned with its creation reference, which the caller releases.
    auto* pPlaceholder = new CGActiveRectLevelObject();
    pPlaceholder->m_nInventoryCategory = EGLevObjInventoryCategory_InventoryItems;
    pPlaceholder->m_blEnableDrawing = false;
    pPlaceholder->ClearEnableFlag();
    pPlaceholder->SetName(u"");
    return pPlaceholder;
}

bool CGLogicVM::ExecAddToInventoryEvent(CGLogicVM* pVM, CGEvent* pEvent)
{
    if (!pEvent || !pVM || pEvent->GetEventID() != EGEventID_AddToInventory)
        return false;
    auto* pAdd = static_cast<CGAddToInventoryEvent*>(pEvent);
    // The pieces release the new object when this function returns.
    SFlightPieces pieces;
    pieces.pNew = pVM->FindFlightObject(pAdd->m_strNewLOID.GetText());
    return pVM->StartInventoryFlight(pAdd, pAdd->m_strFlyLOID.GetText(), pieces.pNew, pAdd->m_nInvPosType);
}

bool CGLogicVM::ExecAutoAddToInventoryEvent(CGLogicVM* pVM, CGEvent* pEvent)
{
    if (!pEvent || !pVM || pEvent->GetEventID() != EGEventID_AutoAddToInventory)
        return false;
    auto* pAdd = static_cast<CGAutoAddToInventoryEvent*>(pEvent);
    // Unlike auto-replace, the prefix is always cut here, whatever the event's switches.
    CGString strNew = GELevel_GetObjectIDStem(pAdd->m_strLOID.GetText(), true);
    strNew.Append(pAdd->m_strNewLOIDSuff.GetText());
    SFlightPieces pieces;
    pieces.pNew = pVM->FindFlightObject(strNew.GetText());
    return pVM->StartInventoryFlight(pAdd, pAdd->m_strLOID.GetText(), pieces.pNew, pAdd->m_nInvPosType);
}

} // namespace GE20
