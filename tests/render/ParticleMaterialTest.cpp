// The particle material: its twelve state values reach the effect at Begin, the effect applies them as
// depth, blend, filter and texture-stage states and restores the device afterwards; the property
// table with its enumerations.

#include "render/GERParticleMaterial.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "MaterialTestFixture.h"
#include "core/GFile.h"
#include "platform/WinFile.h"
#include "render/GERTexture.h"

using namespace GE20;
using namespace MaterialTest;
using RenderTest::MakePicture;

namespace
{

// The device states the particle effect sets, as the device has them.
struct DeviceStates
{
    // Holds the five render states in the order of the types array in Read: Z enable, Z write,
    // alpha-blend enable, source blend, destination blend.
    DWORD render[5] = {};
    // Element 0 is stage 0's minification filter, element 1 its magnification filter.
    DWORD sampler[2] = {};
    // Kept only to compare by identity; no reference is held.
    IDirect3DBaseTexture9* texture = nullptr;

    // Reads the same set of states the particle effect writes, so two reads taken around a draw
    // show whether the effect restored the device.
    static DeviceStates Read(IDirect3DDevice9* d)
    {
        DeviceStates s;
        const D3DRENDERSTATETYPE types[] = {D3DRS_ZENABLE, D3DRS_ZWRITEENABLE, D3DRS_ALPHABLENDENABLE,
                                            D3DRS_SRCBLEND, D3DRS_DESTBLEND};
        for (int i = 0; i < 5; ++i)
            d->GetRenderState(types[i], &s.render[i]);
        d->GetSamplerState(0, D3DSAMP_MINFILTER, &s.sampler[0]);
        d->GetSamplerState(0, D3DSAMP_MAGFILTER, &s.sampler[1]);
        d->GetTexture(0, &s.texture);
        // GetTexture adds a reference; giving it back at once leaves the count as it was, and the
        // pointer stays usable for comparison only.
        if (s.texture)
            s.texture->Release();
        return s;
    }
    // Arrays are compared bytewise and the texture by pointer, so equality means every value and
    // the bound texture are exactly as before.
    bool operator==(const DeviceStates& o) const
    {
        return std::memcmp(render, o.render, sizeof render) == 0 &&
               std::memcmp(sampler, o.sampler, sizeof sampler) == 0 && texture == o.texture;
    }
};

class ParticleMaterialTest : public MaterialRendererTest
{
protected:
    // The exported material is released right after creation, so callers hand over a freshly made
    // one and must not release it themselves.
    CGERParticleMaterial* Make(CGParticleExpMaterial* pExp)
    {
        auto* p = new CGERParticleMaterial();
        EXPECT_TRUE(p->CreateFromExp(m_renderer, pExp, D3DPOOL_MANAGED));
        pExp->Release();
        return p;
    }
    // Each pair indexes m_anStates by its EGParticleState value; states not listed keep the
    // exported material's defaults, which the first test lists as {2, 1, 0, 1, 5, 6, 4, 2, 0, 4,
    // 2, 0}.
    static CGParticleExpMaterial* MakeExp(const char16_t* file,
                                          std::initializer_list<std::pair<int, int>> states)
    {
        auto* p = new CGParticleExpMaterial();
        p->m_strTexDiffuse.Assign(file);
        for (const auto& [state, value] : states)
            p->m_anStates[state] = value;
        return p;
    }
    // The effect's int parameters between Begin and End.
    std::vector<int> StateParamsAtBegin(CGERParticleMaterial* p)
    {
        std::vector<int> values;
        // Begin returns the pass count; 1 means the effect exists, so its parameters can be read
        // until End.
        EXPECT_EQ(p->Begin(), 1u);
        // Reads the parameters in the order of g_aszParticleStateParams, which the tests index by
        // EGParticleState values; -1 stays visible if a read fails.
        for (const char* name : g_aszParticleStateParams)
        {
            INT v = -1;
            EXPECT_EQ(p->GetEffect()->GetInt(name, &v), D3D_OK);
            values.push_back(v);
        }
        p->End();
        return values;
    }
    // The particles' triangle list: two triangles covering the rectangle, through the material.
    void DrawParticles(CGERParticleMaterial* p, float l, float t, float r, float b, D3DCOLOR color)
    {
        CGERDynamicVB* vb = m_renderer->GetDynamicVB();
        ASSERT_NE(vb, nullptr);
        // Six vertices make two triangles, (l,t)(r,t)(l,b) and (r,t)(r,b)(l,b), with texture
        // coordinates 0 to 1 across the rectangle.
        auto* v = static_cast<CVertexCT1*>(vb->Lock(6 * sizeof(CVertexCT1)));
        ASSERT_NE(v, nullptr);
        v[0].Set(l, t, 0, color, 0, 0);
        v[1].Set(r, t, 0, color, 1, 0);
        v[2].Set(l, b, 0, color, 0, 1);
        v[3].Set(r, t, 0, color, 1, 0);
        v[4].Set(r, b, 0, color, 1, 1);
        v[5].Set(l, b, 0, color, 0, 1);
        vb->Unlock();
        // Format and stream are set before the material's passes, so DrawPrimitive reads these six
        // vertices.
        m_renderer->SetVertexFmt();
        m_renderer->SetStreamSource(vb);
        const UINT passes = p->Begin();
        EXPECT_EQ(passes, 1u);
        for (UINT i = 0; i < passes; ++i)
        {
            p->BeginPass(i);
            m_renderer->GetDevice()->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
            p->EndPass();
        }
        p->End();
        // Balances the reference GetDynamicVB returns, as the fixture's recording callback does.
        vb->Release();
    }
};

} // namespace

TEST_F(ParticleMaterialTest, StateValuesReachTheEffectUnchanged)
{
    CGERParticleMaterial* p = Make(new CGParticleExpMaterial());
    // A default material's forced colour is white, so it leaves the stage result unchanged.
    EXPECT_EQ(p->m_vColor, CGColor(1, 1, 1, 1));
    EXPECT_EQ(StateParamsAtBegin(p), (std::vector<int>{2, 1, 0, 1, 5, 6, 4, 2, 0, 4, 2, 0}));
    // Values outside the Direct3D range pass unchanged too.
    for (int i = 0; i < EGParticleState_Count; ++i)
        p->PeekExpMaterial()->m_anStates[i] = 40 + i;
    // Each state i was set to 40 + i, far outside any Direct3D enumeration, and each arrives as
    // stored.
    EXPECT_EQ(StateParamsAtBegin(p), (std::vector<int>{40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51}));
    p->Release();

    // Without an exported material the material still begins (texture and matrix) but sets no state.
    auto* bare = new CGERParticleMaterial();
    // SetRenderer and OnCreateResources build the effect without any exported material; a value
    // written straight into the effect is still there after Begin, so Begin wrote no state.
    EXPECT_TRUE(bare->SetRenderer(m_renderer));
    EXPECT_TRUE(bare->OnCreateResources(EGERResKind_Managed));
    ASSERT_NE(bare->GetEffect(), nullptr);
    bare->GetEffect()->SetInt("g_dwColorOp", 7);
    EXPECT_EQ(StateParamsAtBegin(bare)[EGParticleState_ColorOp], 7);
    bare->Release();
}

// Additive particles over a grey background: each draw adds texel x vertex colour, and the device has
// its own states back after End.
TEST_F(ParticleMaterialTest, AdditiveTriangleListRestoresTheStates)
{
    // The texel is red 0x80, green 0x40, blue 0x20.
    WriteTexture("spark.png", MakePicture(2, 2, [](int, int) { return 0xFF804020u; }));
    // Blend ONE/ONE adds the source to the frame; Z off lets the overlapping second draw land;
    // point filtering keeps the 2 x 2 texel exact.
    CGERParticleMaterial* p = Make(MakeExp(u"spark.png", {{EGParticleState_AlphaBlendSrc, D3DBLEND_ONE},
                                                          {EGParticleState_AlphaBlendDst, D3DBLEND_ONE},
                                                          {EGParticleState_ZEnable, 0},
                                                          {EGParticleState_TexFilter, D3DTEXF_POINT}}));
    ASSERT_NE(p->GetDiffuseTexture(), nullptr);
    BeginFrame();
    ASSERT_EQ(m_renderer->DrawFullScreenColor(0xFF404040), S_OK);
    IDirect3DDevice9* d = m_renderer->GetDevice();
    // These values differ from what the material sets, so a missing restore would show in the
    // comparison.
    d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    const DeviceStates before = DeviceStates::Read(d);

    // The default colour operation is D3DTOP_MODULATE (4) of texture and diffuse, so white
    // vertices give the texel itself.
    DrawParticles(p, 100, 100, 200, 200, 0xFFFFFFFF);
    // Checked between draws too, so restoring happens at End and not only at the end of the frame.
    EXPECT_TRUE(DeviceStates::Read(d) == before);
    DrawParticles(p, 150, 100, 250, 200, 0xFF808080);
    EndFrame();

    EXPECT_TRUE(DeviceStates::Read(d) == before);
    // Traced: 0x40 + 0x80 = 0xC0, 0x40 + 0x40 = 0x80, 0x40 + 0x20 = 0x60 gives 0xC08060 at x 125.
    // Where both draws cover x 175, red 0xC0 + 0x40 clamps to 0xFF. The grey vertex colour halves
    // the texel to about 0x402010.
    EXPECT_TRUE(Near(Rgb(50, 150), 0x404040));
    EXPECT_TRUE(Near(Rgb(125, 150), 0xC08060)); // grey + texel
    EXPECT_TRUE(Near(Rgb(175, 150), 0xFFA070)); // grey + texel + half the texel
    EXPECT_TRUE(Near(Rgb(225, 150), 0x806050)); // grey + half the texel
    p->Release();
}

// The texture stage as the states say: operations and arguments of colour, disabled stage, forced
// colour. Blending is off so that the stage's colour is what lands.
TEST_F(ParticleMaterialTest, StageOperations)
{
    WriteTexture("tex.png", MakePicture(2, 2, [](int, int) { return 0xFF408020u; }));
    // T is the texel's colour, D the vertex (diffuse) colour every case draws with.
    const std::uint32_t T = 0x408020, D = 0x804020;
    const struct
    {
        const char* name;
        int op, arg1, arg2;
        CGColor forced;
        std::uint32_t expected;
    } cases[] = {
        {"select texture", D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, CGColor(1, 1, 1, 1), T},
        {"select diffuse", D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, CGColor(1, 1, 1, 1), D},
        {"current is diffuse", D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_TEXTURE, CGColor(1, 1, 1, 1), D},
        {"modulate", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, CGColor(1, 1, 1, 1), 0x202004},
        {"modulate 2x", D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, CGColor(1, 1, 1, 1), 0x404008},
        {"add", D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, CGColor(1, 1, 1, 1), 0xC0C040},
        {"subtract", D3DTOP_SUBTRACT, D3DTA_TEXTURE, D3DTA_DIFFUSE, CGColor(1, 1, 1, 1), 0x004000},
        {"disabled stage", D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE, CGColor(1, 1, 1, 1), D},
        {"forced colour", D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, CGColor(0.5f, 1, 0, 1), 0x208000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGERParticleMaterial* p = Make(MakeExp(u"tex.png", {{EGParticleState_AlphaBlendEnable, 0},
                                                            {EGParticleState_ZEnable, 0},
                                                            {EGParticleState_ColorOp, c.op},
                                                            {EGParticleState_ColorArg1, c.arg1},
                                                            {EGParticleState_ColorArg2, c.arg2}}));
        // The forced colour multiplies the stage result: (0.5, 1, 0) turns T 0x408020 into
        // 0x208000 in the last case.
        p->m_vColor = c.forced;
        BeginFrame();
        DrawParticles(p, 100, 100, 200, 200, 0xFF000000u | D);
        EndFrame();
        EXPECT_TRUE(Near(Rgb(150, 150), c.expected));
        p->Release();
    }
}

TEST_F(ParticleMaterialTest, PropertyTableAndEnumerations)
{
    CGERParticleMaterial* p = Make(new CGParticleExpMaterial());
    // Compared as stored, without reading a meaning into the number.
    EXPECT_EQ(p->GetCLSID(), 0x501);
    // One group start, the class id, two file names, the twelve states and one group end make 17.
    ASSERT_EQ(p->GetParamCount(), 17);
    const struct
    {
        const char16_t* key;
        EGParamType type;
        const char16_t* display;
        int enumCount;
    } entries[] = {
        {u"Material properties", EGParamType_GroupBegin, u"Material properties", 0},
        {u"m_nClassID", EGParamType_String, u"Class ID", 0},
        {u"m_pTexDiffuse", EGParamType_FileName, u"Diffuse map", 0},
        {u"m_pTexDiffuse_mask", EGParamType_FileName, u"Diffuse alpha", 0},
        {u"g_dwTexFilter", EGParamType_Enum, u"Tex Filter", 3},
        {u"g_dwZEnable", EGParamType_Bool, u"Z-Enable", 0},
        {u"g_dwZWriteEnable", EGParamType_Bool, u"Z-Write Enable", 0},
        {u"g_dwAlphaBlendEnable", EGParamType_Bool, u"Alpha Blend Enable", 0},
        {u"g_dwAlphaBlendSrc", EGParamType_Enum, u"Alpha Blend Src", 6},
        {u"g_dwAlphaBlendDst", EGParamType_Enum, u"Alpha Blend Dst", 6},
        {u"g_dwColorOp", EGParamType_Enum, u"Color Op.", 11},
        {u"g_dwColorArg1", EGParamType_Enum, u"Color Arg1", 3},
        {u"g_dwColorArg2", EGParamType_Enum, u"Color Arg2", 3},
        {u"g_dwAlphaOp", EGParamType_Enum, u"Alpha Op.", 11},
        {u"g_dwAlphaArg1", EGParamType_Enum, u"Alpha Arg1", 3},
        {u"g_dwAlphaArg2", EGParamType_Enum, u"Alpha Arg2", 3},
        {u"__Material properties", EGParamType_GroupEnd, u"__Material properties", 0},
    };
    // The name is read by index, everything else by key, so the table's order and its lookups are
    // checked together.
    for (int i = 0; i < 17; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::u16string(p->GetParamName(i)), entries[i].key);
        EXPECT_EQ(p->GetParamType(entries[i].key), entries[i].type);
        EXPECT_EQ(std::u16string(p->GetParamDisplayName(entries[i].key)), entries[i].display);
        EXPECT_EQ(p->GetEnumCount(entries[i].key), entries[i].enumCount);
        // Enumerated entries report int values; every other entry gives no name list.
        if (entries[i].enumCount > 0)
        {
            EXPECT_EQ(p->GetEnumValueType(entries[i].key), EGParamType_Int);
        }
        else
        {
            EXPECT_EQ(p->GetEnumNames(entries[i].key), nullptr);
        }
    }
    // The argument table pairs names and values by position.
    const LPCWSTR* names = p->GetEnumNames(u"g_dwColorArg2");
    const int* values = p->GetEnumValues(u"g_dwColorArg2");
    ASSERT_NE(names, nullptr);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(std::u16string(names[0]), u"D3DTA_CURRENT");
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(std::u16string(names[1]), u"D3DTA_DIFFUSE");
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(std::u16string(names[2]), u"D3DTA_TEXTURE");
    EXPECT_EQ(values[2], 2);
    EXPECT_EQ(std::u16string(p->GetEnumNames(u"g_dwAlphaBlendSrc")[5]), u"D3DBLEND_INVSRCALPHA");
    EXPECT_EQ(p->GetEnumValues(u"g_dwAlphaBlendSrc")[5], 6);
    EXPECT_EQ(std::u16string(p->GetEnumNames(u"g_dwAlphaOp")[10]), u"D3DTOP_ADDSMOOTH");
    EXPECT_EQ(p->GetEnumValues(u"g_dwAlphaOp")[10], 11);
    EXPECT_EQ(std::u16string(p->GetEnumNames(u"g_dwTexFilter")[0]), u"D3DTEXF_NONE");
    EXPECT_EQ(p->GetEnumValues(u"g_dwTexFilter")[0], 0);

    CEditParamValue value;
    // The class id reads back as the class name string, and GetParam sets the value's type to
    // match the entry.
    EXPECT_TRUE(p->GetParam(u"m_nClassID", value));
    EXPECT_EQ(std::u16string(value.GetString()), u"GERParticleMaterial");
    EXPECT_TRUE(p->GetParam(u"g_dwAlphaBlendDst", value));
    EXPECT_EQ(value.m_nType, EGParamType_Int);
    EXPECT_EQ(value.m_nValue, 6);
    EXPECT_TRUE(p->GetParam(u"g_dwZEnable", value));
    EXPECT_EQ(value.m_nType, EGParamType_Bool);
    // The default Z-enable state is 2, and any nonzero state reads as true.
    EXPECT_TRUE(value.m_blValue);
    EXPECT_TRUE(p->GetParam(u"m_pTexDiffuse", value));
    EXPECT_EQ(value.m_nType, EGParamType_FileName);
    EXPECT_EQ(value.m_strFilter.GetLength(), 0);

    // Enumerations take ints unchecked, switches take bools as 1 or 0.
    value.SetInt(99);
    EXPECT_TRUE(p->SetParam(u"g_dwColorOp", value));
    EXPECT_EQ(p->PeekExpMaterial()->m_anStates[EGParticleState_ColorOp], 99);
    EXPECT_FALSE(p->SetParam(u"g_dwZWriteEnable", value));
    value.SetBool(true);
    EXPECT_TRUE(p->SetParam(u"g_dwZWriteEnable", value));
    EXPECT_EQ(p->PeekExpMaterial()->m_anStates[EGParticleState_ZWriteEnable], 1);
    EXPECT_FALSE(p->SetParam(u"g_dwAlphaOp", value));
    EXPECT_FALSE(p->SetParam(u"m_nClassID", value));
    EXPECT_FALSE(p->SetParam(u"m_vColor", value));
    p->Release();

    // Any set makes a default exported material first; gets answer true without one.
    CGERParticleMaterial bare;
    CEditParamValue empty;
    EXPECT_TRUE(bare.GetParam(u"g_dwColorOp", empty));
    EXPECT_EQ(empty.m_nType, EGParamType_None);
    value.SetInt(2);
    // The set creates a default exported material first, so the untouched destination blend reads
    // its default 6.
    EXPECT_TRUE(bare.SetParam(u"g_dwAlphaBlendSrc", value));
    ASSERT_NE(bare.PeekExpMaterial(), nullptr);
    EXPECT_EQ(bare.PeekExpMaterial()->m_anStates[EGParticleState_AlphaBlendSrc], 2);
    EXPECT_EQ(bare.PeekExpMaterial()->m_anStates[EGParticleState_AlphaBlendDst], 6);
}

// The particle record is written as it is, without the forced colour; a clone shares it.
TEST_F(ParticleMaterialTest, WriteExpAndClone)
{
    CGERParticleMaterial* p = Make(MakeExp(u"spark.png", {{EGParticleState_AlphaBlendDst, 2}}));
    p->m_vColor = CGColor(0.5f, 0.5f, 0.5f, 0.5f);
    const std::u16string path = Utf8ToUtf16((m_dir / "p.bin").string());
    {
        CGFile file;
        ASSERT_TRUE(file.Create(path.c_str()));
        // WriteExp writes the exported particle record; reading it back gives the same state
        // values and texture name.
        EXPECT_TRUE(p->WriteExp(file));
        file.Close();
    }
    CGFile in;
    ASSERT_TRUE(in.Open(path.c_str(), GENERIC_READ));
    auto* read = GEExp_MaterialCast<CGParticleExpMaterial>(GEExp_ReadMaterial(in));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_anStates[EGParticleState_AlphaBlendDst], 2);
    EXPECT_EQ(std::u16string(read->m_strTexDiffuse.GetText()), u"spark.png");
    read->Release();

    // Setting a parameter on the clone changes the original's exported material, showing that both
    // use one exported material.
    CGERMaterial* clone = p->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetClassID(), EGEM_GERParticleMaterial);
    CEditParamValue value;
    value.SetInt(3);
    EXPECT_TRUE(clone->SetParam(u"g_dwAlphaBlendSrc", value));
    EXPECT_EQ(p->PeekExpMaterial()->m_anStates[EGParticleState_AlphaBlendSrc], 3);
    clone->Release();
    p->Release();
}

// A device reset takes the effect and its handles; the next creation brings them back with the same
// passes, and the states reach the effect again. A managed texture stays.
TEST_F(ParticleMaterialTest, EffectFollowsTheDevice)
{
    WriteTexture("spark.png", MakePicture(2, 2, [](int, int) { return 0xFFFFFFFFu; }));
    CGERParticleMaterial* p = Make(MakeExp(u"spark.png", {{EGParticleState_ColorOp, D3DTOP_ADD}}));
    CGERTexture* texture = p->GetDiffuseTexture();
    ASSERT_NE(texture, nullptr);
    // Releasing the default pool drops the effect, but the managed texture object remains the same
    // pointer.
    p->OnReleaseResources(EGERResKind_DefaultPool);
    EXPECT_EQ(p->GetEffect(), nullptr);
    EXPECT_EQ(p->GetDiffuseTexture(), texture);
    // With no effect Begin reports zero passes; End is still called to pair it.
    EXPECT_EQ(p->Begin(), 0u);
    p->End();
    // The rebuilt effect takes the state values again from the exported material, here ColorOp =
    // D3DTOP_ADD.
    EXPECT_TRUE(p->OnCreateResources(EGERResKind_DefaultPool));
    ASSERT_NE(p->GetEffect(), nullptr);
    EXPECT_EQ(StateParamsAtBegin(p)[EGParticleState_ColorOp], D3DTOP_ADD);
    // Only a managed release drops the texture; the next managed creation loads it again from the
    // stored file name.
    p->OnReleaseResources(EGERResKind_Managed);
    EXPECT_EQ(p->GetDiffuseTexture(), nullptr);
    p->OnCreateResources(EGERResKind_Managed);
    EXPECT_NE(p->GetDiffuseTexture(), nullptr);
    p->Release();
}
