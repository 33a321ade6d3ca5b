/*
 * Drives the border window around a level. It sets the location text and the fill times of the
 * skip and hint buttons, and switches the character's animations on timers and on events. It
 * routes the border's commands to the options, trophies and story book screens, the hint, the
 * target count, the inventory tabs and the quit prompt. OnUpdate runs the profile's hint timer
 * while unpaused, returns the timed hint and say animations to the idol, and puts an idle idol to
 * sleep. The screens opened from here turn level input off around their modal run.
 */
#include "client/GUIWndGameBorder.h"

#include <string_view>

#include "client/GUIWndOptions.h"
#include "client/GUIWndStoryBook.h"
#include "client/GUIWndTrophies.h"
#include "client/MainLogic.h"
#include "client/UserProfile.h"
#include "gui/GUIAnim3.h"
#include "gui/GUIButton3.h"
#include "gui/GUIControlDataBlock.h"
#include "gui/GUIFillButton3.h"
#include "gui/GUIManager3.h"
#include "gui/GUIPSRect3.h"
#include "gui/GUITabControl3.h"
#include "gui/GUIWnd3.h"
#include "hud/GUIBaseInventory3.h"
#include "level/Level.h"
#include "level/LogicVM.h"

using namespace GE20;

namespace
{

// Indexed by the class's ANIM_* values; ShowOnlyAnim walks it by index, so its order has to match
// those values.
constexpr const WCHAR* ANIM_IDS[CGUIWndGameBorder::ANIM_COUNT] = {
    u"anim_idol", u"anim_target", u"anim_hint", u"anim_say", u"anim_sleep", u"anim_anticlick"};

// Fill times of the skip and hint buttons, in seconds: normal and advanced mode.
constexpr float SKIP_FILL_SECONDS = 60.0f;
constexpr float HINT_FILL_SECONDS = 50.0f;
constexpr float ADVANCED_SKIP_FILL_SECONDS = 90.0f;
constexpr float ADVANCED_HINT_FILL_SECONDS = 100.0f;

// Where the hint particles start in the particle area, as fractions of its width and height.
constexpr float HINT_PARTICLES_X = 0.5f;
constexpr float HINT_PARTICLES_Y = 0.65f;

// "ModalMode", "Topmost" and "ScreenCentered": the refused hint's message box shades nothing.
constexpr DWORD NO_HINT_BOX_FLAGS = 0x80000003;

// The tab control and its two sheets, found by path from the window.
constexpr const WCHAR* TAB_PATH = u"wnd_border\\tabctrl_obj\\";
constexpr const WCHAR* INVENTORY_PATH = u"wnd_border\\tabctrl_obj\\container_inventory\\invext_obj\\";
constexpr const WCHAR* ISPY_PATH = u"wnd_border\\tabctrl_obj\\container_ispy\\ispylist_ispy\\";
constexpr const WCHAR* INVENTORY_SHEET = u"container_inventory";
constexpr const WCHAR* ISPY_SHEET = u"container_ispy";

// The control at the path when it is of the class (add-ref'd), else null.
template <class T> T* FindPathOfClass(CGUIManager3* pManager, const WCHAR* pszPath, int nCLSID)
{
    // Without a manager no search is made and null is passed on.
    return KeepIfOfClass<T>(pManager ? pManager->FindControl(pszPath, nullptr) : nullptr, nCLSID);
}

// The current level, or null (without an application object too).
CGLevel* CurrentLevel()
{
    return g_pMainLogic ? g_pMainLogic->m_pLevel : nullptr;
}

// The level's logic VM holds an object on the cursor.
bool LevelHoldsObject()
{
    CGLevel* pLevel = CurrentLevel();
    CGLogicVM* pVM = pLevel ? pLevel->GetLogicVM() : nullptr;
    const bool blHeld = pVM && pVM->HasCursorObject();
    // GetLogicVM hands back a reference, which is released here whether or not an object is held.
    if (pVM)
        pVM->Release();
    return blHeld;
}

bool HasUserCmd(const CGUIMessage3* pMsg, const WCHAR* pszUserCmd)
{
    // A message without a user command has null text and matches nothing.
    const WCHAR* pszText = pMsg->m_strUserCmdID.GetText();
    return pszText && std::u16string_view(pszText) == pszUserCmd;
}

} // namespace

void CGUIWndGameBorder::Show(CGLevelFrame* pRootFrame, CGUIManager3* pManager, const WCHAR* pszLocationKey)
{
    // Without a frame or a manager nothing at all is reset; when only the window cannot be
    // created, the pause, target baseline and animation below are still set.
    if (!pRootFrame || !pManager)
        return;
    if (CreateGameWnd(pManager, WND_FILE, *this, 0))
    {
        // The update flag is added to the handler's flags, keeping the others; OnUpdate drives the
        // timers.
        m_pCtrl->SetHandlerFlags(m_pCtrl->GetHandlerFlags() | EGUIHandlerFlags_WantUpdate);
        m_pCtrl->SetLevelFrame(pRootFrame);
        m_pCtrl->SetChildText(u"stext_location", pszLocationKey);
        const CUserProfile* pProfile = g_pMainLogic ? g_pMainLogic->m_pProfile : nullptr;
        // A missing profile counts as normal mode: skip 60 s and hint 50 s, against 90 s and 100 s
        // in advanced mode.
        const bool blAdvanced = pProfile && pProfile->m_blAdvancedMode;
        SetFillTime(u"fillbtn_skip", blAdvanced ? ADVANCED_SKIP_FILL_SECONDS : SKIP_FILL_SECONDS);
        SetFillTime(u"fillbtn_hint", blAdvanced ? ADVANCED_HINT_FILL_SECONDS : HINT_FILL_SECONDS);
    }
    m_blPaused = false;
    CGLevel* pLevel = CurrentLevel();
    // The current target count becomes the baseline for CountTargets, so the targets present at
    // the start do not light the lamp.
    m_nTargetsSeen = pLevel ? pLevel->GetTargetCount() : 0;
    SetCharacterAnim(ANIM_IDOL);
}

void CGUIWndGameBorder::SetFillTime(const WCHAR* pszButtonID, float fSeconds)
{
    if (auto* pButton = FindChildOfClass<CGUIFillButton3>(m_pCtrl, pszButtonID, EGUIClassID_FillButton))
    {
        pButton->SetFillTime(0.0f, fSeconds);
        pButton->Release();
    }
}

void CGUIWndGameBorder::SetCharacterAnim(int nIndex)
{
    if (!m_pCtrl)
        return;
    ShowOnlyAnim(nIndex);
    // Only the hint and say animations run for TIMED_ANIM_SECONDS; -1 marks the others as untimed,
    // so OnUpdate leaves them until something else changes the animation.
    m_fAnimTimer = (nIndex == ANIM_HINT || nIndex == ANIM_SAY) ? TIMED_ANIM_SECONDS : -1.0f;
    m_nCharacterAnim = nIndex;
    // Every change of animation restarts the idle count toward sleep.
    m_fIdleTimer = 0.0f;
}

void CGUIWndGameBorder::ShowOnlyAnim(int nIndex)
{
    for (int i = 0; i < ANIM_COUNT; ++i)
    {
        auto* pAnim = FindChildOfClass<CGUIAnim3>(m_pCtrl, ANIM_IDS[i], EGUIClassID_Anim);
        if (!pAnim)
            continue;
        // The chosen animation is shown and every other one found is hidden and rewound, so at
        // most one of them is visible.
        if (i == nIndex)
            pAnim->ModifyGUICtrlFlags(EGUICtrlFlags_Visible, 0);
        else
        {
            pAnim->ModifyGUICtrlFlags(0, EGUICtrlFlags_Visible);
            pAnim->Rewind();
        }
        pAnim->Release();
    }
}

void CGUIWndGameBorder::ResetIdle()
{
    m_fIdleTimer = 0.0f;
    // Activity wakes a sleeping character; any other animation keeps running and only its idle
    // count restarts.
    if (m_nCharacterAnim == ANIM_SLEEP)
        SetCharacterAnim(ANIM_IDOL);
}

CGUIControlDataBlock* CGUIWndGameBorder::CreateDataBlock()
{
    return m_pCtrl ? m_pCtrl->CreateDataBlock() : nullptr;
}

bool CGUIWndGameBorder::LoadDataBlock(CGUIControlDataBlock* pBlock)
{
    // False without a control or a block; in that case the control is never asked.
    return m_pCtrl && pBlock && m_pCtrl->LoadDataBlock(pBlock);
}

int CGUIWndGameBorder::OnUpdate(float fDt)
{
    CUserProfile* pProfile = g_pMainLogic ? g_pMainLogic->m_pProfile : nullptr;
    // The profile's hint timer runs only while the window exists and OpenOptions has not paused
    // it.
    if (m_pCtrl && pProfile && !m_blPaused)
        pProfile->m_fHintTimer += fDt;
    // With 0.5 s left and steps of 0.3 s, the timer goes to 0.2 and then to -0.1, so the idol
    // returns on the second step.
    if (m_fAnimTimer > 0.0f)
    {
        m_fAnimTimer -= fDt;
        if (m_fAnimTimer <= 0.0f)
            SetCharacterAnim(ANIM_IDOL);
    }
    // Only the idol gathers idle time; at SLEEP_AFTER_SECONDS it turns to sleep, and
    // SetCharacterAnim resets the count.
    if (m_nCharacterAnim != ANIM_IDOL)
        return 0;
    m_fIdleTimer += fDt;
    if (m_fIdleTimer >= SLEEP_AFTER_SECONDS && m_pCtrl)
        SetCharacterAnim(ANIM_SLEEP);
    return 0;
}

int CGUIWndGameBorder::OnGUIMessage(const CGUIMessage3* pMsg)
{
    if (!pMsg || !g_pMainLogic)
        return 0;
    switch (pMsg->m_nMsgID)
    {
    case c_nGUIMsg3_KeyEsc:
        // Esc is posted as a btn_menu command, so it opens the options by the same path as the
        // button.
        PostMessage(u"btn_menu", c_nGUIMsg3_Command, EGUISysCmd3_None, nullptr, 0);
        return 1;
    case c_nGUIMsg3_FillComplete:
        OnFillComplete(pMsg);
        // The answer is 0, so the fill message counts as not handled.
        return 0;
    case c_nGUIMsg3_Command:
        return OnCommand(pMsg) ? 1 : 0;
    default:
        return 0;
    }
}

void CGUIWndGameBorder::OnFillComplete(const CGUIMessage3* pMsg)
{
    // Particles come only for the hint button's fill, and only while the skip button is hidden.
    if (!m_pCtrl || m_pCtrl->IsChildVisible(u"fillbtn_skip"))
        return;
    const WCHAR* pszID = pMsg->m_strCtrlID.GetText();
    if (!pszID || std::u16string_view(pszID) != u"fillbtn_hint")
        return;
    if (auto* pParticles = FindChildOfClass<CGUIPSRect3>(m_pCtrl, u"psrect_hint", EGUIClassID_PSRect))
    {
        // The graphics folder is selected first, then both particle systems are spawned at the
        // same point of the area.
        g_pMainLogic->SetGfxFolder();
        for (const WCHAR* pszFile : {u"GUI_ps_hint1.psf2", u"GUI_ps_hint2.psf2"})
            CGUIPSRect3::SpawnParticleSystem(pszFile, pParticles, HINT_PARTICLES_X, HINT_PARTICLES_Y);
        pParticles->Release();
    }
}

bool CGUIWndGameBorder::OnCommand(const CGUIMessage3* pMsg)
{
    if (IsCommand(pMsg, u"btn_menu"))
        OpenOptions();
    else if (IsCommand(pMsg, u"fillbtn_hint"))
        UseHint();
    else if (IsCommand(pMsg, u"hidepanel_all_targets"))
    {
        // The target panel's show makes the character point at the targets. Hide returns to the
        // idol only while the target animation is still shown, so a newer animation is kept.
        if (HasUserCmd(pMsg, u"show"))
            SetCharacterAnim(ANIM_TARGET);
        else if (HasUserCmd(pMsg, u"hide") && m_nCharacterAnim == ANIM_TARGET)
            SetCharacterAnim(ANIM_IDOL);
    }
    else if (IsCommand(pMsg, u"targetlist_target"))
        CountTargets();
    else if (IsCommand(pMsg, u"invext_obj"))
        SwitchTabs(true);
    else if (IsCommand(pMsg, u"ispylist_ispy"))
        SwitchTabs(false);
    else if (IsCommand(pMsg, u"btn_trophies"))
        OpenTrophies();
    else if (IsCommand(pMsg, u"btn_story"))
    {
        // The book runs modally on a local object, which is destroyed when this branch ends.
        CGUIWndStoryBook book;
        book.Run(g_pMainLogic->m_pGUIManager);
    }
    else if (IsCommand(pMsg, u"btn_exit"))
    {
        // The level is left only after Yes and a successful save; a failed save keeps the player
        // in the level.
        if (g_pMainLogic->ShowMessageBox(u"msgQuitLevel", u"MsgBoxCap_Exit", GWR_Yes | GWR_No,
                                         GAME_DIALOG_FLAGS) == GWR_Yes &&
            g_pMainLogic->SaveLevelBeforeLeaving())
            g_pMainLogic->Quit();
    }
    else
        return false;
    return true;
}

void CGUIWndGameBorder::OpenOptions()
{
    // OnGUIMessage returns early without an application object, so the handlers reached from it
    // dereference it without a check.
    CMainLogic& logic = *g_pMainLogic;
    if (CGLevel* pLevel = CurrentLevel())
    {
        if (CGLogicVM* pVM = pLevel->GetLogicVM())
        {
            // Any object held on the cursor is detached before the options open.
            pVM->DetachCursorObject();
            pVM->Release();
        }
    }
    logic.SetLevelInputOn(false);
    // The pause stops the hint timer in OnUpdate for as long as the options screen runs.
    m_blPaused = true;
    CGUIWndOptions options;
    options.Run(logic.m_pGUIManager, false);
    m_blPaused = false;
    logic.SetLevelInputOn(true);
    // Back to the main menu with a fade-in (nothing when the game is already on its way there).
    if (options.GetResult() == CGUIWndOptions::RESULT_MAIN_MENU)
        logic.GoToMainMenu(true);
}

void CGUIWndGameBorder::UseHint()
{
    CMainLogic& logic = *g_pMainLogic;
    // A granted hint only shows the hint animation. A refused one sets the button full again,
    // plays sound 3 and shows the no-hint box while level input is off.
    if (logic.UseHint())
    {
        SetCharacterAnim(ANIM_HINT);
        return;
    }
    if (auto* pButton = FindChildOfClass<CGUIFillButton3>(m_pCtrl, u"fillbtn_hint", EGUIClassID_FillButton))
    {
        pButton->SetFillFraction(1.0f);
        pButton->Release();
    }
    logic.SetLevelInputOn(false);
    logic.PlayUISound(3);
    logic.ShowMessageBox(u"msgNoHint", u"MsgBoxCap_Hint", GWR_OK, NO_HINT_BOX_FLAGS);
    logic.SetLevelInputOn(true);
}

void CGUIWndGameBorder::CountTargets()
{
    CGLevel* pLevel = CurrentLevel();
    const int nCount = pLevel ? pLevel->GetTargetCount() : 0;
    // The lamp lights only when the count grew since the last check: 3 then 4 lights it, 4 then 3
    // does not. The new count becomes the baseline either way.
    if (nCount > m_nTargetsSeen && m_pCtrl)
        m_pCtrl->ShowChild(u"anim_lamp", true);
    m_nTargetsSeen = nCount;
}

void CGUIWndGameBorder::SwitchTabs(bool blFromInventory)
{
    CGUIManager3* pManager = g_pMainLogic->m_pGUIManager;
    auto* pTabs = FindPathOfClass<CGUITabControl3>(pManager, TAB_PATH, EGUIClassID_TabControl);
    auto* pInventory = FindPathOfClass<CGUIBaseInventory3>(pManager, INVENTORY_PATH, EGUIClassID_Inventory);
    auto* pISpy = FindPathOfClass<CGUIBaseInventory3>(pManager, ISPY_PATH, EGUIClassID_ISpyList);
    // Nothing switches unless all three controls were found; the ones found are released at the
    // end either way.
    if (pTabs && pInventory && pISpy)
    {
        const int nInventory = pInventory->GetShownItemCount();
        const int nISpy = pISpy->GetShownItemCount();
        if (blFromInventory)
        {
            // From the inventory, an empty inventory with I-spy items goes to the I-spy sheet
            // unless an object is on the cursor, in which case nothing changes. An empty I-spy
            // list keeps the inventory, and with items in both the inventory shows only for
            // TEMPORARY_SHEET_SECONDS.
            if (nInventory == 0 && nISpy > 0 && !LevelHoldsObject())
                pTabs->SetActiveSheet(ISPY_SHEET);
            else if (nISpy == 0)
                pTabs->SetActiveSheet(INVENTORY_SHEET);
            else if (nInventory > 0)
                pTabs->ShowTemporarySheet(INVENTORY_SHEET, TEMPORARY_SHEET_SECONDS);
        }
        else if (nInventory == 0)
            pTabs->SetActiveSheet(ISPY_SHEET);
        else if (nISpy == 0)
            pTabs->SetActiveSheet(INVENTORY_SHEET);
        else
            pTabs->ShowTemporarySheet(ISPY_SHEET, TEMPORARY_SHEET_SECONDS);
    }
    for (CGUIControl3* pControl : {static_cast<CGUIControl3*>(pTabs), static_cast<CGUIControl3*>(pInventory),
                                   static_cast<CGUIControl3*>(pISpy)})
        if (pControl)
            pControl->Release();
}

void CGUIWndGameBorder::OpenTrophies()
{
    CMainLogic& logic = *g_pMainLogic;
    if (auto* pButton = FindChildOfClass<CGUIButton3>(m_pCtrl, u"btn_trophies", EGUIClassID_Button))
    {
        // Opening the trophies stops the button's blinking.
        pButton->SetBlink(false, TROPHIES_BLINK_SPEED);
        pButton->Release();
    }
    logic.SetLevelInputOn(false);
    // The fades run false before and true after the trophies, the opposite order of the about
    // screen's Run.
    logic.ModalFade(false, true);
    CGUIWndTrophies trophies;
    trophies.Run(logic.m_pGUIManager);
    logic.ModalFade(true, true);
    logic.SetLevelInputOn(true);
}
