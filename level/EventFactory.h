#pragma once
// The event factory: the table of the twenty-two event kinds (event id, kind name, class id and
// constructor), creation by event id, and the readers of event records.

#include "core/GFile.h"
#include "level/Event.h"

namespace GE20
{

class CGLogicEvent;

// 22.
int GELevel_GetEventTypeCount();
// The kind name of an event id ("CmdEvent", "LogicVarEvent", ...); null outside 0..21.
LPCWSTR GELevel_GetEventTypeName(int nEventID);
// The property class id of a kind (0x419..0x42D); 0 outside 0..21.
int GELevel_GetEventClassID(int nEventID);
// A new event of the kind in its constructed state, with one reference for the caller; null outside
// 0..21.
CGEvent* GELevel_CreateEvent(int nEventID);

// Reads an event record: the int32 event id, then the kind reads the rest (LoadBinary). The event is
// answered whatever LoadBinary answers. Null for a closed file or an id that names no kind (the
// stream is then left after the id).
CGEvent* GELevel_ReadEvent(CGFile& file);
// Reads an event record that lies inside a list or another record. Records carry no length, so the
// bytes after a record that does not load whole cannot be placed: an unknown id, a record whose
// LoadBinary fails (a corrupt count, a nested list that fails) and records nested more deeply than
// CGLevelRecordNesting allows give null, with a log line, and the reader of the enclosing record
// fails in turn.
CGEvent* GELevel_ReadNestedEvent(CGFile& file);

// A new logic event that has copied the event (its base fields, and the four flag masks when it is a
// logic or appear event); null for a null event. The logic VM delivers such a copy ahead of an appear
// event.
CGLogicEvent* GELevel_CreateLogicEventFrom(CGEvent* pEvent);

} // namespace GE20
