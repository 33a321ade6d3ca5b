// Textures and surfaces of the OpenGL device.
//
// Every texture keeps its pixels in system memory (the format's own byte layout, rows top-down); the
// OpenGL copy of a default-pool or managed texture is made from them when the texture is drawn, and
// brought up to date with what changed since. A8R8G8B8 and X8R8G8B8 are B, G, R, A bytes; A8 is one
// byte. OpenGL samples A8 as (0, 0, 0, a) and X8R8G8B8 with alpha 1, as the original does.

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/D3D9Impl.h"

namespace
{

// Counts the levels of a full mip chain: one for the full size, plus one for each halving of the
// longer side until it reaches 1. For 256 x 64 the side runs 256, 128, …, 2, eight halvings, so
// there are 9 levels.
UINT FullChainLevels(UINT width, UINT height)
{
    UINT levels = 1;
    for (UINT side = std::max(width, height); side > 1; side >>= 1)
        ++levels;
    return levels;
}

// The rectangle that covers a whole level. It is the default lock area and the mark for a level
// that is dirty as a whole.
RECT WholeLevel(const CGLTexture::Level& level)
{
    return RECT{0, 0, static_cast<LONG>(level.width), static_cast<LONG>(level.height)};
}

} // namespace

// Byte size of a pixel in the formats the device stores. Any other format gives 0, and Create
// refuses it.
UINT GLFormat_BytesPerPixel(D3DFORMAT format)
{
    switch (format)
    {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 4;
    case D3DFMT_A8:
        return 1;
    default:
        return 0;
    }
}

// Accepts only rectangles that have area and lie fully within width x height. Right and bottom are
// exclusive, so right == width is allowed. Negative left and top are rejected before right and
// bottom are cast to unsigned.
bool GLRect_IsInside(const RECT& r, UINT width, UINT height)
{
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
           static_cast<UINT>(r.right) <= width && static_cast<UINT>(r.bottom) <= height;
}

// The all-zero RECT that the code writes to mean "nothing pending" counts as empty here.
bool GLRect_IsEmpty(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// Grows into to the bounding box of both rectangles. An empty into takes add as it is, so a
// cleared rect is not stretched to the origin: {0,0,0,0} with {4,4,8,8} gives {4,4,8,8}, not
// {0,0,8,8}.
void GLRect_Union(RECT& into, const RECT& add)
{
    if (GLRect_IsEmpty(add))
        return;
    if (GLRect_IsEmpty(into))
    {
        into = add;
        return;
    }
    into.left = std::min(into.left, add.left);
    into.top = std::min(into.top, add.top);
    into.right = std::max(into.right, add.right);
    into.bottom = std::max(into.bottom, add.bottom);
}

// --- texture --------------------------------------------------------------------------------------

CGLTexture::CGLTexture(CGLDevice* device, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : CGLResourceLink(device), m_usage(usage), m_format(format), m_pool(pool)
{
    // Registers the texture with the device; the destructor removes it with false.
    m_device->IndexTexture(this, true);
}

CGLTexture::~CGLTexture()
{
    // m_device is null after OnDeviceGone, which has already deleted the OpenGL texture.
    if (m_device)
    {
        // The OpenGL name is deleted only when the device can make its context current. The device
        // forgets the name first so that it holds no deleted name.
        if (m_gl && m_device->EnsureCurrent())
        {
            m_device->ForgetTexture(m_gl);
            glDeleteTextures(1, &m_gl);
        }
        m_device->IndexTexture(this, false);
    }
}

HRESULT CGLTexture::Create(CGLDevice* device, UINT width, UINT height, UINT levels, DWORD usage,
                           D3DFORMAT format, D3DPOOL pool, CGLTexture** texture)
{
    *texture = nullptr;
    const UINT bpp = GLFormat_BytesPerPixel(format);
    // Sizes, formats and pools outside what the device stores are refused before anything is
    // allocated.
    if (width == 0 || height == 0 || width > D3D9_MAX_TEXTURE_SIDE || height > D3D9_MAX_TEXTURE_SIDE ||
        bpp == 0 || pool > D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    const UINT fullChain = FullChainLevels(width, height);
    // A level count of 0 asks for the full chain; more levels than the full chain is invalid.
    if (levels == 0)
        levels = fullChain;
    if (levels > fullChain)
        return D3DERR_INVALIDCALL;
    CGLTexture* created = new CGLTexture(device, usage, format, pool);
    created->m_levels.resize(levels);
    for (UINT i = 0; i < levels; ++i)
    {
        Level& level = created->m_levels[i];
        // Level sides halve, clamped at 1. For an 8 x 2 texture with 4 levels: 8x2, 4x1, 2x1, 1x1.
        level.width = std::max<UINT>(1, width >> i);
        level.height = std::max<UINT>(1, height >> i);
        // Rows are tightly packed, width * bpp bytes each, and start zeroed.
        level.bits.assign(static_cast<std::size_t>(level.width) * level.height * bpp, 0);
        // A new texture is dirty as a whole: the first UpdateTexture from it copies everything.
        level.updateDirty = WholeLevel(level);
        level.glDirty = WholeLevel(level);
    }
    // Reserving exactly levels entries before emplacing keeps the surfaces from moving, since
    // GetSurfaceLevel hands out their addresses.
    created->m_surfaces.reserve(levels);
    for (UINT i = 0; i < levels; ++i)
        created->m_surfaces.emplace_back(created, i);
    *texture = created;
    return D3D_OK;
}

HRESULT CGLTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    if (level >= m_levels.size() || !desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC{};
    desc->Format = m_format;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = m_usage;
    desc->Pool = m_pool;
    desc->MultiSampleType = D3DMULTISAMPLE_NONE;
    desc->Width = m_levels[level].width;
    desc->Height = m_levels[level].height;
    return D3D_OK;
}

// A level's surface has no count of its own. The texture is AddRef'd here, and the surface
// forwards AddRef and Release to the texture.
HRESULT CGLTexture::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    AddRef();
    *surface = &m_surfaces[level];
    return D3D_OK;
}

// One lock per level at a time. The pitch is the full row of the level and pBits points at the
// rectangle's first pixel. For a 64-wide A8R8G8B8 level with left 8 and top 2, the pitch is 256
// and the offset is 2*256 + 8*4 = 544.
HRESULT CGLTexture::LockRect(UINT levelIndex, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags)
{
    if (levelIndex >= m_levels.size() || !lockedRect)
        return D3DERR_INVALIDCALL;
    Level& level = m_levels[levelIndex];
    if (level.locked)
        return D3DERR_INVALIDCALL;
    if (rect && !GLRect_IsInside(*rect, level.width, level.height))
        return D3DERR_INVALIDCALL;
    const RECT r = rect ? *rect : WholeLevel(level);
    const UINT bpp = GLFormat_BytesPerPixel(m_format);
    lockedRect->Pitch = static_cast<INT>(level.width * bpp);
    lockedRect->pBits = level.bits.data() + static_cast<std::size_t>(r.top) * level.width * bpp +
                        static_cast<std::size_t>(r.left) * bpp;
    level.locked = true;
    // Remembered so that unlocking a read-only lock marks nothing.
    level.lockedReadOnly = (flags & D3DLOCK_READONLY) != 0;
    level.lockRect = r;
    return D3D_OK;
}

// A writing lock's rectangle becomes dirty both for the OpenGL copy and for UpdateTexture.
HRESULT CGLTexture::UnlockRect(UINT levelIndex)
{
    if (levelIndex >= m_levels.size() || !m_levels[levelIndex].locked)
        return D3DERR_INVALIDCALL;
    Level& level = m_levels[levelIndex];
    level.locked = false;
    if (!level.lockedReadOnly)
    {
        MarkChanged(levelIndex, level.lockRect);
        GLRect_Union(level.updateDirty, level.lockRect);
    }
    return D3D_OK;
}

// Only updateDirty changes here; the OpenGL copy is not marked. A null rect marks the whole
// texture. A given rect that clips to nothing on level 0 is an invalid call.
HRESULT CGLTexture::AddDirtyRect(const RECT* dirtyRect)
{
    RECT r = WholeLevel(m_levels[0]);
    if (dirtyRect)
    {
        r.left = std::max(r.left, dirtyRect->left);
        r.top = std::max(r.top, dirtyRect->top);
        r.right = std::min(r.right, dirtyRect->right);
        r.bottom = std::min(r.bottom, dirtyRect->bottom);
    }
    if (GLRect_IsEmpty(r))
        return dirtyRect ? D3DERR_INVALIDCALL : D3D_OK;
    // The rectangle is given on the top level; the smaller levels get it scaled down, rounded outwards.
    for (UINT i = 0; i < m_levels.size(); ++i)
    {
        // Right and bottom round up by adding 2^i - 1 before shifting. For {3,5,10,11} on level 2:
        // {3>>2, 5>>2, 13>>2, 14>>2} = {0,1,3,3}.
        const LONG round = (1 << i) - 1;
        RECT scaled{r.left >> i, r.top >> i, (r.right + round) >> i, (r.bottom + round) >> i};
        // A rectangle that shrinks to nothing on a small level still marks at least one pixel.
        scaled.right = std::max(scaled.right, scaled.left + 1);
        scaled.bottom = std::max(scaled.bottom, scaled.top + 1);
        GLRect_Union(m_levels[i].updateDirty, scaled);
    }
    return D3D_OK;
}

// The device is told before the dirty rectangle grows. A level index out of range only notifies
// the device.
void CGLTexture::MarkChanged(UINT level, const RECT& rect)
{
    if (m_device)
        m_device->OnTextureChanging();
    if (level < m_levels.size())
        GLRect_Union(m_levels[level].glDirty, rect);
}

// The first call creates the OpenGL texture and uploads every level. Later calls upload only each
// level's dirty rectangle. It returns the OpenGL name, or 0 once the device is gone.
unsigned CGLTexture::PrepareForDraw()
{
    if (!m_device)
        return 0;
    const bool fourBytes = GLFormat_BytesPerPixel(m_format) == 4;
    // 4-byte formats go up as BGRA into RGBA8, so the stored B, G, R, A bytes land in the right
    // channels. A8 goes into a single red channel.
    const GLenum internalFormat = fourBytes ? GL_RGBA8 : GL_R8;
    const GLenum format = fourBytes ? GL_BGRA : GL_RED;
    if (m_gl == 0)
    {
        glGenTextures(1, &m_gl);
        m_device->BindTextureForUpload(m_gl);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        // Limiting the level range to the levels that exist keeps a shorter chain complete for
        // sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(m_levels.size()) - 1);
        if (m_format == D3DFMT_A8)
        {
            // Maps A8's single channel to alpha with zero colour.
            const GLint swizzle[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        }
        else if (m_format == D3DFMT_X8R8G8B8)
        {
            // Ignores the stored X byte and samples alpha as 1.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        }
        for (UINT i = 0; i < m_levels.size(); ++i)
        {
            Level& level = m_levels[i];
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), static_cast<GLint>(internalFormat),
                         static_cast<GLsizei>(level.width), static_cast<GLsizei>(level.height), 0, format,
                         GL_UNSIGNED_BYTE, level.bits.data());
            // The full upload covers any pending dirty rectangle.
            level.glDirty = RECT{0, 0, 0, 0};
        }
        return m_gl;
    }
    for (UINT i = 0; i < m_levels.size(); ++i)
    {
        Level& level = m_levels[i];
        if (GLRect_IsEmpty(level.glDirty))
            continue;
        const RECT& r = level.glDirty;
        const UINT bpp = GLFormat_BytesPerPixel(m_format);
        m_device->BindTextureForUpload(m_gl);
        // The row length makes OpenGL step over full-width rows while reading a narrower
        // rectangle. It is reset to 0 afterwards so that other uploads read tightly.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(level.width));
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), r.left, r.top, r.right - r.left,
                        r.bottom - r.top, format, GL_UNSIGNED_BYTE,
                        level.bits.data() + (static_cast<std::size_t>(r.top) * level.width + r.left) * bpp);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        level.glDirty = RECT{0, 0, 0, 0};
    }
    return m_gl;
}

// Only default-pool textures block a reset; they describe themselves as, for example, "texture 256
// x 128 A8R8G8B8". Any other pool gives an empty string.
std::string CGLTexture::ResetBlocker() const
{
    if (m_pool != D3DPOOL_DEFAULT || m_levels.empty())
        return {};
    const char* format = m_format == D3DFMT_A8 ? "A8" : m_format == D3DFMT_X8R8G8B8 ? "X8R8G8B8" : "A8R8G8B8";
    return "texture " + std::to_string(m_levels[0].width) + " x " + std::to_string(m_levels[0].height) + " " +
           format;
}

// Only managed textures drop their OpenGL copy. The next PrepareForDraw rebuilds it from the
// system-memory pixels.
void CGLTexture::OnEvict()
{
    if (m_pool != D3DPOOL_MANAGED || !m_gl)
        return;
    m_device->ForgetTexture(m_gl);
    glDeleteTextures(1, &m_gl);
    m_gl = 0;
}

// Detaching the device makes the destructor, MarkChanged and PrepareForDraw skip all device calls.
void CGLTexture::OnDeviceGone()
{
    if (m_gl)
        glDeleteTextures(1, &m_gl);
    m_gl = 0;
    m_device = nullptr;
}

// --- surfaces -------------------------------------------------------------------------------------

ULONG CGLTextureSurface::AddRef()
{
    return m_texture->AddRef();
}

ULONG CGLTextureSurface::Release()
{
    return m_texture->Release();
}

HRESULT CGLTextureSurface::GetDevice(IDirect3DDevice9** device)
{
    return m_texture->GetDevice(device);
}

HRESULT CGLTextureSurface::GetDesc(D3DSURFACE_DESC* desc)
{
    return m_texture->GetLevelDesc(m_level, desc);
}

HRESULT CGLTextureSurface::LockRect(D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags)
{
    return m_texture->LockRect(m_level, lockedRect, rect, flags);
}

HRESULT CGLTextureSurface::UnlockRect()
{
    return m_texture->UnlockRect(m_level);
}

// The surface keeps a device reference for its whole life and registers as a reset blocker and a
// back-buffer reader. The destructor undoes the registrations before releasing the device.
CGLBackBufferSurface::CGLBackBufferSurface(CGLDevice* device) : m_device(device)
{
    m_device->AddRef();
    m_device->SetResetBlocker(this, "back-buffer surface");
    m_device->CountBackBufferReader(true);
}

CGLBackBufferSurface::~CGLBackBufferSurface()
{
    m_device->SetResetBlocker(this, nullptr);
    m_device->CountBackBufferReader(false);
    m_device->Release();
}

HRESULT CGLBackBufferSurface::GetDevice(IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    m_device->AddRef();
    *device = m_device;
    return D3D_OK;
}

HRESULT CGLBackBufferSurface::GetDesc(D3DSURFACE_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC{};
    desc->Format = m_device->BackBufferFormat();
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = D3DUSAGE_RENDERTARGET;
    desc->Pool = D3DPOOL_DEFAULT;
    desc->MultiSampleType = D3DMULTISAMPLE_NONE;
    desc->Width = m_device->BackBufferWidth();
    desc->Height = m_device->BackBufferHeight();
    return D3D_OK;
}

HRESULT CGLBackBufferSurface::LockRect(D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags)
{
    if (!lockedRect || m_locked)
        return D3DERR_INVALIDCALL;
    // Bounds come from the device at each lock, so a lock after a reset uses the current size.
    const LONG w = static_cast<LONG>(m_device->BackBufferWidth());
    const LONG h = static_cast<LONG>(m_device->BackBufferHeight());
    if (rect && !GLRect_IsInside(*rect, static_cast<UINT>(w), static_cast<UINT>(h)))
        return D3DERR_INVALIDCALL;
    const RECT r = rect ? *rect : RECT{0, 0, w, h};
    // The back buffer can only be read: it holds the last presented frame.
    if (!m_device->ReadPresentedFrame(m_pixels))
        return D3DERR_INVALIDCALL;
    // The pitch takes 4 bytes per pixel of the frame read into m_pixels. pBits points into
    // m_pixels, which the next lock refills.
    lockedRect->Pitch = static_cast<INT>(w * 4);
    lockedRect->pBits =
        m_pixels.data() + (static_cast<std::size_t>(r.top) * static_cast<std::size_t>(w) + r.left) * 4;
    m_locked = true;
    return D3D_OK;
}

HRESULT CGLBackBufferSurface::UnlockRect()
{
    // Nothing is written back: the pixels were only a copy of the presented frame.
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}
