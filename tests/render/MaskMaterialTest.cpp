// The mask material: the top picture over the bottom one through the A8 mask, the blank mask made at
// the bottom picture's size when there is no mask file, painting into the mask as the cleaning game
// does, the resource events, the fallback mark and the property table.

#include "render/GERMaskMaterial.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "MaterialTestFixture.h"
#include "platform/D3DX9Tex.h"
#include "render/GERTexture.h"
#include "render/GImg8.h"

using namespace GE20;
using namespace MaterialTest;
using RenderTest::MakePicture;

namespace
{

class MaskMaterialTest : public MaterialRendererTest
{
protected:
    void SetUp() override
    {
        MaterialRendererTest::SetUp();
        WriteTexture("bottom.png", MakePicture(64, 64, [](int, int) { return 0xFF0000FFu; }));
        WriteTexture("top.png", MakePicture(64, 64, [](int, int) { return 0xFFFF0000u; }));
        // Left half 0, right half 255; the lowest quarter 128 all across.
        WriteTexture("mask.png",
                     MakePicture(64, 64,
                                 [](int x, int y) {
                                     return y >= 48 ? 0x80FFFFFFu : x < 32 ? 0x00FFFFFFu : 0xFFFFFFFFu;
                                 }));
    }

    static CGMaskExpMaterial* MakeExp(const char16_t* mask)
    {
        auto* p = new CGMaskExpMaterial();
        p->m_strTexBtm.Assign(u"bottom.png");
        p->m_strTexTop.Assign(u"top.png");
        p->m_strTexMask.Assign(mask);
        return p;
    }
    CGERMaskMaterial* Make(CGMaskExpMaterial* pExp, D3DPOOL pool = D3DPOOL_MANAGED)
    {
        auto* p = new CGERMaskMaterial();
        EXPECT_TRUE(p->CreateFromExp(m_renderer, pExp, pool));
        pExp->Release();
        return p;
    }
    // The material over (100, 100) - (228, 228), the whole texture.
    void DrawQuad(CGERMaskMaterial* p, D3DCOLOR color = 0xFFFFFFFF)
    {
        BeginFrame();
        EXPECT_EQ(m_renderer->DrawMaterialQuad(CGRect(100, 100, 228, 228), p, color, 0, 0, 1, 1), S_OK);
        EndFrame();
    }
};

// 0 in the mask shows the bottom picture, 255 the top one, values between mix them; the result is
// multiplied by the vertex colour and the forced colour.
TEST_F(MaskMaterialTest, TheMaskBlendsTopOverBottom)
{
    CGERMaskMaterial* p = Make(MakeExp(u"mask.png"));
    ASSERT_NE(p->GetMaskTexture(), nullptr);
    EXPECT_FALSE(p->IsFallback());
    EXPECT_EQ(p->GetTextureWidth(), 64u);
    DrawQuad(p);
    EXPECT_TRUE(Near(Rgb(120, 120), 0x0000FF));
    EXPECT_TRUE(Near(Rgb(200, 120), 0xFF0000));
    EXPECT_TRUE(Near(Rgb(120, 220), 0x80007F));

    p->m_vColor = CGColor(0.5f, 1.0f, 1.0f, 1.0f);
    DrawQuad(p, 0xFFFFFF00);
    EXPECT_TRUE(Near(Rgb(120, 120), 0x000000));
    EXPECT_TRUE(Near(Rgb(200, 120), 0x800000));
    p->Release();
}

// Without a mask file the mask is made blank, in the default pool, at the bottom texture's level-0
// size; a managed material keeps its pictures across a device reset and makes its mask again. An empty
// mask name is loaded as any other: its failure is logged.
TEST_F(MaskMaterialTest, BlankMaskFollowsTheDefaultPool)
{
    WriteTexture("bottom.png", MakePicture(48, 40, [](int, int) { return 0xFF0000FFu; }));
    CGERMaskMaterial* p = Make(MakeExp(u""));
    EXPECT_TRUE(Logged("CGERenderer::CreateTexture() error: Can't create texture: \"\", D3DFMT_A8, E_FAIL"));
    CGERTexture* pMask = p->GetMaskTexture();
    ASSERT_NE(pMask, nullptr);
    SGERTextureDesc mask{};
    SGERTextureDesc bottom{};
    ASSERT_EQ(pMask->GetDesc(&mask), S_OK);
    ASSERT_EQ(p->GetBottomTexture()->GetDesc(&bottom), S_OK);
    EXPECT_EQ(mask.format, D3DFMT_A8);
    EXPECT_EQ(mask.pool, D3DPOOL_DEFAULT);
    EXPECT_EQ(mask.dwUsage, D3DUSAGE_DYNAMIC);
    EXPECT_EQ(mask.nWidth, bottom.nWidth);
    EXPECT_EQ(mask.nHeight, bottom.nHeight);
    DrawQuad(p);
    EXPECT_TRUE(Near(Rgb(110, 110), 0x0000FF)) << "all 0: the bottom picture";

    CGERTexture* pTop = p->GetTopTexture();
    CGERTexture* pBottom = p->GetBottomTexture();
    p->OnReleaseResources(EGERResKind_DefaultPool);
    EXPECT_EQ(p->GetMaskTexture(), nullptr);
    EXPECT_EQ(p->GetTopTexture(), pTop);
    EXPECT_EQ(p->GetBottomTexture(), pBottom);
    EXPECT_TRUE(p->OnCreateResources(EGERResKind_DefaultPool));
    ASSERT_NE(p->GetMaskTexture(), nullptr);
    DrawQuad(p);
    EXPECT_TRUE(Near(Rgb(110, 110), 0x0000FF));

    // A default-pool material gets everything at the default-pool event.
    CGERMaskMaterial* pDefault = Make(MakeExp(u""), D3DPOOL_DEFAULT);
    EXPECT_NE(pDefault->GetMaskTexture(), nullptr);
    pDefault->OnReleaseResources(EGERResKind_DefaultPool);
    EXPECT_EQ(pDefault->GetBottomTexture(), nullptr);
    EXPECT_EQ(pDefault->GetMaskTexture(), nullptr);
    pDefault->Release();
    p->Release();
}

// The cleaning game paints into a map, copies the changed area into a system-memory twin of the mask
// and sends it to the mask: the painted area then shows the top picture.
TEST_F(MaskMaterialTest, PaintingIntoTheMaskRevealsTheTop)
{
    CGERMaskMaterial* p = Make(MakeExp(u""));
    CGERTexture* pMask = p->GetMaskTexture();
    ASSERT_NE(pMask, nullptr);
    SGERTextureDesc desc{};
    pMask->GetDesc(&desc);
    CGERTexture* pStaging =
        m_renderer->CreateTexture(desc.nWidth, desc.nHeight, D3DUSAGE_DYNAMIC, D3DFMT_A8, D3DPOOL_SYSTEMMEM);
    ASSERT_NE(pStaging, nullptr);
    CGImg8 map;
    ASSERT_TRUE(map.Create(static_cast<int>(desc.nWidth), static_cast<int>(desc.nHeight)));
    ASSERT_TRUE(m_renderer->CopyImg8ToTexture(&map, pStaging, nullptr, nullptr));
    ASSERT_TRUE(m_renderer->UpdateTexture(pStaging, pMask));

    const SGImgRect area{40, 8, 16, 16};
    ASSERT_TRUE(map.FillRect(&area, 255));
    EXPECT_TRUE(pMask->AddDirtyRect(area.x, area.y, area.nWidth, area.nHeight));
    ASSERT_TRUE(m_renderer->CopyImg8ToTexture(&map, pStaging, &area, &area));
    ASSERT_TRUE(m_renderer->UpdateTexture(pStaging, pMask));
    DrawQuad(p);
    EXPECT_TRUE(Near(Rgb(100 + 2 * 48, 100 + 2 * 16), 0xFF0000));
    EXPECT_TRUE(Near(Rgb(100 + 2 * 30, 100 + 2 * 16), 0x0000FF));
    EXPECT_TRUE(Near(Rgb(100 + 2 * 48, 100 + 2 * 30), 0x0000FF));

    // Filled whole, as when the game is skipped: the top picture everywhere.
    EXPECT_TRUE(pMask->FillWithColor(0xFFFFFFFF));
    DrawQuad(p);
    EXPECT_TRUE(Near(Rgb(110, 220), 0xFF0000));
    EXPECT_FALSE(CGERTexture(nullptr, 0, 0).AddDirtyRect(0, 0, 1, 1));
    // An area whose far edges lie past the int range is held within it rather than overflowing (the
    // device refuses such an area; the sanitizer stops on an overflow).
    EXPECT_FALSE(pMask->AddDirtyRect(INT_MAX - 8, INT_MIN + 8, 16, -16));
    pStaging->Release();
    p->Release();
}

// A device that cannot run the normal technique draws with the fallback, which the material reports;
// so does a material without its effect.
TEST_F(MaskMaterialTest, FallbackMark)
{
    class NoHooksDevice : public RecordingDevice
    {
    public:
        using RecordingDevice::RecordingDevice;
        IGLDeviceHooks* GetGLHooks() override { return nullptr; }
    };
    NoHooksDevice noHooks(m_real);
    m_test->Device() = &noHooks;
    CGERMaskMaterial* p = Make(MakeExp(u"mask.png"));
    ASSERT_NE(p->GetEffect(), nullptr);
    EXPECT_TRUE(p->IsFallback());
    EXPECT_STREQ(p->GetEffect()->GetCurrentTechnique(), "RenderScene_fallback");
    p->Release();
    m_renderer->FreeUnusedResources();
    m_test->Device() = m_device;

    std::filesystem::remove(m_dir / "GERMaskMaterial.fxo");
    CGERMaskMaterial* pNoEffect = Make(MakeExp(u"mask.png"));
    EXPECT_TRUE(pNoEffect->IsFallback());
    EXPECT_EQ(pNoEffect->Begin(), 0u);
    pNoEffect->Release();

    CGERMaskMaterial bare;
    EXPECT_TRUE(bare.IsFallback());
    EXPECT_FALSE(bare.CreateFromExp(m_renderer, nullptr, D3DPOOL_MANAGED));
}

TEST_F(MaskMaterialTest, PropertyTable)
{
    CGERMaskMaterial bare;
    ExpectParamTable(bare, {
                               {u"Material properties", EGParamType_GroupBegin, u"Material properties"},
                               {u"m_nClassID", EGParamType_String, u"Class ID"},
                               {u"m_pTexTop", EGParamType_FileName, u"Tex Top"},
                               {u"m_pTexTop_mask", EGParamType_FileName, u"Tex Top alpha"},
                               {u"m_pTexMask", EGParamType_FileName, u"Tex Mask"},
                               {u"m_pTexBtm", EGParamType_FileName, u"Tex Bottom"},
                               {u"m_pTexBtm_mask", EGParamType_FileName, u"Tex Bottom alpha"},
                               {u"m_vColor", EGParamType_Color, u"Forced color"},
                               {u"__Material properties", EGParamType_GroupEnd, u"__Material properties"},
                           });
    EXPECT_EQ(bare.GetCLSID(), 0x502);
    CEditParamValue v;
    // Every listed key answers, also without an exported material.
    EXPECT_TRUE(bare.GetParam(u"m_pTexTop", v));
    EXPECT_TRUE(bare.GetParam(u"m_nClassID", v));
    EXPECT_EQ(std::u16string(v.GetString()), u"EGEM_GERMaskMaterial");

    CGERMaskMaterial* p = Make(MakeExp(u""));
    CGERTexture* pTop = p->GetTopTexture();
    WriteTexture("green.png", MakePicture(64, 64, [](int, int) { return 0xFF00FF00u; }));
    v.SetString(u"green.png");
    EXPECT_TRUE(p->SetParam(u"m_pTexTop", v));
    EXPECT_EQ(std::u16string(p->PeekExpMaterial()->m_strTexTop.GetText()), u"green.png");
    EXPECT_NE(p->GetTopTexture(), pTop);
    EXPECT_NE(p->GetTopTexture(), nullptr);
    v.SetFileName(u"mask.png", nullptr, 0);
    EXPECT_TRUE(p->SetParam(u"m_pTexMask", v));
    DrawQuad(p);
    EXPECT_TRUE(Near(Rgb(200, 120), 0x00FF00));
    EXPECT_TRUE(Near(Rgb(120, 120), 0x0000FF));
    v.SetInt(1);
    EXPECT_FALSE(p->SetParam(u"m_pTexBtm", v));
    v.SetColor(CGColor(0.25f, 0.5f, 1.0f, 1.0f));
    EXPECT_TRUE(p->SetParam(u"m_vColor", v));
    EXPECT_EQ(p->m_vColor, CGColor(0.25f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(p->PeekExpMaterial()->m_vColor, CGColor(0.25f, 0.5f, 1.0f, 1.0f));
    EXPECT_TRUE(p->GetParam(u"m_pTexMask", v));
    EXPECT_EQ(std::u16string(v.GetString()), u"mask.png");
    EXPECT_FALSE(p->SetParam(u"m_nClassID", v));

    // Setting a file on a material without an exported one makes a default one.
    v.SetString(u"top.png");
    EXPECT_TRUE(bare.SetParam(u"m_pTexTop", v));
    ASSERT_NE(bare.PeekExpMaterial(), nullptr);
    EXPECT_EQ(std::u16string(bare.PeekExpMaterial()->m_strTexTop.GetText()), u"top.png");
    p->Release();
}

// A picture for a person: a bright checkerboard under a muddy bottom picture, revealed through a soft
// round hole painted into the mask.
TEST_F(MaskMaterialTest, Screenshot)
{
    WriteTexture("bottom.png",
                 MakePicture(256, 256,
                             [](int x, int y)
                             {
                                 const unsigned mud = 0x60 + static_cast<unsigned>((x * 7 + y * 13) % 32);
                                 return 0xFF000000u | (mud << 16) | ((mud - 0x18) << 8) | (mud - 0x38);
                             }));
    WriteTexture("top.png", MakePicture(256, 256,
                                        [](int x, int y)
                                        { return ((x / 32 + y / 32) % 2) ? 0xFFFFD040u : 0xFF3060FFu; }));
    WriteTexture("mask.png", MakePicture(256, 256,
                                         [](int x, int y)
                                         {
                                             const double d = std::hypot(x - 128.0, y - 128.0);
                                             const double a = std::clamp((100.0 - d) / 30.0, 0.0, 1.0);
                                             return (static_cast<std::uint32_t>(a * 255.0) << 24) | 0xFFFFFFu;
                                         }));
    CGERMaskMaterial* p = Make(MakeExp(u"mask.png"));
    BeginFrame();
    m_renderer->DrawMaterialQuad(CGRect(272, 172, 528, 428), p, 0xFFFFFFFF, 0, 0, 1, 1);
    EndFrame();
    EXPECT_TRUE(Near(Rgb(400, 300), 0x3060FF) || Near(Rgb(400, 300), 0xFFD040));
    EXPECT_FALSE(Near(Rgb(280, 180), 0x3060FF, 40) || Near(Rgb(280, 180), 0xFFD040, 40));
    WriteScreenshot("mask_material");
    p->Release();
}

} // namespace
