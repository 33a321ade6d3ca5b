// What the sample game's scene objects show and play, written by the engine's own writers: a firefly
// animation (gfx/firefly.sat) that blinks on a marked frame, a sparkle particle system
// (gfx/sparkle.psf2), the four faces of a push button, the skip button's face atlas, and the buttons'
// click and hover sounds (snd/btn_click.wav, snd/btn_over.wav).

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BalonTiles.h"
#include "Canvas.h"
#include "ContentBuild.h"
#include "anim/3StateParticleSystem.h"
#include "anim/ParticleFactory.h"
#include "anim/SpriteAnimation.h"
#include "core/GFile.h"
#include "core/RefCounter.h"
#include "platform/Utf16.h"
#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"
#include "render/GERenderer.h"
#include "tools/common/QuadGeometry.h"
#include "tools/common/SoundEncode.h"
#include "tools/common/WholeFile.h"

namespace contentbuild
{

namespace
{

using namespace GE20;

constexpr std::uint32_t CLEAR = 0x00000000u;

// ---- Pictures (power-of-two sizes; cut-outs keep a clear border: filtering wraps at the edges) ----

// A soft round glow: discs of growing opacity towards the centre.
CCanvas Glow(int size, std::uint32_t rgb)
{
    CCanvas c(size, size, CLEAR);
    const float centre = static_cast<float>(size) / 2.0f;
    constexpr int RINGS = 8;
    for (int i = 0; i < RINGS; ++i)
    {
        const float radius = (centre - 3.0f) * static_cast<float>(RINGS - i) / RINGS;
        c.FillCircle(centre, centre, radius, (0x30u << 24) | rgb);
    }
    c.FillCircle(centre, centre, centre / 6.0f, 0xFFFFFFFFu);
    return c;
}

// A four-pointed star for sparkles.
CCanvas Sparkle()
{
    CCanvas c = Glow(32, 0xFFF4C0u);
    c.FillRect(15, 3, 2, 26, 0xFFFFFFFFu);
    c.FillRect(3, 15, 26, 2, 0xFFFFFFFFu);
    return c;
}

// A rounded face of a button, 128 x 64, in a body colour with a lighter top and a rim.
CCanvas ButtonFace(std::uint32_t body, std::uint32_t rim, std::uint32_t mark)
{
    CCanvas c(128, 64, CLEAR);
    c.FillCircle(30.0f, 32.0f, 26.0f, rim);
    c.FillCircle(98.0f, 32.0f, 26.0f, rim);
    c.FillRect(30, 6, 68, 53, rim);
    c.FillCircle(30.0f, 32.0f, 23.0f, body);
    c.FillCircle(98.0f, 32.0f, 23.0f, body);
    c.FillRect(30, 9, 68, 47, body);
    c.FillRect(30, 12, 68, 8, LerpColor(body, 0xFFFFFFFFu, 0.35f));
    // A play triangle in the middle.
    for (int i = 0; i < 24; ++i)
        c.FillRect(54 + i / 2, 20 + i / 2, 1, 24 - i, mark);
    return c;
}

// The skip button's atlas, 256 x 128: normal, mouse-over, pressed and charging faces in its quarters.
CCanvas SkipAtlas()
{
    CCanvas c(256, 128, CLEAR);
    const std::uint32_t bodies[4] = {0xFF3E7F4Au, 0xFF57A865u, 0xFF2A5633u, 0xFF5A5A5Au};
    for (int face = 0; face < 4; ++face)
    {
        const int x = (face % 2) * 128, y = (face / 2) * 64;
        c.FillRect(x + 4, y + 4, 120, 56, 0xFF1E2A20u);
        c.FillRect(x + 7, y + 7, 114, 50, bodies[face]);
        // Two chevrons pointing right: "skip".
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 20; ++i)
                c.FillRect(x + 44 + 22 * k + i / 2, y + 12 + i, 6, 1, 0xFFF0F0E0u),
                    c.FillRect(x + 44 + 22 * k + (19 - i) / 2, y + 32 + i, 6, 1, 0xFFF0F0E0u);
    }
    return c;
}

bool WritePictures(const CContentFolder& folder)
{
    const struct
    {
        const char* file;
        CCanvas picture;
    } pictures[] = {
        {"firefly.png", Glow(64, 0xD8F060u)},
        {"sparkle.png", Sparkle()},
        {"btn_play_normal.png", ButtonFace(0xFF3060C0u, 0xFF1A3060u, 0xFFF0F0F0u)},
        {"btn_play_over.png", ButtonFace(0xFF4F86E8u, 0xFF1A3060u, 0xFFFFFFFFu)},
        {"btn_play_pressed.png", ButtonFace(0xFF22468Eu, 0xFF10203Eu, 0xFFD0D0D0u)},
        {"btn_play_disabled.png", ButtonFace(0xFF7A7A7Au, 0xFF404040u, 0xFFA8A8A8u)},
        {"skip_btn.png", SkipAtlas()},
        {balon::FILE, BalonTiles()},
    };
    for (const auto& p : pictures)
        if (!p.picture.WritePng(folder.Gfx() / p.file))
            return false;
    return true;
}

// ---- The firefly animation: a glow drifting on a small loop, flaring on its marked frame ----

CGSpriteAnimation* Firefly(CGERenderer* pRenderer)
{
    auto* pAnimation = new CGSpriteAnimation();
    pAnimation->SetID(u"firefly");
    pAnimation->m_dwFlags = GESPRITEANIM_LOOP;
    CGExpSimpleGeometryR* pGlow = QuadGeometry::MakeDrawable(
        QuadGeometry::Desc(u"firefly_glow").Texture(u"firefly.png").Size(48.0f, 48.0f).Filtered(true),
        pRenderer);
    pAnimation->AddGeometry(pGlow);
    constexpr int FRAMES = 8;
    constexpr int BLINK_FRAME = 4;
    for (int i = 0; i < FRAMES; ++i)
    {
        const float a = 6.2831853f * static_cast<float>(i) / FRAMES;
        auto* pLayer = new CGSpriteAnimFrameLayer();
        pLayer->SetGeometry(pGlow);
        pLayer->m_vPos.Set(12.0f * std::cos(a), 6.0f * std::sin(2.0f * a), 0.0f);
        const bool blBlink = i == BLINK_FRAME;
        const float fScale = blBlink ? 1.6f : 1.0f;
        pLayer->m_vScale.Set(fScale, fScale, 1.0f);
        pLayer->m_fAlpha = blBlink ? 1.0f : 0.55f + 0.05f * static_cast<float>(i % 3);
        auto* pFrame = new CGSpriteAnimFrame();
        pFrame->m_fDelay = blBlink ? 0.2f : 0.12f;
        pFrame->m_arrLayers.Append(pLayer);
        if (blBlink)
            pFrame->SetMarkerID(u"blink");
        pAnimation->AddFrame(pFrame);
        pFrame->Release();
    }
    pGlow->Release();
    return pAnimation;
}

// ---- The sparkle system: a few stars born over a small area, drifting up and fading ----

CParticleSystem* Sparkles(CGERenderer* pRenderer)
{
    CParticleSystem* pSystem = GEParticle_CreateByClassID(EGParticleClass_3State, pRenderer);
    if (!pSystem)
        return nullptr;
    auto* ps = static_cast<C3StateParticleSystem*>(pSystem);
    C3StateEmitterParams& e = ps->GetParams();
    e.m_nParticlesCount = 24;
    e.m_rcBornArea = CGRect(-30.0f, -20.0f, 30.0f, 20.0f);
    e.m_vInitVelocity.Set(0.0f, -18.0f, 0.0f);
    e.m_vInitVelocityDisp.Set(14.0f, 8.0f, 0.0f);
    e.m_vInitAccel = e.m_vInitAccelDisp = e.m_vGlobalForce = CGVector3();
    e.m_fInitAngelVelocity = 1.5f;
    e.m_fLifeTime = {0.8f, 1.6f};
    e.m_fBornWaiting = {0.0f, 0.8f};
    e.m_fStartSize = {4.0f, 6.0f};
    e.m_fMidSize = {14.0f, 18.0f};
    e.m_fEndSize = {2.0f, 2.0f};
    e.m_vColorStart = CGColor(1.0f, 1.0f, 0.8f, 0.0f);
    e.m_vColorMid = CGColor(1.0f, 0.95f, 0.7f, 1.0f);
    e.m_vColorEnd = CGColor(1.0f, 0.85f, 0.5f, 0.0f);
    // Half a second of sparkling already under way when a level shows the system.
    ps->SetOnResetForceTime(0.5f);
    auto* pExp = new CGParticleExpMaterial();
    pExp->m_strTexDiffuse.Assign(u"sparkle.png");
    pExp->m_anStates[EGParticleState_ZEnable] = 0;
    CGERMaterial* pMaterial = GERender_CreateMaterial(pRenderer, pExp);
    pExp->Release();
    ps->SetMaterial(pMaterial);
    if (pMaterial)
        pMaterial->Release();
    return pSystem;
}

// Writes through an engine writer into a file made by CGFile::Create (put in place when closed).
template <typename Write> bool WriteRecordFile(const std::filesystem::path& path, Write write)
{
    CGFile file;
    const bool blWritten = file.Create(Utf8ToUtf16(path.string()).c_str()) && write(file);
    if (file.Close() != 0 && blWritten)
        return true;
    std::fprintf(stderr, "object assets: cannot write %s\n", path.string().c_str());
    return false;
}

// ---- Sounds: short generated clicks, 16-bit mono at 22,050 Hz ----

// A tone of the frequency decaying over the duration, with a bright noise transient at its start.
std::vector<std::int16_t> Click(float fFrequency, float fSeconds, float fLevel, std::uint32_t seed)
{
    constexpr int RATE = 22050;
    const int frames = static_cast<int>(fSeconds * RATE);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
    std::uint32_t noise = seed;
    for (int i = 0; i < frames; ++i)
    {
        const float t = static_cast<float>(i) / RATE;
        const float envelope = std::exp(-t * 6.0f / fSeconds);
        noise = noise * 1664525u + 1013904223u;
        const float white = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        const float transient = t < 0.004f ? white * (1.0f - t / 0.004f) : 0.0f;
        const float value = fLevel * (envelope * std::sin(6.2831853f * fFrequency * t) + 0.5f * transient);
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(32767.0f * value));
    }
    return samples;
}

bool WriteSounds(const CContentFolder& folder)
{
    const struct
    {
        const char* file;
        std::vector<std::int16_t> samples;
    } sounds[] = {
        {"btn_click.wav", Click(1800.0f, 0.06f, 0.6f, 17u)},
        {"btn_over.wav", Click(1100.0f, 0.04f, 0.3f, 29u)},
    };
    for (const auto& s : sounds)
    {
        const std::string wav = toolkit::EncodeWav(22050, 1, s.samples);
        std::string error;
        if (wav.empty() ||
            !toolkit::WriteWholeFile((folder.Snd() / s.file).string(), wav.data(), wav.size(), error))
        {
            std::fprintf(stderr, "object assets: %s: %s\n", s.file, error.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

bool BuildObjectAssets(const CContentFolder& folder)
{
    if (!WritePictures(folder) || !WriteSounds(folder))
        return false;
    auto* pRenderer = new CGERenderer();
    CGSpriteAnimation* pFirefly = Firefly(pRenderer);
    CParticleSystem* pSparkles = Sparkles(pRenderer);
    const bool blWritten =
        pSparkles &&
        WriteRecordFile(folder.Gfx() / "firefly.sat", [&](CGFile& file) { return pFirefly->Save(file); }) &&
        WriteRecordFile(folder.Gfx() / "sparkle.psf2",
                        [&](CGFile& file) { return GEParticle_SaveToStream(pSparkles, file); });
    GERef_Reset(pSparkles);
    pFirefly->Release();
    pRenderer->Release();
    return blWritten;
}

} // namespace contentbuild
