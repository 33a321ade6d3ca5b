// Particle systems drawn through the particle material on the offscreen device: quads batched 910 per
// lock, the quad's geometry, the positioned list's translation, a device reset passed on through the
// resource events, and a frame of each kind (written as PNG files to the folder named by
// GE_PARTICLE_SCREENSHOTS when it is set).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "anim/3StateParticleSystem.h"
#include "anim/ExtParticleSystem.h"
#include "anim/GPosPSList.h"
#include "anim/GeneralParticleSystem.h"
#include "anim/ParticleFactory.h"
#include "platform/WinText.h"
#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"
#include "render/MaterialTestFixture.h"

using namespace GE20;
using RenderTest::MakePicture;

namespace
{

class ParticleRenderTest : public MaterialTest::MaterialRendererTest
{
protected:
    void SetUp() override
    {
        MaterialRendererTest::SetUp();
        WinSrand(7);
    }

    // A particle material with the texture (or none) and the blend factors, depth test off.
    CGERMaterial* MakeMaterial(const char16_t* texture, int src = D3DBLEND_SRCALPHA,
                               int dst = D3DBLEND_INVSRCALPHA)
    {
        auto* exp = new CGParticleExpMaterial();
        exp->m_strTexDiffuse.Assign(texture);
        exp->m_anStates[EGParticleState_ZEnable] = 0;
        exp->m_anStates[EGParticleState_AlphaBlendSrc] = src;
        exp->m_anStates[EGParticleState_AlphaBlendDst] = dst;
        CGERMaterial* material = GERender_CreateMaterial(m_renderer, exp);
        exp->Release();
        return material;
    }

    // A three-state system of still, white particles of one size, with an untextured material.
    C3StateParticleSystem* MakeDots(int count, float size, const CGVector3& pos)
    {
        auto* ps = static_cast<C3StateParticleSystem*>(
            GEParticle_CreateByClassID(EGParticleClass_3State, m_renderer));
        C3StateEmitterParams& e = ps->GetParams();
        e.m_nParticlesCount = count;
        e.m_rcBornArea = CGRect(0, 0, 0, 0);
        e.m_vInitVelocityDisp = e.m_vInitAccel = e.m_vInitAccelDisp = e.m_vGlobalForce = CGVector3();
        e.m_fInitAngelVelocity = 0;
        e.m_fLifeTime = {100, 100};
        e.m_fStartSize = e.m_fMidSize = e.m_fEndSize = {size, size};
        CGERMaterial* material = MakeMaterial(u"");
        ps->SetMaterial(material);
        material->Release();
        ps->SetPos(pos);
        ps->Reset();
        ps->Update(0.01f);
        ps->Update(0.01f);
        return ps;
    }

    // A soft disc (opaque white centre fading out) of the size, or four of them in a 2 x 2 atlas
    // tinted red, green, blue and yellow.
    void WriteSpark(const std::string& name, int size, bool atlas)
    {
        const int cell = atlas ? size / 2 : size;
        WriteTexture(
            name, MakePicture(size, size,
                              [cell, atlas](int x, int y)
                              {
                                  const float dx = static_cast<float>(x % cell) + 0.5f - cell / 2.0f;
                                  const float dy = static_cast<float>(y % cell) + 0.5f - cell / 2.0f;
                                  const float r = std::sqrt(dx * dx + dy * dy) / (cell / 2.0f);
                                  const float a = r >= 1.0f ? 0.0f : (1.0f - r) * (1.0f - r);
                                  std::uint32_t rgb = 0xFFFFFF;
                                  if (atlas)
                                  {
                                      const std::uint32_t tints[] = {0xFF6040, 0x60FF40, 0x4080FF, 0xFFE040};
                                      rgb = tints[(y / cell) * 2 + x / cell];
                                  }
                                  return (static_cast<std::uint32_t>(a * 255.0f) << 24) | rgb;
                              }));
    }

    // The frame read back, its lit pixels counted and their bounds, and written as a PNG when asked.
    struct Frame
    {
        int lit = 0;
        int left = 800, top = 600, right = -1, bottom = -1;
    };
    Frame ReadFrame(const std::string& name)
    {
        const std::vector<D3DCOLOR> pixels = Pixels(0, 0, 800, 600);
        Frame frame;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if ((pixels[static_cast<std::size_t>(y) * 800 + x] & 0xFFFFFF) != 0)
                {
                    ++frame.lit;
                    frame.left = std::min(frame.left, x);
                    frame.top = std::min(frame.top, y);
                    frame.right = std::max(frame.right, x);
                    frame.bottom = std::max(frame.bottom, y);
                }
        if (const char* folder = std::getenv("GE_PARTICLE_SCREENSHOTS"))
        {
            RenderTest::Picture picture;
            picture.width = 800;
            picture.height = 600;
            picture.argb.assign(pixels.begin(), pixels.end());
            for (std::uint32_t& c : picture.argb)
                c |= 0xFF000000u;
            std::ofstream file(std::string(folder) + "/" + name + ".png", std::ios::binary);
            file << RenderTest::EncodePng(picture);
        }
        return frame;
    }
};

} // namespace

// 2000 living particles fill the shared buffer twice (910 quads of 144 bytes in 131072) and a third
// time with the rest: one draw per pass and lock.
TEST_F(ParticleRenderTest, QuadsAreBatched910PerLock)
{
    C3StateParticleSystem* ps = MakeDots(2000, 2.0f, CGVector3(400, 300, 0));
    BeginFrame();
    m_device->draws.clear();
    EXPECT_TRUE(ps->Render());
    EndFrame();
    EXPECT_EQ(m_device->draws, (std::vector<UINT>{1820, 1820, 360}));

    // Only living particles are drawn; a pool of nothing living locks once and draws its empty batch.
    ps->SetParticlesCount(5);
    m_device->draws.clear();
    BeginFrame();
    EXPECT_TRUE(ps->Render());
    EndFrame();
    EXPECT_EQ(m_device->draws, (std::vector<UINT>{0}));
    ps->Release();
}

// Half side = the size cut toward zero, the quad half a unit off the particle: a size of 1.5 at
// (100, 100) covers the pixels 100 and 101 in both directions; a size of 0.9 covers nothing.
TEST_F(ParticleRenderTest, QuadSideIsTwiceTheWholeSize)
{
    C3StateParticleSystem* big = MakeDots(1, 1.5f, CGVector3(100, 100, 0));
    C3StateParticleSystem* small = MakeDots(1, 0.9f, CGVector3(200, 100, 0));
    BeginFrame();
    EXPECT_TRUE(big->Render());
    EXPECT_TRUE(small->Render());
    EndFrame();
    for (int y = 98; y <= 103; ++y)
        for (int x = 98; x <= 103; ++x)
        {
            const bool inside = x >= 100 && x <= 101 && y >= 100 && y <= 101;
            EXPECT_EQ(Rgb(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    const std::vector<D3DCOLOR> around = Pixels(196, 96, 8, 8);
    for (D3DCOLOR c : around)
        EXPECT_EQ(c & 0xFFFFFF, 0u);
    big->Release();
    small->Release();
}

TEST_F(ParticleRenderTest, RenderNeedsRendererAndMaterial)
{
    CParticleSystem* bare = GEParticle_CreateByClassID(EGParticleClass_Ext, m_renderer);
    bare->Reset();
    EXPECT_FALSE(bare->Render()); // no material
    bare->Release();
    CParticleSystem* alone = GEParticle_CreateByClassID(EGParticleClass_Ext, nullptr);
    EXPECT_FALSE(alone->Render());
    alone->Release();
}

// The list draws each entry translated by its position and leaves the world matrix as it was; a
// shared system is drawn at both places.
TEST_F(ParticleRenderTest, ListDrawsEveryEntryAtItsPosition)
{
    C3StateParticleSystem* dot = MakeDots(1, 3.0f, CGVector3(0, 0, 0));
    CGPosPSList list;
    list.Add(CGVector3(100, 100, 0), dot, u"left", false);
    list.Add(CGVector3(300, 150, 0), dot, u"right", false);
    BeginFrame();
    list.RenderAll(m_renderer);
    EndFrame();
    EXPECT_EQ(Rgb(100, 100), 0xFFFFFFu);
    EXPECT_EQ(Rgb(300, 150), 0xFFFFFFu);
    EXPECT_EQ(Rgb(200, 125), 0u);
    EXPECT_EQ(Rgb(0, 0), 0u);
    EXPECT_EQ(m_renderer->GetWorldStack().GetDepth(), 0);
    CGMatrix4 identity;
    identity.SetIdentity();
    EXPECT_EQ(m_renderer->GetWorldMatrix(), identity);
    list.Clear();
    dot->Release();
}

// A device reset releases the default-pool resources (the material's effect among them) through the
// list and makes them again: the particles draw as before.
TEST_F(ParticleRenderTest, DeviceResetPassesThroughTheList)
{
    C3StateParticleSystem* dot = MakeDots(1, 3.0f, CGVector3(0, 0, 0));
    CGPosPSList list;
    list.Add(CGVector3(50, 60, 0), dot, nullptr, true);
    m_forward.onFree = [&list](CGERenderer* r, int kind) { list.ReleaseResources(r, kind); };
    m_forward.onRecreate = [&list](CGERenderer* r, int kind) { list.CreateResources(r, kind); };

    list.ReleaseResources(m_renderer, EGERResKind_DefaultPool);
    BeginFrame();
    m_device->draws.clear();
    list.RenderAll(m_renderer); // no effect: nothing drawn
    EndFrame();
    EXPECT_TRUE(m_device->draws.empty());
    list.CreateResources(m_renderer, EGERResKind_DefaultPool);

    ASSERT_EQ(m_renderer->ResetDevice(), S_OK);
    EXPECT_EQ(m_device->resetCalls, 1);
    m_device->draws.clear();
    BeginFrame();
    list.RenderAll(m_renderer);
    EndFrame();
    EXPECT_EQ(m_device->draws.size(), 1u);
    EXPECT_EQ(Rgb(50, 60), 0xFFFFFFu);
    m_forward.onFree = nullptr;
    m_forward.onRecreate = nullptr;
    list.Clear();
    dot->Release();
}

// A frame of each kind after a second of simulation from a fixed seed: sparks of the general kind
// from a 2 x 2 atlas, a flame of the three-state kind, a fountain of the extended kind's colour line.
TEST_F(ParticleRenderTest, FrameOfEachKind)
{
    WriteSpark("spark.png", 32, false);
    WriteSpark("atlas.png", 64, true);
    const CGVector3 emitter(400, 300, 0);

    auto* general = static_cast<CGeneralParticleSystem*>(GEParticle_CreateByClassID(0, m_renderer));
    {
        CGeneralEmitterParams& e = general->GetParams();
        e.m_nParticlesCount = 300;
        e.m_fLifeTime = {1, 2};
        e.m_fBornWaiting = {0, 1};
        e.m_fStartSize = {6, 9};
        e.m_fMaxSize = {14, 18};
        e.m_fInitSizeVelocity = 6;
        e.m_fInitSizeVelocityDisp = 2;
        e.m_vInitVelocityDisp = CGVector3(160, 160, 0);
        e.m_vColorEnd = CGColor(1, 1, 1, 0);
        general->SetTexRect({0, 1, 0, 1});
        general->SetTiles(4, 2, 2);
    }
    auto* flame = static_cast<C3StateParticleSystem*>(GEParticle_CreateByClassID(1, m_renderer));
    {
        C3StateEmitterParams& e = flame->GetParams();
        e.m_nParticlesCount = 250;
        e.m_fLifeTime = {0.8f, 1.4f};
        e.m_fBornWaiting = {0, 1};
        e.m_rcBornArea = CGRect(-20, -4, 20, 4);
        e.m_vInitVelocity = CGVector3(0, -90, 0);
        e.m_vInitVelocityDisp = CGVector3(25, 30, 0);
        e.m_vInitAccel = CGVector3();
        e.m_vInitAccelDisp = CGVector3(10, 0, 0);
        e.m_vGlobalForce = CGVector3(0, -40, 0);
        e.m_fStartSize = {6, 8};
        e.m_fMidSize = {16, 20};
        e.m_fEndSize = {4, 6};
        e.m_fSizeMidPercent = {0.3f, 0.4f};
        e.m_vColorStart = CGColor(1, 1, 0.6f, 1);
        e.m_vColorMid = CGColor(1, 0.5f, 0.1f, 0.8f);
        e.m_vColorEnd = CGColor(0.6f, 0.1f, 0.05f, 0);
    }
    auto* fountain = static_cast<CExtParticleSystem*>(GEParticle_CreateByClassID(2, m_renderer));
    {
        CExtEmitterParams& e = fountain->GetParams();
        e.m_nParticlesCount = 300;
        e.m_vLifeTime = {1.2f, 1.8f};
        e.m_vBornWaiting = {0, 1.5f};
        e.m_rcBornArea = CGRect(-3, 0, 3, 0);
        e.m_vInitVelocity = CGVector3(0, -260, 0);
        e.m_vInitVelocityDisp = CGVector3(70, 40, 0);
        e.m_vInitAccel = CGVector3();
        e.m_vInitAccelDisp = CGVector3();
        e.m_vGlobalForce = CGVector3(0, 330, 0);
        e.m_fStartSizeMin = 3;
        e.m_fStartSizeMax = 4;
        e.m_fMidSizeMin = e.m_fMidSizeMax = 7;
        e.m_fEndSizeMin = e.m_fEndSizeMax = 10;
        e.m_vColorLine.InsertKey(0.0f, CGColor(0.7f, 0.9f, 1, 1));
        e.m_vColorLine.InsertKey(0.5f, CGColor(0.2f, 0.5f, 1, 0.8f));
        e.m_vColorLine.InsertKey(1.0f, CGColor(0, 0.1f, 0.6f, 0));
    }
    const struct
    {
        const char* name;
        CQuadParticleSystem* system;
        const char16_t* texture;
        // Where the frame's lit pixels must lie.
        int left, top, right, bottom;
    } kinds[] = {
        {"particles_general", general, u"atlas.png", 150, 60, 650, 560},
        {"particles_3state", flame, u"spark.png", 340, 120, 460, 320},
        {"particles_ext", fountain, u"spark.png", 200, 60, 600, 340},
    };
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.name);
        CGERMaterial* material = MakeMaterial(k.texture, D3DBLEND_SRCALPHA, D3DBLEND_ONE);
        ASSERT_NE(material, nullptr);
        k.system->SetMaterial(material);
        material->Release();
        k.system->SetPos(emitter);
        k.system->Reset();
        for (int i = 0; i < 30; ++i)
            k.system->Update(1.0f / 30.0f);
        BeginFrame();
        EXPECT_TRUE(k.system->Render());
        EndFrame();
        const Frame frame = ReadFrame(k.name);
        EXPECT_GT(frame.lit, 3000);
        EXPECT_GE(frame.left, k.left);
        EXPECT_GE(frame.top, k.top);
        EXPECT_LE(frame.right, k.right);
        EXPECT_LE(frame.bottom, k.bottom);
        k.system->Release();
    }
}
