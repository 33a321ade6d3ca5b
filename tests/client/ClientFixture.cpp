/*
 * Helpers for the client tests: reading and comparing screenshots, and driving the global
 * application object g_pMainLogic through start, frames, input, step scripts and screenshots. The
 * constructor points XDG_DATA_HOME at the game folder's appdata and turns on the simulated clock
 * before any game starts. StartGame then builds the object and its window, and Frames,
 * ReadMessages, RunSteps and TakeScreenshot work on it through Logic(). The destructor stops the
 * game before it turns the clock off. A screenshot is found by listing the user folder's .bmp
 * files before and after F12 and taking the new one.
 */
#include "ClientFixture.h"

#include <algorithm>
#include <cmath>

#include "BuildDir.h"
#include "GameShutDown.h"
#include "client/ClientResources.h"
#include "client/GameWindow.h"
#include "client/UserProfile.h"
#include "core/StrLocTable.h"
#include "gui/GUIManager3.h"
#include "platform/ImageCodec.h"
#include "platform/TestClock.h"
#include "platform/Utf16.h"
#include "platform/WinMessages.h"
#include "platform/WinWindow.h"
#include "render/GERenderer.h"
#include "render/MaterialTestFixture.h"
#include "tools/common/ImageEncode.h"
#include "tools/common/WholeFile.h"

namespace ClientTest
{

const std::filesystem::path& PrivateRuntimeDir()
{
    // Function-local statics: the folder is made and setenv runs only on the first call, and every
    // later call returns the same path; the result of setenv is kept only so that it runs once.
    static TempDir runtime;
    static const bool set = ::setenv("XDG_RUNTIME_DIR", runtime.Str().c_str(), 1) == 0;
    (void)set;
    return runtime.Path();
}

int PixelsNear(const Screenshot& shot, int x0, int y0, int x1, int y1, std::uint32_t argb, int tolerance)
{
    int count = 0;
    // The box is half-open. Points outside the picture are not skipped: At reads them as 0 and
    // they are compared like any other pixel.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += MaterialTest::Near(shot.At(x, y), argb, tolerance) ? 1 : 0;
    return count;
}

int ChangedPixels(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1, int tolerance)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += MaterialTest::Near(a.At(x, y), b.At(x, y), tolerance) ? 0 : 1;
    return count;
}

Screenshot ReadScreenshot(const std::filesystem::path& file)
{
    const std::string bytes = toolkit::ReadWholeFile(file.string());
    DecodedImage image;
    Screenshot shot;
    // A file that cannot be decoded gives a screenshot of width 0, which NewScreenshot uses to
    // skip keeping it.
    if (!DecodeImage(bytes.data(), bytes.size(), image))
        return shot;
    shot.width = image.width;
    shot.height = image.height;
    // The cast to size_t comes before the multiply, so the count is not computed in int.
    shot.argb.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < shot.argb.size(); ++i)
    {
        const std::uint8_t* p = &image.bgra[i * 4];
        // The decoder gives bytes in B, G, R, A order and alpha is forced opaque: bytes {0x20,
        // 0x30, 0xC0, any} give 0xFFC03020.
        shot.argb[i] = 0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    }
    return shot;
}

void KeepScreenshot(const Screenshot& shot, const std::string& name)
{
    const std::filesystem::path folder = BuildDir() / "tests" / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string png = toolkit::EncodePng(shot.width, shot.height, shot.argb.data());
    std::string error;
    // EXPECT rather than ASSERT: a failed write marks the test failed, but the caller still gets
    // its screenshot.
    EXPECT_TRUE(toolkit::WriteWholeFile((folder / (name + ".png")).string(), png.data(), png.size(), error))
        << error;
}

// m_appData is built from m_folder, so m_folder must stay declared before m_appData in the class,
// because members are constructed in declaration order.
ClientFixture::ClientFixture() : m_appData("XDG_DATA_HOME", m_folder.AppData().string())
{
    // Called before any window is made, so the game's windows are published in this process's
    // private runtime folder.
    PrivateRuntimeDir();
    TestClock_Enable();
}

ClientFixture::~ClientFixture()
{
    StopGame();
    TestClock_Disable();
}

void ClientFixture::StartGame()
{
    // The resources are registered before LoadStringW reads the window title from them.
    RegisterClientResources();
    LoadStringW(nullptr, IDS_APP_TITLE, g_szWindowTitle, 128);
    const std::u16string root = Utf8ToUtf16(m_folder.Root().string());
    g_pMainLogic = new CMainLogic(Utf8ToUtf16(MAKER_FOLDER).c_str(), root.c_str());
    RegisterGameWindowClass(nullptr); // once per process: later calls find it registered
    // ASSERT_* returns only from StartGame, not from the test, so callers that go on after a
    // failure find a game that is half started.
    ASSERT_TRUE(CreateMainWindow(nullptr, SW_SHOWNORMAL));
    ASSERT_TRUE(Logic().m_blActive);
    ASSERT_TRUE(Logic().OnGameStart());
}

void ClientFixture::StartBuiltGame()
{
    ASSERT_TRUE(m_folder.CopyBuiltGame());
    // Written before StartGame so the client reads windowed mode and skips its first-run path.
    m_folder.WriteConfig("WindowedScreenMode=1\nNotFirstTimeRun=1\n");
    StartGame();
    Logic().SetCurrentProfile(CUserProfile::Create(u"Ann"));
    ASSERT_NE(Logic().m_pProfile, nullptr);
}

void ClientFixture::StopGame()
{
    // The hook is closed while the GUI manager still exists; after ShutDownGame, DropFrameHook
    // could only release it.
    DropFrameHook();
    ShutDownGame();
}

void ClientFixture::HookFrames(std::function<void()> onUpdate)
{
    DropFrameHook();
    m_frameHook = new FrameHook(std::move(onUpdate));
    // The manager holds the hook from here on; m_frameHook is kept so that DropFrameHook can close
    // and release it.
    Logic().m_pGUIManager->InsertWnd(m_frameHook, 0);
}

void ClientFixture::DropFrameHook()
{
    if (!m_frameHook)
        return;
    // If the game is already gone, the hook is only released.
    if (g_pMainLogic && Logic().m_pGUIManager)
        Logic().m_pGUIManager->CloseWnd(m_frameHook);
    m_frameHook->Release();
    m_frameHook = nullptr;
}

void ClientFixture::Frames(int nCount, float fSeconds)
{
    for (int i = 0; i < nCount; ++i)
    {
        // Each frame gets the same fixed step. A count of 0 or less runs no frame.
        Logic().Update(fSeconds);
        Logic().Render();
    }
}

void ClientFixture::ReadMessages()
{
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        // On WM_QUIT the assert returns at once and leaves any later messages in the queue.
        ASSERT_NE(msg.message, static_cast<UINT>(WM_QUIT)) << "the game quit";
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void ClientFixture::ToWindow(float x, float y, int& nWindowX, int& nWindowY)
{
    const D3DVIEWPORT9& viewport = Logic().m_pRenderer->GetViewport();
    const CGERInitParams& params = Logic().m_pRenderer->GetInitParams();
    // Game space is scaled by viewport size over the renderer's init size, then offset by the
    // viewport origin. For example, a viewport at X 100 of width 1600 over an init width of 800
    // maps x 50 to 100 + 100 = 200.
    nWindowX = static_cast<int>(viewport.X) +
               static_cast<int>(std::lround(x * static_cast<float>(viewport.Width) / params.m_nWidth));
    nWindowY = static_cast<int>(viewport.Y) +
               static_cast<int>(std::lround(y * static_cast<float>(viewport.Height) / params.m_nHeight));
}

int ClientFixture::FramesUntilState(int nState, int nMax, float fSeconds)
{
    for (int i = 1; i <= nMax; ++i)
    {
        // The state is checked only after a frame has run, so a state already reached still costs
        // one frame and returns 1.
        Frames(1, fSeconds);
        if (Logic().m_nState == nState)
            return i;
    }
    return -1;
}

void ClientFixture::RunSteps(std::initializer_list<std::pair<const char16_t*, const char16_t*>> steps)
{
    GE20::CStrLocTable& table = *Logic().m_pStepTable;
    table.Clear();
    table.SetInt(u"num_steps", static_cast<int>(steps.size()));
    int n = 0;
    for (const auto& [command, data] : steps)
    {
        // Steps are keyed by their index: the first command goes under "0_step_cmd" and its data
        // under "0_step_data". A null data writes no data key.
        const std::u16string key = Utf8ToUtf16(std::to_string(n++));
        table.SetString((key + u"_step_cmd").c_str(), command);
        if (data)
            table.SetString((key + u"_step_data").c_str(), data);
    }
    ASSERT_NE(Logic().m_pProfile, nullptr);
    // The profile is put at step 0 with a step pending, so RunNextStep starts from the first
    // command.
    Logic().m_pProfile->m_nStep = 0;
    Logic().m_blStepPending = true;
    Logic().RunNextStep();
}

Screenshot ClientFixture::TakeScreenshot(const std::string& name)
{
    const std::vector<std::filesystem::path> before = ScreenshotFiles();
    // Frames run without the message loop leave the simulated clock where it was: a millisecond on, so
    // that the file's time stamp is a new one.
    TestClock_Advance(1000000);
    Logic().OnKeyDown(VK_F12, 1, 0x58);
    return NewScreenshot(before, name);
}

std::vector<std::filesystem::path> ClientFixture::ScreenshotFiles() const
{
    std::vector<std::filesystem::path> shots;
    // directory_iterator throws if the user folder does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.UserFolder()))
        if (entry.path().extension() == ".bmp")
            shots.push_back(entry.path());
    return shots;
}

Screenshot ClientFixture::NewScreenshot(const std::vector<std::filesystem::path>& before,
                                        const std::string& name) const
{
    for (const std::filesystem::path& file : ScreenshotFiles())
        if (std::find(before.begin(), before.end(), file) == before.end())
        {
            Screenshot shot = ReadScreenshot(file);
            if (shot.width > 0)
                KeepScreenshot(shot, name);
            return shot;
        }
    // No new file gives an empty screenshot of width 0.
    return {};
}

} // namespace ClientTest
