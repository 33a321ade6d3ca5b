/*
 * Holds the messages queued for a control as heap records. Append creates one record, and Take
 * hands the oldest back through the scratch record before deleting it. Clear deletes each record
 * itself and then empties the array.
 */
#include "gui/GUIMessageQueue.h"

#include <new>
#include <utility>

namespace GE20
{

bool CGUIMessageQueue::Append(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID,
                              int nFlags)
{
    auto* pMsg = new (std::nothrow) CGUIMessage3;
    if (!pMsg)
        return false;
    pMsg->Set(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
    if (m_arrMessages.Append(pMsg))
        return true;
    // The array did not take the record, so freeing it is still up to this method.
    delete pMsg;
    return false;
}

CGUIMessage3* CGUIMessageQueue::Take()
{
    CGUIMessage3* pOldest = m_arrMessages.GetAt(0);
    if (!pOldest)
        return nullptr;
    m_Scratch.m_nMsgID = pOldest->m_nMsgID;
    m_Scratch.m_nSysCmdID = pOldest->m_nSysCmdID;
    m_Scratch.m_nFlags = pOldest->m_nFlags;
    m_Scratch.m_strCtrlID = std::move(pOldest->m_strCtrlID);
    m_Scratch.m_strUserCmdID = std::move(pOldest->m_strUserCmdID);
    m_arrMessages.DeleteAt(0);
    return &m_Scratch;
}

void CGUIMessageQueue::Clear()
{
    for (CGUIMessage3* pMsg : m_arrMessages)
        delete pMsg;
    m_arrMessages.ClearNoRelease();
}

} // namespace GE20
