// The intro movie "Intro.mov": three chunks played after the logos, with its own quiet music.
//
//   1. Dawn: the night sky fades away, the sun rises from behind the hills.
//   2. The valley: the camera pans across mountains, woods and a meadow that scroll at their own
//      rates (a parallax layer), after a fade in from black.
//   3. Zub: in a clearing that fades in, Zub walks in (a container moved and tilted), the title grows
//      and fades in beside it, then the whole scene fades out.
//
// Sparkles (a particle system started by a command controller) drift over the clearing's sky from when
// the title comes in. Each chunk shows a subtitle, its line from the movie table "movies.loc".
//
// Layers and controllers are made by the movie factories and set by property name; controllers are
// bound to their targets by path, as an editor binds them; the movie is written with its own writer.
// Each chunk's time markers (from 0) let a click step it, and its length is the end of its last
// controller (see StartupData.h).

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>

#include "ContentBuild.h"
#include "ContentFile.h"
#include "IntroPictures.h"
#include "PropertySet.h"
#include "StartupData.h"
#include "anim/ParticleFactory.h"
#include "anim/ParticleKind.h"
#include "anim/QuadParticleSystem.h"
#include "movie/Movie.h"
#include "movie/MovieChunk.h"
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
#include "tools/common/QuadGeometry.h"

namespace contentbuild
{

namespace
{

// Pictures that fill the screen overhang it by 10 units on every side: a texture's smoothed edge, which
// takes in the opposite edge, stays out of sight. Bands of ground reach 16 units below the screen.
constexpr float kBackdropWidth = 820.0f;
constexpr float kBackdropHeight = 620.0f;

// The music's sound flags: "PlayLooping", "OnPlayFadeIn" and "OnStopFadeOut"; sound type 1 (music).
constexpr int kMusicFlags = 0x1 | 0x40000000 | 0x20000000;
constexpr int kMusicType = 1;

// The particle material's destination blend that adds the particles' light (D3DBLEND_ONE).
constexpr int kBlendOne = 2;

// Builds one chunk of the movie: a camera over the 800 x 600 game space, layers, controllers bound by
// path, markers. Remembers whether everything was accepted.
class CChunkBuilder
{
public:
    CChunkBuilder(GE20::CGMovie& movie, GE20::CGERenderer* renderer) : m_renderer(renderer)
    {
        m_chunk = new GE20::CGMovieChunk;
        m_ok = movie.AppendChunk(m_chunk);
        m_chunk->Release();
        GE20::CGMovieViewport* camera = m_chunk->GetViewport();
        CPropertySet set(*camera);
        set.Float(u"m_fWidth", 800.0f)
            .Float(u"m_fAspectRatio", 800.0f / 600.0f)
            .Rect(u"m_rcVisibleFrame", GE20::CGRect(-400.0f, -300.0f, 400.0f, 300.0f));
        m_ok = set.Ok() && m_ok;
        camera->Release();
    }

    GE20::IGMovieLayerCAPI& Top() { return *m_chunk; }

    // A picture: a quad of the size showing the texture (nothing: white), centred at (x, y) of its
    // parent, added to the parent.
    GE20::CGMovieLayer* Picture(GE20::IGMovieLayerCAPI& parent, const char16_t* id, const char16_t* texture,
                                float width, float height, float x, float y, DWORD color = 0xFFFFFFFFu)
    {
        GE20::CGMovieLayer* layer = Add(parent, GE20::EGMovieLayerKind_Simple, id, x, y);
        if (!layer)
            return nullptr;
        GE20::CGExpSimpleGeometryR* geometry = QuadGeometry::MakeDrawable(
            QuadGeometry::Desc(id).Texture(texture).Size(width, height).Color(color).Filtered(true),
            m_renderer);
        CPropertySet set(*layer);
        set.Object(u"m_pGeometry", geometry);
        geometry->Release();
        m_ok = set.Ok() && m_ok;
        return layer;
    }

    // A container (or, with parallax, a parallax layer) at (x, y) of its parent.
    GE20::CGMovieLayer* Group(GE20::IGMovieLayerCAPI& parent, const char16_t* id, float x, float y,
                              bool parallax = false)
    {
        return Add(parent, parallax ? GE20::EGMovieLayerKind_Parallax : GE20::EGMovieLayerKind_Container, id,
                   x, y);
    }

    void Set(GE20::CEditParams& object, const std::function<void(CPropertySet&)>& values)
    {
        CPropertySet set(object);
        values(set);
        m_ok = set.Ok() && m_ok;
    }

    // The chunk's subtitle: its line from the movie table, white with an outline, centred in the band
    // along the bottom of the screen (a top-level layer, so that the movie lays it out), fading in.
    void Subtitle(const char16_t* lineId)
    {
        constexpr float kHalfBand = (startup::SUBTITLE_BOTTOM - startup::SUBTITLE_TOP) / 2.0f;
        constexpr float kBandCentre = startup::SUBTITLE_TOP + kHalfBand - 300.0f;
        auto* text = static_cast<GE20::CGTextMovieLayer*>(
            Add(Top(), GE20::EGMovieLayerKind_Text, u"subtitle", 0.0f, kBandCentre));
        if (!text)
            return;
        m_ok = text->GetStringIDs().AppendString(lineId) && m_ok;
        text->m_strFontName.Assign(startup::SUBTITLE_FONT);
        text->m_rcTextArea = GE20::CGRect(-380.0f, -kHalfBand, 380.0f, kHalfBand);
        text->m_dwFontColor = startup::SUBTITLE_COLOR;
        text->m_dwFontTextParams = GE20::EGFontTextParam_HCenter | GE20::EGFontTextParam_DrawFiltered |
                                   GE20::EGFontTextParam_DrawStroke4;
        text->m_fAlpha = 0.0f;
        Fade(u"subtitle_in", u"subtitle", u"m_fAlpha", startup::SUBTITLE_DELAY,
             startup::SUBTITLE_FADE_SECONDS, 0.0f, 1.0f);
    }

    // A particle system at (x, y) of the parent drawing the texture with additive blending; the caller
    // sets its emitter.
    GE20::CGMovieLayer* Particles(GE20::IGMovieLayerCAPI& parent, const char16_t* id, const char16_t* texture,
                                  float x, float y, const std::function<void(CPropertySet&)>& emitter)
    {
        auto* layer = static_cast<GE20::CGPSMovieLayer*>(Add(parent, GE20::EGMovieLayerKind_PS, id, x, y));
        if (!layer)
            return nullptr;
        GE20::CParticleSystem* system =
            GE20::GEParticle_CreateByClassID(GE20::EGParticleClass_General, m_renderer);
        bool ok = system && system->CreateParamObject(u"m_pMaterial", GE20::EGExpMaterialKind_Particle);
        GE20::CGERMaterial* material =
            ok ? static_cast<GE20::CQuadParticleSystem*>(system)->GetMaterial() : nullptr;
        if (material)
        {
            Set(*material,
                [&](CPropertySet& set) {
                    set.String(u"m_pTexDiffuse", texture)
                        .Bool(u"g_dwZEnable", false)
                        .Int(u"g_dwAlphaBlendDst", kBlendOne);
                });
            Set(*system, emitter);
            layer->SetParticleSystem(system);
        }
        m_ok = material && m_ok;
        if (system)
            system->Release();
        return layer;
    }

    // Playback commands sent to the layer the path names at their times.
    void Commands(const char16_t* id, const char16_t* path, std::initializer_list<std::pair<float, int>> keys)
    {
        auto* commands = static_cast<GE20::CGMoviePSAnimController*>(
            Control(GE20::EGMovieCtrlKind_PSAnim, id, path, u"cmdCtrlInput", 0.0f, [](CPropertySet&) {}));
        if (!commands)
            return;
        for (const auto& [time, command] : keys)
        {
            auto* key = new GE20::CGMPSAnimKey();
            key->m_fKeyTime = time;
            key->m_nCmd = command;
            m_ok = commands->AppendKey(key) && m_ok;
            key->Release();
        }
        commands->RecalcActionTime();
    }

    // The camera moves through the centres along a curve of the spline type; each key holds its centre
    // for the time to the next key (the chunk's clock from 0).
    void CameraPath(const char16_t* id, int splineType,
                    std::initializer_list<std::pair<float, GE20::CGVector3>> keys)
    {
        auto* camera = static_cast<GE20::CGMovieViewportController*>(
            Control(GE20::EGMovieCtrlKind_Viewport, id, GE20::CGMovieChunk::CONTROL_ID, u"m_pMovieViewport",
                    0.0f, [&](CPropertySet& set) { set.Int(u"m_nSplineType", splineType); }));
        if (!camera)
            return;
        for (const auto& [time, centre] : keys)
        {
            auto* key = new GE20::CGMVPSplineKey();
            key->m_fKeyTime = time;
            key->m_pVP->m_vCenterPoint = centre;
            key->m_pVP->m_fWidth = 800.0f;
            key->m_pVP->m_fAspectRatio = 800.0f / 600.0f;
            m_ok = camera->AppendKey(key) && m_ok;
            key->Release();
        }
    }

    // A float property of the object the path names runs from one value to another.
    void Fade(const char16_t* id, const char16_t* path, const char16_t* property, float delay, float time,
              float from, float to)
    {
        Control(GE20::EGMovieCtrlKind_IntervalFloat, id, path, property, delay,
                [&](CPropertySet& set) {
                    set.Float(u"m_fActionTime", time).Float(u"m_fStartValue", from).Float(u"m_fEndValue", to);
                });
    }

    // A vector property of the object the path names runs along a straight line.
    void Move(const char16_t* id, const char16_t* path, const char16_t* property, float delay, float time,
              const GE20::CGVector3& from, const GE20::CGVector3& to)
    {
        Control(GE20::EGMovieCtrlKind_LinePath, id, path, property, delay,
                [&](CPropertySet& set)
                {
                    set.Float(u"m_fActionTime", time)
                        .Vector(u"m_vStartPos", from.x, from.y, from.z)
                        .Vector(u"m_vEndPos", to.x, to.y, to.z);
                });
    }

    // The chunk's markers and length as designed; false (after saying why) when they differ.
    bool Finish(const startup::SIntroChunk& design)
    {
        for (int i = 0; i < design.markerCount; ++i)
            m_ok = m_chunk->GetTimeMarkers().Add(design.markers[static_cast<std::size_t>(i)]) >= 0 && m_ok;
        if (m_chunk->GetLength() != design.length)
        {
            std::fprintf(stderr, "contentbuild: an intro chunk lasts %g s, not %g s\n",
                         static_cast<double>(m_chunk->GetLength()), static_cast<double>(design.length));
            return false;
        }
        return m_ok;
    }

private:
    GE20::CGMovieLayer* Add(GE20::IGMovieLayerCAPI& parent, int kind, const char16_t* id, float x, float y)
    {
        GE20::CGMovieLayer* layer = GE20::GEMovie_CreateLayer(kind);
        if (!layer)
        {
            m_ok = false;
            return nullptr;
        }
        CPropertySet set(*layer);
        set.String(u"m_strID", id).Vector(u"m_vPos", x, y);
        m_ok = set.Ok() && parent.AddLayer(layer) && m_ok;
        layer->Release();
        return layer;
    }

    // A controller of the kind, its id, start delay and values set, bound to the property of the object
    // the path names and held by the chunk; null when any of that failed.
    GE20::CGMovieParamController* Control(int kind, const char16_t* id, const char16_t* path,
                                          const char16_t* property, float delay,
                                          const std::function<void(CPropertySet&)>& values)
    {
        bool held = false;
        GE20::CGMovieParamController* controller = GE20::GEMovieCtrl_CreateByClassID(kind);
        GE20::CGControlable* target = m_chunk->FindByPath(path);
        if (!controller || !target)
        {
            std::fprintf(stderr, "contentbuild: no intro object \"%s\"\n", Utf16ToUtf8(path).c_str());
            m_ok = false;
        }
        else
        {
            CPropertySet set(*controller);
            set.String(u"m_strID", id).Float(u"m_fStartDelay", delay);
            values(set);
            held =
                set.Ok() && controller->Bind(target, property) && m_chunk->AppendParamController(controller);
            m_ok = held && m_ok;
        }
        if (target)
            target->Release();
        if (controller)
            controller->Release();
        return held ? controller : nullptr;
    }

    GE20::CGERenderer* m_renderer;
    GE20::CGMovieChunk* m_chunk = nullptr;
    bool m_ok = true;
};

using namespace intro_pictures;
using GE20::CGVector3;

bool BuildDawn(GE20::CGMovie& movie, GE20::CGERenderer* renderer)
{
    CChunkBuilder c(movie, renderer);
    c.Picture(c.Top(), u"dawn", DAWN, kBackdropWidth, kBackdropHeight, 0.0f, 0.0f);
    c.Picture(c.Top(), u"night", NIGHT, kBackdropWidth, kBackdropHeight, 0.0f, 0.0f);
    c.Picture(c.Top(), u"sun", SUN, startup::SUN_SIZE, startup::SUN_SIZE, 0.0f, startup::SUN_START_Y);
    c.Picture(c.Top(), u"hills", HILLS, kBackdropWidth, 416.0f, 0.0f, 108.0f);
    c.Fade(u"night_fade", u"night", u"m_fAlpha", 1.0f, 5.0f, 1.0f, 0.0f);
    c.Move(u"sun_rise", u"sun", u"m_vPos", 0.5f, 7.5f, CGVector3(0.0f, startup::SUN_START_Y, 0.0f),
           CGVector3(0.0f, startup::SUN_END_Y, 0.0f));
    c.Subtitle(startup::INTRO_SUBTITLE_IDS[0]);
    return c.Finish(startup::INTRO_CHUNKS[0]);
}

bool BuildValley(GE20::CGMovie& movie, GE20::CGERenderer* renderer)
{
    CChunkBuilder c(movie, renderer);
    // The base picture spans the pan and overhangs it like the full-screen pictures; the wider ones in
    // front of it pass faster.
    GE20::CGMovieLayer* valley = c.Group(c.Top(), u"valley", 0.0f, 0.0f, true);
    c.Picture(*valley, u"mountains", MOUNTAINS, 1600.0f + (kBackdropWidth - 800.0f), kBackdropHeight, 0.0f,
              0.0f);
    c.Picture(*valley, u"forest", FOREST, 2000.0f, 416.0f, 0.0f, 108.0f);
    c.Picture(*valley, u"meadow", MEADOW, 2400.0f, 216.0f, 0.0f, 208.0f);
    // A black veil over the screen, fixed while the camera moves, lifts at the start.
    GE20::CGMovieLayer* veil = c.Picture(c.Top(), u"veil", u"", 800.0f, 600.0f, 0.0f, 0.0f, 0xFF000000u);
    c.Set(*veil, [](CPropertySet& set) { set.Bool(u"m_blViewportSpace", true); });
    c.Fade(u"veil_lift", u"veil", u"m_fAlpha", 0.0f, 1.0f, 1.0f, 0.0f);
    // The camera pans across the valley along one cubic curve over the first three keys' times
    // (CAMERA_PAN_SECONDS): it eases out of the left end and into the right end, where it stays for the
    // chunk's last half second.
    c.CameraPath(u"camera_pan", GE20::EGMovieSplineType_Cubic,
                 {{2.5f, CGVector3(-400.0f, 0.0f, 0.0f)},
                  {3.0f, CGVector3(-400.0f, 0.0f, 0.0f)},
                  {2.5f, CGVector3(400.0f, 0.0f, 0.0f)},
                  {0.5f, CGVector3(400.0f, 0.0f, 0.0f)}});
    c.Subtitle(startup::INTRO_SUBTITLE_IDS[1]);
    return c.Finish(startup::INTRO_CHUNKS[1]);
}

bool BuildZub(GE20::CGMovie& movie, GE20::CGERenderer* renderer)
{
    CChunkBuilder c(movie, renderer);
    GE20::CGMovieLayer* scene = c.Group(c.Top(), u"scene", 0.0f, 0.0f);
    c.Picture(*scene, u"clearing", CLEARING, kBackdropWidth, kBackdropHeight, 0.0f, 0.0f);
    GE20::CGMovieLayer* hero = c.Group(*scene, u"hero", -520.0f, 120.0f);
    c.Picture(*hero, u"zub", ZUB, 220.0f, 220.0f, 0.0f, 0.0f);
    c.Picture(*scene, u"title", TITLE, 440.0f, 220.0f, 170.0f, -130.0f);
    c.Fade(u"clearing_in", u"scene\\clearing", u"m_fAlpha", 0.0f, startup::CLEARING_FADE_SECONDS, 0.0f, 1.0f);
    c.Move(u"hero_walk", u"scene\\hero", u"m_vPos", 0.5f, 3.0f, CGVector3(-520.0f, 120.0f, 0.0f),
           CGVector3(-170.0f, 120.0f, 0.0f));
    c.Fade(u"hero_lean", u"scene\\hero\\zub", u"m_fAngleZ", 0.5f, 3.0f, 0.15f, 0.0f);
    c.Fade(u"title_in", u"scene\\title", u"m_fAlpha", 3.5f, 1.5f, 0.0f, 1.0f);
    c.Move(u"title_grow", u"scene\\title", u"m_vScale", 3.5f, 1.5f, CGVector3(0.6f, 0.6f, 1.0f),
           CGVector3(1.0f, 1.0f, 1.0f));
    // Sparkles drift down over the sky from when the title comes in.
    c.Particles(*scene, u"sparkles", u"antiClick\\spark.png", startup::SPARKLES_X, startup::SPARKLES_Y,
                [](CPropertySet& set)
                {
                    const GE20::CGColor gold(1.0f, 0.9f, 0.5f, 1.0f), clear(1.0f, 0.9f, 0.5f, 0.0f);
                    set.Int(u"m_nParticlesCount", 40)
                        .FloatRange(u"m_fLifeTime", 1.0f, 2.0f)
                        .FloatRange(u"m_fBornWaiting", 0.0f, 1.0f)
                        .FloatRange(u"m_fStartSize", 10.0f, 16.0f)
                        .FloatRange(u"m_fMaxSize", 16.0f, 20.0f)
                        .Vector(u"m_vInitVelocity", 0.0f, 30.0f)
                        .Vector(u"m_vInitVelocityDisp", 20.0f, 10.0f)
                        .Rect(u"m_rcBornArea",
                              GE20::CGRect(-startup::SPARKLES_HALF_WIDTH, -startup::SPARKLES_HALF_HEIGHT,
                                           startup::SPARKLES_HALF_WIDTH, startup::SPARKLES_HALF_HEIGHT))
                        .Color(u"m_vColorStart", gold)
                        .Color(u"m_vColorEnd", clear);
                });
    c.Commands(u"sparkles_start", u"scene\\sparkles",
               {{0.0f, GE20::Cmd_Stop}, {startup::SPARKLES_START, GE20::Cmd_Play}});
    c.Fade(u"scene_out", u"scene", u"m_fAlpha", 6.5f, 1.5f, 1.0f, 0.0f);
    c.Subtitle(startup::INTRO_SUBTITLE_IDS[2]);
    return c.Finish(startup::INTRO_CHUNKS[2]);
}

} // namespace

bool BuildIntroMovie(const CContentFolder& folder)
{
    if (!WriteIntroPictures(folder.Gfx()))
        return false;
    // A renderer without a device: geometries keep their exported record, which is what is written.
    GE20::CGERenderer* renderer = new GE20::CGERenderer;
    GE20::CGMovie* movie = new GE20::CGMovie;
    CPropertySet music(*movie);
    music.String(u"m_strFilename", startup::INTRO_MUSIC.file)
        .Int(u"m_dwSndFlags", kMusicFlags)
        .Int(u"m_dwSndType", kMusicType);
    const bool ok = music.Ok() && BuildDawn(*movie, renderer) && BuildValley(*movie, renderer) &&
                    BuildZub(*movie, renderer) &&
                    WriteEngineFile(GameFilePath(folder.Gfx(), startup::INTRO_FILE),
                                    [movie](GE20::CGFile& file) { return movie->Save(file); });
    movie->CleanUp();
    movie->Release();
    renderer->Release();
    return ok;
}

} // namespace contentbuild
