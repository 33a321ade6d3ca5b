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
// Drops the child for good, as the owner is cleared or reads another: child and owner reference each
// other, so a child that has the owner as parent is cleared first, which also drops the links of its
// own children to it (a counter anchored on a counter anchored on a counter).
void GELevel_ClearOwnedChild(CGLevelObject& owner, CGLevelObject*& pSlot);

} // namespace GE20
