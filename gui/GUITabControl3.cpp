#include "gui/GUITabControl3.h"

#include "core/GFile.h"
#include "core/GRecord.h"
#include "core/GRecordStream.h"
#include "gui/GUIButton3.h"
#include "gui/GUIMessage.h"
#include "gui/GUITabControlDataBlock.h"
#include "level/CmdStringChanelData.h"

namespace GE20
{

namespace
{

bool IsSheet(CGUIControl3* pChild)
{
    return (pChild->GetGUICtrlFlags() & EGUICtrlFlags_Group) != 0;
}

bool IsTabButton(CGUIControl3* pChild)
{
    return pChild->m_nCLSID == EGUIClassID_Button && !IsSheet(pChild);
}

// The sheet a tab button switches to.
const CGString& SheetOf(CGUIControl3* pTabButton)
{
    return static_cast<CGUIButton3*>(pTabButton)->m_strUserCmdID;
}

} // namespace

const WCHAR CGUITabControl3::HELP_TEXT[] =
    u"Контейнерный контрол с вкладками. Для работы загружаем вкладки и кнопки для их переключения. У вкладок "
    u"ставим в TRUE свойство GUICtrlFlags->Group. Реагирует на CmdString ChanelData: Command String - имя "
    u"активной вкладки, Command String2 : {blink} - мигание , {set_active_tab} - установка активной вкладки, "
    u"{default} либо ничего не указываем - переключение на временную вкладку";

CGUITabControl3::CGUITabControl3()
{
    m_nCLSID = EGUIClassID_TabControl;
    m_strID.Assign(u"tabctrl_");
    m_nGUICtrlFlags |= EGUICtrlFlags_WantUI;
}

CGUITabControl3::~CGUITabControl3()
{
    CGUIContainer3::Clear();
}

// ---- Sheets ----

void CGUITabControl3::ApplySheet(const WCHAR* pszName)
{
    // A copy: showing a sheet may run handlers that change the name given.
    const CGString strName(pszName);
    const bool blNamed = !strName.IsEmpty();
    // By index, each child held: a sheet's handler may change the list meanwhile.
    for (int i = 0; i < GetChildCount(); ++i)
    {
        CGUIControl3* pChild = GetChild(i);
        if (!pChild)
            continue;
        if (IsSheet(pChild))
        {
            const bool blShown = blNamed && GEParams_NameEquals(pChild->GetID(), strName.GetText());
            pChild->SendMessage(nullptr, c_nGUIMsg3_Command, blShown ? EGUISysCmd3_Show : EGUISysCmd3_Hide,
                                nullptr, 0);
        }
        else if (blNamed && IsTabButton(pChild))
        {
            const CGString& strSheet = SheetOf(pChild);
            if (strSheet.IsEmpty() || !GEParams_NameEquals(strSheet.GetText(), strName.GetText()))
                pChild->SetCtrlStateFlags(EGUICtrlStateFlags_Normal);
            else if (m_blDisableActiveBtn)
                pChild->SetCtrlStateFlags(EGUICtrlStateFlags_Disabled);
        }
        pChild->Release();
    }
}

void CGUITabControl3::SetActiveSheet(const WCHAR* pszName)
{
    const CGString strName(pszName); // the name may be the active name itself
    if (pszName && !GEParams_NameEquals(m_strActiveSheetName.GetText(), strName.GetText()))
        m_strActiveSheetName.Assign(strName);
    m_fTempSheetTimeLeft = -1.0f;
    m_nSheetState = EGUITabSheetState_Active;
    ApplySheet(pszName ? strName.GetText() : nullptr);
}

void CGUITabControl3::ShowTemporarySheet(const WCHAR* pszName, float fSeconds)
{
    if (!pszName || GEParams_NameEquals(m_strActiveSheetName.GetText(), pszName))
        return;
    m_nSheetState = EGUITabSheetState_Temporary;
    m_fTempSheetTimeLeft = fSeconds;
    ApplySheet(pszName);
}

void CGUITabControl3::OnChildrenChanged()
{
    ApplySheet(m_strActiveSheetName.GetText());
}

void CGUITabControl3::Update(float fDt)
{
    const CGUIKeepAlive keepAlive(this);
    CGUIContainer3::Update(fDt);
    if (m_nSheetState != EGUITabSheetState_Temporary)
        return;
    m_fTempSheetTimeLeft -= fDt;
    if (m_fTempSheetTimeLeft <= 0.0f)
        SetActiveSheet(m_strActiveSheetName.GetText());
}

bool CGUITabControl3::HandleSysCommand(const WCHAR* pszCtrlID, int nMsgID, int nSysCmdID,
                                       const WCHAR* pszUserCmdID, int nFlags)
{
    if (nMsgID == c_nGUIMsg3_Command && nSysCmdID == EGUISysCmd3_SetTabPanelSheet)
    {
        SetActiveSheet(pszUserCmdID);
        return true;
    }
    if (nMsgID == c_nGUIMsg3_Command && nSysCmdID == EGUISysCmd3_ShowTabPanelSheet)
    {
        ShowTemporarySheet(pszUserCmdID, SHOW_SHEET_COMMAND_TIME);
        return true;
    }
    return CGUIControl3::HandleSysCommand(pszCtrlID, nMsgID, nSysCmdID, pszUserCmdID, nFlags);
}

bool CGUITabControl3::OnChanelCmd(CGChanelData* pData)
{
    if (!pData || pData->GetKind() != EGChanelKind_CmdString)
        return false;
    const auto* pCmd = static_cast<CGCmdStringChanelData*>(pData);
    // Copies: a switch may run handlers that change the datum's owner.
    const CGString strSheet(pCmd->m_strCmd);
    const CGString strSub(pCmd->m_strCmd2);
    const WCHAR* pszSub = strSub.GetText();
    if (strSub.IsEmpty() || GEParams_NameEquals(pszSub, u"default"))
        ShowTemporarySheet(strSheet.GetText(), m_fShowTabSheetTime);
    else if (GEParams_NameEquals(pszSub, u"set_active_tab"))
        SetActiveSheet(strSheet.GetText());
    else if (GEParams_NameEquals(pszSub, u"blink"))
    {
        for (int i = 0; i < GetChildCount(); ++i)
        {
            CGUIControl3* pChild = GetChild(i);
            if (pChild && IsTabButton(pChild) &&
                GEParams_NameEquals(SheetOf(pChild).GetText(), strSheet.GetText()))
                static_cast<CGUIButton3*>(pChild)->SetBlink(true, BLINK_SPEED);
            if (pChild)
                pChild->Release();
        }
    }
    return true; // any other sub-command is taken and does nothing
}

// ---- Record, copies, data blocks ----

bool CGUITabControl3::Save(CGFile& file)
{
    if (!CGUIContainer3::Save(file))
        return false;
    // The answer says whether the whole tab control part was written.
    CGRecordWriter out(file);
    out.Int(TAB_CONTROL_RECORD_VERSION).String(m_strActiveSheetName).Byte(m_blDisableActiveBtn);
    out.Float(m_fShowTabSheetTime);
    return out.Ok();
}

bool CGUITabControl3::Load(CGFile& file, CGERenderer* pRenderer, CGSndManager* pSndManager)
{
    // No sheet switching on a half-read tree.
    m_blChildrenNotify = false;
    const bool blLoaded = CGUIContainer3::Load(file, pRenderer, pSndManager);
    m_blChildrenNotify = true;
    if (!blLoaded)
        return false;
    std::int32_t nRead = 1;
    GERecord_ReadInt(file, nRead);
    const auto nVersion = static_cast<std::uint32_t>(nRead); // versions compare unsigned
    m_strActiveSheetName.Read(file);
    if (nVersion >= 2)
        GERecord_ReadBool(file, m_blDisableActiveBtn);
    if (nVersion >= 3)
        GERecord_ReadFloat(file, m_fShowTabSheetTime);
    OnChildrenChanged();
    return true;
}

CGUIControl3* CGUITabControl3::Clone()
{
    return GEGUI_CloneAs<CGUITabControl3>(this);
}

void CGUITabControl3::CopyFrom(CGUIControl3* pOther)
{
    if (!pOther)
        return;
    CGUIContainer3::CopyFrom(pOther);
    if (pOther->m_nCLSID != EGUIClassID_TabControl)
        return;
    auto* pTabs = static_cast<CGUITabControl3*>(pOther);
    m_strActiveSheetName.Assign(pTabs->m_strActiveSheetName);
    m_blDisableActiveBtn = pTabs->m_blDisableActiveBtn;
}

CGUIControlDataBlock* CGUITabControl3::CreateDataBlock()
{
    CGUIControlDataBlock* pBlock = GEGUI_CreateDataBlock(EGUIDataBlock_TabControl);
    if (pBlock)
        SaveDataBlock(pBlock);
    return pBlock;
}

bool CGUITabControl3::SaveDataBlock(CGUIControlDataBlock* pBlock)
{
    if (!CGUIContainer3::SaveDataBlock(pBlock) || pBlock->m_nBlockType != EGUIDataBlock_TabControl)
        return false;
    static_cast<CGUITabControlDataBlock*>(pBlock)->m_strActiveSheetName.Assign(m_strActiveSheetName);
    return true;
}

bool CGUITabControl3::LoadDataBlock(CGUIControlDataBlock* pBlock)
{
    if (!CGUIContainer3::LoadDataBlock(pBlock) || pBlock->m_nBlockType != EGUIDataBlock_TabControl)
        return false;
    SetActiveSheet(static_cast<CGUITabControlDataBlock*>(pBlock)->m_strActiveSheetName.GetText());
    return true;
}

} // namespace GE20
