// The anti-click penalty's particle files: a hole punched in the glass of the screen, its shards
// flying off, and sparks where the cursor was; each one burst of particles that live once, so the
// effect ends when they are gone. The systems are made by the particle factory, set by property name
// and written with the engine's particle writer; their textures are generated pictures.

#include <cmath>
#include <vector>

#include "Canvas.h"
#include "ContentBuild.h"
#include "GamePath.h"
#include "ParticleFile.h"
#include "StartupData.h"
#include "core/GColor.h"
#include "render/GERenderer.h"

namespace contentbuild
{

namespace
{

// A dark hole with cracks running out of it.
bool WriteHoleTexture(const std::filesystem::path& path)
{
    CCanvas canvas(64, 64);
    for (int i = 0; i < 9; ++i)
    {
        const float a = 0.7f * static_cast<float>(i) + 0.3f * std::sin(static_cast<float>(i * i));
        const float length = 25.0f + 6.0f * std::sin(static_cast<float>(3 * i));
        const float dx = std::cos(a), dy = std::sin(a);
        canvas.FillPolygon({32.0f - dy * 2.5f, 32.0f + dx * 2.5f, 32.0f + dy * 2.5f, 32.0f - dx * 2.5f,
                            32.0f + dx * length, 32.0f + dy * length},
                           0xF0F0F8FFu);
    }
    canvas.FillCircle(32.0f, 32.0f, 17.0f, 0xC0C8DCF0u);
    canvas.FillCircle(32.0f, 32.0f, 14.0f, 0xF0101418u);
    return canvas.WritePng(path);
}

// Four shards in a 2 x 2 atlas.
bool WriteShardTexture(const std::filesystem::path& path)
{
    CCanvas canvas(64, 64);
    const std::vector<std::vector<float>> shards = {
        {4, 6, 28, 2, 18, 28},
        {36, 4, 60, 12, 44, 30},
        {6, 40, 24, 34, 28, 60, 10, 56},
        {38, 36, 58, 44, 50, 60},
    };
    for (const std::vector<float>& shard : shards)
        canvas.FillPolygon(shard, 0xD0DCEEFFu);
    return canvas.WritePng(path);
}

// A soft spark: a bright centre fading out.
bool WriteSparkTexture(const std::filesystem::path& path)
{
    CCanvas canvas(32, 32);
    canvas.FillRadialGlow(16.0f, 16.0f, 15, 0xFFFFFFFFu, 0x10FFC060u);
    return canvas.WritePng(path);
}

} // namespace

bool BuildAntiClickParticles(const CContentFolder& folder)
{
    const std::filesystem::path textures = folder.Gfx() / "antiClick";
    if (!WriteHoleTexture(textures / "hole.png") || !WriteShardTexture(textures / "shards.png") ||
        !WriteSparkTexture(textures / "spark.png"))
        return false;
    // A renderer without a device: materials keep their exported record, which is what is written.
    GE20::CGERenderer* renderer = new GE20::CGERenderer;
    const auto& files = startup::ANTI_CLICK_FILES;
    const GE20::CGColor white(1.0f, 1.0f, 1.0f, 1.0f), clear(1.0f, 1.0f, 1.0f, 0.0f);
    // The hole opens, then shrinks and fades over 1.4 s.
    const bool ok =
        WriteParticleSystem(GameFilePath(folder.Gfx(), files[0]), renderer, u"antiClick\\hole.png",
                            PARTICLE_BLEND_INV_SRC_ALPHA,
                            [&](CPropertySet& set)
                            {
                                set.FloatRange(u"m_fLifeTime", 1.4f, 1.4f)
                                    .FloatRange(u"m_fStartSize", 34.0f, 34.0f)
                                    .FloatRange(u"m_fMaxSize", 42.0f, 42.0f)
                                    .Float(u"m_fInitSizeVelocity", 20.0f)
                                    .Float(u"m_fInitSizeVelocityDisp", 0.0f)
                                    .Color(u"m_vColorStart", white)
                                    .Color(u"m_vColorEnd", clear);
                            }) &&
        // Fourteen shards fly out and fall, spinning.
        WriteParticleSystem(GameFilePath(folder.Gfx(), files[1]), renderer, u"antiClick\\shards.png",
                            PARTICLE_BLEND_INV_SRC_ALPHA,
                            [&](CPropertySet& set)
                            {
                                set.Int(u"m_nParticlesCount", 14)
                                    .Int(u"m_nTilesCount", 4)
                                    .Int(u"m_nTilesW", 2)
                                    .Int(u"m_nTilesH", 2)
                                    .FloatRange(u"m_fLifeTime", 0.5f, 0.9f)
                                    .FloatRange(u"m_fStartSize", 8.0f, 12.0f)
                                    .FloatRange(u"m_fMaxSize", 12.0f, 16.0f)
                                    .Float(u"m_fInitSizeVelocity", 4.0f)
                                    .Float(u"m_fInitSizeVelocityDisp", 2.0f)
                                    .Float(u"m_fInitAngelVelocity", 8.0f)
                                    .Vector(u"m_vInitVelocity", 0.0f, -60.0f)
                                    .Vector(u"m_vInitVelocityDisp", 160.0f, 120.0f)
                                    .Rect(u"m_rcBornArea", GE20::CGRect(-6.0f, -6.0f, 6.0f, 6.0f))
                                    .Vector(u"m_vGlobalForce", 0.0f, 900.0f)
                                    .Color(u"m_vColorStart", white)
                                    .Color(u"m_vColorEnd", clear);
                            }) &&
        // Sparks burst from the cursor, golden fading to red.
        WriteParticleSystem(GameFilePath(folder.Gfx(), files[2]), renderer, u"antiClick\\spark.png",
                            PARTICLE_BLEND_ONE,
                            [&](CPropertySet& set)
                            {
                                set.Int(u"m_nParticlesCount", 18)
                                    .FloatRange(u"m_fLifeTime", 0.4f, 0.8f)
                                    .FloatRange(u"m_fStartSize", 5.0f, 8.0f)
                                    .FloatRange(u"m_fMaxSize", 9.0f, 13.0f)
                                    .Float(u"m_fInitSizeVelocity", 12.0f)
                                    .Float(u"m_fInitSizeVelocityDisp", 4.0f)
                                    .Float(u"m_fInitAngelVelocity", 6.0f)
                                    .Vector(u"m_vInitVelocityDisp", 140.0f, 140.0f)
                                    .Color(u"m_vColorStart", GE20::CGColor(1.0f, 0.9f, 0.5f, 1.0f))
                                    .Color(u"m_vColorEnd", GE20::CGColor(1.0f, 0.4f, 0.1f, 0.0f));
                            });
    renderer->Release();
    return ok;
}

} // namespace contentbuild
