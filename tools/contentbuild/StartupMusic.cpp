/*
 * Composes the four looping music pieces from chords, arpeggios, bass lines, melodies and noise,
 * using the sound generator. Each Compose function makes a silent stereo clip of the asked length
 * and names a chord progression with one chord a bar. It then layers parts through the helpers and
 * normalizes last, so the level comes from the sum of all parts. The helpers look up a bar's chord
 * through SProgression::At, which repeats the progression over the clip. Every note and noise
 * burst is mixed with wrap on, so tails past the end fold onto the start and the piece loops
 * without a gap.
 */
#include "StartupMusic.h"

#include <array>
#include <cstddef>
#include <vector>

namespace contentbuild
{

namespace
{

// A triad by note numbers; the first is the root.
using Chord = std::array<int, 3>;

// Note numbers of the chords used (middle C is 60).
constexpr Chord C = {60, 64, 67}, Am = {57, 60, 64}, F = {53, 57, 60}, G = {55, 59, 62}, Dm = {50, 53, 57},
                E = {52, 56, 59}, D = {50, 54, 57}, Bm = {47, 50, 54}, A = {45, 49, 52};

// The time line of a piece: its chords, one a bar, repeated over the clip.
struct SProgression
{
    std::vector<Chord> chords;
    float barSeconds;

    // The bar index wraps modulo the chord count, so chords must not be empty; with the main
    // menu's eight chords, bar 9 gives chord 1 (Am).
    const Chord& At(std::size_t bar) const { return chords[bar % chords.size()]; }
};

// The slow attack and long release (0.35 s in, 0.9 s out) let each chord swell in and overlap the
// next bar's chord instead of cutting off.
SInstrument Pad(EWave wave)
{
    SInstrument i;
    i.wave = wave;
    i.envelope = {0.35f, 0.6f, 0.65f, 0.9f};
    i.vibratoHz = 4.5f;
    i.vibratoDepth = 0.002f;
    return i;
}

// Sustain 0 makes the note die away over the decay whatever its held length; the octave overtone
// at 0.3 brightens it.
SInstrument Pluck(EWave wave, float decay)
{
    SInstrument i;
    i.wave = wave;
    i.envelope = {0.004f, decay, 0.0f, 0.05f};
    i.octaveMix = 0.3f;
    return i;
}

std::size_t Bars(const CSoundClip& clip, const SProgression& p)
{
    // Rounds to the nearest whole bar: 16 s over 2 s bars gives 8, and the level theme's 16 s over
    // 8/3 s bars gives 6.
    return static_cast<std::size_t>(clip.Seconds() / p.barSeconds + 0.5f);
}

// Every chord held for its bar, its three notes spread over the stereo field.
void AddPads(CSoundClip& clip, const SProgression& p, const SInstrument& instrument, int octave, float volume)
{
    for (std::size_t bar = 0; bar < Bars(clip, p); ++bar)
        for (int n = 0; n < 3; ++n)
        {
            SNote note;
            note.start = static_cast<float>(bar) * p.barSeconds;
            note.length = p.barSeconds;
            // Each octave step moves the note number by 12.
            note.frequency = NoteHz(p.At(bar)[static_cast<std::size_t>(n)] + 12 * octave);
            note.volume = volume;
            // The three chord notes sit at -0.35, 0 and 0.35.
            note.pan = 0.35f * static_cast<float>(n - 1);
            AddTone(clip, instrument, note, true);
        }
}

// The chord's notes stepped through in the pattern (indexes 0-2 a chord note, 3-5 the same an octave
// up), one step each stepSeconds, panned from side to side.
void AddArpeggio(CSoundClip& clip, const SProgression& p, const SInstrument& instrument,
                 const std::vector<int>& pattern, float stepSeconds, int octave, float volume)
{
    // Main menu: 16 s in 0.25 s steps gives 64 steps, eight to the pattern.
    const std::size_t steps = static_cast<std::size_t>(clip.Seconds() / stepSeconds + 0.5f);
    for (std::size_t s = 0; s < steps; ++s)
    {
        const float start = static_cast<float>(s) * stepSeconds;
        // The chord is that of the bar the step starts in: a step at 2.25 s with 2 s bars takes
        // bar 1.
        const Chord& chord = p.At(static_cast<std::size_t>(start / p.barSeconds));
        const int index = pattern[s % pattern.size()];
        SNote note;
        note.start = start;
        note.length = stepSeconds * 0.9f;
        // Index 4 picks chord note 1 one octave higher: C's 64 with octave 1 gives 64 + 12 * 2 =
        // 88.
        note.frequency = NoteHz(chord[static_cast<std::size_t>(index % 3)] + 12 * (octave + index / 3));
        // Odd steps play at 0.8 of the volume, which gives an accent on every other step.
        note.volume = volume * (s % 2 ? 0.8f : 1.0f);
        // Steps go left, left, right, right, and so on.
        note.pan = s % 4 < 2 ? -0.4f : 0.4f;
        AddTone(clip, instrument, note, true);
    }
}

// The chord's root low, on the beats given (in beats of the bar).
void AddBass(CSoundClip& clip, const SProgression& p, const std::vector<float>& beats, float beatSeconds,
             float volume)
{
    SInstrument bass;
    bass.envelope = {0.01f, 0.3f, 0.5f, 0.2f};
    bass.octaveMix = 0.25f;
    for (std::size_t bar = 0; bar < Bars(clip, p); ++bar)
        for (float beat : beats)
        {
            SNote note;
            // Main menu beats {0, 2, 3.5} of 0.5 s fall at 0, 1.0 and 1.75 s into each bar.
            note.start = static_cast<float>(bar) * p.barSeconds + beat * beatSeconds;
            note.length = beatSeconds * 0.8f;
            // The root two octaves down, so C's 60 gives 36; bass keeps the default sine wave.
            note.frequency = NoteHz(p.At(bar)[0] - 24);
            note.volume = volume;
            AddTone(clip, bass, note, true);
        }
}

// A tune: (note number, start beat, length in beats) triples.
struct SMelodyNote
{
    int note;
    float beat;
    float beats;
};
// Beats count from the clip's start and the tune is not repeated, so it should fit the clip; the
// main menu tune ends at beat 32, 16 s at 0.5 s a beat.
void AddMelody(CSoundClip& clip, const SInstrument& instrument, const std::vector<SMelodyNote>& tune,
               float beatSeconds, float volume)
{
    for (const SMelodyNote& m : tune)
    {
        SNote note;
        note.start = m.beat * beatSeconds;
        note.length = m.beats * beatSeconds * 0.95f;
        note.frequency = NoteHz(m.note);
        note.volume = volume;
        note.pan = 0.1f;
        AddTone(clip, instrument, note, true);
    }
}

// A soft tick on every off-beat: seeded noise high up.
void AddShaker(CSoundClip& clip, float beatSeconds, float volume, std::uint32_t seed)
{
    // Ticks fall half a beat after each beat, so the last one still starts inside the clip.
    const std::size_t beats = static_cast<std::size_t>(clip.Seconds() / beatSeconds + 0.5f);
    for (std::size_t b = 0; b < beats; ++b)
    {
        SNoiseBurst tick;
        // A different seed for each tick gives each tick different noise, yet the same noise on
        // every build.
        tick.seed = seed + static_cast<std::uint32_t>(b);
        tick.start = (static_cast<float>(b) + 0.5f) * beatSeconds;
        tick.length = 0.04f;
        tick.cutoffHz = 9000.0f;
        tick.volume = volume;
        tick.pan = 0.3f;
        tick.envelope = {0.002f, 0.03f, 0.0f, 0.03f};
        AddNoise(clip, tick, true);
    }
}

} // namespace

CSoundClip ComposeMainMenuTheme(float seconds)
{
    constexpr float beat = 0.5f;
    // 0.5 s beats are 120 a minute; eight 2 s bars fill the 16 s the main menu music is made with.
    const SProgression p{{C, Am, F, G, C, Am, Dm, G}, 4 * beat};
    CSoundClip clip(seconds, 2);
    AddPads(clip, p, Pad(EWave::Triangle), 0, 0.10f);
    AddArpeggio(clip, p, Pluck(EWave::Sine, 0.35f), {0, 1, 2, 4, 3, 2, 1, 2}, beat / 2, 1, 0.10f);
    AddBass(clip, p, {0.0f, 2.0f, 3.5f}, beat, 0.28f);
    // A sustain of 0.25 keeps the bell sounding while the melody note is held, rather than dying
    // like the arpeggio.
    SInstrument bell = Pluck(EWave::Sine, 0.9f);
    bell.envelope.sustain = 0.25f;
    bell.envelope.release = 0.4f;
    AddMelody(clip, bell,
              {{76, 0, 2},
               {79, 2, 1},
               {77, 3, 1},
               {76, 4, 2},
               {72, 6, 2},
               {74, 8, 1.5f},
               {76, 9.5f, 0.5f},
               {77, 10, 2},
               {74, 12, 4},
               {76, 16, 2},
               {79, 18, 1},
               {81, 19, 1},
               {79, 20, 2},
               {76, 22, 2},
               {77, 24, 2},
               {76, 26, 1},
               {74, 27, 1},
               {71, 28, 2},
               {74, 30, 2}},
              beat, 0.16f);
    clip.Normalize(0.8f);
    return clip;
}

CSoundClip ComposeMapTheme(float seconds)
{
    constexpr float beat = 0.5f;
    // Six 2 s bars make exactly one pass of the progression in a 12 s clip.
    const SProgression p{{D, G, Bm, A, G, A}, 4 * beat};
    CSoundClip clip(seconds, 2);
    AddPads(clip, p, Pad(EWave::Sine), 0, 0.09f);
    AddArpeggio(clip, p, Pluck(EWave::Triangle, 0.2f), {0, 2, 4, 2, 1, 3, 5, 3}, beat / 2, 1, 0.12f);
    AddBass(clip, p, {0.0f, 1.5f, 2.0f}, beat, 0.24f);
    AddShaker(clip, beat, 0.05f, 0x4D415000u);
    clip.Normalize(0.75f);
    return clip;
}

CSoundClip ComposeLevelTheme(float seconds)
{
    // 90 beats a minute; the arpeggio's steps of two thirds of a beat put three steps in every two
    // beats.
    constexpr float beat = 60.0f / 90.0f;
    const SProgression p{{Am, F, Dm, E, Am, E}, 4 * beat};
    CSoundClip clip(seconds, 2);
    AddPads(clip, p, Pad(EWave::Saw), -1, 0.06f);
    AddArpeggio(clip, p, Pluck(EWave::Sine, 0.6f), {0, 2, 1, 4, 2, 5}, beat * 2.0f / 3.0f, 1, 0.09f);
    AddBass(clip, p, {0.0f, 2.5f}, beat, 0.26f);
    clip.Normalize(0.7f);
    return clip;
}

CSoundClip ComposeIntroAmbience(float seconds)
{
    // Two chords of 4 s bars; 16 s plays the pair twice.
    const SProgression p{{{60, 64, 71}, {53, 57, 64}}, 4.0f};
    CSoundClip clip(seconds, 2);
    AddPads(clip, p, Pad(EWave::Sine), 0, 0.08f);
    // Wind: long, slowly brightening and darkening noise, one gust every four seconds.
    for (int i = 0; 4.0f * static_cast<float>(i) < seconds; ++i)
    {
        SNoiseBurst gust;
        gust.seed = 0x57494E44u + static_cast<std::uint32_t>(i);
        gust.start = 4.0f * static_cast<float>(i);
        gust.length = 3.0f;
        gust.cutoffHz = 300.0f;
        gust.endCutoffHz = 900.0f;
        gust.volume = 0.35f;
        gust.pan = i % 2 ? 0.5f : -0.5f;
        gust.envelope = {1.5f, 1.0f, 0.6f, 1.5f};
        AddNoise(clip, gust, true);
    }
    // Chimes high up, now and then.
    const std::array<int, 6> chimes = {84, 88, 91, 86, 89, 93};
    // With release 1.0 each chime rings on well past its 0.6 s.
    SInstrument chime = Pluck(EWave::Sine, 1.2f);
    chime.envelope.release = 1.0f;
    for (std::size_t i = 0; i < chimes.size(); ++i)
    {
        SNote note;
        // Starts at 1.3, 3.9, 6.5, 9.1, 11.7 and 14.3 s, all inside a 16 s clip.
        note.start = 1.3f + 2.6f * static_cast<float>(i);
        note.length = 0.6f;
        note.frequency = NoteHz(chimes[i]);
        note.volume = 0.05f;
        note.pan = i % 2 ? -0.6f : 0.6f;
        AddTone(clip, chime, note, true);
    }
    clip.Normalize(0.45f);
    return clip;
}

} // namespace contentbuild
