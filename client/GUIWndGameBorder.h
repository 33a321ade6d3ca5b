#pragma once
// CGUIWndGameBorder: the heads-up frame around the scene while a level runs ("wnd_border.gui3"). It
// shows the location title, the inventory and I-spy list on a tab control, the target list behind a
// hide panel, the skip and hint buttons that fill up over time, a character in the corner whose
// animations react to the player, and the buttons for the options ("btn_menu", also Esc), the story
// book, the trophy room and quitting. The window is not modal: the application object owns the one
// handler, shows it after each level load and closes it when the level ends. Every update it counts
// the profile's hint timer and the character's idle time.
//
// Character animations (sprite-animation controls of the window), by index:
//   0 "anim_idol"       at Show, after a timed animation, when the targets panel hides, on waking
//   1 "anim_target"     while the targets panel is open
//   2 "anim_hint"       3 s after a hint was given
//   3 "anim_say"        3 s when the level's command makes the character speak
//   4 "anim_sleep"      after 20 s without input in animation 0, until the next input
//   5 "anim_anticlick"  while the anti-click penalty runs

#include "client/GameWndCommon.h"

namespace GE20
{
class CGLevelFrame;
class CGUIControlDataBlock;
} // namespace GE20

class CGUIWndGameBorder : public GE20::CGUIWndHandler3
{
public:
    static constexpr const WCHAR* WND_FILE = u"wnd_border.gui3";
    static constexpr int ANIM_COUNT = 6;
    static constexpr int ANIM_IDOL = 0;
    static constexpr int ANIM_TARGET = 1;
    static constexpr int ANIM_HINT = 2;
    static constexpr int ANIM_SAY = 3;
    static constexpr int ANIM_SLEEP = 4;
    static constexpr int ANIM_ANTICLICK = 5;
    static constexpr float TIMED_ANIM_SECONDS = 3.0f;
    static constexpr float SLEEP_AFTER_SECONDS = 20.0f;
    static constexpr float TEMPORARY_SHEET_SECONDS = 2.0f;
    static constexpr float TROPHIES_BLINK_SPEED = 1.5f;

    // Opens the window over the level: binds its HUD controls to the level's root frame, titles it
    // with the location key (a GUI string key) and sets the fill times of the skip and hint buttons.
    // Nothing without a frame or a manager; the state below is reset in every other case. The caller
    // holds the frame during the call. The window opens with its file's own flags (Topmost: the
    // border takes the keys while the level runs).
    void Show(GE20::CGLevelFrame* pRootFrame, GE20::CGUIManager3* pManager, const WCHAR* pszLocationKey);
    // Close is the base's: the window leaves the manager and the handler detaches.

    // The animation of that index becomes the only visible one (the others rewound); timed for 2 and 3.
    // Nothing without a window.
    void SetCharacterAnim(int nIndex);
    // Any input: the idle time restarts and a sleeping character wakes.
    void ResetIdle();

    // The window's data block with the blocks of its controls flagged "Save Data Block" (owned by the
    // caller); null without a window.
    GE20::CGUIControlDataBlock* CreateDataBlock();
    // Gives a saved block back to the window and through it to its controls; false without a window or
    // a block, or when the window refuses it.
    bool LoadDataBlock(GE20::CGUIControlDataBlock* pBlock);

    int OnGUIMessage(const GE20::CGUIMessage3* pMsg) override;
    int OnUpdate(float fDt) override;

    bool m_blPaused = false;
    int m_nTargetsSeen = 0;
    int m_nCharacterAnim = ANIM_IDOL;
    float m_fAnimTimer = -1.0f;
    float m_fIdleTimer = 0.0f;

private:
    void SetFillTime(const WCHAR* pszButtonID, float fSeconds);
    // The animation of that index gets Visible; every other loses it and is rewound.
    void ShowOnlyAnim(int nIndex);
    // A full hint button starts the hint particles while the skip button is hidden.
    void OnFillComplete(const GE20::CGUIMessage3* pMsg);
    // True for the window's commands.
    bool OnCommand(const GE20::CGUIMessage3* pMsg);
    // The options over the paused level; their way back to the main menu leaves the level.
    void OpenOptions();
    // The hint button: a hint and the hint animation, or the button full again and the refusal.
    void UseHint();
    // A grown target count lights the lamp.
    void CountTargets();
    // The inventory or the I-spy list changed: the tab control shows the sheet that has something.
    void SwitchTabs(bool blFromInventory);
    void OpenTrophies();
};
