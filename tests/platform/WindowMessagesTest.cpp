// Synthetic SDL events reach a window procedure as the messages of the original platform.

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/ImageCodec.h"
#include "platform/Utf16.h"
#include "platform/WinCursor.h"
#include "platform/WinSignals.h"
#include "platform/WinWindow.h"
#include "platform/WinWindowSDL.h"

namespace
{

// One message as the recording procedure saw it; tests look at these in the order they arrived.
struct Received
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message RecordingProc receives, from any window of the class. SetUp and TearDown clear it,
// and tests clear it again before each phase, so counts cover only the events pushed since.
std::vector<Received> g_received;
// Size limits the procedure answers to WM_GETMINMAXINFO (0 x 0: it leaves the defaults).
POINT g_trackSize{0, 0};

// Records every message before anything else, so even messages it answers itself are counted. The
// rest goes to DefWindowProcW, which the close, termination and resize tests rely on to destroy
// windows and apply size limits.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_received.push_back({message, wParam, lParam});
    // When g_trackSize is set, the maximised size and both tracking limits all become that one
    // point, which pins the window to it. Returning 0 without DefWindowProcW keeps those values.
    // For example, {720, 520} turns a placement of 1000 x 700 into a client area of 720 x 520.
    if (message == WM_GETMINMAXINFO && g_trackSize.x > 0)
    {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMaxSize = info->ptMinTrackSize = info->ptMaxTrackSize = g_trackSize;
        return 0;
    }
    // Validates the whole client area, as a paint handler must, so the pending paint is cleared
    // before DefWindowProcW sees the message.
    if (message == WM_PAINT)
        ValidateRect(hwnd, nullptr);
    // Pump stores the 7 carried by the resulting WM_QUIT in m_quitCode, and FocusCloseAndPaint
    // checks for it after closing.
    if (message == WM_DESTROY)
        PostQuitMessage(7);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The command the Alt+Enter accelerator table produces; tests compare it with the low word of
// WM_COMMAND's wParam.
constexpr UINT kToggleCommand = 32771;

// Each test gets a freshly shown window of the recording class. Window procedures run only inside
// Pump, so a test pushes SDL events, pumps, then reads g_received, usually through Only.
class WindowMessagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The class is registered only on the first SetUp of the process, and later tests reuse
        // it.
        static bool registered = false;
        if (!registered)
        {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.style = CS_HREDRAW | CS_VREDRAW;
            wc.lpfnWndProc = RecordingProc;
            wc.lpszClassName = u"Test_WNDCLASS";
            ASSERT_NE(RegisterClassExW(&wc), 0);
            registered = true;
        }
        // The window is created under a lower-case class name while the class was registered in
        // mixed case. Lookup ignores case, which StylesAndPlacement also checks through
        // FindWindowW.
        m_hwnd = CreateWindowExW(0, u"test_wndclass", u"Test window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                                 CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        ShowWindow(m_hwnd, SW_SHOWNORMAL);
        UpdateWindow(m_hwnd);
        // Pumping and then clearing drops the creation, show and first-paint messages, so each
        // test starts counting from its own events.
        Pump();
        g_received.clear();
    }

    void TearDown() override
    {
        // Limits are reset before the window goes, so a limit set by one test never reaches the
        // next window.
        g_trackSize = {0, 0};
        // Some tests already destroyed the window (close, termination, StylesAndPlacement). The
        // pump after this drains WM_DESTROY and the WM_QUIT it posts.
        if (IsWindow(m_hwnd))
            DestroyWindow(m_hwnd);
        Pump();
        g_received.clear();
    }

    // SDL events name their target by window ID, so every synthetic event is addressed to the SDL
    // window behind m_hwnd.
    Uint32 WindowId() const { return SDL_GetWindowID(WinWindow_GetSDLWindow(m_hwnd)); }

    // Runs the game's loop until the queue is empty: accelerators first, then translate and dispatch.
    void Pump(HACCEL accel = nullptr)
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            // WM_QUIT is recorded and skipped rather than ending the loop. The rest of the queue
            // is still drained, and a test can check the code afterwards.
            if (msg.message == WM_QUIT)
            {
                m_quitCode = static_cast<int>(msg.wParam);
                continue;
            }
            // A matched accelerator consumes the message: it is neither translated nor dispatched.
            // This is why the Enter of Alt+Enter never reaches the window.
            if (accel && TranslateAcceleratorW(m_hwnd, accel, &msg))
                continue;
            // The WM_CHAR messages that TranslateMessage produces are picked up by the same while
            // loop, within the same pump.
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    // The key state follows the type: pressed for SDL_KEYDOWN, released for anything else.
    void PushKey(Uint32 type, SDL_Keycode sym, Uint16 mod)
    {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = WindowId();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }

    // Walks g_received in its outer loop, so results keep arrival order whatever the order of the
    // list. A type listed twice would appear twice in the result.
    std::vector<Received> Only(std::initializer_list<UINT> messages) const
    {
        std::vector<Received> result;
        for (const Received& r : g_received)
            for (UINT m : messages)
                if (r.message == m)
                    result.push_back(r);
        return result;
    }

    HWND m_hwnd = nullptr;
    // Stays -1 until Pump meets a WM_QUIT.
    int m_quitCode = -1;
};

TEST_F(WindowMessagesTest, MouseEventsBecomeClientMessagesWithButtonFlags)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.x = 120;
    e.motion.y = 45;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 121;
    e.button.y = 46;
    SDL_PushEvent(&e);
    // Only the type changes, so the release reuses the button and position (121, 46) of the press;
    // the right-button pair below reuses them as well.
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    e.button.button = SDL_BUTTON_RIGHT;
    e.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&e);
    Pump();

    // Seven messages in total. Only the first motion is preceded by WM_SETCURSOR, with HTCLIENT in
    // the low word and WM_MOUSEMOVE in the high word. The button events bring no further
    // WM_SETCURSOR.
    const auto mouse = Only({WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN,
                             WM_RBUTTONUP, WM_MOUSELEAVE});
    ASSERT_EQ(mouse.size(), 7u);
    EXPECT_EQ(mouse[0].message, WM_SETCURSOR);
    EXPECT_EQ(LOWORD(mouse[0].lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(mouse[0].lParam), WM_MOUSEMOVE);
    EXPECT_EQ(mouse[1].message, WM_MOUSEMOVE);
    EXPECT_EQ(GET_X_LPARAM(mouse[1].lParam), 120);
    EXPECT_EQ(GET_Y_LPARAM(mouse[1].lParam), 45);
    // wParam holds the buttons down when the message is sent: none for the move and after each
    // release, and the pressed button's flag on each down.
    EXPECT_EQ(mouse[1].wParam, 0u);
    EXPECT_EQ(mouse[2].message, WM_LBUTTONDOWN);
    EXPECT_EQ(mouse[2].wParam, MK_LBUTTON);
    EXPECT_EQ(GET_X_LPARAM(mouse[2].lParam), 121);
    EXPECT_EQ(GET_Y_LPARAM(mouse[2].lParam), 46);
    EXPECT_EQ(mouse[3].message, WM_LBUTTONUP);
    EXPECT_EQ(mouse[3].wParam, 0u);
    EXPECT_EQ(mouse[4].message, WM_RBUTTONDOWN);
    EXPECT_EQ(mouse[4].wParam, MK_RBUTTON);
    EXPECT_EQ(mouse[5].message, WM_RBUTTONUP);
    EXPECT_EQ(mouse[6].message, WM_MOUSELEAVE);

    // The last button position also moves the system cursor; converted back to client coordinates
    // it is (121, 46).
    POINT p{};
    ASSERT_TRUE(GetCursorPos(&p));
    ASSERT_TRUE(ScreenToClient(m_hwnd, &p));
    EXPECT_EQ(p.x, 121);
    EXPECT_EQ(p.y, 46);
}

TEST_F(WindowMessagesTest, PointerOutsideTheClientAreaIsNotHeard)
{
    // A drag that leaves the window: the window hears it leave, then nothing until the pointer is back,
    // not even the release outside; the next move inside has no button held.
    RECT client{};
    ASSERT_TRUE(GetClientRect(m_hwnd, &client));
    struct Step
    {
        Uint32 type;
        int x;
        int y;
    };
    // (-4, 10) lies left of the client area. (10, client.bottom) and (client.right, 10) lie one
    // past the last row and column, so the right and bottom edges count as outside.
    const Step steps[] = {{SDL_MOUSEMOTION, 10, 10},
                          {SDL_MOUSEBUTTONDOWN, 10, 10},
                          {SDL_MOUSEMOTION, -4, 10},
                          {SDL_MOUSEMOTION, 10, client.bottom},
                          {SDL_MOUSEMOTION, client.right, 10},
                          {SDL_MOUSEBUTTONUP, -4, 10},
                          {SDL_MOUSEMOTION, 20, 21}};
    for (const Step& step : steps)
    {
        SDL_Event e{};
        e.type = step.type;
        if (step.type == SDL_MOUSEMOTION)
        {
            e.motion.windowID = WindowId();
            e.motion.x = step.x;
            e.motion.y = step.y;
        }
        else
        {
            e.button.windowID = WindowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = step.x;
            e.button.y = step.y;
        }
        SDL_PushEvent(&e);
    }
    Pump();
    const auto mouse = Only({WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSELEAVE});
    // The move to (-4, 10) gives WM_MOUSELEAVE. The two edge moves and the release at (-4, 10)
    // give nothing. The return to (20, 21) starts again with WM_SETCURSOR.
    const UINT expected[] = {WM_SETCURSOR,  WM_MOUSEMOVE, WM_LBUTTONDOWN,
                             WM_MOUSELEAVE, WM_SETCURSOR, WM_MOUSEMOVE};
    ASSERT_EQ(mouse.size(), std::size(expected));
    for (std::size_t i = 0; i < mouse.size(); ++i)
        EXPECT_EQ(mouse[i].message, expected[i]) << i;
    // wParam 0 shows the left button no longer counts as held, although its release was never
    // delivered to the window.
    EXPECT_EQ(mouse[5].wParam, 0u);
    EXPECT_EQ(GET_X_LPARAM(mouse[5].lParam), 20);
    EXPECT_EQ(GET_Y_LPARAM(mouse[5].lParam), 21);
}

TEST_F(WindowMessagesTest, KeysBecomeVirtualKeysAndControlCharacters)
{
    struct Case
    {
        SDL_Keycode sym;
        UINT vk;
    };
    // Letters map to their upper-case virtual keys and digits to their character codes, for
    // example SDLK_a to 'A'.
    const Case cases[] = {{SDLK_BACKSPACE, VK_BACK},
                          {SDLK_TAB, VK_TAB},
                          {SDLK_RETURN, VK_RETURN},
                          {SDLK_ESCAPE, VK_ESCAPE},
                          {SDLK_LEFT, VK_LEFT},
                          {SDLK_UP, VK_UP},
                          {SDLK_RIGHT, VK_RIGHT},
                          {SDLK_DOWN, VK_DOWN},
                          {SDLK_HOME, VK_HOME},
                          {SDLK_END, VK_END},
                          {SDLK_DELETE, VK_DELETE},
                          {SDLK_F1, VK_F1},
                          {SDLK_F12, VK_F12},
                          {SDLK_a, 'A'},
                          {SDLK_z, 'Z'},
                          {SDLK_0, '0'},
                          {SDLK_9, '9'}};
    for (const Case& c : cases)
    {
        g_received.clear();
        PushKey(SDL_KEYDOWN, c.sym, KMOD_NONE);
        PushKey(SDL_KEYUP, c.sym, KMOD_NONE);
        Pump();
        const auto keys = Only({WM_KEYDOWN, WM_KEYUP});
        ASSERT_EQ(keys.size(), 2u) << c.sym;
        EXPECT_EQ(keys[0].message, WM_KEYDOWN);
        EXPECT_EQ(keys[0].wParam, c.vk) << c.sym;
        // The low word of lParam is the repeat count, 1 for a single press. Bit 31 of a key-up's
        // lParam is the transition flag, set on release.
        EXPECT_EQ(keys[0].lParam & 0xFFFF, 1);
        EXPECT_EQ(keys[1].message, WM_KEYUP);
        EXPECT_EQ(keys[1].wParam, c.vk);
        EXPECT_TRUE((static_cast<DWORD>(keys[1].lParam) >> 31) & 1);
    }

    // Backspace, Tab, Enter and Esc type their control characters through TranslateMessage.
    g_received.clear();
    // Four keys go down but only three WM_CHAR arrive: the Left arrow has a virtual key but no
    // character.
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_NONE);
    PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE);
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE);
    PushKey(SDL_KEYDOWN, SDLK_LEFT, KMOD_NONE);
    Pump();
    const auto chars = Only({WM_CHAR});
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].wParam, 0x08u);
    EXPECT_EQ(chars[1].wParam, 0x0Du);
    EXPECT_EQ(chars[2].wParam, 0x1Bu);

    // The Left arrow pushed above had no key up, so it still reads as down (bit 0x80). 'A' was
    // released in the loop.
    BYTE state[256];
    ASSERT_TRUE(GetKeyboardState(state));
    EXPECT_TRUE(state[VK_LEFT] & 0x80);
    EXPECT_FALSE(state['A'] & 0x80);
    // The low byte holds the virtual key and the high byte the shift state: 'q' needs no modifier,
    // while 'Q' sets 0x100 for Shift. A character the keyboard cannot type gives -1.
    EXPECT_EQ(VkKeyScanW(u'q'), 'Q');
    EXPECT_EQ(VkKeyScanW(u'Q'), 0x100 | 'Q');
    EXPECT_EQ(VkKeyScanW(u'\u00e9'), -1);
}

TEST_F(WindowMessagesTest, TextBecomesUtf16CharactersWithSurrogatePairs)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = WindowId();
    // "a", e acute, and U+1F600 (outside the basic plane).
    SDL_strlcpy(e.text.text, "a\xC3\xA9\xF0\x9F\x98\x80", sizeof(e.text.text));
    SDL_PushEvent(&e);
    Pump();
    const auto chars = Only({WM_CHAR});
    // Three characters give four WM_CHAR messages: U+1F600 splits into the surrogate pair D83D and
    // DE00, each sent as its own message.
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0].wParam, u'a');
    EXPECT_EQ(chars[1].wParam, 0xE9u);
    EXPECT_EQ(chars[2].wParam, 0xD83Du);
    EXPECT_EQ(chars[3].wParam, 0xDE00u);
    WCHAR buffer[8];
    BYTE state[256] = {};
    // The scan for the accented character gives -1, and ToUnicode produces no characters for it.
    EXPECT_EQ(ToUnicode(VkKeyScanW(0xE9), 0xE9, state, buffer, 8, 0), 0);
}

TEST_F(WindowMessagesTest, AltEnterBecomesTheAcceleratorCommand)
{
    // A single entry: Alt with the Enter virtual key produces kToggleCommand. It is registered
    // under resource 109, so asking for 110 finds no table.
    const ACCEL table[] = {{FVIRTKEY | FALT, static_cast<WORD>(VK_RETURN), kToggleCommand}};
    WinRes_AddAcceleratorTable(MAKEINTRESOURCEW(109), table, 1);
    HACCEL accel = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(109));
    ASSERT_NE(accel, nullptr);
    EXPECT_EQ(LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(110)), nullptr);

    PushKey(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
    PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    PushKey(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
    PushKey(SDL_KEYUP, SDLK_LALT, KMOD_NONE);
    // Enter alone is a key, not the command.
    PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE);
    // Passing the table makes Pump check accelerators before translating.
    Pump(accel);

    const auto commands = Only({WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), kToggleCommand);
    // A high word of 1 marks the command as coming from an accelerator, and an lParam of 0 shows
    // no control sent it.
    EXPECT_EQ(HIWORD(commands[0].wParam), 1);
    EXPECT_EQ(commands[0].lParam, 0);
    // The Enter that made the command never reaches the window as a key or a character.
    const auto keys = Only({WM_KEYDOWN, WM_CHAR});
    // Both messages come from the final Enter without Alt: its WM_KEYDOWN and the WM_CHAR that
    // TranslateMessage makes of it.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(keys[0].wParam, VK_RETURN);
    EXPECT_EQ(keys[1].message, WM_CHAR);
    // While Alt is held, the Alt key's own press arrives as WM_SYSKEYDOWN with VK_MENU.
    const auto sysKeys = Only({WM_SYSKEYDOWN});
    ASSERT_EQ(sysKeys.size(), 1u); // the Alt key itself
    EXPECT_EQ(sysKeys[0].wParam, VK_MENU);

    // F10 is a system key of its own, Alt or not, and never reaches the window as a key.
    g_received.clear();
    PushKey(SDL_KEYDOWN, SDLK_F10, KMOD_NONE);
    PushKey(SDL_KEYUP, SDLK_F10, KMOD_NONE);
    Pump(accel);
    const auto f10 = Only({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP});
    ASSERT_EQ(f10.size(), 2u);
    EXPECT_EQ(f10[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(f10[0].wParam, VK_F10);
    EXPECT_EQ(f10[1].message, WM_SYSKEYUP);
}

TEST_F(WindowMessagesTest, FocusCloseAndPaint)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
    Pump();
    // Losing focus sends WM_ACTIVATE and then WM_ACTIVATEAPP. Gaining focus sends them in the
    // reverse order. The expose then gives exactly one WM_PAINT.
    const auto focus = Only({WM_ACTIVATE, WM_ACTIVATEAPP, WM_PAINT});
    ASSERT_EQ(focus.size(), 5u);
    EXPECT_EQ(focus[0].message, WM_ACTIVATE);
    EXPECT_EQ(LOWORD(focus[0].wParam), WA_INACTIVE);
    EXPECT_EQ(focus[1].message, WM_ACTIVATEAPP);
    EXPECT_EQ(focus[1].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(focus[2].message, WM_ACTIVATEAPP);
    EXPECT_EQ(focus[2].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(focus[3].message, WM_ACTIVATE);
    EXPECT_EQ(LOWORD(focus[3].wParam), WA_ACTIVE);
    EXPECT_EQ(focus[4].message, WM_PAINT);

    // Minimised and restored by the window manager: WM_SIZE with the kind and the client size.
    g_received.clear();
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    Pump();
    // IsIconic already follows the SDL window event once the pump has run.
    EXPECT_TRUE(IsIconic(m_hwnd));
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
    Pump();
    EXPECT_FALSE(IsIconic(m_hwnd));
    const auto sizes = Only({WM_SIZE});
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].wParam, SIZE_MINIMIZED);
    EXPECT_EQ(sizes[1].wParam, SIZE_RESTORED);
    RECT client{};
    GetClientRect(m_hwnd, &client);
    // WM_SIZE packs the client width into the low word of lParam and the height into the high
    // word, matching GetClientRect.
    EXPECT_EQ(LOWORD(sizes[1].lParam), client.right);
    EXPECT_EQ(HIWORD(sizes[1].lParam), client.bottom);

    // Close: the default handling destroys the window; its WM_DESTROY posts the quit code.
    g_received.clear();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    Pump();
    const auto closing = Only({WM_CLOSE, WM_DESTROY});
    ASSERT_EQ(closing.size(), 2u);
    EXPECT_EQ(closing[0].message, WM_CLOSE);
    EXPECT_EQ(closing[1].message, WM_DESTROY);
    EXPECT_FALSE(IsWindow(m_hwnd));
    // Pump stored the wParam of the WM_QUIT that RecordingProc posts on WM_DESTROY.
    EXPECT_EQ(m_quitCode, 7);
    // Posting to the handle of a destroyed window fails.
    EXPECT_FALSE(PostMessageW(m_hwnd, WM_USER, 0, 0));
}

TEST_F(WindowMessagesTest, TerminationRequestsCloseTheWindowsWithTheirOwnMark)
{
    // A signal only marks the request; the pump turns it into the close request of every window,
    // marked apart from a window's own close.
    const std::function<void()> requests[] = {
        [] { ::raise(SIGTERM); },
        [] { ::raise(SIGINT); },
        []
        {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        },
    };
    // Each request needs a live window, so the loop recreates the window the previous request
    // destroyed.
    for (const std::function<void()>& request : requests)
    {
        if (!IsWindow(m_hwnd))
        {
            m_hwnd = CreateWindowExW(0, u"test_wndclass", u"Test window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                     0, CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(m_hwnd, nullptr);
        }
        g_received.clear();
        // The request only marks the close; the WM_CLOSE is delivered inside Pump.
        request();
        Pump();
        const auto closing = Only({WM_CLOSE});
        ASSERT_EQ(closing.size(), 1u);
        // CLOSE_TERMINATION in wParam lets a procedure tell these closes from a close of the
        // window itself.
        EXPECT_EQ(closing[0].wParam, CLOSE_TERMINATION);
        EXPECT_FALSE(IsWindow(m_hwnd)) << "the default handling destroys the window";
    }
}

TEST_F(WindowMessagesTest, StylesAndPlacement)
{
    // ShowWindow in SetUp added WS_VISIBLE to the style the window was created with.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE)), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetWindowLongW(m_hwnd, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_SYSMENU));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE)), WS_POPUP | WS_VISIBLE | WS_SYSMENU);
    RECT rc{0, 0, 640, 480};
    // The width stays 640 after adjustment, and SetWindowPos with 640 x 480 yields a client area
    // of exactly that size, so sizes given here are client sizes with no frame added.
    ASSERT_TRUE(AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0));
    EXPECT_EQ(rc.right - rc.left, 640);
    ASSERT_TRUE(SetWindowPos(m_hwnd, HWND_NOTOPMOST, 10, 20, 640, 480, SWP_SHOWWINDOW));
    RECT client{};
    ASSERT_TRUE(GetClientRect(m_hwnd, &client));
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
    // The class name matches in any case, a different title finds nothing, and a null class
    // matches by title alone.
    EXPECT_EQ(FindWindowW(u"TEST_WNDCLASS", u"Test window"), m_hwnd);
    EXPECT_EQ(FindWindowW(u"Test_WNDCLASS", u"Other"), nullptr);
    ASSERT_TRUE(SetWindowTextW(m_hwnd, u"Other"));
    EXPECT_EQ(FindWindowW(nullptr, u"Other"), m_hwnd);

    // A message still queued for a window that is destroyed is dropped.
    ASSERT_TRUE(PostMessageW(m_hwnd, WM_USER + 1, 3, 4));
    DestroyWindow(m_hwnd);
    g_received.clear();
    Pump();
    EXPECT_TRUE(Only({WM_USER + 1}).empty());
}

TEST_F(WindowMessagesTest, SizeLimitsAreAskedForAtEveryChangeOfSize)
{
    // The game fixes its window's size once its renderer runs, long after the window was first shown:
    // a later placement and a resize from outside both ask again and stay within the answer.
    ASSERT_TRUE(SetWindowPos(m_hwnd, HWND_NOTOPMOST, 0, 0, 640, 480, SWP_SHOWWINDOW));
    // The limits are set after the window has already been placed once; the next placement asks
    // for them exactly once and is clamped to the answer.
    g_trackSize = {720, 520};
    g_received.clear();
    ASSERT_TRUE(SetWindowPos(m_hwnd, HWND_NOTOPMOST, 0, 0, 1000, 700, SWP_SHOWWINDOW));
    EXPECT_EQ(Only({WM_GETMINMAXINFO}).size(), 1u);
    RECT client{};
    ASSERT_TRUE(GetClientRect(m_hwnd, &client));
    EXPECT_EQ(client.right, 720);
    EXPECT_EQ(client.bottom, 520);

    g_trackSize = {700, 500};
    g_received.clear();
    // A resize reported through SDL also asks once and ends at the new limit, and the last WM_SIZE
    // reports the clamped client size.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    SDL_PushEvent(&e);
    Pump();
    EXPECT_EQ(Only({WM_GETMINMAXINFO}).size(), 1u);
    ASSERT_TRUE(GetClientRect(m_hwnd, &client));
    EXPECT_EQ(client.right, 700);
    EXPECT_EQ(client.bottom, 500);
    const auto sizes = Only({WM_SIZE});
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(LOWORD(sizes.back().lParam), 700);
    EXPECT_EQ(HIWORD(sizes.back().lParam), 500);

    // Limits given up: the window takes any size again.
    g_trackSize = {0, 0};
    // With g_trackSize back at zero the procedure leaves the defaults, so 500 x 400 is kept.
    ASSERT_TRUE(MoveWindow(m_hwnd, 0, 0, 500, 400, FALSE));
    ASSERT_TRUE(GetClientRect(m_hwnd, &client));
    EXPECT_EQ(client.right, 500);
    EXPECT_EQ(client.bottom, 400);
}

TEST(WindowResourcesTest, StringsAreCutToTheBufferAndAlwaysTerminated)
{
    WinRes_AddString(103, u"Title of the game");
    WinRes_AddString(104, u"Maker");
    WinRes_AddString(104, u"Maker's folder"); // a second registration replaces the first
    struct Case
    {
        UINT id;
        int bufferMax;
        int copied;
        const char16_t* text;
    };
    // The copied count excludes the terminator. With 18 units, the 17 units of text plus the
    // terminator fit exactly. With 6 the text is cut to 5 units and terminated. With 1 only the
    // terminator fits, giving 0. The unregistered 105 gives 0 and an empty string.
    const Case cases[] = {
        {103, 128, 17, u"Title of the game"},
        {104, 128, 14, u"Maker's folder"},
        {103, 18, 17, u"Title of the game"},
        {103, 6, 5, u"Title"},
        {103, 1, 0, u""},
        {105, 128, 0, u""},
    };
    for (const Case& c : cases)
    {
        WCHAR buffer[129]; // one unit more than the largest bufferMax, to see it untouched
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(LoadStringW(nullptr, c.id, buffer, c.bufferMax), c.copied) << c.id << " " << c.bufferMax;
        EXPECT_EQ(std::u16string(buffer), std::u16string(c.text)) << c.id << " " << c.bufferMax;
        // buffer[bufferMax] is the first unit past the allowed length and must still hold the '#'
        // fill.
        EXPECT_EQ(buffer[c.bufferMax], u'#') << "written past the buffer";
    }
    // A null buffer copies nothing and returns 0.
    EXPECT_EQ(LoadStringW(nullptr, 103, nullptr, 128), 0);
}

TEST(WindowCursorTest, DisplayCounterAndCursorInfo)
{
    // ShowCursor returns the display counter after the change. The first hide gives -1, so the
    // counter started at 0, and CURSOR_SHOWING is set again once it is back at 0.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    CURSORINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetCursorInfo(&info));
    EXPECT_EQ(info.flags & CURSOR_SHOWING, 0u);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    ASSERT_TRUE(GetCursorInfo(&info));
    EXPECT_EQ(info.flags & CURSOR_SHOWING, CURSOR_SHOWING);
    HCURSOR arrow = GetCursor();
    ASSERT_NE(arrow, nullptr);
    // SetCursor returns the previous cursor, and null becomes the current cursor.
    EXPECT_EQ(SetCursor(nullptr), arrow);
    EXPECT_EQ(GetCursor(), nullptr);
    // The arrow is restored so later tests find the default cursor.
    SetCursor(arrow);
    // A file that is not an image (such as the original animated-cursor format) gives no cursor.
    EXPECT_EQ(LoadImageW(nullptr, u"no_such_cursor.ani", IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_SHARED),
              nullptr);
}

TEST(WindowCursorTest, CursorsFromImageFilesWithTheirSize)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // 24 x 16 pixels of 4 bytes each, every byte 0x80, encoded with a row stride of 24 * 4.
    const std::vector<std::uint8_t> pixels(24 * 16 * 4, 0x80);
    const std::vector<std::uint8_t> bmp = EncodeBmp(24, 16, pixels.data(), 24 * 4);
    ASSERT_TRUE(dir.Write("arrow.png", bmp.data(), bmp.size())); // read by content, not by extension
    // Only the first 40 bytes of the valid BMP are written, so the image is cut short and no
    // cursor can be made from it.
    ASSERT_TRUE(dir.Write("broken.cur", bmp.data(), 40));
    const std::u16string name = Utf8ToUtf16((dir / "arrow.png").string());
    const UINT flags = LR_LOADFROMFILE | LR_SHARED;

    HCURSOR cursor = static_cast<HCURSOR>(LoadImageW(nullptr, name.c_str(), IMAGE_CURSOR, 0, 0, flags));
    ASSERT_NE(cursor, nullptr);
    // With LR_SHARED, loading the same file again returns the same handle, and LoadCursorFromFileW
    // returns that handle too.
    EXPECT_EQ(LoadCursorFromFileW(name.c_str()), cursor);
    EXPECT_EQ(LoadImageW(nullptr, name.c_str(), IMAGE_CURSOR, 0, 0, LR_SHARED), nullptr); // not from a file
    EXPECT_EQ(
        LoadImageW(nullptr, Utf8ToUtf16((dir / "broken.cur").string()).c_str(), IMAGE_CURSOR, 0, 0, flags),
        nullptr);

    // The size the renderer asks of the current cursor: icon info, then the colour bitmap.
    HCURSOR previous = SetCursor(cursor);
    CURSORINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetCursorInfo(&info));
    EXPECT_EQ(info.hCursor, cursor);
    ICONINFO icon{};
    ASSERT_TRUE(GetIconInfo(info.hCursor, &icon));
    EXPECT_FALSE(icon.fIcon);
    // The image carries no hotspot, so the hotspot is at (0, 0).
    EXPECT_EQ(icon.xHotspot, 0u);
    EXPECT_EQ(icon.yHotspot, 0u);
    BITMAP bitmap{};
    // GetObjectW fills a BITMAP only when given at least its full size and returns the bytes
    // written; one byte short returns 0.
    ASSERT_EQ(GetObjectW(icon.hbmColor, sizeof(bitmap), &bitmap), static_cast<int>(sizeof(bitmap)));
    EXPECT_EQ(bitmap.bmWidth, 24);
    EXPECT_EQ(bitmap.bmHeight, 16);
    EXPECT_EQ(GetObjectW(icon.hbmColor, sizeof(bitmap) - 1, &bitmap), 0);
    EXPECT_EQ(GetObjectW(&bitmap, sizeof(bitmap), &bitmap), 0); // not a bitmap of ours
    SetCursor(previous);
}

} // namespace
