#pragma once
// What the renderer tests share: image files made in memory, a callback that records what the
// renderer asks of the client, and a fixture with an 800 x 600 window and an initialised renderer on
// the offscreen video driver.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "LogLines.h"
#include "PictureFiles.h"
#include "TempDir.h"
#include "core/GLog.h"
#include "core/GMatrix.h"
#include "platform/D3D9EffectHooks.h"
#include "platform/Utf16.h"
#include "platform/WinMessages.h"
#include "platform/WinWindow.h"
#include "render/GERenderer.h"
#include "render/TextureManager.h"

namespace RenderTest
{

// Every byte XOR-ed with the data-file mask: the scrambled twin of a file.
inline std::string Scramble(std::string bytes)
{
    for (char& c : bytes)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ 0xA3);
    return bytes;
}

// Records every call the renderer makes on the client, with the state the renderer is in then, and
// passes the resource events on to the listeners a test sets (as the client passes them to what it
// holds).
class RecordingCallback : public GE20::IGERenderCallback
{
public:
    struct Call
    {
        std::string name; // "Free", "Recreate", "Defaults", "InitParams", "Gfx", "Effect"
        int kind = 0;
        bool hasDynamicVB = false; // the shared vertex buffer existed during the call
        int cachedTextures = 0;    // entries in the texture cache during the call
    };

    std::vector<Call> calls;
    std::function<void(GE20::CGERenderer*, int)> onFree;
    std::function<void(GE20::CGERenderer*, int)> onRecreate;
    std::filesystem::path gfxFolder;
    std::filesystem::path effectFolder;
    bool windowed = true;
    bool wideScreen = true;
    int fullScreenWidth = 0;
    int fullScreenHeight = 0;
    // The record as the renderer handed it over, before the overrides.
    GE20::CGERInitParams received{};

    void SetEffectFolder(bool blWindowed) override
    {
        calls.push_back({"Effect", blWindowed ? 1 : 0});
        if (!effectFolder.empty())
        {
            std::error_code ec;
            std::filesystem::current_path(blWindowed ? effectFolder : effectFolder / "Fullscreen", ec);
        }
    }
    void SetGfxFolder() override
    {
        calls.push_back({"Gfx", 0});
        if (!gfxFolder.empty())
        {
            std::error_code ec;
            std::filesystem::current_path(gfxFolder, ec);
        }
    }
    void OnFreeResources(GE20::CGERenderer* pRenderer, int nKind) override
    {
        Record("Free", pRenderer, nKind);
        if (onFree)
            onFree(pRenderer, nKind);
    }
    void OnRecreateResources(GE20::CGERenderer* pRenderer, int nKind) override
    {
        Record("Recreate", pRenderer, nKind);
        if (onRecreate)
            onRecreate(pRenderer, nKind);
    }
    void SetDefaultRenderStates(GE20::CGERenderer* pRenderer) override
    {
        calls.push_back({"Defaults", 0});
        GE20::CGMatrix4 proj;
        proj.SetOrthoOffCenter(0.0f, 0.0f, 800.0f, 600.0f, -1000.0f, 1000.0f);
        pRenderer->SetProjectionMatrix(proj);
        IDirect3DDevice9* d = pRenderer->GetDevice();
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
        d->SetRenderState(D3DRS_ZENABLE, FALSE);
    }
    void GetInitParams(GE20::CGERenderer*, GE20::CGERInitParams* p) override
    {
        calls.push_back({"InitParams", 0});
        received = *p;
        p->m_nWidth = 800;
        p->m_nHeight = 600;
        p->m_nFullScreenWidth = fullScreenWidth;
        p->m_nFullScreenHeight = fullScreenHeight;
        p->m_nFullScreenFormat = D3DFMT_A8R8G8B8;
        p->m_nTextureFormat = D3DFMT_A8R8G8B8;
        p->m_nDepthStencilFormat = D3DFMT_D32;
        p->m_nTextureFilter = 1;
        p->m_nBufferCount = 2;
        p->m_nAdapter = 0;
        p->m_dwVSVersion = D3DVS_VERSION(2, 0);
        p->m_blWindowed = windowed;
        p->m_blWideScreenCorrection = wideScreen;
        p->m_blCustomMouseCursor = false;
    }

    // The calls named Free or Recreate, as "Free 17" etc.
    std::vector<std::string> ResourceEvents() const
    {
        std::vector<std::string> out;
        for (const Call& c : calls)
            if (c.name == "Free" || c.name == "Recreate")
                out.push_back(c.name + " " + std::to_string(c.kind));
        return out;
    }

private:
    void Record(const char* name, GE20::CGERenderer* pRenderer, int nKind)
    {
        GE20::CGERDynamicVB* vb = pRenderer->GetDynamicVB();
        calls.push_back({name, nKind, vb != nullptr, pRenderer->GetTextureManager()->GetCount()});
        if (vb)
            vb->Release();
    }
};

inline LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        ValidateRect(hwnd, nullptr);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

inline HWND CreateTestWindow()
{
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = TestWindowProc;
        wc.lpszClassName = u"GERendererTest";
        registered = RegisterClassExW(&wc) != 0;
    }
    return CreateWindowExW(0, u"GERendererTest", u"Renderer test", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 800,
                           600, nullptr, nullptr, nullptr, nullptr);
}

// Brings the process back to the folder that was current when it was made (the logger and the
// callbacks change folders).
class KeepCurrentDir
{
public:
    KeepCurrentDir()
    {
        std::error_code ec;
        m_previous = std::filesystem::current_path(ec);
        if (ec)
            m_previous = std::filesystem::temp_directory_path(ec);
    }
    ~KeepCurrentDir()
    {
        std::error_code ec;
        std::filesystem::current_path(m_previous, ec);
    }
    KeepCurrentDir(const KeepCurrentDir&) = delete;
    KeepCurrentDir& operator=(const KeepCurrentDir&) = delete;

private:
    std::filesystem::path m_previous;
};

// An 800 x 600 window with a renderer made the way the game makes it; the log goes to a file in the
// test's temporary folder.
class RendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Valid());
        const std::u16string folder = Utf8ToUtf16(m_dir.Str());
        GE20::GELog_SetWorkFolder(folder.c_str());
        GE20::GELog_Reset(u"render.log", true);
        m_callback.gfxFolder = m_dir.Path();
        m_callback.effectFolder = m_dir.Path();
        m_hWnd = CreateTestWindow();
        ASSERT_NE(m_hWnd, nullptr);
        if (m_createRenderer)
        {
            m_renderer = GE20::GERender_CreateGERenderer(&m_callback, 0, m_hWnd);
            ASSERT_NE(m_renderer, nullptr);
        }
    }

    void TearDown() override
    {
        // The listeners may point at objects of a test that stopped early.
        m_callback.onFree = nullptr;
        m_callback.onRecreate = nullptr;
        if (m_renderer)
            m_renderer->Release();
        m_renderer = nullptr;
        if (m_hWnd && IsWindow(m_hWnd))
            DestroyWindow(m_hWnd);
        Pump();
        GE20::GELog_Shutdown();
    }

    static void Pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    IGLDeviceHooks* Hooks() const { return m_renderer->GetDevice()->GetGLHooks(); }

    // Back-buffer pixels drawn since the last Present, 0xAARRGGBB.
    std::uint32_t Pixel(int x, int y) const
    {
        D3DCOLOR c = 0;
        EXPECT_TRUE(Hooks()->ReadBackBufferPixels(x, y, 1, 1, &c));
        return c;
    }
    std::vector<D3DCOLOR> Pixels(int x, int y, int w, int h) const
    {
        std::vector<D3DCOLOR> out(static_cast<std::size_t>(w) * h);
        EXPECT_TRUE(Hooks()->ReadBackBufferPixels(x, y, w, h, out.data()));
        return out;
    }

    std::vector<std::string> LogLines() const { return ReadLogLines(m_dir / "render.log"); }
    // Whether some log line is exactly the text.
    bool Logged(const std::string& line) const
    {
        for (const std::string& l : LogLines())
            if (l == line)
                return true;
        return false;
    }

    // The frame drawn since the last Present as an opaque picture (its alpha channel is not what the
    // screen shows).
    Picture Frame() const
    {
        Picture picture;
        picture.width = 800;
        picture.height = 600;
        picture.argb = Pixels(0, 0, 800, 600);
        for (std::uint32_t& c : picture.argb)
            c |= 0xFF000000u;
        return picture;
    }

    // With the environment variable naming a folder, the frame drawn since the last Present is written
    // there as <name>.png, for a person to look at.
    void WriteFrameTo(const char* folderVariable, const std::string& name) const
    {
        const char* folder = std::getenv(folderVariable);
        if (!folder)
            return;
        std::ofstream file(std::filesystem::path(folder) / (name + ".png"), std::ios::binary);
        file << EncodePng(Frame());
    }

    // Writes a file into the graphics folder (the temporary folder).
    void WriteGfx(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(m_dir.Write(name, bytes));
    }

    KeepCurrentDir m_keepDir;
    TempDir m_dir;
    RecordingCallback m_callback;
    HWND m_hWnd = nullptr;
    GE20::CGERenderer* m_renderer = nullptr;
    bool m_createRenderer = true;
};

} // namespace RenderTest
