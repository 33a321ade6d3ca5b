#pragma once
// Quads written as triangle lists into vertex memory in batches: the balloon frames write their tiles
// through it. When a batch is full it is handed on and writing starts again in fresh memory.
// CGUIDynamicQuadBatch draws each batch from the renderer's shared dynamic vertex buffer.

#include "core/GRect.h"
#include "platform/D3D9Types.h"
#include "render/VertexCT1.h"

namespace GE20
{

class CGERDynamicVB;
class CGERenderer;
class CGERTexture;

// The two triangles of one quad as six vertices: (left, bottom), (left, top), (right, bottom), then
// (left, top), (right, top), (right, bottom); every position moved by -0.5 in x and y, z 0, every
// vertex of the colour, each corner with the u and v of its sides.
void GEGUI_BuildQuadTriangles(CVertexCT1* pVertices, const CGRect& rc, D3DCOLOR dwColor, float uLeft,
                              float vTop, float uRight, float vBottom);

class CGUIQuadBatch
{
public:
    static constexpr int VERTICES_PER_QUAD = 6;
    static constexpr int QUAD_BYTES = VERTICES_PER_QUAD * sizeof(CVertexCT1);

    virtual ~CGUIQuadBatch() = default;

    // Writes one quad (GEGUI_BuildQuadTriangles); a batch that becomes full is handed on. Nothing is
    // written while there is no memory (a failed lock).
    void AddQuad(const CGRect& rc, D3DCOLOR dwColor, float uLeft, float vTop, float uRight, float vBottom);
    // Whether quads can be written.
    bool IsOpen() const { return m_pVertices != nullptr; }
    // Quads written and not yet handed on.
    int GetPending() const { return m_nQuads; }

protected:
    CGUIQuadBatch() = default;
    // Hands the pending quads on and points m_pVertices at memory for the next batch (null when none
    // can be had); the pending count restarts at 0.
    virtual void Flush() = 0;

    CVertexCT1* m_pVertices = nullptr;
    int m_nQuads = 0;
    int m_nCapacity = 0;
};

class CGUIDynamicQuadBatch : public CGUIQuadBatch
{
public:
    // Quads per batch: the buffer's bytes / 144, less two.
    static int CapacityOf(unsigned int nBufferBytes)
    {
        return static_cast<int>(nBufferBytes / QUAD_BYTES) - 2;
    }

    CGUIDynamicQuadBatch() = default;
    ~CGUIDynamicQuadBatch() override;
    CGUIDynamicQuadBatch(const CGUIDynamicQuadBatch&) = delete;
    CGUIDynamicQuadBatch& operator=(const CGUIDynamicQuadBatch&) = delete;

    // Takes the renderer's shared buffer with a reference and locks it whole; binds the texture (or
    // none) with the renderer's blend preset, the vertex format and the buffer as stream 0. False,
    // with nothing to write into, when there is no buffer or the lock fails.
    bool Begin(CGERenderer* pRenderer, CGERTexture* pTexture);
    // Unlocks the buffer, draws the pending quads and releases the buffer.
    void End();

protected:
    void Flush() override;

private:
    // Unlocks the buffer and draws the pending quads.
    void DrawPending();

    CGERenderer* m_pRenderer = nullptr;
    CGERDynamicVB* m_pVB = nullptr;
};

} // namespace GE20
