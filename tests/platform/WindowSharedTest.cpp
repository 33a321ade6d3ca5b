// A window of another process is found by class and title and carries out what this process asks of
// it, as the game's second copy does with the first one before it quits.

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "WaitLimit.h"
#include "platform/Utf16.h"
#include "platform/WinWindow.h"

extern char** environ;

namespace
{

// Set in the process that owns the window: its title.
constexpr const char* kChildTitleVariable = "GE_SHARED_WINDOW_TITLE";

LRESULT CALLBACK SharedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The other process: a minimised window that serves requests until it is killed (or, should the test
// that started it hang, until the wait limit has passed).
void OwnWindowUntilKilled(const char* title)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = SharedProc;
    wc.lpszClassName = u"Shared_WNDCLASS";
    ASSERT_NE(RegisterClassExW(&wc), 0);
    const std::u16string wideTitle = Utf8ToUtf16(title);
    HWND hwnd = CreateWindowExW(0, u"Shared_WNDCLASS", wideTitle.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                0, CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOWMINIMIZED);
    const auto end = std::chrono::steady_clock::now() + WaitLimit();
    while (std::chrono::steady_clock::now() < end)
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        SDL_Delay(5);
    }
}

TEST(WindowSharedTest, SecondCopyFindsRestoresAndRaisesTheFirst)
{
    if (const char* title = std::getenv(kChildTitleVariable))
    {
        OwnWindowUntilKilled(title);
        return;
    }

    const std::string title = "Shared window " + std::to_string(getpid());
    const std::u16string wideTitle = Utf8ToUtf16(title);
    ASSERT_EQ(setenv(kChildTitleVariable, title.c_str(), 1), 0);
    const std::string filter =
        "--gtest_filter=" + std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) +
        "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    char exe[] = "/proc/self/exe";
    char* argv[] = {exe, const_cast<char*>(filter.c_str()), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, exe, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    unsetenv(kChildTitleVariable);
    ASSERT_EQ(spawned, 0);
    struct Reaper
    {
        pid_t pid;
        ~Reaper()
        {
            if (pid > 0)
            {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    } reaper{child};

    // Found by class (in any case) and title, minimised as it left itself.
    HWND other = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (other = FindWindowW(u"SHARED_wndclass", wideTitle.c_str())) != nullptr; }));
    EXPECT_TRUE(IsWindow(other));
    EXPECT_TRUE(WaitFor([&] { return IsIconic(other) != FALSE; }));
    EXPECT_EQ(FindWindowW(u"Shared_WNDCLASS", u"Another title"), nullptr);
    EXPECT_EQ(FindWindowW(u"Other_WNDCLASS", wideTitle.c_str()), nullptr);

    // What the second copy of the game does: restore, focus, bring to the front.
    ShowWindow(other, SW_RESTORE);
    SetFocus(other);
    EXPECT_TRUE(SetForegroundWindow(other));
    EXPECT_TRUE(WaitFor([&] { return IsIconic(other) == FALSE; }));

    // A program that ends without destroying its window leaves nothing that can be found.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    reaper.pid = 0;
    EXPECT_FALSE(IsWindow(other));
    EXPECT_EQ(FindWindowW(u"Shared_WNDCLASS", wideTitle.c_str()), nullptr);
}

} // namespace
