#pragma once
// A test fixture with a window and an 800 x 600 graphics device on SDL's off-screen driver, and helpers
// to draw quads and read pixels back. Graphics tests of every layer derive from it.
//
// The device is windowed, X8R8G8B8 with a D24S8 depth buffer; the transforms are set to the game's
// 800 x 600 orthographic projection (x right, y down, z from -1000 to 1000), world and view identity.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/D3D9.h"
#include "platform/D3D9EffectHooks.h"
#include "platform/D3D9Log.h"
#include "platform/D3DXEffect.h"
#include "platform/WinWindow.h"

// Takes the graphics layer's log lines while it lives.
class D3D9LogCapture
{
public:
    D3D9LogCapture() : m_previous(D3D9Log_SetSink(&Capture)) { Lines().clear(); }
    ~D3D9LogCapture() { D3D9Log_SetSink(m_previous); }
    D3D9LogCapture(const D3D9LogCapture&) = delete;
    D3D9LogCapture& operator=(const D3D9LogCapture&) = delete;

    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void Capture(const char* line) { Lines().push_back(line); }
    D3D9LogSink m_previous;
};

// The vertex of the engine's 2-D drawing: position, packed colour, texture coordinates.
struct GLTestVertex
{
    float x, y, z;
    D3DCOLOR color;
    float u, v;
};

constexpr DWORD kGLTestVertexFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

class GLTestFixture : public ::testing::Test
{
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override
    {
        static bool registered = false;
        if (!registered)
        {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = DefWindowProcW;
            wc.lpszClassName = u"GLTest_WNDCLASS";
            registered = RegisterClassExW(&wc) != 0;
        }
        m_hwnd = CreateWindowExW(0, u"GLTest_WNDCLASS", u"GL test", WS_OVERLAPPEDWINDOW, 0, 0, kWidth,
                                 kHeight, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        m_d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(m_d3d, nullptr);
        m_pp = PresentParameters();
        ASSERT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hwnd,
                                      D3DCREATE_HARDWARE_VERTEXPROCESSING, &m_pp, &m_device),
                  D3D_OK);
        m_hooks = m_device->GetGLHooks();
        ASSERT_NE(m_hooks, nullptr);
        CreateVertexBuffer();
        SetGameTransforms();
    }

    void TearDown() override
    {
        if (m_vb)
            m_vb->Release();
        if (m_device)
        {
            EXPECT_EQ(m_device->Release(), 0u);
        }
        if (m_d3d)
            m_d3d->Release();
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }

    // The shared dynamic buffer the draw helpers use, in the default pool as the engine's.
    void CreateVertexBuffer()
    {
        ASSERT_EQ(m_device->CreateVertexBuffer(131072, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0,
                                               D3DPOOL_DEFAULT, &m_vb, nullptr),
                  D3D_OK);
    }

    // Resets the device as a holder of default-pool resources does: the fixture's vertex buffer is
    // released before the reset and made again after it. Answers the reset's result.
    HRESULT ResetDevice(D3DPRESENT_PARAMETERS& pp)
    {
        if (m_vb)
            m_vb->Release();
        m_vb = nullptr;
        const HRESULT hr = m_device->Reset(&pp);
        CreateVertexBuffer();
        return hr;
    }

    D3DPRESENT_PARAMETERS PresentParameters() const
    {
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.hDeviceWindow = m_hwnd;
        pp.Windowed = TRUE;
        pp.EnableAutoDepthStencil = TRUE;
        pp.AutoDepthStencilFormat = D3DFMT_D24S8;
        pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        return pp;
    }

    // Orthographic projection with the origin at the top-left, y down, as the game sets it.
    static D3DMATRIX OrthoOffCenter(float left, float right, float bottom, float top, float zn, float zf)
    {
        D3DMATRIX m{};
        m._11 = 2.0f / (right - left);
        m._22 = 2.0f / (top - bottom);
        m._33 = 1.0f / (zf - zn);
        m._41 = (left + right) / (left - right);
        m._42 = (top + bottom) / (bottom - top);
        m._43 = zn / (zn - zf);
        m._44 = 1.0f;
        return m;
    }

    static D3DMATRIX Identity()
    {
        D3DMATRIX m{};
        m._11 = m._22 = m._33 = m._44 = 1.0f;
        return m;
    }

    static D3DMATRIX Translation(float x, float y, float z)
    {
        D3DMATRIX m = Identity();
        m._41 = x;
        m._42 = y;
        m._43 = z;
        return m;
    }

    static D3DMATRIX GameProjection() { return OrthoOffCenter(0, 800, 600, 0, -1000, 1000); }

    void SetGameTransforms()
    {
        const D3DMATRIX identity = Identity();
        const D3DMATRIX projection = GameProjection();
        m_device->SetTransform(D3DTS_WORLD, &identity);
        m_device->SetTransform(D3DTS_VIEW, &identity);
        m_device->SetTransform(D3DTS_PROJECTION, &projection);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
    }

    // The sprite states of the engine: stage 0 modulates texture by diffuse, alpha blending on.
    void SetSpriteStates(IDirect3DBaseTexture9* texture)
    {
        m_device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        m_device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        m_device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
        m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        m_device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
        m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        m_device->SetTexture(0, texture);
    }

    // Draws vertices from the dynamic buffer, locked with discard as the engine does.
    HRESULT Draw(D3DPRIMITIVETYPE type, const GLTestVertex* vertices, UINT count, UINT primitives)
    {
        void* data = nullptr;
        HRESULT hr = m_vb->Lock(0, count * sizeof(GLTestVertex), &data, D3DLOCK_DISCARD);
        if (FAILED(hr))
            return hr;
        std::memcpy(data, vertices, count * sizeof(GLTestVertex));
        m_vb->Unlock();
        m_device->SetFVF(kGLTestVertexFVF);
        m_device->SetStreamSource(0, m_vb, 0, sizeof(GLTestVertex));
        return m_device->DrawPrimitive(type, 0, primitives);
    }

    // A quad as the engine's sprite primitive draws it: corners as given, triangle strip.
    HRESULT DrawQuad(float left, float top, float right, float bottom, float z, D3DCOLOR color, float u0 = 0,
                     float v0 = 0, float u1 = 1, float v1 = 1)
    {
        const GLTestVertex quad[4] = {{left, bottom, z, color, u0, v1},
                                      {left, top, z, color, u0, v0},
                                      {right, bottom, z, color, u1, v1},
                                      {right, top, z, color, u1, v0}};
        return Draw(D3DPT_TRIANGLESTRIP, quad, 4, 2);
    }

    // A quad as DrawQuad draws it, through every pass of the effect's technique.
    void DrawQuadThrough(ID3DXEffect* effect, float left, float top, float right, float bottom,
                         D3DCOLOR color)
    {
        UINT passes = 0;
        ASSERT_EQ(effect->Begin(&passes, 0), D3D_OK);
        for (UINT i = 0; i < passes; ++i)
        {
            ASSERT_EQ(effect->BeginPass(i), D3D_OK);
            ASSERT_EQ(DrawQuad(left, top, right, bottom, 0.0f, color), D3D_OK);
            effect->EndPass();
        }
        ASSERT_EQ(effect->End(), D3D_OK);
    }

    // The engine's -0.5 snapping: each edge truncated toward zero, then 0.5 subtracted.
    HRESULT DrawSnappedQuad(float left, float top, float right, float bottom, float z, D3DCOLOR color)
    {
        auto snap = [](float v) { return static_cast<float>(static_cast<int>(v)) - 0.5f; };
        return DrawQuad(snap(left), snap(top), snap(right), snap(bottom), z, color);
    }

    // Pixels of the back buffer as 0xAARRGGBB; the alpha of an X8R8G8B8 buffer is not meaningful.
    std::vector<D3DCOLOR> ReadRect(int x, int y, int width, int height)
    {
        std::vector<D3DCOLOR> pixels(static_cast<std::size_t>(width) * height);
        EXPECT_TRUE(m_hooks->ReadBackBufferPixels(x, y, width, height, pixels.data()));
        return pixels;
    }

    D3DCOLOR Pixel(int x, int y) { return ReadRect(x, y, 1, 1)[0]; }
    D3DCOLOR Rgb(int x, int y) { return Pixel(x, y) & 0x00FFFFFFu; }

    void ClearTo(D3DCOLOR color, float z = 1.0f)
    {
        ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, color, z, 0), D3D_OK);
    }

    HWND m_hwnd = nullptr;
    IDirect3D9* m_d3d = nullptr;
    IDirect3DDevice9* m_device = nullptr;
    IGLDeviceHooks* m_hooks = nullptr;
    IDirect3DVertexBuffer9* m_vb = nullptr;
    D3DPRESENT_PARAMETERS m_pp{};
};
