// The render material base, its factory and the simple material: pixels of textured quads through
// the simple effect, the resource events, the exported record and the property table.

#include "render/GERSimpleMaterial.h"

#include <cstdlib>

#include "ExpRecordBytes.h"
#include "MaterialTestFixture.h"
#include "render/GERParticleMaterial.h"
#include "render/GERTexture.h"

using namespace GE20;
using namespace MaterialTest;
using RenderTest::MakePicture;

namespace
{

// Red, green / blue, white.
RenderTest::Picture Quadrants2x2()
{
    return MakePicture(
        2, 2,
        [](int x, int y) -> std::uint32_t
        {
            static const std::uint32_t c[2][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFFFFu}};
            return c[y][x];
        });
}

// An exported material of a kind no render class has.
class OddExpMaterial : public CGExpMaterial
{
public:
    explicit OddExpMaterial(int nKind) : CGExpMaterial(nKind) {}
    void Clear() override {}
};

class SimpleMaterialTest : public MaterialRendererTest
{
protected:
    CGERSimpleMaterial* Make(CGSimpleExpMaterial* pExp, D3DPOOL pool = D3DPOOL_MANAGED)
    {
        auto* p = new CGERSimpleMaterial();
        EXPECT_TRUE(p->CreateFromExp(m_renderer, pExp, pool));
        pExp->Release();
        return p;
    }
    // The int parameter as the effect holds it after the material's Begin.
    int IntAfterBegin(CGERFXMaterial* p, const char* name)
    {
        EXPECT_EQ(p->Begin(), 1u);
        INT value = -1;
        EXPECT_EQ(p->GetEffect()->GetInt(name, &value), D3D_OK);
        p->End();
        return value;
    }
};

} // namespace

// colour = texel x vertex colour x forced colour, blended by the texel's alpha over what is there.
TEST_F(SimpleMaterialTest, TexturedQuadWithForcedColour)
{
    WriteTexture("quads.png", Quadrants2x2());
    CGERSimpleMaterial* p = Make(MakeSimpleExp(u"quads.png", u"", false, CGColor(0.5f, 1.0f, 1.0f, 1.0f)));
    EXPECT_EQ(p->m_vColor, CGColor(0.5f, 1.0f, 1.0f, 1.0f));
    ASSERT_NE(p->GetDiffuseTexture(), nullptr);
    EXPECT_EQ(p->GetTextureWidth(), 2u);
    EXPECT_EQ(p->GetTextureHeight(), 2u);

    BeginFrame();
    EXPECT_EQ(m_renderer->DrawMaterialQuad(CGRect(100, 100, 200, 200), p, 0xFFFFFFFF, 0, 0, 1, 1), S_OK);
    EXPECT_EQ(m_renderer->DrawMaterialQuad(CGRect(300, 100, 400, 200), p, 0xFF00FF00, 0, 0, 1, 1), S_OK);
    p->m_vColor.a = 0.5f;
    EXPECT_EQ(m_renderer->DrawMaterialQuad(CGRect(500, 100, 600, 200), p, 0xFFFFFFFF, 0, 0, 1, 1), S_OK);
    EndFrame();

    EXPECT_TRUE(Near(Rgb(125, 125), 0x800000));
    EXPECT_TRUE(Near(Rgb(175, 125), 0x00FF00));
    EXPECT_TRUE(Near(Rgb(125, 175), 0x0000FF));
    EXPECT_TRUE(Near(Rgb(175, 175), 0x80FFFF));
    EXPECT_EQ(Rgb(99, 150), 0u);
    // A green vertex colour keeps only the green of each texel.
    EXPECT_TRUE(Near(Rgb(325, 125), 0x000000));
    EXPECT_TRUE(Near(Rgb(375, 175), 0x00FF00));
    // Half alpha over black.
    EXPECT_TRUE(Near(Rgb(575, 175), 0x408080));
    p->Release();
}

// Without a texture (an empty name, or a file that does not load) the texels read white. An empty
// name is loaded as any other: its failure is logged.
TEST_F(SimpleMaterialTest, MissingTextureReadsWhite)
{
    CGERSimpleMaterial* none = Make(MakeSimpleExp(u"", u"", true, CGColor(0, 1, 0, 1)));
    CGERSimpleMaterial* missing = Make(MakeSimpleExp(u"missing.png", u"", true, CGColor(0, 0, 1, 1)));
    EXPECT_TRUE(
        Logged("CGERenderer::CreateTexture() error: Can't create texture: \"\", D3DFMT_A8R8G8B8, E_FAIL"));
    EXPECT_EQ(none->GetDiffuseTexture(), nullptr);
    EXPECT_EQ(missing->GetDiffuseTexture(), nullptr);
    EXPECT_EQ(missing->GetTextureWidth(), 0u);
    BeginFrame();
    m_renderer->DrawMaterialQuad(CGRect(100, 100, 200, 200), none, 0xFFFFFFFF, 0, 0, 1, 1);
    m_renderer->DrawMaterialQuad(CGRect(300, 100, 400, 200), missing, 0xFFFF8080, 0, 0, 1, 1);
    EndFrame();
    EXPECT_TRUE(Near(Rgb(150, 150), 0x00FF00));
    EXPECT_TRUE(Near(Rgb(350, 150), 0x000080));
    none->Release();
    missing->Release();
}

// The filter follows the exported flag at every Begin: point (1) or linear (2).
TEST_F(SimpleMaterialTest, FilterFromTheExportedFlag)
{
    WriteTexture("quads.png", Quadrants2x2());
    CGERSimpleMaterial* p = Make(MakeSimpleExp(u"quads.png", u"", false));
    EXPECT_EQ(IntAfterBegin(p, "g_dwTexFilter"), 1);

    BeginFrame();
    m_renderer->DrawMaterialQuad(CGRect(100, 100, 200, 200), p, 0xFFFFFFFF, 0, 0, 1, 1);
    p->SetDrawFiltered(true);
    EXPECT_TRUE(p->PeekExpMaterial()->m_blDrawFiltered);
    m_renderer->DrawMaterialQuad(CGRect(300, 100, 400, 200), p, 0xFFFFFFFF, 0, 0, 1, 1);
    EndFrame();
    EXPECT_EQ(IntAfterBegin(p, "g_dwTexFilter"), 2);

    // 40 % across the top row: the red texel alone when point-sampled, red mixed with green when linear.
    EXPECT_TRUE(Near(Rgb(140, 110), 0xFF0000));
    const std::uint32_t linear = Rgb(340, 110);
    EXPECT_GT((linear >> 8) & 0xFF, 0x20u);
    EXPECT_GT((linear >> 16) & 0xFF, 0x80u);
    p->Release();
}

// The effect is a default-pool resource; the texture follows the material's pool.
TEST_F(SimpleMaterialTest, ResourceEventsFollowThePool)
{
    WriteTexture("quads.png", Quadrants2x2());
    CGERSimpleMaterial* managed = Make(MakeSimpleExp(u"quads.png"));
    EXPECT_EQ(managed->GetPool(), D3DPOOL_MANAGED);
    ASSERT_NE(managed->GetEffect(), nullptr);
    CGERTexture* texture = managed->GetDiffuseTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(managed->Begin(), 1u);
    managed->End();

    managed->OnReleaseResources(EGERResKind_DefaultPool);
    EXPECT_EQ(managed->GetEffect(), nullptr);
    EXPECT_EQ(managed->GetDiffuseTexture(), texture); // managed textures survive a reset
    EXPECT_EQ(managed->Begin(), 0u);
    managed->End();
    EXPECT_TRUE(managed->OnCreateResources(EGERResKind_DefaultPool));
    EXPECT_NE(managed->GetEffect(), nullptr);
    EXPECT_EQ(managed->Begin(), 1u);
    managed->End();

    managed->OnReleaseResources(EGERResKind_Managed);
    EXPECT_EQ(managed->GetDiffuseTexture(), nullptr);
    EXPECT_NE(managed->GetEffect(), nullptr);
    managed->OnCreateResources(EGERResKind_Managed);
    EXPECT_NE(managed->GetDiffuseTexture(), nullptr);

    // A default-pool material loads and drops its texture with kind 17 only.
    CGERSimpleMaterial* dflt = Make(MakeSimpleExp(u"quads.png"), D3DPOOL_DEFAULT);
    ASSERT_NE(dflt->GetDiffuseTexture(), nullptr);
    dflt->OnReleaseResources(EGERResKind_Managed);
    EXPECT_NE(dflt->GetDiffuseTexture(), nullptr);
    dflt->OnReleaseResources(EGERResKind_DefaultPool);
    EXPECT_EQ(dflt->GetDiffuseTexture(), nullptr);
    dflt->OnCreateResources(EGERResKind_DefaultPool);
    EXPECT_NE(dflt->GetDiffuseTexture(), nullptr);

    managed->Release();
    dflt->Release();
}

// Begin answers 0 without an effect, a renderer or an exported material; a material whose effect
// file is missing draws nothing.
TEST_F(SimpleMaterialTest, NothingToDrawAnswersNoPass)
{
    CGERSimpleMaterial bare;
    EXPECT_EQ(bare.Begin(), 0u);
    EXPECT_FALSE(bare.CreateFromExp(m_renderer, nullptr, D3DPOOL_MANAGED));
    CGSimpleExpMaterial* pExp = MakeSimpleExp(u"");
    EXPECT_FALSE(bare.CreateFromExp(nullptr, pExp, D3DPOOL_MANAGED));
    pExp->Release();
    EXPECT_EQ(bare.GetRenderer(), nullptr);
    EXPECT_FALSE(bare.SelectValidTechnique());

    std::filesystem::remove(m_dir / "GERSimpleMaterial.fxo");
    CGERSimpleMaterial* p = Make(MakeSimpleExp(u"", u"", true, CGColor(1, 0, 0, 1)));
    EXPECT_EQ(p->GetEffect(), nullptr);
    EXPECT_FALSE(p->OnCreateResources(EGERResKind_DefaultPool));
    BeginFrame();
    EXPECT_EQ(m_renderer->DrawMaterialQuad(CGRect(100, 100, 200, 200), p, 0xFFFFFFFF, 0, 0, 1, 1), E_FAIL);
    EndFrame();
    EXPECT_EQ(Rgb(150, 150), 0u);
    p->Release();
}

// The forced colour changed through the property table is what WriteExp stores.
TEST_F(SimpleMaterialTest, WriteExpStoresTheForcedColour)
{
    CGERSimpleMaterial* p = Make(MakeSimpleExp(u"a.png", u"b.png", false));
    CEditParamValue value;
    value.SetColor(CGColor(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_TRUE(p->SetParam(u"m_vColor", value));
    p->m_vColor.a = 0.5f; // written too, as the mesh's SetAlpha leaves it

    const std::u16string path = Utf8ToUtf16((m_dir / "mat.bin").string());
    {
        CGFile file;
        ASSERT_TRUE(file.Create(path.c_str()));
        EXPECT_TRUE(p->WriteExp(file));
        file.Close();
    }
    ExpRecordTest::Bytes expected;
    expected.Int(1).Int(3).Str(u"a.png").Str(u"b.png").Byte(0).Color(0.25f, 0.5f, 0.75f, 0.5f);
    EXPECT_EQ(m_dir.Read("mat.bin"), expected.s);

    CGFile closed;
    EXPECT_FALSE(p->WriteExp(closed));
    CGERSimpleMaterial bare;
    CGFile file;
    ASSERT_TRUE(file.Create(Utf8ToUtf16((m_dir / "none.bin").string()).c_str()));
    EXPECT_FALSE(bare.WriteExp(file));
    p->Release();

    // A render material read from the record.
    CGFile in;
    ASSERT_TRUE(in.Open(path.c_str(), GENERIC_READ));
    CGERMaterial* read = GERender_ReadMaterial(in, m_renderer);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetClassID(), EGEM_GERSimpleMaterial);
    EXPECT_EQ(read->m_vColor, CGColor(0.25f, 0.5f, 0.75f, 0.5f));
    read->Release();
    CGFile closedIn;
    EXPECT_EQ(GERender_ReadMaterial(closedIn, m_renderer), nullptr);
}

// A clone shares the exported material: a texture set through the clone is the first one's too.
TEST_F(SimpleMaterialTest, CloneSharesTheExportedMaterial)
{
    WriteTexture("one.png", Quadrants2x2());
    WriteTexture("two.png", MakePicture(4, 2, [](int, int) { return 0xFF00FF00u; }));
    CGERSimpleMaterial* p = Make(MakeSimpleExp(u"one.png"));
    CGERMaterial* clone = p->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetClassID(), EGEM_GERSimpleMaterial);
    EXPECT_EQ(clone->GetRenderer(), m_renderer);
    EXPECT_EQ(clone->GetPool(), D3DPOOL_MANAGED);
    CGExpMaterial* shared = clone->GetExpMaterial();
    EXPECT_EQ(shared, p->PeekExpMaterial());
    shared->Release();

    CEditParamValue value;
    value.SetString(u"two.png");
    EXPECT_TRUE(clone->SetParam(u"m_pTexDiffuse", value));
    EXPECT_EQ(clone->GetTextureWidth(), 4u);
    EXPECT_EQ(std::u16string(p->PeekExpMaterial()->m_strTexDiffuse.GetText()), u"two.png");
    clone->Release();
    p->Release();
}

TEST_F(SimpleMaterialTest, PropertyTable)
{
    WriteTexture("quads.png", Quadrants2x2());
    CGERSimpleMaterial* p = Make(MakeSimpleExp(u"quads.png", u"", true, CGColor(1, 0.5f, 1, 1)));
    EXPECT_EQ(p->GetCLSID(), 0x500);
    EXPECT_EQ(p->GetObjectPtr(), p);
    ExpectParamTable(*p, {
                             {u"Material properties", EGParamType_GroupBegin, u"Material properties"},
                             {u"m_nClassID", EGParamType_String, u"Class ID"},
                             {u"m_pTexDiffuse", EGParamType_FileName, u"Diffuse map"},
                             {u"m_pTexDiffuse_mask", EGParamType_FileName, u"Diffuse alpha"},
                             {u"m_vColor", EGParamType_Color, u"Forced color"},
                             {u"m_pMaterial->m_blDrawFiltered", EGParamType_Bool, u"Filter texture"},
                             {u"__Material properties", EGParamType_GroupEnd, u"__Material properties"},
                         });

    CEditParamValue value;
    EXPECT_TRUE(p->GetParam(u"m_nClassID", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"EGEM_GERSimpleMaterial");
    EXPECT_FALSE(p->SetParam(u"m_nClassID", value));
    EXPECT_TRUE(p->GetParam(u"m_pTexDiffuse", value));
    EXPECT_EQ(value.m_nType, EGParamType_FileName);
    EXPECT_EQ(std::u16string(value.GetString()), u"quads.png");
    const std::u16string filter(value.m_strFilter.GetText(), value.m_strFilter.GetLength());
    // 156 bytes: the four texts, each closed by a NUL, and the closing NUL of the list.
    EXPECT_EQ(filter, std::u16string(u"Image file *.jpg,*.bmp,*.png,*.tga\0*.jpg;*.bmp;*.png;*.tga\0"
                                     u"All files *.*\0*.*\0",
                                     78));
    EXPECT_EQ(sizeof CGERFXMaterial::s_szImageFilter, 156u);
    EXPECT_TRUE(p->GetParam(u"m_vColor", value));
    EXPECT_EQ(value.m_Color, CGColor(1, 0.5f, 1, 1));
    EXPECT_TRUE(p->GetParam(u"m_pMaterial->m_blDrawFiltered", value));
    EXPECT_EQ(value.m_nType, EGParamType_Bool);
    EXPECT_TRUE(value.m_blValue);
    EXPECT_FALSE(p->GetParam(u"m_unknown", value));

    // Setters take only their own type codes.
    value.SetInt(1);
    EXPECT_FALSE(p->SetParam(u"m_vColor", value));
    EXPECT_FALSE(p->SetParam(u"m_pTexDiffuse", value));
    EXPECT_FALSE(p->SetParam(u"m_pMaterial->m_blDrawFiltered", value));
    value.SetBool(false);
    EXPECT_TRUE(p->SetParam(u"m_pMaterial->m_blDrawFiltered", value));
    EXPECT_FALSE(p->PeekExpMaterial()->m_blDrawFiltered);
    value.SetColor(CGColor(0, 0, 1, 1));
    EXPECT_TRUE(p->SetParam(u"m_vColor", value));
    EXPECT_EQ(p->m_vColor, CGColor(0, 0, 1, 1));
    EXPECT_EQ(p->PeekExpMaterial()->m_vColor, CGColor(0, 0, 1, 1));
    // A new file name releases the texture and loads the new one at once.
    value.SetFileName(u"missing.png", nullptr, 0);
    EXPECT_TRUE(p->SetParam(u"m_pTexDiffuse", value));
    EXPECT_EQ(p->GetDiffuseTexture(), nullptr);
    value.SetFileName(u"quads.png", nullptr, 0);
    EXPECT_TRUE(p->SetParam(u"m_pTexDiffuse", value));
    EXPECT_NE(p->GetDiffuseTexture(), nullptr);
    p->Release();

    // Without an exported material: gets answer true with the value left alone; the flag cannot be set;
    // a file entry makes a default exported material.
    CGERSimpleMaterial bare;
    CEditParamValue empty;
    EXPECT_TRUE(bare.GetParam(u"m_pTexDiffuse", empty));
    EXPECT_EQ(empty.m_nType, EGParamType_None);
    EXPECT_TRUE(bare.GetParam(u"m_pMaterial->m_blDrawFiltered", empty));
    EXPECT_EQ(empty.m_nType, EGParamType_None);
    value.SetBool(true);
    EXPECT_FALSE(bare.SetParam(u"m_pMaterial->m_blDrawFiltered", value));
    value.SetString(u"x.png");
    EXPECT_TRUE(bare.SetParam(u"m_pTexDiffuse_mask", value));
    ASSERT_NE(bare.PeekExpMaterial(), nullptr);
    EXPECT_EQ(std::u16string(bare.PeekExpMaterial()->m_strTexDiffuse_mask.GetText()), u"x.png");
    EXPECT_TRUE(bare.PeekExpMaterial()->m_blDrawFiltered);
}

// The factory makes the render class of each kind it knows, in the managed pool.
TEST_F(SimpleMaterialTest, FactoryAndClassNames)
{
    CGExpMaterial* simple = GEExp_CreateMaterial(EGExpMaterialKind_Simple);
    CGExpMaterial* particle = GEExp_CreateMaterial(EGExpMaterialKind_Particle);
    CGERMaterial* a = GERender_CreateMaterial(m_renderer, simple);
    CGERMaterial* b = GERender_CreateMaterial(m_renderer, particle);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetClassID(), EGEM_GERSimpleMaterial);
    EXPECT_EQ(a->GetCLSID(), 0x500);
    EXPECT_EQ(a->GetPool(), D3DPOOL_MANAGED);
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(b->GetClassID(), EGEM_GERParticleMaterial);
    EXPECT_EQ(b->GetCLSID(), 0x501);
    EXPECT_EQ(simple->GetRefCount(), 2); // the render material holds the exported one
    EXPECT_EQ(GERender_CreateMaterial(nullptr, simple), nullptr);
    EXPECT_EQ(GERender_CreateMaterial(m_renderer, nullptr), nullptr);
    a->Release();
    b->Release();
    EXPECT_EQ(simple->GetRefCount(), 1);
    simple->Release();
    particle->Release();

    OddExpMaterial zero(0);
    OddExpMaterial six(6);
    EXPECT_EQ(GERender_CreateMaterial(m_renderer, &zero), nullptr);
    EXPECT_EQ(GERender_CreateMaterial(m_renderer, &six), nullptr);

    const char16_t* names[] = {u"EGEM_GERMaterial",         u"EGEM_GERFontMaterial",
                               u"EGEM_GERFXMaterial",       u"EGEM_GERSimpleMaterial",
                               u"EGEM_GERParticleMaterial", u"EGEM_GERMaskMaterial",
                               u"EGEM_GERElectricMaterial", u"EGEM_GERSpotLightMaterial"};
    for (int id = 0; id < 8; ++id)
        EXPECT_EQ(std::u16string(GERender_GetMaterialClassName(id)), names[id]) << id;
    EXPECT_EQ(GERender_GetMaterialClassName(8), nullptr);
    EXPECT_EQ(GERender_GetMaterialClassName(-1), nullptr);
}
