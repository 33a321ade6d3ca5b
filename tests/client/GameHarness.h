#pragma once
// Runs the game itself: the executable the build made, copied into a game folder (ClientData.h), as a
// child process on the offscreen video driver and the dummy audio driver, with the folder's application
// data as XDG_DATA_HOME, its own HOME, and this test process's private XDG_RUNTIME_DIR. A scripted play
// runs on the simulated clock: a list of (time, input) steps (platform/TestInput.h), screenshots taken
// with F12 at fixed times and read back from the user folder by the time stamp in their names.

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "ClientData.h"
#include "ClientFixture.h"

namespace ClientTest
{

class GameHarness
{
public:
    // The exit code of a game killed after its time ran out.
    static constexpr int TIMED_OUT = -1;

    explicit GameHarness(GameFolder& folder);

    // Runs the game with the script on the simulated clock until it ends; its exit code.
    int Run(const std::string& script, int nTimeoutSeconds = 240);
    // Starts the game on the real clock without a script; its process id.
    pid_t Start();
    // Waits for a started game to end; its exit code.
    static int Wait(pid_t pid, int nTimeoutSeconds);

    // The screenshot F12 wrote at the scripted time (the first whose stamp lies at or after it, within
    // half a second: a key is taken when the clock has reached its time), decoded; width 0 when none.
    Screenshot ScreenshotAt(long long nScriptMs) const;

private:
    pid_t Spawn(const std::string& script);

    GameFolder& m_folder;
};

} // namespace ClientTest
