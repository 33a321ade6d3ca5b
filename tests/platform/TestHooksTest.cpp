// The hooks tests run the game with: the simulated clock behind every clock call, scripted input
// reaching a window procedure at its times, the write cut that ends a process part way through, and
// the record of the files a run read.

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/TestClock.h"
#include "platform/TestFileTrace.h"
#include "platform/TestInput.h"
#include "platform/TestWriteCut.h"
#include "platform/Utf16.h"
#include "platform/WinFile.h"
#include "platform/WinTime.h"
#include "platform/WinWindow.h"

namespace
{

// The simulated clock on for one test.
class SimulatedClock : public ::testing::Test
{
protected:
    // Every test of this fixture starts on the simulated clock, so the clock reads below are fixed
    // values rather than the machine's time.
    void SetUp() override { TestClock_Enable(); }
    // Scripted input is cleared before the clock is turned off, so no event from one test is left
    // queued for the next.
    void TearDown() override
    {
        TestInput_Clear();
        TestClock_Disable();
    }
};

// Formats a SYSTEMTIME with fixed-width, zero-padded fields and the day of the week last, so a
// whole simulated moment can be checked with one string comparison.
std::string Stamp(const SYSTEMTIME& t)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d wd%d", t.wYear, t.wMonth, t.wDay,
                  t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, t.wDayOfWeek);
    return text;
}

// Reads the time through GetSystemTime, which the simulated clock answers while it is on.
std::string Now()
{
    SYSTEMTIME t{};
    GetSystemTime(&t);
    return Stamp(t);
}

} // namespace

TEST_F(SimulatedClock, EveryClockReadsSimulatedTime)
{
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    // Just after TestClock_Enable the counter reads TESTCLOCK_START_NS and the tick count reads
    // 1000.
    EXPECT_EQ(counter.QuadPart, TESTCLOCK_START_NS);
    EXPECT_EQ(GetTickCount(), 1000u);
    EXPECT_EQ(Now(), "2024-01-11 09:30:00.000 wd4");

    // Sleep moves the clock on by its time and waits for nothing; so does an idle message pass.
    Sleep(61500);
    MSG msg{};
    // An idle PeekMessage finds nothing and returns false, yet it also moves the simulated clock
    // on.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    QueryPerformanceCounter(&counter);
    // Sleep's 61500 ms plus 1 ms for the idle message pass give 61501 ms, which is 61501000000
    // counter nanoseconds past the start.
    EXPECT_EQ(counter.QuadPart, TESTCLOCK_START_NS + 61501000000LL);
    // timeGetTime shares the tick count's base: 1000 + 61501 = 62501.
    EXPECT_EQ(timeGetTime(), 62501u);
    EXPECT_EQ(TestClock_ElapsedMs(), 61501);
    EXPECT_EQ(Now(), "2024-01-11 09:31:01.501 wd4");

    // A new date keeps the counter.
    SYSTEMTIME november = TestClock_DefaultDate();
    november.wMonth = 11;
    november.wDay = 1;
    TestClock_SetSystemTime(november);
    // Setting the system time replaces the wall time, and the day of the week follows the new
    // date.
    EXPECT_EQ(Now(), "2024-11-01 09:30:00.000 wd5");
    // The tick count is still 62501, so the counter-based clocks do not move when the date is set.
    EXPECT_EQ(GetTickCount(), 62501u);
}

TEST_F(SimulatedClock, ScriptedInputArrivesAtItsTimes)
{
    struct Seen
    {
        long long ms;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // The window procedure is a captureless lambda converted to a function pointer, so it can
    // reach the record only through a static.
    static std::vector<Seen> seen;
    seen.clear();
    // The class is registered once per process, so a repeated run of this test reuses it instead
    // of registering it again.
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT
        {
            // Only keyboard and mouse messages in these ranges, WM_CLOSE and WM_DESTROY are
            // recorded. Each is stamped with the simulated elapsed milliseconds at the moment it
            // is dispatched.
            const bool input = (message >= WM_KEYDOWN && message <= WM_SYSKEYUP) ||
                               (message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP);
            if (input || message == WM_CLOSE || message == WM_DESTROY)
                seen.push_back({TestClock_ElapsedMs(), message, wParam, lParam});
            return DefWindowProcW(hwnd, message, wParam, lParam);
        };
        wc.lpszClassName = u"ScriptedInput_WNDCLASS";
        ASSERT_NE(RegisterClassExW(&wc), 0);
        registered = true;
    }
    // Each script line is a time in milliseconds after the clock was turned on, then a command and
    // its arguments. The line starting with # adds no event.
    ASSERT_TRUE(TestInput_SetScript("# a click, keys and text\n"
                                    "20 click 100 50\n"
                                    "30 key Alt+Return\n"
                                    "30 key Escape\n"
                                    "40 text h\xC3\xA9\n"
                                    "50 close\n"));
    // The count is of queued events, not of script lines: five lines give 8.
    EXPECT_EQ(TestInput_Pending(), 8);
    HWND hwnd = CreateWindowExW(0, u"ScriptedInput_WNDCLASS", u"Scripted", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                0, CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    // Drops whatever creating and showing the window recorded, so the record holds only the
    // scripted input and the close.
    seen.clear();
    MSG msg{};
    // Each idle pass moves the clock on, so this loop reaches 100 ms even if the window is never
    // closed. The scripted close at 50 ms ends it sooner by destroying the window.
    while (IsWindow(hwnd) && TestClock_ElapsedMs() < 100)
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    EXPECT_EQ(TestInput_Pending(), 0);
    EXPECT_FALSE(IsWindow(hwnd)); // closed by the script

    // Each record becomes "ms message wParam lParam" in decimal, so the expected list gives
    // message numbers and packed lParams as plain integers.
    std::vector<std::string> lines;
    for (const Seen& s : seen)
        lines.push_back(std::to_string(s.ms) + " " + std::to_string(s.message) + " " +
                        std::to_string(s.wParam) + " " + std::to_string(s.lParam));
    // Nothing arrives before its time; keys carry SDL's scan codes.
    const std::vector<std::string> expected = {
        "20 513 1 3276900",                         // WM_LBUTTONDOWN at (100, 50), MK_LBUTTON
        "20 514 0 3276900",                         // WM_LBUTTONUP
        "30 260 13 " + std::to_string(0x20280001),  // WM_SYSKEYDOWN Return with Alt
        "30 261 13 " + std::to_string(0xE0280001u), // WM_SYSKEYUP
        "30 256 27 " + std::to_string(0x00290001),  // WM_KEYDOWN Esc
        "30 257 27 " + std::to_string(0xC0290001u), // WM_KEYUP
        "40 258 104 1",                             // WM_CHAR h
        "40 258 233 1",                             // WM_CHAR é
        "50 16 0 0",                                // WM_CLOSE
        "50 2 0 0",                                 // WM_DESTROY
    };
    // The click's lParam 3276900 is 50 * 65536 + 100, with y in the high word and x in the low
    // one. In the key lParams, the low 16 bits hold the repeat count 1 and bits 16-23 the scan
    // code (0x28 for Return, 0x29 for Escape). Bit 29 is set only with Alt, and the key-up forms
    // add bits 30 and 31.
    EXPECT_EQ(lines, expected);
}

TEST(TestInput, ScriptsThatCannotBeReadAreRefused)
{
    // Each script has one faulty line: a click with one coordinate, a time that is not a number,
    // an unknown key name, an unknown command and a negative time.
    for (const char* script : {"10 click 5", "x move 1 2", "10 key NoSuchKey", "10 jump", "-5 close"})
    {
        SCOPED_TRACE(script);
        EXPECT_FALSE(TestInput_SetScript(script));
        // A refused script queues nothing.
        EXPECT_EQ(TestInput_Pending(), 0);
    }
}

TEST(TestWriteCut, TheWriteBeyondTheBudgetEndsTheProcess)
{
    TempDir dir;
    const std::u16string name = Utf8ToUtf16((dir / "cut.bin").string());
    // Runs both writes in a forked child, so the cut ends only the child and not the test. Returns
    // the child's exit code, or -1 if it did not exit normally.
    auto writeInChild = [&](long long budget)
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            // The budget is set after the fork, so it limits only the child's writes; the two
            // writes ask for 3 + 4 = 7 bytes in all.
            TestWriteCut_SetBudget(budget);
            HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            DWORD written = 0;
            WriteFile(file, "abc", 3, &written, nullptr);
            WriteFile(file, "defg", 4, &written, nullptr);
            // The child then leaves with _exit, so the forked copy of the test runner runs no exit
            // handlers and reports 0 when no cut happened.
            CloseHandle(file);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    struct Case
    {
        long long budget;
        int exitCode;
        const char* content;
    };
    // With budget 5, "abc" fits and "defg" is cut after "de", giving "abcde" and the cut's exit
    // code. Budget 0 leaves the created file empty. Budget 7 is exactly enough, so the child exits
    // 0. With -1 there is no cut.
    for (const Case& c : {Case{0, TESTWRITECUT_EXIT_CODE, ""}, Case{5, TESTWRITECUT_EXIT_CODE, "abcde"},
                          Case{7, 0, "abcdefg"}, Case{-1, 0, "abcdefg"}})
    {
        SCOPED_TRACE(c.budget);
        EXPECT_EQ(writeInChild(c.budget), c.exitCode);
        EXPECT_EQ(dir.Read("cut.bin"), c.content);
    }
}

TEST(TestFileTrace, RecordsEveryFileOpenedForReadingOnceByItsFullPath)
{
    TempDir dir;
    ASSERT_TRUE(dir.Write("read.txt", "r", 1));
    ASSERT_TRUE(dir.Write("Sub/Other.txt", "o", 1));
    // The current folder is saved because the reads below use names relative to the temporary
    // folder; it is restored before the record is stopped.
    const std::filesystem::path before = std::filesystem::current_path();
    auto open = [](const char16_t* name, DWORD access, DWORD disposition)
    {
        HANDLE file = CreateFileW(name, access, 0, nullptr, disposition, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    };

    open(u"read.txt", GENERIC_READ, OPEN_EXISTING); // before the record starts
    TestFileTrace_Start();
    std::filesystem::current_path(dir.Path());
    // Recorded by its full path, though the name is relative to the current folder.
    open(u"read.txt", GENERIC_READ, OPEN_EXISTING);
    open(u"sub\\other.txt", GENERIC_READ, OPEN_EXISTING); // the case and separators of the data
    // A second read of the same file adds nothing, since each path is recorded once.
    open(u"read.txt", GENERIC_READ, OPEN_EXISTING);
    // A name that cannot be opened is not recorded, and neither is the file opened for writing
    // only.
    open(u"missing.txt", GENERIC_READ, OPEN_EXISTING);
    open(u"written.txt", GENERIC_WRITE, CREATE_ALWAYS);
    // A read-write open of the already recorded file adds no second entry.
    open(u"read.txt", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    std::filesystem::current_path(before);
    const std::vector<std::string> recorded = TestFileTrace_Stop();
    open(Utf8ToUtf16((dir / "read.txt").string()).c_str(), GENERIC_READ, OPEN_EXISTING); // after it stops

    // The paths are recorded as they are on disk, with the case of the data and forward slashes,
    // not as the calls spelled them.
    EXPECT_EQ(recorded,
              (std::vector<std::string>{(dir / "read.txt").string(), (dir / "Sub/Other.txt").string()}));
    // A second stop returns an empty list, so Stop also empties the record.
    EXPECT_TRUE(TestFileTrace_Stop().empty());
}
