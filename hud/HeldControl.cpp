#include "hud/HeldControl.h"

#include "gui/GUIBalonMsg3.h"
#include "gui/GUIControl3.h"

namespace GE20
{

namespace
{

// Whether the part holds the control as its parent (one reference on the control).
bool LinksBack(CGUIControl3* pPart, const CGUIControl3& control)
{
    if (!pPart)
        return false;
    CGUIControl3* pParent = pPart->GetParent();
    if (pParent)
        pParent->Release();
    return pParent == &control;
}

// The references that the control's own parts hold on it: its children and its tool-tip balloon.
int BackLinks(CGUIControl3& control)
{
    int nLinks = LinksBack(control.GetToolTipBalon(), control) ? 1 : 0;
    const int nChildren = control.GetChildCount();
    for (int i = 0; i < nChildren; ++i)
    {
        CGUIControl3* pChild = control.GetChild(i);
        if (LinksBack(pChild, control))
            ++nLinks;
        if (pChild)
            pChild->Release();
    }
    return nLinks;
}

} // namespace

void GEGUI_LetGoOfControl(CGUIControl3& holder, CGUIControl3*& pField)
{
    CGUIControl3* pControl = pField;
    if (!pControl)
        return;
    if (pControl->GetHolderCount() - BackLinks(*pControl) <= 1)
        pControl->Clear();
    else if (LinksBack(pControl, holder))
        CGUIControl3::SetParent(pControl, nullptr);
    GERef_Reset(pField);
}

} // namespace GE20
