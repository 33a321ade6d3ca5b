#pragma once
// CGUIWndHandler3: the handler of a top-level window (CGUIWnd3), the base of every game window. It
// closes its window through the manager, shows and hides it with fixed fade and scale speeds, and
// counts down the nested modal frame loop that the game window runs while m_nModalLoop is 1 or more.

#include "gui/GUICtrlHandler3.h"

namespace GE20
{

class CGUIWnd3;

class CGUIWndHandler3 : public CGUICtrlHandler3
{
public:
    static constexpr float SHOW_FADE_SPEED = 0.8f;
    static constexpr float HIDE_FADE_SPEED = 2.5f;
    static constexpr float SCALE_SPEED = 4.0f;

    CGUIWndHandler3() = default;
    // Closes the window (a deleted window handler takes its window out of the manager), then detaches.
    ~CGUIWndHandler3() override;

    // Detaches, then asks the window's manager to close the window.
    void Close() override;
    // Attaches only to a window (class id 2); false for anything else, the handler left detached.
    bool Attach(CGUIControl3* pControl) override;
    // At the end of a fade-out or scale-out started with end-modal set, the modal loop counter drops
    // by one.
    void OnAnimEnd(int nKind) override;

    // Show and hide the window, in this order in the table after OnAnimEnd, so that a game window may
    // give its own: a fade in at SHOW_FADE_SPEED, a fade out at HIDE_FADE_SPEED (with blEndModal the
    // modal loop ends when the fade-out does; the flag is kept also without a window), and the scales
    // in and out at SCALE_SPEED.
    virtual void ShowFade();
    virtual void HideFade(bool blEndModal);
    virtual void ShowScale();
    virtual void HideScale(bool blEndModal);

    // The attached window (add-ref'd), or null.
    CGUIWnd3* GetWnd() const;

    bool m_blEndModalOnHide = false;
    // The game window sets it before it starts its modal loop; the loop runs while it is 1 or more.
    int m_nModalLoop = 0;
};

} // namespace GE20
