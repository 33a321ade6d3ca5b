// The device's drawing state and drawing: transforms, viewport, clip plane, render, texture-stage and
// sampler states, textures, vertex input, Clear and DrawPrimitive, and UpdateTexture.

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/D3D9Impl.h"

namespace
{

// Row-major product r = a·b, each r[i][j] summing a's row i against b's column j. For row vectors,
// v·(a·b) equals (v·a)·b, so the result applies a first and then b. FixedWorldViewProj relies on
// this to chain world, view and projection in that order.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

// General 4x4 inverse by cofactors (in double); false for a singular matrix.
bool Invert(const D3DMATRIX& in, double out[4][4])
{
    // Flattens the matrix row by row, so m[i] is row i/4, column i%4; for example m[6] is row 1,
    // column 2.
    double m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = in.m[i / 4][i % 4];
    double inv[16];
    // Each inv[k] is a cofactor (the adjugate, already transposed), written out as the six signed
    // triple products of the 3x3 minor, so no recursion or pivoting is needed.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Determinant by expansion along the first row: m[0..3] times their cofactors, which sit in
    // inv[0], inv[4], inv[8] and inv[12].
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Determinants smaller in magnitude than 1e-30 count as singular; out is left untouched when
    // false is returned.
    if (std::fabs(det) < 1e-30)
        return false;
    // Dividing the adjugate by the determinant gives the inverse, element by element.
    for (int i = 0; i < 16; ++i)
        out[i / 4][i % 4] = inv[i] / det;
    return true;
}

// Maps a D3D blend factor to OpenGL; any value not listed here becomes GL_ONE.
GLenum BlendFactor(DWORD blend)
{
    switch (blend)
    {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_ONE:
        return GL_ONE;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    default:
        return GL_ONE;
    }
}

// Any operation not listed, including D3DBLENDOP_ADD, becomes GL_FUNC_ADD.
GLenum BlendEquation(DWORD op)
{
    switch (op)
    {
    case D3DBLENDOP_SUBTRACT:
        return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
        return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
        return GL_MIN;
    case D3DBLENDOP_MAX:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

// D3DCMP_LESSEQUAL has no case of its own; it and any unknown value reach the default and become
// GL_LEQUAL.
GLenum CompareFunction(DWORD func)
{
    switch (func)
    {
    case D3DCMP_NEVER:
        return GL_NEVER;
    case D3DCMP_LESS:
        return GL_LESS;
    case D3DCMP_EQUAL:
        return GL_EQUAL;
    case D3DCMP_GREATER:
        return GL_GREATER;
    case D3DCMP_NOTEQUAL:
        return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL:
        return GL_GEQUAL;
    case D3DCMP_ALWAYS:
        return GL_ALWAYS;
    default:
        return GL_LEQUAL;
    }
}

// Mirror-once has no OpenGL counterpart here and shares GL_MIRRORED_REPEAT with mirror; wrap and
// any unknown mode become GL_REPEAT.
GLenum AddressMode(DWORD mode)
{
    switch (mode)
    {
    case D3DTADDRESS_MIRROR:
    case D3DTADDRESS_MIRRORONCE:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

// Vertices used by a number of primitives; 0 for an unknown type.
UINT VertexCount(D3DPRIMITIVETYPE type, UINT primitives)
{
    // Worked counts: 4 triangles as a list need 12 vertices, as a strip or fan 6; 3 lines as a
    // strip need 4. The products can wrap in 32 bits for huge counts, which DrawPrimitive tests
    // for.
    switch (type)
    {
    case D3DPT_POINTLIST:
        return primitives;
    case D3DPT_LINELIST:
        return primitives * 2;
    case D3DPT_LINESTRIP:
        return primitives + 1;
    case D3DPT_TRIANGLELIST:
        return primitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return primitives + 2;
    default:
        return 0;
    }
}

// Unknown types fall to GL_TRIANGLES, but VertexCount returns 0 for them, so DrawPrimitive rejects
// them before a mode is used.
GLenum PrimitiveMode(D3DPRIMITIVETYPE type)
{
    switch (type)
    {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    case D3DPT_LINESTRIP:
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

// Unpacks a D3DCOLOR, laid out as ARGB with 8 bits each, into RGBA floats in [0,1]. Example:
// 0x80FF0000 gives (1, 0, 0, 128/255 ≈ 0.502).
void ColorToFloats(D3DCOLOR color, float out[4])
{
    out[0] = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(color & 0xFF) / 255.0f;
    out[3] = static_cast<float>((color >> 24) & 0xFF) / 255.0f;
}

} // namespace

// --- transforms, viewport, clip plane -------------------------------------------------------------

HRESULT CGLDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    // Only world, view and projection are kept; any other transform state is rejected.
    if (!matrix)
        return D3DERR_INVALIDCALL;
    D3DMATRIX* target = state == D3DTS_WORLD        ? &m_world
                        : state == D3DTS_VIEW       ? &m_view
                        : state == D3DTS_PROJECTION ? &m_projection
                                                    : nullptr;
    if (!target)
        return D3DERR_INVALIDCALL;
    // Byte comparison, so setting an equal matrix does nothing. The dirty flag makes
    // FixedWorldViewProj recompute the product only on the next draw that needs it.
    if (std::memcmp(target, matrix, sizeof(D3DMATRIX)) != 0)
    {
        *target = *matrix;
        m_transformsDirty = true;
        StateChanged();
    }
    return D3D_OK;
}

HRESULT CGLDevice::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix)
{
    if (!matrix)
        return D3DERR_INVALIDCALL;
    switch (state)
    {
    case D3DTS_WORLD:
        *matrix = m_world;
        return D3D_OK;
    case D3DTS_VIEW:
        *matrix = m_view;
        return D3D_OK;
    case D3DTS_PROJECTION:
        *matrix = m_projection;
        return D3D_OK;
    default:
        return D3DERR_INVALIDCALL;
    }
}

HRESULT CGLDevice::SetViewport(const D3DVIEWPORT9* viewport)
{
    // X + Width and Y + Height are summed in 64 bits so they cannot wrap. Example: X = 0xFFFFFFFF
    // with Width = 2 would wrap to 1 in 32 bits and pass. The depth range must satisfy 0 <= MinZ
    // <= MaxZ <= 1.
    if (!viewport || viewport->Width == 0 || viewport->Height == 0 ||
        static_cast<unsigned long long>(viewport->X) + viewport->Width > m_bbWidth ||
        static_cast<unsigned long long>(viewport->Y) + viewport->Height > m_bbHeight ||
        viewport->MinZ < 0.0f || viewport->MaxZ > 1.0f || viewport->MinZ > viewport->MaxZ)
        return D3DERR_INVALIDCALL;
    // An identical viewport is ignored, leaving StateChanged uncalled.
    if (std::memcmp(&m_viewport, viewport, sizeof(D3DVIEWPORT9)) != 0)
    {
        m_viewport = *viewport;
        StateChanged();
    }
    return D3D_OK;
}

HRESULT CGLDevice::GetViewport(D3DVIEWPORT9* viewport)
{
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = m_viewport;
    return D3D_OK;
}

HRESULT CGLDevice::SetClipPlane(DWORD index, const float* plane)
{
    // Only user clip plane 0 is supported; its four coefficients are stored as given, and
    // ComputeDeviceUniforms transforms them at draw time.
    if (index != 0 || !plane)
        return D3DERR_INVALIDCALL;
    if (std::memcmp(m_clipPlane, plane, sizeof(m_clipPlane)) != 0)
    {
        std::memcpy(m_clipPlane, plane, sizeof(m_clipPlane));
        StateChanged();
    }
    return D3D_OK;
}

HRESULT CGLDevice::GetClipPlane(DWORD index, float* plane)
{
    if (index != 0 || !plane)
        return D3DERR_INVALIDCALL;
    std::memcpy(plane, m_clipPlane, sizeof(m_clipPlane));
    return D3D_OK;
}

// --- states ---------------------------------------------------------------------------------------

HRESULT CGLDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    // The state value indexes m_renderStates directly, so the bound check is what keeps it inside
    // the array.
    if (state >= D3DRS_MAX_STATE)
        return D3DERR_INVALIDCALL;
    if (m_renderStates[state] != value)
    {
        m_renderStates[state] = value;
        StateChanged();
    }
    return D3D_OK;
}

HRESULT CGLDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    if (state >= D3DRS_MAX_STATE || !value)
        return D3DERR_INVALIDCALL;
    *value = m_renderStates[state];
    return D3D_OK;
}

HRESULT CGLDevice::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value)
{
    // Stage and type both index m_stageStates, so both are bounds-checked before the read.
    if (stage >= D3D9_MAX_TEXTURE_STAGES || type >= D3DTSS_MAX_STATE || !value)
        return D3DERR_INVALIDCALL;
    *value = m_stageStates[stage][type];
    return D3D_OK;
}

HRESULT CGLDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    if (stage >= D3D9_MAX_TEXTURE_STAGES || type >= D3DTSS_MAX_STATE)
        return D3DERR_INVALIDCALL;
    // Only a real change calls StateChanged; writing the same value again has no effect.
    if (m_stageStates[stage][type] != value)
    {
        m_stageStates[stage][type] = value;
        StateChanged();
    }
    return D3D_OK;
}

HRESULT CGLDevice::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value)
{
    // Sampler and type both index m_samplerStates, so both are checked before the read.
    if (sampler >= D3D9_MAX_TEXTURE_STAGES || type >= D3DSAMP_MAX_STATE || !value)
        return D3DERR_INVALIDCALL;
    *value = m_samplerStates[sampler][type];
    return D3D_OK;
}

HRESULT CGLDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value)
{
    if (sampler >= D3D9_MAX_TEXTURE_STAGES || type >= D3DSAMP_MAX_STATE)
        return D3DERR_INVALIDCALL;
    if (m_samplerStates[sampler][type] != value)
    {
        m_samplerStates[sampler][type] = value;
        // Marks just this stage, so ApplySamplers re-sends parameters only for samplers whose
        // state changed.
        m_samplerDirty[sampler] = true;
        StateChanged();
    }
    return D3D_OK;
}

HRESULT CGLDevice::GetTexture(DWORD stage, IDirect3DBaseTexture9** texture)
{
    if (stage >= D3D9_MAX_TEXTURE_STAGES || !texture)
        return D3DERR_INVALIDCALL;
    *texture = m_textures[stage];
    // The caller gets its own reference, which it must Release; an empty stage returns null with
    // no reference taken.
    if (*texture)
        (*texture)->AddRef();
    return D3D_OK;
}

HRESULT CGLDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture)
{
    if (stage >= D3D9_MAX_TEXTURE_STAGES)
        return D3DERR_INVALIDCALL;
    // FindTexture maps the interface to this device's own texture object. A non-null texture it
    // does not know is rejected, while null simply unbinds the stage.
    CGLTexture* ours = FindTexture(texture);
    if (texture && !ours)
        return D3DERR_INVALIDCALL;
    if (ours == m_textures[stage])
        return D3D_OK;
    // The device holds one reference per stage a texture is bound to. The new texture is
    // referenced before the old one is released.
    if (ours)
        ours->AddRef();
    if (m_textures[stage])
        m_textures[stage]->Release();
    m_textures[stage] = ours;
    StateChanged();
    return D3D_OK;
}

HRESULT CGLDevice::SetFVF(DWORD fvf)
{
    // Returns early only when the same FVF is set while no declaration is active. The same FVF set
    // over a declaration still goes on to drop the declaration.
    if (fvf == m_fvf && !m_decl)
        return D3D_OK;
    GLVertexLayout layout;
    // The layout is built before any member changes, so an FVF that GLVertexLayout_FromFVF refuses
    // leaves the current input untouched. FVF 0 gives an empty layout, which StreamCovers later
    // refuses to draw with.
    if (fvf != 0 && !GLVertexLayout_FromFVF(fvf, layout))
        return D3DERR_INVALIDCALL;
    m_fvf = fvf;
    m_fvfLayout = layout;
    // A flexible vertex format replaces the vertex declaration.
    if (m_decl)
        m_decl->Release();
    m_decl = nullptr;
    StateChanged();
    return D3D_OK;
}

HRESULT CGLDevice::GetFVF(DWORD* fvf)
{
    if (!fvf)
        return D3DERR_INVALIDCALL;
    *fvf = m_fvf;
    return D3D_OK;
}

HRESULT CGLDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* decl)
{
    // Declarations are made only by this layer's devices.
    CGLVertexDeclaration* ours = static_cast<CGLVertexDeclaration*>(decl);
    if (ours == m_decl)
        return D3D_OK;
    if (ours)
        ours->AddRef();
    if (m_decl)
        m_decl->Release();
    m_decl = ours;
    // A declaration replaces the FVF and its layout. Setting null only drops the declaration,
    // leaving m_fvf as it was.
    if (m_decl)
    {
        m_fvf = 0;
        m_fvfLayout = GLVertexLayout();
    }
    StateChanged();
    return D3D_OK;
}

HRESULT CGLDevice::SetVertexShader(IDirect3DVertexShader9* shader)
{
    // Only null shaders are accepted, so drawing uses either the fixed-function programs or
    // m_programOverride.
    return shader ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT CGLDevice::SetPixelShader(IDirect3DPixelShader9* shader)
{
    // As for vertex shaders, any pixel shader object is refused.
    return shader ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT CGLDevice::SetStreamSource(UINT streamNumber, IDirect3DVertexBuffer9* streamData, UINT offsetInBytes,
                                   UINT stride)
{
    // Only stream 0 exists; the same FindBuffer rule as SetTexture applies to buffers.
    if (streamNumber != 0)
        return D3DERR_INVALIDCALL;
    CGLVertexBuffer* ours = FindBuffer(streamData);
    if (streamData && !ours)
        return D3DERR_INVALIDCALL;
    if (ours != m_stream)
    {
        if (ours)
            ours->AddRef();
        if (m_stream)
            m_stream->Release();
        m_stream = ours;
    }
    // Offset and stride are stored without calling StateChanged, which is why CanJoinBatch
    // compares the stride itself.
    m_streamOffset = offsetInBytes;
    m_streamStride = stride;
    return D3D_OK;
}

// --- OpenGL state ---------------------------------------------------------------------------------

void CGLDevice::InvalidateCache()
{
    // Fills the cache with impossible values (~0u names and enums, -1 for boxes and depth range)
    // and clears valid. Both the setters that test valid and the code that compares cached names
    // without testing it will then re-issue their GL calls.
    constexpr unsigned kUnknown = ~0u;
    m_cache = GLCache();
    m_cache.valid = false;
    m_cache.blendSrc = m_cache.blendDst = m_cache.blendEquation = kUnknown;
    m_cache.depthFunc = m_cache.cullFace = m_cache.polygonMode = kUnknown;
    m_cache.program = m_cache.arrayBuffer = m_cache.activeUnit = m_cache.framebuffer = kUnknown;
    for (unsigned& texture : m_cache.textures)
        texture = kUnknown;
    for (int i = 0; i < 4; ++i)
        m_cache.viewport[i] = m_cache.scissorBox[i] = -1;
    m_cache.depthRange[0] = m_cache.depthRange[1] = -1.0f;
    // Vertex attribute pointers must be specified again after invalidation.
    m_vertexInput.valid = false;
}

void CGLDevice::BindArrayBuffer(unsigned buffer)
{
    // Binds only when the cache is invalid or holds another buffer.
    if (!m_cache.valid || m_cache.arrayBuffer != buffer)
    {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        m_cache.arrayBuffer = buffer;
    }
}

void CGLDevice::ActivateTextureUnit(unsigned unit)
{
    // Avoids a redundant glActiveTexture when the unit is already active.
    if (!m_cache.valid || m_cache.activeUnit != unit)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        m_cache.activeUnit = unit;
    }
}

void CGLDevice::BindTexture(unsigned unit, unsigned texture)
{
    // A cache hit returns before changing the active unit, so the active unit after this call is
    // not guaranteed to be the given one.
    if (m_cache.valid && m_cache.textures[unit] == texture)
        return;
    ActivateTextureUnit(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    m_cache.textures[unit] = texture;
}

void CGLDevice::BindTextureForUpload(unsigned texture)
{
    // The texture may still be bound on the upload unit from an earlier upload while a draw since made
    // another unit active: texture calls would then reach that unit's texture.
    ActivateTextureUnit(kUploadUnit);
    // The unit is activated unconditionally first, because BindTexture skips activation when the
    // texture is already cached on that unit.
    BindTexture(kUploadUnit, texture);
}

void CGLDevice::ForgetTexture(unsigned texture)
{
    // Queued batch draws are issued while the texture still exists. Cached bindings of its name
    // become 0, which is what OpenGL binds in place of a deleted texture.
    FlushBatch();
    for (unsigned& bound : m_cache.textures)
        if (bound == texture)
            bound = 0;
}

void CGLDevice::ForgetBuffer(unsigned buffer)
{
    // As ForgetTexture does for textures. The vertex input is invalidated as well, since its
    // attribute pointers refer to this buffer.
    FlushBatch();
    if (m_cache.arrayBuffer == buffer)
        m_cache.arrayBuffer = 0;
    if (m_vertexInput.buffer == buffer)
        m_vertexInput.valid = false;
}

void CGLDevice::OnTextureChanging()
{
    // Queued batch draws are issued before the texture's contents change, so they sample what was
    // current when they were recorded.
    FlushBatch();
}

void CGLDevice::UseProgram(unsigned program)
{
    // Effects that bind their programs to set uniforms put the previous one back.
    if (m_cache.valid && m_cache.program == program)
        return;
    // Also used for programs not owned by the cache, so the cached name must follow every program
    // change made through here.
    glUseProgram(program);
    m_cache.program = program;
}

void CGLDevice::SetCapability(unsigned cap, bool on, bool& cached)
{
    // The cached flag is passed by reference, so each capability keeps its own entry in m_cache.
    if (m_cache.valid && cached == on)
        return;
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
    cached = on;
}

void CGLDevice::ApplyRasterState()
{
    GLCache& c = m_cache;
    // Read once at the start: every comparison in this pass uses the validity the cache had when
    // the pass began.
    const bool valid = c.valid;

    const bool blend = m_renderStates[D3DRS_ALPHABLENDENABLE] != FALSE;
    SetCapability(GL_BLEND, blend, c.blend);
    // Blend function and equation are updated only while blending is on; the stale cached values
    // do no harm while it is off.
    if (blend)
    {
        const GLenum src = BlendFactor(m_renderStates[D3DRS_SRCBLEND]);
        const GLenum dst = BlendFactor(m_renderStates[D3DRS_DESTBLEND]);
        const GLenum equation = BlendEquation(m_renderStates[D3DRS_BLENDOP]);
        if (!valid || c.blendSrc != src || c.blendDst != dst)
        {
            glBlendFunc(src, dst);
            c.blendSrc = src;
            c.blendDst = dst;
        }
        if (!valid || c.blendEquation != equation)
        {
            glBlendEquation(equation);
            c.blendEquation = equation;
        }
    }

    // With no depth buffer, the depth test stays off whatever D3DRS_ZENABLE says.
    const bool depth = m_hasDepth && m_renderStates[D3DRS_ZENABLE] != D3DZB_FALSE;
    SetCapability(GL_DEPTH_TEST, depth, c.depthTest);
    if (depth)
    {
        // Any draw with the depth test on may change depth, so Clear's memory of a whole-buffer
        // clear is dropped. -1 can never equal a clamped depth in [0,1].
        m_depthClearedTo = -1.0f;
        const GLenum func = CompareFunction(m_renderStates[D3DRS_ZFUNC]);
        if (!valid || c.depthFunc != func)
        {
            glDepthFunc(func);
            c.depthFunc = func;
        }
        // The depth mask is sent only while the test is on; Clear forces it on by itself when it
        // needs to.
        const bool mask = m_renderStates[D3DRS_ZWRITEENABLE] != FALSE;
        if (!valid || c.depthMask != mask)
        {
            glDepthMask(mask ? GL_TRUE : GL_FALSE);
            c.depthMask = mask;
        }
    }

    // The device's frame has the original's screen orientation, so the original's front faces
    // (clockwise on screen) are OpenGL's counter-clockwise ones.
    const DWORD cullMode = m_renderStates[D3DRS_CULLMODE];
    // D3DCULL_NONE or any other value turns culling off. Trace: D3DCULL_CCW culls
    // counter-clockwise faces, which by the comment above are OpenGL's back faces, so it becomes
    // GL_BACK.
    const bool cull = cullMode == D3DCULL_CW || cullMode == D3DCULL_CCW;
    SetCapability(GL_CULL_FACE, cull, c.cull);
    if (cull)
    {
        const GLenum face = cullMode == D3DCULL_CCW ? GL_BACK : GL_FRONT;
        if (!valid || c.cullFace != face)
        {
            glCullFace(face);
            c.cullFace = face;
        }
    }

    const DWORD fill = m_renderStates[D3DRS_FILLMODE];
    const GLenum polygonMode =
        fill == D3DFILL_WIREFRAME ? GL_LINE : (fill == D3DFILL_POINT ? GL_POINT : GL_FILL);
    if (!valid || c.polygonMode != polygonMode)
    {
        glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
        c.polygonMode = polygonMode;
    }

    // The same box serves as viewport and scissor; its Y goes through TargetY, the same conversion
    // Clear applies to its boxes.
    const int box[4] = {static_cast<int>(m_viewport.X),
                        TargetY(static_cast<int>(m_viewport.Y), static_cast<int>(m_viewport.Height)),
                        static_cast<int>(m_viewport.Width), static_cast<int>(m_viewport.Height)};
    if (!valid || std::memcmp(c.viewport, box, sizeof(box)) != 0)
    {
        glViewport(box[0], box[1], box[2], box[3]);
        std::memcpy(c.viewport, box, sizeof(box));
    }
    // Drawing never leaves the viewport, as in the original. A viewport over the whole back buffer
    // needs no scissor: the back buffer's edges cut the same, and the rasterizer is faster without.
    const bool wholeBuffer = box[0] == 0 && box[1] == 0 && static_cast<UINT>(box[2]) == m_bbWidth &&
                             static_cast<UINT>(box[3]) == m_bbHeight;
    // Clear leaves the scissor test on, and this call turns it off again when the viewport covers
    // the whole back buffer.
    SetCapability(GL_SCISSOR_TEST, !wholeBuffer, c.scissor);
    if (!wholeBuffer && (!valid || std::memcmp(c.scissorBox, box, sizeof(box)) != 0))
    {
        glScissor(box[0], box[1], box[2], box[3]);
        std::memcpy(c.scissorBox, box, sizeof(box));
    }
    // The cached -1 after invalidation is outside any valid range, so the first call always sends
    // glDepthRange.
    if (!valid || c.depthRange[0] != m_viewport.MinZ || c.depthRange[1] != m_viewport.MaxZ)
    {
        glDepthRange(m_viewport.MinZ, m_viewport.MaxZ);
        c.depthRange[0] = m_viewport.MinZ;
        c.depthRange[1] = m_viewport.MaxZ;
    }
}

void CGLDevice::ApplySamplers()
{
    // Stages not marked dirty by SetSamplerState are skipped entirely.
    for (DWORD stage = 0; stage < D3D9_MAX_TEXTURE_STAGES; ++stage)
    {
        if (!m_samplerDirty[stage])
            continue;
        m_samplerDirty[stage] = false;
        const DWORD* s = m_samplerStates[stage];
        const GLuint sampler = m_samplers[stage];
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(AddressMode(s[D3DSAMP_ADDRESSU])));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(AddressMode(s[D3DSAMP_ADDRESSV])));
        // Any filter value from D3DTEXF_LINEAR upward, anisotropic included, is treated as linear.
        const bool magLinear = s[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR;
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
        const bool minLinear = s[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR;
        GLint minFilter = minLinear ? GL_LINEAR : GL_NEAREST;
        // Example: MINFILTER linear with MIPFILTER point gives GL_LINEAR_MIPMAP_NEAREST. A
        // MIPFILTER below point keeps the plain filter, so mip levels are not sampled.
        if (s[D3DSAMP_MIPFILTER] == D3DTEXF_POINT)
            minFilter = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        else if (s[D3DSAMP_MIPFILTER] >= D3DTEXF_LINEAR)
            minFilter = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
        float border[4];
        // The border colour is only seen with D3DTADDRESS_BORDER, mapped to GL_CLAMP_TO_BORDER.
        ColorToFloats(s[D3DSAMP_BORDERCOLOR], border);
        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
    }
}

void CGLDevice::ApplyTextures(bool allStages)
{
    // Fixed-function programs read only stage 0 (CurrentFixedProgram builds from stage 0), so only
    // unit 0 is bound for them; override programs get every stage.
    const DWORD stages = allStages ? D3D9_MAX_TEXTURE_STAGES : 1;
    for (DWORD stage = 0; stage < stages; ++stage)
    {
        // An empty stage, or a PrepareForDraw that returns 0, binds m_white, so no sampled unit is
        // left without a texture.
        unsigned name = m_textures[stage] ? m_textures[stage]->PrepareForDraw() : 0;
        BindTexture(stage, name ? name : m_white);
    }
}

bool CGLDevice::StreamCovers(const GLVertexLayout& layout, UINT startVertex, UINT vertexCount) const
{
    // Rejects an empty layout, a missing stream, stride 0, or a vertex larger than its stride.
    if (layout.attribs.empty() || !m_stream || m_streamStride == 0 || layout.vertexBytes > m_streamStride)
        return false;
    // Byte end of the last vertex read, computed in 64 bits. Example: offset 0, start 10, count 3,
    // stride 32, 28-byte vertices gives 0 + 12·32 + 28 = 412, which must not exceed the buffer's
    // size.
    const unsigned long long last =
        static_cast<unsigned long long>(m_streamOffset) +
        (static_cast<unsigned long long>(startVertex) + vertexCount - 1) * m_streamStride +
        layout.vertexBytes;
    return last <= m_stream->Size();
}

void CGLDevice::SetVertexInput(const GLVertexLayout& layout, unsigned buffer, UINT offset, UINT stride)
{
    VertexInput& v = m_vertexInput;
    // A layout identical to the one in effect costs nothing.
    if (v.valid && v.buffer == buffer && v.offset == offset && v.stride == stride && v.layout == layout)
        return;
    BindArrayBuffer(buffer);
    // One flag per attribute location; the loops assume every layout location is below 5.
    bool used[5] = {false, false, false, false, false};
    for (const GLVertexAttrib& a : layout.attribs)
    {
        used[a.location] = true;
        glEnableVertexAttribArray(a.location);
        // BGRA colours pass GL_BGRA as the size, and OpenGL requires such attributes to be
        // normalized, hence GL_TRUE. The offset is a byte offset into the bound array buffer,
        // passed in pointer form.
        glVertexAttribPointer(a.location, a.bgra ? GL_BGRA : a.components, a.type,
                              a.bgra ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset + a.offset)));
    }
    for (unsigned location = 0; location < 5; ++location)
    {
        if (used[location])
            continue;
        // Disabled locations read the current constant attribute instead, so each one is given a
        // defined value.
        glDisableVertexAttribArray(location);
        // A vertex without a colour is opaque white.
        if (location == GE_ATTRIB_COLOR)
            glVertexAttrib4f(location, 1.0f, 1.0f, 1.0f, 1.0f);
        else
            glVertexAttrib4f(location, 0.0f, 0.0f, 0.0f, 1.0f);
    }
    v.layout = layout;
    v.buffer = buffer;
    v.offset = offset;
    v.stride = stride;
    v.valid = true;
}

void CGLDevice::ComputeDeviceUniforms(bool fixedFunction, bool preTransformed, float pixelOffset[2],
                                      float clipPlane[4])
{
    // One over the viewport size: clip space spans 2 units across Width pixels, so this is half a
    // pixel. For example, 640 wide gives 0.0015625.
    pixelOffset[0] = 1.0f / static_cast<float>(m_viewport.Width);
    pixelOffset[1] = 1.0f / static_cast<float>(m_viewport.Height);
    // Default plane (0,0,0,1): its distance for any position equals w, so nothing is clipped when
    // the plane is off.
    clipPlane[0] = clipPlane[1] = clipPlane[2] = 0.0f;
    clipPlane[3] = 1.0f;
    // Pre-transformed vertices never use the user clip plane.
    const bool enabled = (m_renderStates[D3DRS_CLIPPLANEENABLE] & D3DCLIPPLANE0) != 0 && !preTransformed;
    SetCapability(GL_CLIP_DISTANCE0, enabled, m_cache.clip0);
    if (!enabled)
        return;
    // The plane as it applies to clip-space positions: p' = inverse(M) p, M taking the plane's space
    // to clip space.
    D3DMATRIX toClip{};
    // The fixed-function path multiplies view by projection, so the plane is taken as given in
    // world space; an explicit m_clipSpace matrix takes precedence.
    if (m_hasClipSpace)
        toClip = m_clipSpace;
    else if (fixedFunction)
        toClip = Multiply(m_view, m_projection);
    else
    {
        // An override program with no clip-space matrix gets the plane unchanged.
        std::memcpy(clipPlane, m_clipPlane, sizeof(m_clipPlane));
        return;
    }
    double inverse[4][4];
    // A singular matrix leaves the default plane in place while GL_CLIP_DISTANCE0 stays enabled,
    // so nothing is clipped.
    if (!Invert(toClip, inverse))
        return;
    // Multiplies the inverse by the plane taken as a column vector, giving p' = inverse(M)·p.
    for (int i = 0; i < 4; ++i)
    {
        double sum = 0.0;
        for (int j = 0; j < 4; ++j)
            sum += inverse[i][j] * m_clipPlane[j];
        clipPlane[i] = static_cast<float>(sum);
    }
}

CGLDevice::FixedEntry* CGLDevice::CurrentFixedProgram()
{
    // The program depends only on stage 0's colour and alpha operations and arguments; Key() packs
    // them into the map key.
    const DWORD* s = m_stageStates[0];
    GLCombiner combiner;
    combiner.colorOp = s[D3DTSS_COLOROP];
    combiner.colorArg1 = s[D3DTSS_COLORARG1];
    combiner.colorArg2 = s[D3DTSS_COLORARG2];
    combiner.alphaOp = s[D3DTSS_ALPHAOP];
    combiner.alphaArg1 = s[D3DTSS_ALPHAARG1];
    combiner.alphaArg2 = s[D3DTSS_ALPHAARG2];
    const std::uint64_t key = combiner.Key();
    auto found = m_fixedPrograms.find(key);
    if (found != m_fixedPrograms.end())
        return &found->second;
    FixedEntry entry;
    std::string log;
    // A failed build is not cached, so the build is tried again on every draw; the log is not
    // used.
    if (!GLDevice_BuildFixedProgram(combiner, entry.program, &log))
        return nullptr;
    m_cache.program = entry.program.program; // building leaves it in use
    // A new entry has lastValid unset, so UploadFixedUniforms sends all its uniforms the first
    // time.
    return &m_fixedPrograms.emplace(key, entry).first->second;
}

const D3DMATRIX& CGLDevice::FixedWorldViewProj()
{
    // Recomputed only after SetTransform changed a matrix, as world·view·projection for row
    // vectors.
    if (m_transformsDirty)
    {
        m_worldViewProj = Multiply(Multiply(m_world, m_view), m_projection);
        m_transformsDirty = false;
    }
    return m_worldViewProj;
}

void CGLDevice::UploadFixedUniforms(FixedEntry& entry, const GLVertexLayout& layout)
{
    FixedUniforms u{};
    std::memcpy(u.worldViewProj, &FixedWorldViewProj(), sizeof(u.worldViewProj));
    ComputeDeviceUniforms(true, layout.preTransformed, u.pixelOffset, u.clipPlane);
    u.preTransformed = layout.preTransformed ? 1 : 0;
    const float w = static_cast<float>(m_viewport.Width);
    const float h = static_cast<float>(m_viewport.Height);
    // Maps back-buffer pixels to clip space for pre-transformed vertices. Example: viewport X=0,
    // Y=0, 640x480 sends pixel (0,0) to (-1,1) and (640,480) to (1,-1); Y is negated because
    // screen rows grow downward.
    u.screenToClip[0] = 2.0f / w;
    u.screenToClip[1] = -2.0f / h;
    u.screenToClip[2] = -1.0f - 2.0f * static_cast<float>(m_viewport.X) / w;
    u.screenToClip[3] = 1.0f + 2.0f * static_cast<float>(m_viewport.Y) / h;
    const DWORD* s = m_stageStates[0];
    // Only the low 16 bits select the coordinate set; the upper bits of D3DTSS_TEXCOORDINDEX carry
    // generation flags, which are ignored here.
    u.texCoordIndex = static_cast<int>(s[D3DTSS_TEXCOORDINDEX] & 0xFFFF);
    ColorToFloats(s[D3DTSS_CONSTANT], u.textureConstant);

    const GLFixedProgram& f = entry.program;
    FixedUniforms& last = entry.last;
    // Uniform values belong to each program object, so each entry remembers what it last sent and
    // sends only changed values.
    const bool all = !entry.lastValid;
    if (all || std::memcmp(last.worldViewProj, u.worldViewProj, sizeof(u.worldViewProj)) != 0)
        glUniformMatrix4fv(f.worldViewProj, 1, GL_FALSE, u.worldViewProj);
    if (all || std::memcmp(last.pixelOffset, u.pixelOffset, sizeof(u.pixelOffset)) != 0)
        glUniform2fv(f.pixelOffset, 1, u.pixelOffset);
    if (all || std::memcmp(last.clipPlane, u.clipPlane, sizeof(u.clipPlane)) != 0)
        glUniform4fv(f.clipPlane, 1, u.clipPlane);
    if (all || last.preTransformed != u.preTransformed)
        glUniform1i(f.preTransformed, u.preTransformed);
    if (all || std::memcmp(last.screenToClip, u.screenToClip, sizeof(u.screenToClip)) != 0)
        glUniform4fv(f.screenToClip, 1, u.screenToClip);
    if (all || last.texCoordIndex != u.texCoordIndex)
        glUniform1i(f.texCoordIndex, u.texCoordIndex);
    if (all || std::memcmp(last.textureConstant, u.textureConstant, sizeof(u.textureConstant)) != 0)
        glUniform4fv(f.textureConstant, 1, u.textureConstant);
    last = u;
    entry.lastValid = true;
}

// --- drawing --------------------------------------------------------------------------------------

HRESULT CGLDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                         DWORD stencil)
{
    // A device that is not working ignores clears and still reports success.
    if (m_loss != LossState::Working)
        return D3D_OK;
    if ((count > 0 && !rects) || !EnsureCurrent())
        return D3DERR_INVALIDCALL;
    // Earlier batched draws must reach the target before it is cleared.
    FlushBatch();
    BindRenderTarget();
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET)
    {
        float c[4];
        ColorToFloats(color, c);
        glClearColor(c[0], c[1], c[2], c[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    const LONG vx1 = static_cast<LONG>(m_viewport.X);
    const LONG vy1 = static_cast<LONG>(m_viewport.Y);
    const LONG vx2 = vx1 + static_cast<LONG>(m_viewport.Width);
    const LONG vy2 = vy1 + static_cast<LONG>(m_viewport.Height);
    // The whole buffer counts only when no rectangles were given and the viewport covers the back
    // buffer.
    const bool wholeBuffer = count == 0 && vx1 == 0 && vy1 == 0 && static_cast<UINT>(vx2) == m_bbWidth &&
                             static_cast<UINT>(vy2) == m_bbHeight;
    const float depth = std::clamp(z, 0.0f, 1.0f);
    // A depth buffer that no draw has tested against since it was cleared whole to this value still
    // holds it everywhere (a draw writes depth only with the test on): it is not cleared again.
    if (m_hasDepth && (flags & D3DCLEAR_ZBUFFER) && !(wholeBuffer && m_depthClearedTo == depth))
    {
        glClearDepth(depth);
        // glClear writes depth only while the depth mask is on, so it is forced on here and the
        // cache is kept in step.
        if (!m_cache.valid || !m_cache.depthMask)
        {
            glDepthMask(GL_TRUE);
            m_cache.depthMask = true;
        }
        mask |= GL_DEPTH_BUFFER_BIT;
        m_depthClearedTo = wholeBuffer ? depth : -1.0f;
    }
    if (m_hasDepth && (flags & D3DCLEAR_STENCIL))
    {
        // Only the low 8 bits of the stencil value are used. Stencil is cleared only on devices
        // with a depth buffer.
        glClearStencil(static_cast<GLint>(stencil & 0xFF));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (mask == 0)
        return D3D_OK;
    // glClear obeys the scissor, which is how clearing is limited to the viewport and rectangles.
    // The test is left on, and ApplyRasterState turns it off again where that is due.
    SetCapability(GL_SCISSOR_TEST, true, m_cache.scissor);
    auto clearBox = [&](LONG x1, LONG y1, LONG x2, LONG y2)
    {
        // Each rectangle is cut to the viewport; e.g. x from -10 to 100 in a viewport starting at
        // 0 clears 0 to 100. Empty results are skipped.
        x1 = std::max(x1, vx1);
        y1 = std::max(y1, vy1);
        x2 = std::min(x2, vx2);
        y2 = std::min(y2, vy2);
        if (x1 >= x2 || y1 >= y2)
            return;
        const int box[4] = {x1, TargetY(y1, y2 - y1), x2 - x1, y2 - y1};
        glScissor(box[0], box[1], box[2], box[3]);
        // Keeps the cached scissor box in step, so ApplyRasterState re-sends its own box when it
        // differs.
        std::memcpy(m_cache.scissorBox, box, sizeof(box));
        glClear(mask);
    };
    if (count == 0)
        clearBox(vx1, vy1, vx2, vy2);
    for (DWORD i = 0; i < count; ++i)
        clearBox(rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2);
    return D3D_OK;
}

bool CGLDevice::ApplyDrawState(const GLVertexLayout& layout)
{
    BindRenderTarget();
    // After invalidation the vertex array object is bound again and row alignment is set to 1, so
    // pixel rows are read and written tightly packed.
    if (!m_cache.valid)
    {
        glBindVertexArray(m_vao);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }
    const bool fixedFunction = m_programOverride == 0;
    if (fixedFunction)
    {
        // A failed program build makes the draw fail without touching any other state.
        FixedEntry* entry = CurrentFixedProgram();
        if (!entry)
            return false;
        UseProgram(entry->program.program);
        UploadFixedUniforms(*entry, layout);
    }
    else
    {
        UseProgram(m_programOverride);
        float pixelOffset[2];
        float clipPlane[4];
        ComputeDeviceUniforms(false, layout.preTransformed, pixelOffset, clipPlane);
        // Locations of -1 mean the override program has no such uniform, and the upload is
        // skipped.
        if (m_overridePixelOffset >= 0)
            glUniform2fv(m_overridePixelOffset, 1, pixelOffset);
        if (m_overrideClipPlane >= 0)
            glUniform4fv(m_overrideClipPlane, 1, clipPlane);
        if (m_overrideFixedWorldViewProj >= 0)
            glUniformMatrix4fv(m_overrideFixedWorldViewProj, 1, GL_FALSE, &FixedWorldViewProj()._11);
    }
    ApplyRasterState();
    ApplySamplers();
    ApplyTextures(!fixedFunction);
    // Set last, so every step in this call sees the invalid cache and issues its GL calls.
    m_cache.valid = true;
    return true;
}

bool CGLDevice::CanJoinBatch(UINT vertexCount) const
{
    // A batch must be non-empty, recorded under the current state serial and stride, and stay
    // within 1 MiB by the estimate vertexCount·3/2·stride; e.g. 100 vertices at stride 32 count as
    // 4800 bytes.
    constexpr std::size_t kMostBatchBytes = 1u << 20;
    return m_batch.vertexCount > 0 && m_batch.serial == m_stateSerial && m_batch.stride == m_streamStride &&
           m_batch.vertices.size() + static_cast<std::size_t>(vertexCount) * 3 / 2 * m_streamStride <=
               kMostBatchBytes;
}

void CGLDevice::StartBatch(const GLVertexLayout& layout)
{
    m_batch.vertices.clear();
    m_batch.vertexCount = 0;
    m_batch.layout = layout;
    m_batch.stride = m_streamStride;
    // The serial taken here is what CanJoinBatch compares, so later draws join only while it is
    // unchanged.
    m_batch.serial = m_stateSerial;
}

void CGLDevice::AppendToBatch(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount)
{
    const UINT stride = m_streamStride;
    // Vertices are copied on the CPU from the stream's Bits() at the stream offset, since batched
    // draws are later replayed from the batch buffers.
    const std::uint8_t* first =
        m_stream->Bits() + m_streamOffset + static_cast<std::size_t>(startVertex) * stride;
    std::vector<std::uint8_t>& out = m_batch.vertices;
    if (type == D3DPT_TRIANGLELIST)
    {
        // A list is already triangles and is copied in one block.
        out.insert(out.end(), first, first + static_cast<std::size_t>(primitiveCount) * 3 * stride);
        m_batch.vertexCount += primitiveCount * 3;
        return;
    }
    // A strip's triangle i is (i, i + 1, i + 2), with the first two swapped for odd i, as OpenGL and the
    // original draw it.
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(primitiveCount) * 3 * stride);
    std::uint8_t* to = out.data() + at;
    for (UINT i = 0; i < primitiveCount; ++i)
    {
        // Example: triangle 1 of a strip becomes (2, 1, 3), and triangle 2 becomes (2, 3, 4).
        const UINT a = (i & 1) ? i + 1 : i;
        const UINT b = (i & 1) ? i : i + 1;
        for (UINT v : {a, b, i + 2})
        {
            std::memcpy(to, first + static_cast<std::size_t>(v) * stride, stride);
            to += stride;
        }
    }
    m_batch.vertexCount += primitiveCount * 3;
}

void CGLDevice::FlushBatch()
{
    // An empty batch, or a context that cannot be made current, leaves the batch as it is.
    if (m_batch.vertexCount == 0 || !EnsureCurrent())
        return;
    const std::size_t bytes = m_batch.vertices.size();
    const std::size_t stride = m_batch.stride;
    BatchStream* stream = &m_batchStreams[m_batchStream];
    // Rounds the write position up to a multiple of the stride, so at/stride is a whole first
    // vertex index. Example: position 100 with stride 24 gives 120, vertex 5.
    std::size_t at = (m_batchBufferAt + stride - 1) / stride * stride;
    if (!stream->buffer || at + bytes > stream->size)
    {
        // The buffer is full: the draws from it are fenced, and the next one in turn is written from
        // its start once the draws reading it are done (long since, as a rule: it was filled frames
        // ago).
        if (stream->buffer)
        {
            stream->fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
            m_batchStream = (m_batchStream + 1) % kBatchStreams;
            stream = &m_batchStreams[m_batchStream];
        }
        if (stream->fence)
        {
            constexpr GLuint64 kSecond = 1000000000;
            GLenum waited = GL_TIMEOUT_EXPIRED;
            // Waits at most 60 one-second rounds for the draws reading this buffer, then deletes
            // the fence either way.
            for (int i = 0; i < 60 && waited == GL_TIMEOUT_EXPIRED; ++i)
                waited = glClientWaitSync(stream->fence, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
            glDeleteSync(stream->fence);
            stream->fence = nullptr;
        }
        if (!stream->buffer)
            glGenBuffers(1, &stream->buffer);
        BindArrayBuffer(stream->buffer);
        // A buffer is grown to the larger of 4 MiB and this batch, so a batch larger than 4 MiB
        // still fits.
        if (stream->size < bytes)
        {
            constexpr std::size_t kStreamBytes = 4u << 20;
            stream->size = std::max(kStreamBytes, bytes);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream->size), nullptr, GL_STREAM_DRAW);
        }
        at = 0;
    }
    else
        BindArrayBuffer(stream->buffer);
    // Unsynchronized mapping is used because the range from at onward is not read by draws already
    // queued from this buffer. If mapping fails, glBufferSubData writes the same bytes.
    void* to = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                                GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (to)
    {
        std::memcpy(to, m_batch.vertices.data(), bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    else
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                        m_batch.vertices.data());
    if (!m_cache.valid)
        glBindVertexArray(m_vao);
    // The batch is drawn with the GL state current at flush time, reading from offset 0 of the
    // batch buffer.
    SetVertexInput(m_batch.layout, stream->buffer, 0, m_batch.stride);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(at / stride), static_cast<GLsizei>(m_batch.vertexCount));
    // The next flush writes after this one, and the batch is emptied for StartBatch or
    // AppendToBatch.
    m_batchBufferAt = at + bytes;
    m_batch.vertices.clear();
    m_batch.vertexCount = 0;
}

HRESULT CGLDevice::DrawPrimitive(D3DPRIMITIVETYPE primitiveType, UINT startVertex, UINT primitiveCount)
{
    // A device that is not working ignores draws and reports success.
    if (m_loss != LossState::Working)
        return D3D_OK;
    const UINT vertexCount = VertexCount(primitiveType, primitiveCount);
    // Zero primitives succeed before the type is checked, so even an unknown type with a count of
    // 0 returns D3D_OK.
    if (primitiveCount == 0)
        return D3D_OK;
    // Catches a wrapped count. Example: a triangle list of 0x60000000 primitives gives 0x20000000
    // vertices in 32 bits, fewer than the primitive count.
    if (vertexCount == 0 || vertexCount < primitiveCount || !EnsureCurrent())
        return D3DERR_INVALIDCALL;
    const GLVertexLayout& layout = CurrentLayout();
    if (!StreamCovers(layout, startVertex, vertexCount))
        return D3DERR_INVALIDCALL;
    // Triangles from a dynamic buffer join the draws waiting before them when nothing changed since.
    const bool batched = m_stream->IsDynamic() &&
                         (primitiveType == D3DPT_TRIANGLELIST || primitiveType == D3DPT_TRIANGLESTRIP);
    if (batched && CanJoinBatch(vertexCount))
    {
        AppendToBatch(primitiveType, startVertex, primitiveCount);
        return D3D_OK;
    }
    // Anything queued goes out first, and then the draw state is set up for this draw.
    FlushBatch();
    if (!ApplyDrawState(layout))
        return D3DERR_DRIVERINTERNALERROR;
    if (batched)
    {
        // A draw that could not join starts a new batch under the state just applied, rather than
        // drawing at once.
        StartBatch(layout);
        AppendToBatch(primitiveType, startVertex, primitiveCount);
        return D3D_OK;
    }
    // Same end offset that StreamCovers has already checked, passed to PrepareForDraw.
    const UINT bytesRead =
        m_streamOffset + (startVertex + vertexCount - 1) * m_streamStride + layout.vertexBytes;
    m_stream->PrepareForDraw(bytesRead);
    SetVertexInput(layout, m_stream->GLName(), m_streamOffset, m_streamStride);
    // startVertex is passed as the first index; the stream offset is already part of the attribute
    // pointers.
    glDrawArrays(PrimitiveMode(primitiveType), static_cast<GLint>(startVertex),
                 static_cast<GLsizei>(vertexCount));
    return D3D_OK;
}

// --- UpdateTexture --------------------------------------------------------------------------------

HRESULT CGLDevice::UpdateTexture(IDirect3DBaseTexture9* sourceTexture, IDirect3DBaseTexture9* destTexture)
{
    CGLTexture* source = FindTexture(sourceTexture);
    CGLTexture* dest = FindTexture(destTexture);
    // Source and destination must be distinct textures of this device with the same format, and
    // the destination must not be in system memory.
    if (!source || !dest || source == dest || source->Format() != dest->Format() ||
        dest->Pool() == D3DPOOL_SYSTEMMEM)
        return D3DERR_INVALIDCALL;
    const UINT bpp = GLFormat_BytesPerPixel(source->Format());
    bool matched = false;
    // Each destination level takes the first source level of equal size. Example: a 256-pixel
    // source with 9 levels and a 128-pixel destination take source level 1 for destination level
    // 0.
    for (UINT d = 0; d < dest->Levels(); ++d)
    {
        CGLTexture::Level& to = dest->LevelAt(d);
        for (UINT s = 0; s < source->Levels(); ++s)
        {
            CGLTexture::Level& from = source->LevelAt(s);
            if (from.width != to.width || from.height != to.height)
                continue;
            matched = true;
            // Only the source level's dirty rectangle is copied, cut to the level's bounds.
            RECT r = from.updateDirty;
            r.left = std::max<LONG>(r.left, 0);
            r.top = std::max<LONG>(r.top, 0);
            r.right = std::min<LONG>(r.right, static_cast<LONG>(to.width));
            r.bottom = std::min<LONG>(r.bottom, static_cast<LONG>(to.height));
            if (!GLRect_IsEmpty(r))
            {
                // Rows are taken as tightly packed, width·bpp bytes each. Both levels share the
                // same width, so the same offset addresses the same pixel in both.
                const std::size_t pitch = static_cast<std::size_t>(to.width) * bpp;
                const std::size_t rowBytes = static_cast<std::size_t>(r.right - r.left) * bpp;
                for (LONG y = r.top; y < r.bottom; ++y)
                {
                    const std::size_t at =
                        static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(r.left) * bpp;
                    std::memcpy(to.bits.data() + at, from.bits.data() + at, rowBytes);
                }
                dest->MarkChanged(d, r);
            }
            // A matched level with an empty dirty rectangle still counts as matched, and the
            // search moves to the next destination level.
            break;
        }
    }
    // With no size in common nothing is copied, and the source's dirty rectangles are kept.
    if (!matched)
        return D3DERR_INVALIDCALL;
    // After a successful update, every source level's dirty rectangle is emptied, including levels
    // that matched nothing.
    for (UINT s = 0; s < source->Levels(); ++s)
        source->LevelAt(s).updateDirty = RECT{0, 0, 0, 0};
    return D3D_OK;
}
