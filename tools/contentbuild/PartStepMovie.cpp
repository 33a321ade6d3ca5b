// The step movie "Step1.mov", which the step script plays between levels: one chunk in the clearing of
// the intro where the camera closes in on Zub along a cubic curve, sparkles rise around him (started by
// a command controller, with a chime a sound controller rings) with the garden's firefly beside him (a
// sprite animation started by another) and a subtitle from the movie table says that he found what was
// lost.

#include <string>

#include "ContentBuild.h"
#include "ContentFile.h"
#include "IntroPictures.h"
#include "MovieChunkBuilder.h"
#include "StartupData.h"
#include "anim/SpriteAnimation.h"
#include "movie/Movie.h"
#include "movie/MovieKeySpline.h"
#include "movie/MovieLayer.h"
#include "movie/MoviePlaybackLayer.h"
#include "platform/Utf16.h"
#include "render/GERenderer.h"
#include "sound/SoundCPI.h"

namespace contentbuild
{

namespace
{

using GE20::CGVector3;

bool BuildFound(const CContentFolder& folder, GE20::CGMovie& movie, GE20::CGERenderer* renderer)
{
    CMovieChunkBuilder c(movie, renderer);
    c.Picture(c.Top(), u"clearing", intro_pictures::CLEARING, 820.0f, 620.0f, 0.0f, 0.0f);
    c.Picture(c.Top(), u"zub", intro_pictures::ZUB, 220.0f, 220.0f, startup::STEP_ZUB_X, startup::STEP_ZUB_Y);
    c.Sparkles(c.Top(), startup::STEP_ZUB_X, startup::STEP_ZUB_Y - 60.0f, 110.0f, 50.0f);
    c.Commands(u"sparkles_start", u"sparkles",
               {{0.0f, GE20::Cmd_Stop}, {startup::STEP_SPARKLES_START, GE20::Cmd_Play}});
    c.Sound(u"chime", startup::MOVIE_CHIME.file, GE20::GESNDCPI_STATIC_SOUND);
    c.SoundCue(u"chime_ring", u"chime", startup::STEP_SPARKLES_START, startup::MOVIE_CHIME.seconds);
    // The firefly of the garden's objects (written by the object-assets part) flies beside him from
    // the same time.
    const std::u16string fireflyFile = Utf8ToUtf16((folder.Gfx() / "firefly.sat").string());
    GE20::CGSpriteAnimation* firefly = GE20::GESpriteAnim_LoadFromFile(renderer, fireflyFile.c_str());
    c.Animation(c.Top(), u"firefly", firefly, startup::STEP_FIREFLY_X, startup::STEP_FIREFLY_Y);
    if (firefly)
        firefly->Release();
    c.Commands(u"firefly_start", u"firefly",
               {{0.0f, GE20::Cmd_Stop}, {startup::STEP_SPARKLES_START, GE20::Cmd_Play}});
    // The camera eases from the whole clearing to Zub; the chunk's last two seconds hold it there.
    const CGVector3 end(startup::STEP_CAMERA_END_X, startup::STEP_CAMERA_END_Y, 0.0f);
    const float quarter = startup::STEP_CAMERA_SECONDS / 4.0f;
    c.CameraPath(u"camera_in", GE20::EGMovieSplineType_Cubic,
                 {{quarter, CGVector3(0.0f, 0.0f, 0.0f)},
                  {2.0f * quarter, CGVector3(0.0f, 0.0f, 0.0f), 640.0f},
                  {quarter, end, startup::STEP_CAMERA_END_WIDTH},
                  {startup::STEP_MOVIE_CHUNK.length - startup::STEP_CAMERA_SECONDS, end,
                   startup::STEP_CAMERA_END_WIDTH}});
    c.Subtitle(startup::STEP_SUBTITLE_ID);
    return c.Finish(startup::STEP_MOVIE_CHUNK);
}

} // namespace

bool BuildStepMovie(const CContentFolder& folder)
{
    return WriteBuiltMovie(GameFilePath(folder.Gfx(), startup::STEP_MOVIE_FILE),
                           [&folder](GE20::CGMovie& movie, GE20::CGERenderer* renderer)
                           { return BuildFound(folder, movie, renderer); });
}

} // namespace contentbuild
