// The intro movie "Intro.mov": three chunks played after the logos, with its own quiet music.
//
//   1. Dawn: the night sky fades away, the sun rises from behind the hills.
//   2. The valley: the camera pans across mountains, woods and a meadow that scroll at their own
//      rates (a parallax layer), after a fade in from black.
//   3. Zub: in a clearing that fades in, Zub walks in (a container moved and tilted), the title grows
//      and fades in beside it, then the whole scene fades out.
//
// Sparkles (a particle system started by a command controller) drift over the clearing's sky from when
// the title comes in, with a chime a sound controller rings; birdsong (an "AutoPlay" sound of the first
// chunk) starts as soon as the movie is loaded. Each chunk shows a subtitle, its line from the movie table
// "movies.loc".
//
// The chunks are made by CMovieChunkBuilder; the movie is written with its own writer.
// Each chunk's time markers (from 0) let a click step it, and its length is the end of its last
// controller (see StartupData.h).

#include <functional>

#include "ContentBuild.h"
#include "ContentFile.h"
#include "IntroPictures.h"
#include "MovieChunkBuilder.h"
#include "PropertySet.h"
#include "StartupData.h"
#include "movie/Movie.h"
#include "movie/MovieChunk.h"
#include "movie/MovieKeySpline.h"
#include "movie/MovieLayer.h"
#include "movie/MoviePlaybackLayer.h"
#include "render/GERenderer.h"
#include "sound/SoundCPI.h"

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

using namespace intro_pictures;
using GE20::CGVector3;

bool BuildDawn(GE20::CGMovie& movie, GE20::CGERenderer* renderer)
{
    CMovieChunkBuilder c(movie, renderer);
    c.Picture(c.Top(), u"dawn", DAWN, kBackdropWidth, kBackdropHeight, 0.0f, 0.0f);
    c.Picture(c.Top(), u"night", NIGHT, kBackdropWidth, kBackdropHeight, 0.0f, 0.0f);
    c.Picture(c.Top(), u"sun", SUN, startup::SUN_SIZE, startup::SUN_SIZE, 0.0f, startup::SUN_START_Y);
    c.Picture(c.Top(), u"hills", HILLS, kBackdropWidth, 416.0f, 0.0f, 108.0f);
    c.Fade(u"night_fade", u"night", u"m_fAlpha", 1.0f, 5.0f, 1.0f, 0.0f);
    c.Move(u"sun_rise", u"sun", u"m_vPos", 0.5f, 7.5f, CGVector3(0.0f, startup::SUN_START_Y, 0.0f),
           CGVector3(0.0f, startup::SUN_END_Y, 0.0f));
    // The birds sing from the moment the intro is loaded.
    c.Sound(u"birds", startup::MOVIE_BIRDS.file, GE20::GESNDCPI_STATIC_SOUND | GE20::GESNDCPI_AUTO_PLAY);
    c.Subtitle(startup::INTRO_SUBTITLE_IDS[0]);
    return c.Finish(startup::INTRO_CHUNKS[0]);
}

bool BuildValley(GE20::CGMovie& movie, GE20::CGERenderer* renderer)
{
    CMovieChunkBuilder c(movie, renderer);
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
    CMovieChunkBuilder c(movie, renderer);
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
    c.Sparkles(*scene, startup::SPARKLES_X, startup::SPARKLES_Y, startup::SPARKLES_HALF_WIDTH,
               startup::SPARKLES_HALF_HEIGHT);
    c.Commands(u"sparkles_start", u"scene\\sparkles",
               {{0.0f, GE20::Cmd_Stop}, {startup::SPARKLES_START, GE20::Cmd_Play}});
    c.Sound(u"chime", startup::MOVIE_CHIME.file, GE20::GESNDCPI_STATIC_SOUND);
    c.SoundCue(u"chime_ring", u"chime", startup::SPARKLES_START, startup::MOVIE_CHIME.seconds);
    c.Fade(u"scene_out", u"scene", u"m_fAlpha", 6.5f, 1.5f, 1.0f, 0.0f);
    c.Subtitle(startup::INTRO_SUBTITLE_IDS[2]);
    return c.Finish(startup::INTRO_CHUNKS[2]);
}

} // namespace

bool BuildIntroMovie(const CContentFolder& folder)
{
    if (!WriteIntroPictures(folder.Gfx()))
        return false;
    return WriteBuiltMovie(GameFilePath(folder.Gfx(), startup::INTRO_FILE),
                           [](GE20::CGMovie& movie, GE20::CGERenderer* renderer)
                           {
                               CPropertySet music(movie);
                               music.String(u"m_strFilename", startup::INTRO_MUSIC.file)
                                   .Int(u"m_dwSndFlags", kMusicFlags)
                                   .Int(u"m_dwSndType", kMusicType);
                               return music.Ok() && BuildDawn(movie, renderer) &&
                                      BuildValley(movie, renderer) && BuildZub(movie, renderer);
                           });
}

} // namespace contentbuild
