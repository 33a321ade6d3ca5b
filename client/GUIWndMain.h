#pragma once
// CGUIWndMain: the main menu ("wnd_mainmenu.gui3"), open between levels while the main loop runs. It
// greets the current player in "stext_welcome", starts or resumes the story ("btn_play"), opens the
// players window ("btn_welcome", and by itself on a first start), the options ("btn_options"), the map
// ("btn_map"), the story book ("btn_story") and the about screen ("btn_about"), and asks before
// quitting ("btn_exit"). The application object owns the one instance.

#include "client/GameWndCommon.h"

class CGUIWndMain : public GE20::CGUIWndHandler3
{
public:
    static constexpr const WCHAR* WND_FILE = u"wnd_mainmenu.gui3";
    static constexpr DWORD WND_FLAGS = 0x3; // "ModalMode" and "Topmost"
    // m_nFlags of a "btn_play" the menu posts itself after the map's play: the screen is black.
    static constexpr int PLAY_FROM_MAP = 12345;

    // Opens the menu (no modal loop), greets the player and, without a current profile, posts itself
    // "btn_welcome"; with blFadeIn the screen fades in while the menu takes no messages.
    void Show(GE20::CGUIManager3* pManager, bool blFadeIn);
    // "WELCOME_PLAYER" + name + "!" with a current profile, else "WELCOME_GUEST".
    void UpdateWelcome();
    int OnGUIMessage(const GE20::CGUIMessage3* pMsg) override;

private:
    void Play(const GE20::CGUIMessage3* pMsg);
    // The map from the player's location out to the whole map; its play starts the story.
    void OpenMap();
    // The about screen; its bonus choice asks the application object for the bonus level.
    void OpenAbout();
};
