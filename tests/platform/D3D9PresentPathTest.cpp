// The two ways the device holds its frame: drawn straight into a window of the back buffer's size, or
// into an off-screen framebuffer copied to a window of another size. The same frame drawn both ways
// has the same pixels, before and after Present.

#include <epoxy/gl.h>

#include <utility>

#include "tests/platform/GLTestFixture.h"

namespace
{

class PresentPathTest : public GLTestFixture
{
protected:
    void SetUp() override
    {
        GLTestFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // A window smaller than the back buffer: its frame is drawn off screen and scaled to it.
        m_otherWindow = CreateWindowExW(0, u"GLTest_WNDCLASS", u"GL test", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                                        480, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_otherWindow, nullptr);
        D3DPRESENT_PARAMETERS pp = PresentParameters();
        pp.hDeviceWindow = m_otherWindow;
        ASSERT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_otherWindow,
                                      D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &m_otherDevice),
                  D3D_OK);
        ASSERT_EQ(m_otherDevice->CreateVertexBuffer(131072, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0,
                                                    D3DPOOL_DEFAULT, &m_otherVb, nullptr),
                  D3D_OK);
        SwapDevices();
        SetGameTransforms();
        SwapDevices();
    }

    void TearDown() override
    {
        if (m_otherVb)
            m_otherVb->Release();
        if (m_otherDevice)
        {
            EXPECT_EQ(m_otherDevice->Release(), 0u);
        }
        if (m_otherWindow)
            DestroyWindow(m_otherWindow);
        GLTestFixture::TearDown();
    }

    // The fixture's helpers draw with the other device from now on (and back at the next call).
    void SwapDevices()
    {
        std::swap(m_device, m_otherDevice);
        std::swap(m_vb, m_otherVb);
        m_hooks = m_device->GetGLHooks();
    }

    // The framebuffer the device draws into: 0 is the window's own.
    GLint DrawFramebuffer()
    {
        m_hooks->MakeContextCurrent();
        GLint bound = -1;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        return bound;
    }

    static D3DCOLOR PatternTexel(UINT x, UINT y)
    {
        return 0xFF000000u | ((x * 37u) & 0xFF) << 16 | ((y * 53u) & 0xFF) << 8 | (((x ^ y) * 29u) & 0xFF);
    }

    // A frame that reaches every edge case of rows and rasterization: a cleared viewport and rectangles,
    // quads and slanted triangles with edges through pixel centres, culling, depth testing, a filtered
    // texture at a fraction of a texel and drawing cut by a viewport.
    void DrawScene(IDirect3DTexture9* texture)
    {
        ClearTo(0xFF102030);
        const D3DRECT rects[2] = {{0, 0, 800, 3}, {790, 590, 900, 700}};
        ASSERT_EQ(m_device->Clear(2, rects, D3DCLEAR_TARGET, 0xFF00FF80, 1.0f, 0), D3D_OK);
        SetSpriteStates(nullptr);
        ASSERT_EQ(DrawQuad(10.5f, 20.5f, 40.5f, 33.5f, 0, 0xFFFF0000), D3D_OK);
        ASSERT_EQ(DrawQuad(41.0f, 0.0f, 47.0f, 600.0f, 0, 0xC000FF00), D3D_OK);
        const GLTestVertex slanted[3] = {{100.5f, 10.5f, 0, 0xFF0000FF, 0, 0},
                                         {160.5f, 70.5f, 0, 0xFFFFFF00, 0, 0},
                                         {100.5f, 70.5f, 0, 0xFFFF00FF, 0, 0}};
        ASSERT_EQ(Draw(D3DPT_TRIANGLELIST, slanted, 3, 1), D3D_OK);

        // Culling: the triangle wound one way is drawn, the other is not.
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
        const GLTestVertex wound[6] = {{200, 10, 0, 0xFFFFFFFF, 0, 0}, {260, 10, 0, 0xFFFFFFFF, 0, 0},
                                       {200, 70, 0, 0xFFFFFFFF, 0, 0}, {270, 10, 0, 0xFF808080, 0, 0},
                                       {270, 70, 0, 0xFF808080, 0, 0}, {330, 10, 0, 0xFF808080, 0, 0}};
        ASSERT_EQ(Draw(D3DPT_TRIANGLELIST, wound, 6, 2), D3D_OK);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

        // Depth: the nearer quad wins wherever they overlap, whichever is drawn first.
        m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
        m_device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        ASSERT_EQ(DrawQuad(350.3f, 10.7f, 420.3f, 80.7f, -0.5f, 0xFF00FFFF), D3D_OK);
        ASSERT_EQ(DrawQuad(380.0f, 40.0f, 450.0f, 110.0f, 0.5f, 0xFFFF8000), D3D_OK);
        m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);

        SetSpriteStates(texture);
        ASSERT_EQ(DrawQuad(500.25f, 100.75f, 629.25f, 229.75f, 0, 0xFFFFFFFF, 0.1f, 0.2f, 1.3f, 0.9f),
                  D3D_OK);

        // A viewport away from the origin: drawing stays inside it, at its rows.
        const D3DVIEWPORT9 viewport{60, 300, 300, 200, 0.0f, 1.0f};
        ASSERT_EQ(m_device->SetViewport(&viewport), D3D_OK);
        ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF404040, 1.0f, 0), D3D_OK);
        ASSERT_EQ(DrawQuad(100.5f, 100.5f, 700.5f, 500.5f, 0, 0x80FFFFFF), D3D_OK);
        const D3DVIEWPORT9 whole{0, 0, 800, 600, 0.0f, 1.0f};
        ASSERT_EQ(m_device->SetViewport(&whole), D3D_OK);
        SetSpriteStates(nullptr);
        ASSERT_EQ(DrawQuad(0.5f, 598.5f, 699.5f, 600.0f, 0, 0xFFFFFFFF), D3D_OK);
        ASSERT_EQ(DrawSnappedQuad(700, 590, 800, 600, 0, 0xFFFFFFFF), D3D_OK);
    }

    IDirect3DTexture9* MakePatternTexture(IDirect3DDevice9* device)
    {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(device->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
                  D3D_OK);
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        for (UINT y = 0; y < 16; ++y)
            for (UINT x = 0; x < 16; ++x)
                static_cast<D3DCOLOR*>(locked.pBits)[y * locked.Pitch / 4 + x] = PatternTexel(x, y);
        texture->UnlockRect(0);
        return texture;
    }

    // The frame drawn, then the presented frame as the back-buffer surface gives it.
    std::pair<std::vector<D3DCOLOR>, std::vector<D3DCOLOR>> DrawAndPresent()
    {
        IDirect3DTexture9* texture = MakePatternTexture(m_device);
        DrawScene(texture);
        std::vector<D3DCOLOR> drawn = ReadRect(0, 0, kWidth, kHeight);
        for (D3DCOLOR& c : drawn)
            c &= 0x00FFFFFFu;
        EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        std::vector<D3DCOLOR> presented;
        IDirect3DSurface9* back = nullptr;
        EXPECT_EQ(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        D3DLOCKED_RECT locked{};
        if (back && back->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK)
        {
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    presented.push_back(static_cast<const D3DCOLOR*>(locked.pBits)[y * locked.Pitch / 4 + x] &
                                        0x00FFFFFFu);
            back->UnlockRect();
        }
        if (back)
            back->Release();
        m_device->SetTexture(0, nullptr);
        texture->Release();
        return {drawn, presented};
    }

    HWND m_otherWindow = nullptr;
    IDirect3DDevice9* m_otherDevice = nullptr;
    IDirect3DVertexBuffer9* m_otherVb = nullptr;
};

TEST_F(PresentPathTest, FrameDrawnIntoTheWindowEqualsTheOffScreenOne)
{
    const auto inWindow = DrawAndPresent();
    EXPECT_EQ(DrawFramebuffer(), 0);
    SwapDevices();
    const auto offScreen = DrawAndPresent();
    EXPECT_NE(DrawFramebuffer(), 0);
    SwapDevices();

    ASSERT_EQ(inWindow.first.size(), offScreen.first.size());
    int differing = 0;
    for (std::size_t i = 0; i < inWindow.first.size(); ++i)
        differing += inWindow.first[i] != offScreen.first[i];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(inWindow.second, inWindow.first);
    EXPECT_EQ(offScreen.second, offScreen.first);
    // The scene's marks are where they belong: the top rows' clear, the red quad, the bottom right corner.
    EXPECT_EQ(inWindow.first[0], 0x00FF80u);
    EXPECT_EQ(inWindow.first[25 * kWidth + 20], 0xFF0000u);
    EXPECT_EQ(inWindow.first[599 * kWidth + 799], 0xFFFFFFu);
    EXPECT_EQ(inWindow.first[5 * kWidth + 400], 0x102030u);
}

} // namespace
