// The OpenGL device: creation, the back buffer, Present, device loss and Reset, resources, the
// hardware cursor and the hooks.
//
// Frames are stored top row first (so that their rows are the rows of the original back buffer). The
// device draws them straight into the window's framebuffer when it can: the window's origin is then
// put at its top, so that the window holds the frame row for row as an off-screen framebuffer would,
// rasterized and faced alike. The last presented frame is read from the window's back buffer while
// nothing has been drawn over it, and from a copy made only while something may read it later (a
// back-buffer surface is held, or the swap does not keep the window's pixels).
//
// When the window cannot hold the frame (another size, missing bits), frames are drawn into an
// off-screen framebuffer. There are two of them: Present copies the one drawn into the window
// (scaled when the sizes differ), then the next frame is drawn into the other, while the presented
// one stays for GetBackBuffer.

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/D3D9Impl.h"
#include "platform/D3D9Log.h"
#include "platform/TestCursorTrace.h"
#include "platform/TestPresent.h"
#include "platform/WinWindowSDL.h"

namespace
{

constexpr UINT kMaxBackBufferSide = 16384;

// Builds the matrix that ResetStates gives to world, view and projection: ones on the diagonal,
// zeros elsewhere.
D3DMATRIX Identity()
{
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

} // namespace

// --- resources ------------------------------------------------------------------------------------

CGLResourceLink::CGLResourceLink(CGLDevice* device) : m_device(device)
{
    // A resource made without a device is never linked, and its destructor then skips Unlink as
    // well.
    if (m_device)
        m_device->Link(this);
}

CGLResourceLink::~CGLResourceLink()
{
    if (m_device)
        m_device->Unlink(this);
}

// The out value is written even when there is no device, so the caller gets null together with
// D3DERR_INVALIDCALL. On success the caller owns the added reference.
HRESULT CGLResourceLink::GetLinkedDevice(IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = m_device;
    if (!m_device)
        return D3DERR_INVALIDCALL;
    m_device->AddRef();
    return D3D_OK;
}

void CGLDevice::Link(CGLResourceLink* resource)
{
    // Entries are not checked for duplicates; Unlink below erases only the first match.
    m_resources.push_back(resource);
}

void CGLDevice::Unlink(CGLResourceLink* resource)
{
    auto it = std::find(m_resources.begin(), m_resources.end(), resource);
    if (it != m_resources.end())
        m_resources.erase(it);
}

// --- creation and destruction ---------------------------------------------------------------------

CGLDevice::CGLDevice(CGLDirect3D* parent, HWND window) : m_parent(parent), m_window(window)
{
    // Both references are given back in the destructor (WinWindow_Release, then
    // m_parent->Release), so the adapter object and the window outlive the device.
    m_parent->AddRef();
    WinWindow_Retain(m_window);
    m_sdlWindow = WinWindow_GetSDLWindow(m_window);
}

HRESULT CGLDevice::Create(CGLDirect3D* parent, HWND window, D3DPRESENT_PARAMETERS* pp, CGLDevice** device)
{
    *device = nullptr;
    // On failure the half-made device is dropped with Release, so the destructor must cope with
    // any step of Initialize being missing (no context, no programs, no framebuffers).
    CGLDevice* created = new CGLDevice(parent, window);
    const HRESULT hr = created->Initialize(pp);
    if (FAILED(hr))
    {
        created->Release();
        return hr;
    }
    *device = created;
    return D3D_OK;
}

HRESULT CGLDevice::Initialize(D3DPRESENT_PARAMETERS* pp)
{
    // A window handle with no SDL window behind it cannot take a GL context.
    if (!m_sdlWindow)
        return D3DERR_INVALIDCALL;
    // These attributes must be set before SDL_GL_CreateContext, which reads them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    m_context = SDL_GL_CreateContext(m_sdlWindow);
    if (!m_context)
    {
        D3D9Log_Print("OpenGL 3.3 context could not be made: %s", SDL_GetError());
        return D3DERR_NOTAVAILABLE;
    }
    SDL_GL_MakeCurrent(m_sdlWindow, m_context);
    // The off-screen video driver's windows are single pixel buffers that a swap leaves as they are.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The flag is set before the version check, while the context is current, and decides in
    // Present whether the frame must be copied before the swap.
    m_swapKeepsFrame = driver && std::string_view(driver) == "offscreen";
    // epoxy reports the version as major times ten plus minor, so 3.3 is 33; a 3.2 driver gives 32
    // and is logged as "3.2".
    if (epoxy_gl_version() < 33)
    {
        D3D9Log_Print("OpenGL 3.3 is needed, the driver has %d.%d", epoxy_gl_version() / 10,
                      epoxy_gl_version() % 10);
        return D3DERR_NOTAVAILABLE;
    }
    // Needs the current context, since it inspects the window's own framebuffer.
    m_windowHoldsFrames = WindowCanHoldFrames();
    // The program of the default stage-0 states must build, or nothing can be drawn.
    GLCombiner defaults;
    // These six values match the stage-0 defaults set by ResetStates, so the program cached under
    // this key is the one the first draw asks for.
    defaults.colorOp = D3DTOP_MODULATE;
    defaults.colorArg1 = D3DTA_TEXTURE;
    defaults.colorArg2 = D3DTA_CURRENT;
    defaults.alphaOp = D3DTOP_SELECTARG1;
    defaults.alphaArg1 = D3DTA_TEXTURE;
    defaults.alphaArg2 = D3DTA_CURRENT;
    std::string log;
    FixedEntry entry;
    if (!GLDevice_BuildFixedProgram(defaults, entry.program, &log))
    {
        D3D9Log_Print("The fixed-function program does not build: %s", log.c_str());
        return D3DERR_DRIVERINTERNALERROR;
    }
    m_fixedPrograms.emplace(defaults.Key(), entry);
    m_presentProgram = GLDevice_BuildPresentProgram(&log);
    if (!m_presentProgram)
    {
        D3D9Log_Print("The present program does not build: %s", log.c_str());
        return D3DERR_DRIVERINTERNALERROR;
    }
    glGenVertexArrays(1, &m_presentVao);
    glGenSamplers(1, &m_presentSampler);

    glGenVertexArrays(1, &m_vao);
    glBindVertexArray(m_vao);
    // Each texture unit keeps its own sampler object for the whole life of the device.
    // DrawFrameToWindow swaps unit 0's sampler only for its copy and then puts it back.
    glGenSamplers(D3D9_MAX_TEXTURE_STAGES, m_samplers);
    for (GLuint unit = 0; unit < D3D9_MAX_TEXTURE_STAGES; ++unit)
        glBindSampler(unit, m_samplers[unit]);
    // What a stage without a texture reads: opaque white.
    glGenTextures(1, &m_white);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // With an alignment of 1, every upload and readback row is taken as tightly packed, whatever
    // its byte width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFrontFace(GL_CCW);
    InvalidateCache();

    // Must come before ResetStates: that reads m_pp.EnableAutoDepthStencil and m_bbWidth /
    // m_bbHeight, which this call fills.
    const HRESULT hr = ApplyPresentParameters(pp);
    if (FAILED(hr))
        return hr;
    ResetStates();
    return D3D_OK;
}

CGLDevice::~CGLDevice()
{
    // GL objects can only be deleted while this context is current. If it cannot be made current
    // they are skipped and go away with the context at SDL_GL_DeleteContext.
    const bool current = m_context && SDL_GL_MakeCurrent(m_sdlWindow, m_context) == 0;
    m_batch.vertexCount = 0;
    ReleaseBindings();
    // Resources that outlive the device keep their system-memory copies only.
    const std::vector<CGLResourceLink*> orphans = m_resources;
    for (CGLResourceLink* resource : orphans)
        resource->OnDeviceGone();
    m_resources.clear();
    m_textureIndex.clear();
    m_bufferIndex.clear();
    if (current)
    {
        DeleteFramebuffers();
        for (auto& fixed : m_fixedPrograms)
            glDeleteProgram(fixed.second.program.program);
        if (m_vao)
            glDeleteVertexArrays(1, &m_vao);
        if (m_white)
            glDeleteTextures(1, &m_white);
        for (BatchStream& stream : m_batchStreams)
        {
            if (stream.fence)
                glDeleteSync(stream.fence);
            if (stream.buffer)
                glDeleteBuffers(1, &stream.buffer);
        }
        if (m_presentProgram)
            glDeleteProgram(m_presentProgram);
        if (m_presentVao)
            glDeleteVertexArrays(1, &m_presentVao);
        if (m_presentSampler)
            glDeleteSamplers(1, &m_presentSampler);
        glDeleteSamplers(D3D9_MAX_TEXTURE_STAGES, m_samplers);
    }
    if (m_context)
    {
        SDL_GL_MakeCurrent(m_sdlWindow, nullptr);
        SDL_GL_DeleteContext(m_context);
    }
    if (m_cursor)
    {
        WinCursor_SetDeviceCursor(nullptr, false);
        SDL_FreeCursor(m_cursor);
    }
    WinWindow_Release(m_window);
    // The adapter reference is dropped last, after every use of the context and the window.
    m_parent->Release();
}

bool CGLDevice::EnsureCurrent()
{
    if (!m_context)
        return false;
    if (SDL_GL_GetCurrentContext() == m_context)
        return true;
    if (SDL_GL_MakeCurrent(m_sdlWindow, m_context) != 0)
        return false;
    // After another context was current, the cached bindings are dropped, so the next draw sets
    // every state again.
    InvalidateCache();
    return true;
}

void CGLDevice::MakeContextCurrent()
{
    EnsureCurrent();
}

// --- present parameters and the back buffer -------------------------------------------------------

HRESULT CGLDevice::ApplyPresentParameters(D3DPRESENT_PARAMETERS* pp)
{
    // Works on a copy, so a record that is refused is returned to the caller unchanged. Only the
    // checks before SDL_SetWindowFullscreen leave the window untouched as well.
    if (!pp)
        return D3DERR_INVALIDCALL;
    D3DPRESENT_PARAMETERS params = *pp;
    if (params.BackBufferFormat == D3DFMT_UNKNOWN && params.Windowed)
        params.BackBufferFormat = D3DFMT_X8R8G8B8;
    if (params.BackBufferFormat != D3DFMT_A8R8G8B8 && params.BackBufferFormat != D3DFMT_X8R8G8B8)
        return D3DERR_INVALIDCALL;
    // Each accepted depth format is realised the same way: off screen as a GL_DEPTH24_STENCIL8
    // renderbuffer, in the window as the window's own 24-bit depth and 8-bit stencil.
    if (params.EnableAutoDepthStencil && params.AutoDepthStencilFormat != D3DFMT_D16 &&
        params.AutoDepthStencilFormat != D3DFMT_D24S8 && params.AutoDepthStencilFormat != D3DFMT_D24X8 &&
        params.AutoDepthStencilFormat != D3DFMT_D32)
        return D3DERR_INVALIDCALL;

    // Full screen takes the desktop's mode; the display mode itself is never changed.
    SDL_SetWindowFullscreen(m_sdlWindow, params.Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // A zero side takes the client area (windowed) or the desktop size (full screen), at least 1.
    // For example, 0 x 0 in an 800 x 600 client area becomes 800 x 600.
    if (params.BackBufferWidth == 0 || params.BackBufferHeight == 0)
    {
        int w = 0;
        int h = 0;
        if (params.Windowed)
            WinWindow_GetClientSize(m_window, w, h);
        else
        {
            SDL_DisplayMode mode{};
            SDL_GetDesktopDisplayMode(0, &mode);
            w = mode.w;
            h = mode.h;
        }
        if (params.BackBufferWidth == 0)
            params.BackBufferWidth = static_cast<UINT>(std::max(w, 1));
        if (params.BackBufferHeight == 0)
            params.BackBufferHeight = static_cast<UINT>(std::max(h, 1));
    }
    // The limit is checked after the zero sides are filled, so a desktop larger than 16384 is
    // refused too.
    if (params.BackBufferWidth > kMaxBackBufferSide || params.BackBufferHeight > kMaxBackBufferSide)
        return D3DERR_INVALIDCALL;
    // D3DPRESENT_INTERVAL_IMMEDIATE swaps without waiting; every other interval waits for one
    // vertical refresh.
    SDL_GL_SetSwapInterval(params.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);

    // The chosen sizes and format are answered in the caller's record, as the original does.
    *pp = params;
    m_pp = params;
    m_bbWidth = params.BackBufferWidth;
    m_bbHeight = params.BackBufferHeight;
    if (!MakeFramebuffers())
        return D3DERR_OUTOFVIDEOMEMORY;
    return D3D_OK;
}

void CGLDevice::DeleteFramebuffers()
{
    // GL ignores names that are 0, so this may run before any framebuffer exists. In the window
    // mode m_fboRender and m_colorRender are 0.
    const GLuint framebuffers[2] = {m_fboRender, m_fboPresented};
    const GLuint textures[2] = {m_colorRender, m_colorPresented};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteTextures(2, textures);
    if (m_depth)
        glDeleteRenderbuffers(1, &m_depth);
    m_fboRender = m_fboPresented = m_colorRender = m_colorPresented = m_depth = 0;
    InvalidateCache();
}

void CGLDevice::WindowFramebufferSize(int& width, int& height)
{
    // A window drawn through EGL has the size of its surface, which is not always the window's (an
    // off-screen window keeps the size it was made with).
    if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT)
    {
        // EGL_WIDTH and EGL_HEIGHT of the current draw surface are used only when both queries
        // succeed. Otherwise SDL's drawable size is used.
        EGLint w = 0;
        EGLint h = 0;
        const EGLDisplay display = eglGetCurrentDisplay();
        const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        if (eglQuerySurface(display, surface, EGL_WIDTH, &w) &&
            eglQuerySurface(display, surface, EGL_HEIGHT, &h))
        {
            width = w;
            height = h;
            return;
        }
    }
    SDL_GL_GetDrawableSize(m_sdlWindow, &width, &height);
}

bool CGLDevice::WindowCanHoldFrames()
{
    // GL_UPPER_LEFT clip control, which draws into the window top row first, needs
    // GL_ARB_clip_control or GL 4.5.
    if (!epoxy_has_gl_extension("GL_ARB_clip_control") && epoxy_gl_version() < 45)
        return false;
    // Drains up to eight errors left by earlier calls, so the glGetError at the end reports only
    // the queries made here.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    auto bits = [](GLenum attachment, GLenum what)
    {
        GLint value = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &value);
        return value;
    };
    // The colour bits of the off-screen frame (alpha too: blending may read it), its depth and stencil.
    bool same = true;
    // The window must match the off-screen attachments bit for bit (GL_RGBA8 and
    // GL_DEPTH24_STENCIL8), so that drawing gives the same results either way.
    for (GLenum what : {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                        GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE})
        same = same && bits(GL_BACK_LEFT, what) == 8;
    same = same && bits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) == 24 &&
           bits(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) == 8;
    return glGetError() == GL_NO_ERROR && same;
}

bool CGLDevice::WindowFitsBackBuffer()
{
    int w = 0;
    int h = 0;
    WindowFramebufferSize(w, h);
    // Only an exact match counts. A 1280 x 720 back buffer on a 2560 x 1440 drawable (a
    // high-density display) is drawn off screen and scaled when presented.
    return static_cast<UINT>(w) == m_bbWidth && static_cast<UINT>(h) == m_bbHeight;
}

bool CGLDevice::MakeFramebuffers()
{
    DeleteFramebuffers();
    // In the window mode m_fboRender stays 0 after DeleteFramebuffers, so every bind of
    // m_fboRender binds the window's framebuffer.
    m_drawsToWindow = m_windowHoldsFrames && WindowFitsBackBuffer();
    // Drawn into the window, y grows downwards in window coordinates as it does in the off-screen frame.
    if (m_windowHoldsFrames)
        glClipControl(m_drawsToWindow ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    m_hasDepth = m_pp.EnableAutoDepthStencil != FALSE;
    const GLsizei w = static_cast<GLsizei>(m_bbWidth);
    const GLsizei h = static_cast<GLsizei>(m_bbHeight);
    auto makeColor = [&](GLuint& texture)
    {
        glGenTextures(1, &texture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    };
    // The presented-frame texture exists in both modes: in the window mode it is where
    // KeepPresentedFrame copies the frame that the window is about to lose.
    makeColor(m_colorPresented);
    if (!m_drawsToWindow)
    {
        makeColor(m_colorRender);
        // The window brings its own depth and stencil (checked by WindowCanHoldFrames), so a
        // renderbuffer is made only off screen.
        if (m_hasDepth)
        {
            glGenRenderbuffers(1, &m_depth);
            glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        }
    }
    // Off screen, either framebuffer is drawn into in turn: both have the depth buffer.
    auto makeFramebuffer = [&](GLuint& framebuffer, GLuint color)
    {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        if (m_depth)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    bool complete = makeFramebuffer(m_fboPresented, m_colorPresented);
    if (!m_drawsToWindow)
        complete = makeFramebuffer(m_fboRender, m_colorRender) && complete;
    InvalidateCache();
    if (!complete)
    {
        D3D9Log_Print("The %u x %u back buffer could not be made", m_bbWidth, m_bbHeight);
        return false;
    }
    // A new back buffer starts black, with the depth buffer at its far end.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    // Clears whatever makeFramebuffer bound last: m_fboPresented in the window mode, m_fboRender
    // off screen.
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fboRender);
    m_cache.framebuffer = m_fboRender;
    glClear(GL_COLOR_BUFFER_BIT | (m_hasDepth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    // 1.0 is the depth value the buffer has just been cleared to. -1, outside the 0..1 depth
    // range, means there is no depth buffer or its contents are unknown, as after a swap in
    // Present.
    m_depthClearedTo = m_hasDepth ? 1.0f : -1.0f;
    // The presented frame now counts as held in m_fboPresented, not in the window.
    m_presentedKept = true;
    m_windowHoldsPresented = false;
    return true;
}

void CGLDevice::BindFramebuffer(unsigned framebuffer)
{
    // Skips the GL call when the cache already records this framebuffer. The cache is trusted only
    // while it is valid.
    if (!m_cache.valid || m_cache.framebuffer != framebuffer)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        m_cache.framebuffer = framebuffer;
    }
}

void CGLDevice::BindRenderTarget()
{
    // Drawing is about to overwrite the window, which still holds the last presented frame. When a
    // back-buffer surface is held (m_backBufferReaders) and no copy exists yet, the frame is
    // copied to m_fboPresented first.
    if (m_windowHoldsPresented)
    {
        if (m_backBufferReaders > 0 && !m_presentedKept)
            KeepPresentedFrame();
        m_windowHoldsPresented = false;
    }
    BindFramebuffer(m_fboRender);
}

void CGLDevice::KeepPresentedFrame()
{
    // A copy without flipping the rows in memory: the window's top row is the frame's first.
    const GLint w = static_cast<GLint>(m_bbWidth);
    const GLint h = static_cast<GLint>(m_bbHeight);
    SetCapability(GL_SCISSOR_TEST, false, m_cache.scissor);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fboPresented);
    // The destination rows are reversed (h down to 0), so the window's top row, which GL numbers h
    // - 1, lands in row 0 of m_fboPresented.
    glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fboRender);
    m_cache.framebuffer = m_fboRender;
    m_presentedKept = true;
}

void CGLDevice::ReadFramebuffer(unsigned framebuffer, int x, int y, int width, int height, void* pixels)
{
    BindFramebuffer(framebuffer);
    // Off-screen frames are already stored top row first and are read as they lie.
    if (framebuffer != 0)
    {
        glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    // The window's rows count from its bottom: read them there and put them top row first.
    glReadPixels(x, static_cast<GLint>(m_bbHeight) - y - height, width, height, GL_BGRA, GL_UNSIGNED_BYTE,
                 pixels);
    // Example: with a 600-row back buffer, a read at y = 10 of 50 rows takes GL rows 540 to 589,
    // and the swaps below reverse them. For an odd height the middle row stays where it is.
    const std::size_t pitch = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> row(pitch);
    auto* bytes = static_cast<std::uint8_t*>(pixels);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    {
        std::uint8_t* a = bytes + static_cast<std::size_t>(top) * pitch;
        std::uint8_t* b = bytes + static_cast<std::size_t>(bottom) * pitch;
        std::memcpy(row.data(), a, pitch);
        std::memcpy(a, b, pitch);
        std::memcpy(b, row.data(), pitch);
    }
}

void CGLDevice::ResetStates()
{
    // Every render state not set below is 0.
    std::memset(m_renderStates, 0, sizeof(m_renderStates));
    m_renderStates[D3DRS_ZENABLE] = m_pp.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    m_renderStates[D3DRS_FILLMODE] = D3DFILL_SOLID;
    m_renderStates[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    m_renderStates[D3DRS_ZWRITEENABLE] = TRUE;
    m_renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    m_renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    m_renderStates[D3DRS_CULLMODE] = D3DCULL_CCW;
    m_renderStates[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    m_renderStates[D3DRS_DITHERENABLE] = FALSE;
    m_renderStates[D3DRS_ALPHABLENDENABLE] = FALSE;
    m_renderStates[D3DRS_SPECULARENABLE] = FALSE;
    m_renderStates[D3DRS_LIGHTING] = TRUE;
    m_renderStates[D3DRS_CLIPPLANEENABLE] = 0;
    m_renderStates[D3DRS_BLENDOP] = D3DBLENDOP_ADD;

    std::memset(m_stageStates, 0, sizeof(m_stageStates));
    for (DWORD stage = 0; stage < D3D9_MAX_TEXTURE_STAGES; ++stage)
    {
        DWORD* s = m_stageStates[stage];
        // Only stage 0 is enabled, with texture times current colour and texture alpha. Each stage
        // reads the texture coordinate of its own index, and its constant is opaque white.
        s[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        s[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        s[D3DTSS_TEXCOORDINDEX] = stage;
        s[D3DTSS_CONSTANT] = 0xFFFFFFFFu;

        DWORD* sampler = m_samplerStates[stage];
        std::memset(sampler, 0, sizeof(m_samplerStates[stage]));
        sampler[D3DSAMP_ADDRESSU] = sampler[D3DSAMP_ADDRESSV] = sampler[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_MAGFILTER] = sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        sampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        // Marks each sampler so that its GL sampler object is updated before the next draw.
        m_samplerDirty[stage] = true;
    }
    ReleaseBindings();
    m_world = m_view = m_projection = Identity();
    m_transformsDirty = true;
    // The viewport covers the whole back buffer with depth 0..1, so it must be set after m_bbWidth
    // and m_bbHeight are known.
    m_viewport = {0, 0, m_bbWidth, m_bbHeight, 0.0f, 1.0f};
    std::memset(m_clipPlane, 0, sizeof(m_clipPlane));
    m_hasClipSpace = false;
    m_fvf = 0;
    m_fvfLayout = GLVertexLayout();
    m_streamOffset = m_streamStride = 0;
    m_programOverride = 0;
    m_inScene = false;
    StateChanged();
}

void CGLDevice::ReleaseBindings()
{
    // Drops the references that the device holds for its bindings: the stage textures, the stream
    // source and the vertex declaration.
    for (CGLTexture*& texture : m_textures)
    {
        if (texture)
            texture->Release();
        texture = nullptr;
    }
    if (m_stream)
        m_stream->Release();
    m_stream = nullptr;
    if (m_decl)
        m_decl->Release();
    m_decl = nullptr;
}

// --- loss, reset, present -------------------------------------------------------------------------

bool CGLDevice::LossCausePersists()
{
    // A simulated loss counts as persisting until TestCooperativeLevel has answered
    // D3DERR_DEVICELOST for it.
    if (m_simulatedLossQueries > 0)
        return true;
    // A full-screen device is lost while its window is minimised.
    return !m_pp.Windowed && IsIconic(m_window);
}

void CGLDevice::SimulateDeviceLoss()
{
    m_loss = LossState::Lost;
    // One query: the first TestCooperativeLevel after this answers D3DERR_DEVICELOST and the next
    // D3DERR_DEVICENOTRESET, unless a real cause persists.
    m_simulatedLossQueries = 1;
}

HRESULT CGLDevice::TestCooperativeLevel()
{
    // The state only moves forward: Working to Lost while a cause persists, then Lost to NotReset
    // once it is gone. Only a successful Reset returns it to Working.
    if (m_loss == LossState::Working)
    {
        if (!LossCausePersists())
            return D3D_OK;
        m_loss = LossState::Lost;
    }
    if (m_loss == LossState::Lost)
    {
        if (m_simulatedLossQueries > 0)
        {
            --m_simulatedLossQueries;
            return D3DERR_DEVICELOST;
        }
        if (LossCausePersists())
            return D3DERR_DEVICELOST;
        m_loss = LossState::NotReset;
    }
    return D3DERR_DEVICENOTRESET;
}

std::vector<std::string> CGLDevice::ResetBlockers() const
{
    std::vector<std::string> blockers;
    // Collects each linked resource's own reason, then every reason registered through
    // SetResetBlocker.
    for (const CGLResourceLink* resource : m_resources)
        if (std::string what = resource->ResetBlocker(); !what.empty())
            blockers.push_back(std::move(what));
    for (const auto& holder : m_resetBlockers)
        blockers.push_back(holder.second);
    return blockers;
}

void CGLDevice::SetResetBlocker(const void* holder, const char* what)
{
    // A null reason removes the holder's entry. Setting it again for the same holder replaces the
    // old text.
    if (what)
        m_resetBlockers[holder] = what;
    else
        m_resetBlockers.erase(holder);
}

HRESULT CGLDevice::Reset(D3DPRESENT_PARAMETERS* presentationParameters)
{
    if (!presentationParameters)
        return D3DERR_INVALIDCALL;
    // A device that is lost may be reset as soon as the cause is gone, even without a
    // TestCooperativeLevel answering D3DERR_DEVICENOTRESET first.
    if (m_loss != LossState::Working && LossCausePersists())
        return D3DERR_DEVICELOST;
    // Draws waiting for the old back buffer are dropped. Reset unbinds everything; what is still alive
    // in the default pool after that was not released by its holder, and the reset is refused, as the
    // original refuses it.
    m_batch.vertices.clear();
    m_batch.vertexCount = 0;
    ReleaseBindings();
    HRESULT hr = D3D_OK;
    // Comes after ReleaseBindings: a resource destroyed by that release has unlinked itself in
    // ~CGLResourceLink and is not scanned here.
    const std::vector<std::string> blockers = ResetBlockers();
    if (!blockers.empty())
    {
        // At most eight reasons are logged. With eleven, the log lists eight and then "; and 3
        // more".
        constexpr std::size_t kListed = 8;
        std::string list;
        for (std::size_t i = 0; i < blockers.size() && i < kListed; ++i)
            list += (i ? "; " : "") + blockers[i];
        if (blockers.size() > kListed)
            list += "; and " + std::to_string(blockers.size() - kListed) + " more";
        D3D9Log_Print("IDirect3DDevice9::Reset refused with D3DERR_INVALIDCALL: %zu default-pool resources "
                      "were not released before the reset: %s",
                      blockers.size(), list.c_str());
        hr = D3DERR_INVALIDCALL;
    }
    else if (!EnsureCurrent())
        hr = D3DERR_DRIVERINTERNALERROR;
    else
        hr = ApplyPresentParameters(presentationParameters);
    // This branch is also taken by a Reset that fails on a working device, such as a mode change,
    // which leaves it lost as well.
    if (FAILED(hr))
    {
        // A failed Reset leaves the device lost (its back buffer may be gone): Present answers
        // D3DERR_DEVICELOST and only a later successful Reset brings it back.
        if (m_loss == LossState::Working)
            m_loss = LossState::Lost;
        return hr;
    }
    // Managed and system-memory resources keep their contents.
    ResetStates();
    InvalidateCache();
    m_loss = LossState::Working;
    m_simulatedLossQueries = 0;
    return D3D_OK;
}

HRESULT CGLDevice::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                           const void* dirtyRegion)
{
    // A full-screen window that is minimised is found here as well as in TestCooperativeLevel.
    if (m_loss == LossState::Working && LossCausePersists())
        m_loss = LossState::Lost;
    if (m_loss != LossState::Working)
        return D3DERR_DEVICELOST;
    if (m_inScene)
        return D3DERR_INVALIDCALL;
    if (!EnsureCurrent())
        return D3DERR_DRIVERINTERNALERROR;
    // Queued draws must reach the framebuffer before it is swapped or copied.
    FlushBatch();
    if (m_drawsToWindow)
    {
        // A swap that loses the window's pixels loses the frame: it is kept first.
        if (!m_swapKeepsFrame)
            KeepPresentedFrame();
        SDL_GL_SwapWindow(m_sdlWindow);
        // After a swap that keeps the window's pixels, the frame is read from the window. After
        // any other swap it is read from the copy, and the window's depth contents become unknown.
        m_presentedKept = !m_swapKeepsFrame;
        m_windowHoldsPresented = m_swapKeepsFrame;
        if (!m_swapKeepsFrame)
            m_depthClearedTo = -1.0f;
    }
    else
    {
        int dw = 0;
        int dh = 0;
        SDL_GL_GetDrawableSize(m_sdlWindow, &dw, &dh);
        if (dw > 0 && dh > 0)
            DrawFrameToWindow(dw, dh);
        SDL_GL_SwapWindow(m_sdlWindow);
        // The presented frame stays for GetBackBuffer; the next one is drawn into the other framebuffer.
        std::swap(m_fboRender, m_fboPresented);
        std::swap(m_colorRender, m_colorPresented);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fboRender);
        m_cache.framebuffer = m_fboRender;
    }
    // A window that changed size since (or came back to the back buffer's) is drawn the other way from
    // the next frame on.
    if (m_windowHoldsFrames && WindowFitsBackBuffer() != m_drawsToWindow && !MakeFramebuffers())
        m_loss = LossState::Lost;
    TestPresent_OnPresented();
    return D3D_OK;
}

void CGLDevice::DrawFrameToWindow(int width, int height)
{
    // A draw rather than a framebuffer blit: the frame is read where it is being drawn, so the copy
    // waits for nothing, and the next frame can be prepared while this one is still rasterised.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Covers the whole drawable, which may differ from the back buffer. The bindings changed here
    // are not recorded in the cache.
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_CLIP_DISTANCE0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glUseProgram(m_presentProgram);
    glBindVertexArray(m_presentVao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_colorRender);
    const bool sameSize = static_cast<UINT>(width) == m_bbWidth && static_cast<UINT>(height) == m_bbHeight;
    // Same size copies pixel for pixel. Otherwise the copy is filtered: 1280 x 720 into 1920 x
    // 1080 is scaled linearly.
    const GLint filter = sameSize ? GL_NEAREST : GL_LINEAR;
    glSamplerParameteri(m_presentSampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(m_presentSampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(m_presentSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_presentSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindSampler(0, m_presentSampler);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The unit-0 sampler and the draw vertex array are restored, so later draws find their own
    // objects bound.
    glBindSampler(0, m_samplers[0]);
    glBindVertexArray(m_vao);
    // Every state above is set again by the next draw.
    InvalidateCache();
}

HRESULT CGLDevice::BeginScene()
{
    // Scenes do not nest: a second BeginScene, like an EndScene outside a scene, is refused, and
    // Present is refused while a scene is open.
    if (m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = true;
    return D3D_OK;
}

HRESULT CGLDevice::EndScene()
{
    if (!m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = false;
    return D3D_OK;
}

HRESULT CGLDevice::EvictManagedResources()
{
    // Without a current context nothing is evicted, yet the call still answers D3D_OK.
    if (!EnsureCurrent())
        return D3D_OK;
    // The loop runs over a copy, so a resource that links or unlinks from OnEvict does not disturb
    // it.
    const std::vector<CGLResourceLink*> resources = m_resources;
    for (CGLResourceLink* resource : resources)
        resource->OnEvict();
    return D3D_OK;
}

HRESULT CGLDevice::GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode)
{
    if (swapChain != 0 || !mode)
        return D3DERR_INVALIDCALL;
    // A windowed device answers the desktop mode; a full-screen one answers its back buffer's
    // size, refresh rate and format.
    if (m_pp.Windowed)
        return m_parent->GetAdapterDisplayMode(0, mode);
    *mode = {m_bbWidth, m_bbHeight, m_pp.FullScreen_RefreshRateInHz, m_pp.BackBufferFormat};
    return D3D_OK;
}

HRESULT CGLDevice::GetBackBuffer(UINT swapChain, UINT backBuffer, D3DBACKBUFFER_TYPE type,
                                 IDirect3DSurface9** backBufferSurface)
{
    if (!backBufferSurface)
        return D3DERR_INVALIDCALL;
    *backBufferSurface = nullptr;
    if (swapChain != 0 || backBuffer != 0)
        return D3DERR_INVALIDCALL;
    *backBufferSurface = new CGLBackBufferSurface(this);
    return D3D_OK;
}

bool CGLDevice::ReadPresentedFrame(std::vector<std::uint8_t>& pixels)
{
    if (!EnsureCurrent())
        return false;
    unsigned framebuffer = m_fboPresented;
    // The frame is read from m_fboPresented when a copy is kept, else from the window while it
    // still holds it. Once both are gone the read fails.
    if (!m_presentedKept)
    {
        if (!m_windowHoldsPresented)
        {
            D3D9Log_Print("The presented frame was drawn over: a back-buffer surface held across Present "
                          "keeps it");
            return false;
        }
        framebuffer = 0;
    }
    // Four bytes per pixel: an 800 x 600 back buffer gives 1,920,000 bytes.
    pixels.assign(static_cast<std::size_t>(m_bbWidth) * m_bbHeight * 4, 0);
    ReadFramebuffer(framebuffer, 0, 0, static_cast<int>(m_bbWidth), static_cast<int>(m_bbHeight),
                    pixels.data());
    // The frame is stored as RGBA8, so whatever blending left in alpha is replaced by opaque for a
    // format that has no alpha.
    if (m_pp.BackBufferFormat == D3DFMT_X8R8G8B8)
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 0xFF;
    return true;
}

bool CGLDevice::ReadBackBufferPixels(int x, int y, int width, int height, D3DCOLOR* pixels)
{
    // The rectangle must lie inside the back buffer: with a width of 800, x = 790 and width 20
    // reach 810 and are refused.
    if (!pixels || x < 0 || y < 0 || width <= 0 || height <= 0 || static_cast<UINT>(x + width) > m_bbWidth ||
        static_cast<UINT>(y + height) > m_bbHeight || !EnsureCurrent())
        return false;
    FlushBatch();
    // Reads the frame being drawn, after the queued draws. In the window mode m_fboRender is 0, so
    // ReadFramebuffer reads the window and turns its rows over.
    ReadFramebuffer(m_fboRender, x, y, width, height, pixels);
    return true;
}

// --- resource creation ----------------------------------------------------------------------------

HRESULT CGLDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                 D3DPOOL pool, IDirect3DTexture9** texture, HANDLE* sharedHandle)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // sharedHandle is not used. On failure the caller's pointer stays null.
    CGLTexture* created = nullptr;
    const HRESULT hr = CGLTexture::Create(this, width, height, levels, usage, format, pool, &created);
    if (SUCCEEDED(hr))
        *texture = created;
    return hr;
}

HRESULT CGLDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                      IDirect3DVertexBuffer9** vertexBuffer, HANDLE* sharedHandle)
{
    if (!vertexBuffer)
        return D3DERR_INVALIDCALL;
    *vertexBuffer = nullptr;
    CGLVertexBuffer* created = nullptr;
    const HRESULT hr = CGLVertexBuffer::Create(this, length, usage, fvf, pool, &created);
    if (SUCCEEDED(hr))
        *vertexBuffer = created;
    return hr;
}

// --- hardware cursor ------------------------------------------------------------------------------

HRESULT CGLDevice::SetCursorProperties(UINT xHotSpot, UINT yHotSpot, IDirect3DSurface9* cursorBitmap)
{
    if (!cursorBitmap)
        return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc{};
    // The hot spot must lie inside the bitmap: a 32 x 32 cursor takes hot spots 0 to 31.
    if (FAILED(cursorBitmap->GetDesc(&desc)) ||
        (desc.Format != D3DFMT_A8R8G8B8 && desc.Format != D3DFMT_X8R8G8B8) || xHotSpot >= desc.Width ||
        yHotSpot >= desc.Height)
        return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked{};
    if (FAILED(cursorBitmap->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return D3DERR_INVALIDCALL;
    TestCursorTrace_Picture(locked.pBits, static_cast<int>(desc.Width), static_cast<int>(desc.Height),
                            static_cast<std::size_t>(locked.Pitch));
    SDL_Cursor* cursor = nullptr;
    // The SDL surface points into the locked pixels, so the cursor must be made before UnlockRect.
    // The surface is freed right after, leaving the cursor to keep its own pixels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(locked.pBits, static_cast<int>(desc.Width),
                                                              static_cast<int>(desc.Height), 32, locked.Pitch,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface)
    {
        cursor = SDL_CreateColorCursor(surface, static_cast<int>(xHotSpot), static_cast<int>(yHotSpot));
        SDL_FreeSurface(surface);
    }
    cursorBitmap->UnlockRect();
    // Video drivers without cursors (the off-screen one) keep the system cursor.
    WinCursor_SetDeviceCursor(cursor, m_cursorShown);
    if (m_cursor)
        SDL_FreeCursor(m_cursor);
    m_cursor = cursor;
    return D3D_OK;
}

void CGLDevice::SetCursorPosition(int x, int y, DWORD flags)
{
    // The cursor image follows the pointer by itself.
}

BOOL CGLDevice::ShowCursor(BOOL show)
{
    // The answer is the state before this call, and the cursor in use is shown or hidden at once.
    const BOOL previous = m_cursorShown ? TRUE : FALSE;
    m_cursorShown = show != FALSE;
    WinCursor_SetDeviceCursor(m_cursor, m_cursorShown);
    return previous;
}

// --- hooks ----------------------------------------------------------------------------------------

void CGLDevice::SetProgramOverride(unsigned glProgram)
{
    // The effect sets its program's uniforms next: the draws waiting with the old values go first.
    FlushBatch();
    // The uniform locations are -1 when there is no override program, when a name is absent from
    // it, or when the context cannot be made current.
    StateChanged();
    m_programOverride = glProgram;
    m_overridePixelOffset = -1;
    m_overrideClipPlane = -1;
    m_overrideFixedWorldViewProj = -1;
    if (glProgram && EnsureCurrent())
    {
        m_overridePixelOffset = glGetUniformLocation(glProgram, "ge_PixelOffset");
        m_overrideClipPlane = glGetUniformLocation(glProgram, "ge_ClipPlane");
        m_overrideFixedWorldViewProj = glGetUniformLocation(glProgram, "ge_FixedWorldViewProj");
    }
}

void CGLDevice::SetClipPlaneSpace(const D3DMATRIX* planeSpaceToClip)
{
    StateChanged();
    // A null matrix turns the clip-plane space off. The matrix is copied, so the caller's storage
    // need not outlive the call.
    m_hasClipSpace = planeSpaceToClip != nullptr;
    if (planeSpaceToClip)
        m_clipSpace = *planeSpaceToClip;
}

unsigned CGLDevice::GetGLTextureName(IDirect3DBaseTexture9* texture)
{
    // Only textures indexed by this device are found, so one from another device, or one no longer
    // indexed, gives 0.
    CGLTexture* ours = FindTexture(texture);
    if (!ours || !EnsureCurrent())
        return 0;
    return ours->PrepareForDraw();
}

// --- lookup of this device's objects --------------------------------------------------------------

void CGLDevice::IndexTexture(CGLTexture* texture, bool add)
{
    // Keys are stored as IDirect3DBaseTexture9 pointers, the same pointers callers pass to
    // FindTexture and GetGLTextureName.
    if (add)
        m_textureIndex.insert(static_cast<IDirect3DBaseTexture9*>(texture));
    else
        m_textureIndex.erase(static_cast<IDirect3DBaseTexture9*>(texture));
}

void CGLDevice::IndexBuffer(CGLVertexBuffer* buffer, bool add)
{
    if (add)
        m_bufferIndex.insert(static_cast<IDirect3DVertexBuffer9*>(buffer));
    else
        m_bufferIndex.erase(static_cast<IDirect3DVertexBuffer9*>(buffer));
}

CGLTexture* CGLDevice::FindTexture(IDirect3DBaseTexture9* texture)
{
    if (!texture || m_textureIndex.find(texture) == m_textureIndex.end())
        return nullptr;
    // The pointer is cast down through IDirect3DTexture9, the interface CGLTexture implements,
    // reversing the upcast made when the texture was indexed.
    return static_cast<CGLTexture*>(static_cast<IDirect3DTexture9*>(texture));
}

CGLVertexBuffer* CGLDevice::FindBuffer(IDirect3DVertexBuffer9* buffer)
{
    // Only buffers indexed by this device are found; any other pointer gives null, and nothing is
    // cast.
    if (!buffer || m_bufferIndex.find(buffer) == m_bufferIndex.end())
        return nullptr;
    return static_cast<CGLVertexBuffer*>(buffer);
}
