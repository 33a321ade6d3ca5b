// Window classes and windows on SDL2: creation, destruction, styles, placement and activation.

#include "platform/WinWindow.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/PathResolver.h"
#include "platform/TestDesktop.h"
#include "platform/Utf16.h"
#include "platform/WinCursor.h"
#include "platform/WinSignals.h"
#include "platform/WinWindowSDL.h"

namespace
{

// A registered class keeps its own copy of the name, because registration clears the name pointers
// in the stored WNDCLASSEXW.
struct WindowClass
{
    std::u16string name;
    WNDCLASSEXW wc{};
};

// Process-wide window state; active and focus are either null or a window in the windows list,
// since DestroyWindow and deactivation clear them.
struct WindowList
{
    std::vector<WindowClass> classes;
    std::vector<HWND> windows; // live windows, in creation order
    HWND active = nullptr;
    HWND focus = nullptr;
};

WindowList& Windows()
{
    static WindowList list;
    return list;
}

// A null text gives an empty string; otherwise the text is copied up to the length Utf16Length
// measures.
std::u16string TextOf(LPCWSTR text)
{
    return text ? std::u16string(text, Utf16Length(text)) : std::u16string();
}

// Both names go through FoldPathName, so class names that differ only in what that folding removes
// count as the same.
bool SameNameNoCase(const std::u16string& a, const std::u16string& b)
{
    return FoldPathName(a) == FoldPathName(b);
}

// The pointer is into the classes vector, which a later registration can reallocate, so it holds
// only until the next RegisterClassExW.
WindowClass* FindClass(const std::u16string& name)
{
    for (WindowClass& wc : Windows().classes)
        if (SameNameNoCase(wc.name, name))
            return &wc;
    return nullptr;
}

// A window is live from CreateWindowExW until DestroyWindow takes it off the list; an object still
// held by a reference after that is not live.
bool IsLive(HWND hwnd)
{
    if (!hwnd)
        return false;
    const auto& windows = Windows().windows;
    return std::find(windows.begin(), windows.end(), hwnd) != windows.end();
}

// Applies the decoration a style asks for.
void ApplyStyle(HWND hwnd)
{
    // Does nothing for a window without an SDL window; WS_CAPTION sets the border and
    // WS_THICKFRAME sets the resizing.
    if (!hwnd->sdlWindow)
        return;
    SDL_SetWindowBordered(hwnd->sdlWindow, (hwnd->style & WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(hwnd->sdlWindow, (hwnd->style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
}

} // namespace

// Asks the window procedure for its size limits and applies them; a size outside them is brought
// inside, as the original platform does for a window whose size is about to change.
void WinWindow_ApplySizeLimits(HWND hwnd)
{
    if (!IsLive(hwnd) || !hwnd->sdlWindow)
        return;
    // The defaults offered to the procedure are display 0's desktop size as the maximised size,
    // and as the tracking limit when known (else 16384).
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(0, &mode);
    MINMAXINFO info{};
    info.ptMaxSize = {mode.w, mode.h};
    info.ptMinTrackSize = {1, 1};
    info.ptMaxTrackSize = {mode.w > 0 ? mode.w : 16384, mode.h > 0 ? mode.h : 16384};
    // The procedure may destroy the window while it handles the message, so liveness is checked
    // again before the SDL window is touched.
    WinWindow_Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (!IsLive(hwnd))
        return;
    // The answers are clamped so that the maximum is at least 1 and the minimum lies in
    // 1..maximum; for example, a minimum width of 2000 with a maximum of 1920 becomes 1920.
    const int maxW = std::max(1, static_cast<int>(info.ptMaxTrackSize.x));
    const int maxH = std::max(1, static_cast<int>(info.ptMaxTrackSize.y));
    const int minW = std::clamp(static_cast<int>(info.ptMinTrackSize.x), 1, maxW);
    const int minH = std::clamp(static_cast<int>(info.ptMinTrackSize.y), 1, maxH);
    // The minimum goes down first, so that neither limit is ever refused for crossing the other.
    SDL_SetWindowMinimumSize(hwnd->sdlWindow, 1, 1);
    SDL_SetWindowMaximumSize(hwnd->sdlWindow, maxW, maxH);
    SDL_SetWindowMinimumSize(hwnd->sdlWindow, minW, minH);
}

namespace
{

// Reached only from WinWindow_Release when the last reference goes; the SDL window is destroyed
// together with the object.
void FreeWindow(HWND hwnd)
{
    if (hwnd->sdlWindow)
        SDL_DestroyWindow(hwnd->sdlWindow);
    delete hwnd;
}

} // namespace

// Called before every window is made; WinSignals_Install runs on each call, and after the first
// successful start the call returns true at once.
bool WinSDL_InitVideo()
{
    // Termination signals reach the windows through their own handlers, not the library's.
    WinSignals_Install();
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // The hints must be set before the video subsystem starts to take effect.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Closing the last window is a WM_CLOSE for the game to handle, not a request to quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Lets the click that focuses a window also reach it as input.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        SDL_LogError(SDL_LOG_CATEGORY_VIDEO, "SDL video could not start: %s", SDL_GetError());
        return false;
    }
    // Windows are made for OpenGL; the library stays loaded for the life of the process (unloading it
    // with the last window and loading it again with the next costs time and leaks in some drivers).
    SDL_GL_LoadLibrary(nullptr);
    // Text input events are enabled once, for all windows, from the start.
    SDL_StartTextInput();
    return true;
}

const std::vector<HWND>& WinWindow_List()
{
    return Windows().windows;
}

// Null for a window that is no longer live, even while a reference still keeps its object.
SDL_Window* WinWindow_GetSDLWindow(HWND hwnd)
{
    return IsLive(hwnd) ? hwnd->sdlWindow : nullptr;
}

// Searches only live windows and gives null for an unknown id.
HWND WinWindow_FromSDLWindowId(unsigned windowId)
{
    for (HWND hwnd : Windows().windows)
        if (hwnd->sdlWindowId == windowId)
            return hwnd;
    return nullptr;
}

// A reference keeps the object alive past DestroyWindow; each Retain needs one Release, and the
// object is freed when the count reaches zero, which DestroyWindow's own Release can cause.
void WinWindow_Retain(HWND hwnd)
{
    if (hwnd)
        ++hwnd->refs;
}

void WinWindow_Release(HWND hwnd)
{
    if (hwnd && --hwnd->refs == 0)
        FreeWindow(hwnd);
}

bool WinWindow_GetClientSize(HWND hwnd, int& width, int& height)
{
    width = height = 0;
    if (!hwnd || !hwnd->sdlWindow)
        return false;
    // Prefers the drawable size in pixels, which on high-DPI displays can be larger than the
    // window size; the window size is used when the drawable size is not positive.
    SDL_GL_GetDrawableSize(hwnd->sdlWindow, &width, &height);
    if (width <= 0 || height <= 0)
        SDL_GetWindowSize(hwnd->sdlWindow, &width, &height);
    return true;
}

void WinWindow_ToClientPixels(HWND hwnd, int& x, int& y)
{
    if (!hwnd || !hwnd->sdlWindow)
        return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(hwnd->sdlWindow, &w, &h);
    SDL_GL_GetDrawableSize(hwnd->sdlWindow, &pw, &ph);
    // Scales from window coordinates to drawable pixels only when they differ; for example, an
    // 800x600 window with a 1600x1200 drawable maps (100, 50) to (200, 100). The 64-bit product
    // keeps the multiplication from overflowing.
    if (w > 0 && h > 0 && pw > 0 && ph > 0 && (w != pw || h != ph))
    {
        x = static_cast<int>(static_cast<long long>(x) * pw / w);
        y = static_cast<int>(static_cast<long long>(y) * ph / h);
    }
}

LRESULT WinWindow_Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Gives 0 for a window that is not live or has no procedure; since a procedure may destroy
    // windows, callers check liveness again after sending.
    if (!IsLive(hwnd) || !hwnd->proc)
        return 0;
    return hwnd->proc(hwnd, msg, wParam, lParam);
}

void WinWindow_SetActive(HWND hwnd, bool active)
{
    WindowList& list = Windows();
    // The current active window is deactivated first, receiving WA_INACTIVE and then
    // WM_ACTIVATEAPP FALSE; the new window then receives WM_ACTIVATEAPP TRUE and then WA_ACTIVE.
    // Activating the active window again sends nothing.
    if (active)
    {
        if (!IsLive(hwnd) || list.active == hwnd)
            return;
        if (list.active)
            WinWindow_SetActive(list.active, false);
        list.active = hwnd;
        list.focus = hwnd;
        WinWindow_Send(hwnd, WM_ACTIVATEAPP, TRUE, 0);
        // The high word of wParam tells whether the window is minimised.
        WinWindow_Send(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, IsIconic(hwnd) ? 1 : 0), 0);
    }
    else
    {
        // Deactivating a window that is not the active one does nothing.
        if (!hwnd || list.active != hwnd)
            return;
        list.active = nullptr;
        if (list.focus == hwnd)
            list.focus = nullptr;
        WinWindow_Send(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(hwnd) ? 1 : 0), 0);
        WinWindow_Send(hwnd, WM_ACTIVATEAPP, FALSE, 0);
    }
}

ATOM RegisterClassExW(const WNDCLASSEXW* wndClass)
{
    if (!wndClass || !wndClass->lpszClassName || !wndClass->lpfnWndProc)
        return 0;
    std::u16string name = TextOf(wndClass->lpszClassName);
    // Empty names and names that fold to an already registered one are refused with 0.
    if (name.empty() || FindClass(name))
        return 0;
    WindowClass wc;
    wc.name = name;
    wc.wc = *wndClass;
    wc.wc.lpszClassName = nullptr; // the copy of the name is kept instead
    wc.wc.lpszMenuName = nullptr;
    Windows().classes.push_back(wc);
    // The first class gets 0xC001, the next 0xC002, and so on; lookups go by name, never by this
    // atom.
    return static_cast<ATOM>(0xC000 + Windows().classes.size());
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    // An unknown class fails before video is started; the first window made is what starts it.
    const WindowClass* wc = className ? FindClass(TextOf(className)) : nullptr;
    if (!wc || !WinSDL_InitVideo())
        return nullptr;
    // A default or non-positive size becomes 800x600, and both dimensions are replaced even when
    // only one is bad.
    if (width == CW_USEDEFAULT || width <= 0 || height <= 0)
    {
        width = 800;
        height = 600;
    }
    // A default x lets SDL place the window, and y is ignored.
    if (x == CW_USEDEFAULT)
        x = y = static_cast<int>(SDL_WINDOWPOS_UNDEFINED);

    HWND hwnd = new HWND__;
    hwnd->className = wc->name;
    hwnd->title = TextOf(windowName);
    hwnd->proc = wc->wc.lpfnWndProc;
    hwnd->classCursor = wc->wc.hCursor;
    // WS_VISIBLE is never stored; visibility is read from the SDL window, and a visible style is
    // carried out through ShowWindow after creation.
    hwnd->style = style & ~WS_VISIBLE;
    hwnd->exStyle = exStyle;

    // The graphics device draws into the window's framebuffer when it has the bits of the device's
    // frame: 8 bits a colour channel, a 24-bit depth and an 8-bit stencil buffer. Alpha is asked for
    // only where nothing composites the window (a desktop would show it through where alpha is low).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const char* driver = SDL_GetCurrentVideoDriver();
    // Alpha bits are asked for only under the offscreen video driver.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, driver && std::string_view(driver) == "offscreen" ? 8 : 0);
    // The window is made hidden so that showing it goes through ShowWindow, which applies the size
    // limits and activates the window.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!(style & WS_CAPTION))
        flags |= SDL_WINDOW_BORDERLESS;
    if (style & WS_THICKFRAME)
        flags |= SDL_WINDOW_RESIZABLE;
    hwnd->sdlWindow = SDL_CreateWindow(Utf16ToUtf8(hwnd->title).c_str(), x, y, width, height, flags);
    if (!hwnd->sdlWindow)
    {
        SDL_LogError(SDL_LOG_CATEGORY_VIDEO, "Window could not be made: %s", SDL_GetError());
        // The object was neither listed nor published yet, so it is deleted directly, without the
        // reference count.
        delete hwnd;
        return nullptr;
    }
    hwnd->sdlWindowId = SDL_GetWindowID(hwnd->sdlWindow);
    Windows().windows.push_back(hwnd);
    // Published so that FindWindowW in other programs of this layer can find the window.
    WinShared_Publish(hwnd);
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd)
{
    if (!IsLive(hwnd))
        return FALSE;
    WindowList& list = Windows();
    // WM_DESTROY is sent while the window is still live and listed, so the procedure can still use
    // it.
    WinWindow_Send(hwnd, WM_DESTROY, 0, 0);
    if (!IsLive(hwnd)) // destroyed from inside its own WM_DESTROY
        return TRUE;
    if (list.active == hwnd)
        list.active = nullptr;
    if (list.focus == hwnd)
        list.focus = nullptr;
    // The find cannot fail here, because IsLive has just confirmed the window is in the list.
    list.windows.erase(std::find(list.windows.begin(), list.windows.end(), hwnd));
    hwnd->alive = false;
    WinShared_Withdraw(hwnd);
    // The SDL window is only hidden here; it is destroyed in FreeWindow once the last reference is
    // released.
    if (hwnd->sdlWindow)
        SDL_HideWindow(hwnd->sdlWindow);
    WinMessages_DropWindow(hwnd);
    WinCursor_ForgetWindow(hwnd);
    WinWindow_Release(hwnd);
    return TRUE;
}

// A proxy for another program's window is answered from the shared record, and an own window from
// the live list.
BOOL IsWindow(HWND hwnd)
{
    if (WinShared_IsProxy(hwnd))
        return WinShared_IsAlive(hwnd) ? TRUE : FALSE;
    return IsLive(hwnd) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    if (WinShared_IsProxy(hwnd))
        return WinShared_IsIconic(hwnd) ? TRUE : FALSE;
    if (!IsLive(hwnd))
        return FALSE;
    // The window counts as minimised when ShowWindow marked it so or when SDL reports it
    // minimised, for example by the user.
    return (hwnd->minimized || (SDL_GetWindowFlags(hwnd->sdlWindow) & SDL_WINDOW_MINIMIZED)) ? TRUE : FALSE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
    // Null arguments match any class or title. Class names compare folded and titles exactly, and
    // own windows are searched first, in creation order.
    for (HWND hwnd : Windows().windows)
    {
        if (className && !SameNameNoCase(hwnd->className, TextOf(className)))
            continue;
        if (windowName && hwnd->title != TextOf(windowName))
            continue;
        return hwnd;
    }
    // Not one of ours: a window of another program of this layer.
    const std::u16string wantedClass = TextOf(className);
    const std::u16string wantedTitle = TextOf(windowName);
    return WinShared_Find(className ? &wantedClass : nullptr, windowName ? &wantedTitle : nullptr);
}

BOOL ShowWindow(HWND hwnd, int cmdShow)
{
    if (WinShared_IsProxy(hwnd))
    {
        // Carried out by its owner; whether it was visible is not known here.
        WinShared_RequestShow(hwnd, cmdShow);
        return TRUE;
    }
    if (!IsLive(hwnd))
        return FALSE;
    // Other processes see whether it ends up minimised.
    struct Republish
    {
        HWND hwnd;
        // The destructor runs on every return below, including the early ones for SW_HIDE and
        // SW_MINIMIZE, and publishes only if the window is still live.
        ~Republish()
        {
            if (IsLive(hwnd))
                WinShared_Publish(hwnd);
        }
    } republish{hwnd};
    const Uint32 flags = SDL_GetWindowFlags(hwnd->sdlWindow);
    // The previous visibility is the result, whatever the command does.
    const BOOL wasVisible = (flags & SDL_WINDOW_SHOWN) ? TRUE : FALSE;
    switch (cmdShow)
    {
    case SW_HIDE:
        SDL_HideWindow(hwnd->sdlWindow);
        WinWindow_SetActive(hwnd, false);
        return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        SDL_ShowWindow(hwnd->sdlWindow);
        SDL_MinimizeWindow(hwnd->sdlWindow);
        hwnd->minimized = true;
        // SW_MINIMIZE deactivates and returns at once; SW_SHOWMINIMIZED goes on to the shared
        // tail, which marks the window for painting and activates it.
        if (cmdShow == SW_MINIMIZE)
        {
            WinWindow_SetActive(hwnd, false);
            return wasVisible;
        }
        break;
    case SW_MAXIMIZE:
        SDL_ShowWindow(hwnd->sdlWindow);
        SDL_MaximizeWindow(hwnd->sdlWindow);
        hwnd->minimized = false;
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        SDL_ShowWindow(hwnd->sdlWindow);
        // IsIconic is read before the minimized flag is cleared, so a window minimised by this
        // layer or by the user is restored.
        if (IsIconic(hwnd))
            SDL_RestoreWindow(hwnd->sdlWindow);
        hwnd->minimized = false;
        break;
    default:
        SDL_ShowWindow(hwnd->sdlWindow);
        break;
    }
    // Size limits are applied only when this call makes a hidden window visible.
    if (!wasVisible)
        WinWindow_ApplySizeLimits(hwnd);
    hwnd->needsPaint = true;
    WinWindow_SetActive(hwnd, true);
    return wasVisible;
}

BOOL UpdateWindow(HWND hwnd)
{
    if (!IsLive(hwnd))
        return FALSE;
    // WM_PAINT is sent only while a paint is pending and the window is shown; this call does not
    // clear needsPaint, and only ValidateRect does.
    if (hwnd->needsPaint && (SDL_GetWindowFlags(hwnd->sdlWindow) & SDL_WINDOW_SHOWN))
        WinWindow_Send(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    if (!IsLive(hwnd))
        return FALSE;
    // The rectangle is ignored, and the whole window counts as painted.
    hwnd->needsPaint = false;
    return TRUE;
}

HWND SetFocus(HWND hwnd)
{
    // Returns the previous focus, which may be null; for a proxy, the owner is asked to come to
    // the front and the local focus is left as it was.
    HWND previous = Windows().focus;
    if (WinShared_IsProxy(hwnd))
        WinShared_RequestForeground(hwnd);
    else if (IsLive(hwnd))
    {
        Windows().focus = hwnd;
        SDL_RaiseWindow(hwnd->sdlWindow);
    }
    return previous;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    if (WinShared_IsProxy(hwnd))
    {
        WinShared_RequestForeground(hwnd);
        // The result tells whether the proxy's window still exists, not whether the request was
        // carried out.
        return WinShared_IsAlive(hwnd) ? TRUE : FALSE;
    }
    if (!IsLive(hwnd))
        return FALSE;
    SDL_RaiseWindow(hwnd->sdlWindow);
    WinWindow_SetActive(hwnd, true);
    return TRUE;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    if (!IsLive(hwnd))
        return FALSE;
    hwnd->title = TextOf(text);
    SDL_SetWindowTitle(hwnd->sdlWindow, Utf16ToUtf8(hwnd->title).c_str());
    WinShared_Publish(hwnd);
    return TRUE;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    // No icons are served, so the result is always null.
    return nullptr;
}

namespace
{

std::map<UINT, std::u16string>& StringResources()
{
    // Holds the strings added by WinRes_AddString, keyed by id, for LoadStringW.
    static std::map<UINT, std::u16string> strings;
    return strings;
}

} // namespace

void WinRes_AddString(UINT id, LPCWSTR text)
{
    // Adding an id again replaces its string, and a null text stores an empty one.
    StringResources()[id] = TextOf(text);
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax)
{
    // The buffer needs room for at least the terminator.
    if (!buffer || bufferMax < 1)
        return 0;
    const auto found = StringResources().find(id);
    if (found == StringResources().end())
    {
        buffer[0] = 0;
        return 0;
    }
    // The string is truncated to bufferMax - 1 units; for example, a 10-unit string in a buffer of
    // 5 copies 4 units plus the terminator and returns 4. An empty string also returns 0, as a
    // missing id does.
    const std::size_t count = std::min(found->second.size(), static_cast<std::size_t>(bufferMax - 1));
    std::copy_n(found->second.data(), count, buffer);
    buffer[count] = 0;
    return static_cast<int>(count);
}

LONG GetWindowLongW(HWND hwnd, int index)
{
    if (!IsLive(hwnd))
        return 0;
    if (index == GWL_EXSTYLE)
        return static_cast<LONG>(hwnd->exStyle);
    if (index != GWL_STYLE)
        return 0;
    // WS_VISIBLE and WS_MINIMIZE are taken from SDL's current flags rather than from the stored
    // style.
    DWORD style = hwnd->style & ~(WS_VISIBLE | WS_MINIMIZE);
    const Uint32 flags = SDL_GetWindowFlags(hwnd->sdlWindow);
    if (flags & SDL_WINDOW_SHOWN)
        style |= WS_VISIBLE;
    if (flags & SDL_WINDOW_MINIMIZED)
        style |= WS_MINIMIZE;
    return static_cast<LONG>(style);
}

LONG SetWindowLongW(HWND hwnd, int index, LONG newLong)
{
    if (!IsLive(hwnd))
        return 0;
    // The previous value is read before any change; an index other than the two styles returns 0
    // and changes nothing.
    const LONG previous = GetWindowLongW(hwnd, index);
    if (index == GWL_EXSTYLE)
    {
        hwnd->exStyle = static_cast<DWORD>(newLong);
        return previous;
    }
    if (index != GWL_STYLE)
        return 0;
    const DWORD style = static_cast<DWORD>(newLong);
    // The two state bits are kept out of the stored style; visibility is then changed through
    // ShowWindow, while WS_MINIMIZE in newLong has no effect.
    hwnd->style = style & ~(WS_VISIBLE | WS_MINIMIZE);
    ApplyStyle(hwnd);
    const bool visible = (SDL_GetWindowFlags(hwnd->sdlWindow) & SDL_WINDOW_SHOWN) != 0;
    if ((style & WS_VISIBLE) && !visible)
        ShowWindow(hwnd, SW_SHOW);
    else if (!(style & WS_VISIBLE) && visible)
        ShowWindow(hwnd, SW_HIDE);
    return previous;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    // The rectangle is left unchanged whatever the style, menu or extended style.
    return rect ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!IsLive(hwnd))
        return FALSE;
    if (!(flags & SWP_NOMOVE))
        SDL_SetWindowPosition(hwnd->sdlWindow, x, y);
    // A non-positive size is ignored even without SWP_NOSIZE.
    if (!(flags & SWP_NOSIZE) && cx > 0 && cy > 0)
    {
        // The window procedure is asked for its limits before every change of size.
        WinWindow_ApplySizeLimits(hwnd);
        if (!IsLive(hwnd))
            return FALSE;
        SDL_SetWindowSize(hwnd->sdlWindow, cx, cy);
    }
    // Only HWND_TOPMOST and HWND_NOTOPMOST change the stacking; any other insertAfter, null
    // included, leaves it.
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)
        SDL_SetWindowAlwaysOnTop(hwnd->sdlWindow, insertAfter == HWND_TOPMOST ? SDL_TRUE : SDL_FALSE);
    // SWP_SHOWWINDOW wins when both show and hide are asked for.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, SW_SHOW);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    if (!IsLive(hwnd))
        return FALSE;
    // SetWindowPos does not read SWP_NOZORDER or SWP_NOACTIVATE, and the null insertAfter leaves
    // the stacking as it is.
    SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (repaint)
        hwnd->needsPaint = true;
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    int w = 0;
    int h = 0;
    // The client rectangle is in drawable pixels and always starts at (0, 0).
    if (!rect || !IsLive(hwnd) || !WinWindow_GetClientSize(hwnd, w, h))
        return FALSE;
    *rect = {0, 0, w, h};
    return TRUE;
}

int GetSystemMetrics(int index)
{
    // Only the two screen sizes are served; every other index gives 0.
    if (index != SM_CXSCREEN && index != SM_CYSCREEN)
        return 0;
    int testWidth = 0;
    int testHeight = 0;
    // A test desktop's size wins and does not need the video subsystem.
    if (TestDesktop_GetSize(testWidth, testHeight))
        return index == SM_CXSCREEN ? testWidth : testHeight;
    if (!WinSDL_InitVideo())
        return 0;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 0;
    // The size is always that of display 0's desktop mode.
    return index == SM_CXSCREEN ? mode.w : mode.h;
}
