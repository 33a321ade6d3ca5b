#pragma once
// Sending the events of a list through the logic VM: the one walk that event arrays, level objects,
// flights, channel data from the GUI and the change of the active frame share.
//
// The walk holds what it walks: the list as it stood when the walk began, every event of it held, and
// the sender frame. An event may free the list or its owner (an object whose events replace it is
// cleared with its event arrays) or change the list; the walk reads none of that and sends the rest.
// An event's processed mark stays as its receivers leave it: sending a list again does not clear it,
// so a "To First Handler" event that an object took once reaches nobody afterwards.

#include <optional>

#include "level/EventList.h"

namespace GE20
{

class CGLevelFrame;
class CGLevelObject;
class CGLogicVM;

// How the events of a list are sent: from a sender frame, the rest as the sender needs it.
struct SGEventListSend
{
    explicit SGEventListSend(CGLevelFrame* pFrom) : pSender(pFrom) {}

    // The frame every event is sent from; may be null (see CGLogicVM::SendEvent).
    CGLevelFrame* pSender;
    // Each event is sent from the VM's active frame of that moment instead of pSender.
    bool blFromActiveFrame = false;
    // When given, "To Current Object" events are addressed to this object first, by its name as the
    // walk began.
    CGLevelObject* pCurrentObject = nullptr;
    // When given, every event gets this system-handler index first.
    std::optional<int> nHandlerIndex;
};

// Sends each event of the list in order through CGLogicVM::SendEvent; the OR of its answers. False
// without VM (nothing is sent).
bool GELevel_SendEventList(CGLogicVM* pVM, const CGEventList& list, const SGEventListSend& how);

} // namespace GE20
