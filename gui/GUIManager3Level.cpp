// CGUIManager3: channel data between the GUI and the level, and the manager's side of the level
// attached to it: its tick, its two layers and the input no window consumed.

#include "gui/GUIControl3.h"
#include "gui/GUIManager3.h"
#include "gui/GUIMessageArray.h"
#include "level/GUIMsgChanelData.h"
#include "level/Level.h"
#include "level/LogicVM.h"

namespace GE20
{

bool CGUIManager3::HandleChanelData(CGChanelData* pData, int nFlag)
{
    if (!pData || nFlag != 0)
        return false;
    if (pData->m_nHdl == EGChanelHdl_ToObject)
    {
        // The address is taken as written: an empty path or object is a text like any other, which
        // names only a control whose id is empty, and not a part of the address left out.
        CGUIControl3* pControl = FindControl(pData->m_strAddrPath.GetText(), pData->m_strAddrObj.GetText());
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

bool CGUIManager3::SendChanelDataToLevel(CGChanelData* pData, const WCHAR* pszChanelID)
{
    return m_pLevel && m_pLevel->OnChanelData(pszChanelID, pData);
}

void CGUIManager3::SetLevel(CGLevel* pLevel)
{
    ReleaseLevel();
    if (!pLevel)
        return;
    m_pLevel = GERef_Get(pLevel);
    pLevel->SetGUIManager(this);
}

bool CGUIManager3::HasLevel() const
{
    return m_pLevel != nullptr;
}

void CGUIManager3::ReleaseLevel()
{
    GERef_Reset(m_pLevel);
}

void CGUIManager3::UpdateLevel(float fDt)
{
    // Held: the game may drop the level from inside its tick.
    CGLevel* pLevel = GERef_Get(m_pLevel);
    pLevel->Update(fDt);
    pLevel->Release();
}

void CGUIManager3::RenderLevel()
{
    m_pLevel->Render(m_pRenderer);
}

void CGUIManager3::RenderLevelTopLayer()
{
    m_pLevel->RenderTopLayer(m_pRenderer);
}

bool CGUIManager3::LevelMouse(ELevelMouse nInput, float x, float y, DWORD dwKeys)
{
    CGLevel* pLevel = GERef_Get(m_pLevel);
    bool blAnswer = false;
    switch (nInput)
    {
    case ELevelMouse::Move:
        blAnswer = pLevel->OnMouseMove(x, y, dwKeys);
        break;
    case ELevelMouse::LButtonDown:
        blAnswer = pLevel->OnMouseLBtnDown(x, y, dwKeys);
        break;
    case ELevelMouse::LButtonUp:
        blAnswer = pLevel->OnMouseLBtnUp(x, y, dwKeys);
        break;
    case ELevelMouse::RButtonDown:
        blAnswer = pLevel->OnMouseRBtnDown(x, y, dwKeys);
        break;
    case ELevelMouse::RButtonUp:
        blAnswer = pLevel->OnMouseRBtnUp(x, y, dwKeys);
        break;
    }
    pLevel->Release();
    return blAnswer;
}

void CGUIManager3::LevelFollowMouse(float x, float y)
{
    if (CGLogicVM* pVM = m_pLevel->GetLogicVM())
    {
        pVM->SetMousePos(x, y);
        pVM->Release();
    }
}

bool CGUIManager3::LevelSetCursor(float x, float y, DWORD dwKeys)
{
    return m_pLevel->OnSetCursor(x, y, dwKeys);
}

} // namespace GE20
