// The message queue: SDL events turned into window messages, posted messages, the message loop calls
// and accelerators.

#include <SDL.h>

#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "platform/TestClock.h"
#include "platform/TestInput.h"
#include "platform/Utf16.h"
#include "platform/WinCursor.h"
#include "platform/WinSignals.h"
#include "platform/WinTime.h"
#include "platform/WinWait.h"
#include "platform/WinWindow.h"
#include "platform/WinWindowSDL.h"

namespace
{

std::deque<MSG>& Queue()
{
    static std::deque<MSG> queue;
    return queue;
}

WPARAM g_mouseButtons = 0; // MK_LBUTTON / MK_RBUTTON / MK_MBUTTON held, as seen in events

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    GetCursorPos(&msg.pt);
    return msg;
}

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Queue().push_back(MakeMessage(hwnd, message, wParam, lParam));
}

// The window an event belongs to: its own window id, else the active window, else the first window of
// this program (never one of another program's that FindWindowW could answer).
HWND TargetWindow(Uint32 windowId)
{
    if (HWND hwnd = WinWindow_FromSDLWindowId(windowId))
        return hwnd;
    if (HWND hwnd = SDL_GetKeyboardFocus()
                        ? WinWindow_FromSDLWindowId(SDL_GetWindowID(SDL_GetKeyboardFocus()))
                        : nullptr)
        return hwnd;
    const std::vector<HWND>& windows = WinWindow_List();
    return windows.empty() ? nullptr : windows.front();
}

WPARAM ModifierFlags()
{
    WPARAM flags = 0;
    if (WinKeyboard_IsDown(VK_SHIFT))
        flags |= MK_SHIFT;
    if (WinKeyboard_IsDown(VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

// Whether a point in client pixels lies in the client area. Mouse messages are only made for those:
// the original platform sends none for a pointer outside the window unless the window captures the
// mouse, which the game never does (SDL reports such points while a button is held).
bool InClientArea(HWND hwnd, int x, int y)
{
    int w = 0;
    int h = 0;
    return WinWindow_GetClientSize(hwnd, w, h) && x >= 0 && y >= 0 && x < w && y < h;
}

LPARAM PointParam(HWND hwnd, int x, int y)
{
    WinWindow_ToClientPixels(hwnd, x, y);
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}

WPARAM ButtonFlag(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return MK_LBUTTON;
    case SDL_BUTTON_RIGHT:
        return MK_RBUTTON;
    case SDL_BUTTON_MIDDLE:
        return MK_MBUTTON;
    default:
        return 0;
    }
}

void UpdateModifiers(Uint16 mod)
{
    WinKeyboard_SetKey(VK_SHIFT, (mod & KMOD_SHIFT) != 0);
    WinKeyboard_SetKey(VK_CONTROL, (mod & KMOD_CTRL) != 0);
    WinKeyboard_SetKey(VK_MENU, (mod & KMOD_ALT) != 0);
}

void TranslateKey(const SDL_KeyboardEvent& key)
{
    HWND hwnd = TargetWindow(key.windowID);
    if (!hwnd)
        return;
    const bool down = key.type == SDL_KEYDOWN;
    UpdateModifiers(key.keysym.mod);
    const UINT vk = WinKeyboard_VirtualKeyFromSDL(key.keysym.sym);
    if (vk == 0)
        return;
    WinKeyboard_SetKey(vk, down);
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    // As on the original platform, F10 (the menu key) is a system key even without Alt.
    const bool system = (alt && !ctrl) || vk == VK_F10;
    DWORD lParam = 1 | ((static_cast<DWORD>(key.keysym.scancode) & 0xFF) << 16);
    if (alt)
        lParam |= 1u << 29;
    if (!down)
        lParam |= (1u << 30) | (1u << 31);
    else if (key.repeat)
        lParam |= 1u << 30;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    Post(hwnd, message, vk, static_cast<LPARAM>(lParam));
}

void TranslateText(const SDL_TextInputEvent& text)
{
    HWND hwnd = TargetWindow(text.windowID);
    if (!hwnd)
        return;
    const std::u16string units = Utf8ToUtf16(text.text);
    for (char16_t unit : units)
        Post(hwnd, WM_CHAR, unit, 1);
}

void TranslateWindowEvent(const SDL_WindowEvent& event)
{
    HWND hwnd = WinWindow_FromSDLWindowId(event.windowID);
    if (!hwnd)
        return;
    switch (event.event)
    {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        hwnd->needsPaint = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        WinWindow_SetActive(hwnd, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        WinWindow_SetActive(hwnd, false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        hwnd->minimized = true;
        WinShared_Publish(hwnd);
        Post(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        break;
    case SDL_WINDOWEVENT_RESIZED:
        // Resized from outside (the window manager): the procedure's limits hold it, as they do
        // while the user drags the frame on the original platform.
        WinWindow_ApplySizeLimits(hwnd);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    {
        if (event.event != SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            hwnd->minimized = false;
            WinShared_Publish(hwnd);
        }
        int w = 0;
        int h = 0;
        WinWindow_GetClientSize(hwnd, w, h);
        const WPARAM kind = event.event == SDL_WINDOWEVENT_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED;
        Post(hwnd, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(w), static_cast<WORD>(h)));
        hwnd->needsPaint = true;
        break;
    }
    case SDL_WINDOWEVENT_LEAVE:
        if (hwnd->mouseInside)
        {
            hwnd->mouseInside = false;
            Post(hwnd, WM_MOUSELEAVE, 0, 0);
        }
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Post(hwnd, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

struct AcceleratorTable
{
    std::vector<ACCEL> entries;
};

struct AcceleratorResource
{
    ULONG_PTR id = 0;    // a numeric resource name
    std::u16string name; // or a text one
    HACCEL table = nullptr;
};

std::vector<std::unique_ptr<AcceleratorTable>>& AcceleratorTables()
{
    static std::vector<std::unique_ptr<AcceleratorTable>> tables;
    return tables;
}

std::vector<AcceleratorResource>& AcceleratorResources()
{
    static std::vector<AcceleratorResource> resources;
    return resources;
}

AcceleratorTable* TableOf(HACCEL accel)
{
    for (const auto& table : AcceleratorTables())
        if (reinterpret_cast<HACCEL>(table.get()) == accel)
            return table.get();
    return nullptr;
}

bool SameResourceName(const AcceleratorResource& resource, LPCWSTR name)
{
    if (IS_INTRESOURCE(name))
        return resource.name.empty() && resource.id == reinterpret_cast<ULONG_PTR>(name);
    return !resource.name.empty() && resource.name == std::u16string(name, Utf16Length(name));
}

// Every source of messages read into the queue: another instance's requests, a test's scripted input
// that has come due, the window system's events and a termination request (which waits for a window
// to hear it).
void PumpInput()
{
    WinShared_ServeRequests();
    TestInput_Pump();
    if (SDL_WasInit(SDL_INIT_VIDEO))
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            WinMessages_TranslateEvent(event);
    }
    if (!WinWindow_List().empty() && WinSignals_TakeTermination())
        for (HWND window : WinWindow_List())
            Post(window, WM_CLOSE, CLOSE_TERMINATION, 0);
}

// A shown window that has not been validated since it was exposed: WM_PAINT is due.
bool WantsPaint(HWND window)
{
    return window->needsPaint && (SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_SHOWN) &&
           !IsIconic(window);
}

// Whether PeekMessageW would answer a message now.
bool MessageWaiting()
{
    if (!Queue().empty())
        return true;
    for (HWND window : WinWindow_List())
        if (WantsPaint(window))
            return true;
    return false;
}

// The waits count in the high-resolution counter's units, nanoseconds.
static_assert(GE_PERFORMANCE_FREQUENCY == 1000000000LL);
constexpr LONGLONG NS_PER_MS = 1000000LL;
// The longest sleep between two looks at the sources that the window system's event wait does not
// hear (another instance's requests, a termination request, a test's script on the real clock).
constexpr LONGLONG LONGEST_SLEEP_NS = 50 * NS_PER_MS;

// Whether events can come from outside the process: SDL's off-screen and dummy drivers have none of
// their own (what the process pushes itself is read at the next pump), and their event wait would only
// poll every millisecond.
bool WindowSystemSendsEvents()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

LONGLONG CounterNow()
{
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// Sleeps towards the counter value, or until a window-system event arrives (taken into the queue) when
// blForInput is set. The simulated clock only moves on, one idle step at most.
void SleepTowards(LONGLONG until, bool blForInput)
{
    const LONGLONG now = CounterNow();
    if (until <= now)
        return;
    if (TestClock_IsOn())
    {
        TestClock_Advance(std::min(until - now, TESTCLOCK_IDLE_STEP_NS));
        return;
    }
    const LONGLONG span = std::min(until - now, LONGEST_SLEEP_NS);
    // The event wait counts whole milliseconds on a millisecond clock, so it may end up to one late:
    // it is given all but the last millisecond; the rest, under two, a plain sleep takes exactly.
    const LONGLONG eventMs = span / NS_PER_MS - 1;
    SDL_Event event;
    if (blForInput && eventMs > 0 && WindowSystemSendsEvents())
    {
        if (SDL_WaitEventTimeout(&event, static_cast<int>(eventMs)))
            WinMessages_TranslateEvent(event);
        return;
    }
    // The last milliseconds, or nothing to hear: a plain sleep, woken as close to its end as the
    // system's timers allow (a frame that wakes late comes late): the waiting thread's timer slack is
    // a nanosecond instead of the default 50 microseconds.
    static const bool preciseTimers = ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    (void)preciseTimers;
    timespec rest{static_cast<time_t>(span / 1000000000LL), static_cast<long>(span % 1000000000LL)};
    ::nanosleep(&rest, nullptr);
}

} // namespace

void WinMessages_TranslateEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
    {
        HWND hwnd = TargetWindow(event.motion.windowID);
        if (!hwnd)
            return;
        int x = event.motion.x;
        int y = event.motion.y;
        WinWindow_ToClientPixels(hwnd, x, y);
        WinCursor_OnMouseMoved(hwnd, x, y);
        if (!InClientArea(hwnd, x, y))
        {
            // Dragged out of the window: it has left, and hears nothing more until it is back.
            if (hwnd->mouseInside)
            {
                hwnd->mouseInside = false;
                Post(hwnd, WM_MOUSELEAVE, 0, 0);
            }
            return;
        }
        hwnd->mouseInside = true;
        Post(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        Post(hwnd, WM_MOUSEMOVE, g_mouseButtons | ModifierFlags(),
             PointParam(hwnd, event.motion.x, event.motion.y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        HWND hwnd = TargetWindow(event.button.windowID);
        const WPARAM flag = ButtonFlag(event.button.button);
        if (!hwnd || flag == 0)
            return;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        g_mouseButtons = down ? (g_mouseButtons | flag) : (g_mouseButtons & ~flag);
        int x = event.button.x;
        int y = event.button.y;
        WinWindow_ToClientPixels(hwnd, x, y);
        WinCursor_OnMouseMoved(hwnd, x, y);
        UINT message = 0;
        if (flag == MK_LBUTTON)
            message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        else if (flag == MK_RBUTTON)
            message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        else
            return; // the middle button only counts in the key-state flags
        if (!InClientArea(hwnd, x, y))
            return; // the held-button flags still follow it
        Post(hwnd, message, g_mouseButtons | ModifierFlags(),
             PointParam(hwnd, event.button.x, event.button.y));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(event.key);
        break;
    case SDL_TEXTINPUT:
        TranslateText(event.text);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window);
        break;
    case SDL_QUIT:
        // A termination request: every window is asked to close, as for a termination signal.
        WinSignals_RequestTermination();
        break;
    default:
        break;
    }
}

void WinMessages_DropWindow(HWND hwnd)
{
    std::deque<MSG>& queue = Queue();
    queue.erase(std::remove_if(queue.begin(), queue.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                queue.end());
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT msgFilterMin, UINT msgFilterMax, UINT removeMsg)
{
    if (!msg)
        return FALSE;
    PumpInput();
    auto matches = [&](const MSG& m)
    {
        if (hwnd && m.hwnd != hwnd)
            return false;
        if (msgFilterMin == 0 && msgFilterMax == 0)
            return true;
        return m.message >= msgFilterMin && m.message <= msgFilterMax;
    };
    std::deque<MSG>& queue = Queue();
    for (auto it = queue.begin(); it != queue.end();)
    {
        if (matches(*it))
        {
            *msg = *it;
            if (removeMsg & PM_REMOVE)
                queue.erase(it);
            return TRUE;
        }
        ++it;
    }
    // Nothing queued: a window that needs painting gets WM_PAINT until it is validated.
    if ((msgFilterMin == 0 && msgFilterMax == 0) || (WM_PAINT >= msgFilterMin && WM_PAINT <= msgFilterMax))
    {
        for (HWND window : WinWindow_List())
        {
            if ((hwnd && window != hwnd) || !WantsPaint(window))
                continue;
            *msg = MakeMessage(window, WM_PAINT, 0, 0);
            return TRUE;
        }
    }
    // Nothing to do: a simulated clock moves on as the real one would while the caller polls.
    TestClock_OnIdle();
    return FALSE;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg)
        return FALSE;
    const UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_KEYUP && m != WM_SYSKEYDOWN && m != WM_SYSKEYUP)
        return FALSE;
    if (m == WM_KEYDOWN)
    {
        // The keys that type a control character; printable characters come from text input.
        WCHAR ch = 0;
        switch (msg->wParam)
        {
        case VK_BACK:
            ch = 0x08;
            break;
        case VK_TAB:
            ch = 0x09;
            break;
        case VK_RETURN:
            ch = 0x0D;
            break;
        case VK_ESCAPE:
            ch = 0x1B;
            break;
        default:
            break;
        }
        if (ch != 0 && !WinKeyboard_IsDown(VK_CONTROL))
            Queue().push_front(MakeMessage(msg->hwnd, WM_CHAR, ch, msg->lParam & 0xFFFF));
    }
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg || !msg->hwnd)
        return 0;
    return WinWindow_Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hwnd && !IsWindow(hwnd))
        return FALSE;
    Post(hwnd, msg, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    Post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask)
{
    if (count > MAXIMUM_WAIT_OBJECTS || (count > 0 && !handles) || waitAll)
        return WAIT_FAILED;
    for (DWORD i = 0; i < count; ++i)
        if (!WinWait_IsTimer(handles[i]))
            return WAIT_FAILED;
    const LONGLONG start = CounterNow();
    const LONGLONG limit = milliseconds == INFINITE ? std::numeric_limits<LONGLONG>::max()
                                                    : start + static_cast<LONGLONG>(milliseconds) * NS_PER_MS;
    for (;;)
    {
        // The timers and the limit first: a loop that polled would have run its frame before it read
        // input that came due at that very moment.
        const LONGLONG now = CounterNow();
        LONGLONG until = limit;
        for (DWORD i = 0; i < count; ++i)
        {
            if (WinWait_TakeTimer(handles[i], now))
                return WAIT_OBJECT_0 + i;
            LONGLONG due = 0;
            if (WinWait_TimerDue(handles[i], due))
                until = std::min(until, due);
        }
        if (now >= limit)
            return WAIT_TIMEOUT;
        if (wakeMask != 0)
        {
            PumpInput();
            if (MessageWaiting())
                return WAIT_OBJECT_0 + count;
        }
        SleepTowards(until, wakeMask != 0);
    }
}

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_PAINT:
        ValidateRect(hwnd, nullptr);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT && IsWindow(hwnd) && hwnd->classCursor)
        {
            SetCursor(hwnd->classCursor);
            return TRUE;
        }
        return FALSE;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4)
            PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    default:
        return 0;
    }
}

HACCEL CreateAcceleratorTableW(LPACCEL entries, int count)
{
    if (!entries || count <= 0)
        return nullptr;
    auto table = std::make_unique<AcceleratorTable>();
    table->entries.assign(entries, entries + count);
    HACCEL handle = reinterpret_cast<HACCEL>(table.get());
    AcceleratorTables().push_back(std::move(table));
    return handle;
}

BOOL DestroyAcceleratorTable(HACCEL accel)
{
    auto& tables = AcceleratorTables();
    for (auto it = tables.begin(); it != tables.end(); ++it)
    {
        if (reinterpret_cast<HACCEL>(it->get()) != accel)
            continue;
        for (AcceleratorResource& resource : AcceleratorResources())
            if (resource.table == accel)
                return FALSE; // a resource table lives as long as the program
        tables.erase(it);
        return TRUE;
    }
    return FALSE;
}

void WinRes_AddAcceleratorTable(LPCWSTR tableName, const ACCEL* entries, int count)
{
    if (!tableName || !entries || count <= 0)
        return;
    AcceleratorResource resource;
    if (IS_INTRESOURCE(tableName))
        resource.id = reinterpret_cast<ULONG_PTR>(tableName);
    else
        resource.name.assign(tableName, Utf16Length(tableName));
    std::vector<ACCEL> copy(entries, entries + count);
    resource.table = CreateAcceleratorTableW(copy.data(), count);
    for (AcceleratorResource& existing : AcceleratorResources())
    {
        if (existing.id == resource.id && existing.name == resource.name)
        {
            existing.table = resource.table;
            return;
        }
    }
    AcceleratorResources().push_back(std::move(resource));
}

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR tableName)
{
    if (!tableName)
        return nullptr;
    for (const AcceleratorResource& resource : AcceleratorResources())
        if (SameResourceName(resource, tableName))
            return resource.table;
    return nullptr;
}

int TranslateAcceleratorW(HWND hwnd, HACCEL accel, LPMSG msg)
{
    const AcceleratorTable* table = TableOf(accel);
    if (!table || !msg || !IsWindow(hwnd))
        return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
        return 0;
    const bool alt = (static_cast<DWORD>(msg->lParam) & (1u << 29)) != 0;
    const bool ctrl = WinKeyboard_IsDown(VK_CONTROL);
    const bool shift = WinKeyboard_IsDown(VK_SHIFT);
    for (const ACCEL& entry : table->entries)
    {
        if (!(entry.fVirt & FVIRTKEY) || entry.key != msg->wParam)
            continue;
        if (((entry.fVirt & FALT) != 0) != alt || ((entry.fVirt & FCONTROL) != 0) != ctrl ||
            ((entry.fVirt & FSHIFT) != 0) != shift)
            continue;
        WinWindow_Send(hwnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return 1;
    }
    return 0;
}
