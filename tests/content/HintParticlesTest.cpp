// The border window's hint particles as the particle reader loads them: golden stars and a halo,
// drawn over a dark button at the point the border starts them, lighting it up, and dying out soon.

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

constexpr std::array<const char16_t*, 2> FILES = {u"GUI_ps_hint1.psf2", u"GUI_ps_hint2.psf2"};

class HintParticlesTest : public BuiltGameTest
{
protected:
    HintParticlesTest() : BuiltGameTest({"gfx/GUI_ps_hint1.psf2", "gfx/GUI_ps_hint2.psf2", "gfx/hint"}) {}

    void SetUp() override
    {
        BuiltGameTest::SetUp();
        WinSrand(5);
        for (std::size_t i = 0; i < FILES.size(); ++i)
        {
            m_renderer->SetGfxFolder();
            m_systems[i] = GE20::GEParticle_LoadFromFile(FILES[i], m_renderer);
            ASSERT_NE(m_systems[i], nullptr) << Utf16ToUtf8(FILES[i]);
            m_systems[i]->Reset();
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

    void Update(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.01f)
            for (GE20::CParticleSystem* system : m_systems)
                system->Update(0.01f);
    }

    std::array<GE20::CParticleSystem*, 2> m_systems{};
};

TEST_F(HintParticlesTest, StarsAndHaloLightUpTheButtonThenDie)
{
    for (GE20::CParticleSystem* system : m_systems)
    {
        GE20::CGERMaterial* material = static_cast<GE20::CQuadParticleSystem*>(system)->GetMaterial();
        ASSERT_NE(material, nullptr);
        EXPECT_GT(material->GetTextureWidth(), 0u) << "its texture loaded";
    }
    Update(0.3f);
    constexpr std::uint32_t kButton = 0x203040;
    BeginFrame();
    m_renderer->DrawFullScreenColor(0xFF000000u | kButton);
    m_renderer->PushWorldMatrix();
    GE20::CGMatrix4 move;
    move.SetTranslation(400.0f, 300.0f, 0.0f);
    m_renderer->MultiplyWorldMatrix(move);
    for (GE20::CParticleSystem* system : m_systems)
        system->Render();
    m_renderer->PopWorldMatrix();
    EndFrame();
    WriteScreenshot("hint_particles");

    // The halo adds light at the point, warm (red above blue); the far corner stays as it was.
    const std::uint32_t centre = Rgb(400, 300);
    EXPECT_GT(centre >> 16 & 0xFF, 0x60u) << std::hex << centre;
    EXPECT_GT(centre >> 16 & 0xFF, centre & 0xFF) << std::hex << centre;
    EXPECT_TRUE(Near(Rgb(780, 580), kButton, 0));

    int frames = 0;
    for (; frames < 300 && (m_systems[0]->IsAlive() || m_systems[1]->IsAlive()); ++frames)
        Update(0.01f);
    EXPECT_LT(frames, 200) << "gone within two seconds";
}

} // namespace
