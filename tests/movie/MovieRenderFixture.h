#pragma once
// The fixture of the movie's drawing tests: a movie with one chunk whose camera covers the game
// space, drawn on the offscreen device through the materials' renderer; and pictures made of coloured
// rectangles.

#include "MovieTestFixture.h"

namespace MovieTest
{

class MovieRenderTest : public MaterialTest::MaterialRendererTest
{
protected:
    void SetUp() override
    {
        MaterialRendererTest::SetUp();
        m_movie->SetRenderer(m_renderer);
        m_chunk = AddChunk(*m_movie);
        m_camera = m_chunk->GetViewport();
        // The camera over the game space: scene units are game units when drawn full screen.
        m_camera->m_vCenterPoint = GE20::CGVector3(400, 300, 0);
        m_camera->m_fAspectRatio = 800.0f / 600.0f;
    }
    void TearDown() override
    {
        m_camera->Release();
        m_movie->Release();
        MaterialRendererTest::TearDown();
    }

    // Starts the chunk as a load does, then draws one frame of the movie into the rectangle.
    bool DrawFrame(const GE20::CGRect& rect = GE20::CGRect(0, 0, 800, 600))
    {
        if (m_movie->GetCurrentChunkIndex() < 0)
            m_movie->GoToChunk(0);
        BeginFrame();
        const bool drawn = m_movie->Render(m_renderer, rect);
        EndFrame();
        return drawn;
    }
    GE20::CGSimpleMovieLayer* AddQuad(GE20::IGMovieLayerCAPI& parent, const char16_t* id, float l, float t,
                                      float r, float b, D3DCOLOR color)
    {
        return AddTo(parent, QuadLayer(m_renderer, id, l, t, r, b, color));
    }

    GE20::CGMovie* m_movie = new GE20::CGMovie();
    GE20::CGMovieChunk* m_chunk = nullptr;
    GE20::CGMovieViewport* m_camera = nullptr;
};

// A geometry of several coloured rectangles (left, top, right, bottom, colour).
struct Rect
{
    float l, t, r, b;
    D3DCOLOR color;
};
inline GE20::CGSimpleMovieLayer* Picture(GE20::CGERenderer* renderer, const char16_t* id,
                                         std::initializer_list<Rect> rects)
{
    GE20::CGSimpleExpMaterial* material = MaterialTest::MakeSimpleExp(u"", u"", false);
    auto* vfg = new GE20::TVFG();
    for (const Rect& q : rects)
        MaterialTest::AppendQuad(*vfg, q.l, q.t, q.r, q.b, 0.0f, q.color);
    vfg->SetMaterial(material);
    material->Release();
    auto* exported = new GE20::CGExpSimpleGeometry();
    exported->SetVFG(vfg);
    vfg->Release();
    auto* layer = Layer<GE20::CGSimpleMovieLayer>(id);
    GE20::CGExpSimpleGeometryR* geometry = GE20::GEExp_CreateRenderGeometry(exported, renderer, true);
    exported->Release();
    layer->SetGeometry(geometry);
    geometry->Release();
    return layer;
}

} // namespace MovieTest
