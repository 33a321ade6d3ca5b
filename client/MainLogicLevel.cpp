// CMainLogic: the level of the step script or the bonus level: loading it behind the loading screen,
// joining it to the GUI manager with this object as its user handler, restoring the border window's
// saved controls, and releasing it when the level state ends.

#include <memory>

#include "client/GUIWndLoading.h"
#include "client/MainLogic.h"
#include "client/UserProfile.h"
#include "core/GFile.h"
#include "core/GLog.h"
#include "gui/GUIControlDataBlock.h"
#include "gui/GUIManager3.h"
#include "level/Level.h"
#include "level/LevelFrame.h"
#include "render/GERenderer.h"

using namespace GE20;

bool CMainLogic::LoadGameLevel(CGFile& file, const WCHAR* pszLevelName, int nState, bool blFresh)
{
    m_nClickCount = 0;
    m_fClickTimer = 0.0f;
    if (!m_pRenderer || !m_pGUIManager || !file.IsOpen())
        return false;
    LeaveState();
    m_nState = nState;
    m_pRenderer->FreeUnusedResources();
    SetGfxFolder();

    // The loading screen stays up, one frame drawn, while the level loads; its handler closes it.
    CGUIWndLoading loading;
    loading.Show(m_pGUIManager);
    m_blFadeActive = false;
    Render();
    SetGfxFolder();

    ReleaseLevel();
    m_pLevel = new CGLevel();
    if (!m_pLevel->Load(m_pRenderer, m_pGUIManager, file, m_pSndManager))
    {
        m_pLevel->Release();
        m_pLevel = nullptr;
        return false;
    }
    m_pGUIManager->SetLevel(m_pLevel);
    m_fLevelCompleteTimer = -1.0f;
    m_pLevel->SetLevelName(pszLevelName);
    m_pLevel->SetUserHandler(this);

    if (CGLevelFrame* pRoot = m_pLevel->GetRootFrame())
    {
        m_wndBorder.Show(pRoot, m_pGUIManager, pszLevelName);
        pRoot->Release();
    }
    LoadBorderSave(pszLevelName, nState == EGS_BonusLevel);

    SetGfxFolder();
    if (m_pProfile)
    {
        m_pLevel->SetAdvancedMode(m_pProfile->m_blAdvancedMode);
        m_pLevel->SetAutoHintInterval(m_pProfile->m_blAdvancedMode ? AUTO_HINT_ADVANCED : AUTO_HINT_NORMAL);
    }
    // A level from its level file is put into its start state (its games dealt) before it fades in: the
    // player never sees the file's own layout turn into the dealt one.
    if (blFresh)
        ResetLevelObjects();
    StopMusic();
    loading.Close();
    ModalFade(true, true);
    return true;
}

void CMainLogic::LoadBorderSave(const WCHAR* pszLevelName, bool blBonus)
{
    if (!m_pProfile)
        return;
    const CUserLevelSave* pSave = m_pProfile->GetLevelSave(pszLevelName, blBonus);
    if (!pSave || pSave->m_strGuiSaveFile.GetLength() == 0)
        return;
    CUserProfile::EnterUserFolder();
    CGFile file;
    if (!file.Open(pSave->m_strGuiSaveFile.GetText(), GENERIC_READ))
        return;
    const std::unique_ptr<CGUIControlDataBlock> block(GEGUI_LoadDataBlock(file));
    if (block && m_wndBorder.GetCtrl())
        m_wndBorder.LoadDataBlock(block.get());
}

bool CMainLogic::LoadLevelOrItsSave(CUserLevelSave* pSave, const WCHAR* pszLevelName, int nState)
{
    if (pSave && !pSave->m_strSaveFile.IsEmpty())
    {
        CUserProfile::EnterUserFolder();
        CGFile save;
        if (save.Open(pSave->m_strSaveFile.GetText(), GENERIC_READ) &&
            LoadGameLevel(save, pszLevelName, nState, false))
            return true;
        GELog_Print(nullptr,
                    u"CMainLogic: the save \"%s\" of level \"%s\" cannot be read; the level starts afresh",
                    pSave->m_strSaveFile.GetText(), pszLevelName);
        save.Close();
        CUserProfile::EnterUserFolder();
        pSave->DeleteSave();
        pSave->DeleteGuiSave();
        if (m_pProfile)
            m_pProfile->Save(nullptr);
    }
    SetGfxFolder();
    CGFile file;
    file.Open(pszLevelName, GENERIC_READ);
    return LoadGameLevel(file, pszLevelName, nState, true);
}

bool CMainLogic::OnCloseRequest(bool blTermination)
{
    if (!m_pLevel)
        return false;
    if (blTermination)
    {
        if (!m_blQuit)
        {
            SaveLevelState();
            Quit();
        }
        return true;
    }
    m_wndBorder.PostMessage(u"btn_exit", c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
    return true;
}

void CMainLogic::ReleaseLevel()
{
    if (!m_pLevel)
        return;
    if (m_pGUIManager)
        m_pGUIManager->SetLevel(nullptr);
    m_pLevel->SetUserHandler(nullptr);
    m_pLevel->CleanUp();
    m_pLevel->Release();
    m_pLevel = nullptr;
}

void CMainLogic::ResetLevelObjects()
{
    if (m_pLevel)
        m_pLevel->ResetObjects();
}

void CMainLogic::SetLevelInputOn(bool blOn)
{
    if (m_pLevel)
        m_pLevel->SetUILogic(blOn);
}
