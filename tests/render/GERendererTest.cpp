// The renderer on the offscreen driver: a window-sized device, the frame with a textured quad and the
// screen fade, device loss and the restore loop, mode switches, screenshots.

#include "RenderTestFixture.h"

#include <cmath>

#include "platform/ImageCodec.h"
#include "platform/WinTime.h"
#include "render/GERPostEffect.h"
#include "render/GERTexture.h"
#include "render/TextureManager.h"

using namespace GE20;
using namespace RenderTest;

namespace
{

// A 64 x 64 picture with four coloured quadrants and a 1-pixel marker at its top-left.
Picture Quadrants()
{
    return MakePicture(64, 64,
                       [](int x, int y) -> std::uint32_t
                       {
                           if (x == 0 && y == 0)
                               return 0xFFFFFFFF;
                           if (y < 32)
                               return x < 32 ? 0xFFFF0000 : 0xFF00FF00;
                           return x < 32 ? 0xFF0000FF : 0xFFFFFF00;
                       });
}

// Channel-wise distance of two colours (alpha ignored: the back buffer has none).
int ColorDistance(std::uint32_t a, std::uint32_t b)
{
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8)
        d = std::max(d,
                     std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return d;
}

class GERendererFrameTest : public RendererTest
{
protected:
    CGERTexture* LoadQuadrants(D3DPOOL pool = D3DPOOL_MANAGED, const char* name = "quad.png")
    {
        WriteGfx(name, EncodePng(Quadrants()));
        m_renderer->SetGfxFolder();
        const std::u16string wide = Utf8ToUtf16(name);
        return m_renderer->LoadTexture(wide.c_str(), nullptr, D3DFMT_UNKNOWN, pool, 1, 1, true);
    }

    // Draws the quadrant texture at (100, 100) and checks its four quadrants and its marker.
    void DrawAndCheckQuad(CGERTexture* texture)
    {
        ASSERT_EQ(m_renderer->Clear(1.0f), S_OK);
        ASSERT_EQ(m_renderer->BeginScene(), S_OK);
        m_renderer->ApplyTransforms();
        const CGVector2 uv = texture->GetUVScale();
        EXPECT_EQ(m_renderer->DrawTexturedQuad(CGRect(100.0f, 100.0f, 164.0f, 164.0f), texture, 0xFFFFFFFF,
                                               0.0f, 0.0f, uv.x, uv.y),
                  S_OK);
        m_renderer->EndScene();
        EXPECT_EQ(Pixel(100, 100) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(Pixel(101, 100) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(Pixel(163, 131) & 0xFFFFFF, 0x00FF00u);
        EXPECT_EQ(Pixel(100, 132) & 0xFFFFFF, 0x0000FFu);
        EXPECT_EQ(Pixel(163, 163) & 0xFFFFFF, 0xFFFF00u);
        EXPECT_EQ(Pixel(99, 100) & 0xFFFFFF, 0u);
        EXPECT_EQ(Pixel(164, 164) & 0xFFFFFF, 0u);
    }
};

TEST_F(GERendererFrameTest, InitializeOpensAWindowSizedDevice)
{
    ASSERT_NE(m_renderer->GetDevice(), nullptr);
    EXPECT_TRUE(m_renderer->IsWindowed());
    EXPECT_EQ(m_renderer->GetClientSize().cx, 800);
    EXPECT_EQ(m_renderer->GetClientSize().cy, 600);
    EXPECT_EQ(m_renderer->GetViewport().Width, 800u);
    EXPECT_EQ(m_renderer->GetViewport().Height, 600u);
    EXPECT_FLOAT_EQ(m_renderer->GetViewportSize().x, 800.0f);
    EXPECT_EQ(m_renderer->GetTextureFormat(), D3DFMT_A8R8G8B8);
    EXPECT_EQ(m_renderer->GetTextureFilter(), 1);
    EXPECT_EQ(m_renderer->GetVertexDeclCount(), CGERenderer::VERTEX_DECL_COUNT);
    EXPECT_EQ(m_renderer->GetPresentParams().BackBufferCount, 1u);
    EXPECT_EQ(m_renderer->GetPresentParams().SwapEffect, D3DSWAPEFFECT_DISCARD);
    CGERDynamicVB* vb = m_renderer->GetDynamicVB();
    ASSERT_NE(vb, nullptr);
    EXPECT_EQ(vb->GetCapacity(), 131072u);
    vb->Release();

    // The client is asked for its parameters, sets its states, then hears of kind 17 before kind 16.
    std::vector<std::string> names;
    for (const auto& c : m_callback.calls)
        names.push_back(c.name + (c.kind ? " " + std::to_string(c.kind) : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"InitParams", "Defaults", "Recreate 17", "Recreate 16"}));

    EXPECT_TRUE(Logged("CGERenderer::InitializeWindowedMode() ->> Successful..."));
    EXPECT_TRUE(Logged("CGERenderer::Initialize() m_sClientSize = {800, 600}...\n"));
    EXPECT_TRUE(Logged("CGERenderer::Initialize() m_gerViewport = {800, 600}...\n"));
    EXPECT_TRUE(Logged("CGERenderer::Initialize() ->> Successful...\n"));
    EXPECT_TRUE(Logged("CGERenderer::InitializeFinalTasks() ended sucessfully...\n"));
    EXPECT_TRUE(Logged("CGERenderer::InitializeWindowedMode() ->> AutoDepthStencilFormat = D3DFMT_D32"));
}

TEST_F(GERendererFrameTest, FrameDrawsATexturedQuadAndTheFade)
{
    CGERTexture* texture = LoadQuadrants();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetImageWidth(), 64u);
    DrawAndCheckQuad(texture);
    EXPECT_EQ(m_renderer->PresentFrame(false), S_OK);

    // Fade out in steps of 0.3 s: alpha 0.6, then black with state 1, then finished.
    CGERFadePostEffect* fade = new CGERFadePostEffect;
    fade->SetRenderer(m_renderer);
    fade->Start(false);
    const std::uint32_t red = 0xFF0000, white = 0xFFFFFF;
    const struct
    {
        int state;
        float alpha;
    } steps[] = {{EGERPostEffectState_Running, 0.6f},
                 {EGERPostEffectState_LimitReached, 1.0f},
                 {EGERPostEffectState_Finished, 1.0f}};
    for (const auto& step : steps)
    {
        fade->Update(0.3f);
        ASSERT_EQ(fade->GetState(), step.state);
        m_renderer->Update(0.3f);
        m_renderer->Clear(1.0f);
        m_renderer->BeginScene();
        EXPECT_TRUE(fade->BeginDraw());
        m_renderer->ApplyTransforms();
        const CGVector2 uv = texture->GetUVScale();
        m_renderer->DrawTexturedQuad(CGRect(100.0f, 100.0f, 164.0f, 164.0f), texture, 0xFFFFFFFF, 0.0f, 0.0f,
                                     uv.x, uv.y);
        EXPECT_TRUE(fade->Draw());
        m_renderer->EndScene();
        // The quad's red quadrant and its white marker under the black quad of alpha a.
        const float keep = 1.0f - std::floor(step.alpha * 255.0f) / 255.0f;
        const auto scaled = [&](std::uint32_t c)
        {
            std::uint32_t out = 0;
            for (int shift = 0; shift < 24; shift += 8)
                out |= static_cast<std::uint32_t>(std::lround(((c >> shift) & 0xFF) * keep)) << shift;
            return out;
        };
        EXPECT_LE(ColorDistance(Pixel(101, 100), scaled(red)), 1) << std::hex << Pixel(101, 100);
        EXPECT_LE(ColorDistance(Pixel(100, 100), scaled(white)), 1) << std::hex << Pixel(100, 100);
        EXPECT_EQ(Pixel(400, 400) & 0xFFFFFF, 0u);
        EXPECT_EQ(m_renderer->PresentFrame(false), S_OK);
    }
    EXPECT_FLOAT_EQ(m_renderer->GetTime(), 0.9f);
    EXPECT_FLOAT_EQ(m_renderer->GetFrameTime(), 0.3f);
    fade->Release();
    texture->Release();
}

TEST_F(GERendererFrameTest, DeviceLossRestoresTheDeviceInTheResourceOrder)
{
    CGERTexture* managed = LoadQuadrants();
    CGERTexture* defaultPool = LoadQuadrants(D3DPOOL_DEFAULT, "dflt.png");
    ASSERT_NE(managed, nullptr);
    ASSERT_NE(defaultPool, nullptr);
    ASSERT_EQ(m_renderer->GetTextureManager()->GetCount(), 2);
    // The client holds the default-pool texture as every holder of kind 17 does: released when the
    // renderer frees the kind, made again when it recreates it.
    m_callback.onFree = [&](CGERenderer*, int nKind)
    {
        if (nKind == EGERResKind_DefaultPool)
            GERef_Reset(defaultPool);
    };
    m_callback.onRecreate = [&](CGERenderer*, int nKind)
    {
        if (nKind == EGERResKind_DefaultPool)
            defaultPool = LoadQuadrants(D3DPOOL_DEFAULT, "dflt.png");
    };
    m_callback.calls.clear();

    Hooks()->SimulateDeviceLoss();
    m_renderer->Clear(1.0f);
    m_renderer->BeginScene();
    m_renderer->EndScene();
    EXPECT_EQ(m_renderer->PresentFrame(false), S_OK);

    EXPECT_EQ(m_callback.ResourceEvents(), (std::vector<std::string>{"Free 17", "Recreate 17"}));
    std::vector<std::string> names;
    for (const auto& c : m_callback.calls)
        names.push_back(c.name);
    // (The client enters the graphics folder to load its texture again.)
    EXPECT_EQ(names, (std::vector<std::string>{"Free", "Defaults", "Recreate", "Gfx"}));
    // The client releases first (the cache and the shared buffer still there) and recreates last (the
    // buffer back, the default-pool entry gone from the cache until the client loads it again).
    EXPECT_TRUE(m_callback.calls[0].hasDynamicVB);
    EXPECT_EQ(m_callback.calls[0].cachedTextures, 2);
    EXPECT_TRUE(m_callback.calls[2].hasDynamicVB);
    EXPECT_EQ(m_callback.calls[2].cachedTextures, 1);
    EXPECT_EQ(m_renderer->GetTextureManager()->GetCount(), 2);
    ASSERT_NE(defaultPool, nullptr);

    EXPECT_TRUE(Logged("CGERenderer::Restore() started..."));
    EXPECT_TRUE(Logged("CGERenderer::ResetDevice() ->> failed hr = D3DERR_DEVICELOST"));
    EXPECT_TRUE(Logged("CGERenderer::Restore() ->> hr = S_OK"));
    EXPECT_TRUE(Logged("CGERenderer::Restore() sucessfull..."));
    EXPECT_TRUE(Logged("CGERenderer::ResetDevice() Successful...\n"));
    // Released by the client, the texture is left to the cache alone, which drops it.
    EXPECT_TRUE(Logged("CTextureManager::FreeUnusedManagedResources() FREE texture = dflt.png, n_refs = 1"));

    // The managed texture kept its pixels, and drawing works.
    DrawAndCheckQuad(managed);
    EXPECT_EQ(m_renderer->PresentFrame(false), S_OK);
    managed->Release();
    defaultPool->Release();
}

TEST_F(GERendererFrameTest, NotResetDeviceIsResetByPresentFrame)
{
    CGERTexture* managed = LoadQuadrants();
    ASSERT_NE(managed, nullptr);
    // Lost, then reported resettable: Present still fails until the reset.
    Hooks()->SimulateDeviceLoss();
    EXPECT_EQ(m_renderer->GetDevice()->TestCooperativeLevel(), D3DERR_DEVICELOST);
    m_callback.calls.clear();
    EXPECT_EQ(m_renderer->PresentFrame(false), S_OK);
    EXPECT_EQ(m_callback.ResourceEvents(), (std::vector<std::string>{"Free 17", "Recreate 17"}));
    DrawAndCheckQuad(managed);
    managed->Release();
}

TEST_F(GERendererFrameTest, FullScreenAndBackKeepManagedTextures)
{
    CGERTexture* managed = LoadQuadrants();
    ASSERT_NE(managed, nullptr);
    m_callback.calls.clear();

    ASSERT_EQ(m_renderer->SwitchToFullscreen(), S_OK);
    EXPECT_FALSE(m_renderer->IsWindowed());
    EXPECT_EQ(m_renderer->SwitchToFullscreen(), E_FAIL);
    // Managed and default-pool resources released, the device reset (kind 17 made again), then the
    // final tasks make kind 17 once more and kind 16.
    EXPECT_EQ(m_callback.ResourceEvents(),
              (std::vector<std::string>{"Free 16", "Free 17", "Free 17", "Recreate 17", "Recreate 17",
                                        "Recreate 16"}));
    EXPECT_EQ(m_renderer->GetTextureManager()->GetCount(), 0);
    const D3DPRESENT_PARAMETERS& pp = m_renderer->GetPresentParams();
    EXPECT_FALSE(pp.Windowed);
    EXPECT_EQ(pp.SwapEffect, D3DSWAPEFFECT_FLIP);
    const SIZE desktop = m_renderer->GetDesktopSize();
    EXPECT_EQ(pp.BackBufferWidth, static_cast<UINT>(desktop.cx));
    EXPECT_EQ(pp.BackBufferHeight, static_cast<UINT>(desktop.cy));
    // The game space is pillarboxed when the display is wider than 4:3.
    const D3DVIEWPORT9& vp = m_renderer->GetViewport();
    const float w = desktop.cy * (800.0f / 600.0f);
    if (static_cast<float>(desktop.cx) / desktop.cy - 800.0f / 600.0f > 0.00001f)
    {
        EXPECT_EQ(vp.X, static_cast<DWORD>(static_cast<int>(desktop.cx - w) >> 1));
        EXPECT_EQ(vp.Width, static_cast<DWORD>(w));
    }
    else
    {
        EXPECT_EQ(vp.X, 0u);
        EXPECT_EQ(vp.Width, static_cast<DWORD>(desktop.cx));
    }
    EXPECT_EQ(vp.Height, static_cast<DWORD>(desktop.cy));
    EXPECT_TRUE(Logged("\nCGERenderer::SwitchToFullscreen() ->> started..."));
    EXPECT_TRUE(Logged("CGERenderer::InitializeFullScreenMode() ->> Successful..."));

    m_callback.calls.clear();
    ASSERT_EQ(m_renderer->SwitchToWindowed(), S_OK);
    EXPECT_TRUE(m_renderer->IsWindowed());
    // The same order; the window layer may need a second reset to give the window its size back (one
    // more release and re-creation of kind 17 after the first).
    std::vector<std::string> events = m_callback.ResourceEvents();
    if (events.size() == 8)
    {
        EXPECT_EQ(events[4], "Free 17");
        EXPECT_EQ(events[5], "Recreate 17");
        events.erase(events.begin() + 4, events.begin() + 6);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Free 16", "Free 17", "Free 17", "Recreate 17", "Recreate 17",
                                                "Recreate 16"}));
    RECT client{};
    ASSERT_TRUE(GetClientRect(m_hWnd, &client));
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    EXPECT_EQ(m_renderer->GetViewport().Width, 800u);
    EXPECT_EQ(m_renderer->GetViewport().Height, 600u);
    // The texture the test still holds survived both switches with its pixels.
    DrawAndCheckQuad(managed);
    managed->Release();
}

TEST_F(GERendererFrameTest, ScreenshotHoldsThePresentedFrame)
{
    CGERTexture* texture = LoadQuadrants();
    ASSERT_NE(texture, nullptr);
    DrawAndCheckQuad(texture);
    const std::vector<D3DCOLOR> drawn = Pixels(0, 0, 800, 600);
    ASSERT_EQ(m_renderer->PresentFrame(false), S_OK);

    const std::u16string file = Utf8ToUtf16((m_dir / "screenshot_1.bmp").string());
    ASSERT_TRUE(m_renderer->SaveScreenshot(file.c_str()));
    const std::vector<unsigned char> bmp = m_dir.ReadBytes("screenshot_1.bmp");
    DecodedImage image;
    ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), image));
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 600);
    int mismatches = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i)
    {
        const std::uint8_t* p = &image.bgra[i * 4];
        const std::uint32_t rgb = p[0] | (p[1] << 8) | (p[2] << 16);
        mismatches += rgb != (drawn[i] & 0xFFFFFF);
    }
    EXPECT_EQ(mismatches, 0);

    // A folder that does not exist: the copy is made, but no file is written, and that is the answer.
    const std::u16string bad = Utf8ToUtf16((m_dir / "missing" / "shot.bmp").string());
    EXPECT_FALSE(m_renderer->SaveScreenshot(bad.c_str()));
    EXPECT_TRUE(m_renderer->SaveScreenshot(nullptr));
    texture->Release();
}

TEST_F(GERendererFrameTest, QuitDuringRestoreIsNotSuccessAndDoesNotBlockTheNextRestore)
{
    Hooks()->SimulateDeviceLoss();
    PostQuitMessage(3);
    EXPECT_EQ(m_renderer->PresentFrame(false), D3DERR_DEVICELOST);
    // The quit message is back in the queue for the main loop.
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    // The next restore runs and brings the device back.
    EXPECT_EQ(m_renderer->Restore(), S_OK);
    EXPECT_EQ(m_renderer->GetDevice()->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(m_renderer->PresentFrame(false), S_OK);
}

// A client that calls Restore from inside the renderer's release: refused by the guard.
class ReentrantCallback : public RecordingCallback
{
public:
    HRESULT nestedResult = S_OK;
    void OnFreeResources(CGERenderer* pRenderer, int nKind) override
    {
        RecordingCallback::OnFreeResources(pRenderer, nKind);
        nestedResult = pRenderer->Restore();
    }
};

TEST(GERendererRestoreGuardTest, RestoreInsideRestoreIsRefused)
{
    KeepCurrentDir keepDir;
    TempDir dir;
    const std::u16string folder = Utf8ToUtf16(dir.Str());
    GELog_SetWorkFolder(folder.c_str());
    GELog_Reset(u"render.log", true);
    HWND hwnd = CreateTestWindow();
    ASSERT_NE(hwnd, nullptr);
    ReentrantCallback callback;
    CGERenderer* renderer = GERender_CreateGERenderer(&callback, 0, hwnd);
    ASSERT_NE(renderer, nullptr);
    renderer->GetDevice()->GetGLHooks()->SimulateDeviceLoss();
    EXPECT_EQ(renderer->PresentFrame(false), S_OK);
    EXPECT_EQ(callback.nestedResult, E_FAIL);
    bool logged = false;
    for (const std::string& line : ReadLogLines(dir / "render.log"))
        logged |= line == "CGERenderer::Restore(),   m_nRestoreCallDepth = 1";
    EXPECT_TRUE(logged);
    // Once the outer restore is over, the guard is down again.
    renderer->GetDevice()->GetGLHooks()->SimulateDeviceLoss();
    callback.nestedResult = S_OK;
    EXPECT_EQ(renderer->PresentFrame(false), S_OK);
    EXPECT_EQ(callback.nestedResult, E_FAIL);
    renderer->Release();
    DestroyWindow(hwnd);
    GELog_Shutdown();
}

TEST(GERendererInitTest, RefusesMissingCallbackOrWindow)
{
    KeepCurrentDir keepDir;
    TempDir dir;
    const std::u16string folder = Utf8ToUtf16(dir.Str());
    GELog_SetWorkFolder(folder.c_str());
    GELog_Reset(u"render.log", true);
    RecordingCallback callback;
    EXPECT_EQ(GERender_CreateGERenderer(nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GERender_CreateGERenderer(&callback, 0, nullptr), nullptr);
    const std::vector<std::string> lines = ReadLogLines(dir / "render.log");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "CGERenderer::Initialize() ->> pointer to IGERenderCallback is NULL...\n");
    EXPECT_EQ(lines[1], "CGERenderer::Initialize() ->> IsWindow(h_wnd) returned false...\n");
    GELog_Shutdown();
}

} // namespace
