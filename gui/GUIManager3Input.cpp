// CGUIManager3: routing mouse, key and character input to the windows, then to the level.
//
// Every window slot answers EGUIInputResult bits. A window is held while it handles input: its handler
// may close it (or open a modal window and run frames) before the slot returns.

#include "gui/GUIManager3.h"
#include "gui/GUIWnd3.h"

namespace GE20
{

namespace
{

bool IsConsumed(int nResult)
{
    return (nResult & EGUIInputResult_Consumed) != 0;
}

bool IsModal(const CGUIWnd3* pWnd)
{
    return (pWnd->m_nGUIWndFlags & EGUIWndFlags_ModalMode) != 0;
}

// Keeps a reference on a window (or nothing) for a scope: the one it is given.
class CWndHold
{
public:
    // Takes a reference that is already added and adds none of its own. The destructor gives that
    // one reference back.
    explicit CWndHold(CGUIWnd3* pAddRefd) : m_pWnd(pAddRefd) {}
    ~CWndHold()
    {
        if (m_pWnd)
            m_pWnd->Release();
    }
    // Copies are forbidden so that the reference is released exactly once.
    CWndHold(const CWndHold&) = delete;
    CWndHold& operator=(const CWndHold&) = delete;

    CGUIWnd3* get() const { return m_pWnd; }

private:
    CGUIWnd3* m_pWnd;
};

} // namespace

bool CGUIManager3::OnChar(UINT nCode, UINT nFlags)
{
    // Character and key input go only to the focus window. The level never receives them.
    if (!RunsPass(EGUIManagerMode_GUIInput) || !m_pFocusWnd)
        return false;
    const CWndHold focus(GERef_Get(m_pFocusWnd));
    return focus.get()->OnChar(nCode, nFlags) != 0;
}

bool CGUIManager3::OnKeyDown(UINT nKey, UINT nFlags)
{
    if (!RunsPass(EGUIManagerMode_GUIInput) || !m_pFocusWnd)
        return false;
    const CWndHold focus(GERef_Get(m_pFocusWnd));
    return focus.get()->OnKeyDown(nKey, nFlags) != 0;
}

// The active window sees the click first. If it does not consume it, a hit test picks a window to
// activate, raise and click. A click on empty space drops the active window. Input still
// unconsumed goes on to the level.
bool CGUIManager3::OnLButtonDown(float x, float y, DWORD dwKeys)
{
    int nResult = 0;
    if (RunsPass(EGUIManagerMode_GUIInput))
    {
        if (m_pActiveWnd)
        {
            const CWndHold active(GERef_Get(m_pActiveWnd));
            nResult = active.get()->OnLButtonDown(x, y, dwKeys);
            // A modal active window ends routing here even when it did not consume the click: no
            // other window and no level sees it.
            if (IsModal(active.get()))
                return IsConsumed(nResult);
        }
        if (!IsConsumed(nResult))
        {
            // WndFromPoint's reference is handed to the hold.
            const CWndHold hit(WndFromPoint(x, y));
            // A hit on the active window gets nothing more, since it has already had the click.
            if (CGUIWnd3* pHit = hit.get(); pHit && pHit != m_pActiveWnd)
            {
                ActivateAndRaiseWnd(pHit);
                nResult = pHit->OnLButtonDown(x, y, dwKeys);
            }
            else if (!pHit)
            {
                DropActiveWnd();
            }
        }
    }
    if (HasLevel() && RunsPass(EGUIManagerMode_LevelInput) && !IsConsumed(nResult))
        return LevelMouse(ELevelMouse::LButtonDown, x, y, dwKeys);
    return IsConsumed(nResult);
}

bool CGUIManager3::OnLButtonUp(float x, float y, DWORD dwKeys)
{
    return RouteButton(EMouseButton::LButtonUp, x, y, dwKeys);
}

bool CGUIManager3::OnRButtonDown(float x, float y, DWORD dwKeys)
{
    return RouteButton(EMouseButton::RButtonDown, x, y, dwKeys);
}

bool CGUIManager3::OnRButtonUp(float x, float y, DWORD dwKeys)
{
    return RouteButton(EMouseButton::RButtonUp, x, y, dwKeys);
}

// Only the active window sees these buttons. Unlike a left press, there is no hit test and no
// activation.
bool CGUIManager3::RouteButton(EMouseButton nButton, float x, float y, DWORD dwKeys)
{
    int nResult = 0;
    if (RunsPass(EGUIManagerMode_GUIInput) && m_pActiveWnd)
    {
        const CWndHold active(GERef_Get(m_pActiveWnd));
        switch (nButton)
        {
        case EMouseButton::LButtonUp:
            nResult = active.get()->OnLButtonUp(x, y, dwKeys);
            break;
        case EMouseButton::RButtonDown:
            nResult = active.get()->OnRButtonDown(x, y, dwKeys);
            break;
        case EMouseButton::RButtonUp:
            nResult = active.get()->OnRButtonUp(x, y, dwKeys);
            break;
        }
        // A modal window again keeps the level from seeing the button.
        if (IsModal(active.get()))
            return IsConsumed(nResult);
    }
    if (!HasLevel() || !RunsPass(EGUIManagerMode_LevelInput) || IsConsumed(nResult))
        return false;
    switch (nButton)
    {
    case EMouseButton::LButtonUp:
        return LevelMouse(ELevelMouse::LButtonUp, x, y, dwKeys);
    case EMouseButton::RButtonDown:
        return LevelMouse(ELevelMouse::RButtonDown, x, y, dwKeys);
    case EMouseButton::RButtonUp:
        return LevelMouse(ELevelMouse::RButtonUp, x, y, dwKeys);
    }
    return false;
}

bool CGUIManager3::OnMouseMove(float x, float y, DWORD dwKeys)
{
    int nResult = 0;
    // At the end this holds whichever window gets OnSetCursor: the active one, or the hit window
    // that replaced it. It is released on the last line.
    CGUIWnd3* pCursorWnd = nullptr; // held
    bool blLevelSkipped = false;
    if (RunsPass(EGUIManagerMode_GUIInput))
    {
        if (m_pActiveWnd)
        {
            pCursorWnd = GERef_Get(m_pActiveWnd);
            nResult = pCursorWnd->OnMouseMove(x, y, dwKeys);
            blLevelSkipped = IsModal(pCursorWnd);
        }
        if (!blLevelSkipped && !IsConsumed(nResult))
        {
            CGUIWnd3* pHit = WndFromPoint(x, y);
            // The active window's hold is dropped before the hit window's reference takes its
            // place.
            GERef_Reset(pCursorWnd);
            pCursorWnd = pHit; // the reference of WndFromPoint
            if (pHit && pHit != m_pActiveWnd)
            {
                // Hovering activates without raising, unlike a click.
                ActivateWnd(pHit);
                nResult = pHit->OnMouseMove(x, y, dwKeys);
            }
            else if (!pHit)
            {
                DropActiveWnd();
            }
        }
    }
    bool blLevelMoved = false;
    const bool blLevelInput = HasLevel() && RunsPass(EGUIManagerMode_LevelInput);
    // Under a modal window the level sees no movement. When a window consumed the move, the
    // level's logic only learns the mouse position.
    if (!blLevelSkipped && blLevelInput)
    {
        if (!IsConsumed(nResult))
            blLevelMoved = LevelMouse(ELevelMouse::Move, x, y, dwKeys);
        else
            LevelFollowMouse(x, y);
    }
    int nCursor = 0;
    if (RunsPass(EGUIManagerMode_GUIInput) && pCursorWnd)
        nCursor = pCursorWnd->OnSetCursor(x, y, dwKeys);
    // The level sets the cursor unless the window reported setting it. A modal window does not
    // stop this step.
    if (!(nCursor & EGUIInputResult_CursorSet) && blLevelInput)
        LevelSetCursor(x, y, dwKeys);
    GERef_Reset(pCursorWnd);
    // True when either the level handled the move or a window consumed it.
    return blLevelMoved || IsConsumed(nResult);
}

} // namespace GE20
