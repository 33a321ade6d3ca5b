#pragma once
// A control that a HUD control holds beside the window's tree (the map's two containers, the
// inventory's particle rect) may be held by others as well: a caller that took it through the property
// interface or as a child, another inventory given it. The holder that lets go of it clears it only when
// no one else holds it: a container and its children, or a control and its tool-tip balloon, hold each
// other, so a release alone would keep them alive for good. A control someone else still holds is left
// whole, no longer linked to this holder as its parent. A reference taken for a call (a walk's or a
// handler's keep-alive, TGCallHold) is no holder: the control is cleared under it all the same.

namespace GE20
{

class CGUIControl3;

// Lets go of the control in the field (null allowed): cleared first when nothing but this holder and the
// control's own parts hold it, unlinked from the holder otherwise; then released, the field null.
void GEGUI_LetGoOfControl(CGUIControl3& holder, CGUIControl3*& pField);

// The same for a field of a control class.
template <typename T> void GEGUI_LetGoOfControl(CGUIControl3& holder, T*& pField)
{
    CGUIControl3* pControl = pField;
    pField = nullptr;
    GEGUI_LetGoOfControl(holder, pControl);
}

} // namespace GE20
