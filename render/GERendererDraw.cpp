// The renderer's drawing services: matrices and their stacks, vertex buffers and declarations, the
// immediate primitives, the render-state presets and the clip plane.

#include "render/GERenderer.h"

#include "core/GLog.h"
#include "platform/D3D9EffectHooks.h"
#include "render/GERTexture.h"

namespace GE20
{

namespace
{

// Copies the sixteen elements one for one, row r and column c landing in the same place, so no
// transposition happens between the engine's matrix and the D3D one.
D3DMATRIX ToD3D(const CGMatrix4& mtx)
{
    D3DMATRIX out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = mtx.m[r][c];
    return out;
}

// The vertex declarations of the renderer's table, by id.
const D3DVERTEXELEMENT9 kDecl0[] = {
    {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 12, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    {0, 16, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    D3DDECL_END()};
// Same layout as kDecl0 (float3 position at 0, colour at 12, first texture pair at 16) with a
// second texture-coordinate pair appended at byte 24, so one vertex spans 32 bytes.
const D3DVERTEXELEMENT9 kDecl1[] = {
    {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 12, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    {0, 16, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    {0, 24, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 1},
    D3DDECL_END()};
const D3DVERTEXELEMENT9 kDecl2[] = {
    {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0},
    {0, 24, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    {0, 28, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    D3DDECL_END()};
const D3DVERTEXELEMENT9 kDecl3[] = {
    {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0},
    {0, 24, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    {0, 28, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    {0, 36, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 1},
    D3DDECL_END()};
const D3DVERTEXELEMENT9 kDecl4[] = {
    {0, 0, D3DDECLTYPE_FLOAT4, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITIONT, 0},
    {0, 16, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    {0, 20, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    D3DDECL_END()};
// Indexed by the id that CreateVertexDecls loops over, so the order of this list is the id each
// declaration gets in m_arrVertexDecls.
const D3DVERTEXELEMENT9* const kDecls[CGERenderer::VERTEX_DECL_COUNT] = {kDecl0, kDecl1, kDecl2, kDecl3,
                                                                         kDecl4};

// Four line pairs around the rectangle (l, t)-(r, b): left, bottom, right and top edge.
CVertexCT1* WriteRing(CVertexCT1* v, float l, float t, float r, float b, float z, D3DCOLOR color)
{
    // Eight points make four line-list segments. For l=0, t=0, r=10, b=5: (0,0)-(0,5),
    // (0,5)-(10,5), (10,5)-(10,0), (10,0)-(0,0). The caller must have room for eight vertices; the
    // returned pointer is one past the last, so rings can be chained.
    const float points[8][2] = {{l, t}, {l, b}, {l, b}, {r, b}, {r, b}, {r, t}, {r, t}, {l, t}};
    for (const auto& p : points)
        (v++)->Set(p[0], p[1], z, color, 0.0f, 0.0f);
    return v;
}

} // namespace

// ---- Matrices ------------------------------------------------------------------------------------

void CGERenderer::UpdateWorldViewProj()
{
    // Every setter and pop below ends here, keeping m_mtxWorldViewProj in step with the world and
    // projection matrices; no separate view matrix takes part.
    m_mtxWorld.Multiply(m_mtxProj, m_mtxWorldViewProj);
}

void CGERenderer::SetWorldMatrix(const CGMatrix4& mtx)
{
    m_mtxWorld = mtx;
    UpdateWorldViewProj();
}

void CGERenderer::MultiplyWorldMatrix(const CGMatrix4& mtx)
{
    // Here mtx is the matrix the call runs on and the current world matrix the argument, with the
    // product written straight back into m_mtxWorld before the combined matrix is rebuilt.
    mtx.Multiply(m_mtxWorld, m_mtxWorld);
    UpdateWorldViewProj();
}

void CGERenderer::SetProjectionMatrix(const CGMatrix4& mtx)
{
    m_mtxProj = mtx;
    UpdateWorldViewProj();
}

CGERMatrixStack::SNode* CGERenderer::PushWorldMatrix()
{
    // The world matrix itself is left as it is; callers set the new one afterwards, and
    // PopWorldMatrix brings the pushed one back.
    return m_worldStack.Push(m_mtxWorld);
}

void CGERenderer::PopWorldMatrix()
{
    // The combined matrix is rebuilt only when Pop returns true, so a pop on an empty stack leaves
    // everything as it was.
    if (m_worldStack.Pop(m_mtxWorld))
        UpdateWorldViewProj();
}

CGERMatrixStack::SNode* CGERenderer::PushProjectionMatrix()
{
    return m_projStack.Push(m_mtxProj);
}

void CGERenderer::PopProjectionMatrix()
{
    if (m_projStack.Pop(m_mtxProj))
        UpdateWorldViewProj();
}

void CGERenderer::ApplyTransforms()
{
    if (!m_pD3DDevice)
        return;
    // The device gets identity world and view and the whole world-times-projection product as its
    // projection, so the fixed-function pipeline sees the full transform in one matrix.
    CGMatrix4 identity;
    identity.SetIdentity();
    const D3DMATRIX id = ToD3D(identity);
    const D3DMATRIX wvp = ToD3D(m_mtxWorldViewProj);
    m_pD3DDevice->SetTransform(D3DTS_WORLD, &id);
    m_pD3DDevice->SetTransform(D3DTS_VIEW, &id);
    m_pD3DDevice->SetTransform(D3DTS_PROJECTION, &wvp);
}

// ---- Vertex buffers and declarations -------------------------------------------------------------------

CGERDynamicVB* CGERenderer::CreateDynamicVB()
{
    // Returns null when there is no device. OnReleaseResources drops the renderer's own buffer
    // with Release, so these objects are reference counted.
    return m_pD3DDevice ? CGERDynamicVB::Create(m_pD3DDevice) : nullptr;
}

CGERStaticVB* CGERenderer::CreateStaticVB(UINT nBytes, D3DPOOL pool)
{
    return m_pD3DDevice ? CGERStaticVB::Create(m_pD3DDevice, nBytes, pool) : nullptr;
}

CGERDynamicVB* CGERenderer::GetDynamicVB()
{
    return GERef_Get(m_pDynamicVB);
}

bool CGERenderer::SetVertexFmt()
{
    // Works as a cache: once an entry with id 0 has been set, later calls return false at once
    // without touching the device, until ReleaseVertexDecls sets the marker to INT_MAX. Only table
    // position 0 is ever used, and after a failed creation that position may hold a later id.
    if (m_nCurVertexFmt == 0)
        return false;
    const SGERVertexDecl* decl = m_arrVertexDecls.GetItemAddress(0);
    if (!m_pD3DDevice || !decl || !decl->pDecl)
    {
        GELog_Print(nullptr, u"CGERenderer::SetVertexFmt() ->> failed: n_fmt = %d", 0);
        return false;
    }
    if (FAILED(m_pD3DDevice->SetVertexDeclaration(decl->pDecl)))
        return false;
    m_nCurVertexFmt = decl->nId;
    return true;
}

HRESULT CGERenderer::SetStreamSource(CGERBaseVB* pVB)
{
    // Any vertex buffer type is bound to stream 0 with the CVertexCT1 stride, so its contents must
    // use that layout.
    if (!m_pD3DDevice || !pVB || !pVB->GetBuffer())
        return E_FAIL;
    return m_pD3DDevice->SetStreamSource(0, pVB->GetBuffer(), 0, CVertexCT1::STRIDE);
}

CVertexCT1* CGERenderer::LockVertices(UINT nCount)
{
    if (!m_pD3DDevice || !m_pDynamicVB)
        return nullptr;
    // The lock size is nCount times the vertex size, e.g. 4 vertices for a quad. Every caller here
    // must Unlock before drawing; DrawLines and DrawTexturedQuad do so.
    return static_cast<CVertexCT1*>(m_pDynamicVB->Lock(nCount * sizeof(CVertexCT1)));
}

HRESULT CGERenderer::DrawDynamicVB(D3DPRIMITIVETYPE type, UINT nPrimitives)
{
    // No null checks: the device and the dynamic buffer must exist and the buffer must already be
    // unlocked. Setting an FVF replaces any vertex declaration set by SetVertexFmt. Drawing always
    // starts at vertex 0.
    m_pD3DDevice->SetFVF(CVertexCT1::FVF);
    m_pD3DDevice->SetStreamSource(0, m_pDynamicVB->GetBuffer(), 0, CVertexCT1::STRIDE);
    return m_pD3DDevice->DrawPrimitive(type, 0, nPrimitives);
}

void CGERenderer::CreateVertexDecls()
{
    // Releasing first makes repeated calls, such as one per resource event, replace the table
    // instead of leaking the old declarations.
    ReleaseVertexDecls();
    if (!m_pD3DDevice)
        return;
    // The loop body is empty on purpose: it grows until the capacity holds every declaration or
    // Grow fails.
    while (m_arrVertexDecls.GetCapacity() < VERTEX_DECL_COUNT && m_arrVertexDecls.Grow())
    {
    }
    for (int id = 0; id < VERTEX_DECL_COUNT; ++id)
    {
        IDirect3DVertexDeclaration9* decl = nullptr;
        // A failed creation skips only that id, so the table may hold fewer entries than
        // VERTEX_DECL_COUNT and a position in the array need not equal an id.
        if (SUCCEEDED(m_pD3DDevice->CreateVertexDeclaration(kDecls[id], &decl)) && decl)
        {
            // When Append fails, the declaration is owned by no one, so it is released here.
            if (!m_arrVertexDecls.Append(SGERVertexDecl{id, decl}))
                decl->Release();
        }
    }
}

void CGERenderer::ReleaseVertexDecls()
{
    for (const SGERVertexDecl& decl : m_arrVertexDecls)
        if (decl.pDecl)
            decl.pDecl->Release();
    m_arrVertexDecls.ClearNoRelease();
    // Any value other than 0 makes the next SetVertexFmt set a declaration again.
    m_nCurVertexFmt = INT_MAX;
    if (m_pD3DDevice)
    {
        // Unbinding keeps the device from holding a declaration that has just been released.
        m_pD3DDevice->SetVertexDeclaration(nullptr);
        m_pD3DDevice->SetFVF(0);
    }
}

// ---- Primitives ------------------------------------------------------------------------------------

HRESULT CGERenderer::DrawLines(UINT nLines)
{
    // Unlocks what LockVertices handed out, then clears texture 0 and both shaders, so lines are
    // drawn in their vertex colour; each line takes two vertices of the buffer.
    m_pDynamicVB->Unlock();
    m_pD3DDevice->SetTexture(0, nullptr);
    m_pD3DDevice->SetVertexShader(nullptr);
    m_pD3DDevice->SetPixelShader(nullptr);
    return DrawDynamicVB(D3DPT_LINELIST, nLines);
}

HRESULT CGERenderer::DrawLine(const CGVector3& a, const CGVector3& b, D3DCOLOR color)
{
    CVertexCT1* v = LockVertices(2);
    if (!v)
        return E_FAIL;
    // For a single list segment the order of the two ends does not change what is drawn.
    v[0].Set(b.x, b.y, b.z, color, 0.0f, 0.0f);
    v[1].Set(a.x, a.y, a.z, color, 0.0f, 0.0f);
    return DrawLines(1);
}

HRESULT CGERenderer::DrawRectFrame(const CGRect& rect, D3DCOLOR color)
{
    CVertexCT1* v = LockVertices(8);
    if (!v)
        return E_FAIL;
    // Every edge is moved by half a pixel so the lines land on pixel centres under D3D9's pixel
    // mapping; rect (10,20)-(110,70) gives the ring (9.5,19.5)-(109.5,69.5).
    WriteRing(v, rect.left - 0.5f, rect.top - 0.5f, rect.right - 0.5f, rect.bottom - 0.5f, rect.z, color);
    return DrawLines(4);
}

HRESULT CGERenderer::DrawRectFrame2(const CGRect& rect, D3DCOLOR color, D3DCOLOR outerColor)
{
    CVertexCT1* v = LockVertices(16);
    if (!v)
        return E_FAIL;
    // The second ring sits one pixel further out on every side: left and top at -1.5 instead of
    // -0.5, right and bottom at +0.5 instead of -0.5. Sixteen vertices give eight lines.
    v = WriteRing(v, rect.left - 0.5f, rect.top - 0.5f, rect.right - 0.5f, rect.bottom - 0.5f, rect.z, color);
    WriteRing(v, rect.left - 1.5f, rect.top - 1.5f, rect.right + 0.5f, rect.bottom + 0.5f, rect.z,
              outerColor);
    return DrawLines(8);
}

HRESULT CGERenderer::DrawRectFrame3(const CGRect& rect, D3DCOLOR innerColor, D3DCOLOR color,
                                    D3DCOLOR outerColor)
{
    CVertexCT1* v = LockVertices(24);
    if (!v)
        return E_FAIL;
    // Without the half-pixel shift: the middle ring on the rectangle, the outer one a pixel
    // outside, the inner one a pixel inside. innerColor comes first in the arguments but is
    // written last; 24 vertices give 12 lines.
    v = WriteRing(v, rect.left, rect.top, rect.right, rect.bottom, rect.z, color);
    v = WriteRing(v, rect.left - 1.0f, rect.top - 1.0f, rect.right + 1.0f, rect.bottom + 1.0f, rect.z,
                  outerColor);
    WriteRing(v, rect.left + 1.0f, rect.top + 1.0f, rect.right - 1.0f, rect.bottom - 1.0f, rect.z,
              innerColor);
    return DrawLines(12);
}

HRESULT CGERenderer::DrawTexturedQuad(const CGRect& rect, CGERTexture* pTexture, D3DCOLOR color, float uLeft,
                                      float vTop, float uRight, float vBottom)
{
    CVertexCT1* v = LockVertices(4);
    if (!v)
        return E_FAIL;
    m_pD3DDevice->SetVertexShader(nullptr);
    m_pD3DDevice->SetPixelShader(nullptr);
    m_pD3DDevice->SetTexture(0, pTexture ? pTexture->GetTexture() : nullptr);
    CGVector2 lt(rect.left, rect.top);
    CGVector2 rb(rect.right, rect.bottom);
    // Both corners go through Truncate before the half-pixel shift that follows.
    lt.Truncate();
    rb.Truncate();
    const float l = lt.x - 0.5f, t = lt.y - 0.5f, r = rb.x - 0.5f, b = rb.y - 0.5f;
    // Strip order left-bottom, left-top, right-bottom, right-top forms the triangles (lb, lt, rb)
    // and (lt, rb, rt), which cover the quad; uLeft/vTop meet at the top-left corner.
    v[0].Set(l, b, rect.z, color, uLeft, vBottom);
    v[1].Set(l, t, rect.z, color, uLeft, vTop);
    v[2].Set(r, b, rect.z, color, uRight, vBottom);
    v[3].Set(r, t, rect.z, color, uRight, vTop);
    // The buffer must be unlocked before drawing; SetTextureBlendStates then binds the texture
    // again along with the modulate, filter and blend states.
    m_pDynamicVB->Unlock();
    SetTextureBlendStates(pTexture);
    return DrawDynamicVB(D3DPT_TRIANGLESTRIP, 2);
}

HRESULT CGERenderer::DrawFullScreenColor(D3DCOLOR color)
{
    CVertexCT1* v = LockVertices(4);
    if (!v)
        return E_FAIL;
    // The quad spans the whole client size at z = 0 and relies on the projection to map these
    // coordinates onto the screen.
    const float w = static_cast<float>(m_sClientSize.cx);
    const float h = static_cast<float>(m_sClientSize.cy);
    v[0].Set(0.0f, h, 0.0f, color, 0.0f, 0.0f);
    v[1].Set(0.0f, 0.0f, 0.0f, color, 0.0f, 0.0f);
    v[2].Set(w, h, 0.0f, color, 0.0f, 0.0f);
    v[3].Set(w, 0.0f, 0.0f, color, 0.0f, 0.0f);
    m_pDynamicVB->Unlock();

    IDirect3DDevice9* d = m_pD3DDevice;
    SetModulateStageStates();
    SetAlphaBlendStates();
    d->SetTexture(0, nullptr);
    // Depth testing stays switched off on return; callers that need it must enable it again.
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetFVF(CVertexCT1::FVF);
    d->SetStreamSource(0, m_pDynamicVB->GetBuffer(), 0, CVertexCT1::STRIDE);

    // The world matrix is made identity for this draw only. PopWorldMatrix restores the stored
    // matrices, but the device keeps the identity-world transform until ApplyTransforms is called
    // again.
    PushWorldMatrix();
    CGMatrix4 identity;
    identity.SetIdentity();
    SetWorldMatrix(identity);
    ApplyTransforms();
    const HRESULT hr = d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    PopWorldMatrix();
    return hr;
}

// ---- Render-state presets and the clip plane --------------------------------------------------------

void CGERenderer::SetModulateStageStates()
{
    // No device check: it must exist. Stage 0 outputs texture times diffuse for both colour and
    // alpha, and disabling stage 1 ends the stage cascade there.
    IDirect3DDevice9* d = m_pD3DDevice;
    d->SetVertexShader(nullptr);
    d->SetPixelShader(nullptr);
    d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

// Classic alpha blending: result = source × source alpha + destination × (1 − source alpha), so an
// alpha near 0x80 mixes the two about half and half. Requires a device.
void CGERenderer::SetAlphaBlendStates()
{
    IDirect3DDevice9* d = m_pD3DDevice;
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

// Linear filtering for minification, magnification and between mip levels; a null texture unbinds
// stage 0.
void CGERenderer::SetTextureBlendStates(CGERTexture* pTexture)
{
    IDirect3DDevice9* d = m_pD3DDevice;
    if (!d)
        return;
    SetModulateStageStates();
    d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    SetAlphaBlendStates();
    d->SetTexture(0, pTexture ? pTexture->GetTexture() : nullptr);
}

// The colour comes from the stage constant, set to color, times the vertex diffuse, so every wire
// shares one tint. Wireframe fill stays on until RestoreSolidFill.
void CGERenderer::SetWireframeStates(D3DCOLOR color)
{
    IDirect3DDevice9* d = m_pD3DDevice;
    if (!d)
        return;
    d->SetVertexShader(nullptr);
    d->SetPixelShader(nullptr);
    d->SetTexture(0, nullptr);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_CONSTANT);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_CONSTANT, color);
    SetAlphaBlendStates();
    d->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
}

void CGERenderer::RestoreSolidFill()
{
    // Counterpart of SetWireframeStates; nothing else in this file sets the fill mode back.
    if (m_pD3DDevice)
        m_pD3DDevice->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
}

bool CGERenderer::SetClipPlaneFromRect(const CGRect* pRect)
{
    if (!m_pD3DDevice)
        return false;
    IGLDeviceHooks* hooks = m_pD3DDevice->GetGLHooks();
    // A null rectangle switches clipping off and clears the hook's plane space.
    if (!pRect)
    {
        if (hooks)
            hooks->SetClipPlaneSpace(nullptr);
        return SUCCEEDED(m_pD3DDevice->SetRenderState(D3DRS_CLIPPLANEENABLE, 0));
    }
    // The plane through the middle of the bottom edge, its normal pointing at the centre: what lies
    // below the bottom edge is cut away.
    const CGVector3 p(pRect->left + (pRect->right - pRect->left) * 0.5f, pRect->bottom, 0.0f);
    // For rect (0,0)-(100,50), p = (50,50); if the centre is (50,25), n = (0,-25,0) and the fourth
    // term is -(50·0 + 50·-25) = 1250. D3D keeps points where -25y + 1250 ≥ 0, that is y ≤ 50. The
    // normal's length does not change which side is kept.
    const CGVector2 centre = pRect->GetCenter();
    const CGVector2 n2 = CGVector2::Subtract(centre, CGVector2(p.x, p.y));
    const CGVector3 n(n2.x, n2.y, 0.0f);
    const float plane[4] = {n.x, n.y, n.z, -p.Dot(n)};
    m_pD3DDevice->SetClipPlane(0, plane);
    // The plane is given in game space: it cuts the same place whatever world matrix draws.
    if (hooks)
    {
        // The hook gets the stored projection matrix, not the combined one.
        const D3DMATRIX proj = ToD3D(m_mtxProj);
        hooks->SetClipPlaneSpace(&proj);
    }
    // Only plane 0 is enabled; any other planes are switched off by this value.
    return SUCCEEDED(m_pD3DDevice->SetRenderState(D3DRS_CLIPPLANEENABLE, D3DCLIPPLANE0));
}

} // namespace GE20
