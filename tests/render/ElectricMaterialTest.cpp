// The electric material: its defaults, the tuning values and the renderer clock reaching the effect at
// every Begin, the glowing bolt it draws (writhing with time, a still arc without noise), the noise
// texture's resource events and the property table.

#include "render/GERElectricMaterial.h"

#include <cmath>
#include <cstdint>

#include "MaterialTestFixture.h"
#include "core/GFile.h"
#include "render/GERTexture.h"

using namespace GE20;
using namespace MaterialTest;
using RenderTest::MakePicture;

namespace
{

// Smooth value noise that tiles over the picture: three octaves of random lattice values (a fixed
// seed), blended with a smooth step.
RenderTest::Picture NoisePicture(int size)
{
    // A linear congruential step with a fixed seed, so every run builds the same picture. Each
    // value keeps the 16 bits above bit 8 and is scaled to 0..1.
    std::uint32_t seed = 12345;
    auto random = [&seed]()
    {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xFFFF) / 65535.0;
    };
    std::vector<double> value(static_cast<std::size_t>(size) * size, 0.0);
    double weight = 0.5;
    // The octaves have 4, 8 and 16 cells with weights 0.5, 0.25 and 0.125. Their sum, 0.875, is
    // the largest value a pixel can reach, which is why the result is divided by 0.875 below.
    for (int cells = 4; cells <= 16; cells *= 2, weight *= 0.5)
    {
        std::vector<double> lattice(static_cast<std::size_t>(cells) * cells);
        for (double& l : lattice)
            l = random();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                // fx runs from 0 to just under cells, so x0 is the lattice cell and fx - x0 the
                // position inside it. For example, size 64, cells 4 and x 24 give fx 1.5, x0 1 and
                // an offset of 0.5.
                const double fx = static_cast<double>(x) * cells / size;
                const double fy = static_cast<double>(y) * cells / size;
                const int x0 = static_cast<int>(fx);
                const int y0 = static_cast<int>(fy);
                // The smooth step 3t² - 2t³ is flat at 0 and 1, so cell borders show no creases.
                auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
                const double tx = smooth(fx - x0);
                const double ty = smooth(fy - y0);
                // Indices wrap modulo cells, so the last column blends into the first and the
                // picture tiles.
                auto at = [&](int i, int j)
                { return lattice[static_cast<std::size_t>(j % cells) * cells + i % cells]; };
                const double top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
                const double bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
                value[static_cast<std::size_t>(y) * size + x] += weight * (top * (1 - ty) + bottom * ty);
            }
    }
    return MakePicture(size, size,
                       [&](int x, int y)
                       {
                           const auto v = static_cast<std::uint32_t>(
                               std::clamp(value[static_cast<std::size_t>(y) * size + x] / 0.875, 0.0, 1.0) *
                               255.0);
                           // An opaque grey: v in each of red, green and blue, with alpha 0xFF.
                           return 0xFF000000u | (v << 16) | (v << 8) | v;
                       });
}

// Brightness of a pixel: its largest channel.
int Brightness(std::uint32_t rgb)
{
    return static_cast<int>(std::max({(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF}));
}

class ElectricMaterialTest : public MaterialRendererTest
{
protected:
    // The test's reference to pExp is released after creation; null asks for the defaults.
    // CreateFromExp is expected to succeed either way.
    CGERElectricMaterial* Make(CGElectricExpMaterial* pExp)
    {
        auto* p = new CGERElectricMaterial();
        EXPECT_TRUE(p->CreateFromExp(m_renderer, pExp, D3DPOOL_MANAGED));
        if (pExp)
            pExp->Release();
        return p;
    }
    static CGElectricExpMaterial* MakeExp(const char16_t* noise)
    {
        auto* p = new CGElectricExpMaterial();
        p->m_strTexNoise.Assign(noise);
        return p;
    }
    // Values reach the effect only in Begin, so a full Begin and End comes before the read, and
    // Begin must report one pass. The value stays -1 if GetFloat fails.
    float FloatAfterBegin(CGERElectricMaterial* p, const char* name)
    {
        EXPECT_EQ(p->Begin(), 1u);
        p->End();
        float v = -1.0f;
        EXPECT_EQ(p->GetEffect()->GetFloat(name, &v), D3D_OK);
        return v;
    }
    // The bolt over (100, 200) - (700, 400) in a light blue.
    void DrawBolt(CGERElectricMaterial* p)
    {
        BeginFrame();
        // The colour 0xFF80C0FF is drawn with texture coordinates 0..1 over the quad from (100,
        // 200) to (700, 400).
        EXPECT_EQ(m_renderer->DrawMaterialQuad(CGRect(100, 200, 700, 400), p, 0xFF80C0FF, 0, 0, 1, 1), S_OK);
        EndFrame();
    }
    // The row of the brightest pixel of a column within the quad.
    int BrightestRow(int x) const
    {
        // The column starts at the quad's top row. Only a strictly brighter pixel replaces best,
        // so ties keep the upper row.
        const std::vector<D3DCOLOR> column = Pixels(x, 200, 1, 200);
        int best = 0;
        for (int i = 1; i < 200; ++i)
            if (Brightness(column[static_cast<std::size_t>(i)]) >
                Brightness(column[static_cast<std::size_t>(best)]))
                best = i;
        return 200 + best;
    }
};

// Without an exported material the defaults are used; every Begin passes them, the forced colour and
// the renderer clock.
TEST_F(ElectricMaterialTest, DefaultsAndClockReachTheEffect)
{
    CGERElectricMaterial* p = Make(nullptr);
    ASSERT_NE(p->PeekExpMaterial(), nullptr);
    EXPECT_EQ(p->m_vColor, CGColor(1, 1, 1, 1));
    const struct
    {
        const char* name;
        float value;
    } defaults[] = {{"fGlowStrength", 2.5f},
                    {"fHeight", 0.35f},
                    {"fGlowFallOff", 0.15f},
                    {"fSpeed", 32.0f},
                    {"fSampleDist", 0.0001f},
                    {"fAmbientGlow", 0.5f},
                    {"fAmbientGlowHeightScale", 1.15f},
                    {"fVertNoise", 0.01f}};
    for (const auto& d : defaults)
        EXPECT_FLOAT_EQ(FloatAfterBegin(p, d.name), d.value) << d.name;

    const float t0 = FloatAfterBegin(p, "fTime_0_X");
    m_renderer->Update(0.25f);
    m_renderer->Update(0.75f);
    // Updates of 0.25 and 0.75 seconds advance the effect's clock by exactly 1.
    EXPECT_FLOAT_EQ(FloatAfterBegin(p, "fTime_0_X") - t0, 1.0f);

    CEditParamValue v;
    v.SetFloat(0.5f);
    // A value set by name reaches the effect at the next Begin.
    EXPECT_TRUE(p->SetParam(u"m_fHeight", v));
    EXPECT_FLOAT_EQ(FloatAfterBegin(p, "fHeight"), 0.5f);
    p->Release();
}

// The bolt is bright along its path and dark towards the quad's top and bottom edges; it writhes as
// the clock moves. Without noise it is a still arc whose middle stands fHeight below the centre line.
TEST_F(ElectricMaterialTest, TheBoltGlowsAndMoves)
{
    WriteTexture("noise.png", NoisePicture(64));
    CGERElectricMaterial* p = Make(MakeExp(u"noise.png"));
    ASSERT_NE(p->GetNoiseTexture(), nullptr);
    DrawBolt(p);
    std::vector<int> rows;
    for (int x = 150; x <= 650; x += 50)
    {
        SCOPED_TRACE(x);
        const int row = BrightestRow(x);
        rows.push_back(row);
        EXPECT_GE(Brightness(Rgb(x, row)), 200);
        // Row 201 is one below the quad's top edge.
        EXPECT_LE(Brightness(Rgb(x, 201)), 60) << "the quad's top edge";
    }
    // Left of the quad, at x 90, nothing is drawn and the pixel stays black.
    EXPECT_EQ(Rgb(90, 300), 0u);

    m_renderer->Update(0.5f);
    DrawBolt(p);
    int moved = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        moved += std::abs(BrightestRow(150 + 50 * static_cast<int>(i)) - rows[i]) > 3;
    EXPECT_GE(moved, 3) << "half a second later the bolt has moved";

    CGERElectricMaterial* pArc = Make(MakeExp(u""));
    EXPECT_EQ(pArc->GetNoiseTexture(), nullptr);
    DrawBolt(pArc);
    // 200 + 0.675 * 200 is row 335, which is 35 pixels below the centre row 300. That is the
    // default fHeight, 0.35, of the 100-pixel half height.
    EXPECT_NEAR(BrightestRow(400), 200 + 0.675 * 200, 3);
    EXPECT_LT(std::abs(BrightestRow(150) - 300), std::abs(BrightestRow(400) - 300))
        << "the arc's ends lie low";
    pArc->Release();
    p->Release();
}

// The noise texture follows the pool; the effect the default-pool events.
TEST_F(ElectricMaterialTest, ResourceEvents)
{
    WriteTexture("noise.png", NoisePicture(16));
    CGERElectricMaterial* p = Make(MakeExp(u"noise.png"));
    CGERTexture* pNoise = p->GetNoiseTexture();
    ASSERT_NE(pNoise, nullptr);
    // Releasing the default pool drops the effect but keeps the noise texture, and without an
    // effect Begin reports 0 passes. Releasing the managed pool drops the noise texture, and
    // creating it reloads the texture.
    p->OnReleaseResources(EGERResKind_DefaultPool);
    EXPECT_EQ(p->GetEffect(), nullptr);
    EXPECT_EQ(p->GetNoiseTexture(), pNoise);
    EXPECT_EQ(p->Begin(), 0u);
    EXPECT_TRUE(p->OnCreateResources(EGERResKind_DefaultPool));
    EXPECT_EQ(p->Begin(), 1u);
    p->End();
    p->OnReleaseResources(EGERResKind_Managed);
    EXPECT_EQ(p->GetNoiseTexture(), nullptr);
    p->OnCreateResources(EGERResKind_Managed);
    EXPECT_NE(p->GetNoiseTexture(), nullptr);
    p->Release();
}

TEST_F(ElectricMaterialTest, PropertyTable)
{
    CGERElectricMaterial* p = Make(nullptr);
    ExpectParamTable(*p, {
                             {u"Material properties", EGParamType_GroupBegin, u"Material properties"},
                             {u"m_nClassID", EGParamType_String, u"Class ID"},
                             {u"m_vColor", EGParamType_Color, u"Color"},
                             {u"m_fGlowStrength", EGParamType_Float, u"Glow Strength"},
                             {u"m_fHeight", EGParamType_Float, u"Height"},
                             {u"m_fGlowFallOff", EGParamType_Float, u"Glow FallOff"},
                             {u"m_fSpeed", EGParamType_Float, u"Speed"},
                             {u"m_fSampleDist", EGParamType_Float, u"SampleDist"},
                             {u"m_fAmbientGlow", EGParamType_Float, u"Ambient Glow"},
                             {u"m_fAmbientGlowHeightScale", EGParamType_Float, u"Ambient Glow Height Scale"},
                             {u"m_fVertNoise", EGParamType_Float, u"Vertical Noise"},
                             {u"m_pTexNoise", EGParamType_FileName, u"Noise texture"},
                             {u"__Material properties", EGParamType_GroupEnd, u"__Material properties"},
                         });
    EXPECT_EQ(p->GetCLSID(), 0x503);
    CEditParamValue v;
    EXPECT_TRUE(p->GetParam(u"m_nClassID", v));
    EXPECT_EQ(std::u16string(v.GetString()), u"EGEM_GERElectricMaterial");
    EXPECT_TRUE(p->GetParam(u"m_fSpeed", v));
    EXPECT_FLOAT_EQ(v.m_fValue, 32.0f);
    v.SetFloat(8.0f);
    EXPECT_TRUE(p->SetParam(u"m_fSpeed", v));
    // Setting a property writes through to the exported material.
    EXPECT_FLOAT_EQ(p->PeekExpMaterial()->m_fSpeed, 8.0f);
    v.SetInt(8);
    // A value of the wrong type is refused for a float property.
    EXPECT_FALSE(p->SetParam(u"m_fSpeed", v));
    v.SetColor(CGColor(0.5f, 0.5f, 1.0f, 1.0f));
    EXPECT_TRUE(p->SetParam(u"m_vColor", v));
    EXPECT_EQ(p->m_vColor, CGColor(0.5f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(p->PeekExpMaterial()->m_vColor, CGColor(0.5f, 0.5f, 1.0f, 1.0f));
    WriteTexture("noise.png", NoisePicture(16));
    v.SetFileName(u"noise.png", nullptr, 0);
    // Setting a file name loads the texture at once, and reading the property back gives the name.
    EXPECT_TRUE(p->SetParam(u"m_pTexNoise", v));
    EXPECT_NE(p->GetNoiseTexture(), nullptr);
    EXPECT_TRUE(p->GetParam(u"m_pTexNoise", v));
    EXPECT_EQ(std::u16string(v.GetString()), u"noise.png");
    p->Release();

    // A material that was never created has no exported material: get and set both fail, and
    // creation without a renderer or an exported material fails.
    CGERElectricMaterial bare;
    EXPECT_FALSE(bare.GetParam(u"m_fSpeed", v));
    EXPECT_FALSE(bare.SetParam(u"m_fSpeed", v));
    EXPECT_FALSE(bare.CreateFromExp(nullptr, nullptr, D3DPOOL_MANAGED));
}

// Pictures for a person: the bolt at two moments, half a second apart.
TEST_F(ElectricMaterialTest, Screenshots)
{
    WriteTexture("noise.png", NoisePicture(64));
    CGERElectricMaterial* p = Make(MakeExp(u"noise.png"));
    DrawBolt(p);
    WriteScreenshot("electric_material_t0");
    // Half a second of renderer clock between the two pictures, the same step TheBoltGlowsAndMoves
    // checks.
    m_renderer->Update(0.5f);
    DrawBolt(p);
    WriteScreenshot("electric_material_t05");
    p->Release();
}

} // namespace
