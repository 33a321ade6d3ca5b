// Frames per second of a sprite-heavy frame drawn three ways in one process: by the graphics device
// (each of 2,000 alpha-blended 64 x 64 textured quads as the renderer's sprite primitive draws it: lock
// the shared dynamic buffer with discard, write four vertices, unlock, draw a strip; then one
// full-screen quad, then Present), by raw OpenGL doing the same work (one draw call per quad from a
// streamed vertex buffer, then the swap), and by SDL2's own renderer (SDL_RenderCopy per quad, the
// fill, SDL_RenderPresent). The three take turns of a few frames each, every turn finished on the
// GPU, so that a busy machine slows them alike; the ratios are the figures to read. Without a display
// it runs on SDL's off-screen driver (OpenGL on llvmpipe).

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Interleaved.h"
#include "RawGLProgram.h"
#include "platform/D3D9.h"
#include "platform/WinWindow.h"

namespace
{

// Every side's window, viewport and projection share this 800 x 600 size, so the three sides draw
// into targets of equal size.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Each frame draws 2,000 sprite quads and then one full-screen fade quad: 2,001 draws per frame on
// every side.
constexpr int kQuads = 2000;
constexpr int kSide = 64;
// The sprite colour is white with alpha 0xC0 (192), so it modulates the texels only in alpha. The
// fade is black with alpha 0x40 (64). The SDL side takes both alphas with `>> 24`.
constexpr D3DCOLOR kQuadColor = 0xC0FFFFFF;
constexpr D3DCOLOR kFadeColor = 0x40000000;

// The layout is six 4-byte fields, 24 bytes, in the order the FVF below declares: position,
// diffuse colour, one pair of texture coordinates. The GL side reads the same struct through its
// attribute pointers.
struct Vertex
{
    float x, y, z;
    D3DCOLOR color;
    float u, v;
};

constexpr DWORD kFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Where quad i of a frame goes: the quads move a little every frame.
void QuadPosition(int i, int frame, float& x, float& y)
{
    // The modulo keeps each quad wholly on screen: x stays in 0..735, so the right edge is at most
    // 735 + 64 = 799. For example, quad 20 in frame 0 has x = 740 % 736 = 4. The frame term shifts
    // every quad by 3 pixels across and 2 down per frame.
    x = static_cast<float>((i * 37 + frame * 3) % (kWidth - kSide));
    y = static_cast<float>((i * 53 + frame * 2) % (kHeight - kSide));
}

// The sprite's texels, 0xAARRGGBB.
std::vector<std::uint32_t> SpriteTexels()
{
    // Alpha runs from 128 at the left column to 191 at the right, so every texel is partly
    // transparent and blending does real work. Red rises with x, green rises with y and blue falls
    // with x.
    std::vector<std::uint32_t> texels(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            texels[y * kSide + x] = D3DCOLOR_ARGB(128 + x, x * 4, y * 4, 255 - x * 4);
    return texels;
}

// The game's 800 x 600 projection: x right, y down, z from -1000 to 1000.
D3DMATRIX GameProjection()
{
    // This is a row-vector matrix with the translation in row four. A point maps to x / 400 - 1, 1
    // - y / 300 and z / 2000 + 0.5. For example, (400, 0, -1000) goes to (0, 1, 0), the top centre
    // at the near depth.
    D3DMATRIX m{};
    m._11 = 2.0f / kWidth;
    m._22 = -2.0f / kHeight;
    m._33 = 1.0f / 2000.0f;
    m._41 = -1.0f;
    m._42 = 1.0f;
    m._43 = 0.5f;
    m._44 = 1.0f;
    return m;
}

// The two triangles of a quad as a strip, with the original's half-pixel offset.
void QuadStrip(float left, float top, float width, float height, D3DCOLOR color, Vertex out[4])
{
    // The vertex order is bottom-left, top-left, bottom-right, top-right, which makes the two
    // triangles of a strip. v = 1 sits on the bottom edge, so the texture's first row lands at the
    // top.
    const float l = left - 0.5f, t = top - 0.5f, r = left + width - 0.5f, b = top + height - 0.5f;
    out[0] = {l, b, 0, color, 0, 1};
    out[1] = {l, t, 0, color, 0, 0};
    out[2] = {r, b, 0, color, 1, 1};
    out[3] = {r, t, 0, color, 1, 0};
}

// One way of drawing the frame.
class Side
{
public:
    // Each side is opened once, then given Frame calls with rising frame numbers. Finish comes at
    // the end of each turn, so the time of a turn includes the GPU's work.
    virtual ~Side() = default;
    virtual bool Open() = 0;
    virtual void Frame(int frame) = 0;
    // Waits until everything drawn so far is done.
    virtual void Finish() = 0;
};

class DeviceSide final : public Side
{
public:
    // The texture and the vertex buffer are released before the device that made them, and the
    // device before the Direct3D object, and the window goes last.
    ~DeviceSide() override
    {
        if (m_texture)
            m_texture->Release();
        if (m_vb)
            m_vb->Release();
        if (m_device)
            m_device->Release();
        if (m_d3d)
            m_d3d->Release();
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }

    bool Open() override
    {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"Bench_WNDCLASS";
        RegisterClassExW(&wc);
        m_hwnd = CreateWindowExW(0, u"Bench_WNDCLASS", u"Quads", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
        // The Direct3D object is made only when the window exists, so a failed window also ends in
        // false.
        m_d3d = m_hwnd ? Direct3DCreate9(D3D_SDK_VERSION) : nullptr;
        if (!m_d3d)
            return false;
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.hDeviceWindow = m_hwnd;
        pp.Windowed = TRUE;
        pp.EnableAutoDepthStencil = TRUE;
        pp.AutoDepthStencilFormat = D3DFMT_D24S8;
        // Presenting immediately keeps Present from waiting for the vertical blank, as swap
        // interval 0 does on the GL side.
        pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        if (FAILED(m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, m_hwnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp,
                                       &m_device)))
            return false;
        // The buffer holds 131,072 bytes, but each quad locks only its first 96 bytes (4 x 24)
        // with discard, as the renderer's sprite path does.
        if (FAILED(m_device->CreateVertexBuffer(131072, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0,
                                                D3DPOOL_DEFAULT, &m_vb, nullptr)) ||
            FAILED(m_device->CreateTexture(kSide, kSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &m_texture,
                                           nullptr)))
            return false;
        // The texture is copied one row at a time because the locked pitch can be wider than a row
        // of 64 texels (256 bytes).
        D3DLOCKED_RECT locked{};
        m_texture->LockRect(0, &locked, nullptr, 0);
        const std::vector<std::uint32_t> texels = SpriteTexels();
        for (int y = 0; y < kSide; ++y)
            std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch, &texels[y * kSide],
                        kSide * 4);
        m_texture->UnlockRect(0);

        // World and view are identity, so the projection alone maps the game's pixel coordinates
        // to the screen.
        D3DMATRIX identity{};
        identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
        const D3DMATRIX projection = GameProjection();
        m_device->SetTransform(D3DTS_WORLD, &identity);
        m_device->SetTransform(D3DTS_VIEW, &identity);
        m_device->SetTransform(D3DTS_PROJECTION, &projection);
        // Culling and depth testing are off, and the alpha blending and texture-by-diffuse
        // modulation set here match the GL side's blend function and fragment shader.
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        return true;
    }

    void Frame(int frame) override
    {
        // Depth is cleared to 1 and stencil to 0 although depth testing is off, matching what the
        // device does each frame.
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        m_device->BeginScene();
        for (int i = 0; i < kQuads; ++i)
        {
            float x = 0, y = 0;
            QuadPosition(i, frame, x, y);
            Quad(x, y, m_texture, kSide, kSide, kQuadColor);
        }
        // The fade quad has no texture, so it uses the device's untextured path where the GL side
        // binds its white texture.
        Quad(0, 0, nullptr, kWidth, kHeight, kFadeColor);
        m_device->EndScene();
        m_device->Present(nullptr, nullptr, nullptr, nullptr);
    }

    void Finish() override { glFinish(); } // the device's context is current after its Present

private:
    void Quad(float left, float top, IDirect3DTexture9* texture, float width, float height, D3DCOLOR color)
    {
        void* data = nullptr;
        // If the lock fails, only this quad is skipped and the frame goes on.
        if (FAILED(m_vb->Lock(0, 4 * sizeof(Vertex), &data, D3DLOCK_DISCARD)))
            return;
        QuadStrip(left, top, width, height, color, static_cast<Vertex*>(data));
        m_vb->Unlock();
        // Texture, vertex format and stream are set again for every quad, as the sprite primitive
        // does on every call.
        m_device->SetTexture(0, texture);
        m_device->SetFVF(kFVF);
        m_device->SetStreamSource(0, m_vb, 0, sizeof(Vertex));
        m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    }

    HWND m_hwnd = nullptr;
    IDirect3D9* m_d3d = nullptr;
    IDirect3DDevice9* m_device = nullptr;
    IDirect3DVertexBuffer9* m_vb = nullptr;
    IDirect3DTexture9* m_texture = nullptr;
};

// The same frame in plain OpenGL 3.3: a program that modulates the texture by the vertex colour, a
// streamed vertex buffer written with unsynchronised maps, a draw call per quad.
class GLSide final : public Side
{
public:
    ~GLSide() override
    {
        if (m_context)
        {
            SDL_GL_MakeCurrent(m_window, m_context);
            glDeleteProgram(m_program);
            glDeleteBuffers(1, &m_vbo);
            glDeleteVertexArrays(1, &m_vao);
            const GLuint textures[2] = {m_texture, m_white};
            glDeleteTextures(2, textures);
            SDL_GL_DeleteContext(m_context);
        }
        if (m_window)
            SDL_DestroyWindow(m_window);
    }

    bool Open() override
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        m_window = SDL_CreateWindow("Quads GL", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        m_context = m_window ? SDL_GL_CreateContext(m_window) : nullptr;
        if (!m_context)
            return false;
        // Swap interval 0 keeps the swap from waiting for the vertical blank.
        SDL_GL_MakeCurrent(m_window, m_context);
        SDL_GL_SetSwapInterval(0);
        const char* vertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
uniform mat4 projection;
out vec4 vColor;
out vec2 vUv;
void main() { gl_Position = projection * vec4(position, 1.0); vColor = color; vUv = uv; })";
        const char* fragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D sprite;
out vec4 fragColor;
void main() { fragColor = texture(sprite, vUv) * vColor; })";
        m_program = Bench::LinkRawGLProgram(vertexShader, fragmentShader);
        if (m_program == 0)
            return false;
        glUseProgram(m_program);
        const D3DMATRIX projection = GameProjection();
        // GL reads the matrix column-major, so the row-major D3D matrix passed without a transpose
        // puts its row-four translation in column four, which is what projection * vec4 needs.
        glUniformMatrix4fv(glGetUniformLocation(m_program, "projection"), 1, GL_FALSE, &projection._11);
        glUniform1i(glGetUniformLocation(m_program, "sprite"), 0);

        const std::vector<std::uint32_t> texels = SpriteTexels();
        // The sprite texture is made first, and a 1 x 1 opaque white texture follows so that the
        // fade quad goes through the same modulating shader.
        m_texture = MakeTexture(kSide, kSide, texels.data(), GL_LINEAR);
        const std::uint32_t white = 0xFFFFFFFF;
        m_white = MakeTexture(1, 1, &white, GL_LINEAR);

        glGenVertexArrays(1, &m_vao);
        glBindVertexArray(m_vao);
        glGenBuffers(1, &m_vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        // The stream buffer gets its full size once here. After that, Quad writes it in place
        // until it is full.
        glBufferData(GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        // GL_BGRA as the size reads the packed colour's bytes in blue, green, red, alpha memory
        // order, which gives the right channels for 0xAARRGGBB on a little-endian machine.
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        // Blending is set once, since this context is the side's own and no other code changes it.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glViewport(0, 0, kWidth, kHeight);
        return true;
    }

    void Frame(int frame) override
    {
        // All three sides draw from one thread, so this side's context has to be made current
        // before each frame.
        SDL_GL_MakeCurrent(m_window, m_context);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        for (int i = 0; i < kQuads; ++i)
        {
            float x = 0, y = 0;
            QuadPosition(i, frame, x, y);
            Quad(x, y, kSide, kSide, kQuadColor);
        }
        glBindTexture(GL_TEXTURE_2D, m_white);
        Quad(0, 0, kWidth, kHeight, kFadeColor);
        SDL_GL_SwapWindow(m_window);
    }

    void Finish() override { glFinish(); }

private:
    // At 96 bytes a quad, 4 MiB holds 43,690 quads, about 21 frames of 2,001 quads, before the
    // buffer is respecified.
    static constexpr GLsizeiptr kStreamBytes = 4 << 20;

    static GLuint MakeTexture(int width, int height, const std::uint32_t* texels, GLint filter)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        return texture;
    }

    void Quad(float left, float top, float width, float height, D3DCOLOR color)
    {
        constexpr GLsizeiptr bytes = 4 * sizeof(Vertex);
        // When the next quad would pass the end, glBufferData with no data gives the buffer new
        // storage, so earlier draws still reading the old storage don't have to be waited on, and
        // writing starts again at zero.
        if (m_streamAt + bytes > kStreamBytes)
        {
            glBufferData(GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_STREAM_DRAW);
            m_streamAt = 0;
        }
        // The unsynchronised map is used because each range is written once before the next
        // respecification, so no pending draw reads the bytes being written.
        void* data =
            glMapBufferRange(GL_ARRAY_BUFFER, m_streamAt, bytes,
                             GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
        QuadStrip(left, top, width, height, color, static_cast<Vertex*>(data));
        glUnmapBuffer(GL_ARRAY_BUFFER);
        // The first vertex is the byte offset over 24. For example, the second quad after a
        // respecification starts at byte 96, which is vertex 4.
        glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(m_streamAt / sizeof(Vertex)), 4);
        m_streamAt += bytes;
    }

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    GLuint m_program = 0, m_vao = 0, m_vbo = 0, m_texture = 0, m_white = 0;
    GLsizeiptr m_streamAt = 0;
};

// The same frame through SDL2's renderer on OpenGL, which batches the quads by itself.
class SdlRendererSide final : public Side
{
public:
    ~SdlRendererSide() override
    {
        if (m_texture)
            SDL_DestroyTexture(m_texture);
        if (m_renderer)
            SDL_DestroyRenderer(m_renderer);
        if (m_window)
            SDL_DestroyWindow(m_window);
    }

    bool Open() override
    {
        // The OpenGL driver and linear scaling make SDL's renderer use the same API and the same
        // filtering as the other sides.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        m_window = SDL_CreateWindow("Quads SDL", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        m_renderer = m_window ? SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!m_renderer)
            return false;
        m_texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        if (!m_texture)
            return false;
        const std::vector<std::uint32_t> texels = SpriteTexels();
        SDL_UpdateTexture(m_texture, nullptr, texels.data(), kSide * 4);
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        // With white quads, only the alpha 192 of the quad colour needs carrying over, so the
        // texture's alpha modulation stands in for the vertex colour.
        SDL_SetTextureAlphaMod(m_texture, kQuadColor >> 24);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        return true;
    }

    void Frame(int frame) override
    {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        for (int i = 0; i < kQuads; ++i)
        {
            SDL_FRect rect{0, 0, kSide, kSide};
            QuadPosition(i, frame, rect.x, rect.y);
            SDL_RenderCopyF(m_renderer, m_texture, nullptr, &rect);
        }
        // The fade is the same black at alpha 64, blended by the draw blend mode set in Open.
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, kFadeColor >> 24);
        SDL_RenderFillRect(m_renderer, nullptr);
        SDL_RenderPresent(m_renderer);
    }

    void Finish() override
    {
        // Reading one pixel back waits until the frame is done.
        std::uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        // One pixel read back stands in for a glFinish, since the renderer's context is not
        // exposed.
        SDL_RenderReadPixels(m_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
};

void BM_BlendedQuadsFrame(benchmark::State& state)
{
    // Without a display, SDL's off-screen driver is chosen. The last argument of 0 keeps any
    // SDL_VIDEODRIVER already set.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    DeviceSide device;
    GLSide gl;
    SdlRendererSide sdl;
    // The sides are opened in this order, and any failure skips the whole benchmark, so the
    // figures always compare all three.
    Side* sides[3] = {&device, &gl, &sdl};
    for (Side* side : sides)
        if (!side->Open())
        {
            state.SkipWithError("no graphics device");
            return;
        }
    // Each turn draws four frames starting at the shared frame number, then finishes on the GPU.
    constexpr int kFramesPerTurn = 4;
    int frame = 0;
    // The inner lambda captures the side by value and the frame counter by reference, so every
    // turn reads the current frame number.
    auto turn = [&](Side* side)
    {
        return [&frame, side]
        {
            for (int f = 0; f < kFramesPerTurn; ++f)
                side->Frame(frame + f);
            side->Finish();
        };
    };
    // The frame number moves on after the last side's turn, so that every side draws the same frames.
    const std::vector<Bench::Side> turns = {
        {"device", turn(&device)},
        {"gl", turn(&gl)},
        {"sdl",
         [&, sdlTurn = turn(&sdl)]
         {
             // The SDL side's turn runs first, and only then does the counter move on, so the next
             // round's device turn starts at the following four frames.
             sdlTurn();
             frame += kFramesPerTurn;
         }},
    };
    // Four items per turn turns the rates into frames per second (device_per_s, gl_per_s,
    // sdl_per_s). "device/gl" and "device/sdl" are each side's time over the device's, so a value
    // above 1 means the device is faster.
    Bench::RunInterleaved(state, turns, kFramesPerTurn);
}
// Each round is slow and rounds vary, so a long minimum time of 20 seconds of wall time gives the
// medians enough rounds.
BENCHMARK(BM_BlendedQuadsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(20.0);

} // namespace
