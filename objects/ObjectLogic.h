#pragma once
// What scene objects ask of the logic behind their frame: the logic VM that their events travel
// through, and the logic variables they announce (ListOutputVariables) and set when something happens
// to them (a frame marker passed, a particle system that died).

#include "core/GString.h"
#include "level/EventList.h"

namespace GE20
{

class CGLevelObject;
class IGLVCAPI;

// Whether the object's frame offers a logic VM to send events through.
bool GEObj_HasLogicVM(CGLevelObject& object);
// Sends the event, as it stands, through the logic VM of the object's frame, with pSenderFrame (may
// be null) as the sender. False when there is no VM (nothing is sent).
bool GEObj_SendEvent(CGLevelObject& object, CGEvent* pEvent, IGLVCAPI* pSenderFrame);
// Sends every event of the list in order with the object's frame as the sender; the events may free
// the object and its list (GELevel_SendEventList). False when there is no VM (nothing is sent).
bool GEObj_SendEventList(CGLevelObject& object, const CGEventList& list);
// Sets the logic variable of that name in the object's frame to true; nothing without a frame or when
// the frame holds no such variable.
void GEObj_SetFrameVariable(CGLevelObject& object, const CGString& strName);
// "<object name>.<suffix>", the name of a variable an object sets about itself.
CGString GEObj_MakeVariableName(CGLevelObject& object, LPCWSTR pszSuffix);

} // namespace GE20
