/*
 * Sends a held snapshot of an event list through the logic VM, keeping the VM, the sender frame
 * and every event referenced until the walk ends.
 */
#include "level/EventListSend.h"

#include "core/RefCounter.h"
#include "level/LevelFrame.h"
#include "level/LevelObject.h"
#include "level/LogicVM.h"

namespace GE20
{

bool GELevel_SendEventList(CGLogicVM* pVM, const CGEventList& list, const SGEventListSend& how)
{
    if (!pVM)
        return false;
    // Held for the whole walk: the list, its owner and the sender may go while events are sent.
    CGEventList held;
    held.AppendAllRef(list);
    CGLevelFrame* pSender = GERef_Get(how.pSender);
    const CGString strCurrentObject(how.pCurrentObject ? how.pCurrentObject->GetName() : nullptr);
    pVM->AddRef();

    bool blAnswer = false;
    for (CGEvent* pEvent : held)
    {
        if (how.pCurrentObject && pEvent->m_nEventHandler == EGEventHandler_ToCurrentObject)
            pEvent->m_strLOID.Assign(strCurrentObject);
        if (how.nHandlerIndex)
            pEvent->m_nHandlerIndex = *how.nHandlerIndex;
        if (how.blFromActiveFrame)
        {
            // Asked again for each event, since a sent event may change the active frame; the
            // reference it comes with is released right after the send.
            CGLevelFrame* pActive = pVM->GetActiveFrame();
            // The send comes first so the OR never skips it: an earlier true answer still lets
            // every later event go out.
            blAnswer = pVM->SendEvent(pEvent, pActive) || blAnswer;
            if (pActive)
                pActive->Release();
        }
        else
            blAnswer = pVM->SendEvent(pEvent, pSender) || blAnswer;
    }

    pVM->Release();
    if (pSender)
        pSender->Release();
    return blAnswer;
}

} // namespace GE20
