// Vertex buffers, vertex declarations and flexible vertex formats of the OpenGL device.
//
// A vertex buffer keeps its bytes in system memory and copies what a lock wrote into its OpenGL
// buffer at Unlock. A dynamic buffer gets fresh OpenGL storage at every Unlock, holding what has been
// written since the last D3DLOCK_DISCARD: draws made before keep reading the storage they were given,
// so writing never waits for them, and small batches copy only their few bytes.

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/D3D9Impl.h"

namespace
{

// Largest vertex buffer (bytes).
constexpr UINT kMaxVertexBufferBytes = 64u * 1024u * 1024u;

// Adds one attribute of the given declaration type at a byte offset and grows vertexBytes so the
// layout covers the element's end. Only the four float types and the packed colour are accepted;
// any other type returns false, which CreateVertexDeclaration turns into D3DERR_INVALIDCALL. For
// example, FLOAT3 at offset 12 gives 3 components and raises vertexBytes to at least 24.
bool AddAttrib(GLVertexLayout& layout, unsigned location, BYTE type, UINT offset)
{
    GLVertexAttrib a;
    a.location = location;
    a.offset = offset;
    switch (type)
    {
    case D3DDECLTYPE_FLOAT1:
    case D3DDECLTYPE_FLOAT2:
    case D3DDECLTYPE_FLOAT3:
    case D3DDECLTYPE_FLOAT4:
        // The float types have consecutive values, so FLOAT1 maps to 1 component and FLOAT4 to 4.
        a.components = type - D3DDECLTYPE_FLOAT1 + 1;
        a.type = GL_FLOAT;
        layout.vertexBytes =
            std::max<UINT>(layout.vertexBytes, offset + 4u * static_cast<UINT>(a.components));
        break;
    case D3DDECLTYPE_D3DCOLOR:
        a.components = 4;
        a.type = GL_UNSIGNED_BYTE;
        // The colour is four unsigned bytes stored B, G, R, A, so the flag tells the layout to
        // read them swizzled.
        a.bgra = true;
        layout.vertexBytes = std::max<UINT>(layout.vertexBytes, offset + 4);
        break;
    default:
        return false;
    }
    // vertexBytes has already been grown above, so a skipped duplicate still widens the stride.
    // The first element for a location is the one kept.
    for (const GLVertexAttrib& existing : layout.attribs)
        if (existing.location == location)
            return true; // a second element for the same input is not read
    layout.attribs.push_back(a);
    return true;
}

} // namespace

// Walks the FVF bits in their fixed vertex order, adding attributes and advancing the running
// offset, so each element lands right after the previous one. For example, XYZ | DIFFUSE | TEX1
// gives position at 0, colour at 12, texcoord 0 at 16, and a 24-byte vertex.
bool GLVertexLayout_FromFVF(DWORD fvf, GLVertexLayout& layout)
{
    // The layout is reset first, so a false return leaves it empty rather than holding a
    // half-built earlier layout.
    layout = GLVertexLayout();
    UINT offset = 0;
    // The pre-transformed bit is tested first, so it wins when both position bits are set. A
    // format without either position bit is rejected.
    if (fvf & D3DFVF_XYZRHW)
    {
        AddAttrib(layout, GE_ATTRIB_POSITION, D3DDECLTYPE_FLOAT4, offset);
        layout.preTransformed = true;
        offset += 16;
    }
    else if (fvf & D3DFVF_XYZ)
    {
        AddAttrib(layout, GE_ATTRIB_POSITION, D3DDECLTYPE_FLOAT3, offset);
        offset += 12;
    }
    else
    {
        return false;
    }
    if (fvf & D3DFVF_NORMAL)
    {
        AddAttrib(layout, GE_ATTRIB_NORMAL, D3DDECLTYPE_FLOAT3, offset);
        offset += 12;
    }
    if (fvf & D3DFVF_DIFFUSE)
    {
        AddAttrib(layout, GE_ATTRIB_COLOR, D3DDECLTYPE_D3DCOLOR, offset);
        offset += 4;
    }
    if (fvf & 0x080) // specular colour: skipped
        offset += 4;
    // Each coordinate set is taken as two floats. Sets past the second are not read but still
    // advance the offset, so the vertex size stays right.
    const UINT texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    for (UINT i = 0; i < texCount; ++i)
    {
        if (i < 2)
            AddAttrib(layout, i == 0 ? GE_ATTRIB_TEXCOORD0 : GE_ATTRIB_TEXCOORD1, D3DDECLTYPE_FLOAT2, offset);
        offset += 8;
    }
    // Covers bytes that were only skipped, such as the unread colour or texture sets, which
    // AddAttrib never counted.
    layout.vertexBytes = std::max(layout.vertexBytes, offset);
    return true;
}

HRESULT CGLDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* vertexElements,
                                           IDirect3DVertexDeclaration9** decl)
{
    if (!vertexElements || !decl)
        return D3DERR_INVALIDCALL;
    *decl = nullptr;
    GLVertexLayout layout;
    bool hasPosition = false;
    // The element list ends at the entry whose Stream is 0xFF. Only stream 0 is accepted, and an
    // index of 64 or more is rejected.
    for (int i = 0; vertexElements[i].Stream != 0xFF; ++i)
    {
        const D3DVERTEXELEMENT9& e = vertexElements[i];
        if (i >= 64 || e.Stream != 0)
            return D3DERR_INVALIDCALL;
        unsigned location = 0;
        switch (e.Usage)
        {
        case D3DDECLUSAGE_POSITION:
        case D3DDECLUSAGE_POSITIONT:
            // Only index 0 of a position usage is read. If both kinds appear, the last one read
            // sets preTransformed.
            if (e.UsageIndex != 0)
                continue;
            location = GE_ATTRIB_POSITION;
            hasPosition = true;
            layout.preTransformed = e.Usage == D3DDECLUSAGE_POSITIONT;
            break;
        case D3DDECLUSAGE_COLOR:
            if (e.UsageIndex != 0)
                continue; // the specular colour is not used
            location = GE_ATTRIB_COLOR;
            break;
        // Only texture coordinate sets 0 and 1 have inputs. Higher sets and unknown usages are
        // skipped without checking their type.
        case D3DDECLUSAGE_TEXCOORD:
            if (e.UsageIndex > 1)
                continue;
            location = e.UsageIndex == 0 ? GE_ATTRIB_TEXCOORD0 : GE_ATTRIB_TEXCOORD1;
            break;
        case D3DDECLUSAGE_NORMAL:
            // Any normal index maps to the one normal input. AddAttrib keeps only the first.
            location = GE_ATTRIB_NORMAL;
            break;
        default:
            continue;
        }
        if (!AddAttrib(layout, location, e.Type, e.Offset))
            return D3DERR_INVALIDCALL;
    }
    // A declaration without a position is refused. In that case the output stays null.
    if (!hasPosition)
        return D3DERR_INVALIDCALL;
    *decl = new CGLVertexDeclaration(layout);
    return D3D_OK;
}

// --- vertex buffer --------------------------------------------------------------------------------

CGLVertexBuffer::CGLVertexBuffer(CGLDevice* device, DWORD usage, DWORD fvf, D3DPOOL pool)
    : CGLResourceLink(device), m_usage(usage), m_fvf(fvf), m_pool(pool)
{
    // The constructor registers the buffer with the device. The destructor makes the matching call
    // with false.
    m_device->IndexBuffer(this, true);
}

CGLVertexBuffer::~CGLVertexBuffer()
{
    // m_device is null after OnDeviceGone, which has already dropped the OpenGL name, so no GL
    // call is made then.
    if (m_device)
    {
        if (m_gl && m_device->EnsureCurrent())
        {
            m_device->ForgetBuffer(m_gl);
            glDeleteBuffers(1, &m_gl);
        }
        m_device->IndexBuffer(this, false);
    }
}

HRESULT CGLVertexBuffer::Create(CGLDevice* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                CGLVertexBuffer** buffer)
{
    *buffer = nullptr;
    // The system-memory copy is sized here and zero-filled. Both Lock and the OpenGL uploads read
    // from it.
    if (length == 0 || length > kMaxVertexBufferBytes || pool > D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    CGLVertexBuffer* created = new CGLVertexBuffer(device, usage, fvf, pool);
    created->m_bits.assign(length, 0);
    *buffer = created;
    return D3D_OK;
}

HRESULT CGLVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    desc->Format = D3DFMT_VERTEXDATA;
    desc->Type = D3DRTYPE_VERTEXBUFFER;
    desc->Usage = m_usage;
    desc->Pool = m_pool;
    desc->Size = Size();
    desc->FVF = m_fvf;
    return D3D_OK;
}

// Replaces the OpenGL storage with the first `bytes` of the system copy. Dynamic buffers use the
// stream hint and static ones the static hint. m_glSize records how much of the buffer OpenGL now
// holds.
void CGLVertexBuffer::Respecify(UINT bytes)
{
    if (!m_gl)
        glGenBuffers(1, &m_gl);
    m_device->BindArrayBuffer(m_gl);
    const bool dynamic = (m_usage & D3DUSAGE_DYNAMIC) != 0;
    glBufferData(GL_ARRAY_BUFFER, bytes, m_bits.data(), dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    m_glSize = bytes;
}

// Must run before a draw reads `bytesRead` bytes from the buffer. A read larger than the buffer,
// or a buffer without a device, leaves the OpenGL storage as it was.
void CGLVertexBuffer::PrepareForDraw(UINT bytesRead)
{
    if (!m_device || bytesRead > Size())
        return;
    if (IsDynamic())
    {
        // Fresh storage with everything written since the last discard.
        if (!m_gl || m_glStale || m_glSize < bytesRead)
            Respecify(std::max(m_dynamicBytes, bytesRead));
        m_glStale = false;
        return;
    }
    // Static buffers get their whole size uploaded once. After that, Unlock copies each change.
    if (!m_gl || m_glSize < bytesRead)
        Respecify(Size());
}

HRESULT CGLVertexBuffer::Lock(UINT offsetToLock, UINT sizeToLock, void** data, DWORD flags)
{
    if (!data)
        return D3DERR_INVALIDCALL;
    *data = nullptr;
    if (m_locked || offsetToLock > Size())
        return D3DERR_INVALIDCALL;
    // Size zero locks from the offset to the end. For example, offset 200 of a 1000-byte buffer
    // locks 800 bytes. An offset equal to the size gives an empty lock.
    if (sizeToLock == 0)
        sizeToLock = Size() - offsetToLock;
    if (sizeToLock > Size() - offsetToLock)
        return D3DERR_INVALIDCALL;
    // A discard only takes effect on the next Unlock, where it restarts the count of bytes to
    // upload.
    if ((flags & D3DLOCK_DISCARD) && (m_usage & D3DUSAGE_DYNAMIC))
        m_discardPending = true;
    m_locked = true;
    m_lockOffset = offsetToLock;
    m_lockSize = sizeToLock;
    *data = m_bits.data() + offsetToLock;
    return D3D_OK;
}

HRESULT CGLVertexBuffer::Unlock()
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    if (m_lockSize == 0)
        return D3D_OK;
    const UINT end = m_lockOffset + m_lockSize;
    if (IsDynamic())
    {
        // Copied to OpenGL when a draw reads it there (batched draws copy what they read).
        m_dynamicBytes = m_discardPending ? end : std::max(end, m_dynamicBytes);
        m_discardPending = false;
        m_glStale = true;
        return D3D_OK;
    }
    if (!m_device || !m_device->EnsureCurrent())
        return D3D_OK;
    // With no OpenGL buffer yet, the whole system copy is uploaded, which also holds this lock's
    // bytes.
    if (!m_gl)
    {
        Respecify(Size());
        return D3D_OK;
    }
    m_device->BindArrayBuffer(m_gl);
    // Copies only the locked range.
    glBufferSubData(GL_ARRAY_BUFFER, m_lockOffset, m_lockSize, m_bits.data() + m_lockOffset);
    return D3D_OK;
}

std::string CGLVertexBuffer::ResetBlocker() const
{
    // An empty string means the buffer does not stand in the way. Only default-pool buffers give a
    // description.
    if (m_pool != D3DPOOL_DEFAULT)
        return {};
    return "vertex buffer of " + std::to_string(Size()) + " bytes";
}

void CGLVertexBuffer::OnDeviceGone()
{
    if (m_gl)
        glDeleteBuffers(1, &m_gl);
    // Clearing the device makes the destructor and PrepareForDraw skip all OpenGL work afterwards.
    m_gl = 0;
    m_device = nullptr;
}
