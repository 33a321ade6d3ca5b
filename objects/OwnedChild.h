#pragma once
// The single child that some objects own in their records (a text box's icon, a counter's anchor):
// bound to the owner's frame with the owner as its parent while it is held.

namespace GE20
{

class CGLevelObject;

// Puts pChild (null allowed) in the slot in place of the old child: the new one is held (one
// reference), bound to the owner's frame and given the owner as parent; the old one is unlinked and
// released. Nothing when the child is already there.
void GELevel_SetOwnedChild(CGLevelObject& owner, CGLevelObject*& pSlot, CGLevelObject* pChild);
// Drops the child for good, as the owner is cleared or reads another: the child is unlinked and
// released, and cleared first only as GELevel_ClearsWithItsHolder says.
void GELevel_ClearOwnedChild(CGLevelObject& owner, CGLevelObject*& pSlot);
// Whether a holder that lets go of a child clears it first: only a child that has the holder as parent
// and holds objects of its own, which hold it as their parent in turn (released alone, it and they
// would keep each other for good: a counter anchored on a counter anchored on a counter, a group in a
// group). Any other child keeps its state: it may be held elsewhere.
bool GELevel_ClearsWithItsHolder(const CGLevelObject& holder, CGLevelObject& child);

} // namespace GE20
