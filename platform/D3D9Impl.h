#pragma once
// Inside the OpenGL device: the classes behind the device interfaces. For platform/ only.
//
// Ownership: every object counts its references. A resource links itself to its device while both
// live; when the device goes first, its resources are orphaned (their OpenGL objects are deleted with
// the device's context) and keep only their system-memory copies. The device holds counted
// references on what is bound to it (textures, stream source, declaration).

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/D3D9.h"
#include "platform/D3D9EffectHooks.h"
#include "platform/D3D9Format.h"
#include "platform/D3D9RefCounted.h"
#include "platform/D3D9Shader.h"

class CGLDevice;

// A rectangle grown to cover another (an empty rectangle has left >= right).
void GLRect_Union(RECT& into, const RECT& add);
bool GLRect_IsEmpty(const RECT& r);

// The device side of every resource: registration for Reset and eviction, and orphaning.
class CGLResourceLink
{
public:
    explicit CGLResourceLink(CGLDevice* device);
    virtual ~CGLResourceLink();
    CGLResourceLink(const CGLResourceLink&) = delete;
    CGLResourceLink& operator=(const CGLResourceLink&) = delete;

    // What keeps Reset from succeeding: a description of this resource while it lives in the default
    // pool (its holder must release it before Reset), empty otherwise.
    virtual std::string ResetBlocker() const = 0;
    // Managed resources give up their device copies (made again when next used).
    virtual void OnEvict() {}
    // The device is going: delete the OpenGL objects (its context is current) and forget it.
    virtual void OnDeviceGone() = 0;

    CGLDevice* LinkedDevice() const { return m_device; }
    // The resource's GetDevice: the device with a reference added; D3DERR_INVALIDCALL without an out
    // pointer or once the device is gone.
    HRESULT GetLinkedDevice(IDirect3DDevice9** device);

protected:
    CGLDevice* m_device;
};

class CGLTexture;

// One level of a texture, seen as a surface. Its references are the texture's.
class CGLTextureSurface final : public IDirect3DSurface9
{
public:
    CGLTextureSurface(CGLTexture* texture, UINT level) : m_texture(texture), m_level(level) {}
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

private:
    CGLTexture* m_texture;
    UINT m_level;
};

class CGLTexture final : public CGLRefCounted<IDirect3DTexture9>, public CGLResourceLink
{
public:
    struct Level
    {
        UINT width = 0;
        UINT height = 0;
        std::vector<std::uint8_t> bits; // rows top-down, pitch = width x bytes per pixel
        RECT glDirty{0, 0, 0, 0};       // to copy to the OpenGL texture before it is drawn from
        RECT updateDirty{0, 0, 0, 0};   // to copy by the next UpdateTexture from this texture
        bool locked = false;
        bool lockedReadOnly = false;
        RECT lockRect{0, 0, 0, 0};
    };

    static HRESULT Create(CGLDevice* device, UINT width, UINT height, UINT levels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, CGLTexture** texture);

    HRESULT GetDevice(IDirect3DDevice9** device) override { return GetLinkedDevice(device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    DWORD GetLevelCount() override { return static_cast<DWORD>(m_levels.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;
    HRESULT AddDirtyRect(const RECT* dirtyRect) override;

    std::string ResetBlocker() const override;
    void OnEvict() override;
    void OnDeviceGone() override;

    D3DFORMAT Format() const { return m_format; }
    D3DPOOL Pool() const { return m_pool; }
    Level& LevelAt(UINT level) { return m_levels[level]; }
    UINT Levels() const { return static_cast<UINT>(m_levels.size()); }
    // Marks a rectangle of a level as changed on the CPU side (copied to OpenGL before the next draw).
    void MarkChanged(UINT level, const RECT& rect);
    // The OpenGL texture with every change copied in; 0 when it cannot be made.
    unsigned PrepareForDraw();
    unsigned GLName() const { return m_gl; }

private:
    CGLTexture(CGLDevice* device, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    ~CGLTexture() override;

    DWORD m_usage;
    D3DFORMAT m_format;
    D3DPOOL m_pool;
    std::vector<Level> m_levels;
    std::vector<CGLTextureSurface> m_surfaces;
    unsigned m_gl = 0;
};

// The back buffer as a surface: reading it gives the last presented frame.
class CGLBackBufferSurface final : public CGLRefCounted<IDirect3DSurface9>
{
public:
    explicit CGLBackBufferSurface(CGLDevice* device);
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

private:
    ~CGLBackBufferSurface() override;
    CGLDevice* m_device;
    std::vector<std::uint8_t> m_pixels;
    bool m_locked = false;
};

class CGLVertexBuffer final : public CGLRefCounted<IDirect3DVertexBuffer9>, public CGLResourceLink
{
public:
    static HRESULT Create(CGLDevice* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                          CGLVertexBuffer** buffer);

    HRESULT GetDevice(IDirect3DDevice9** device) override { return GetLinkedDevice(device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
    HRESULT Lock(UINT offsetToLock, UINT sizeToLock, void** data, DWORD flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

    std::string ResetBlocker() const override;
    void OnDeviceGone() override;

    UINT Size() const { return static_cast<UINT>(m_bits.size()); }
    bool IsDynamic() const { return (m_usage & D3DUSAGE_DYNAMIC) != 0; }
    // The buffer's bytes as last written.
    const std::uint8_t* Bits() const { return m_bits.data(); }
    // Makes sure the OpenGL buffer holds at least the first bytesRead bytes as last written (the
    // device's context is current).
    void PrepareForDraw(UINT bytesRead);
    unsigned GLName() const { return m_gl; }

private:
    CGLVertexBuffer(CGLDevice* device, DWORD usage, DWORD fvf, D3DPOOL pool);
    ~CGLVertexBuffer() override;
    // New OpenGL storage holding the first bytes of the buffer.
    void Respecify(UINT bytes);

    DWORD m_usage;
    DWORD m_fvf;
    D3DPOOL m_pool;
    std::vector<std::uint8_t> m_bits;
    unsigned m_gl = 0;
    UINT m_glSize = 0;             // bytes in the OpenGL storage
    bool m_discardPending = false; // the next Unlock starts from fresh contents
    // A dynamic buffer is copied to OpenGL only when a draw reads it there: the bytes written since
    // the last discard, and whether the copy is behind.
    UINT m_dynamicBytes = 0;
    bool m_glStale = false;
    bool m_locked = false;
    UINT m_lockOffset = 0;
    UINT m_lockSize = 0;
};

// Where each vertex element goes: OpenGL attribute location, component count and type.
struct GLVertexAttrib
{
    unsigned location = 0;
    int components = 0;
    unsigned type = 0; // GL_FLOAT or GL_UNSIGNED_BYTE
    bool bgra = false; // a packed D3DCOLOR
    UINT offset = 0;
    bool operator==(const GLVertexAttrib&) const = default;
};

struct GLVertexLayout
{
    std::vector<GLVertexAttrib> attribs;
    bool preTransformed = false;
    UINT vertexBytes = 0; // end of the last element
    bool operator==(const GLVertexLayout&) const = default;
};

// The layout of a flexible vertex format; false when it has no position.
bool GLVertexLayout_FromFVF(DWORD fvf, GLVertexLayout& layout);

class CGLVertexDeclaration final : public CGLRefCounted<IDirect3DVertexDeclaration9>
{
public:
    explicit CGLVertexDeclaration(const GLVertexLayout& layout) : m_layout(layout) {}
    const GLVertexLayout& Layout() const { return m_layout; }

private:
    ~CGLVertexDeclaration() override = default;
    GLVertexLayout m_layout;
};

class CGLDirect3D;

class CGLDevice final : public CGLRefCounted<IDirect3DDevice9>, public IGLDeviceHooks
{
public:
    static HRESULT Create(CGLDirect3D* parent, HWND window, D3DPRESENT_PARAMETERS* pp, CGLDevice** device);

    // IDirect3DDevice9
    HRESULT TestCooperativeLevel() override;
    HRESULT EvictManagedResources() override;
    HRESULT GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode) override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* presentationParameters) override;
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                    const void* dirtyRegion) override;
    HRESULT GetBackBuffer(UINT swapChain, UINT backBuffer, D3DBACKBUFFER_TYPE type,
                          IDirect3DSurface9** backBufferSurface) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, HANDLE* sharedHandle) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** vertexBuffer, HANDLE* sharedHandle) override;
    HRESULT UpdateTexture(IDirect3DBaseTexture9* sourceTexture, IDirect3DBaseTexture9* destTexture) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                  DWORD stencil) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetClipPlane(DWORD index, const float* plane) override;
    HRESULT GetClipPlane(DWORD index, float* plane) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) override;
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override;
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE primitiveType, UINT startVertex, UINT primitiveCount) override;
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* vertexElements,
                                    IDirect3DVertexDeclaration9** decl) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* decl) override;
    HRESULT SetFVF(DWORD fvf) override;
    HRESULT GetFVF(DWORD* fvf) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
    HRESULT SetStreamSource(UINT streamNumber, IDirect3DVertexBuffer9* streamData, UINT offsetInBytes,
                            UINT stride) override;
    HRESULT SetCursorProperties(UINT xHotSpot, UINT yHotSpot, IDirect3DSurface9* cursorBitmap) override;
    void SetCursorPosition(int x, int y, DWORD flags) override;
    BOOL ShowCursor(BOOL show) override;
    IGLDeviceHooks* GetGLHooks() override { return this; }

    // IGLDeviceHooks
    void MakeContextCurrent() override;
    void SetProgramOverride(unsigned glProgram) override;
    unsigned GetProgramOverride() override { return m_programOverride; }
    void SetClipPlaneSpace(const D3DMATRIX* planeSpaceToClip) override;
    void SetResetBlocker(const void* holder, const char* what) override;
    void SimulateDeviceLoss() override;
    bool ReadBackBufferPixels(int x, int y, int width, int height, D3DCOLOR* pixels) override;
    unsigned GetGLTextureName(IDirect3DBaseTexture9* texture) override;

    // For the resources and the back-buffer surface.
    void Link(CGLResourceLink* resource);
    void Unlink(CGLResourceLink* resource);
    bool EnsureCurrent();
    // Reads the last presented frame as B, G, R, A bytes, rows top-down; false once it was drawn over
    // without being kept.
    bool ReadPresentedFrame(std::vector<std::uint8_t>& pixels);
    // A back-buffer surface was made (true) or released (false).
    void CountBackBufferReader(bool add) { m_backBufferReaders += add ? 1 : -1; }
    UINT BackBufferWidth() const { return m_bbWidth; }
    UINT BackBufferHeight() const { return m_bbHeight; }
    D3DFORMAT BackBufferFormat() const { return m_pp.BackBufferFormat; }
    // Binds an array buffer through the state cache.
    void BindArrayBuffer(unsigned buffer);
    // Binds a texture on a unit through the state cache, for drawing: the unit is not made active when
    // the texture is bound there already.
    void BindTexture(unsigned unit, unsigned texture);
    // Binds a texture on kUploadUnit, which no stage uses, and makes that unit active, for the calls
    // that work on the active unit's texture (its parameters and pixels).
    void BindTextureForUpload(unsigned texture);
    static constexpr unsigned kUploadUnit = D3D9_MAX_TEXTURE_STAGES;
    // OpenGL objects being deleted: waiting draws are drawn, and the cache forgets them (their names
    // may come back).
    void ForgetTexture(unsigned texture);
    void ForgetBuffer(unsigned buffer);
    // A texture's pixels are about to change: waiting draws are drawn with the pixels they saw.
    void OnTextureChanging();
    // This device's textures and vertex buffers, known by their interface pointers.
    void IndexTexture(CGLTexture* texture, bool add);
    void IndexBuffer(CGLVertexBuffer* buffer, bool add);
    CGLTexture* FindTexture(IDirect3DBaseTexture9* texture);
    CGLVertexBuffer* FindBuffer(IDirect3DVertexBuffer9* buffer);

private:
    enum class LossState
    {
        Working,
        Lost,
        NotReset,
    };

    // Last OpenGL state set, so that unchanged state is not set again.
    struct GLCache
    {
        bool valid = false;
        bool blend = false;
        unsigned blendSrc = 0, blendDst = 0, blendEquation = 0;
        bool depthTest = false;
        unsigned depthFunc = 0;
        bool depthMask = true;
        bool cull = false;
        unsigned cullFace = 0;
        unsigned polygonMode = 0;
        bool clip0 = false;
        bool scissor = false;
        int scissorBox[4] = {0, 0, 0, 0};
        int viewport[4] = {0, 0, 0, 0};
        float depthRange[2] = {0, 1};
        unsigned program = 0;
        unsigned arrayBuffer = 0;
        unsigned activeUnit = 0;
        unsigned textures[D3D9_MAX_TEXTURE_STAGES + 1] = {};
        unsigned framebuffer = 0;
    };

    // Draws from dynamic vertex buffers waiting to be drawn as one: consecutive draws of triangles
    // with no state set in between. Their vertices are copied at the draw, as a triangle list in the
    // order the original primitives give them, and drawn by one call when anything else happens.
    struct Batch
    {
        std::vector<std::uint8_t> vertices;
        GLVertexLayout layout;
        UINT stride = 0;
        UINT vertexCount = 0;
        std::uint64_t serial = 0; // the state its draws were made in
    };

    // The vertex input set last (nothing is set again while it stays).
    struct VertexInput
    {
        GLVertexLayout layout;
        unsigned buffer = 0;
        UINT offset = 0;
        UINT stride = 0;
        bool valid = false;
    };

    // Values last given to the fixed-function program's uniforms.
    struct FixedUniforms
    {
        float worldViewProj[16];
        float pixelOffset[2];
        float clipPlane[4];
        int preTransformed;
        float screenToClip[4];
        int texCoordIndex;
        float textureConstant[4];
    };

    // A fixed-function program of one combiner, with the values last given to its uniforms.
    struct FixedEntry
    {
        GLFixedProgram program;
        FixedUniforms last{};
        bool lastValid = false;
    };

    CGLDevice(CGLDirect3D* parent, HWND window);
    ~CGLDevice() override;
    HRESULT Initialize(D3DPRESENT_PARAMETERS* pp);
    HRESULT ApplyPresentParameters(D3DPRESENT_PARAMETERS* pp);
    bool MakeFramebuffers();
    void DeleteFramebuffers();
    // Whether frames can be drawn straight into the window: its framebuffer has the colour, depth and
    // stencil bits of the off-screen one, and the driver can put the window's origin at its top, so
    // that rows, rasterization and facing are those of the off-screen frame. They are while the window's
    // framebuffer also has the back buffer's size.
    bool WindowCanHoldFrames();
    bool WindowFitsBackBuffer();
    // The size of the window's framebuffer as the driver has it.
    void WindowFramebufferSize(int& width, int& height);
    // Binds the framebuffer drawn into, first keeping the presented frame while something may read it.
    void BindRenderTarget();
    // Copies the presented frame, still in the window's back buffer, into m_fboPresented.
    void KeepPresentedFrame();
    // Reads a rectangle of a framebuffer given in the frame's rows (top row first) as B, G, R, A bytes.
    void ReadFramebuffer(unsigned framebuffer, int x, int y, int width, int height, void* pixels);
    // Draws the frame into the window's drawable of width x height (scaled when it differs).
    void DrawFrameToWindow(int width, int height);
    void ResetStates();
    // Drops the references the device holds on what is bound to it (textures, stream, declaration).
    void ReleaseBindings();
    // What is still alive that Reset needs released, one description each.
    std::vector<std::string> ResetBlockers() const;
    bool LossCausePersists();
    // Forgets the cached OpenGL state: everything is set again by the next draw.
    void InvalidateCache();
    void SetCapability(unsigned cap, bool on, bool& cached);
    void ApplyRasterState();
    void ApplySamplers();
    void ApplyTextures(bool allStages);
    const GLVertexLayout& CurrentLayout() const { return m_decl ? m_decl->Layout() : m_fvfLayout; }
    // Whether the stream holds every byte the draw reads.
    bool StreamCovers(const GLVertexLayout& layout, UINT startVertex, UINT vertexCount) const;
    void SetVertexInput(const GLVertexLayout& layout, unsigned buffer, UINT offset, UINT stride);
    // Sets every OpenGL state of a draw but the vertex input; false when no program can draw it.
    bool ApplyDrawState(const GLVertexLayout& layout);
    // Something a draw depends on changed: later draws do not join the waiting ones.
    void StateChanged() { ++m_stateSerial; }
    bool CanJoinBatch(UINT vertexCount) const;
    void StartBatch(const GLVertexLayout& layout);
    void AppendToBatch(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
    // Draws the waiting draws (the device's context is current or can be made current).
    void FlushBatch();
    // The fixed-function program of the current stage-0 states, built when first needed; null when it
    // does not build.
    FixedEntry* CurrentFixedProgram();
    void UploadFixedUniforms(FixedEntry& entry, const GLVertexLayout& layout);
    // World x view x projection of the device's transforms, computed again when one of them changed.
    const D3DMATRIX& FixedWorldViewProj();
    void ComputeDeviceUniforms(bool fixedFunction, bool preTransformed, float pixelOffset[2],
                               float clipPlane[4]);
    void UseProgram(unsigned program);
    void BindFramebuffer(unsigned framebuffer);
    void ActivateTextureUnit(unsigned unit);
    // The OpenGL y of a rectangle of the frame's rows (top row first) in the framebuffer drawn into.
    int TargetY(int y, int height) const
    {
        return m_drawsToWindow ? static_cast<int>(m_bbHeight) - y - height : y;
    }

    CGLDirect3D* m_parent;
    HWND m_window;
    SDL_Window* m_sdlWindow = nullptr;
    SDL_GLContext m_context = nullptr;
    D3DPRESENT_PARAMETERS m_pp{};
    UINT m_bbWidth = 0;
    UINT m_bbHeight = 0;
    LossState m_loss = LossState::Working;
    int m_simulatedLossQueries = 0;
    bool m_inScene = false;

    // The framebuffer drawn into (the back buffer): the window's own (name 0) when it can hold the
    // frame as the device draws it, otherwise an off-screen one with its colour texture and depth
    // buffer, which Present copies to the window. The other framebuffer holds a copy of the presented
    // frame: off screen, Present swaps the two; drawn into the window, the frame is copied there only
    // while something may read it (see KeepPresentedFrame).
    unsigned m_fboRender = 0, m_colorRender = 0, m_depth = 0;
    unsigned m_fboPresented = 0, m_colorPresented = 0;
    bool m_windowHoldsFrames = false;
    bool m_drawsToWindow = false;
    bool m_hasDepth = false;
    // The window's back buffer keeps its pixels across a swap (the off-screen video driver's does).
    bool m_swapKeepsFrame = false;
    // Where the last presented frame is: copied into m_fboPresented, and/or still in the window's back
    // buffer (no draw since that Present, on a swap that keeps the frame).
    bool m_presentedKept = true;
    bool m_windowHoldsPresented = false;
    // Back-buffer surfaces alive: while there are any, a presented frame is kept before it is drawn over.
    int m_backBufferReaders = 0;

    Batch m_batch;
    std::uint64_t m_stateSerial = 1;
    // The streamed buffers batches are drawn from, filled in turn, and where the next batch goes in the
    // one being filled. A full buffer is fenced; it is written again from its start once the draws
    // reading it are done, so that streaming never makes the driver allocate new storage.
    struct BatchStream
    {
        unsigned buffer = 0;
        std::size_t size = 0;
        GLsync fence = nullptr;
    };
    static constexpr int kBatchStreams = 3;
    BatchStream m_batchStreams[kBatchStreams];
    int m_batchStream = 0;
    std::size_t m_batchBufferAt = 0;
    VertexInput m_vertexInput;
    // The value the whole depth buffer holds since its last clear, while no draw tested against it;
    // negative when unknown.
    float m_depthClearedTo = -1.0f;

    std::unordered_map<std::uint64_t, FixedEntry> m_fixedPrograms;
    unsigned m_vao = 0;
    unsigned m_white = 0;
    // What DrawFrameToWindow draws with: its program, a vertex array without inputs, a sampler.
    unsigned m_presentProgram = 0;
    unsigned m_presentVao = 0;
    unsigned m_presentSampler = 0;
    unsigned m_samplers[D3D9_MAX_TEXTURE_STAGES] = {};
    GLCache m_cache;

    // Device state.
    DWORD m_renderStates[D3DRS_MAX_STATE] = {};
    DWORD m_stageStates[D3D9_MAX_TEXTURE_STAGES][D3DTSS_MAX_STATE] = {};
    DWORD m_samplerStates[D3D9_MAX_TEXTURE_STAGES][D3DSAMP_MAX_STATE] = {};
    bool m_samplerDirty[D3D9_MAX_TEXTURE_STAGES] = {};
    CGLTexture* m_textures[D3D9_MAX_TEXTURE_STAGES] = {};
    D3DMATRIX m_world{}, m_view{}, m_projection{};
    bool m_transformsDirty = true;
    D3DVIEWPORT9 m_viewport{};
    float m_clipPlane[4] = {0, 0, 0, 0};
    bool m_hasClipSpace = false;
    D3DMATRIX m_clipSpace{};
    DWORD m_fvf = 0;
    GLVertexLayout m_fvfLayout;
    CGLVertexDeclaration* m_decl = nullptr;
    CGLVertexBuffer* m_stream = nullptr;
    UINT m_streamOffset = 0;
    UINT m_streamStride = 0;
    unsigned m_programOverride = 0;
    int m_overridePixelOffset = -1;
    int m_overrideClipPlane = -1;
    int m_overrideFixedWorldViewProj = -1;

    std::vector<CGLResourceLink*> m_resources;
    std::unordered_map<const void*, std::string> m_resetBlockers;
    std::unordered_set<IDirect3DBaseTexture9*> m_textureIndex;
    std::unordered_set<IDirect3DVertexBuffer9*> m_bufferIndex;
    D3DMATRIX m_worldViewProj{};

    SDL_Cursor* m_cursor = nullptr;
    bool m_cursorShown = false;
};

class CGLDirect3D final : public CGLRefCounted<IDirect3D9>
{
public:
    CGLDirect3D() = default;
    UINT GetAdapterCount() override { return 1; }
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier) override;
    UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) override;
    HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* displayMode) override;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override;
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) override;
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE deviceType, D3DCAPS9* caps) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* presentationParameters,
                         IDirect3DDevice9** returnedDeviceInterface) override;

    // The distinct display sizes of the first display, largest first.
    static std::vector<D3DDISPLAYMODE> DisplayModes();

private:
    ~CGLDirect3D() override = default;
};
