// The drawing primitives: the vertices they write (with their half-pixel offsets), what lands on
// screen, the material quad's pass loop, the shared buffer, declarations, presets and the clip plane.

#include "RenderTestFixture.h"

#include <climits>

#include "render/GERTexture.h"

using namespace GE20;
using namespace RenderTest;

namespace
{

// Mirrors the fields of CVertexCT1 so the test can copy them out of the locked buffer: position,
// packed colour and one texture-coordinate pair.
struct V
{
    float x, y, z;
    std::uint32_t color;
    float u, v;
};

class GERPrimitivesTest : public RendererTest
{
protected:
    // The first n vertices of the last batch written into the shared buffer.
    std::vector<V> LastVertices(int n)
    {
        std::vector<V> out;
        CGERDynamicVB* vb = m_renderer->GetDynamicVB();
        void* data = nullptr;
        // Locks the whole buffer read-only. If there is no buffer or the lock fails, nothing is
        // copied and the caller's size check catches it.
        if (vb && SUCCEEDED(vb->GetBuffer()->Lock(0, 0, &data, D3DLOCK_READONLY)))
        {
            const auto* v = static_cast<const CVertexCT1*>(data);
            for (int i = 0; i < n; ++i)
                out.push_back({v[i].x, v[i].y, v[i].z, v[i].color, v[i].u, v[i].v});
            vb->GetBuffer()->Unlock();
        }
        // The buffer from GetDynamicVB is released after use, as every caller here does.
        if (vb)
            vb->Release();
        return out;
    }

    // Clear, BeginScene, then ApplyTransforms: the order every drawing test here starts a frame
    // with.
    void BeginFrame()
    {
        m_renderer->Clear(1.0f);
        m_renderer->BeginScene();
        m_renderer->ApplyTransforms();
    }
};

void ExpectXY(const V& v, float x, float y)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
}

TEST_F(GERPrimitivesTest, TexturedQuadSnapsToWholePixelsMinusAHalf)
{
    BeginFrame();
    ASSERT_EQ(m_renderer->DrawTexturedQuad(CGRect(10.7f, 20.2f, 110.9f, 70.5f, 0.25f), nullptr, 0xFFFFFFFF,
                                           0.1f, 0.2f, 0.3f, 0.4f),
              S_OK);
    m_renderer->EndScene();
    const std::vector<V> v = LastVertices(4);
    ASSERT_EQ(v.size(), 4u);
    // Strip order: left-bottom, left-top, right-bottom, right-top.
    ExpectXY(v[0], 9.5f, 69.5f);
    ExpectXY(v[1], 9.5f, 19.5f);
    ExpectXY(v[2], 109.5f, 69.5f);
    ExpectXY(v[3], 109.5f, 19.5f);
    // The bottom-left vertex takes the first u with the second v, and the top-right takes the
    // second u with the first v, so the first v belongs to the top edge.
    EXPECT_FLOAT_EQ(v[0].u, 0.1f);
    EXPECT_FLOAT_EQ(v[0].v, 0.4f);
    EXPECT_FLOAT_EQ(v[3].u, 0.3f);
    EXPECT_FLOAT_EQ(v[3].v, 0.2f);
    EXPECT_FLOAT_EQ(v[2].z, 0.25f);
    // Exactly the pixels 10..109 x 20..69.
    EXPECT_EQ(Pixel(10, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(109, 69) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(9, 20) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixel(110, 69) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixel(10, 19) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixel(10, 70) & 0xFFFFFF, 0u);
}

// A render material that draws white and records its pass protocol.
struct TestMaterial
{
    CGERenderer* renderer = nullptr;
    int passes = 2;
    std::vector<std::string> calls;

    int Begin()
    {
        calls.push_back("Begin");
        return passes;
    }
    void BeginPass(int i)
    {
        calls.push_back("BeginPass " + std::to_string(i));
        renderer->SetTextureBlendStates(nullptr);
    }
    void EndPass() { calls.push_back("EndPass"); }
    void End() { calls.push_back("End"); }
};

TEST_F(GERPrimitivesTest, MaterialQuadSnapsPlusAHalfAndRunsEveryPass)
{
    TestMaterial material;
    material.renderer = m_renderer;
    BeginFrame();
    ASSERT_EQ(
        m_renderer->DrawMaterialQuad(CGRect(10.7f, 20.2f, 110.9f, 70.5f), &material, 0xFFFFFFFF, 0, 0, 1, 1),
        S_OK);
    m_renderer->EndScene();
    EXPECT_EQ(material.calls,
              (std::vector<std::string>{"Begin", "BeginPass 0", "EndPass", "BeginPass 1", "EndPass", "End"}));
    const std::vector<V> v = LastVertices(4);
    // The material quad snaps the other way: 10.7 → 10.5 and 70.5 → 70.5. The covered pixels shift
    // by one to 11..110 × 21..70.
    ExpectXY(v[0], 10.5f, 70.5f);
    ExpectXY(v[1], 10.5f, 20.5f);
    ExpectXY(v[2], 110.5f, 70.5f);
    ExpectXY(v[3], 110.5f, 20.5f);
    // After the material quad the current vertex format reads 0.
    EXPECT_EQ(m_renderer->GetCurVertexFmt(), 0);
    EXPECT_EQ(Pixel(11, 21) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(110, 70) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(10, 21) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixel(111, 70) & 0xFFFFFF, 0u);

    // No pass: nothing drawn, E_FAIL, and End still called.
    material.passes = 0;
    material.calls.clear();
    EXPECT_EQ(m_renderer->DrawMaterialQuad(CGRect(0, 0, 10, 10), &material, 0xFFFFFFFF, 0, 0, 1, 1), E_FAIL);
    EXPECT_EQ(material.calls, (std::vector<std::string>{"Begin", "End"}));
}

TEST_F(GERPrimitivesTest, LinesAndFramesWriteTheirRings)
{
    BeginFrame();
    ASSERT_EQ(m_renderer->DrawLine(CGVector3(1, 2, 3), CGVector3(4, 5, 6), 0xFF00FF00), S_OK);
    std::vector<V> v = LastVertices(2);
    // The line's second point, (4, 5, 6), is written first and the first point second.
    EXPECT_FLOAT_EQ(v[0].x, 4.0f); // the second point first
    EXPECT_FLOAT_EQ(v[1].z, 3.0f);
    EXPECT_EQ(v[0].color, 0xFF00FF00u);

    ASSERT_EQ(m_renderer->DrawRectFrame(CGRect(0, 0, 100, 50, 0.5f), 0xFFFFFFFF), S_OK);
    v = LastVertices(8);
    // The frame is four edges of two vertices each: left, bottom, right, top. Each corner is the
    // rect's edge minus half a pixel, so 0..100 × 0..50 gives −0.5..99.5 × −0.5..49.5.
    const float ring[8][2] = {{-0.5f, -0.5f}, {-0.5f, 49.5f}, {-0.5f, 49.5f}, {99.5f, 49.5f},
                              {99.5f, 49.5f}, {99.5f, -0.5f}, {99.5f, -0.5f}, {-0.5f, -0.5f}};
    for (int i = 0; i < 8; ++i)
        ExpectXY(v[i], ring[i][0], ring[i][1]);
    EXPECT_FLOAT_EQ(v[7].z, 0.5f);

    ASSERT_EQ(m_renderer->DrawRectFrame2(CGRect(10, 10, 20, 20), 0xFFFFFFFF, 0xFF000000), S_OK);
    v = LastVertices(16);
    // DrawRectFrame2 writes two rings. The first is half a pixel inside the edge, at 9.5, in the
    // first colour. The second is one pixel further out, at 8.5..20.5, in the second colour.
    ExpectXY(v[0], 9.5f, 9.5f);
    ExpectXY(v[8], 8.5f, 8.5f);
    ExpectXY(v[11], 20.5f, 20.5f);
    EXPECT_EQ(v[8].color, 0xFF000000u);

    ASSERT_EQ(m_renderer->DrawRectFrame3(CGRect(10, 10, 20, 20), 0xFF0000FF, 0xFFFFFFFF, 0xFF000000), S_OK);
    v = LastVertices(24);
    // DrawRectFrame3 writes three rings with no half-pixel offset. The second colour sits on the
    // edge at 10, the third colour one pixel outside at 9, and the first colour one pixel inside
    // at 11..19.
    ExpectXY(v[0], 10.0f, 10.0f);
    EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
    ExpectXY(v[8], 9.0f, 9.0f);
    EXPECT_EQ(v[8].color, 0xFF000000u);
    ExpectXY(v[16], 11.0f, 11.0f);
    ExpectXY(v[19], 19.0f, 19.0f);
    EXPECT_EQ(v[16].color, 0xFF0000FFu);
    m_renderer->EndScene();
}

TEST_F(GERPrimitivesTest, RectFrameOutlinesTheRectangleOnScreen)
{
    BeginFrame();
    // Blending is switched off so the white lines land at full value.
    m_renderer->GetDevice()->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    ASSERT_EQ(m_renderer->DrawRectFrame(CGRect(100, 100, 200, 150), 0xFFFFFFFF), S_OK);
    m_renderer->EndScene();
    // Each edge lights a row or column at the rectangle's border (within the half pixel); the inside
    // stays clear.
    auto lit = [&](int x, int y) { return (Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
    // Each check accepts either pixel beside the border, because a line on a half-pixel position
    // may light either one.
    EXPECT_TRUE(lit(150, 99) || lit(150, 100));
    EXPECT_TRUE(lit(150, 149) || lit(150, 150));
    EXPECT_TRUE(lit(99, 125) || lit(100, 125));
    EXPECT_TRUE(lit(199, 125) || lit(200, 125));
    EXPECT_FALSE(lit(150, 125));
    EXPECT_FALSE(lit(150, 102));
    EXPECT_FALSE(lit(150, 160));
}

TEST_F(GERPrimitivesTest, ClipPlaneCutsBelowTheRectangleInGameSpace)
{
    const CGRect rect(0, 100, 800, 500);
    ASSERT_TRUE(m_renderer->SetClipPlaneFromRect(&rect));
    float plane[4] = {};
    ASSERT_EQ(m_renderer->GetDevice()->GetClipPlane(0, plane), S_OK);
    EXPECT_FLOAT_EQ(plane[0], 0.0f);
    // For a rect with top 100 and bottom 500, the plane is −200·y + 100000. That is zero at y =
    // 500 and negative below it, so whatever lies below 500 is cut.
    EXPECT_FLOAT_EQ(plane[1], -200.0f);
    EXPECT_FLOAT_EQ(plane[2], 0.0f);
    EXPECT_FLOAT_EQ(plane[3], 100000.0f);
    DWORD enabled = 0;
    m_renderer->GetDevice()->GetRenderState(D3DRS_CLIPPLANEENABLE, &enabled);
    EXPECT_EQ(enabled, 1u);

    // Drawn with a world translation of 50 down: the cut stays at game-space y = 500.
    m_renderer->Clear(1.0f);
    m_renderer->BeginScene();
    CGMatrix4 down;
    down.SetTranslation(0.0f, 50.0f, 0.0f);
    m_renderer->SetWorldMatrix(down);
    m_renderer->ApplyTransforms();
    m_renderer->DrawTexturedQuad(CGRect(0, 0, 800, 600), nullptr, 0xFFFFFFFF, 0, 0, 1, 1);
    m_renderer->EndScene();
    // The quad, moved down by 50, starts at row 50, so row 49 stays black. Rows past 500 are cut
    // although the quad reaches 650.
    EXPECT_EQ(Pixel(400, 49) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixel(400, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(400, 498) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(400, 502) & 0xFFFFFF, 0u);

    // Off again: the whole quad.
    EXPECT_TRUE(m_renderer->SetClipPlaneFromRect(nullptr));
    m_renderer->GetDevice()->GetRenderState(D3DRS_CLIPPLANEENABLE, &enabled);
    EXPECT_EQ(enabled, 0u);
    m_renderer->Clear(1.0f);
    m_renderer->BeginScene();
    m_renderer->DrawTexturedQuad(CGRect(0, 0, 800, 600), nullptr, 0xFFFFFFFF, 0, 0, 1, 1);
    m_renderer->EndScene();
    EXPECT_EQ(Pixel(400, 560) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(GERPrimitivesTest, FullScreenColorCoversTheGameSpaceWithoutDepthTest)
{
    // Depth testing is on, depth is cleared to 0 and the world matrix is moved 300 to the right. A
    // depth-tested draw would fail the test.
    m_renderer->GetDevice()->SetRenderState(D3DRS_ZENABLE, TRUE);
    CGMatrix4 moved;
    moved.SetTranslation(300.0f, 0.0f, 0.0f);
    m_renderer->SetWorldMatrix(moved);
    m_renderer->Clear(0.0f); // every pixel nearer than anything drawn
    m_renderer->BeginScene();
    ASSERT_EQ(m_renderer->DrawFullScreenColor(0x80FF0000), S_OK);
    m_renderer->EndScene();
    // Half-transparent red over black, everywhere, whatever the world matrix was.
    for (const auto& p : {std::pair{0, 0}, std::pair{799, 599}, std::pair{10, 590}})
        EXPECT_NEAR(static_cast<int>((Pixel(p.first, p.second) >> 16) & 0xFF), 128, 1);
    DWORD z = TRUE;
    m_renderer->GetDevice()->GetRenderState(D3DRS_ZENABLE, &z);
    // The call leaves depth testing off afterwards and restores the world matrix and stack depth
    // it used.
    EXPECT_EQ(z, static_cast<DWORD>(FALSE));
    EXPECT_EQ(m_renderer->GetWorldMatrix(), moved);
    EXPECT_EQ(m_renderer->GetWorldStack().GetDepth(), 0);
}

TEST_F(GERPrimitivesTest, SharedBufferLocksFromTheStart)
{
    CGERDynamicVB* vb = m_renderer->GetDynamicVB();
    ASSERT_NE(vb, nullptr);
    EXPECT_EQ(vb->GetRefCount(), 2);
    for (const UINT asked : {0u, 200000u, 96u})
    {
        ASSERT_NE(vb->Lock(asked), nullptr);
        // Asking for 0 vertices or more than the buffer holds locks 131072 vertices; asking for 96
        // locks exactly 96. Unlock sets the count back to 0.
        EXPECT_EQ(vb->GetLockedCount(), asked == 96u ? 96u : 131072u);
        EXPECT_TRUE(vb->Unlock());
        EXPECT_EQ(vb->GetLockedCount(), 0u);
    }
    vb->Release();

    CGERStaticVB* sb = m_renderer->CreateStaticVB(720, D3DPOOL_MANAGED);
    ASSERT_NE(sb, nullptr);
    EXPECT_EQ(sb->GetCapacity(), 720u);
    // Lock(0, 0, 0) on the static buffer locks all 720 vertices. A capacity of 0 yields no buffer
    // at all.
    ASSERT_NE(sb->Lock(0, 0, 0), nullptr);
    EXPECT_EQ(sb->GetLockedCount(), 720u);
    sb->Unlock();
    sb->Release();
    EXPECT_EQ(m_renderer->CreateStaticVB(0, D3DPOOL_MANAGED), nullptr);
}

TEST_F(GERPrimitivesTest, VertexFormatIsSetOnceAndDeclarationsFollowResourceEvents)
{
    ASSERT_EQ(m_renderer->GetVertexDeclCount(), 5);
    // SetVertexFmt answers true only when it changes the format, so the second call answers false.
    EXPECT_TRUE(m_renderer->SetVertexFmt());
    EXPECT_FALSE(m_renderer->SetVertexFmt());
    m_renderer->ReleaseVertexDecls();
    // After the declarations are released, the current format reads INT_MAX and setting fails with
    // a log line. A managed-resource create event rebuilds all five.
    EXPECT_EQ(m_renderer->GetCurVertexFmt(), INT_MAX);
    EXPECT_FALSE(m_renderer->SetVertexFmt());
    EXPECT_TRUE(Logged("CGERenderer::SetVertexFmt() ->> failed: n_fmt = 0"));
    m_renderer->OnCreateResources(EGERResKind_Managed);
    EXPECT_EQ(m_renderer->GetVertexDeclCount(), 5);
    EXPECT_TRUE(m_renderer->SetVertexFmt());
}

TEST_F(GERPrimitivesTest, WireframePresetAndSolidFill)
{
    // The wireframe preset sets the fill mode and feeds its colour through texture stage 0's
    // constant as COLORARG1. RestoreSolidFill puts only the fill mode back.
    m_renderer->SetWireframeStates(0xFF00FF00);
    DWORD value = 0;
    IDirect3DDevice9* d = m_renderer->GetDevice();
    d->GetRenderState(D3DRS_FILLMODE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DFILL_WIREFRAME));
    d->GetTextureStageState(0, D3DTSS_CONSTANT, &value);
    EXPECT_EQ(value, 0xFF00FF00u);
    d->GetTextureStageState(0, D3DTSS_COLORARG1, &value);
    EXPECT_EQ(value, D3DTA_CONSTANT);
    m_renderer->RestoreSolidFill();
    d->GetRenderState(D3DRS_FILLMODE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DFILL_SOLID));
}

} // namespace
