#pragma once
// CGEventList: a list of events in sending order, one reference held on each (grow step 8), as event
// arrays, the events that start flights, channel data and level objects keep them. Its two record
// forms:
//
//   GEEventList_Save / GEEventList_Load: int32 count, then that many event records (event arrays,
//   events, channel data);
//   GEEventList_SaveWithPresence / GEEventList_LoadWithPresence: int32 count, then per element an
//   int32 presence word, non-zero when an event record follows (level objects).
//
// The readers append to the list. They fail, with a log line, when the count cannot fit in what
// remains of the file or an element does not load whole (GELevel_ReadNestedEvent): the events read
// before it stay in the list.

#include "core/GArray.h"
#include "core/GFile.h"
#include "level/Event.h"

namespace GE20
{

using CGEventList = TGRefArray<CGEvent>;

// False for a closed file.
bool GEEventList_Save(CGFile& file, const CGEventList& list);
bool GEEventList_Load(CGFile& file, CGEventList& list);
bool GEEventList_SaveWithPresence(CGFile& file, const CGEventList& list);
bool GEEventList_LoadWithPresence(CGFile& file, CGEventList& list);

// Appends a clone of every event the source holds when the call begins, in order (a list may be given
// its own events: each is cloned once).
void GEEventList_AppendClones(CGEventList& dst, const CGEventList& src);
// Releases every event of the destination, then appends a clone of every event of the source in order. A
// list given itself stays as it is.
void GEEventList_AssignClones(CGEventList& dst, const CGEventList& src);

} // namespace GE20
