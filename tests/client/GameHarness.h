#pragma once
// Runs the game itself: the executable the build made, copied into a game folder (ClientData.h), as a
// child process on the offscreen video driver and the dummy audio driver, with the folder's application
// data as XDG_DATA_HOME, its own HOME, and this test process's private XDG_RUNTIME_DIR. A scripted play
// runs on the simulated clock (platform/TestClock.h: every clock, and the random seed taken from it,
// the same on every run, and no real waiting): a list of (time, input) steps (platform/TestInput.h),
// screenshots taken with F12 at fixed times and read back from the user folder by the time stamp in
// their names; the cursor pictures the device showed are traced with their times. A test drives it
// over a game folder:
//
//     GameFolder folder;
//     folder.CopyBuiltGame();                        // or WriteStartupData() for pictures of its own
//     folder.WriteConfig("WindowedScreenMode=1\n");   // an 800x600 window, not the full screen
//     GameHarness game(folder);
//     ASSERT_EQ(game.Run("2000 key F12\n2100 click 400 300\n4000 key F12\n4100 close\n"), 0);
//     const Screenshot shot = game.ScreenshotAt(2000);

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "ClientData.h"
#include "ClientFixture.h"

namespace ClientTest
{

class GameHarness
{
public:
    // The exit code of a game that could not start or be waited for, that a signal ended, or that was
    // killed once the wait limit (WaitLimit.h) had passed.
    static constexpr int TIMED_OUT = -1;

    explicit GameHarness(GameFolder& folder);

    // Runs the game with the script on the simulated clock until it ends; its exit code.
    int Run(const std::string& script);
    // Starts the game, on the real clock without a script, else with the script on the simulated
    // clock; its process id.
    pid_t Start(const std::string& script = "");
    // Waits for a started game to end; its exit code.
    static int Wait(pid_t pid);

    // The screenshot F12 wrote at the scripted time (the first whose stamp lies at or after it, within
    // half a second: a key is taken when the clock has reached its time), decoded; width 0 when none.
    Screenshot ScreenshotAt(long long nScriptMs) const;
    // The fingerprint (platform/TestCursorTrace.h) of the cursor picture the device showed at the
    // scripted time of the last scripted run, the last change at or before it; 0 when none.
    std::uint32_t CursorAt(long long nScriptMs) const;

private:
    pid_t Spawn(const std::string& script);
    std::filesystem::path CursorTracePath() const;

    GameFolder& m_folder;
};

// A test of a scripted play: a game folder, the harness over it, and the screenshots kept under the
// test's prefix.
class HarnessTest : public ::testing::Test
{
protected:
    explicit HarnessTest(std::string prefix) : m_harness(m_folder), m_prefix(std::move(prefix)) {}

    // The screenshot at the script's time, kept for people to look at as <prefix>_<name>; a missing one
    // fails the test.
    Screenshot Shot(long long ms, const std::string& name);

    GameFolder m_folder;
    GameHarness m_harness;

private:
    std::string m_prefix;
};

} // namespace ClientTest
