// Drawing and measuring sprite animations on the offscreen device: frame and layer transforms, the
// animation's colour and alpha over the layers', hidden layers, hit tests, bounds and resources.

#include "SpriteAnimBuilder.h"
#include "render/GERSimpleMaterial.h"

using namespace GE20;
using namespace MaterialTest;
using AnimTest::AddFrame;
using AnimTest::MakeFrame;
using AnimTest::MakeLayer;
using AnimTest::MakeQuad;

namespace
{

class SpriteAnimationRenderTest : public MaterialRendererTest
{
protected:
    void TearDown() override
    {
        if (m_pAnimation)
            m_pAnimation->Release();
        MaterialRendererTest::TearDown();
    }

    // Frame 0 at (100, 100): a red square, a green one 50 to the right, a hidden blue one below.
    // Frame 1 at (200, 100), turned a quarter: a white bar 40 x 10.
    void Build()
    {
        m_pAnimation = new CGSpriteAnimation();
        CGExpSimpleGeometryR* pSquare = MakeQuad(m_renderer, u"square", 0, 0, 40, 40);
        CGExpSimpleGeometryR* pBar = MakeQuad(m_renderer, u"bar", 0, 0, 40, 10);
        m_pAnimation->AddGeometry(pSquare);
        m_pAnimation->AddGeometry(pBar);
        CGSpriteAnimFrameLayer* pRed = MakeLayer(pSquare);
        pRed->m_dwColor = 0x80FF0000;
        CGSpriteAnimFrameLayer* pGreen = MakeLayer(pSquare, CGVector3(50, 0, 0));
        pGreen->m_dwColor = 0xFF00FF00;
        CGSpriteAnimFrameLayer* pBlue = MakeLayer(pSquare, CGVector3(0, 50, 0));
        pBlue->m_dwColor = 0xFF0000FF;
        pBlue->m_nVisible = 0;
        CGSpriteAnimFrame* f0 = MakeFrame(1.0f, {pRed, pGreen, pBlue});
        f0->m_vPos = CGVector3(100, 100, 0);
        AddFrame(*m_pAnimation, f0);
        CGSpriteAnimFrame* f1 = MakeFrame(1.0f, {MakeLayer(pBar)});
        f1->m_vPos = CGVector3(200, 100, 0);
        f1->m_fAngleZ = 1.5707964f;
        AddFrame(*m_pAnimation, f1);
        pSquare->Release();
        pBar->Release();
    }

    void Draw()
    {
        BeginFrame();
        const CGMatrix4 before = m_renderer->GetWorldMatrix();
        EXPECT_TRUE(m_pAnimation->Render(m_renderer));
        EXPECT_EQ(m_renderer->GetWorldMatrix(), before);
        EndFrame();
    }

    CGSpriteAnimation* m_pAnimation = nullptr;
};

TEST_F(SpriteAnimationRenderTest, LayersDrawUnderTheFrameTransform)
{
    Build();
    Draw();
    EXPECT_TRUE(Near(Rgb(120, 120), 0xFF0000));
    EXPECT_TRUE(Near(Rgb(170, 120), 0x00FF00));
    EXPECT_EQ(Rgb(120, 170), 0u) << "hidden layer";
    EXPECT_EQ(Rgb(95, 120), 0u);

    // The quarter turn: the bar stands from (190, 100) to (200, 140).
    m_pAnimation->m_nCurFrame = 1;
    Draw();
    EXPECT_TRUE(Near(Rgb(195, 130), 0xFFFFFF));
    EXPECT_EQ(Rgb(215, 105), 0u);
    EXPECT_EQ(Rgb(205, 130), 0u);
}

// The animation's colour and alpha multiply every layer's: a red layer under green is black, and the
// mesh gets the product of both packed colours (alpha 0x80 of the layer kept, colour channels 0).
TEST_F(SpriteAnimationRenderTest, AnimationColourAndAlphaMultiplyTheLayers)
{
    Build();
    m_pAnimation->SetColor(0xFF00FF00);
    m_pAnimation->SetAlpha(0.5f);
    Draw();
    EXPECT_EQ(m_pAnimation->GetFrame(0)->m_arrLayers.GetAt(0)->m_pGeometry->PeekVFGR()->m_dwColor,
              0xFF00FF00u)
        << "the last layer drawn with the shared mesh is the green one";
    EXPECT_TRUE(Near(Rgb(120, 120), 0x000000));
    EXPECT_TRUE(Near(Rgb(170, 120), 0x008000));

    // One layer alone: red at alpha 0x80 under opaque green packs to 0x80000000.
    m_pAnimation->GetFrame(0)->m_arrLayers.GetAt(1)->m_nVisible = 0;
    Draw();
    EXPECT_EQ(m_pAnimation->GetFrame(0)->m_arrLayers.GetAt(0)->m_pGeometry->PeekVFGR()->m_dwColor,
              0x80000000u);
}

TEST_F(SpriteAnimationRenderTest, HitTestsAndBounds)
{
    Build();
    CGMatrix4 identity;
    identity.SetIdentity();
    float z = -1.0f;
    // Hit tests take the meshes as they are: no frame or layer transform.
    EXPECT_TRUE(m_pAnimation->HitTest(10, 10, &z, identity));
    EXPECT_FLOAT_EQ(z, 0.5f);
    EXPECT_FALSE(m_pAnimation->HitTest(45, 10, nullptr, identity));
    CGMatrix4 moved;
    moved.SetTranslation(100, 0, 0);
    EXPECT_TRUE(m_pAnimation->HitTest(110, 10, nullptr, moved));
    // The visible layers of frame 1 only.
    m_pAnimation->m_nCurFrame = 1;
    EXPECT_FALSE(m_pAnimation->HitTest(20, 20, nullptr, identity));
    EXPECT_TRUE(m_pAnimation->HitTest(20, 5, nullptr, identity));
    m_pAnimation->m_nCurFrame = 5;
    EXPECT_FALSE(m_pAnimation->HitTest(20, 5, nullptr, identity));

    // Bounds: every layer's mesh of every frame, hidden or not.
    CGRect bounds;
    ASSERT_TRUE(m_pAnimation->GetBounds(&bounds));
    EXPECT_EQ(bounds, CGRect(0, 0, 40, 40, 0.5f));
    ASSERT_TRUE(m_pAnimation->GetTransformedBounds(&bounds, moved));
    EXPECT_EQ(bounds, CGRect(100, 0, 140, 40, 0.5f));
    CGSpriteAnimation empty;
    EXPECT_FALSE(empty.GetBounds(&bounds));
}

// Between ReleaseResources and CreateResources nothing is drawn; the meshes follow the events.
TEST_F(SpriteAnimationRenderTest, ResourcesAndFiltering)
{
    Build();
    m_pAnimation->ReleaseResources(m_renderer, EGERResKind_DefaultPool);
    EXPECT_FALSE(m_pAnimation->m_bResourcesReady);
    BeginFrame();
    EXPECT_FALSE(m_pAnimation->Render(m_renderer));
    EndFrame();
    EXPECT_EQ(Rgb(120, 120), 0u);
    m_pAnimation->CreateResources(m_renderer, EGERResKind_DefaultPool);
    EXPECT_TRUE(m_pAnimation->m_bResourcesReady);
    Draw();
    EXPECT_TRUE(Near(Rgb(120, 120), 0xFF0000));

    m_pAnimation->SetDrawFiltered(true);
    for (int i = 0; i < m_pAnimation->GetGeometryCount(); ++i)
    {
        auto* pMaterial =
            static_cast<CGERSimpleMaterial*>(m_pAnimation->GetGeometry(i)->PeekVFGR()->GetMaterial());
        EXPECT_TRUE(pMaterial->PeekExpMaterial()->m_blDrawFiltered);
    }
    m_pAnimation->RecreateGeometries(m_renderer);
    Draw();
    EXPECT_TRUE(Near(Rgb(120, 120), 0xFF0000));
}

} // namespace
