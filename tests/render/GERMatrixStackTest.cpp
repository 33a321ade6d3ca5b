// Pooled matrix stacks and the renderer's matrices (no device needed).

#include <gtest/gtest.h>

#include "render/GERMatrixStack.h"
#include "render/GERenderer.h"

using namespace GE20;

namespace
{

// A pure translation, so each pushed matrix can be told apart from the others by its x offset.
CGMatrix4 Translation(float x, float y)
{
    CGMatrix4 m;
    m.SetTranslation(x, y, 0.0f);
    return m;
}

// 33 pushes need two blocks, because 32 nodes fill the first and the 33rd forces a second. After
// everything is popped both blocks stay allocated, which leaves 2 × 32 = 64 free nodes.
TEST(GERMatrixStackTest, NodesComeFromBlocksOf32AndAreReused)
{
    CGERMatrixStack stack;
    EXPECT_EQ(stack.GetBlockCount(), 0);
    for (int i = 0; i < 33; ++i)
        ASSERT_NE(stack.Push(Translation(static_cast<float>(i), 0.0f)), nullptr);
    EXPECT_EQ(stack.GetDepth(), 33);
    EXPECT_EQ(stack.GetBlockCount(), 2);
    CGMatrix4 out;
    // Pops run from 32 down to 0 because the last matrix pushed is the first one returned.
    for (int i = 32; i >= 0; --i)
    {
        ASSERT_TRUE(stack.Pop(out));
        EXPECT_EQ(out, Translation(static_cast<float>(i), 0.0f));
    }
    EXPECT_EQ(stack.GetDepth(), 0);
    EXPECT_EQ(stack.GetBlockCount(), 2);
    EXPECT_EQ(stack.GetFreeCount(), 64);
    // A pop of an empty stack leaves the output alone.
    out = Translation(5.0f, 5.0f);
    EXPECT_FALSE(stack.Pop(out));
    EXPECT_EQ(out, Translation(5.0f, 5.0f));
    // Reuse: no new block for another 64 pushes.
    for (int i = 0; i < 64; ++i)
        stack.Push(out);
    // All 64 pushes are served from the free nodes, so the block count stays at 2.
    EXPECT_EQ(stack.GetBlockCount(), 2);
    // Empty returns every node to the free list but keeps the blocks; only FreeAll drops the
    // blocks themselves.
    stack.Empty();
    EXPECT_EQ(stack.GetDepth(), 0);
    EXPECT_EQ(stack.GetFreeCount(), 64);
    stack.FreeAll();
    EXPECT_EQ(stack.GetBlockCount(), 0);
}

TEST(GERendererMatricesTest, WorldAndProjectionStacksKeepTheCombinedMatrix)
{
    // Made with new and ended with Release, not delete, as every renderer in these tests is.
    CGERenderer* renderer = new CGERenderer;
    CGMatrix4 proj;
    proj.SetOrthoOffCenter(0.0f, 0.0f, 800.0f, 600.0f, -1000.0f, 1000.0f);
    renderer->SetProjectionMatrix(proj);
    // While the world matrix is untouched, the combined matrix equals the projection alone.
    EXPECT_EQ(renderer->GetWorldViewProjMatrix(), proj);

    renderer->SetWorldMatrix(Translation(10.0f, 0.0f));
    ASSERT_NE(renderer->PushWorldMatrix(), nullptr);
    // M x world: the new matrix applies to vertices first.
    CGMatrix4 scale;
    scale.SetScaling(2.0f, 2.0f, 1.0f);
    // The scale multiplies on the vertex side of the world matrix. With a world of translate(10,
    // 0), the point (1, 0, 0) is scaled to 2 and then moved to 12. The other order would give 22.
    renderer->MultiplyWorldMatrix(scale);
    CGVector3 p(1.0f, 0.0f, 0.0f);
    p.TransformCoord(renderer->GetWorldMatrix());
    EXPECT_FLOAT_EQ(p.x, 12.0f);
    CGMatrix4 expected;
    // The combined matrix is world times projection, and it is kept up to date after each world
    // change.
    renderer->GetWorldMatrix().Multiply(proj, expected);
    EXPECT_EQ(renderer->GetWorldViewProjMatrix(), expected);

    renderer->PopWorldMatrix();
    EXPECT_EQ(renderer->GetWorldMatrix(), Translation(10.0f, 0.0f));
    // Unbalanced pop: harmless.
    renderer->PopWorldMatrix();
    EXPECT_EQ(renderer->GetWorldMatrix(), Translation(10.0f, 0.0f));

    renderer->PushProjectionMatrix();
    CGMatrix4 identity;
    identity.SetIdentity();
    renderer->SetProjectionMatrix(identity);
    renderer->PopProjectionMatrix();
    EXPECT_EQ(renderer->GetProjectionMatrix(), proj);
    // After the projection pop, the combined matrix is built again from the restored projection,
    // not from the identity set in between.
    Translation(10.0f, 0.0f).Multiply(proj, expected);
    EXPECT_EQ(renderer->GetWorldViewProjMatrix(), expected);
    renderer->Release();
}

// With no device, every draw, present, reset and mode call returns E_FAIL or false, and loading
// makes no texture or effect. Initialize with null arguments answers E_INVALIDARG.
TEST(GERendererMatricesTest, DrawingWithoutDeviceFails)
{
    CGERenderer* renderer = new CGERenderer;
    const CGRect rect(0, 0, 10, 10);
    EXPECT_EQ(renderer->DrawTexturedQuad(rect, nullptr, 0xFFFFFFFF, 0, 0, 1, 1), E_FAIL);
    EXPECT_EQ(renderer->DrawRectFrame(rect, 0xFFFFFFFF), E_FAIL);
    EXPECT_EQ(renderer->DrawFullScreenColor(0xFF000000), E_FAIL);
    EXPECT_EQ(renderer->Clear(1.0f), E_FAIL);
    EXPECT_EQ(renderer->PresentFrame(false), E_FAIL);
    EXPECT_EQ(renderer->Restore(), E_FAIL);
    EXPECT_EQ(renderer->ResetDevice(), E_FAIL);
    EXPECT_EQ(renderer->SwitchToFullscreen(), E_FAIL);
    EXPECT_FALSE(renderer->SetViewport(D3DVIEWPORT9{0, 0, 10, 10, 0.0f, 1.0f}));
    EXPECT_FALSE(renderer->SaveScreenshot(u"x.bmp"));
    EXPECT_FALSE(renderer->SetClipPlaneFromRect(&rect));
    EXPECT_EQ(renderer->LoadTexture(u"a.png", nullptr, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 1, 1, true), nullptr);
    EXPECT_EQ(renderer->GetEffect(u"GERFontFX.fxo"), nullptr);
    EXPECT_EQ(renderer->Initialize(nullptr, 0, nullptr), E_INVALIDARG);
    renderer->Release();
}

} // namespace
