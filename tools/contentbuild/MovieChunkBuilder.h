#pragma once
// CMovieChunkBuilder: makes the chunks of the sample game's movies as an editor would: layers and
// controllers made by the movie factories and set by property name, controllers bound to their
// targets by path.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <utility>

#include "PropertySet.h"
#include "StartupData.h"
#include "core/GVector.h"
#include "movie/MovieChunk.h"
#include "platform/WinTypes.h"

namespace GE20
{
class CGMovie;
class CGSpriteAnimation;
class CGMovieLayer;
class CGMovieParamController;
class CGERenderer;
} // namespace GE20

namespace contentbuild
{

// Builds one chunk of a movie: a camera over the 800 x 600 game space, layers, controllers bound by
// path, markers. Remembers whether everything was accepted.
class CMovieChunkBuilder
{
public:
    CMovieChunkBuilder(GE20::CGMovie& movie, GE20::CGERenderer* renderer);

    GE20::IGMovieLayerCAPI& Top() { return *m_chunk; }

    // A picture: a quad of the size showing the texture (nothing: white), centred at (x, y) of its
    // parent, added to the parent.
    GE20::CGMovieLayer* Picture(GE20::IGMovieLayerCAPI& parent, const char16_t* id, const char16_t* texture,
                                float width, float height, float x, float y, DWORD color = 0xFFFFFFFFu);

    // A container (or, with parallax, a parallax layer) at (x, y) of its parent.
    GE20::CGMovieLayer* Group(GE20::IGMovieLayerCAPI& parent, const char16_t* id, float x, float y,
                              bool parallax = false);

    // Sets properties of an object of the chunk; remembers whether they were accepted.
    void Set(GE20::CEditParams& object, const std::function<void(CPropertySet&)>& values);

    // The chunk's subtitle: its line from the movie table, white with an outline, centred in the band
    // along the bottom of the screen (a top-level layer, so that the movie lays it out), fading in.
    void Subtitle(const char16_t* lineId);

    // A particle system at (x, y) of the parent drawing the texture with additive blending; the caller
    // sets its emitter.
    GE20::CGMovieLayer* Particles(GE20::IGMovieLayerCAPI& parent, const char16_t* id, const char16_t* texture,
                                  float x, float y, const std::function<void(CPropertySet&)>& emitter);

    // Golden sparkles ("sparkles") drifting down from a band of the half sizes around (x, y) of the
    // parent, forty at a time.
    GE20::CGMovieLayer* Sparkles(GE20::IGMovieLayerCAPI& parent, float x, float y, float halfWidth,
                                 float halfHeight);

    // A sprite animation at (x, y) of the parent (a reference added); the layer, or null.
    GE20::CGMovieLayer* Animation(GE20::IGMovieLayerCAPI& parent, const char16_t* id,
                                  GE20::CGSpriteAnimation* animation, float x, float y);

    // A top-level sound layer ("id") holding the sound file of the sound folder, an effect with the
    // sound flags.
    void Sound(const char16_t* id, const char16_t* file, DWORD flags);
    // A sound controller starts the sound layer of the id at the delay and stops it after the seconds.
    void SoundCue(const char16_t* id, const char16_t* layerId, float delay, float seconds);

    // Playback commands sent to the layer the path names at their times.
    void Commands(const char16_t* id, const char16_t* path,
                  std::initializer_list<std::pair<float, int>> keys);

    // A camera key: the time to the next key, the centre and the width of game space shown.
    struct SCameraKey
    {
        float time;
        GE20::CGVector3 centre;
        float width = 800.0f;
    };
    // The camera moves through the keys along a curve of the spline type (the chunk's clock from 0).
    void CameraPath(const char16_t* id, int splineType, std::initializer_list<SCameraKey> keys);

    // A float property of the object the path names runs from one value to another.
    void Fade(const char16_t* id, const char16_t* path, const char16_t* property, float delay, float time,
              float from, float to);

    // A vector property of the object the path names runs along a straight line.
    void Move(const char16_t* id, const char16_t* path, const char16_t* property, float delay, float time,
              const GE20::CGVector3& from, const GE20::CGVector3& to);

    // The chunk's markers and length as designed; false (after saying why) when they differ.
    bool Finish(const startup::SIntroChunk& design);

private:
    GE20::CGMovieLayer* Add(GE20::IGMovieLayerCAPI& parent, int kind, const char16_t* id, float x, float y);

    // A controller of the kind, its id, start delay and values set, bound to the property of the object
    // the path names and held by the chunk; null when any of that failed.
    GE20::CGMovieParamController* Control(int kind, const char16_t* id, const char16_t* path,
                                          const char16_t* property, float delay,
                                          const std::function<void(CPropertySet&)>& values);

    GE20::CGERenderer* m_renderer;
    GE20::CGMovieChunk* m_chunk = nullptr;
    bool m_ok = true;
};

// Makes a movie with a renderer without a device (geometries and materials keep their exported
// record, which is what is written), lets build fill it and writes it to the path; false when either
// failed.
bool WriteBuiltMovie(const std::filesystem::path& path,
                     const std::function<bool(GE20::CGMovie&, GE20::CGERenderer*)>& build);

} // namespace contentbuild
