#pragma once
// A quad batch that collects the quads of balloon frames in memory, in batches of a given size like
// the renderer's shared buffer, for the tests of the tiled frames.

#include <vector>

#include "core/GRect.h"
#include "gui/GUIQuadBatch.h"

namespace GUITest
{

// One quad as it was written: its rectangle (the -0.5 shift taken back), colour and uv corners.
struct Quad
{
    GE20::CGRect rc;
    D3DCOLOR color = 0;
    float uLeft = 0, vTop = 0, uRight = 0, vBottom = 0;
};

// Collects quads in batches of a given size, like the renderer's buffer but in memory.
class RecordingBatch : public GE20::CGUIQuadBatch
{
public:
    explicit RecordingBatch(int capacity = 1000) : m_memory(static_cast<std::size_t>(capacity) * 6)
    {
        m_nCapacity = capacity;
        m_pVertices = m_memory.data();
    }
    // Every quad written, the pending ones included.
    std::vector<Quad> All()
    {
        std::vector<Quad> all = flushed;
        for (int i = 0; i < m_nQuads; ++i)
            all.push_back(Read(m_memory.data() + 6 * i));
        return all;
    }
    // How many quads were written, the pending ones included.
    long long Count() const { return handedOn + m_nQuads; }
    // The quad written last, or an empty one.
    Quad Last() const { return m_nQuads > 0 ? Read(m_memory.data() + 6 * (m_nQuads - 1)) : last; }
    std::vector<int> batches; // the size of each batch handed on
    std::vector<Quad> flushed;
    bool failNextLock = false;
    // Off: the quads handed on are counted but not kept (for pieces of millions of quads).
    bool keepQuads = true;

protected:
    void Flush() override
    {
        batches.push_back(m_nQuads);
        handedOn += m_nQuads;
        if (m_nQuads > 0)
            last = Read(m_memory.data() + 6 * (m_nQuads - 1));
        for (int i = 0; keepQuads && i < m_nQuads; ++i)
            flushed.push_back(Read(m_memory.data() + 6 * i));
        m_nQuads = 0;
        if (failNextLock)
            m_pVertices = nullptr;
    }

private:
    static Quad Read(const GE20::CVertexCT1* v)
    {
        // Vertex 1 is (left, top), vertex 2 (right, bottom).
        return {GE20::CGRect(v[1].x + 0.5f, v[1].y + 0.5f, v[2].x + 0.5f, v[2].y + 0.5f),
                v[0].color,
                v[1].u,
                v[1].v,
                v[2].u,
                v[2].v};
    }
    std::vector<GE20::CVertexCT1> m_memory;
    long long handedOn = 0;
    Quad last;
};

} // namespace GUITest
