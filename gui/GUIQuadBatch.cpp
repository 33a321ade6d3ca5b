/*
 * Writes quads as six-vertex triangle lists into locked vertex memory and draws them batch by
 * batch. AddQuad fills the six vertices after the pending ones, and once the count reaches
 * m_nCapacity it calls the subclass's Flush. CGUIDynamicQuadBatch gets that memory by locking the
 * renderer's dynamic buffer whole in Begin. Its Flush unlocks, draws and relocks the buffer, and
 * End draws what is left and drops the buffer. Begin must come before any quad, and the destructor
 * runs End.
 */
#include "gui/GUIQuadBatch.h"

#include "render/GERDynamicVB.h"
#include "render/GERenderer.h"

namespace GE20
{

void GEGUI_BuildQuadTriangles(CVertexCT1* pVertices, const CGRect& rc, D3DCOLOR dwColor, float uLeft,
                              float vTop, float uRight, float vBottom)
{
    // Each corner moves by half a unit, the Direct3D 9 pixel-centre offset: a rect from x 10 to 20
    // gives 9.5 and 19.5.
    const float l = rc.left - 0.5f;
    const float t = rc.top - 0.5f;
    const float r = rc.right - 0.5f;
    const float b = rc.bottom - 0.5f;
    pVertices[0].Set(l, b, 0.0f, dwColor, uLeft, vBottom);
    pVertices[1].Set(l, t, 0.0f, dwColor, uLeft, vTop);
    pVertices[2].Set(r, b, 0.0f, dwColor, uRight, vBottom);
    pVertices[3].Set(l, t, 0.0f, dwColor, uLeft, vTop);
    pVertices[4].Set(r, t, 0.0f, dwColor, uRight, vTop);
    pVertices[5].Set(r, b, 0.0f, dwColor, uRight, vBottom);
}

void CGUIQuadBatch::AddQuad(const CGRect& rc, D3DCOLOR dwColor, float uLeft, float vTop, float uRight,
                            float vBottom)
{
    if (!m_pVertices)
        return;
    // Quad n starts at vertex 6n, so with 2 pending the third quad fills vertices 12 to 17.
    GEGUI_BuildQuadTriangles(m_pVertices + VERTICES_PER_QUAD * m_nQuads, rc, dwColor, uLeft, vTop, uRight,
                             vBottom);
    // The count is raised before the test, so with capacity 98 the 98th quad flushes, and Flush
    // restarts the count at 0.
    if (++m_nQuads >= m_nCapacity)
        Flush();
}

CGUIDynamicQuadBatch::~CGUIDynamicQuadBatch()
{
    End();
}

bool CGUIDynamicQuadBatch::Begin(CGERenderer* pRenderer, CGERTexture* pTexture)
{
    End();
    if (!pRenderer || !pRenderer->GetDevice())
        return false;
    m_pVB = pRenderer->GetDynamicVB();
    if (!m_pVB)
        return false;
    m_pRenderer = pRenderer;
    // A buffer of 14400 bytes holds 100 quads of 144 bytes, which gives 98.
    m_nCapacity = CapacityOf(m_pVB->GetCapacity());
    m_nQuads = 0;
    // A capacity of 0 or less locks nothing and Begin answers false, although the states below are
    // still set.
    m_pVertices = m_nCapacity > 0 ? static_cast<CVertexCT1*>(m_pVB->Lock(0)) : nullptr;
    pRenderer->SetTextureBlendStates(pTexture);
    pRenderer->SetVertexFmt();
    pRenderer->SetStreamSource(m_pVB);
    return m_pVertices != nullptr;
}

void CGUIDynamicQuadBatch::DrawPending()
{
    m_pVB->Unlock();
    // Each quad is two triangles, so 5 pending quads draw 10 triangles starting at vertex 0.
    if (m_nQuads > 0)
        m_pRenderer->GetDevice()->DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(2 * m_nQuads));
    m_nQuads = 0;
}

void CGUIDynamicQuadBatch::Flush()
{
    DrawPending();
    m_pVertices = static_cast<CVertexCT1*>(m_pVB->Lock(0));
}

void CGUIDynamicQuadBatch::End()
{
    if (!m_pVB)
        return;
    // Only locked memory is unlocked and drawn; after a failed lock the buffer is only released.
    if (m_pVertices)
        DrawPending();
    m_pVertices = nullptr;
    m_pRenderer = nullptr;
    GERef_Reset(m_pVB);
}

} // namespace GE20
