/*
 * Starts the built game as a child process whose environment is this process's own, with the data,
 * home and runtime folders pointed into the game folder. A non-empty script also switches on the
 * simulated clock, the scripted input and the cursor trace through GE_TEST_ variables. Run is
 * Spawn followed by Wait, while Start hands back the process id for a later Wait. After a run,
 * ScreenshotAt finds the F12 file by the simulated date in its name, and CursorAt reads the trace
 * that run wrote.
 */
#include "GameHarness.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <vector>

#include "BuildDir.h"
#include "WaitLimit.h"
#include "platform/TestClock.h"

// The current environment, read in Spawn because posix_spawn is handed an explicit envp rather
// than inheriting one.
extern char** environ;

namespace ClientTest
{

namespace
{

// The name F12 gives a screenshot: "screenshot" + "_" and the UTC date and time of the simulated clock
// at the time, each part in decimal without leading zeros, + ".bmp".
std::string ScreenshotName(long long nElapsedMs)
{
    const SYSTEMTIME time = TestClock_DefaultDateAfter(nElapsedMs);
    // The parts are joined with no separator or padding, so month 1 and day 12 give "112".
    std::string name = "screenshot_";
    for (WORD part :
         {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds})
        name += std::to_string(part);
    return name + ".bmp";
}

} // namespace

GameHarness::GameHarness(GameFolder& folder) : m_folder(folder)
{
    PrivateRuntimeDir();
    // Overwritten so that several harnesses over one folder each run the freshly built executable
    // from the folder's root.
    std::filesystem::copy_file(BuildDir() / "zub", m_folder.Root() / "zub",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directories(m_folder.Root() / "home");
}

pid_t GameHarness::Spawn(const std::string& script)
{
    // Kept in a map so that each key appears once and the overrides below replace inherited
    // values; entries without "=" are dropped.
    std::map<std::string, std::string> env;
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string text(*entry);
        const std::size_t eq = text.find('=');
        if (eq != std::string::npos)
            env[text.substr(0, eq)] = text.substr(eq + 1);
    }
    env["SDL_VIDEODRIVER"] = "offscreen";
    env["SDL_AUDIODRIVER"] = "dummy";
    env["XDG_DATA_HOME"] = m_folder.AppData().string();
    env["XDG_RUNTIME_DIR"] = PrivateRuntimeDir().string();
    env["HOME"] = (m_folder.Root() / "home").string();
    // Cleared so that an unscripted start never inherits these test hooks from the outer
    // environment; a script sets them again below.
    env.erase("GE_TEST_CLOCK");
    env.erase("GE_TEST_INPUT");
    env.erase("GE_TEST_CUT_BYTES");
    env.erase("GE_TEST_CURSOR_TRACE");
    if (!script.empty())
    {
        // Each run starts its own trace: the times are those of its own simulated clock.
        std::filesystem::remove(CursorTracePath());
        env["GE_TEST_CURSOR_TRACE"] = CursorTracePath().string();
        const std::filesystem::path file = m_folder.Root() / "script.txt";
        // The temporary stream is flushed and closed at the end of this statement, before the
        // child can read the file.
        std::ofstream(file, std::ios::binary) << script;
        env["GE_TEST_CLOCK"] = "1";
        env["GE_TEST_INPUT"] = file.string();
    }
    std::vector<std::string> lines;
    for (const auto& [key, value] : env)
        lines.push_back(key + "=" + value);
    // These pointers point into lines, which must stay alive until posix_spawn has returned.
    std::vector<char*> envp;
    for (std::string& line : lines)
        envp.push_back(line.data());
    envp.push_back(nullptr);
    const std::string exe = (m_folder.Root() / "zub").string();
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    pid_t pid = 0;
    // A failed spawn yields pid 0, which Run reports as TIMED_OUT.
    if (::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return 0;
    return pid;
}

int GameHarness::Run(const std::string& script)
{
    const pid_t pid = Spawn(script);
    return pid > 0 ? Wait(pid) : TIMED_OUT;
}

pid_t GameHarness::Start(const std::string& script)
{
    return Spawn(script);
}

int GameHarness::Wait(pid_t pid)
{
    int status = 0;
    pid_t ended = 0;
    // waitpid with WNOHANG gives 0 while the child runs, so polling stops once it gives the pid or
    // -1; on -1, ended differs from pid and the result is TIMED_OUT.
    if (!WaitFor([&] { return (ended = ::waitpid(pid, &status, WNOHANG)) != 0; }))
    {
        ADD_FAILURE() << "the game did not end within " << WaitLimit().count()
                      << " s: a slow machine sets GE_TEST_TIMEOUT higher";
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return TIMED_OUT;
    }
    return ended == pid && WIFEXITED(status) ? WEXITSTATUS(status) : TIMED_OUT;
}

Screenshot GameHarness::ScreenshotAt(long long nScriptMs) const
{
    // Probes every millisecond from the scripted time up to 499 ms after it. An F12 at 2000
    // handled on a frame at 2010 is found on the eleventh probe.
    for (long long ms = nScriptMs; ms < nScriptMs + 500; ++ms)
    {
        const std::filesystem::path file = m_folder.UserFolder() / ScreenshotName(ms);
        if (std::filesystem::exists(file))
            return ReadScreenshot(file);
    }
    return {};
}

std::filesystem::path GameHarness::CursorTracePath() const
{
    return m_folder.Root() / "cursor_trace.txt";
}

std::uint32_t GameHarness::CursorAt(long long nScriptMs) const
{
    std::ifstream trace(CursorTracePath());
    long long ms = 0;
    std::string fingerprint;
    std::uint32_t shown = 0;
    // Each trace entry is a time and a hex fingerprint, and reading stops at the first entry later
    // than nScriptMs. With entries at 0, 1500 and 3000, CursorAt(2000) returns the 1500 one;
    // without a file it returns 0.
    while (trace >> ms >> fingerprint && ms <= nScriptMs)
        shown = static_cast<std::uint32_t>(std::stoul(fingerprint, nullptr, 16));
    return shown;
}

Screenshot HarnessTest::Shot(long long ms, const std::string& name)
{
    Screenshot shot = m_harness.ScreenshotAt(ms);
    // 800 is the window width, and a missing file gives width 0.
    EXPECT_EQ(shot.width, 800) << "no screenshot at " << ms << " ms";
    if (shot.width > 0)
        KeepScreenshot(shot, m_prefix + "_" + name);
    return shot;
}

} // namespace ClientTest
