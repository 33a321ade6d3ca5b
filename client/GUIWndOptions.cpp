/*
 * Runs the options dialog modally. Open fills the volume sliders and check boxes from the sound
 * manager and renderer. It shows "btn_ok" when opened from the menu, or "btn_ok1" and "btn_menu"
 * otherwise, and then Run loops. Check boxes apply and save a renderer switch at once, and sliders
 * set and save a group volume. OK or Esc close the dialog through Finish with a scale-out, and
 * once m_nResult is non-zero further Esc and commands answer 0.
 */
#include "client/GUIWndOptions.h"

#include "client/GameStates.h"
#include "client/GameWndCommon.h"
#include "client/MainLogic.h"
#include "client/MessageLoops.h"
#include "client/WindowCommands.h"
#include "core/StrLocTable.h"
#include "gui/GUIManager3.h"
#include "gui/GUIRangeCtrl3.h"
#include "render/GERenderer.h"
#include "sound/BassSound.h"
#include "sound/GSndManager.h"

using namespace GE20;

namespace
{

// The interface sound played at the effects volume when its slider is released.
constexpr int kVolumeSampleSound = 2;

// A missing slider is skipped. A found one is released after it is positioned.
void SetSlider(CGUIControl3& wnd, const WCHAR* pszID, float fPos)
{
    if (auto* pSlider = FindChildOfClass<CGUIRangeCtrl3>(&wnd, pszID, EGUIClassID_RangeCtrl))
    {
        pSlider->SetSliderPos(fPos);
        pSlider->Release();
    }
}

bool IsChecked(const CGUIMessage3& msg)
{
    // The check box state arrives in the message's flags.
    return (static_cast<DWORD>(msg.m_nFlags) & EGUICtrlStateFlags_Checked) != 0;
}

// A switch of the renderer turned on or off at once and written into the configuration; answers 1.
int ApplySwitch(CMainLogic& logic, const WCHAR* pszKey, bool blOn, void (CGERenderer::*apply)(bool))
{
    // The configuration and the renderer are each updated only if present, and the answer is 1 in
    // every case.
    if (logic.m_pConfig)
        logic.m_pConfig->SetInt(pszKey, blOn ? 1 : 0);
    if (logic.m_pRenderer)
        (logic.m_pRenderer->*apply)(blOn);
    return 1;
}

} // namespace

int CGUIWndOptions::Run(CGUIManager3* pManager, bool blFromMenu)
{
    if (!Open(pManager, blFromMenu))
        return 0;
    m_nModalLoop = 1;
    const int nLoop = RunModalLoop(this);
    Close();
    return nLoop;
}

bool CGUIWndOptions::Open(CGUIManager3* pManager, bool blFromMenu)
{
    if (!CreateGameWnd(pManager, u"wnd_options.gui3", *this, GAME_DIALOG_FLAGS))
        return false;
    CGUIControl3& wnd = *GetCtrl();
    CMainLogic* pLogic = g_pMainLogic;
    if (pLogic && pLogic->m_pSndManager)
    {
        SetSlider(wnd, u"range_music", pLogic->m_pSndManager->GetGroupVolume(GESND_GROUP_MUSIC));
        SetSlider(wnd, u"range_sound", pLogic->m_pSndManager->GetGroupVolume(GESND_GROUP_FX));
    }
    const CGERenderer* pRenderer = pLogic ? pLogic->m_pRenderer : nullptr;
    const DWORD dwChecked = EGUICtrlStateFlags_Checked;
    SetChildStateFlag(wnd, u"chkbox_fullscr", dwChecked, pRenderer && !pRenderer->IsWindowed());
    SetChildStateFlag(wnd, u"chkbox_widescr", dwChecked,
                      pRenderer && pRenderer->GetInitParams().m_blWideScreenCorrection);
    SetChildStateFlag(wnd, u"chkbox_cursor", dwChecked, pRenderer && pRenderer->IsCustomCursorEnabled());

    wnd.ShowChild(u"btn_ok", blFromMenu);
    wnd.ShowChild(u"btn_ok1", !blFromMenu);
    wnd.ShowChild(u"btn_menu", !blFromMenu);
    ShowScale();
    // Reset last, because a zero result is what keeps OnGUIMessage answering Esc and commands.
    m_nResult = 0;
    return true;
}

int CGUIWndOptions::OnGUIMessage(const CGUIMessage3* pMsg)
{
    if (!pMsg || !g_pMainLogic)
        return 0;
    switch (pMsg->m_nMsgID)
    {
    case c_nGUIMsg3_KeyEsc:
        if (m_nResult != 0)
            return 0;
        Finish(RESULT_CLOSED);
        return 1;
    case c_nGUIMsg3_Command:
        // Slider messages are still handled after a result is set.
        return m_nResult != 0 ? 0 : OnCommand(*pMsg);
    case c_nGUIMsg3_RangeCtrlChangePos:
    case c_nGUIMsg3_RangeCtrlChangePosMouseUp:
        return OnSlider(*pMsg);
    default:
        return 0;
    }
}

void CGUIWndOptions::Finish(int nResult)
{
    m_nResult = nResult;
    HideScale(true);
}

int CGUIWndOptions::OnCommand(const CGUIMessage3& msg)
{
    CMainLogic& logic = *g_pMainLogic;
    if (IsCommand(&msg, u"btn_ok") || IsCommand(&msg, u"btn_ok1"))
    {
        Finish(RESULT_CLOSED);
        return 1;
    }
    if (IsCommand(&msg, u"btn_menu"))
        return QuitToMainMenu();
    if (IsCommand(&msg, u"chkbox_fullscr"))
    {
        // Zero flags (unchecked) ask for windowed mode. This check box reads m_nFlags directly
        // rather than through IsChecked.
        SwitchScreenMode(msg.m_nFlags == 0);
        return 1;
    }
    if (IsCommand(&msg, u"chkbox_widescr"))
        return ApplySwitch(logic, u"WideScreenCorrection", IsChecked(msg),
                           &CGERenderer::SetWideScreenCorrection);
    if (IsCommand(&msg, u"chkbox_cursor"))
        return ApplySwitch(logic, u"CustomMouseCursor", IsChecked(msg), &CGERenderer::EnableCustomCursor);
    return 0;
}

int CGUIWndOptions::QuitToMainMenu()
{
    CMainLogic& logic = *g_pMainLogic;
    // Outside a level or bonus level, the dialog just closes with the main-menu result and a
    // scale-out.
    if (logic.m_nState != EGS_Level && logic.m_nState != EGS_BonusLevel)
    {
        Finish(RESULT_MAIN_MENU);
        return 1;
    }
    // The question says where its Yes leads: to the main menu (the border's close asks about quitting).
    // A string table without that question asks the one about quitting the level.
    const bool blLeaveAsked = logic.m_pGUIManager && logic.m_pGUIManager->FindLocString(u"msgLeaveLevel");
    const WCHAR* pszQuestion = blLeaveAsked ? u"msgLeaveLevel" : u"msgQuitLevel";
    // Mask 0x6 shows Yes and No. A No, or a save that fails, keeps the dialog open with nothing
    // changed.
    if (logic.ShowMessageBox(pszQuestion, u"MsgBoxCap_Exit", 0x6, GAME_DIALOG_FLAGS) != GWR_Yes ||
        !logic.SaveLevelBeforeLeaving())
        return 1;
    // The screen stays black and the window's loop ends at once, not after a scale-out.
    FadeOutAndStayBlack();
    EndModal(*this);
    // The result is set after EndModal and before HideScale(false), so later Esc and commands are
    // ignored.
    m_nResult = RESULT_MAIN_MENU;
    HideScale(false);
    return 1;
}

void CGUIWndOptions::SwitchScreenMode(bool blWindowed)
{
    CMainLogic& logic = *g_pMainLogic;
    // The configuration keeps the mode asked for, even when the desktop refuses it below.
    if (logic.m_pConfig)
        logic.m_pConfig->SetInt(u"WindowedScreenMode", blWindowed ? 1 : 0);
    if (!logic.m_pRenderer)
        return;
    // Windowed mode also needs CanRunWindowed. When that fails, the check box is ticked again, a
    // warning is shown and the renderer is left as it was.
    if (!blWindowed)
        logic.m_pRenderer->SwitchToFullscreen();
    else if (logic.CanRunWindowed())
        logic.m_pRenderer->SwitchToWindowed();
    else
    {
        if (GetCtrl())
            SetChildStateFlag(*GetCtrl(), u"chkbox_fullscr", EGUICtrlStateFlags_Checked, true);
        logic.ShowMessageBox(u"msgLowResError", u"MsgBoxCap_warning", 0x1, GAME_DIALOG_FLAGS);
    }
}

int CGUIWndOptions::OnSlider(const CGUIMessage3& msg)
{
    CMainLogic& logic = *g_pMainLogic;
    if (!logic.m_pSndManager)
        return 0;
    // A value at or below SILENT_VOLUME becomes 0, so an almost empty slider is applied and saved
    // as silence.
    float fVolume = GEGUI_RangeValueFromFlags(msg.m_nFlags);
    if (fVolume <= SILENT_VOLUME)
        fVolume = 0.0f;
    const bool blMusic = IsMessageFrom(msg, u"range_music");
    const bool blEffects = IsMessageFrom(msg, u"range_sound");
    // Messages from any other range control are left unhandled.
    if (!blMusic && !blEffects)
        return 0;
    logic.m_pSndManager->SetGroupVolume(blMusic ? GESND_GROUP_MUSIC : GESND_GROUP_FX, fVolume);
    if (logic.m_pConfig)
        logic.m_pConfig->SetFloat(blMusic ? u"SoundMusic" : u"SoundFX", fVolume);
    // The sample sound plays only when the effects slider is released, not while it is dragged.
    if (blEffects && msg.m_nMsgID == c_nGUIMsg3_RangeCtrlChangePosMouseUp)
        logic.PlayUISound(kVolumeSampleSound);
    return 1;
}
