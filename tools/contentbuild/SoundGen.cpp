/*
 * Synthesises sound into a buffer of interleaved float samples, one frame per time step with one
 * or two channels. AddTone and AddNoise each render one event. They turn its start and envelope
 * span into frame counts, make each sample from a phase-accumulated wave or low-pass-filtered
 * noise, and shape it by the envelope. Each sample is mixed in through AddFrame, which pans it and
 * drops or wraps frames past the end. Normalize and FadeEdges act on whatever has been mixed so
 * far, so events added after them are left untouched.
 */
#include "SoundGen.h"

#include <algorithm>
#include <cmath>

namespace contentbuild
{

namespace
{

constexpr float kTwoPi = 6.28318530718f;

float Sine(float phase)
{
    return std::sin(kTwoPi * phase);
}

// The first harmonics of a wave: k = 1, 1 + step, ... up to count harmonics, each at 1/k, alternating
// in sign when asked.
float Harmonics(float phase, int step, int count, bool alternate, float scale)
{
    float sum = 0.0f;
    // Square uses step 2 and count 5, giving k = 1, 3, 5, 7, 9. Saw uses step 1 and count 8 with
    // alternating sign, giving +1, -1/2, +1/3 and so on.
    for (int i = 0, k = 1; i < count; ++i, k += step)
    {
        const float sign = alternate && (i % 2) ? -1.0f : 1.0f;
        sum += sign * Sine(phase * static_cast<float>(k)) / static_cast<float>(k);
    }
    return sum * scale;
}

float Wave(EWave wave, float phase)
{
    switch (wave)
    {
    case EWave::Triangle:
        // Phase minus its nearest integer lies in -0.5..0.5, and the rest maps it to -1..1. Phase
        // 0 gives -1, and phase 0.5 gives +1.
        return 2.0f * std::fabs(2.0f * (phase - std::floor(phase + 0.5f))) - 1.0f;
    case EWave::Square:
        return Harmonics(phase, 2, 5, false, 4.0f / 3.14159265f);
    case EWave::Saw:
        return Harmonics(phase, 1, 8, true, 2.0f / 3.14159265f);
    default:
        return Sine(phase);
    }
}

std::size_t ToFrames(float seconds, int rate)
{
    // Zero, negative or NaN seconds give no frames. Otherwise the value is rounded: 0.5 s at 44100
    // gives 22050.
    return seconds > 0.0f ? static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))) : 0;
}

} // namespace

// The rate is raised to at least 1 and the channels are clamped to 1 or 2. The buffer holds frames
// times channels samples, all starting at zero.
CSoundClip::CSoundClip(float seconds, int channels, int rate)
    : m_rate(std::max(rate, 1)), m_channels(std::clamp(channels, 1, 2)),
      m_samples(ToFrames(seconds, m_rate) * static_cast<std::size_t>(m_channels), 0.0f)
{
}

void CSoundClip::AddFrame(std::size_t frame, float value, float pan, bool wrap)
{
    const std::size_t frames = Frames();
    // An empty clip returns here, which keeps the wrap below from taking a modulo by zero.
    if (frames == 0)
        return;
    // Frames past the end are dropped unless wrap is set. With wrap, frame 105 in a 100-frame clip
    // lands on frame 5.
    if (frame >= frames)
    {
        if (!wrap)
            return;
        frame %= frames;
    }
    float* out = &m_samples[frame * static_cast<std::size_t>(m_channels)];
    if (m_channels == 1)
    {
        out[0] += value;
        return;
    }
    // Constant-power pan.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    // Pan -1 gives angle 0, so all of the signal goes left. Pan 0 gives a quarter pi, where cos
    // and sin are both 1/sqrt 2, so the sqrt 2 factor leaves each channel at the full value.
    out[0] += value * std::cos(angle) * 1.41421356f;
    out[1] += value * std::sin(angle) * 1.41421356f;
}

void CSoundClip::Normalize(float peak)
{
    float loudest = 0.0f;
    for (float s : m_samples)
        loudest = std::max(loudest, std::fabs(s));
    // A silent clip is left unchanged, which avoids dividing by zero.
    if (loudest <= 0.0f)
        return;
    const float gain = peak / loudest;
    for (float& s : m_samples)
        s *= gain;
}

void CSoundClip::FadeEdges(float seconds)
{
    const std::size_t frames = Frames();
    // The fade is capped at half the clip so the ramps at the two ends never overlap.
    const std::size_t fade = std::min(ToFrames(seconds, m_rate), frames / 2);
    const std::size_t channels = static_cast<std::size_t>(m_channels);
    for (std::size_t i = 0; i < fade; ++i)
    {
        // Gain rises from 0 at the outermost frame to (fade-1)/fade next to the untouched middle.
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        for (std::size_t c = 0; c < channels; ++c)
        {
            m_samples[i * channels + c] *= gain;
            m_samples[(frames - 1 - i) * channels + c] *= gain;
        }
    }
}

float SEnvelope::Level(float t, float length) const
{
    if (t < 0.0f)
        return 0.0f;
    // Clamping to the note length means the release starts from the level reached when the note
    // ended. A zero attack or decay skips its stage without dividing.
    const float held = std::min(t, length);
    float level = sustain;
    if (held < attack)
        level = held / attack;
    else if (held < attack + decay)
        level = 1.0f - (1.0f - sustain) * (held - attack) / decay;
    if (t <= length)
        return level;
    if (release <= 0.0f || t >= length + release)
        return 0.0f;
    // With sustain 0.5, length 1 and release 0.2, at t = 1.1 the level is 0.5 times 0.5, which
    // gives 0.25.
    return level * (1.0f - (t - length) / release);
}

float CNoiseSource::Next()
{
    // Xorshift steps with shifts of 13, 17 and 5. A zero state never changes, so Next would then
    // always return -1.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state >> 8) / 8388607.5f - 1.0f;
}

float NoteHz(int note)
{
    // Note 69 gives 440 Hz, note 81 gives 880 Hz, and each semitone multiplies by the twelfth root
    // of 2.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

void AddTone(CSoundClip& clip, const SInstrument& instrument, const SNote& note, bool wrap)
{
    const float rate = static_cast<float>(clip.Rate());
    const std::size_t first = ToFrames(note.start, clip.Rate());
    const std::size_t count = ToFrames(instrument.envelope.Span(note.length), clip.Rate());
    // An end frequency of zero or less means no glide.
    const float endFrequency = note.endFrequency > 0.0f ? note.endFrequency : note.frequency;
    float phase = 0.0f;
    float octavePhase = 0.0f;
    for (std::size_t i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) / rate;
        // Glide runs from 0 to 1 over the note and holds at 1 during the release.
        const float glide = note.length > 0.0f ? std::min(t / note.length, 1.0f) : 1.0f;
        float frequency = note.frequency + (endFrequency - note.frequency) * glide;
        if (instrument.vibratoDepth > 0.0f)
            frequency *= 1.0f + instrument.vibratoDepth * Sine(instrument.vibratoHz * t);
        float value = Wave(instrument.wave, phase);
        if (instrument.octaveMix > 0.0f)
            value += instrument.octaveMix * Sine(octavePhase);
        clip.AddFrame(first + i, value * note.volume * instrument.envelope.Level(t, note.length), note.pan,
                      wrap);
        // Phase is accumulated, not computed as frequency times t, so glide and vibrato change
        // pitch without jumps. It is wrapped to 0..1 to keep float precision.
        phase += frequency / rate;
        phase -= std::floor(phase);
        // The octave layer keeps its own phase at twice the frequency.
        octavePhase += 2.0f * frequency / rate;
        octavePhase -= std::floor(octavePhase);
    }
}

void AddNoise(CSoundClip& clip, const SNoiseBurst& burst, bool wrap)
{
    const float rate = static_cast<float>(clip.Rate());
    const std::size_t first = ToFrames(burst.start, clip.Rate());
    const std::size_t count = ToFrames(burst.envelope.Span(burst.length), clip.Rate());
    const float endCutoff = burst.endCutoffHz > 0.0f ? burst.endCutoffHz : burst.cutoffHz;
    // The same seed gives the same burst on every build.
    CNoiseSource noise(burst.seed);
    float filtered = 0.0f;
    for (std::size_t i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) / rate;
        const float glide = burst.length > 0.0f ? std::min(t / burst.length, 1.0f) : 1.0f;
        const float cutoff = burst.cutoffHz + (endCutoff - burst.cutoffHz) * glide;
        // This is a one-pole low-pass. At a 1000 Hz cutoff and a 44100 rate, alpha is about 0.133.
        const float alpha = 1.0f - std::exp(-kTwoPi * cutoff / rate);
        // The filtered value moves alpha of the way toward each new noise sample. It starts at 0,
        // so the burst fades in briefly.
        filtered += alpha * (noise.Next() - filtered);
        clip.AddFrame(first + i, filtered * burst.volume * burst.envelope.Level(t, burst.length), burst.pan,
                      wrap);
    }
}

} // namespace contentbuild
