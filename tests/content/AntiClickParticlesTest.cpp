// The built anti-click particle files through the particle reader, drawn the way the penalty effect
// draws them (sparks at the click point; a hole with its shards there and, cloned, at two places
// beside it) over a test frame, and dying out so that the effect ends.

#include <gtest/gtest.h>

#include <array>

#include "ContentTestFixture.h"
#include "anim/ParticleFactory.h"
#include "anim/QuadParticleSystem.h"
#include "core/GMatrix.h"
#include "platform/WinText.h"
#include "render/GERMaterial.h"

using namespace ContentTest;

namespace
{

// Every channel of the colour below half of the other's.
bool Darker(std::uint32_t rgb, std::uint32_t than)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (((rgb >> shift) & 0xFF) * 2 >= ((than >> shift) & 0xFF))
            return false;
    return true;
}

class AntiClickParticlesTest : public BuiltGameTest
{
protected:
    AntiClickParticlesTest()
        : BuiltGameTest({"gfx/antiClick_hole.psf2", "gfx/antiClick_glass.psf2", "gfx/antiClick_cursor.psf2",
                         "gfx/antiClick"})
    {
    }

    void SetUp() override
    {
        BuiltGameTest::SetUp();
        WinSrand(3);
        for (std::size_t i = 0; i < m_systems.size(); ++i)
        {
            // As the game does: the graphics folder made current before each file (a log line moves
            // the current folder to the log's).
            m_renderer->SetGfxFolder();
            m_systems[i] = GE20::GEParticle_LoadFromFile(startup::ANTI_CLICK_FILES[i], m_renderer);
            ASSERT_NE(m_systems[i], nullptr) << Utf16ToUtf8(startup::ANTI_CLICK_FILES[i]);
        }
    }
    void TearDown() override
    {
        for (GE20::CParticleSystem* system : m_systems)
            if (system)
            {
                system->CleanUp();
                system->Release();
            }
        BuiltGameTest::TearDown();
    }

    static void DrawAt(GE20::CGERenderer* renderer, GE20::CParticleSystem* system, float x, float y)
    {
        renderer->PushWorldMatrix();
        GE20::CGMatrix4 move;
        move.SetTranslation(x, y, 0.0f);
        renderer->MultiplyWorldMatrix(move);
        system->Render();
        renderer->PopWorldMatrix();
    }

    GE20::CParticleSystem* Hole() const { return m_systems[0]; }
    GE20::CParticleSystem* Glass() const { return m_systems[1]; }
    GE20::CParticleSystem* Sparks() const { return m_systems[2]; }

    std::array<GE20::CParticleSystem*, 3> m_systems{};
};

TEST_F(AntiClickParticlesTest, SystemsLoadWithTheirTextures)
{
    for (GE20::CParticleSystem* system : m_systems)
    {
        EXPECT_EQ(system->GetClassID(), GE20::EGParticleClass_General);
        GE20::CGERMaterial* material = static_cast<GE20::CQuadParticleSystem*>(system)->GetMaterial();
        ASSERT_NE(material, nullptr);
        EXPECT_GT(material->GetTextureWidth(), 0u);
    }
}

// 0.3 s into the effect at (300, 300): a dark hole at the point and at each clone's place, bright
// sparks and shards around them.
TEST_F(AntiClickParticlesTest, DrawnOverAFrame)
{
    GE20::CParticleSystem* holeClone = Hole()->Clone();
    GE20::CParticleSystem* glassClone = Glass()->Clone();
    ASSERT_NE(holeClone, nullptr);
    ASSERT_NE(glassClone, nullptr);
    const std::array<GE20::CParticleSystem*, 5> all = {Sparks(), Hole(), Glass(), holeClone, glassClone};
    for (GE20::CParticleSystem* system : all)
    {
        system->Reset();
        for (int step = 0; step < 30; ++step)
            system->Update(0.01f);
    }
    BeginFrame();
    m_renderer->DrawFullScreenColor(0xFF6080A0);
    DrawAt(m_renderer, Sparks(), 300.0f, 300.0f);
    DrawAt(m_renderer, Hole(), 300.0f, 300.0f);
    DrawAt(m_renderer, Glass(), 300.0f, 300.0f);
    DrawAt(m_renderer, holeClone, 380.0f, 240.0f);
    DrawAt(m_renderer, glassClone, 380.0f, 240.0f);
    EndFrame();
    WriteScreenshot("anticlick");

    constexpr std::uint32_t kBackground = 0x6080A0;
    // The holes, three quarters opaque by now, at least halve every channel.
    EXPECT_TRUE(Darker(Rgb(300, 300), kBackground)) << std::hex << Rgb(300, 300);
    EXPECT_TRUE(Darker(Rgb(380, 240), kBackground)) << std::hex << Rgb(380, 240);
    EXPECT_TRUE(Near(Rgb(700, 500), kBackground, 0));
    int changed = 0;
    for (int y = 200; y < 400; y += 2)
        for (int x = 200; x < 480; x += 2)
            changed += Near(Rgb(x, y), kBackground, 8) ? 0 : 1;
    EXPECT_GT(changed, 300);
    holeClone->CleanUp();
    holeClone->Release();
    glassClone->CleanUp();
    glassClone->Release();
}

// Every particle lives once: within two seconds all three systems are dead.
TEST_F(AntiClickParticlesTest, EffectEndsWhenTheParticlesDie)
{
    for (GE20::CParticleSystem* system : m_systems)
        system->Reset();
    int frames = 0;
    for (; frames < 200 && (Hole()->IsAlive() || Glass()->IsAlive() || Sparks()->IsAlive()); ++frames)
        for (GE20::CParticleSystem* system : m_systems)
            system->Update(0.01f);
    EXPECT_LT(frames, 200);
    EXPECT_GT(frames, 100); // the hole stays for its whole life of 1.4 s
}

} // namespace
