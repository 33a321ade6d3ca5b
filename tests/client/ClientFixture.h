#pragma once
// The game's application object in the test process: over a temporary game folder (ClientData.h),
// with the game's window class, window procedure and log, started as the entry point starts it, on the
// simulated clock (nested loops such as modal fades run on it without waiting). Tests run frames by
// calling Update and Render with fixed steps, as the main loop does when a frame is due, and call the
// input entry points directly.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ClientData.h"
#include "FrameHook.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "client/MainLogic.h"
#include "render/RenderTestFixture.h"

namespace ClientTest
{

// A private XDG_RUNTIME_DIR for this process, made on the first call: the platform publishes windows
// there for other programs to find, so the games and test windows of one test process neither see nor
// are seen by any other (the harness's games inherit it).
const std::filesystem::path& PrivateRuntimeDir();

// The screenshot file with the newest name the user folder holds, decoded; width 0 when none.
struct Screenshot
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    // The pixel; 0 outside the picture.
    std::uint32_t At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height ? argb[static_cast<std::size_t>(y) * width + x]
                                                           : 0;
    }
};
// The pixels of the rectangle [x0, x1) x [y0, y1) near the colour.
int PixelsNear(const Screenshot& shot, int x0, int y0, int x1, int y1, std::uint32_t argb, int tolerance);
// The brightness of a pixel: the sum of its three channels.
inline int Brightness(std::uint32_t argb)
{
    return static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF));
}
// The pixels of the box [x0, x1) x [y0, y1) that differ between two screenshots (by more than the
// tolerance in a channel).
int ChangedPixels(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1,
                  int tolerance = 24);
Screenshot ReadScreenshot(const std::filesystem::path& file);
// Writes the screenshot as a PNG picture under <build>/tests/screenshots/<name>.png, for people to
// look at.
void KeepScreenshot(const Screenshot& shot, const std::string& name);

class ClientFixture : public ::testing::Test
{
protected:
    ClientFixture();
    ~ClientFixture() override;

    // The application object over the game folder, its window (StartupInit) and OnGameStart.
    void StartGame();
    // OnGameExit and ExitCleanUp, the window destroyed, the object deleted (the test's teardown does it
    // when the test has not).
    void StopGame();
    // Frames of dt seconds: Update then Render.
    void Frames(int nCount, float fSeconds = 0.01f);
    // Reads and dispatches the window's messages waiting now, scripted input among them.
    void ReadMessages();
    // Where the point of the game space lies in the window, in pixels.
    void ToWindow(float x, float y, int& nWindowX, int& nWindowY);
    // Frames until the state is reached; the number run, or -1 when it was not reached in nMax frames.
    int FramesUntilState(int nState, int nMax, float fSeconds = 0.01f);
    // F12 pressed: the screenshot it wrote, decoded (and kept under the name).
    Screenshot TakeScreenshot(const std::string& name);
    // The screenshot files in the user folder.
    std::vector<std::filesystem::path> ScreenshotFiles() const;
    // The screenshot file that is not in the list taken before, decoded (and kept under the name).
    Screenshot NewScreenshot(const std::vector<std::filesystem::path>& before, const std::string& name) const;
    // The sample game the build made, in an 800 x 600 window, started as on a later start by a
    // returning player ("Ann").
    void StartBuiltGame();
    // The step script replaced by the commands and their data (step n from the n-th), the current
    // profile at its first step, and that step run as the main menu's Play runs it.
    void RunSteps(std::initializer_list<std::pair<const char16_t*, const char16_t*>> steps);
    // The function called on every update from now on, of the frames nested loops run too (one at a
    // time: a new one replaces the last; StopGame drops it).
    void HookFrames(std::function<void()> onUpdate);

    CMainLogic& Logic() { return *g_pMainLogic; }

    GameFolder m_folder;
    ScopedEnv m_appData;
    RenderTest::KeepCurrentDir m_keepDir;

private:
    void DropFrameHook();

    FrameHook* m_frameHook = nullptr;
};

} // namespace ClientTest
