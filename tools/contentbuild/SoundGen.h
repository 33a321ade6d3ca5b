#pragma once
// Sounds synthesised in code for the sample game: a clip of float samples and the few building blocks
// interface sounds and short pieces of music need (tones with an envelope and a pitch glide, seeded
// noise through a low-pass filter, mixing, looping and levelling). Nothing depends on the time or an
// address: the same calls give the same samples on every build.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace contentbuild
{

// Samples at a rate, interleaved by channel, nominally within -1..1.
class CSoundClip
{
public:
    static constexpr int DEFAULT_RATE = 44100;

    // Silence of the given length (whole frames, rounded).
    CSoundClip(float seconds, int channels, int rate = DEFAULT_RATE);

    int Rate() const { return m_rate; }
    int Channels() const { return m_channels; }
    std::size_t Frames() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
    float Seconds() const { return static_cast<float>(Frames()) / static_cast<float>(m_rate); }
    const std::vector<float>& Samples() const { return m_samples; }

    // Adds a value to one frame, spread over the channels by pan (-1 left, 0 centre, 1 right; a mono
    // clip ignores it). With wrap, a frame past the end lands at the start again (seamless loops);
    // otherwise it is dropped.
    void AddFrame(std::size_t frame, float value, float pan, bool wrap);
    // Scales the clip so that its loudest sample has the level (a silent clip stays silent).
    void Normalize(float peak);
    // Short linear fades at both ends so the clip starts and stops without a click.
    void FadeEdges(float seconds);

private:
    int m_rate;
    int m_channels;
    std::vector<float> m_samples;
};

enum class EWave
{
    Sine,
    Triangle,
    Square, // softened: the sum of its first odd harmonics, so it does not alias
    Saw,    // softened likewise
};

// Attack, decay to the sustain level, and a release after the note's length (seconds; level 0..1).
struct SEnvelope
{
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;

    // The level at t seconds after the note began, for a note held for length seconds.
    float Level(float t, float length) const;
    // How long a note of that length sounds, its release included.
    float Span(float length) const { return length + release; }
};

// How a tone sounds: its wave, envelope, a vibrato, and an overtone an octave up.
struct SInstrument
{
    EWave wave = EWave::Sine;
    SEnvelope envelope;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f; // fraction of the frequency
    float octaveMix = 0.0f;    // level of a sine an octave above the fundamental
};

// One tone: when it starts and how long it is held (seconds), its pitch (gliding from frequency to
// endFrequency over the held time; 0 keeps it), level and place in the stereo field.
struct SNote
{
    float start = 0.0f;
    float length = 0.25f;
    float frequency = 440.0f;
    float endFrequency = 0.0f;
    float volume = 0.5f;
    float pan = 0.0f;
};

// Seeded noise: a small xorshift generator, values in -1..1.
class CNoiseSource
{
public:
    explicit CNoiseSource(std::uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    float Next();

private:
    std::uint32_t m_state;
};

// A burst of noise through a one-pole low-pass filter whose cut-off glides from cutoffHz to
// endCutoffHz (0 keeps it), shaped by the envelope.
struct SNoiseBurst
{
    std::uint32_t seed = 1;
    float start = 0.0f;
    float length = 0.2f;
    float cutoffHz = 4000.0f;
    float endCutoffHz = 0.0f;
    float volume = 0.3f;
    float pan = 0.0f;
    SEnvelope envelope;
};

// The frequency of a note number (69 is A above middle C at 440 Hz, 12 numbers an octave).
float NoteHz(int note);

// Mixes a tone, or a noise burst, into the clip. With wrap, what runs past the end is folded onto the
// start, so that a looping piece has no gap and no cut-off note.
void AddTone(CSoundClip& clip, const SInstrument& instrument, const SNote& note, bool wrap = false);
void AddNoise(CSoundClip& clip, const SNoiseBurst& burst, bool wrap = false);

} // namespace contentbuild
