// Textures: image size and UV scale, colour files with alpha files, mip levels of 32-bit images,
// 8-bit maps from images and into textures.

#include "RenderTestFixture.h"

#include "render/GERTexture.h"
#include "render/GERTextureFile.h"
#include "render/GImg32.h"
#include "render/GImg8.h"

using namespace GE20;
using namespace RenderTest;

namespace
{

// Level i of a texture as 32-bit values (A8R8G8B8) or bytes (A8).
std::vector<std::uint32_t> ReadLevel(IDirect3DTexture9* texture, UINT level)
{
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(level, &desc);
    D3DLOCKED_RECT locked{};
    std::vector<std::uint32_t> out;
    if (FAILED(texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY)))
        return out;
    const UINT bpp = desc.Format == D3DFMT_A8 ? 1 : 4;
    for (UINT y = 0; y < desc.Height; ++y)
        for (UINT x = 0; x < desc.Width; ++x)
        {
            const auto* p = static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * bpp;
            out.push_back(bpp == 1 ? *p : *reinterpret_cast<const std::uint32_t*>(p));
        }
    texture->UnlockRect(level);
    return out;
}

class GERTextureTest : public RendererTest
{
};

TEST_F(GERTextureTest, ImageSizeAndUVScale)
{
    WriteGfx("wide.png", EncodePng(MakePicture(300, 200, [](int, int) { return 0xFFFFFFFFu; })));
    m_renderer->SetGfxFolder();
    CGERTexture* texture =
        m_renderer->LoadTexture(u"wide.png", nullptr, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 1, 1, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetImageWidth(), 300u);
    EXPECT_EQ(texture->GetImageHeight(), 200u);
    SGERTextureDesc desc{};
    ASSERT_EQ(texture->GetDesc(&desc), S_OK);
    EXPECT_EQ(desc.nWidth, 512u);
    EXPECT_EQ(desc.nHeight, 256u);
    EXPECT_EQ(desc.format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(desc.pool, D3DPOOL_MANAGED);
    const CGVector2 uv = texture->GetUVScale();
    EXPECT_FLOAT_EQ(uv.x, 0.5859375f);
    EXPECT_FLOAT_EQ(uv.y, 0.78125f);
    EXPECT_EQ(texture->GetDesc(nullptr), E_INVALIDARG);
    texture->Release();

    CGERTexture empty(nullptr, 0, 0);
    EXPECT_EQ(empty.GetUVScale(), CGVector2(0.0f, 0.0f));
    EXPECT_FALSE(empty.FillWithColor(0xFFFFFFFF));

    CGERTexture* made = m_renderer->CreateTexture(16, 8, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetImageWidth(), 0u);
    ASSERT_TRUE(made->FillWithColor(0x80402010));
    for (std::uint32_t c : ReadLevel(made->GetTexture(), 0))
        ASSERT_EQ(c, 0x80402010u);
    made->Release();
}

TEST_F(GERTextureTest, AlphaFileLuminanceBecomesAlpha)
{
    // Colour: pure colours; alpha: grey levels (and a coloured pixel for the luminance weights).
    const Picture color = MakePicture(8, 8, [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF00FF00u; });
    const Picture alpha =
        MakePicture(8, 8,
                    [](int x, int y) -> std::uint32_t
                    {
                        if (x == 7 && y == 7)
                            return 0xFF00FF00;
                        return 0xFF000000u | (static_cast<std::uint32_t>(x * 32) * 0x010101u);
                    });
    WriteGfx("c.png", EncodePng(color));
    WriteGfx("a.png", EncodePng(alpha));
    m_renderer->SetGfxFolder();
    CGERTexture* texture =
        m_renderer->LoadTexture(u"c.png", u"a.png", D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 1, 1, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetImageWidth(), 8u);
    const std::vector<std::uint32_t> texels = ReadLevel(texture->GetTexture(), 0);
    ASSERT_EQ(texels.size(), 64u);
    // A grey keeps its level exactly as alpha (the weights sum to 1); pure green gives trunc(0.7154 x 255).
    for (int x = 0; x < 7; ++x)
    {
        const std::uint32_t a = static_cast<std::uint32_t>(x * 32);
        EXPECT_EQ(texels[x], (a << 24) | (x < 4 ? 0xFF0000u : 0x00FF00u)) << x;
    }
    EXPECT_EQ(texels[63] >> 24, 182u);
    EXPECT_TRUE(Logged("CGERenderer::CreateTexture() success: [\"c.png\", \"a.png\"] D3DFMT_A8R8G8B8"));
    texture->Release();

    // A missing alpha file: null without a log line of its own.
    EXPECT_EQ(m_renderer->LoadTexture(u"c.png", u"none.png", D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 1, 1, false),
              nullptr);
}

TEST_F(GERTextureTest, SmallerAlphaImageIsNeverReadPast)
{
    WriteGfx("big.png", EncodePng(MakePicture(64, 64, [](int, int) { return 0x7F0000FFu; })));
    WriteGfx("small.png", EncodePng(MakePicture(4, 4, [](int, int) { return 0xFFFFFFFFu; })));
    m_renderer->SetGfxFolder();
    CGERTexture* texture =
        m_renderer->LoadTexture(u"big.png", u"small.png", D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 1, 1, false);
    ASSERT_NE(texture, nullptr);
    const std::vector<std::uint32_t> texels = ReadLevel(texture->GetTexture(), 0);
    // Inside the alpha image: white luminance; outside: the colour keeps its own alpha.
    EXPECT_EQ(texels[0] >> 24, 255u);
    EXPECT_EQ(texels[10], 0x7F0000FFu);
    EXPECT_EQ(texels[63 * 64 + 63], 0x7F0000FFu);
    texture->Release();
}

TEST_F(GERTextureTest, MipLevelsOfAnImageHoldTheWholeImageReduced)
{
    // Left half white, right half black: every reduced level keeps that split.
    CGImg32* img = new CGImg32;
    ASSERT_TRUE(img->Create(8, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            img->GetPixels()[y * 8 + x] = x < 4 ? 0xFFFFFFFF : 0xFF000000;
    img->SetName(u"split");
    IDirect3DTexture9* texture = m_renderer->CreateTextureFromImg32(D3DFMT_UNKNOWN, img);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->GetLevelCount(), 4u);
    EXPECT_EQ(ReadLevel(texture, 0)[7], 0xFF000000u);
    const std::vector<std::uint32_t> level1 = ReadLevel(texture, 1); // 4 x 2
    ASSERT_EQ(level1.size(), 8u);
    EXPECT_EQ(level1[0], 0xFFFFFFFFu);
    EXPECT_EQ(level1[3], 0xFF000000u);
    const std::vector<std::uint32_t> level2 = ReadLevel(texture, 2); // 2 x 1
    ASSERT_EQ(level2.size(), 2u);
    EXPECT_EQ(level2[0], 0xFFFFFFFFu);
    EXPECT_EQ(level2[1], 0xFF000000u);
    const std::vector<std::uint32_t> level3 = ReadLevel(texture, 3); // 1 x 1: the mean
    ASSERT_EQ(level3.size(), 1u);
    EXPECT_NEAR(static_cast<int>(level3[0] & 0xFF), 128, 1);
    texture->Release();
    img->Release();
}

TEST_F(GERTextureTest, Img8FromAnImageHoldsItsLuminance)
{
    const Picture picture =
        MakePicture(5, 3,
                    [](int x, int y) -> std::uint32_t
                    {
                        const std::uint32_t colors[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
                        return x == 4 ? 0xFFFFFFFF : colors[y];
                    });
    WriteGfx("lum.png", EncodePng(picture));
    m_renderer->SetGfxFolder();
    CGImg8* map = m_renderer->LoadImg8FromFile(u"lum.png");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetWidth(), 5);
    ASSERT_EQ(map->GetHeight(), 3);
    // Truncated 0.2125 x 255, 0.7154 x 255, 0.0721 x 255; white is 255, not one less.
    EXPECT_EQ(*map->GetPixelPtr(0, 0), 54);
    EXPECT_EQ(*map->GetPixelPtr(0, 1), 182);
    EXPECT_EQ(*map->GetPixelPtr(0, 2), 18);
    EXPECT_EQ(*map->GetPixelPtr(4, 0), 255);
    map->Release();
    EXPECT_EQ(m_renderer->LoadImg8FromFile(u"missing.png"), nullptr);
}

TEST_F(GERTextureTest, Img8CopiesAreClippedToTheMapAndTheSurface)
{
    CGImg8 map;
    ASSERT_TRUE(map.Create(8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            *map.GetPixelPtr(x, y) = static_cast<BYTE>(y * 8 + x + 1);
    CGERTexture* texture = m_renderer->CreateTexture(16, 16, 0, D3DFMT_A8, D3DPOOL_MANAGED);
    ASSERT_NE(texture, nullptr);
    auto texel = [&](int x, int y) { return ReadLevel(texture->GetTexture(), 0)[y * 16 + x]; };

    // The whole map to the top-left corner.
    ASSERT_TRUE(m_renderer->CopyImg8ToTexture(&map, texture, nullptr, nullptr));
    EXPECT_EQ(texel(0, 0), 1u);
    EXPECT_EQ(texel(7, 7), 64u);
    EXPECT_EQ(texel(8, 8), 0u);

    // A source starting at (-10, -10) copies from (0, 0).
    const SGImgRect src{-10, -10, 14, 14};
    const SGImgRect dst{10, 10, 14, 14};
    ASSERT_TRUE(m_renderer->CopyImg8ToTexture(&map, texture, &dst, &src));
    EXPECT_EQ(texel(10, 10), 1u);
    EXPECT_EQ(texel(13, 13), 28u);
    EXPECT_EQ(texel(14, 14), 0u);

    // A map larger than the surface, a rectangle outside both: never read or written past either.
    CGImg8 big;
    ASSERT_TRUE(big.Create(40, 40));
    big.FillRect(nullptr, 200);
    EXPECT_TRUE(m_renderer->CopyImg8ToTexture(&big, texture, nullptr, nullptr));
    EXPECT_EQ(texel(15, 15), 200u);
    const SGImgRect outside{100, 100, 5, 5};
    EXPECT_FALSE(m_renderer->CopyImg8ToTexture(&map, texture, nullptr, &outside));
    // A destination larger than the source: the texels beyond the source become transparent black,
    // those outside the destination stay.
    const SGImgRect past{6, 6, 100, 100};
    EXPECT_TRUE(m_renderer->CopyImg8ToTexture(&map, texture, &past, &past));
    EXPECT_EQ(texel(6, 6), 55u);
    EXPECT_EQ(texel(7, 7), 64u);
    EXPECT_EQ(texel(8, 6), 0u);
    EXPECT_EQ(texel(15, 15), 0u);
    EXPECT_EQ(texel(5, 5), 200u);
    EXPECT_FALSE(m_renderer->CopyImg8ToTexture(nullptr, texture, nullptr, nullptr));

    // A surface that cannot take the upload (it is locked): false.
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->GetTexture()->LockRect(0, &locked, nullptr, 0), S_OK);
    EXPECT_FALSE(m_renderer->CopyImg8ToTexture(&map, texture, nullptr, nullptr));
    texture->GetTexture()->UnlockRect(0);
    texture->Release();
}

TEST_F(GERTextureTest, UpdateTextureCopiesASystemMemoryTexture)
{
    CGERTexture* source = m_renderer->CreateTexture(8, 8, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM);
    CGERTexture* target = m_renderer->CreateTexture(8, 8, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT);
    ASSERT_TRUE(source && target);
    ASSERT_TRUE(source->FillWithColor(0xFF123456));
    EXPECT_TRUE(m_renderer->UpdateTexture(source, target));
    EXPECT_FALSE(m_renderer->UpdateTexture(source, nullptr));
    // The target draws with the source's colour.
    m_renderer->Clear(1.0f);
    m_renderer->BeginScene();
    m_renderer->ApplyTransforms();
    m_renderer->DrawTexturedQuad(CGRect(0, 0, 8, 8), target, 0xFFFFFFFF, 0, 0, 1, 1);
    m_renderer->EndScene();
    EXPECT_EQ(Pixel(4, 4) & 0xFFFFFF, 0x123456u);
    source->Release();
    target->Release();
}

} // namespace
