// The texture cache: keys, scrambled twins, the pool rule of device events, freeing what only the
// cache holds, and its log lines.

#include "RenderTestFixture.h"

#include "render/GERTexture.h"
#include "render/GImg32.h"
#include "render/TextureManager.h"

using namespace GE20;
using namespace RenderTest;

namespace
{

// Builds a w by h picture with every pixel set to argb; 8 by 8 unless told otherwise.
Picture Solid(std::uint32_t argb, int w = 8, int h = 8)
{
    return MakePicture(w, h, [argb](int, int) { return argb; });
}

// Each test writes image files into the graphics folder, loads them through the renderer and then
// checks the renderer's texture cache directly.
class TextureManagerTest : public RendererTest
{
protected:
    // Points the renderer at the graphics folder before each load and always asks for a shared
    // load, so only the name, the alpha file and the pool vary between calls.
    CGERTexture* Load(const char16_t* name, D3DPOOL pool = D3DPOOL_MANAGED, const char16_t* alpha = nullptr)
    {
        m_renderer->SetGfxFolder();
        return m_renderer->LoadTexture(name, alpha, D3DFMT_UNKNOWN, pool, 1, 1, true);
    }
    CTextureManager* Cache() const { return m_renderer->GetTextureManager(); }

    // The colour of texel (0, 0) of level 0.
    static std::uint32_t Texel00(CGERTexture* texture)
    {
        D3DLOCKED_RECT locked{};
        // A null texture or a failed lock reads as 0, so the tests only compare against non-zero
        // colours.
        if (!texture || FAILED(texture->GetTexture()->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
            return 0;
        // The first 32 bits of the locked level are texel (0, 0) as ARGB; the rect is unlocked
        // before the value is returned.
        const std::uint32_t c = *static_cast<const std::uint32_t*>(locked.pBits);
        texture->GetTexture()->UnlockRect(0);
        return c;
    }
};

TEST_F(TextureManagerTest, SharedLoadsOfOneFileAreOneEntry)
{
    WriteGfx("a.png", EncodePng(Solid(0xFF102030)));
    CGERTexture* first = Load(u"a.png");
    ASSERT_NE(first, nullptr);
    CGERTexture* second = Load(u"a.png");
    // Names are matched without regard to case, so "A.PNG" finds the entry made for "a.png".
    CGERTexture* third = Load(u"A.PNG");
    EXPECT_EQ(second, first);
    EXPECT_EQ(third, first);
    ASSERT_EQ(Cache()->GetCount(), 1);
    // Three callers and the cache.
    EXPECT_EQ(first->GetRefCount(), 4);
    EXPECT_EQ(Texel00(first), 0xFF102030u);

    // Another pool, another format or an alpha file is another key.
    CGERTexture* systemMem = Load(u"a.png", D3DPOOL_SYSTEMMEM);
    ASSERT_NE(systemMem, nullptr);
    EXPECT_NE(systemMem, first);
    CGERTexture* x8 =
        m_renderer->LoadTexture(u"a.png", nullptr, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, 1, 1, true);
    ASSERT_NE(x8, nullptr);
    EXPECT_NE(x8, first);
    // Three entries: the first load, the system-memory copy and the X8R8G8B8 copy.
    EXPECT_EQ(Cache()->GetCount(), 3);
    // A load that does not share makes its own texture and leaves the cache alone.
    CGERTexture* own =
        m_renderer->LoadTexture(u"a.png", nullptr, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, 1, 1, false);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, first);
    // Only the caller holds the unshared texture, and the cache count stays at 3.
    EXPECT_EQ(own->GetRefCount(), 1);
    EXPECT_EQ(Cache()->GetCount(), 3);

    // Entries stay sorted: kind, format, pool.
    for (int i = 1; i < Cache()->GetCount(); ++i)
    {
        const auto* a = Cache()->GetEntry(i - 1);
        const auto* b = Cache()->GetEntry(i);
        // Only format and pool are compared because every entry here is of the same kind.
        EXPECT_TRUE(a->format < b->format || (a->format == b->format && a->pool < b->pool));
    }
    // first, second and third are one texture, so its count drops from 4 to the cache's 1.
    for (CGERTexture* t : {first, second, third, systemMem, x8, own})
        t->Release();
}

TEST_F(TextureManagerTest, ScrambledTwinsAreReadAndDescrambled)
{
    // icon.png is missing: icon.gfu is read and descrambled; room.jpg falls back to room.gfc; atlas.gfc is
    // descrambled under its own name; map.bmp has no twin.
    WriteGfx("icon.gfu", Scramble(EncodePng(Solid(0xFF00FF00))));
    WriteGfx("room.gfc", Scramble(EncodeJpeg(Solid(0xFFFFFFFF, 16, 16))));
    WriteGfx("atlas.gfc", Scramble(EncodePng(Solid(0x80FF0000))));
    WriteGfx("plain.png", EncodePng(Solid(0xFF0000FF)));
    WriteGfx("map.gfc", Scramble(EncodePng(Solid(0xFF0000FF))));

    // With icon.png absent the load succeeds from icon.gfu, and the texel shows the green that was
    // scrambled into it.
    CGERTexture* icon = Load(u"icon.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Texel00(icon), 0xFF00FF00u);
    CGERTexture* room = Load(u"room.jpg");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetImageWidth(), 16u);
    CGERTexture* atlas = Load(u"atlas.gfc");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(Texel00(atlas), 0x80FF0000u);
    CGERTexture* plain = Load(u"plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Texel00(plain), 0xFF0000FFu);
    // map.gfc exists but is not read for a .bmp name, so this load fails like a missing file.
    EXPECT_EQ(Load(u"map.bmp"), nullptr);
    EXPECT_EQ(Load(u"missing.png"), nullptr);
    // One entry for each of the four successful loads; failed loads add none.
    EXPECT_EQ(Cache()->GetCount(), 4);

    // The log line carries the name that was asked for, not the twin that was read.
    EXPECT_TRUE(Logged("CGERenderer::CreateTexture() success: \"icon.png\", D3DFMT_A8R8G8B8"));
    EXPECT_TRUE(
        Logged("CGERenderer::CreateTexture() error: Can't create texture: \"map.bmp\", D3DFMT_A8R8G8B8, "
               "E_FAIL"));
    for (CGERTexture* t : {icon, room, atlas, plain})
        t->Release();
}

TEST_F(TextureManagerTest, DeviceEventsDropEntriesByPool)
{
    WriteGfx("a.png", EncodePng(Solid(0xFF102030)));
    WriteGfx("b.png", EncodePng(Solid(0xFF405060)));
    CGERTexture* managed = Load(u"a.png", D3DPOOL_MANAGED);
    CGERTexture* systemMem = Load(u"a.png", D3DPOOL_SYSTEMMEM);
    CGERTexture* defaultPool = Load(u"b.png", D3DPOOL_DEFAULT);
    ASSERT_TRUE(managed && systemMem && defaultPool);
    ASSERT_EQ(Cache()->GetCount(), 3);

    // Only the default-pool entry is dropped; the texture survives with the caller's reference
    // alone.
    Cache()->OnReleaseResources(EGERResKind_DefaultPool);
    ASSERT_EQ(Cache()->GetCount(), 2);
    EXPECT_EQ(
        Cache()->Find(CTextureManager::EEntryKind_Files, u"b.png", nullptr, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT),
        -1);
    EXPECT_EQ(defaultPool->GetRefCount(), 1);
    EXPECT_TRUE(Logged("CTextureManager::OnReleaseResources() FREE texture = b.png, n_refs = 1"));

    // The managed event drops both the managed and the system-memory entries.
    Cache()->OnReleaseResources(EGERResKind_Managed);
    EXPECT_EQ(Cache()->GetCount(), 0);
    EXPECT_EQ(managed->GetRefCount(), 1);
    EXPECT_EQ(systemMem->GetRefCount(), 1);
    EXPECT_TRUE(Logged("CTextureManager::OnReleaseResources() FREE texture = a.png, n_refs = 1"));
    // The holders keep working textures.
    EXPECT_EQ(Texel00(managed), 0xFF102030u);
    for (CGERTexture* t : {managed, systemMem, defaultPool})
        t->Release();
}

TEST_F(TextureManagerTest, FreeUnusedResourcesDropsWhatOnlyTheCacheHolds)
{
    WriteGfx("kept.png", EncodePng(Solid(0xFF102030)));
    WriteGfx("dropped.png", EncodePng(Solid(0xFF405060)));
    WriteGfx("alpha.png", EncodePng(Solid(0xFFFFFFFF)));
    CGERTexture* kept = Load(u"kept.png");
    CGERTexture* dropped = Load(u"dropped.png", D3DPOOL_DEFAULT);
    CGERTexture* merged = Load(u"kept.png", D3DPOOL_MANAGED, u"alpha.png");
    ASSERT_TRUE(kept && dropped && merged);
    ASSERT_EQ(Cache()->GetCount(), 3);
    // After these two releases, dropped and merged are held only by the cache.
    dropped->Release();
    merged->Release();
    // Both entries held only by the cache are freed; kept stays because the test still holds it.
    EXPECT_EQ(m_renderer->FreeUnusedResources(), 0);
    ASSERT_EQ(Cache()->GetCount(), 1);
    EXPECT_EQ(Cache()->GetEntry(0)->pTexture, kept);
    EXPECT_TRUE(
        Logged("CTextureManager::FreeUnusedManagedResources() FREE texture = dropped.png, n_refs = 1"));
    // An entry loaded with an alpha file is logged with both names in brackets.
    EXPECT_TRUE(Logged(
        "CTextureManager::FreeUnusedManagedResources() FREE texture = [kept.png, alpha.png], n_refs = 1"));

    // The renderer's clean-up empties the cache with a line per file.
    m_renderer->CleanUp();
    // The clean-up drops every entry, kept included, while the test's reference stays valid.
    EXPECT_EQ(Cache()->GetCount(), 0);
    EXPECT_TRUE(Logged("CTextureManager::CleanUp() FREE texture = kept.png, n_refs = 1"));
    kept->Release();
}

TEST_F(TextureManagerTest, ImagesAreSharedByName)
{
    CGImg32* img = new CGImg32;
    ASSERT_TRUE(img->Create(4, 4));
    for (int i = 0; i < 16; ++i)
        img->GetPixels()[i] = 0xFF336699;
    img->SetName(u"Font_Arial_12");
    // A named image goes through the cache under its name, so the second call returns the same
    // texture.
    CGERTexture* a = m_renderer->LoadTextureFromImg32(img);
    CGERTexture* b = m_renderer->LoadTextureFromImg32(img);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    ASSERT_EQ(Cache()->GetCount(), 1);
    const auto* entry = Cache()->GetEntry(0);
    // The entry is of the image kind and sits in the managed pool.
    EXPECT_EQ(entry->nKind, CTextureManager::EEntryKind_Img32);
    EXPECT_EQ(entry->pool, D3DPOOL_MANAGED);
    EXPECT_EQ(a->GetImageWidth(), 4u);
    EXPECT_EQ(Texel00(a), 0xFF336699u);
    a->Release();
    b->Release();
    img->Release();
}

TEST_F(TextureManagerTest, ImagesWithoutANameGetATextureEach)
{
    CGImg32* red = new CGImg32;
    CGImg32* blue = new CGImg32;
    ASSERT_TRUE(red->Create(2, 2));
    ASSERT_TRUE(blue->Create(2, 2));
    for (int i = 0; i < 4; ++i)
    {
        red->GetPixels()[i] = 0xFFFF0000;
        blue->GetPixels()[i] = 0xFF0000FF;
    }
    // Unnamed images bypass the cache: even the same image loaded twice gives two textures.
    CGERTexture* a = m_renderer->LoadTextureFromImg32(red);
    CGERTexture* b = m_renderer->LoadTextureFromImg32(blue);
    CGERTexture* c = m_renderer->LoadTextureFromImg32(red);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(Texel00(a), 0xFFFF0000u);
    EXPECT_EQ(Texel00(b), 0xFF0000FFu);
    // No entry was made, so nothing here is shared with the cache.
    EXPECT_EQ(Cache()->GetCount(), 0);
    for (CGERTexture* texture : {a, b, c})
        EXPECT_EQ(texture->Release(), 0);
    // The images are released after their textures and are only the test's own references.
    red->Release();
    blue->Release();
}

} // namespace
