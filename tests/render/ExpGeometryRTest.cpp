// Render geometry: buffer choices, drawing through the material, picking, bounds, overlap, the property
// table, writing back, and a lost device.

#include "render/ExpGeometryR.h"

#include <cstdlib>
#include <cstring>

#include "MaterialTestFixture.h"
#include "core/GFile.h"
#include "platform/WinFile.h"
#include "render/GERSimpleMaterial.h"
#include "render/GERStaticVB.h"

using namespace GE20;
using namespace MaterialTest;
using RenderTest::MakePicture;

namespace
{

SGExpFace Triangle(float x0, float y0, float x1, float y1, float x2, float y2, float z,
                   D3DCOLOR color = 0xFFFFFFFF)
{
    SGExpFace f;
    f.v[0].Set(x0, y0, z, color, 0, 0);
    f.v[1].Set(x1, y1, z, color, 1, 0);
    f.v[2].Set(x2, y2, z, color, 0, 1);
    return f;
}

// n faces, one per cell of a 50-column grid of 16 x 15 pixel cells, each the cell's top-left half.
TVFG* GridMesh(int n, CGExpMaterial* pMaterial)
{
    TVFG* pVFG = new TVFG();
    for (int i = 0; i < n; ++i)
    {
        const float x = static_cast<float>(i % 50) * 16.0f;
        const float y = static_cast<float>(i / 50) * 15.0f;
        pVFG->AppendFace(Triangle(x, y, x + 16.0f, y, x, y + 15.0f, 0.0f));
    }
    pVFG->SetMaterial(pMaterial);
    return pVFG;
}

// An exported geometry holding the mesh (the caller's reference on the mesh is kept).
CGExpSimpleGeometry* Exported(TVFG* pVFG, const char16_t* id = u"mesh")
{
    auto* p = new CGExpSimpleGeometry();
    p->SetID(id);
    p->SetVFG(pVFG);
    return p;
}

// A render geometry made from a mesh of the faces (no material, no renderer: geometry only).
CGExpSimpleGeometryR* Shape(std::initializer_list<SGExpFace> faces)
{
    TVFG* pVFG = new TVFG();
    for (const SGExpFace& f : faces)
        pVFG->AppendFace(f);
    TVFGR* pVFGR = new TVFGR();
    pVFGR->Create(pVFG, nullptr, false);
    pVFG->Release();
    auto* p = new CGExpSimpleGeometryR();
    p->SetVFGR(pVFGR);
    pVFGR->Release();
    return p;
}

CGMatrix4 Translation(float x, float y, float z)
{
    CGMatrix4 m;
    m.SetTranslation(x, y, z);
    return m;
}

// Counts the passes begun, to show that each streamed chunk runs the material's passes.
class CountingMaterial : public CGERSimpleMaterial
{
public:
    int begins = 0;
    UINT Begin() override
    {
        ++begins;
        return CGERSimpleMaterial::Begin();
    }
};

class ExpGeometryRTest : public MaterialRendererTest
{
protected:
    // The render geometry of an n-face grid with a plain white simple material.
    CGExpSimpleGeometryR* MakeGrid(int n)
    {
        CGSimpleExpMaterial* pExp = MakeSimpleExp(u"");
        TVFG* pVFG = GridMesh(n, pExp);
        pExp->Release();
        CGExpSimpleGeometry* pGeometry = Exported(pVFG);
        pVFG->Release();
        CGExpSimpleGeometryR* p = GEExp_CreateRenderGeometry(pGeometry, m_renderer, true);
        pGeometry->Release();
        return p;
    }
};

} // namespace

// 63 faces are streamed, 64 get a static buffer of their own, 2000 without a static buffer are
// streamed in chunks of 1820 and 180 with the material's passes once per chunk.
TEST_F(ExpGeometryRTest, BufferChoices)
{
    const struct
    {
        int faces;
        bool refuseStatic;
        bool built;
        UINT staticBytes;
        std::vector<UINT> draws;
    } cases[] = {
        {63, false, false, 0, {63}},
        {64, false, true, 4608, {64}},
        {2000, true, false, 0, {1820, 180}},
        {2000, false, true, 144000, {2000}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.faces);
        m_device->refuseStaticBuffers = c.refuseStatic;
        CGExpSimpleGeometryR* p = MakeGrid(c.faces);
        ASSERT_NE(p, nullptr);
        TVFGR* pVFGR = p->PeekVFGR();
        ASSERT_NE(pVFGR, nullptr);
        EXPECT_EQ(pVFGR->GetPool(), D3DPOOL_DEFAULT);
        CGERStaticVB* vb = pVFGR->GetStaticVB();
        EXPECT_EQ(vb != nullptr, c.built);
        EXPECT_EQ(vb ? vb->GetCapacity() : 0u, c.staticBytes);
        EXPECT_EQ(vb ? vb->GetPool() : D3DPOOL_DEFAULT, D3DPOOL_DEFAULT);
        EXPECT_EQ(pVFGR->GetStaticFaceCount(), c.built ? c.faces : 0);
        EXPECT_EQ(pVFGR->BuildBuffers(m_renderer, false), c.built);

        auto* counting = new CountingMaterial();
        CGSimpleExpMaterial* pExp = MakeSimpleExp(u"", u"", true, CGColor(1, 1, 1, 1));
        ASSERT_TRUE(counting->CreateFromExp(m_renderer, pExp, D3DPOOL_MANAGED));
        pExp->Release();
        pVFGR->SetMaterial(counting);
        EXPECT_EQ(pVFGR->GetVFG()->GetMaterial(), counting->PeekExpMaterial());

        BeginFrame();
        m_device->draws.clear();
        EXPECT_TRUE(p->Draw(m_renderer));
        EndFrame();
        EXPECT_EQ(m_device->draws, c.draws);
        EXPECT_EQ(counting->begins, static_cast<int>(c.draws.size()));
        // The first and the last face are on screen.
        const int last = c.faces - 1;
        EXPECT_TRUE(Near(Rgb(3, 3), 0xFFFFFF));
        EXPECT_TRUE(Near(Rgb((last % 50) * 16 + 3, (last / 50) * 15 + 3), 0xFFFFFF));
        EXPECT_EQ(Rgb((last % 50) * 16 + 14, (last / 50) * 15 + 13), 0u);
        counting->Release();
        p->Release();
    }
}

// A textured mesh through the simple material, placed by its world matrix, tinted by SetColor and
// SetAlpha (the colour's alpha byte is not used).
TEST_F(ExpGeometryRTest, TexturedMeshWithForcedColour)
{
    WriteTexture(
        "quads.png",
        MakePicture(
            2, 2,
            [](int x, int y) -> std::uint32_t
            {
                static const std::uint32_t c[2][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFFFFu}};
                return c[y][x];
            }));
    CGSimpleExpMaterial* pExp = MakeSimpleExp(u"quads.png", u"", false);
    TVFG* pVFG = new TVFG();
    AppendQuad(*pVFG, 0, 0, 100, 100, 0, 0xFFFFFFFF);
    pVFG->SetMaterial(pExp);
    pExp->Release();
    CGExpSimpleGeometry* pGeometry = Exported(pVFG);
    pGeometry->m_mtrxWorld = Translation(300, 100, 0);
    pVFG->Release();
    CGExpSimpleGeometryR* p = GEExp_CreateRenderGeometry(pGeometry, m_renderer, true);
    pGeometry->Release();
    ASSERT_NE(p, nullptr);
    CGERMaterial* pMaterial = p->PeekVFGR()->GetMaterial();
    ASSERT_NE(pMaterial, nullptr);
    EXPECT_EQ(pMaterial->GetClassID(), EGEM_GERSimpleMaterial);

    p->SetColor(0x80FF00FFu);
    EXPECT_EQ(p->PeekVFGR()->m_dwColor, 0x80FF00FFu);
    EXPECT_EQ(pMaterial->m_vColor, CGColor(1, 0, 1, 1));
    BeginFrame();
    EXPECT_TRUE(p->Draw(m_renderer));
    p->SetAlpha(0.5f);
    EXPECT_EQ(pMaterial->m_vColor, CGColor(1, 0, 1, 0.5f));
    EXPECT_EQ(p->PeekVFGR()->m_fAlpha, 0.5f);
    p->m_mtrxWorld = Translation(500, 100, 0);
    EXPECT_TRUE(p->Draw(m_renderer));
    EndFrame();
    // The world matrix stack is as it was.
    CGMatrix4 identity;
    identity.SetIdentity();
    EXPECT_EQ(m_renderer->GetWorldMatrix(), identity);

    EXPECT_TRUE(Near(Rgb(325, 125), 0xFF0000));
    EXPECT_TRUE(Near(Rgb(375, 125), 0x000000));
    EXPECT_TRUE(Near(Rgb(325, 175), 0x0000FF));
    EXPECT_TRUE(Near(Rgb(375, 175), 0xFF00FF));
    EXPECT_EQ(Rgb(299, 150), 0u);
    EXPECT_TRUE(Near(Rgb(575, 175), 0x800080));
    p->Release();
}

// A mesh whose material has no effect draws nothing and still answers true; without a renderer or a
// mesh, Draw answers false.
TEST_F(ExpGeometryRTest, DrawWithoutEffectOrMesh)
{
    std::filesystem::remove(m_dir / "GERSimpleMaterial.fxo");
    CGExpSimpleGeometryR* p = MakeGrid(2);
    ASSERT_NE(p, nullptr);
    BeginFrame();
    m_device->draws.clear();
    EXPECT_TRUE(p->Draw(m_renderer));
    EndFrame();
    EXPECT_TRUE(m_device->draws.empty());
    EXPECT_EQ(Rgb(3, 3), 0u);
    EXPECT_FALSE(p->Draw(nullptr));
    p->Release();

    CGExpSimpleGeometry empty;
    CGExpSimpleGeometryR* noMesh = GEExp_CreateRenderGeometry(&empty, m_renderer, true);
    ASSERT_NE(noMesh, nullptr);
    EXPECT_EQ(noMesh->PeekVFGR(), nullptr);
    EXPECT_FALSE(noMesh->Draw(m_renderer));
    noMesh->Release();

    // Made again from a geometry without a mesh, a geometry keeps the mesh it holds and takes the
    // other's ID and world matrix.
    CGExpSimpleGeometryR* kept = MakeGrid(2);
    const TVFGR* held = kept->PeekVFGR();
    ASSERT_NE(held, nullptr);
    CGExpSimpleGeometry meshless;
    meshless.SetID(u"meshless");
    meshless.m_mtrxWorld = Translation(5, 0, 0);
    EXPECT_TRUE(kept->CreateFromExp(&meshless, m_renderer, true));
    EXPECT_EQ(kept->PeekVFGR(), held);
    EXPECT_EQ(std::u16string(kept->GetID()), u"meshless");
    EXPECT_EQ(kept->m_mtrxWorld, Translation(5, 0, 0));
    kept->Release();

    // Made without a renderer, the geometry is answered but has no mesh.
    TVFG* pVFG = GridMesh(1, nullptr);
    CGExpSimpleGeometry* pGeometry = Exported(pVFG);
    pVFG->Release();
    CGExpSimpleGeometryR* noRenderer = GEExp_CreateRenderGeometry(pGeometry, nullptr, true);
    ASSERT_NE(noRenderer, nullptr);
    EXPECT_EQ(noRenderer->PeekVFGR(), nullptr);
    noRenderer->Release();
    pGeometry->Release();
    EXPECT_EQ(GEExp_CreateRenderGeometry(nullptr, m_renderer, true), nullptr);
}

TEST_F(ExpGeometryRTest, OutlineIsAWireframe)
{
    CGExpSimpleGeometryR* p = Shape({Triangle(100, 100, 200, 100, 100, 200, 0)});
    BeginFrame();
    EXPECT_TRUE(p->DrawOutline(m_renderer, 0xFF00FF00));
    EndFrame();
    int onEdge = 0;
    for (const D3DCOLOR c : Pixels(120, 99, 60, 3))
        onEdge += (c & 0xFFFFFF) == 0x00FF00 ? 1 : 0;
    EXPECT_GT(onEdge, 40);
    EXPECT_EQ(Rgb(130, 130), 0u); // the inside stays empty
    DWORD fill = 0;
    m_renderer->GetDevice()->GetRenderState(D3DRS_FILLMODE, &fill);
    EXPECT_EQ(fill, static_cast<DWORD>(D3DFILL_SOLID));
    p->Release();
}

// The renderer loses its device: the materials drop their effect, the mesh its static buffer; both
// come back after the reset and the mesh draws again.
TEST_F(ExpGeometryRTest, LostDeviceReleasesAndRecreates)
{
    CGExpSimpleGeometryR* large = MakeGrid(64);
    WriteTexture("green.png", MakePicture(2, 2, [](int, int) { return 0xFF00FF00u; }));
    CGSimpleExpMaterial* pExp = MakeSimpleExp(u"green.png");
    TVFG* pVFG = new TVFG();
    AppendQuad(*pVFG, 400, 300, 500, 400, 0, 0xFFFFFFFF);
    pVFG->SetMaterial(pExp);
    pExp->Release();
    CGExpSimpleGeometry* pGeometry = Exported(pVFG);
    pVFG->Release();
    CGExpSimpleGeometryR* small = GEExp_CreateRenderGeometry(pGeometry, m_renderer, true);
    pGeometry->Release();
    ASSERT_NE(large->PeekVFGR()->GetStaticVB(), nullptr);
    auto* smallMaterial = static_cast<CGERSimpleMaterial*>(small->PeekVFGR()->GetMaterial());
    CGERTexture* texture = smallMaterial->GetDiffuseTexture();
    ASSERT_NE(texture, nullptr);

    bool checkedWhileLost = false;
    m_forward.onFree = [&](CGERenderer* pRenderer, int nKind)
    {
        large->OnReleaseResources(pRenderer, nKind);
        small->OnReleaseResources(pRenderer, nKind);
        EXPECT_EQ(large->PeekVFGR()->GetStaticVB(), nullptr);
        EXPECT_EQ(large->PeekVFGR()->GetStaticFaceCount(), 0);
        EXPECT_EQ(static_cast<CGERFXMaterial*>(large->PeekVFGR()->GetMaterial())->GetEffect(), nullptr);
        EXPECT_EQ(smallMaterial->GetEffect(), nullptr);
        EXPECT_EQ(smallMaterial->GetDiffuseTexture(), texture); // managed: kept
        checkedWhileLost = true;
    };
    m_forward.onRecreate = [&](CGERenderer* pRenderer, int nKind)
    {
        large->OnCreateResources(pRenderer, nKind);
        small->OnCreateResources(pRenderer, nKind);
    };

    m_forward.calls.clear();
    Hooks()->SimulateDeviceLoss();
    EXPECT_EQ(m_renderer->PresentFrame(false), S_OK);
    EXPECT_TRUE(checkedWhileLost);
    EXPECT_EQ(m_forward.ResourceEvents(), (std::vector<std::string>{"Free 17", "Recreate 17"}));
    ASSERT_NE(large->PeekVFGR()->GetStaticVB(), nullptr);
    EXPECT_EQ(large->PeekVFGR()->GetStaticFaceCount(), 64);
    EXPECT_NE(smallMaterial->GetEffect(), nullptr);

    BeginFrame();
    m_device->draws.clear();
    EXPECT_TRUE(large->Draw(m_renderer));
    EXPECT_TRUE(small->Draw(m_renderer));
    EndFrame();
    EXPECT_EQ(m_device->draws, (std::vector<UINT>{64, 2}));
    EXPECT_TRUE(Near(Rgb(63 * 16 % 800 + 3, 15 + 3), 0xFFFFFF));
    EXPECT_TRUE(Near(Rgb(450, 350), 0x00FF00));
    m_forward.onFree = nullptr;
    m_forward.onRecreate = nullptr;
    large->Release();
    small->Release();
}

// Picking: the first face in array order under the point wins; edges count.
TEST(ExpGeometryRPicking, HitTestZ)
{
    CGExpSimpleGeometryR* p =
        Shape({Triangle(0, 0, 100, 0, 0, 100, 0.8f), Triangle(0, 0, 100, 0, 0, 100, 0.2f),
               Triangle(200, 0, 300, 0, 200, 100, 0.5f)});
    float z = -1.0f;
    EXPECT_TRUE(p->HitTestZ(10, 10, &z));
    EXPECT_FLOAT_EQ(z, 0.8f);
    EXPECT_TRUE(p->HitTestZ(50, 50, &z)); // on the long edge
    EXPECT_TRUE(p->HitTestZ(0, 0, &z));   // a corner
    EXPECT_TRUE(p->HitTestZ(210, 10, &z));
    EXPECT_FLOAT_EQ(z, 0.5f);
    EXPECT_TRUE(p->HitTestZ(210, 10, nullptr));
    z = -1.0f;
    EXPECT_FALSE(p->HitTestZ(60, 60, &z));
    EXPECT_EQ(z, -1.0f);

    // The world matrix, then the given matrix, place the faces; z is the mean of the transformed z.
    p->m_mtrxWorld = Translation(0, 0, 0.1f);
    EXPECT_TRUE(p->HitTestZ(10, 10, &z));
    EXPECT_FLOAT_EQ(z, 0.9f);
    EXPECT_FALSE(p->HitTestZ(510, 10, &z));
    EXPECT_TRUE(p->HitTestZ(510, 10, &z, Translation(500, 0, 0)));
    EXPECT_FLOAT_EQ(z, 0.9f);
    p->Release();

    CGExpSimpleGeometryR empty;
    EXPECT_FALSE(empty.HitTestZ(0, 0, &z));
}

TEST(ExpGeometryRPicking, BoundsAndMinZ)
{
    CGExpSimpleGeometryR* p =
        Shape({Triangle(10, 20, 110, 20, 10, 70, 0.5f), Triangle(110, 20, 110, 70, 10, 70, 0.5f)});
    CGRect r;
    EXPECT_TRUE(p->GetBounds(&r));
    EXPECT_EQ(r, CGRect(10, 20, 110, 70, 0.5f));
    p->m_mtrxWorld = Translation(5, 6, 7);
    EXPECT_TRUE(p->GetBounds(&r));
    EXPECT_EQ(r, CGRect(15, 26, 115, 76, 0.5f)); // z: the mean of the untransformed z
    CGMatrix4 scale;
    scale.SetScaling(2, 2, 1);
    EXPECT_TRUE(p->GetBounds(&r, scale));
    EXPECT_EQ(r, CGRect(30, 52, 230, 152, 0.5f));

    EXPECT_FLOAT_EQ(p->GetMinZ(), 7.5f);
    EXPECT_FLOAT_EQ(p->GetMinZ(Translation(0, 0, -1)), 6.5f);
    p->Release();

    // No faces: bounds fail and the rectangle is untouched; minimum z by what is missing.
    CGExpSimpleGeometryR* empty = Shape({});
    CGRect untouched(1, 2, 3, 4, 5);
    EXPECT_FALSE(empty->GetBounds(&untouched));
    EXPECT_EQ(untouched, CGRect(1, 2, 3, 4, 5));
    EXPECT_EQ(empty->GetMinZ(), 1e38f);
    empty->Release();
    CGExpSimpleGeometryR noVFGR;
    EXPECT_EQ(noVFGR.GetMinZ(), 1e38f);
    EXPECT_EQ(noVFGR.GetMinZ(Translation(1, 1, 1)), 1e38f);
    TVFGR* pVFGR = new TVFGR();
    noVFGR.SetVFGR(pVFGR);
    pVFGR->Release();
    EXPECT_EQ(noVFGR.GetMinZ(), 0.0f);
}

// Rectangles that share an edge overlap; a geometry without faces overlaps nothing, not even a
// rectangle that touches the origin.
TEST(ExpGeometryRPicking, Overlap)
{
    CGExpSimpleGeometryR* a = Shape({Triangle(0, 0, 100, 0, 0, 100, 0)});
    CGExpSimpleGeometryR* touching = Shape({Triangle(100, 0, 200, 0, 100, 100, 0)});
    CGExpSimpleGeometryR* apart = Shape({Triangle(101, 0, 200, 0, 101, 100, 0)});
    CGExpSimpleGeometryR* empty = Shape({});
    CGMatrix4 identity;
    identity.SetIdentity();

    EXPECT_TRUE(a->IntersectsObject(touching));
    EXPECT_TRUE(touching->IntersectsObject(a));
    EXPECT_FALSE(a->IntersectsObject(apart));
    EXPECT_TRUE(a->Intersects(identity, apart, Translation(-1, 0, 0)));
    EXPECT_FALSE(a->Intersects(identity, touching, Translation(1, 0, 0)));
    EXPECT_FALSE(empty->IntersectsObject(a));
    EXPECT_FALSE(a->IntersectsObject(empty));
    EXPECT_FALSE(empty->Intersects(identity, a, identity));
    EXPECT_FALSE(a->IntersectsObject(nullptr));

    // The overlap of rectangles sharing an edge has no width.
    CGRect ra;
    CGRect rb;
    ASSERT_TRUE(a->GetBounds(&ra));
    ASSERT_TRUE(touching->GetBounds(&rb));
    EXPECT_TRUE(ra.Intersect(rb));
    EXPECT_EQ(ra.GetWidth(), 0.0f);
    for (auto* p : {a, touching, apart, empty})
        p->Release();
}

TEST_F(ExpGeometryRTest, PropertyTable)
{
    CGExpSimpleGeometryR* p = MakeGrid(3);
    EXPECT_EQ(p->GetCLSID(), 0x300);
    EXPECT_EQ(p->GetClassID(), 1);
    ASSERT_EQ(p->GetParamCount(), 9);
    const struct
    {
        const char16_t* key;
        EGParamType type;
        const char16_t* display;
    } entries[] = {
        {u"Common properties", EGParamType_GroupBegin, u"Common properties"},
        {u"m_nCLSID", EGParamType_String, u"Geometry class"},
        {u"m_strID", EGParamType_String, u"Geometry ID"},
        {u"__Common properties", EGParamType_GroupEnd, u"__Common properties"},
        {u"GExpSimpleGeometryR", EGParamType_GroupBegin, u"GExpSimpleGeometryR"},
        {u"m_pVFGR->m_pMaterial", EGParamType_Object, u"Material"},
        {u"m_mtrxWorld", EGParamType_Matrix, u"World matrix"},
        {u"m_pVFGR->m_pVFG->m_arrayFaces", EGParamType_Array, u"Faces"},
        {u"__GExpSimpleGeometryR", EGParamType_GroupEnd, u"__GExpSimpleGeometryR"},
    };
    for (int i = 0; i < 9; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::u16string(p->GetParamName(i)), entries[i].key);
        EXPECT_EQ(p->GetParamType(entries[i].key), entries[i].type);
        EXPECT_EQ(std::u16string(p->GetParamDisplayName(entries[i].key)), entries[i].display);
    }

    CEditParamValue value;
    EXPECT_TRUE(p->GetParam(u"m_nCLSID", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"GExpSimpleGeometry");
    EXPECT_TRUE(p->GetParam(u"m_strID", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"mesh");
    EXPECT_FALSE(p->SetParam(u"m_strID", value));
    EXPECT_TRUE(p->GetParam(u"m_pVFGR->m_pMaterial", value));
    EXPECT_EQ(value.m_pObject, p->PeekVFGR()->GetMaterial());
    value.SetMatrix(Translation(1, 2, 3));
    EXPECT_TRUE(p->SetParam(u"m_mtrxWorld", value));
    EXPECT_EQ(p->m_mtrxWorld, Translation(1, 2, 3));
    value.SetInt(0);
    EXPECT_FALSE(p->SetParam(u"m_mtrxWorld", value));

    // Material classes that can be created, and creating one.
    const char16_t* key = u"m_pVFGR->m_pMaterial";
    EXPECT_EQ(p->GetParamClassCount(key), 5);
    EXPECT_EQ(p->GetParamClassIDAt(key, 0), 1);
    EXPECT_EQ(p->GetParamClassIDAt(key, 5), 0x7FFFFFFF);
    EXPECT_EQ(std::u16string(p->GetParamClassNameAt(key, 0)), u"GSimpleExpMaterial");
    EXPECT_EQ(std::u16string(p->GetParamClassNameAt(key, 4)), u"GSpotLightExpMaterial");
    EXPECT_TRUE(p->CreateParamObject(key, EGExpMaterialKind_Particle));
    CGERMaterial* pMaterial = p->PeekVFGR()->GetMaterial();
    ASSERT_NE(pMaterial, nullptr);
    EXPECT_EQ(pMaterial->GetClassID(), EGEM_GERParticleMaterial);
    EXPECT_EQ(pMaterial->GetRefCount(), 1);
    ASSERT_NE(p->PeekVFGR()->GetVFG()->GetMaterial(), nullptr);
    EXPECT_EQ(p->PeekVFGR()->GetVFG()->GetMaterial()->GetKind(), EGExpMaterialKind_Particle);
    // An unknown kind builds nothing and takes the material away, the mesh's exported one with it.
    EXPECT_FALSE(p->CreateParamObject(key, 0));
    EXPECT_EQ(p->PeekVFGR()->GetMaterial(), nullptr);
    EXPECT_EQ(p->PeekVFGR()->GetVFG()->GetMaterial(), nullptr);

    // Faces: read and overwritten in place; the array cannot grow or shrink.
    const char16_t* faces = u"m_pVFGR->m_pVFG->m_arrayFaces";
    EXPECT_EQ(p->GetArrayElementType(faces), EGParamType_Face);
    EXPECT_EQ(p->GetArraySize(faces), 3);
    EXPECT_TRUE(p->GetArrayElement(faces, 2, value));
    EXPECT_EQ(value.m_nType, EGParamType_Face);
    EXPECT_EQ(std::memcmp(value.m_Face.bytes, p->PeekVFGR()->GetVFG()->GetFace(2), 72), 0);
    EXPECT_FALSE(p->GetArrayElement(faces, 3, value));
    EXPECT_FALSE(p->GetArrayElement(faces, -1, value));
    const SGExpFace replacement = Triangle(1, 2, 3, 4, 5, 6, 0.25f, 0x12345678);
    value.SetFace(&replacement);
    EXPECT_TRUE(p->SetArrayElement(faces, 0, value));
    EXPECT_EQ(std::memcmp(p->PeekVFGR()->GetVFG()->GetFace(0), &replacement, 72), 0);
    EXPECT_FALSE(p->SetArrayElement(faces, 3, value));
    EXPECT_EQ(p->AddArrayElement(faces), -1);
    EXPECT_FALSE(p->InsertArrayElement(faces, 0));
    EXPECT_FALSE(p->RemoveArrayElement(faces, 0));
    EXPECT_FALSE(p->ClearArray(faces));
    EXPECT_FALSE(p->SwapArrayElements(faces, 0, 1));
    EXPECT_EQ(p->GetArraySize(faces), 3);
    p->Release();

    CGExpSimpleGeometryR bare;
    EXPECT_EQ(bare.GetArraySize(faces), 0);
    EXPECT_TRUE(bare.GetParam(key, value));
    EXPECT_EQ(value.m_pObject, nullptr);
    EXPECT_FALSE(bare.CreateParamObject(key, EGExpMaterialKind_Simple));
}

// The drawable mesh writes itself back as an exported geometry that reads back equal.
TEST_F(ExpGeometryRTest, WritesItselfBack)
{
    CGExpSimpleGeometryR* p = MakeGrid(5);
    p->SetID(u"written");
    p->m_mtrxWorld = Translation(7, 8, 9);
    p->SetColor(0x40FF8000u);
    p->SetAlpha(0.75f);
    auto* pMaterial = static_cast<CGERSimpleMaterial*>(p->PeekVFGR()->GetMaterial());
    pMaterial->PeekExpMaterial()->m_strTexDiffuse.Assign(u"tex.png");

    const std::u16string path = Utf8ToUtf16((m_dir / "geo.bin").string());
    {
        CGFile file;
        ASSERT_TRUE(file.Create(path.c_str()));
        EXPECT_TRUE(p->CreateExpGeometry(file));
        EXPECT_TRUE(p->WriteID(file));
        file.Close();
    }
    CGFile in;
    ASSERT_TRUE(in.Open(path.c_str(), GENERIC_READ));
    auto* read = static_cast<CGExpSimpleGeometry*>(GEExp_ReadGeometry(in));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::u16string(read->GetID()), u"written");
    EXPECT_EQ(read->m_mtrxWorld, Translation(7, 8, 9));
    EXPECT_EQ(read->m_dwColor, 0x40FF8000u);
    EXPECT_EQ(read->m_fAlpha, 0.75f);
    ASSERT_NE(read->PeekVFG(), nullptr);
    ASSERT_EQ(read->PeekVFG()->GetFaceCount(), 5);
    EXPECT_EQ(std::memcmp(read->PeekVFG()->GetFaces(), p->PeekVFGR()->GetVFG()->GetFaces(), 5 * 72), 0);
    auto* readMaterial = GEExp_MaterialCast<CGSimpleExpMaterial>(read->PeekVFG()->GetMaterial());
    ASSERT_NE(readMaterial, nullptr);
    EXPECT_EQ(std::u16string(readMaterial->m_strTexDiffuse.GetText()), u"tex.png");
    CGString id;
    EXPECT_TRUE(id.Read(in));
    EXPECT_EQ(std::u16string(id.GetText()), u"written");
    read->Release();

    CGFile closed;
    EXPECT_FALSE(p->CreateExpGeometry(closed));
    p->Release();
}
