// The sounds of start-up: the three music tracks and the intro's ambience, the five interface sounds
// and the movies' birdsong and chime, synthesised and written as Ogg Vorbis files in the sound folder.

#include <array>
#include <functional>

#include "ContentBuild.h"
#include "ContentFile.h"
#include "OggVorbisWrite.h"
#include "StartupData.h"
#include "StartupMusic.h"

namespace contentbuild
{

namespace
{

SInstrument Blip(EWave wave, float attack, float decay, float release)
{
    SInstrument i;
    i.wave = wave;
    i.envelope = {attack, decay, 0.0f, release};
    return i;
}

// A bright upward glide: the cursor comes back.
void CursorAppear(CSoundClip& clip)
{
    SInstrument glide = Blip(EWave::Sine, 0.01f, 0.17f, 0.05f);
    glide.octaveMix = 0.35f;
    AddTone(clip, glide, {.length = 0.18f, .frequency = 420.0f, .endFrequency = 980.0f, .volume = 0.6f});
}

// Glass cracking: a burst of bright noise over a falling buzz.
void CursorDestroy(CSoundClip& clip)
{
    SNoiseBurst crack;
    crack.seed = 0xC7AC4u;
    crack.length = 0.3f;
    crack.cutoffHz = 9000.0f;
    crack.endCutoffHz = 1800.0f;
    crack.volume = 0.9f;
    crack.envelope = {0.002f, 0.12f, 0.25f, 0.15f};
    AddNoise(clip, crack);
    AddTone(clip, Blip(EWave::Square, 0.005f, 0.3f, 0.1f),
            {.length = 0.32f, .frequency = 620.0f, .endFrequency = 140.0f, .volume = 0.25f});
}

// Two rising chime notes: a skip went through.
void SkipOk(CSoundClip& clip)
{
    SInstrument chime = Blip(EWave::Triangle, 0.004f, 0.3f, 0.15f);
    chime.octaveMix = 0.4f;
    AddTone(clip, chime, {.length = 0.2f, .frequency = NoteHz(88), .volume = 0.5f});
    AddTone(clip, chime, {.start = 0.14f, .length = 0.3f, .frequency = NoteHz(95), .volume = 0.5f});
}

// A low, falling buzz: no hint now.
void HintFail(CSoundClip& clip)
{
    SInstrument buzz = Blip(EWave::Square, 0.01f, 0.35f, 0.08f);
    buzz.vibratoHz = 18.0f;
    buzz.vibratoDepth = 0.03f;
    AddTone(clip, buzz, {.length = 0.36f, .frequency = 220.0f, .endFrequency = 140.0f, .volume = 0.6f});
}

// A sheet of paper turning: a swish of noise that brightens and fades.
void Page(CSoundClip& clip)
{
    SNoiseBurst swish;
    swish.seed = 0x9A6Eu;
    swish.length = 0.22f;
    swish.cutoffHz = 900.0f;
    swish.endCutoffHz = 6500.0f;
    swish.volume = 1.0f;
    swish.envelope = {0.08f, 0.14f, 0.3f, 0.1f};
    AddNoise(clip, swish);
}

// Birds at dawn: short chirps gliding up or down, some in quick runs.
void Birds(CSoundClip& clip)
{
    SInstrument chirp = Blip(EWave::Sine, 0.005f, 0.05f, 0.03f);
    chirp.vibratoHz = 30.0f;
    chirp.vibratoDepth = 0.04f;
    constexpr std::array<std::array<float, 3>, 8> calls = {{
        {0.2f, 2600.0f, 3400.0f},
        {0.32f, 2600.0f, 3600.0f},
        {0.9f, 3800.0f, 2900.0f},
        {1.6f, 3000.0f, 4100.0f},
        {1.72f, 3100.0f, 4200.0f},
        {1.84f, 3200.0f, 4300.0f},
        {2.7f, 4200.0f, 3000.0f},
        {3.3f, 2800.0f, 3500.0f},
    }};
    for (const auto& [start, from, to] : calls)
        AddTone(clip, chirp,
                {.start = start, .length = 0.08f, .frequency = from, .endFrequency = to, .volume = 0.4f});
}

// Sparkles appear: a quick run of three high bell notes that ring on.
void SparkleChime(CSoundClip& clip)
{
    SInstrument bell = Blip(EWave::Triangle, 0.003f, 0.8f, 0.4f);
    bell.octaveMix = 0.5f;
    for (int i = 0; i < 3; ++i)
        AddTone(clip, bell,
                {.start = 0.09f * static_cast<float>(i),
                 .length = 0.7f,
                 .frequency = NoteHz(91 + 4 * i),
                 .volume = 0.4f});
}

bool WriteSound(const CContentFolder& folder, const startup::SSoundFile& sound, const CSoundClip& clip)
{
    return WriteOggVorbis(GameFilePath(folder.Snd(), sound.file), clip);
}

// A short effect (an interface or movie sound): mono, levelled, without a click at either end.
bool WriteEffect(const CContentFolder& folder, const startup::SSoundFile& sound,
                 const std::function<void(CSoundClip&)>& make)
{
    CSoundClip clip(sound.seconds, 1);
    make(clip);
    clip.Normalize(0.7f);
    clip.FadeEdges(0.003f);
    return WriteSound(folder, sound, clip);
}

} // namespace

bool BuildStartupSounds(const CContentFolder& folder)
{
    const auto& music = startup::MUSIC;
    const auto& ui = startup::UI_SOUNDS;
    return WriteSound(folder, music[0], ComposeMainMenuTheme(music[0].seconds)) &&
           WriteSound(folder, music[1], ComposeMapTheme(music[1].seconds)) &&
           WriteSound(folder, music[2], ComposeLevelTheme(music[2].seconds)) &&
           WriteSound(folder, startup::INTRO_MUSIC, ComposeIntroAmbience(startup::INTRO_MUSIC.seconds)) &&
           WriteEffect(folder, ui[0], CursorAppear) && WriteEffect(folder, ui[1], CursorDestroy) &&
           WriteEffect(folder, ui[2], SkipOk) && WriteEffect(folder, ui[3], HintFail) &&
           WriteEffect(folder, ui[4], Page) && WriteEffect(folder, startup::MOVIE_BIRDS, Birds) &&
           WriteEffect(folder, startup::MOVIE_CHIME, SparkleChime);
}

} // namespace contentbuild
