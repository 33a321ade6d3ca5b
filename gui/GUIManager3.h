#pragma once
// CGUIManager3: the owner of the open windows and of what they share (renderer, fonts, the GUI
// string table, the screen rectangle of the game space). Controls reach it through their window
// (CGUIControl3::GetManager) for routing messages by path, fonts, GUI strings, cursors and the screen
// rectangle.

#include "core/GRect.h"
#include "core/RefCounter.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGERenderer;
class CGImgFontR;
class CGUIControl3;
class CGUIWnd3;

class CGUIManager3 : public CRefCounter
{
public:
    CGUIManager3() = default;
    ~CGUIManager3() override;
    CGUIManager3(const CGUIManager3&) = delete;
    CGUIManager3& operator=(const CGUIManager3&) = delete;

    // The renderer the windows are built with (add-ref'd), or null.
    CGERenderer* GetRenderer();

    // The screen rectangle in game units: left = x, top = y, right = x + width, bottom = y + height;
    // z unchanged.
    void SetScreenRect(int x, int y, int nWidth, int nHeight);
    void GetScreenRect(CGRect& rcOut) const { rcOut = m_rcScreen; }

    // The first control that a window finds by path (CGUIControl3::FindByPath), add-ref'd, or null.
    // No window is kept here: nothing is found.
    CGUIControl3* FindControl(const WCHAR* pszPath, const WCHAR* pszChildID);
    // Delivers a message to the control a path names: its SendMessage with the control's own id as
    // ctrl id. False for a null path or manager, when nothing is found, and while another routed
    // delivery runs (a handler routing while it handles a routed message is not heard).
    static bool RouteMessage(const WCHAR* pszPath, CGUIManager3* pManager, int nMsgID, int nSysCmdID,
                             const WCHAR* pszUserCmdID, int nFlags);
    // A render font by name (add-ref'd), or null. No font cache is kept here: null.
    CGImgFontR* GetFont(const WCHAR* pszName);
    // The GUI string of a key. No string table is kept here: the key itself.
    const WCHAR* GetLocString(const WCHAR* pszKey);
    // Asks the renderer for the cursor of that id. The renderer keeps no cursor table here: nothing.
    void SetCursor(const WCHAR* pszCursorID);
    // Takes a window out of the manager. No window list is kept here: false.
    bool CloseWnd(CGUIWnd3* pWnd);

protected:
    CGERenderer* m_pRenderer = nullptr;
    CGRect m_rcScreen;
};

} // namespace GE20
