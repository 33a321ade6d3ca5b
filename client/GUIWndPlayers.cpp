#include "client/GUIWndPlayers.h"

#include <string_view>

#include "client/GUIWndEnterName.h"
#include "client/MainLogic.h"
#include "client/MessageLoops.h"
#include "client/UserProfile.h"
#include "gui/GUIManager3.h"
#include "gui/GUIStrList3.h"

using namespace GE20;

namespace
{

void Warn(const WCHAR* pszTextKey)
{
    if (g_pMainLogic)
        g_pMainLogic->ShowMessageBox(pszTextKey, u"MsgBoxCap_warning", GWR_OK, GAME_DIALOG_FLAGS);
}

// The profile becomes the current one; the one it replaces is saved first, so that the play time and
// the hint timer counted since its last save go with it.
void MakeCurrent(CUserProfile* pProfile)
{
    if (!g_pMainLogic)
    {
        delete pProfile;
        return;
    }
    if (CUserProfile* pOld = g_pMainLogic->m_pProfile; pOld && pOld != pProfile)
        pOld->Save(nullptr);
    g_pMainLogic->SetCurrentProfile(pProfile);
}

// Whether the name is the current player's.
bool IsCurrentPlayer(const WCHAR* pszName)
{
    const CUserProfile* pCurrent = g_pMainLogic ? g_pMainLogic->m_pProfile : nullptr;
    return pCurrent && pszName && std::u16string_view(pCurrent->m_strName.GetText()) == pszName;
}

// "btn_ok": the player of the selected row becomes the current one. No row, or the current player's
// own row, changes nothing: the current profile stays as it is in memory, with what it holds unsaved.
void ChooseSelected(const WCHAR* pszSelected)
{
    if (!pszSelected || !*pszSelected || IsCurrentPlayer(pszSelected))
        return;
    MakeCurrent(CUserProfile::LoadByName(pszSelected));
}

// Only blanks and tabs, or nothing at all.
bool IsBlankName(const CGString& strName)
{
    for (const WCHAR* p = strName.GetText(); *p; ++p)
        if (*p != u' ' && *p != u'\t')
            return false;
    return true;
}

} // namespace

int CGUIWndPlayers::Run(CGUIManager3* pManager)
{
    if (!CreateGameWnd(pManager, WND_FILE, *this, GAME_DIALOG_FLAGS))
        return 0;
    m_blClosing = false;
    FillList();
    if (CGUIStrList3* pList = GetList())
    {
        if (g_pMainLogic && g_pMainLogic->m_pProfile)
            pList->SelectString(g_pMainLogic->m_pProfile->m_strName.GetText());
        pList->Release();
    }
    if (CUserProfile::GetListCount() == 0)
    {
        m_pCtrl->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
        EnterNewName();
    }
    int nLoop = 0;
    if (!m_blClosing)
    {
        // A first start whose name entry was cancelled goes on in this window: it is shown, so that
        // the player sees what takes the input.
        m_pCtrl->ModifyGUICtrlFlags(EGUICtrlFlags_Visible, 0);
        ShowScale();
        m_nModalLoop = 1;
        nLoop = RunModalLoop(this);
    }
    Close();
    return nLoop;
}

CGUIStrList3* CGUIWndPlayers::GetList() const
{
    return FindChildOfClass<CGUIStrList3>(m_pCtrl, u"strlist_players", EGUIClassID_StrList);
}

void CGUIWndPlayers::FillList()
{
    CGUIStrList3* pList = GetList();
    if (!pList)
    {
        CUserProfile::RefreshList();
        return;
    }
    const int nSelected = pList->GetSelected();
    pList->ClearStrings();
    const int nCount = CUserProfile::RefreshList();
    for (int i = 0; i < nCount; ++i)
        pList->AddString(CUserProfile::GetListItem(i)->m_strName.GetText());
    pList->SetSelected(nSelected);
    pList->Release();
}

int CGUIWndPlayers::OnGUIMessage(const CGUIMessage3* pMsg)
{
    if (pMsg->m_nMsgID == c_nGUIMsg3_KeyEsc)
    {
        if (!m_blClosing)
            HideAndClose();
        return 1;
    }
    if (pMsg->m_nMsgID != c_nGUIMsg3_Command || m_blClosing)
        return 0;
    if (IsCommand(pMsg, u"cmd_exit"))
    {
        m_blClosing = true;
        EndModal(*this);
    }
    else if (IsCommand(pMsg, u"btn_ok"))
    {
        if (CGUIStrList3* pList = GetList())
        {
            ChooseSelected(pList->GetSelectedString());
            pList->Release();
        }
        HideAndClose();
    }
    else if (IsCommand(pMsg, u"btn_del"))
        DeleteSelected();
    else if (IsCommand(pMsg, u"btn_new"))
    {
        CGUIStrList3* pList = GetList();
        const bool blRoom = pList && pList->CanAddString();
        if (pList)
            pList->Release();
        if (blRoom)
            EnterNewName();
        else
            Warn(u"TooManyUsers");
    }
    else
        return 0;
    return 1;
}

void CGUIWndPlayers::EnterNewName()
{
    if (!g_pMainLogic)
        return;
    CGUIWndEnterName entry;
    entry.Run(g_pMainLogic->m_pGUIManager);
    if (entry.m_nResult != GWR_Yes)
        return;
    if (IsBlankName(entry.m_strName))
        Warn(u"UserNotCreated");
    else
    {
        entry.m_strName.Trim();
        if (CUserProfile* pProfile = CUserProfile::Create(entry.m_strName.GetText()))
        {
            // Told once, as the player is made: nothing of the player is kept while the file is unwritten.
            const bool blInMemoryOnly = pProfile->IsInMemoryOnly();
            MakeCurrent(pProfile);
            if (blInMemoryOnly)
                Warn(u"UserNotSaved");
            PostMessage(u"cmd_exit", c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
        }
        else
            Warn(u"UserNotCreated");
    }
    // A player living in memory only is listed too.
    if (CUserProfile::RefreshList() == 0)
    {
        g_pMainLogic->SetCurrentProfile(nullptr);
        PostMessage(u"cmd_exit", c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
    }
}

void CGUIWndPlayers::DeleteSelected()
{
    CGUIStrList3* pList = GetList();
    if (!pList)
        return;
    CGString strName;
    strName.Assign(pList->GetSelectedString());
    pList->Release();
    if (strName.IsEmpty() || !g_pMainLogic)
        return;
    CGString strQuestion;
    strQuestion.Assign(m_pCtrl->GetLocString(u"DelUserConfirmation"));
    strQuestion.Append(u" \"");
    strQuestion.Append(strName);
    strQuestion.Append(u"\"?");
    if (g_pMainLogic->ShowMessageBox(strQuestion.GetText(), u"MsgBoxCap_delete", GWR_Yes | GWR_No,
                                     GAME_DIALOG_FLAGS) != GWR_Yes)
        return;
    // The profile deleted may be the current one: it stops being current without being saved, or its
    // next save would write the deleted file back.
    const bool blWasCurrent = IsCurrentPlayer(strName.GetText());
    if (!CUserProfile::Delete(strName.GetText()))
    {
        Warn(u"CantDelUser");
        return;
    }
    if (blWasCurrent)
        g_pMainLogic->SetCurrentProfile(nullptr);
    FillList();
}

void CGUIWndPlayers::HideAndClose()
{
    HideScale(true);
    m_blClosing = true;
}
