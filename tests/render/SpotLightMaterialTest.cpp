// The spot-light material: the radius as a share of the client size, both colours times the forced
// colour, the mouse position read at every Begin, the lit circle it draws around the mouse, and the
// property table. The factory makes every kind of render material.

#include "render/GERSpotLightMaterial.h"

#include <limits>

#include "MaterialTestFixture.h"
#include "core/GFile.h"
#include "render/GERElectricMaterial.h"
#include "render/GERMaskMaterial.h"

using namespace GE20;
using namespace MaterialTest;
using RenderTest::MakePicture;

namespace
{

class SpotLightMaterialTest : public MaterialRendererTest
{
protected:
    CGERSpotLightMaterial* Make(CGSpotLightExpMaterial* pExp = nullptr)
    {
        auto* p = new CGERSpotLightMaterial();
        EXPECT_TRUE(p->CreateFromExp(m_renderer, pExp, D3DPOOL_MANAGED));
        if (pExp)
            pExp->Release();
        return p;
    }
    D3DXVECTOR4 VectorAfterBegin(CGERSpotLightMaterial* p, const char* name)
    {
        EXPECT_EQ(p->Begin(), 1u);
        p->End();
        D3DXVECTOR4 v{-1, -1, -1, -1};
        EXPECT_EQ(p->GetEffect()->GetVector(name, &v), D3D_OK);
        return v;
    }
    // A white game space, then the plane over all of it with the world's transforms applied.
    void DrawOverWhite(CGERSpotLightMaterial* p)
    {
        BeginFrame();
        m_renderer->DrawFullScreenColor(0xFFFFFFFF);
        CGMatrix4 identity;
        identity.SetIdentity();
        m_renderer->SetWorldMatrix(identity);
        m_renderer->ApplyTransforms();
        EXPECT_EQ(m_renderer->DrawMaterialQuad(CGRect(0, 0, 800, 600), p, 0xFFFFFFFF, 0, 0, 1, 1), S_OK);
        EndFrame();
    }
};

TEST_F(SpotLightMaterialTest, ParametersAtBegin)
{
    CGERSpotLightMaterial* p = Make();
    ASSERT_NE(p->PeekExpMaterial(), nullptr);
    EXPECT_EQ(p->m_vColor, CGColor(1, 1, 1, 1));
    const D3DXVECTOR4 radius = VectorAfterBegin(p, "g_vRadiusParams");
    EXPECT_FLOAT_EQ(radius.x, 0.08f);
    EXPECT_FLOAT_EQ(radius.y, 0.10666667f);
    EXPECT_EQ(radius.z, 0.0f);
    EXPECT_EQ(radius.w, 0.0f);
    // A client area of no pixels is divided by as it stands.
    const SIZE client = m_test->ClientSize();
    m_test->ClientSize() = SIZE{0, 0};
    EXPECT_EQ(VectorAfterBegin(p, "g_vRadiusParams").x, std::numeric_limits<float>::infinity());
    m_test->ClientSize() = client;

    m_renderer->OnMouseMove(200, 450);
    const D3DXVECTOR4 mouse = VectorAfterBegin(p, "g_vMouseCoordsXY_NDC");
    EXPECT_FLOAT_EQ(mouse.x, 0.25f);
    EXPECT_FLOAT_EQ(mouse.y, 0.75f);
    EXPECT_EQ(mouse.w, 1.0f);

    // The dark colour set through the table is also the forced colour: drawn as c x c.
    CEditParamValue v;
    v.SetColor(CGColor(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(p->SetParam(u"m_vColorDark", v));
    const D3DXVECTOR4 dark = VectorAfterBegin(p, "g_vColorDark");
    EXPECT_FLOAT_EQ(dark.x, 0.25f);
    EXPECT_FLOAT_EQ(dark.z, 0.25f);
    EXPECT_FLOAT_EQ(dark.w, 1.0f);
    const D3DXVECTOR4 light = VectorAfterBegin(p, "g_vColorLight");
    EXPECT_FLOAT_EQ(light.x, 0.5f);
    EXPECT_FLOAT_EQ(light.w, 0.0f);
    p->Release();
}

// Dark everywhere but for a round hole around the mouse, which follows it.
TEST_F(SpotLightMaterialTest, TheLitCircleFollowsTheMouse)
{
    CGERSpotLightMaterial* p = Make();
    m_renderer->OnMouseMove(400, 300);
    DrawOverWhite(p);
    EXPECT_EQ(Rgb(400, 300), 0xFFFFFFu);
    EXPECT_EQ(Rgb(440, 300), 0xFFFFFFu);
    EXPECT_EQ(Rgb(400, 340), 0xFFFFFFu);
    EXPECT_EQ(Rgb(480, 300), 0u);
    EXPECT_EQ(Rgb(10, 10), 0u);
    const int rim = static_cast<int>(Rgb(457, 300) & 0xFF);
    EXPECT_GT(rim, 0x10) << "a soft rim";
    EXPECT_LT(rim, 0xF0);

    m_renderer->OnMouseMove(100, 100);
    DrawOverWhite(p);
    EXPECT_EQ(Rgb(100, 100), 0xFFFFFFu);
    EXPECT_EQ(Rgb(400, 300), 0u);

    // A larger radius through the table.
    CEditParamValue v;
    v.SetFloat(200.0f);
    EXPECT_TRUE(p->SetParam(u"m_fRadius", v));
    DrawOverWhite(p);
    EXPECT_EQ(Rgb(250, 100), 0xFFFFFFu);
    p->Release();
}

TEST_F(SpotLightMaterialTest, PropertyTableAndResources)
{
    CGERSpotLightMaterial* p = Make();
    ExpectParamTable(*p, {
                             {u"Material properties", EGParamType_GroupBegin, u"Material properties"},
                             {u"m_nClassID", EGParamType_String, u"Class ID"},
                             {u"m_vColorDark", EGParamType_Color, u"Plane-Color "},
                             {u"m_vColorLight", EGParamType_Color, u"Light-Color"},
                             {u"m_fRadius", EGParamType_Float, u"Radius"},
                             {u"__Material properties", EGParamType_GroupEnd, u"__Material properties"},
                         });
    EXPECT_EQ(p->GetCLSID(), 0x504);
    CEditParamValue v;
    EXPECT_TRUE(p->GetParam(u"m_vColorLight", v));
    EXPECT_EQ(v.m_Color, CGColor(1, 1, 1, 0));
    v.SetColor(CGColor(1, 0.5f, 0, 0.25f));
    EXPECT_TRUE(p->SetParam(u"m_vColorLight", v));
    EXPECT_EQ(p->PeekExpMaterial()->m_vColorLight, CGColor(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(p->m_vColor, CGColor(1, 1, 1, 1));
    EXPECT_TRUE(p->GetParam(u"m_fRadius", v));
    EXPECT_FLOAT_EQ(v.m_fValue, 64.0f);
    v.SetColor(CGColor(1, 1, 1, 1));
    EXPECT_FALSE(p->SetParam(u"m_fRadius", v));
    EXPECT_TRUE(p->GetParam(u"m_nClassID", v));
    EXPECT_EQ(std::u16string(v.GetString()), u"EGEM_GERSpotLightMaterial");

    p->OnReleaseResources(EGERResKind_DefaultPool);
    EXPECT_EQ(p->Begin(), 0u);
    EXPECT_TRUE(p->OnCreateResources(EGERResKind_Managed));
    EXPECT_EQ(p->Begin(), 1u);
    p->End();
    p->Release();

    CGERSpotLightMaterial bare;
    EXPECT_FALSE(bare.GetParam(u"m_fRadius", v));
    EXPECT_EQ(bare.Begin(), 0u);
}

// The factory makes the render class of every exported kind in the managed pool; a record written by
// a material reads back into the same kind with the same values.
TEST_F(SpotLightMaterialTest, FactoryAndRecords)
{
    const struct
    {
        int kind;
        int classID;
    } kinds[] = {{EGExpMaterialKind_Mask, EGEM_GERMaskMaterial},
                 {EGExpMaterialKind_Electric, EGEM_GERElectricMaterial},
                 {EGExpMaterialKind_SpotLight, EGEM_GERSpotLightMaterial}};
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        CGExpMaterial* pExp = GEExp_CreateMaterial(k.kind);
        CGERMaterial* p = GERender_CreateMaterial(m_renderer, pExp);
        pExp->Release();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetClassID(), k.classID);
        EXPECT_EQ(p->GetPool(), D3DPOOL_MANAGED);
        p->m_vColor = CGColor(0.5f, 0.25f, 1.0f, 1.0f);
        CGERMaterial* pClone = p->Clone();
        ASSERT_NE(pClone, nullptr);
        CGExpMaterial* pShared = pClone->GetExpMaterial();
        CGExpMaterial* pOwn = p->GetExpMaterial();
        EXPECT_EQ(pShared, pOwn);
        pShared->Release();
        pOwn->Release();
        pClone->Release();

        CGFile out;
        ASSERT_TRUE(out.Create(Utf8ToUtf16((m_dir / "material.bin").string()).c_str()));
        EXPECT_TRUE(p->WriteExp(out));
        out.Close();
        CGFile in;
        ASSERT_TRUE(in.Open(Utf8ToUtf16((m_dir / "material.bin").string()).c_str(), GENERIC_READ));
        CGERMaterial* pBack = GERender_ReadMaterial(in, m_renderer);
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(pBack->GetClassID(), k.classID);
        // The mask and electric kinds keep the forced colour in their record; the spot light forces white.
        EXPECT_EQ(pBack->m_vColor, k.kind == EGExpMaterialKind_SpotLight ? CGColor(1, 1, 1, 1)
                                                                         : CGColor(0.5f, 0.25f, 1.0f, 1.0f));
        pBack->Release();
        p->Release();
    }
    CGFile closed;
    CGERSpotLightMaterial* p = Make();
    EXPECT_FALSE(p->WriteExp(closed));
    p->Release();
}

// A picture for a person: a checkerboard scene in the dark with a torch at the mouse.
TEST_F(SpotLightMaterialTest, Screenshot)
{
    WriteTexture(
        "scene.png",
        MakePicture(64, 64, [](int x, int y) { return ((x / 8 + y / 8) % 2) ? 0xFFE0C060u : 0xFF4080C0u; }));
    CGSimpleExpMaterial* pSceneExp = MakeSimpleExp(u"scene.png");
    CGERMaterial* pScene = GERender_CreateMaterial(m_renderer, pSceneExp);
    pSceneExp->Release();
    auto* pLightExp = new CGSpotLightExpMaterial();
    pLightExp->m_fRadius = 90.0f;
    CGERSpotLightMaterial* p = Make(pLightExp);
    m_renderer->OnMouseMove(300, 250);
    BeginFrame();
    CGMatrix4 identity;
    identity.SetIdentity();
    m_renderer->SetWorldMatrix(identity);
    m_renderer->ApplyTransforms();
    m_renderer->DrawMaterialQuad(CGRect(0, 0, 800, 600), pScene, 0xFFFFFFFF, 0, 0, 1, 1);
    m_renderer->DrawMaterialQuad(CGRect(0, 0, 800, 600), p, 0xFFFFFFFF, 0, 0, 1, 1);
    EndFrame();
    EXPECT_NE(Rgb(300, 250), 0u);
    EXPECT_EQ(Rgb(600, 450), 0u);
    WriteScreenshot("spotlight_material");
    p->Release();
    pScene->Release();
}

} // namespace
