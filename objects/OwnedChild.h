#pragma once
// The single child that some objects own in their records (a text box's icon, a counter's anchor):
// bound to the owner's frame with the owner as its parent while it is held. And the rule by which any
// holder of children (these, a container, a path) lets go of one.

namespace GE20
{

class CGLevelObject;

// Puts pChild (null allowed) in the slot in place of the old child: the new one is held (one
// reference), bound to the owner's frame and given the owner as parent; the old one is let go of
// (GELevel_LetGoOfChild), loses its parent and frame links and is released. Nothing when the child is
// already there.
void GELevel_SetOwnedChild(CGLevelObject& owner, CGLevelObject*& pSlot, CGLevelObject* pChild);
// Drops the child for good, as the owner is cleared or reads another: let go of and released; its
// links stay for another holder that still shows it.
void GELevel_ClearOwnedChild(CGLevelObject*& pSlot);
// Whether a holder that lets go of a child clears it first: only a child that holds objects of its own,
// which hold it as their parent in turn (released alone, it and they would keep each other for good: a
// counter anchored on a counter anchored on a counter, a group in a group), and that nothing but this
// holder and those objects holds. A child held elsewhere as well (a group that a frame shows and a
// counter anchors, say) keeps its state and its objects for the other holder. A reference taken for a
// call (a walk's hold, TGCallHold) is no holder.
bool GELevel_ClearsWithItsHolder(CGLevelObject& child);
// Lets go of a child before the holder releases it: cleared as GELevel_ClearsWithItsHolder says, and
// otherwise left as it is.
void GELevel_LetGoOfChild(CGLevelObject& child);

} // namespace GE20
