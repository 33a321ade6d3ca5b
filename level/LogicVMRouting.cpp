// Event routing: every event of a level goes through CGLogicVM::SendEvent, which picks the frame or
// service by the event's frame address and, inside a frame, the receivers by its handler kind. An
// event nobody marked processed is handed to the client as well. Routing is re-entrant: receivers may
// send further events while they handle one.

#include "gui/GUIMessage.h"
#include "level/ChanelDataEvent.h"
#include "level/EventFactory.h"
#include "level/HeldObjects.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "level/LogicEvent.h"
#include "level/LogicVM.h"
#include "level/SysHandler.h"
#include "level/UserHandler.h"

namespace GE20
{

namespace
{

// Objects that are not enabled receive only events meant for disabled objects too.
bool TakesEvent(CGLevelObject* pObject, CGEvent* pEvent)
{
    return (pObject->m_nFlags & EGLevObjFlag_Enable) || pEvent->m_blAvailableForDisabledLO;
}

} // namespace

// A null holder gives an empty path, so the failure logs can still print one.
CGString CGLogicVM::PathOf(IGLVCAPI* pHolder)
{
    CGString strPath;
    if (pHolder)
        pHolder->GetPath(strPath);
    return strPath;
}

bool CGLogicVM::SendEvent(CGEvent* pEvent, CGLevelFrame* pSender)
{
    if (!pEvent)
        return false;
    // Channel data events skip the routing and also the client fallback below.
    if (pEvent->GetEventID() == EGEventID_ChanelData)
        return SendChanelDataEvent(pEvent);
    SEventRouting routing;
    pEvent->GetRouting(routing);
    // The frame-relative addresses use the sender, else the active frame. ToSystem and
    // ToLVMHandler get pSender as passed, which may be null.
    CGLevelFrame* pFrom = pSender ? pSender : m_pActiveFrame;

    bool blAnswer = false;
    // Addresses that reach no frame (ToUserHandler, an unknown value, a missing root) answer
    // false. An unprocessed event still reaches the client below.
    switch (routing.m_nFrameAddr)
    {
    case EGEventFrameAddr_ToAllTree:
        if (m_pRootFrame)
            blAnswer = SendEventToTree(m_pRootFrame, pEvent);
        break;
    case EGEventFrameAddr_ToCurrent:
        blAnswer = DeliverToFrame(pFrom, pEvent);
        break;
    case EGEventFrameAddr_ToParent:
        if (pFrom && pFrom->GetParentFrame())
            blAnswer = DeliverToFrame(pFrom->GetParentFrame(), pEvent);
        else
            LogVerbose(u"\t\tSendEvent( <%s> ) FAILED: Parent frame of <%s> is not found...\n",
                       pEvent->m_strEventName.GetText(), PathOf(pFrom).GetText());
        break;
    case EGEventFrameAddr_ToFramePath:
        if (m_pRootFrame)
        {
            // FindFrameByPath returns a held frame, released after delivery.
            CGLevelFrame* pFrame = m_pRootFrame->FindFrameByPath(routing.m_strFrameID.GetText());
            if (pFrame)
            {
                blAnswer = DeliverToFrame(pFrame, pEvent);
                pFrame->Release();
            }
            else
                LogVerbose(u"\t\tSendEvent( <%s> ) FAILED: Can't find frame <%s>...\n",
                           pEvent->m_strEventName.GetText(), routing.m_strFrameID.GetText());
        }
        break;
    case EGEventFrameAddr_ToUserHandler:
        if (m_pUserHandler)
            m_pUserHandler->OnLevelEvent(pEvent);
        break;
    case EGEventFrameAddr_ToSystem:
        blAnswer = ExecSystemEvent(pSender, pEvent);
        break;
    case EGEventFrameAddr_ToInventory:
        if (m_pRootFrame)
            blAnswer = DeliverToFrame(m_pRootFrame, pEvent);
        break;
    case EGEventFrameAddr_ToLVMHandler:
        // When a handler exists at m_nHandlerIndex its objects get the event first. The system
        // execution runs either way, and its result is the answer.
        if (CGSysHandler* pHandler = m_arrSysHandlers.GetAt(pEvent->m_nHandlerIndex))
            pHandler->SendEventToObjects(pEvent);
        blAnswer = ExecSystemEvent(pSender, pEvent);
        break;
    default:
        break;
    }

    // For ToUserHandler this means a handler that does not mark the event processed receives it
    // twice.
    if (!pEvent->IsProcessed())
    {
        Log(u"\t\tSendEvent( <%s> ) info: event was not processed, and redirected to client code part...",
            pEvent->m_strEventName.GetText());
        if (m_pUserHandler)
            m_pUserHandler->OnLevelEvent(pEvent);
    }
    return blAnswer;
}

bool CGLogicVM::DeliverToFrame(CGLevelFrame* pFrame, CGEvent* pEvent)
{
    if (!pFrame || !pEvent)
        return false;
    // An AppearLO event is delivered twice: first as a logic event made from it, then as itself.
    if (pEvent->GetEventID() == EGEventID_AppearLO)
        if (CGLogicEvent* pLogic = GELevel_CreateLogicEventFrom(pEvent))
        {
            SendEventToFrame(pLogic, pFrame);
            pLogic->Release();
        }
    return SendEventToFrame(pEvent, pFrame);
}

// Depth first, children before their parent, so the root gets the event last. The recursive call
// stands left of "||" so it still runs once blAnswer is true.
bool CGLogicVM::SendEventToTree(CGLevelFrame* pFrame, CGEvent* pEvent)
{
    if (!pFrame)
        return false;
    bool blAnswer = false;
    for (int i = 0; i < pFrame->GetChildCount(); ++i)
    {
        CGLevelFrame* pChild = pFrame->GetChild(i);
        blAnswer = SendEventToTree(pChild, pEvent) || blAnswer;
        pChild->Release();
    }
    return DeliverToFrame(pFrame, pEvent) || blAnswer;
}

bool CGLogicVM::SendEventToFrame(CGEvent* pEvent, CGLevelFrame* pFrame)
{
    if (!pEvent || !pFrame)
        return false;
    // Held: a receiver may close or clean up the frame.
    pFrame->AddRef();
    // ToFirstHandler stops at the first object that marks the event processed, and does nothing if
    // it was processed already. ToAll reaches every object that takes it. After any handler kind,
    // the frame itself gets an event still unprocessed. The answer is true whenever both arguments
    // are given.
    switch (pEvent->m_nEventHandler)
    {
    case EGEventHandler_ToAll:
    case EGEventHandler_ToFirstHandler:
    {
        const bool blFirst = pEvent->m_nEventHandler == EGEventHandler_ToFirstHandler;
        if (blFirst && pEvent->IsProcessed())
            break;
        // Receivers may add, remove or delete objects, or let go of one.
        const CGHeldObjects objects(*pFrame);
        for (CGLevelObject* pObject : objects)
        {
            if (TakesEvent(pObject, pEvent))
                pObject->OnEvent(pEvent);
            else
                LogVerbose(
                    blFirst ? u"\t\tSendEventToFrame( <%s>, ToFirstHandler ) FAILED: Object <%s\\%s> is "
                              u"disabled..."
                            : u"\t\tSendEventToFrame( <%s>, ToAll ) FAILED: Object <%s\\%s> is disabled...",
                    pEvent->m_strEventName.GetText(), PathOf(pFrame).GetText(), pObject->GetName());
            if (blFirst && pEvent->IsProcessed())
                break;
        }
        break;
    }
    case EGEventHandler_ToLOID:
    {
        // The single LOID goes first, then each ID of the list.
        SendEventToFrameLOID(pFrame, pEvent, pEvent->m_strLOID.GetText());
        // A copy: a receiver may change the event's list.
        CGStringArray arrIDs;
        GELevel_AppendStrings(arrIDs, pEvent->m_arrStrLOIDS);
        for (const CGString* pID : arrIDs)
            SendEventToFrameLOID(pFrame, pEvent, pID->GetText());
        break;
    }
    case EGEventHandler_ToSystem:
        ExecSystemEvent(pFrame, pEvent);
        break;
    case EGEventHandler_ToFrame:
        pFrame->OnEvent(pEvent);
        break;
    default:
        break;
    }
    if (!pEvent->IsProcessed())
        pFrame->OnEvent(pEvent);
    pFrame->Release();
    return true;
}

bool CGLogicVM::SendEventToFrameLOID(CGLevelFrame* pFrame, CGEvent* pEvent, const WCHAR* pszObjectID)
{
    if (!pFrame || !pEvent || !pszObjectID)
        return false;
    // Held for the delivery only: a receiver may let go of it.
    const auto object = TGCallHold<CGLevelObject>::Adopt(pFrame->FindObjectByPath(pszObjectID));
    CGLevelObject* pObject = object.Get();
    if (!pObject)
    {
        LogVerbose(u"\t\tSendEventToFrameLOID( <%s> ) FAILED: Object <%s> not found in frame <%s>...",
                   pEvent->m_strEventName.GetText(), pszObjectID, PathOf(pFrame).GetText());
        return false;
    }
    if (TakesEvent(pObject, pEvent))
        pObject->OnEvent(pEvent);
    else if (IsVerboseLog())
    {
        IGLVCAPI* pParent = pObject->GetParent();
        LogVerbose(u"\t\tSendEventToFrameLOID( <%s>, ToLOID ) FAILED: Object <%s\\%s> is disabled...",
                   pEvent->m_strEventName.GetText(), PathOf(pParent).GetText(), pObject->GetName());
        if (pParent)
            pParent->Release();
    }
    // A found but disabled object still answers true; only a missing one answers false.
    return true;
}

bool CGLogicVM::SendEventToLetterObject(CGEvent* pEvent, CGLevelObject* pObject)
{
    if (!pEvent || !pObject)
        return false;
    // The LOID field is swapped for the bound object's name while it is delivered, so receivers
    // see the concrete object. The letter name is put back after, for the next run of the
    // predicate.
    CGString strLOID;
    const bool blVariable = pEvent->m_blLOIDVariable;
    if (blVariable)
    {
        strLOID = pEvent->m_strLOID;
        pEvent->m_strLOID.Assign(pObject->GetName());
    }
    bool blAnswer = true;
    // A system event runs against the active frame, which GetActiveFrame returns held.
    if (pEvent->m_nFrameAddr == EGEventFrameAddr_ToSystem)
    {
        CGLevelFrame* pActive = GetActiveFrame();
        blAnswer = ExecSystemEvent(pActive, pEvent);
        if (pActive)
            pActive->Release();
    }
    else
        pObject->OnEvent(pEvent);
    if (blVariable)
        pEvent->m_strLOID = strLOID;
    return blAnswer;
}

bool CGLogicVM::SendChanelDataEvent(CGEvent* pEvent)
{
    if (!pEvent || pEvent->GetEventID() != EGEventID_ChanelData)
        return false;
    CGLevel* pLevel = GetLevel();
    if (!pLevel)
        return false;
    // The cast rests on the ID check above.
    auto* pChanelEvent = static_cast<CGChanelDataEvent*>(pEvent);
    const bool blAnswer = pLevel->SendChanelDataToGUI(pChanelEvent->m_pChanelData,
                                                      GEGUI_TextOrNull(pChanelEvent->m_strChanelID));
    pLevel->Release();
    return blAnswer;
}

} // namespace GE20
