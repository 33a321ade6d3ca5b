// The two ways the device holds its frame: drawn straight into a window of the back buffer's size, or
// into an off-screen framebuffer copied to a window of another size. The same frame drawn both ways
// has the same pixels, before and after Present; a texture changed from frame to frame is drawn as it
// now is in both.

#include <epoxy/gl.h>

#include <initializer_list>
#include <utility>

#include "BuildDir.h"
#include "TempDir.h"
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

    // The game's mask effect, as the build put it into its effect folder.
    ID3DXEffect* LoadMaskEffect()
    {
        ScopedCurrentDir current(BuildDir() / "fx");
        ID3DXEffect* effect = nullptr;
        ID3DXBuffer* errors = nullptr;
        EXPECT_EQ(D3DXCreateEffectFromFileW(m_device, u"GERMaskMaterial.fxo", nullptr, nullptr, 0, nullptr,
                                            &effect, &errors),
                  D3D_OK);
        if (errors)
        {
            ADD_FAILURE() << static_cast<const char*>(errors->GetBufferPointer());
            errors->Release();
        }
        return effect;
    }

    // A square texture filled with one value: a colour, or the byte of an A8 texture.
    IDirect3DTexture9* MakeFilledTexture(UINT side, D3DFORMAT format, D3DPOOL pool, D3DCOLOR value)
    {
        const DWORD usage = pool == D3DPOOL_MANAGED ? 0 : D3DUSAGE_DYNAMIC;
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(m_device->CreateTexture(side, side, 1, usage, format, pool, &texture, nullptr), D3D_OK);
        D3DLOCKED_RECT locked{};
        if (!texture || texture->LockRect(0, &locked, nullptr, 0) != D3D_OK)
            return texture;
        for (UINT y = 0; y < side; ++y)
        {
            auto* row = static_cast<std::uint8_t*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch;
            for (UINT x = 0; x < side; ++x)
                if (format == D3DFMT_A8)
                    row[x] = static_cast<std::uint8_t>(value);
                else
                    std::memcpy(row + x * 4, &value, 4);
        }
        texture->UnlockRect(0);
        return texture;
    }

    // Sets a rectangle of the system-memory twin of the mask to 255 and sends what changed to the
    // mask, as the cleaning game does.
    void PaintMask(IDirect3DTexture9* twin, IDirect3DTexture9* mask, const RECT& rect)
    {
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(twin->LockRect(0, &locked, &rect, 0), D3D_OK);
        for (LONG y = 0; y < rect.bottom - rect.top; ++y)
            std::memset(static_cast<std::uint8_t*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch,
                        0xFF, static_cast<std::size_t>(rect.right - rect.left));
        twin->UnlockRect(0);
        ASSERT_EQ(mask->AddDirtyRect(&rect), D3D_OK);
        ASSERT_EQ(m_device->UpdateTexture(twin, mask), D3D_OK);
    }

    // A frame of the cleaning game: the window's frame drawn as a sprite, then the window by the
    // effect over (100, 100) - (356, 356).
    void DrawCleaningFrame(ID3DXEffect* effect, IDirect3DTexture9* frame)
    {
        ClearTo(0xFF000000u);
        m_device->BeginScene();
        SetSpriteStates(frame);
        ASSERT_EQ(DrawQuad(89.5f, 89.5f, 365.5f, 365.5f, 0.0f, 0xFFFFFFFFu), D3D_OK);
        DrawQuadThrough(effect, 99.5f, 99.5f, 355.5f, 355.5f, 0xFFFFFFFFu);
        m_device->EndScene();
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

// The mask material's case, painted frame after frame as the cleaning game paints it: each frame draws
// the window's frame as a sprite (stage 0 of the fixed-function pipeline), then the window by the mask
// effect, with the bottom picture on stage 0, the A8 default-pool mask on stage 1 and the top picture on
// stage 2, after a rectangle of the mask was painted. Every painted rectangle shows the top picture and
// the rest the bottom one, drawn into the window or off screen, with or without a Present between the
// frames: an update of a texture reaches that texture, whatever texture the draws left on the active
// texture unit.
TEST_F(PresentPathTest, MaskPaintedFrameAfterFrameShowsTheTopPictureInBothPaths)
{
    constexpr UINT side = 64; // drawn 4 pixels a texel
    constexpr D3DCOLOR mud = 0xFF604830u, sky = 0xFF3070E0u, wood = 0xFF8A5A2Cu;
    const RECT painted[3] = {{8, 8, 24, 24}, {40, 8, 56, 24}, {8, 40, 24, 56}};
    const RECT unpainted{40, 40, 56, 56};
    const auto middle = [](const RECT& r)
    {
        return std::pair{100 + 2 * static_cast<int>(r.left + r.right),
                         100 + 2 * static_cast<int>(r.top + r.bottom)};
    };
    for (const bool inWindow : {true, false})
        for (const bool present : {true, false})
        {
            SCOPED_TRACE(::testing::Message()
                         << (inWindow ? "drawn into the window" : "drawn off screen")
                         << (present ? ", presented" : ", not presented") << " between the frames");
            if (!inWindow)
                SwapDevices();
            ID3DXEffect* effect = LoadMaskEffect();
            IDirect3DTexture9* frame = MakeFilledTexture(side, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, wood);
            IDirect3DTexture9* bottom = MakeFilledTexture(side, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, mud);
            IDirect3DTexture9* top = MakeFilledTexture(side, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, sky);
            IDirect3DTexture9* mask = MakeFilledTexture(side, D3DFMT_A8, D3DPOOL_DEFAULT, 0);
            IDirect3DTexture9* twin = MakeFilledTexture(side, D3DFMT_A8, D3DPOOL_SYSTEMMEM, 0);
            ASSERT_TRUE(effect && frame && bottom && top && mask && twin);
            ASSERT_EQ(effect->SetTechnique("RenderScene_norm"), D3D_OK);
            D3DXMATRIX wvp;
            static_cast<D3DMATRIX&>(wvp) = GameProjection();
            effect->SetMatrix("g_mtrxWVP", &wvp);
            effect->SetTexture("g_texBtm", bottom);
            effect->SetTexture("g_texMask", mask);
            effect->SetTexture("g_texTop", top);
            ASSERT_EQ(m_device->UpdateTexture(twin, mask), D3D_OK);

            for (int n = 0; n <= 3; ++n)
            {
                SCOPED_TRACE(::testing::Message() << "frame " << n);
                if (n > 0)
                    PaintMask(twin, mask, painted[n - 1]);
                DrawCleaningFrame(effect, frame);
                EXPECT_EQ(DrawFramebuffer() == 0, inWindow);
                EXPECT_EQ(Rgb(94, 94), wood & 0xFFFFFFu) << "the window's frame";
                for (int i = 0; i < n; ++i)
                {
                    const auto [x, y] = middle(painted[i]);
                    EXPECT_EQ(Rgb(x, y), sky & 0xFFFFFFu) << "painted rectangle " << i;
                }
                const auto [x, y] = middle(unpainted);
                EXPECT_EQ(Rgb(x, y), mud & 0xFFFFFFu) << "unpainted";
                if (present)
                {
                    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
                }
            }
            for (DWORD stage = 0; stage < 3; ++stage)
                m_device->SetTexture(stage, nullptr);
            for (IUnknown* object : std::initializer_list<IUnknown*>{twin, mask, top, bottom, frame, effect})
                object->Release();
            if (!inWindow)
                SwapDevices();
        }
}
