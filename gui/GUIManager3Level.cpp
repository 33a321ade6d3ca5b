// CGUIManager3: channel data between the GUI and the level, and the manager's side of the level, which
// has no level to reach now (GUIManager3.h, SetLevel).

#include "gui/GUIControl3.h"
#include "gui/GUIManager3.h"
#include "gui/GUIMessageArray.h"
#include "level/GUIMsgChanelData.h"

namespace GE20
{

bool CGUIManager3::HandleChanelData(CGChanelData* pData, int nFlag)
{
    if (!pData || nFlag != 0)
        return false;
    if (pData->m_nHdl == EGChanelHdl_ToObject)
    {
        CGUIControl3* pControl =
            FindControl(GEGUI_TextOrNull(pData->m_strAddrPath), GEGUI_TextOrNull(pData->m_strAddrObj));
        if (pControl)
        {
            if (pData->m_nMethod == EGChanelMethod_Send)
                pControl->OnChanelCmd(pData);
            pControl->Release();
        }
        return true;
    }
    if (pData->m_nHdl == EGChanelHdl_ToSystem && pData->GetKind() == EGChanelKind_GUIMessage)
    {
        CGUIMessageArray* pMessages = static_cast<CGGUIMsgChanelData*>(pData)->m_parrGUIMsg;
        if (!pMessages)
            return false;
        // The array and each message are held while they are routed: a handler may drop the data.
        pMessages->AddRef();
        for (int i = 0; i < pMessages->GetCount(); ++i)
        {
            CGUIMessage3CPI* pItem = pMessages->m_arrMessages.GetItemAddRef(i);
            if (!pItem)
                continue;
            const CGUIMessage3& msg = pItem->m_Msg;
            RouteMessage(msg.m_strCtrlID.GetText(), this, msg.m_nMsgID, msg.m_nSysCmdID,
                         msg.m_strUserCmdID.GetText(), msg.m_nFlags);
            pItem->Release();
        }
        pMessages->Release();
    }
    return false;
}

bool CGUIManager3::SendChanelDataToLevel(CGChanelData*, const WCHAR*)
{
    return false;
}

void CGUIManager3::SetLevel(CGLevel*) {}

bool CGUIManager3::HasLevel() const
{
    return false;
}

void CGUIManager3::ReleaseLevel() {}

void CGUIManager3::UpdateLevel(float) {}

void CGUIManager3::RenderLevel() {}

void CGUIManager3::RenderLevelTopLayer() {}

bool CGUIManager3::LevelMouse(ELevelMouse, float, float, DWORD)
{
    return false;
}

void CGUIManager3::LevelFollowMouse(float, float) {}

bool CGUIManager3::LevelSetCursor(float, float, DWORD)
{
    return false;
}

} // namespace GE20
