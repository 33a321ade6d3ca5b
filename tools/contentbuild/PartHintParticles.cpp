// The in-level border's hint particles, "GUI_ps_hint1.psf2" and "GUI_ps_hint2.psf2", which play over
// the hint button when it has filled up: golden stars bursting out and twinkling away, and a soft halo
// swelling behind them. Each is one burst of particles that live once.

#include <cmath>
#include <vector>

#include "Canvas.h"
#include "ContentBuild.h"
#include "ParticleFile.h"
#include "core/GColor.h"
#include "render/GERenderer.h"

namespace contentbuild
{

namespace
{

// A five-pointed star, bright in the middle.
bool WriteStarTexture(const std::filesystem::path& path)
{
    CCanvas canvas(32, 32);
    std::vector<float> points;
    for (int i = 0; i < 10; ++i)
    {
        const float a = -1.5708f + 0.6283f * static_cast<float>(i);
        const float r = i % 2 ? 5.5f : 14.0f;
        points.push_back(16.0f + r * std::cos(a));
        points.push_back(16.0f + r * std::sin(a));
    }
    canvas.FillPolygon(points, 0xFFFFE070u);
    canvas.FillCircle(16.0f, 16.0f, 4.0f, 0xFFFFFFF0u);
    return canvas.WritePng(path);
}

// A round glow fading out to its rim.
bool WriteGlowTexture(const std::filesystem::path& path)
{
    CCanvas canvas(64, 64);
    canvas.FillRadialGlow(32.0f, 32.0f, 30, 0x60FFF4C0u, 0x04FFC040u);
    return canvas.WritePng(path);
}

} // namespace

bool BuildHintParticles(const CContentFolder& folder)
{
    const std::filesystem::path textures = folder.Gfx() / "hint";
    if (!WriteStarTexture(textures / "star.png") || !WriteGlowTexture(textures / "glow.png"))
        return false;
    // A renderer without a device: materials keep their exported record, which is what is written.
    GE20::CGERenderer* renderer = new GE20::CGERenderer;
    // Twelve stars burst out, spinning, golden to white, gone within 1.6 s.
    const bool ok =
        WriteParticleSystem(folder.Gfx() / "GUI_ps_hint1.psf2", renderer, u"hint\\star.png",
                            PARTICLE_BLEND_ONE,
                            [](CPropertySet& set)
                            {
                                set.Int(u"m_nParticlesCount", 12)
                                    .FloatRange(u"m_fLifeTime", 1.0f, 1.6f)
                                    .FloatRange(u"m_fStartSize", 6.0f, 10.0f)
                                    .FloatRange(u"m_fMaxSize", 14.0f, 18.0f)
                                    .Float(u"m_fInitSizeVelocity", 10.0f)
                                    .Float(u"m_fInitSizeVelocityDisp", 4.0f)
                                    .Float(u"m_fInitAngelVelocity", 3.0f)
                                    .Vector(u"m_vInitVelocity", 0.0f, -30.0f)
                                    .Vector(u"m_vInitVelocityDisp", 90.0f, 70.0f)
                                    .Rect(u"m_rcBornArea", GE20::CGRect(-8.0f, -8.0f, 8.0f, 8.0f))
                                    .Vector(u"m_vGlobalForce", 0.0f, 40.0f)
                                    .Color(u"m_vColorStart", GE20::CGColor(1.0f, 0.85f, 0.3f, 1.0f))
                                    .Color(u"m_vColorEnd", GE20::CGColor(1.0f, 1.0f, 0.9f, 0.0f));
                            }) &&
        // One halo swells from 20 to 90 units and fades over 1.2 s.
        WriteParticleSystem(folder.Gfx() / "GUI_ps_hint2.psf2", renderer, u"hint\\glow.png",
                            PARTICLE_BLEND_ONE,
                            [](CPropertySet& set)
                            {
                                set.FloatRange(u"m_fLifeTime", 1.2f, 1.2f)
                                    .FloatRange(u"m_fStartSize", 20.0f, 20.0f)
                                    .FloatRange(u"m_fMaxSize", 90.0f, 90.0f)
                                    .Float(u"m_fInitSizeVelocity", 80.0f)
                                    .Float(u"m_fInitSizeVelocityDisp", 0.0f)
                                    .Color(u"m_vColorStart", GE20::CGColor(1.0f, 0.95f, 0.7f, 1.0f))
                                    .Color(u"m_vColorEnd", GE20::CGColor(1.0f, 0.8f, 0.3f, 0.0f));
                            });
    renderer->Release();
    return ok;
}

} // namespace contentbuild
