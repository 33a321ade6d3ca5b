// The sounds of start-up: the three music tracks and the intro's ambience, and the five interface
// sounds, synthesised and written as Ogg Vorbis files in the sound folder.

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

bool WriteSound(const CContentFolder& folder, const startup::SSoundFile& sound, const CSoundClip& clip)
{
    return WriteOggVorbis(GameFilePath(folder.Snd(), sound.file), clip);
}

// An interface sound: mono, levelled, without a click at either end.
bool WriteInterfaceSound(const CContentFolder& folder, const startup::SSoundFile& sound,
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
           WriteInterfaceSound(folder, ui[0], CursorAppear) &&
           WriteInterfaceSound(folder, ui[1], CursorDestroy) && WriteInterfaceSound(folder, ui[2], SkipOk) &&
           WriteInterfaceSound(folder, ui[3], HintFail) && WriteInterfaceSound(folder, ui[4], Page);
}

} // namespace contentbuild
