/*
 * Assembles one chunk of a movie. The constructor appends a new chunk and gives it an 800 by 600
 * camera centred on the origin. Layers are then added under a parent, and controllers animate
 * properties of targets found by path. Every step folds its success into m_ok instead of stopping,
 * so a build runs to its end, and Finish reports the combined result after checking the chunk's
 * length against the design. A controller can only be added after the layer it targets exists,
 * because Control looks the target up by path at that moment.
 */
#include "MovieChunkBuilder.h"

#include <cstdio>

#include "ContentFile.h"

#include "anim/ParticleFactory.h"
#include "anim/ParticleKind.h"
#include "anim/QuadParticleSystem.h"
#include "core/GColor.h"
#include "movie/AnimMovieLayer.h"
#include "movie/Movie.h"
#include "movie/MovieCtrlFactory.h"
#include "movie/MovieLayer.h"
#include "movie/MovieLayerFactory.h"
#include "movie/MoviePSAnimController.h"
#include "movie/MovieParamController.h"
#include "movie/MovieViewport.h"
#include "movie/MovieViewportController.h"
#include "movie/PSMovieLayer.h"
#include "movie/TextMovieLayer.h"
#include "platform/Utf16.h"
#include "render/ExpMaterial.h"
#include "render/GERMaterial.h"
#include "render/GERenderer.h"
#include "render/ImgFontR.h"
#include "sound/SoundCPI.h"
#include "tools/common/QuadGeometry.h"

namespace contentbuild
{

namespace
{

// The particle material's destination blend that adds the particles' light (D3DBLEND_ONE).
constexpr int kBlendOne = 2;

} // namespace

CMovieChunkBuilder::CMovieChunkBuilder(GE20::CGMovie& movie, GE20::CGERenderer* renderer)
    : m_renderer(renderer)
{
    m_chunk = new GE20::CGMovieChunk;
    m_ok = movie.AppendChunk(m_chunk);
    // The creation reference is dropped right after AppendChunk. From here on, m_chunk stays
    // usable only through the reference the movie holds.
    m_chunk->Release();
    GE20::CGMovieViewport* camera = m_chunk->GetViewport();
    CPropertySet set(*camera);
    // The visible frame spans -400..400 by -300..300, so layer positions are in pixels measured
    // from the screen's centre.
    set.Float(u"m_fWidth", 800.0f)
        .Float(u"m_fAspectRatio", 800.0f / 600.0f)
        .Rect(u"m_rcVisibleFrame", GE20::CGRect(-400.0f, -300.0f, 400.0f, 300.0f));
    m_ok = set.Ok() && m_ok;
    camera->Release();
}

GE20::CGMovieLayer* CMovieChunkBuilder::Picture(GE20::IGMovieLayerCAPI& parent, const char16_t* id,
                                                const char16_t* texture, float width, float height, float x,
                                                float y, DWORD color)
{
    GE20::CGMovieLayer* layer = Add(parent, GE20::EGMovieLayerKind_Simple, id, x, y);
    // Add has already cleared m_ok when the layer could not be made.
    if (!layer)
        return nullptr;
    GE20::CGExpSimpleGeometryR* geometry = QuadGeometry::MakeDrawable(
        QuadGeometry::Desc(id).Texture(texture).Size(width, height).Color(color).Filtered(true), m_renderer);
    CPropertySet set(*layer);
    set.Object(u"m_pGeometry", geometry);
    // The geometry's creation reference is released once the property set has been given it.
    geometry->Release();
    m_ok = set.Ok() && m_ok;
    return layer;
}

GE20::CGMovieLayer* CMovieChunkBuilder::Group(GE20::IGMovieLayerCAPI& parent, const char16_t* id, float x,
                                              float y, bool parallax)
{
    // The two group kinds differ only in the layer kind created; id and position are set the same
    // way.
    return Add(parent, parallax ? GE20::EGMovieLayerKind_Parallax : GE20::EGMovieLayerKind_Container, id, x,
               y);
}

void CMovieChunkBuilder::Set(GE20::CEditParams& object, const std::function<void(CPropertySet&)>& values)
{
    // Runs the caller's setter on a property set for the object and folds its Ok into m_ok.
    CPropertySet set(object);
    values(set);
    m_ok = set.Ok() && m_ok;
}

void CMovieChunkBuilder::Subtitle(const char16_t* lineId)
{
    constexpr float kHalfBand = (startup::SUBTITLE_BOTTOM - startup::SUBTITLE_TOP) / 2.0f;
    // The band's centre, moved into the chunk's centred coordinates by subtracting half the
    // 600-pixel height. A band from 500 to 560 gives a half-band of 30 and a centre of 530 - 300 =
    // 230.
    constexpr float kBandCentre = startup::SUBTITLE_TOP + kHalfBand - 300.0f;
    auto* text = static_cast<GE20::CGTextMovieLayer*>(
        Add(Top(), GE20::EGMovieLayerKind_Text, u"subtitle", 0.0f, kBandCentre));
    if (!text)
        return;
    m_ok = text->GetStringIDs().AppendString(lineId) && m_ok;
    text->m_strFontName.Assign(startup::SUBTITLE_FONT);
    // The text area is 760 wide and exactly the band's height, centred on the layer's position.
    text->m_rcTextArea = GE20::CGRect(-380.0f, -kHalfBand, 380.0f, kHalfBand);
    text->m_dwFontColor = startup::SUBTITLE_COLOR;
    text->m_dwFontTextParams = GE20::EGFontTextParam_HCenter | GE20::EGFontTextParam_DrawFiltered |
                               GE20::EGFontTextParam_DrawStroke4;
    // The subtitle starts invisible. The Fade below, found by the path "subtitle", raises its
    // alpha from 0 to 1 after SUBTITLE_DELAY.
    text->m_fAlpha = 0.0f;
    Fade(u"subtitle_in", u"subtitle", u"m_fAlpha", startup::SUBTITLE_DELAY, startup::SUBTITLE_FADE_SECONDS,
         0.0f, 1.0f);
}

GE20::CGMovieLayer* CMovieChunkBuilder::Particles(GE20::IGMovieLayerCAPI& parent, const char16_t* id,
                                                  const char16_t* texture, float x, float y,
                                                  const std::function<void(CPropertySet&)>& emitter)
{
    auto* layer = static_cast<GE20::CGPSMovieLayer*>(Add(parent, GE20::EGMovieLayerKind_PS, id, x, y));
    if (!layer)
        return nullptr;
    GE20::CParticleSystem* system =
        GE20::GEParticle_CreateByClassID(GE20::EGParticleClass_General, m_renderer);
    // The material is looked up only after its parameter object has been created on a system that
    // exists.
    bool ok = system && system->CreateParamObject(u"m_pMaterial", GE20::EGExpMaterialKind_Particle);
    GE20::CGERMaterial* material =
        ok ? static_cast<GE20::CQuadParticleSystem*>(system)->GetMaterial() : nullptr;
    if (material)
    {
        // The texture is set, depth testing is off, and the destination blend is ONE, so
        // overlapping particles add their light instead of hiding each other.
        Set(*material,
            [&](CPropertySet& set) {
                set.String(u"m_pTexDiffuse", texture)
                    .Bool(u"g_dwZEnable", false)
                    .Int(u"g_dwAlphaBlendDst", kBlendOne);
            });
        Set(*system, emitter);
        layer->SetParticleSystem(system);
    }
    // A missing material fails the build, but the layer is still added and returned, without a
    // particle system.
    m_ok = material && m_ok;
    // The creation reference is released on every path where the system was made, including when
    // the material failed.
    if (system)
        system->Release();
    return layer;
}

GE20::CGMovieLayer* CMovieChunkBuilder::Sparkles(GE20::IGMovieLayerCAPI& parent, float x, float y,
                                                 float halfWidth, float halfHeight)
{
    return Particles(parent, u"sparkles", u"antiClick\\spark.png", x, y,
                     [&](CPropertySet& set)
                     {
                         // The particles go from gold to the same colour at zero alpha, so they
                         // fade out without changing hue.
                         const GE20::CGColor gold(1.0f, 0.9f, 0.5f, 1.0f), clear(1.0f, 0.9f, 0.5f, 0.0f);
                         // There are 40 particles, each born somewhere in the rect after waiting
                         // up to 1 s. Each lives 1 to 2 s and drifts at a speed of about 30 along
                         // y.
                         set.Int(u"m_nParticlesCount", 40)
                             .FloatRange(u"m_fLifeTime", 1.0f, 2.0f)
                             .FloatRange(u"m_fBornWaiting", 0.0f, 1.0f)
                             .FloatRange(u"m_fStartSize", 10.0f, 16.0f)
                             .FloatRange(u"m_fMaxSize", 16.0f, 20.0f)
                             .Vector(u"m_vInitVelocity", 0.0f, 30.0f)
                             .Vector(u"m_vInitVelocityDisp", 20.0f, 10.0f)
                             .Rect(u"m_rcBornArea",
                                   GE20::CGRect(-halfWidth, -halfHeight, halfWidth, halfHeight))
                             .Color(u"m_vColorStart", gold)
                             .Color(u"m_vColorEnd", clear);
                     });
}

GE20::CGMovieLayer* CMovieChunkBuilder::Animation(GE20::IGMovieLayerCAPI& parent, const char16_t* id,
                                                  GE20::CGSpriteAnimation* animation, float x, float y)
{
    auto* layer = static_cast<GE20::CGAnimMovieLayer*>(Add(parent, GE20::EGMovieLayerKind_Anim, id, x, y));
    if (layer)
        layer->SetAnimation(animation);
    // A null animation fails the build, but the layer is still added without one.
    m_ok = animation && m_ok;
    return layer;
}

void CMovieChunkBuilder::Sound(const char16_t* id, const char16_t* file, DWORD flags)
{
    // A sound layer has no placement: it is set by its own properties only.
    GE20::CGMovieLayer* layer = GE20::GEMovie_CreateLayer(GE20::EGMovieLayerKind_Sound);
    if (!layer)
    {
        m_ok = false;
        return;
    }
    CPropertySet set(*layer);
    set.String(u"m_strID", id)
        .String(u"m_strFilename", file)
        .Int(u"m_dwSndFlags", static_cast<int>(flags))
        .Int(u"m_dwSndType", GE20::GESNDCPI_TYPE_FX);
    // Sound layers always go to Top(), whatever the other layers' parents.
    m_ok = set.Ok() && Top().AddLayer(layer) && m_ok;
    layer->Release();
}

void CMovieChunkBuilder::SoundCue(const char16_t* id, const char16_t* layerId, float delay, float seconds)
{
    // The controller is bound to the sound layer's m_dwSndPlay. The delay sets when it starts and
    // seconds sets its action time.
    Control(GE20::EGMovieCtrlKind_Sound, id, layerId, u"m_dwSndPlay", delay,
            [&](CPropertySet& set) { set.Float(u"m_fActionTime", seconds); });
}

void CMovieChunkBuilder::Commands(const char16_t* id, const char16_t* path,
                                  std::initializer_list<std::pair<float, int>> keys)
{
    auto* commands = static_cast<GE20::CGMoviePSAnimController*>(
        Control(GE20::EGMovieCtrlKind_PSAnim, id, path, u"cmdCtrlInput", 0.0f, [](CPropertySet&) {}));
    if (!commands)
        return;
    // Each pair is a key time and the particle command sent at that time.
    for (const auto& [time, command] : keys)
    {
        auto* key = new GE20::CGMPSAnimKey();
        key->m_fKeyTime = time;
        key->m_nCmd = command;
        m_ok = commands->AppendKey(key) && m_ok;
        key->Release();
    }
    // Called once, after every key has been appended.
    commands->RecalcActionTime();
}

void CMovieChunkBuilder::CameraPath(const char16_t* id, int splineType,
                                    std::initializer_list<SCameraKey> keys)
{
    auto* camera = static_cast<GE20::CGMovieViewportController*>(
        Control(GE20::EGMovieCtrlKind_Viewport, id, GE20::CGMovieChunk::CONTROL_ID, u"m_pMovieViewport", 0.0f,
                [&](CPropertySet& set) { set.Int(u"m_nSplineType", splineType); }));
    if (!camera)
        return;
    for (const SCameraKey& design : keys)
    {
        auto* key = new GE20::CGMVPSplineKey();
        key->m_fKeyTime = design.time;
        key->m_pVP->m_vCenterPoint = design.centre;
        key->m_pVP->m_fWidth = design.width;
        // Every key keeps the constructor's 4:3 aspect; only the centre and width change along the
        // path.
        key->m_pVP->m_fAspectRatio = 800.0f / 600.0f;
        m_ok = camera->AppendKey(key) && m_ok;
        key->Release();
    }
}

void CMovieChunkBuilder::Fade(const char16_t* id, const char16_t* path, const char16_t* property, float delay,
                              float time, float from, float to)
{
    Control(GE20::EGMovieCtrlKind_IntervalFloat, id, path, property, delay,
            [&](CPropertySet& set)
            { set.Float(u"m_fActionTime", time).Float(u"m_fStartValue", from).Float(u"m_fEndValue", to); });
}

void CMovieChunkBuilder::Move(const char16_t* id, const char16_t* path, const char16_t* property, float delay,
                              float time, const GE20::CGVector3& from, const GE20::CGVector3& to)
{
    Control(GE20::EGMovieCtrlKind_LinePath, id, path, property, delay,
            [&](CPropertySet& set)
            {
                set.Float(u"m_fActionTime", time)
                    .Vector(u"m_vStartPos", from.x, from.y, from.z)
                    .Vector(u"m_vEndPos", to.x, to.y, to.z);
            });
}

bool CMovieChunkBuilder::Finish(const startup::SIntroChunk& design)
{
    for (int i = 0; i < design.markerCount; ++i)
        m_ok = m_chunk->GetTimeMarkers().Add(design.markers[static_cast<std::size_t>(i)]) >= 0 && m_ok;
    // The lengths are compared exactly. A mismatch prints both values and returns false whatever
    // m_ok holds.
    if (m_chunk->GetLength() != design.length)
    {
        std::fprintf(stderr, "contentbuild: an intro chunk lasts %g s, not %g s\n",
                     static_cast<double>(m_chunk->GetLength()), static_cast<double>(design.length));
        return false;
    }
    return m_ok;
}

GE20::CGMovieLayer* CMovieChunkBuilder::Add(GE20::IGMovieLayerCAPI& parent, int kind, const char16_t* id,
                                            float x, float y)
{
    GE20::CGMovieLayer* layer = GE20::GEMovie_CreateLayer(kind);
    if (!layer)
    {
        m_ok = false;
        return nullptr;
    }
    CPropertySet set(*layer);
    set.String(u"m_strID", id).Vector(u"m_vPos", x, y);
    // The layer counts as placed only if its properties were taken and the parent accepted it.
    m_ok = set.Ok() && parent.AddLayer(layer) && m_ok;
    // The returned pointer relies on the parent's reference once the creation reference is
    // released here.
    layer->Release();
    return layer;
}

GE20::CGMovieParamController* CMovieChunkBuilder::Control(int kind, const char16_t* id, const char16_t* path,
                                                          const char16_t* property, float delay,
                                                          const std::function<void(CPropertySet&)>& values)
{
    // held becomes true only when the properties were taken, the bind succeeded and the chunk
    // accepted the controller.
    bool held = false;
    GE20::CGMovieParamController* controller = GE20::GEMovieCtrl_CreateByClassID(kind);
    GE20::CGControlable* target = m_chunk->FindByPath(path);
    if (!controller || !target)
    {
        // A missing controller class and a missing target both print the same message naming the
        // path.
        std::fprintf(stderr, "contentbuild: no movie object \"%s\"\n", Utf16ToUtf8(path).c_str());
        m_ok = false;
    }
    else
    {
        CPropertySet set(*controller);
        set.String(u"m_strID", id).Float(u"m_fStartDelay", delay);
        values(set);
        held = set.Ok() && controller->Bind(target, property) && m_chunk->AppendParamController(controller);
        m_ok = held && m_ok;
    }
    if (target)
        target->Release();
    if (controller)
        controller->Release();
    // Null on any failure, so callers such as Commands and CameraPath skip their keys. A returned
    // pointer relies on the chunk's reference.
    return held ? controller : nullptr;
}

bool WriteBuiltMovie(const std::filesystem::path& path,
                     const std::function<bool(GE20::CGMovie&, GE20::CGERenderer*)>& build)
{
    GE20::CGERenderer* renderer = new GE20::CGERenderer;
    GE20::CGMovie* movie = new GE20::CGMovie;
    // The && short-circuits, so nothing is written when the build callback returns false.
    const bool ok = build(*movie, renderer) &&
                    WriteEngineFile(path, [movie](GE20::CGFile& file) { return movie->Save(file); });
    // CleanUp runs before Release whether or not the build or the write succeeded.
    movie->CleanUp();
    movie->Release();
    renderer->Release();
    return ok;
}

} // namespace contentbuild
