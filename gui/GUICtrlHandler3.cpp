/*
 * Keeps the link between a handler and one control. Attach first detaches, then makes this the
 * control's handler and takes a reference on the control; Detach undoes both. The base callbacks
 * do nothing, and OnGUIMessage answers 0, which leaves every message for the control to pass on.
 */
#include "gui/GUICtrlHandler3.h"

#include "core/RefCounter.h"
#include "gui/GUIControl3.h"

namespace GE20
{

CGUICtrlHandler3::~CGUICtrlHandler3()
{
    // Called by its qualified name, because only the base part of the object remains in the
    // destructor.
    CGUICtrlHandler3::Detach();
}

void CGUICtrlHandler3::Close()
{
    Detach();
}

bool CGUICtrlHandler3::Attach(CGUIControl3* pControl)
{
    // Detaching first clears the handler link of any control attached before.
    Detach();
    if (!pControl)
        return false;
    pControl->SetHandler(this);
    GERef_Set(m_pCtrl, pControl);
    return true;
}

void CGUICtrlHandler3::Detach()
{
    if (!m_pCtrl)
        return;
    // A control cleared since the attach may have taken another handler: that link stays.
    if (m_pCtrl->GetHandler() == this)
        m_pCtrl->SetHandler(nullptr);
    GERef_Reset(m_pCtrl);
}

int CGUICtrlHandler3::PostMessage(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID,
                                  const WCHAR* pszUserCmdID, int nFlags)
{
    return m_pCtrl ? m_pCtrl->PostMessage(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags) : 0;
}

int CGUICtrlHandler3::OnGUIMessage(const CGUIMessage3*)
{
    return 0;
}

int CGUICtrlHandler3::OnUpdate(float)
{
    return 0;
}

void CGUICtrlHandler3::OnRecreateResources(CGERenderer*, int) {}

void CGUICtrlHandler3::OnFreeResources(CGERenderer*, int) {}

void CGUICtrlHandler3::ReservedSlot1() {}

void CGUICtrlHandler3::ReservedSlot2() {}

void CGUICtrlHandler3::OnAnimEnd(int) {}

} // namespace GE20
