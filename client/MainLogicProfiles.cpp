// CMainLogic: the operations on the current player profile. Each does nothing and fails without one.

#include <memory>

#include "client/GUIWndPlayers.h"
#include "client/GameWndCommon.h"
#include "client/MainLogic.h"
#include "client/UserProfile.h"
#include "core/StrLocTable.h"
#include "gui/GUIControlDataBlock.h"
#include "level/Level.h"

using namespace GE20;

namespace
{

// Map locations with a bit in the visited set.
constexpr int kMapLocationBits = 32;

void MarkVisited(CUserProfile& profile, int nLocation)
{
    if (nLocation >= 0 && nLocation < kMapLocationBits)
        profile.m_dwVisitedLocations |= DWORD{1} << nLocation;
}

} // namespace

void CMainLogic::ShowPlayers(bool blShowWindow)
{
    if (blShowWindow)
    {
        CGUIWndPlayers players;
        players.Run(m_pGUIManager);
        return;
    }
    if (!m_pProfile && m_pConfig)
        SetCurrentProfile(CUserProfile::LoadByName(m_pConfig->GetString(u"CurUserProfile")));
}

void CMainLogic::SetCurrentProfile(CUserProfile* pProfile)
{
    if (pProfile != m_pProfile && m_pProfile)
    {
        CUserProfile::FreeList();
        m_pProfile->ClearLevelSaves();
        delete m_pProfile;
    }
    m_pProfile = pProfile;
    if (m_pConfig)
        m_pConfig->SetString(u"CurUserProfile", pProfile ? pProfile->m_strName.GetText() : u"");
    m_wndMain.UpdateWelcome();
}

int CMainLogic::UnlockBookPages(int nChapters)
{
    if (!m_pProfile)
        return -1;
    if (m_pProfile->m_bookMark.m_nChapters <= nChapters)
    {
        m_pProfile->m_bookMark.m_nChapters = nChapters;
        m_pProfile->Save(nullptr);
    }
    return m_pProfile->m_bookMark.m_nChapters;
}

bool CMainLogic::StoreBookMark(const CGBookMark& bookMark)
{
    if (!m_pProfile)
        return false;
    m_pProfile->m_bookMark = bookMark;
    m_pProfile->Save(nullptr);
    return true;
}

int CMainLogic::VisitMapLocation(int nLocation)
{
    if (!m_pProfile)
        return -1;
    MarkVisited(*m_pProfile, m_pProfile->m_nMapLocation);
    m_pProfile->m_nMapLocation = nLocation;
    MarkVisited(*m_pProfile, nLocation);
    m_pProfile->Save(nullptr);
    return nLocation;
}

bool CMainLogic::UseHint()
{
    if (!m_pProfile || !m_pLevel || !m_pLevel->DoHint())
        return false;
    m_pProfile->m_fHintTimer = 0.0f;
    m_pProfile->Save(nullptr);
    return true;
}

bool CMainLogic::SaveLevelState()
{
    if (!m_pProfile || !m_pLevel)
        return false;
    // The level record, then the border's data block, then the profile naming both; the saves they
    // replace go only after that, so a crash at any point leaves a profile whose saves exist whole.
    auto writeLevel = [this](CGFile& file) { return m_pLevel->SaveBinary(file); };
    auto writeGui = [this](CGFile& file)
    {
        const std::unique_ptr<CGUIControlDataBlock> block(m_wndBorder.CreateDataBlock());
        return block && block->Save(file);
    };
    return m_pProfile->StoreLevelSave(m_pLevel->GetLevelName().GetText(), m_nState == EGS_BonusLevel,
                                      writeLevel, writeGui);
}

bool CMainLogic::SaveLevelBeforeLeaving()
{
    if (SaveLevelState())
        return true;
    // Why it failed is not known here (a full disk, a folder that cannot be written), so the question
    // names no cause; the player chooses between leaving without the save and staying to try again.
    return ShowMessageBox(u"msgLevelNotSaved", u"MsgBoxCap_warning", GWR_Yes | GWR_No, GAME_DIALOG_FLAGS) ==
           GWR_Yes;
}
