#pragma once
// CGUIMessageQueue: the messages posted to one control, in arrival order, until its updates deliver
// them one at a time.

#include "core/GArray.h"
#include "gui/GUIMessage.h"

namespace GE20
{

class CGUIMessageQueue
{
public:
    static constexpr int GROW_BY = 8;

    CGUIMessageQueue() : m_arrMessages(GROW_BY) {}
    CGUIMessageQueue(const CGUIMessageQueue&) = delete;
    CGUIMessageQueue& operator=(const CGUIMessageQueue&) = delete;

    // A new record of the five fields at the end (null texts are empty ones); false when memory runs
    // out.
    bool Append(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID, const WCHAR* pszUserCmdID, int nFlags);
    // Takes the oldest message out: it is moved into the queue's scratch record, which is answered and
    // stays valid until the next Take. Null when the queue is empty.
    CGUIMessage3* Take();
    // Frees every queued message; the storage is kept.
    void Clear();
    // Frees every queued message and the storage.
    void Destroy() { m_arrMessages.DeleteAndFree(); }

    int GetCount() const { return m_arrMessages.GetCount(); }
    // Queued message i (0 the oldest), or null.
    const CGUIMessage3* GetAt(int nIndex) const { return m_arrMessages.GetAt(nIndex); }

private:
    TGOwnArray<CGUIMessage3> m_arrMessages;
    CGUIMessage3 m_Scratch;
};

} // namespace GE20
