// CGUIControl3: sending, posting and queueing messages, and the system commands every control obeys.

#include "gui/GUIControl3.h"

#include "gui/GUICtrlHandler3.h"
#include "gui/GUIManager3.h"
#include "gui/GUIMessage.h"
#include "gui/GUIMessageQueue.h"

namespace GE20
{

// Applies the system commands a control obeys by itself, but only for a command message addressed
// to this control (CompareID gives 0). True means the message is used up: Show, Hide and
// InvertShowHide change only the Visible bit of m_nGUICtrlFlags. RecalcLayout lays the control out
// again but answers false, so the caller still delivers the message. Other command ids and other
// messages answer false and change nothing.
bool CGUIControl3::HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR*, int)
{
    if (nMsgID != c_nGUIMsg3_Command || CompareID(pszCtrlID) != 0)
        return false;
    switch (nSysCmdID)
    {
    case EGUISysCmd3_Show:
        m_nGUICtrlFlags |= EGUICtrlFlags_Visible;
        return true;
    case EGUISysCmd3_Hide:
        m_nGUICtrlFlags &= ~static_cast<DWORD>(EGUICtrlFlags_Visible);
        return true;
    case EGUISysCmd3_RecalcLayout:
        RecalcLayout();
        return false; // the message goes on
    case EGUISysCmd3_InvertShowHide:
        m_nGUICtrlFlags ^= EGUICtrlFlags_Visible;
        return true;
    default:
        return false;
    }
}

int CGUIControl3::SendMessage(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                              int nFlags)
{
    // Keeps this control alive to the end of the call, because a handler or the parent chain may
    // drop the last outside reference while the message is delivered.
    const CGUIKeepAlive keepAlive(this);
    if (HandleSysCommand(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags))
        return 1;
    // Without a handler the message climbs to the parent by SendMessage. A control with no parent
    // hands it to the manager's router, and the reference that GetManager added is released after
    // the routing.
    if (!m_pHandler)
    {
        if (m_pParent)
            return m_pParent->SendMessage(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
        CGUIManager3* pManager = GetManager();
        if (!pManager)
            return 0;
        const bool blRouted =
            CGUIManager3::RouteMessage(pszCtrlID, pManager, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
        pManager->Release();
        return blRouted ? 1 : 0;
    }
    // With the Bypass handler flag the handler is not called here. The message takes the
    // PostMessage path instead, which queues it when this control has a queue.
    if (m_nHandlerFlags & EGUIHandlerFlags_Bypass)
        return PostMessage(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);

    // Each delivery has a record of its own: a handler that sends while it handles one keeps its own.
    CGUIMessage3 msg;
    msg.Set(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
    // A handler answer other than 1 lets the parent see the message as well. Once a handler
    // exists, the answer is 1 either way.
    if (m_pHandler->OnGUIMessage(&msg) != 1 && m_pParent)
        m_pParent->SendMessage(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
    return 1;
}

int CGUIControl3::PostMessage(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                              int nFlags)
{
    const CGUIKeepAlive keepAlive(this);
    if (HandleSysCommand(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags))
        return 1;
    // A control with a queue stores the message and answers at once; its handler sees the message
    // only when DeliverQueuedMessage takes it. The answer is whether the append succeeded.
    if (m_pMsgQueue)
        return m_pMsgQueue->Append(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags) ? 1 : 0;
    if (m_pHandler && !(m_nHandlerFlags & EGUIHandlerFlags_Bypass))
    {
        CGUIMessage3 msg;
        msg.Set(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
        if (m_pHandler->OnGUIMessage(&msg) == 1)
            return 1;
    }
    return PostToParent(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
}

int CGUIControl3::PostToParent(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                               int nFlags)
{
    // The same climb as in SendMessage, but by PostMessage, so a queue higher up stores the
    // message. A root control goes to the manager's router and releases the reference that
    // GetManager added.
    if (m_pParent)
        return m_pParent->PostMessage(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
    CGUIManager3* pManager = GetManager();
    if (!pManager)
        return 0;
    const bool blRouted =
        CGUIManager3::RouteMessage(pszCtrlID, pManager, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
    pManager->Release();
    return blRouted ? 1 : 0;
}

void CGUIControl3::DeliverQueuedMessage()
{
    const CGUIMessage3* pQueued = PopMessage();
    if (!pQueued)
        return;
    // A copy: the queue's record is overwritten by the next take, which a handler may cause.
    CGUIMessage3 msg;
    msg.Assign(*pQueued);
    // A message the handler does not take goes on to the parent, not back through this control's
    // PostMessage, which would put it in the queue again.
    if (m_pHandler && m_pHandler->OnGUIMessage(&msg) == 1)
        return;
    PostToParent(GEGUI_TextOrNull(msg.m_strCtrlID), msg.m_nMsgID, msg.m_nSysCmdID,
                 GEGUI_TextOrNull(msg.m_strUserCmdID), msg.m_nFlags);
}

CGUIMessage3* CGUIControl3::PopMessage()
{
    return m_pMsgQueue ? m_pMsgQueue->Take() : nullptr;
}

void CGUIControl3::ClearMessageQueue()
{
    if (m_pMsgQueue)
        m_pMsgQueue->Clear();
}

bool CGUIControl3::CreateMessageQueue()
{
    // WantTU is set even when a queue already exists. The answer is whether a queue is there
    // afterwards.
    m_nGUICtrlFlags |= EGUICtrlFlags_WantTU;
    if (!m_pMsgQueue)
        m_pMsgQueue = new CGUIMessageQueue;
    return m_pMsgQueue != nullptr;
}

void CGUIControl3::DestroyMessageQueue()
{
    // Any messages still in the queue are deleted with it.
    delete m_pMsgQueue;
    m_pMsgQueue = nullptr;
}

} // namespace GE20
