/*
 * Helpers for window handlers: compare a message's control id with a given id, and set or clear a
 * child's state flag.
 */
#include "client/WindowCommands.h"

#include <string_view>

using namespace GE20;

bool IsMessageFrom(const CGUIMessage3& msg, const WCHAR* pszID)
{
    // A null or empty id answers false before the message's id is read; otherwise the ids are
    // compared code unit by code unit.
    return pszID && *pszID && std::u16string_view(msg.m_strCtrlID.GetText()) == pszID;
}

void SetChildStateFlag(CGUIControl3& wnd, const WCHAR* pszID, DWORD dwFlag, bool blOn)
{
    wnd.ModifyChildStateFlags(pszID, blOn ? dwFlag : 0, blOn ? 0 : dwFlag);
}
