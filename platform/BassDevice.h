#pragma once
// The device behind the calls of platform/Bass.h, for tests, benchmarks and tools: which output
// BASS_Init opens, and access to the mixer and the open output.

class AudioMixer;
class AudioOutput;
class NullAudioOutput;

// When set, BASS_Init opens the null output whatever device it is asked for, so code that asks for
// the default device can be driven by hand (NullAudioOutput::mix).
void BassDevice_SetForceNullOutput(bool force);

// The output opened by BASS_Init, or null while no device is open.
AudioOutput* BassDevice_GetOutput();
// The open null output, or null while no device is open or the open one is another output.
NullAudioOutput* BassDevice_GetNullOutput();
// The mixer (it exists whether or not a device is open).
AudioMixer& BassDevice_GetMixer();

// Samples are decoded whole; a longer file does not load as a sample.
constexpr unsigned long kBassMaxSampleFrames = 44100ul * 600;
