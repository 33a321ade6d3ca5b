// Initialisation parameters, window placement, display modes, the pillarbox viewport, depth formats,
// device creation and the texture pool of a reference device, with scripted graphics objects where the
// offscreen display cannot show them.

#include "RenderTestFixture.h"
#include "ScriptedDevice.h"

#include <SDL.h>

#include "render/GERTexture.h"
#include "render/GImg32.h"

using namespace GE20;
using namespace RenderTest;

namespace
{

// Gives the tests the renderer's graphics objects and records.
class TestRenderer : public CGERenderer
{
public:
    // Each accessor returns a reference, so the fixture can swap the renderer's device and
    // Direct3D pointers for scripted wrappers and put the real ones back later.
    IDirect3DDevice9*& Device() { return m_pD3DDevice; }
    IDirect3D9*& D3D() { return m_pD3D9; }
    CGERInitParams& Params() { return m_initParams; }
    D3DCAPS9& Caps() { return m_d3dCaps; }
    // The argument is the prefix of the log lines. Passing the windowed-mode name makes the logged
    // failures match the texts the tests look for.
    HRESULT CallCreateDevice() { return CreateDevice(u"CGERenderer::InitializeWindowedMode()"); }
};

class GERModeTest : public RendererTest
{
protected:
    // m_createRenderer is cleared before the base SetUp; each test then builds its own
    // TestRenderer through Create.
    void SetUp() override
    {
        m_createRenderer = false;
        RendererTest::SetUp();
    }
    // Initializes a real renderer with m_callback, so the callback's values apply. It then
    // remembers the real device and Direct3D object, wraps both in scripted objects that get the
    // real ones, and installs the wrappers in their place.
    void Create()
    {
        m_test = new TestRenderer;
        ASSERT_EQ(m_test->Initialize(&m_callback, 0, m_hWnd), S_OK);
        m_renderer = m_test;
        m_realDevice = m_test->Device();
        m_realD3D = m_test->D3D();
        m_device = new ScriptedDevice(m_realDevice);
        m_d3d = new ScriptedD3D9(m_realD3D);
        m_test->Device() = m_device;
        m_test->D3D() = m_d3d;
    }
    // The real pointers go back into the renderer before the base TearDown, so that teardown runs
    // on the objects the renderer created. The wrappers are deleted only after it.
    void TearDown() override
    {
        if (m_test)
        {
            m_test->Device() = m_realDevice;
            m_test->D3D() = m_realD3D;
        }
        RendererTest::TearDown();
        delete m_device;
        delete m_d3d;
    }

    TestRenderer* m_test = nullptr;
    // Kept only so TearDown can put them back.
    IDirect3DDevice9* m_realDevice = nullptr;
    IDirect3D9* m_realD3D = nullptr;
    ScriptedDevice* m_device = nullptr;
    ScriptedD3D9* m_d3d = nullptr;
};

// m_callback.received records the defaults the renderer offers before the client changes them;
// Params shows the values after the client's changes.
TEST_F(GERModeTest, DefaultsAreFilledBeforeTheClientsOverrides)
{
    Create();
    const CGERInitParams& d = m_callback.received;
    const SIZE desktop = m_renderer->GetDesktopSize();
    EXPECT_EQ(desktop.cx, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(d.m_dwFullScreenWndStyle, 0x90080000u);
    EXPECT_EQ(d.m_dwWndStyle & WS_CAPTION, WS_CAPTION);
    // The default windowed size is half the desktop each way, by a shift of one: a 1920 × 1080
    // desktop gives 960 × 540.
    EXPECT_EQ(d.m_nWidth, desktop.cx >> 1);
    EXPECT_EQ(d.m_nHeight, desktop.cy >> 1);
    EXPECT_EQ(d.m_nFullScreenWidth, desktop.cx);
    EXPECT_EQ(d.m_nFullScreenHeight, desktop.cy);
    EXPECT_EQ(d.m_nFullScreenFormat, D3DFMT_A8R8G8B8);
    EXPECT_EQ(d.m_nDepthStencilFormat, D3DFMT_D32);
    EXPECT_EQ(d.m_nTextureFormat, D3DFMT_UNKNOWN);
    EXPECT_EQ(d.m_nTextureFilter, 0);
    EXPECT_EQ(d.m_nBufferCount, 2);
    EXPECT_TRUE(d.m_blWindowed);
    EXPECT_TRUE(d.m_blWideScreenCorrection);
    EXPECT_FALSE(d.m_blCustomMouseCursor);
    EXPECT_EQ(d.m_nAdapter, 0u);
    EXPECT_EQ(d.m_dwVSVersion, 0xFFFE0101u);
    // The client's values are what the renderer works from.
    EXPECT_EQ(m_test->Params().m_dwVSVersion, 0xFFFE0200u);
    EXPECT_EQ(m_test->Params().m_nWidth, 800);

    // The window: client 800 x 600, centred, two fifths of the free height above it.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    // Worked on a 1920 × 1080 desktop: x = (1920 − 800) >> 1 = 560 and y = 2 × (1080 − 600) / 5 =
    // 192.
    EXPECT_EQ(x, (desktop.cx - 800) >> 1);
    EXPECT_EQ(y, 2 * (desktop.cy - 600) / 5);
    EXPECT_EQ(m_renderer->GetWindowSize().cx, 800);
    RECT client{};
    ASSERT_TRUE(GetClientRect(m_hWnd, &client));
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    EXPECT_TRUE(Logged("AdapterID = 0"));
    EXPECT_TRUE(Logged("----------------------------------------------------------------\n"));
}

TEST_F(GERModeTest, FullScreenViewportIsAPillarboxOnWideDisplays)
{
    Create();
    // Full screen and pretendDisplay make the viewport come from the scripted display mode that
    // each case sets. Both are reset at the end of the test.
    m_test->Params().m_blWindowed = false;
    m_device->pretendDisplay = true;
    struct Case
    {
        UINT w, h;
        bool on;
        D3DVIEWPORT9 expected;
    };
    // Worked: at 1920 × 1080 with correction, the width becomes 1080 × 4 / 3 = 1440 and X = (1920
    // − 1440) / 2 = 240. At 1680 × 1050 this gives 1400 and X = 140. 1280 × 1024 is narrower than
    // 4:3 and 1600 × 1200 is exactly 4:3, so both keep the full screen. With correction off the
    // full screen is always kept.
    const Case cases[] = {
        {1920, 1080, true, {240, 0, 1440, 1080, 0.0f, 1.0f}},
        {1280, 1024, true, {0, 0, 1280, 1024, 0.0f, 1.0f}},
        {1920, 1080, false, {0, 0, 1920, 1080, 0.0f, 1.0f}},
        {1600, 1200, true, {0, 0, 1600, 1200, 0.0f, 1.0f}},
        // Wider than 4:3 by less than 0.00001: no correction.
        {400002, 300000, true, {0, 0, 400002, 300000, 0.0f, 1.0f}},
        {1680, 1050, true, {140, 0, 1400, 1050, 0.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.on ? " on" : " off"));
        m_device->display = D3DDISPLAYMODE{c.w, c.h, 60, D3DFMT_X8R8G8B8};
        // Setting the flag recomputes the viewport at once and also stores the flag in the params,
        // as the last check of the loop confirms.
        m_renderer->SetWideScreenCorrection(c.on);
        const D3DVIEWPORT9& vp = m_renderer->GetViewport();
        EXPECT_EQ(vp.X, c.expected.X);
        EXPECT_EQ(vp.Y, c.expected.Y);
        EXPECT_EQ(vp.Width, c.expected.Width);
        EXPECT_EQ(vp.Height, c.expected.Height);
        EXPECT_FLOAT_EQ(vp.MaxZ, 1.0f);
        EXPECT_FLOAT_EQ(m_renderer->GetViewportSize().x, static_cast<float>(c.expected.Width));
        EXPECT_EQ(m_test->Params().m_blWideScreenCorrection, c.on);
    }
    m_device->pretendDisplay = false;
    m_test->Params().m_blWindowed = true;
}

TEST_F(GERModeTest, DepthFormatFallsBackInItsCandidateOrder)
{
    Create();
    const D3DFORMAT desktop = D3DFMT_X8R8G8B8;
    // Refusing D32 gives D24X8. Refusing D32, D24X8 and D24S8 gives D16. Adding D16 leaves
    // nothing, so UNKNOWN comes back. Asking for D16 while it is refused yields D32, so the search
    // is not limited to formats smaller than the one asked for.
    EXPECT_EQ(m_renderer->ChooseDepthFormat(D3DFMT_D32, desktop), D3DFMT_D32);
    m_d3d->refusedDepthFormats = {D3DFMT_D32};
    EXPECT_EQ(m_renderer->ChooseDepthFormat(D3DFMT_D32, desktop), D3DFMT_D24X8);
    m_d3d->refusedDepthFormats = {D3DFMT_D16};
    EXPECT_EQ(m_renderer->ChooseDepthFormat(D3DFMT_D16, desktop),
              D3DFMT_D32); // D15S1 and D16_LOCKABLE absent
    m_d3d->refusedDepthFormats = {D3DFMT_D32, D3DFMT_D24X8, D3DFMT_D24S8};
    EXPECT_EQ(m_renderer->ChooseDepthFormat(D3DFMT_D32, desktop), D3DFMT_D16);
    m_d3d->refusedDepthFormats = {D3DFMT_D32, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D16};
    EXPECT_EQ(m_renderer->ChooseDepthFormat(D3DFMT_D32, desktop), D3DFMT_UNKNOWN);
}

TEST_F(GERModeTest, MissingFullScreenModeFallsBackToTheDesktopMode)
{
    // Set before Create so the callback hands this size to Initialize; no scripted mode has it.
    m_callback.fullScreenWidth = 1234;
    m_callback.fullScreenHeight = 777;
    Create();
    D3DDISPLAYMODE desktop{};
    ASSERT_EQ(m_realD3D->GetAdapterDisplayMode(0, &desktop), S_OK);
    // The scripted list holds a 640 × 480 mode and the real desktop mode, neither of which is 1234
    // × 777. That forces the logged fall-back to the desktop mode.
    m_d3d->modes = {D3DDISPLAYMODE{640, 480, 60, D3DFMT_X8R8G8B8}, desktop};
    ASSERT_EQ(m_renderer->SwitchToFullscreen(), S_OK);
    EXPECT_TRUE(
        Logged("CGERenderer::InitializeFullScreenMode() ->> Cant find display mode -> use desktop mode"));
    EXPECT_EQ(m_renderer->GetPresentParams().BackBufferWidth, desktop.Width);
    EXPECT_EQ(m_renderer->GetWindowSize().cx, static_cast<LONG>(desktop.Width));
    // The window takes the back buffer's size, but the client size keeps the 800 windowed width.
    EXPECT_EQ(m_renderer->GetClientSize().cx, 800);
    ASSERT_EQ(m_renderer->SwitchToWindowed(), S_OK);

    // A listed mode of the wanted size is taken with its own refresh rate.
    m_test->Params().m_nFullScreenWidth = static_cast<int>(desktop.Width);
    m_test->Params().m_nFullScreenHeight = static_cast<int>(desktop.Height);
    // Two modes share the desktop size. The 75 Hz entry, listed before the desktop entry, is the
    // one taken and logged.
    m_d3d->modes = {D3DDISPLAYMODE{640, 480, 60, D3DFMT_X8R8G8B8},
                    D3DDISPLAYMODE{desktop.Width, desktop.Height, 75, D3DFMT_X8R8G8B8}, desktop};
    ASSERT_EQ(m_renderer->SwitchToFullscreen(), S_OK);
    EXPECT_TRUE(Logged("CGERenderer::InitializeFullScreenMode() ->> d3d_display_mode = " +
                       std::to_string(desktop.Width) + " x " + std::to_string(desktop.Height) + " @ 75Hz"));
    ASSERT_EQ(m_renderer->SwitchToWindowed(), S_OK);
}

TEST_F(GERModeTest, DeviceCreationFallsBackToSoftwareVertexProcessing)
{
    Create();
    // A failed CreateDevice leaves the device pointer null, so the real one is saved here and put
    // back at the end.
    IDirect3DDevice9* kept = m_test->Device();
    // Capabilities good enough: hardware first, then software.
    m_test->Caps().VertexShaderVersion = D3DVS_VERSION(3, 0);
    // Every creation attempt here answers D3DERR_NOTAVAILABLE, so the recorded flags show the
    // order of attempts: two with good capabilities, and a log line for each failure.
    EXPECT_EQ(m_test->CallCreateDevice(), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(m_d3d->createDeviceFlags, (std::vector<DWORD>{0x40, 0x20}));
    EXPECT_EQ(m_test->Device(), nullptr);
    EXPECT_TRUE(Logged("CGERenderer::InitializeWindowedMode() ->> CreateDevice(HWVP or SWVP) failed: hr = "
                       "D3DERR_NOTAVAILABLE"));
    EXPECT_TRUE(Logged("CGERenderer::InitializeWindowedMode() ->> CreateDevice(SWVP) failed: hr = "
                       "D3DERR_NOTAVAILABLE"));
    // Below the required version: software is the only attempt.
    m_d3d->createDeviceFlags.clear();
    // With version 1.1 only the second kind of attempt from the case above is made.
    m_test->Caps().VertexShaderVersion = D3DVS_VERSION(1, 1);
    EXPECT_EQ(m_test->CallCreateDevice(), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(m_d3d->createDeviceFlags, (std::vector<DWORD>{0x20}));
    m_test->Device() = kept;
}

TEST_F(GERModeTest, ReferenceDeviceMakesTexturesInSystemMemory)
{
    Create();
    m_test->Caps().DeviceType = D3DDEVTYPE_REF;
    // Once the device type is REF, a DEFAULT pool request is mapped to SYSTEMMEM.
    EXPECT_EQ(m_renderer->GetTexturePool(D3DPOOL_DEFAULT), D3DPOOL_SYSTEMMEM);
    SGERTextureDesc desc{};

    CGERTexture* made = m_renderer->CreateTexture(8, 8, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->GetDesc(&desc), S_OK);
    EXPECT_EQ(desc.pool, D3DPOOL_SYSTEMMEM);
    made->Release();

    // A shared file texture is made in system memory but keeps the pool asked for as its key.
    WriteGfx("ref.png", EncodePng(MakePicture(4, 4, [](int, int) { return 0xFF808080u; })));
    m_renderer->SetGfxFolder();
    CGERTexture* loaded =
        m_renderer->LoadTexture(u"ref.png", nullptr, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 1, 1, true);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetDesc(&desc), S_OK);
    EXPECT_EQ(desc.pool, D3DPOOL_SYSTEMMEM);
    // Entry 0 is the one this load made, since it is the only file texture loaded in this test.
    EXPECT_EQ(m_renderer->GetTextureManager()->GetEntry(0)->pool, D3DPOOL_MANAGED);
    loaded->Release();

    CGImg32 img;
    ASSERT_TRUE(img.Create(4, 4));
    IDirect3DTexture9* fromImage = m_renderer->CreateTextureFromImg32(D3DFMT_UNKNOWN, &img);
    ASSERT_NE(fromImage, nullptr);
    D3DSURFACE_DESC level{};
    ASSERT_EQ(fromImage->GetLevelDesc(0, &level), S_OK);
    EXPECT_EQ(level.Pool, D3DPOOL_SYSTEMMEM);
    fromImage->Release();
    m_test->Caps().DeviceType = D3DDEVTYPE_HAL;
}

} // namespace
