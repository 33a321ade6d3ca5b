#pragma once
// CGUIManager3: the owner of the open windows and of what they share: the renderer and the sound
// manager they are built with, the font cache, the GUI string table "default", the GUI folder from
// which ".gui3" files and fonts are read, and the screen rectangle of the game space. It keeps the
// windows in drawing order, decides which window is active (it gets mouse input first) and which has
// the keyboard focus, routes mouse, key and character input to the windows and then to the attached
// level, updates and draws the windows around the level's two layers, and passes channel data between
// the GUI and the level. Controls reach it through their window (CGUIControl3::GetManager).
//
// Window list: index 0 is the nearest window; windows are drawn from the last to the first. The list
// is sorted (GEGUI_CompareWindows) only when a window is inserted and when one is activated and raised.
//
// Points given to the mouse operations are in the 800x600 game space; the key-state flags are those of
// the window message and are passed on unchanged.

#include "core/GArray.h"
#include "core/GRect.h"
#include "core/GString.h"
#include "core/RefCounter.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGChanelData;
class CGERenderer;
class CGFile;
class CGImgFontR;
class CGLevel;
class CGSndManager;
class CGUIControl3;
class CGUIWnd3;
class CGUIWndHandler3;
class CStrLocTable;

// The passes the manager runs (m_nMode).
enum EGUIManagerMode : DWORD
{
    EGUIManagerMode_LevelInput = 0x1,
    EGUIManagerMode_GUIInput = 0x2,
    EGUIManagerMode_LevelUpdate = 0x4,
    EGUIManagerMode_GUIUpdate = 0x8,
    EGUIManagerMode_LevelRender = 0x10,
    EGUIManagerMode_LevelTopRender = 0x20,
    EGUIManagerMode_GUIRender = 0x40,
    EGUIManagerMode_All = 0x7F,
};

// The order of the window list, over pointers to window pointers: a Topmost window comes before one
// without; then, when it is not 0, GEGUI_CompareZ of the windows' z itself; then CompareID of the ids.
int GEGUI_CompareWindows(const void* pA, const void* pB);

class CGUIManager3 : public CRefCounter
{
public:
    static constexpr int GROW_BY = 8;
    // The shade under an active ShadeOther window: black at this alpha, scaled by the window's alpha.
    static constexpr DWORD SHADE_COLOR = 0xB0000000;
    static constexpr float SHADE_Z = -99.0f;
    // Depths of raising: the window being raised while the list is sorted (before every other window
    // but the Topmost ones), then the depths given: the raised window's, and the others' in list order
    // from the first in steps.
    static constexpr float RAISING_Z = -200.0f;
    static constexpr float RAISED_Z = -100.0f;
    static constexpr float FIRST_Z = -99.0f;
    static constexpr float Z_STEP = 10.0f;

    CGUIManager3();
    // CleanUp.
    ~CGUIManager3() override;
    CGUIManager3(const CGUIManager3&) = delete;
    CGUIManager3& operator=(const CGUIManager3&) = delete;

    // ---- Set-up ----

    // CleanUp; holds the sound manager and the renderer; stores and enters the folder; loads the
    // string table "default" (".loc", else its scrambled twin ".cloc"). True.
    bool Init(CGSndManager* pSndManager, CGERenderer* pRenderer, const WCHAR* pszFolder);
    // Releases the level, the active and the focus window and the sound manager; clears and releases
    // every window; empties the font cache; releases the string table; empties the folder; releases the
    // renderer.
    void CleanUp();

    // The renderer and the sound manager (add-ref'd), or null.
    CGERenderer* GetRenderer();
    CGSndManager* GetSndManager();
    const WCHAR* GetFolder() const { return m_strFolder.GetText(); }

    // The screen rectangle in game units: left = x, top = y, right = x + width, bottom = y + height;
    // z unchanged.
    void SetScreenRect(int x, int y, int nWidth, int nHeight);
    void GetScreenRect(CGRect& rcOut) const { rcOut = m_rcScreen; }

    // The passes that run (EGUIManagerMode bits; all of them after construction).
    DWORD GetMode() const { return m_nMode; }
    void SetMode(DWORD dwMode) { m_nMode = dwMode; }

    // ---- Windows ----

    // Loads the window and attaches the handler to it; the handler's Attach answers. False without a
    // handler or a window.
    bool CreateWnd(const WCHAR* pszFileName, CGUIWndHandler3* pHandler, DWORD dwWndFlags);
    // The open window whose id is the file name (nothing is read, the flags are not applied), else the
    // window read from the file in the GUI folder. Add-ref'd; null for a null name, without a renderer
    // or when the file cannot be opened or read.
    CGUIWnd3* LoadWnd(const WCHAR* pszFileName, DWORD dwWndFlags);
    // Reads a ".gui3" window (class id 2 first) and inserts it (InsertWnd). The window with the
    // caller's reference, or null when the class id is not 2 or the window's record cannot be read.
    CGUIWnd3* ReadWnd(CGFile& file, DWORD dwWndFlags);
    // Puts a window into the manager: links it, sorts its tree farthest first, replaces its window
    // flags by a non-zero override, inserts it in list order with a reference (after the windows equal
    // to it), centres a ScreenCentered window on the screen, and activates and raises a ModalMode or
    // Topmost one. The caller's reference stays the caller's. Nothing for null.
    void InsertWnd(CGUIWnd3* pWnd, DWORD dwWndFlags);
    // Clears the window and takes it out of the list. When it was the active window, the active and
    // the focus window are dropped, and the first window of the list (sorted again) is activated and
    // raised. False for null.
    bool CloseWnd(CGUIWnd3* pWnd);
    // The first window in list order with that id (add-ref'd); null for a null id or none.
    CGUIWnd3* FindWnd(const WCHAR* pszID);
    // The window at a list index (add-ref'd), null out of range.
    CGUIWnd3* GetWnd(int nIndex);
    int GetWndCount() const { return m_arrWnds.GetCount(); }
    // The Visible window hit at the point with the smallest depth (the earlier one on equal depths),
    // add-ref'd, or null.
    CGUIWnd3* WndFromPoint(float x, float y);
    // The old active window is deactivated and released, the new one activated; it becomes the
    // active and the focus window. No sorting. False for null.
    bool ActivateWnd(CGUIWnd3* pWnd);
    // ActivateWnd, then the window is given the nearest depth and the list is sorted and given
    // depths again. False for null.
    bool ActivateAndRaiseWnd(CGUIWnd3* pWnd);
    // The active and the focus window (add-ref'd), or null.
    CGUIWnd3* GetActiveWnd();
    CGUIWnd3* GetFocusWnd();

    // ---- Controls, messages and channel data ----

    // The first control that a window in list order finds by path (CGUIControl3::FindByPath),
    // add-ref'd, or null.
    CGUIControl3* FindControl(const WCHAR* pszPath, const WCHAR* pszChildID);
    // Delivers a message to the control a path names: its SendMessage with the control's own id as
    // ctrl id. False for a null path or manager, when nothing is found, and while another routed
    // delivery runs (a handler routing while it handles a routed message is not heard).
    static bool RouteMessage(const WCHAR* pszPath, CGUIManager3* pManager, int nMsgID, int nSysCmdID,
                             const WCHAR* pszUserCmdID, int nFlags);
    // Channel data from the level. "To Object": the control at the data's address gets it through
    // OnChanelCmd when the method is "Method Send"; true, found or not. "To System" GUI Message data:
    // its messages are routed in order; false. False for null data, a non-zero flag and anything else.
    bool HandleChanelData(CGChanelData* pData, int nFlag);
    // The level drawn under and over the windows, updated after them and given the input that no
    // window consumed: the manager holds it (one reference, the previous one released) and tells it
    // that it is attached (CGLevel::SetGUIManager). The level holds the manager in turn until its
    // CleanUp.
    void SetLevel(CGLevel* pLevel);
    // A GUI button's channel data for the attached level (CGLevel::OnChanelData); false without one.
    bool SendChanelDataToLevel(CGChanelData* pData, const WCHAR* pszChanelID);

    // ---- Fonts, strings and cursors ----

    // A drawable font by name (a key of the string table is translated first): the cached font of
    // that name (a cached font without a name answers every name), else the font file loaded from the
    // GUI folder, built with the renderer and cached. Add-ref'd; null for a null name or a font that
    // cannot be loaded or built (nothing is cached then).
    CGImgFontR* GetFont(const WCHAR* pszName);
    // The GUI string of a key; the key itself when the table or the key is missing.
    const WCHAR* GetLocString(const WCHAR* pszKey);
    // The GUI string of a key; null when the table or the key is missing.
    const WCHAR* FindLocString(const WCHAR* pszKey);
    // The GUI string of a key read as a number; 0 when the table or the key is missing or the value is
    // no number.
    int GetLocInt(const WCHAR* pszKey);
    // The renderer shows the cursor of that id (an empty or null id hides the cursors; an unknown one
    // changes nothing); nothing without a renderer.
    void SetCursor(const WCHAR* pszCursorID);
    // The cursor "drag_object".
    void SetDragCursor();

    // ---- Frame ----

    // The windows with WantTU (with GUI update), then the level (with level update). dt in seconds.
    void Update(float fDt);
    // The level's base layers, the windows (farthest first, the shade under an active ShadeOther
    // window, only the active window while it is ViewOnly), the level's top layer; each pass as the
    // mode allows. False without a renderer.
    bool Render();
    // Fonts first, then the windows.
    void OnRecreateResources(CGERenderer* pRenderer, int nKind);
    // Windows first, then the fonts.
    void OnFreeResources(CGERenderer* pRenderer, int nKind);

    // ---- Input ----

    // With GUI input and a focus window: its answer; false otherwise.
    bool OnChar(UINT nCode, UINT nFlags);
    bool OnKeyDown(UINT nKey, UINT nFlags);
    // The active window first (a ModalMode one ends the routing), then the nearest Visible window under
    // the point, which is activated (without raising); the cursor comes from the window the mouse is
    // over. True when a window consumed the move or the level handled it.
    bool OnMouseMove(float x, float y, DWORD dwKeys);
    // The active window first (a ModalMode one ends the routing); unless it consumed the press, the
    // nearest Visible window under the point is activated, raised and pressed, or the active window is
    // dropped when there is none; then the level.
    bool OnLButtonDown(float x, float y, DWORD dwKeys);
    // Only the active window, then the level.
    bool OnLButtonUp(float x, float y, DWORD dwKeys);
    bool OnRButtonDown(float x, float y, DWORD dwKeys);
    bool OnRButtonUp(float x, float y, DWORD dwKeys);

private:
    enum class EMouseButton
    {
        LButtonUp,
        RButtonDown,
        RButtonUp,
    };
    // The mouse inputs that reach the level.
    enum class ELevelMouse
    {
        Move,
        LButtonDown,
        LButtonUp,
        RButtonDown,
        RButtonUp,
    };

    // Sorts the window list (GEGUI_CompareWindows; equal windows keep their order).
    void SortWnds();
    // The active window is deactivated and dropped; the focus window stays.
    void DropActiveWnd();
    // One window drawn: centred when ScreenCentered, then its controls and tooltips.
    void RenderWnd(CGUIWnd3* pWnd);
    void RenderShade(CGUIWnd3* pWnd);
    // How far a ScreenCentered window moves to be centred on the screen (whole units).
    CGVector2 GetCenteringOffset(CGUIWnd3* pWnd) const;
    // Releases, only to the active window.
    bool RouteButton(EMouseButton nButton, float x, float y, DWORD dwKeys);
    bool RunsPass(DWORD dwPass) const { return (m_nMode & dwPass) != 0; }

    // ---- The level's side (GUIManager3Level.cpp) ----
    bool HasLevel() const;
    void ReleaseLevel();
    void UpdateLevel(float fDt);
    void RenderLevel();
    void RenderLevelTopLayer();
    bool LevelMouse(ELevelMouse nInput, float x, float y, DWORD dwKeys);
    // The object held by the cursor follows a move that a window consumed.
    void LevelFollowMouse(float x, float y);
    bool LevelSetCursor(float x, float y, DWORD dwKeys);

    CGSndManager* m_pSndManager = nullptr;
    CGERenderer* m_pRenderer = nullptr;
    CStrLocTable* m_pStrTable = nullptr;
    TGRefArray<CGUIWnd3> m_arrWnds;
    TGRefArray<CGImgFontR> m_arrFonts;
    CGString m_strFolder;
    CGRect m_rcScreen;
    CGUIWnd3* m_pActiveWnd = nullptr;
    CGUIWnd3* m_pFocusWnd = nullptr;
    DWORD m_nMode = EGUIManagerMode_All;
    CGLevel* m_pLevel = nullptr;
};

} // namespace GE20
