/*
 * Runs the mixer either from SDL's audio thread, clamping each mixed buffer to -1..1, or only when
 * a test calls NullAudioOutput::mix; both count the frames mixed.
 */
#include "platform/AudioOutput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/AudioLog.h"
#include "platform/AudioMixer.h"

SdlAudioOutput::~SdlAudioOutput()
{
    Close();
}

bool SdlAudioOutput::Open(AudioMixer* mixer)
{
    // Opening again first releases any device that is already open.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        AudioLog_Print("Audio output: SDL audio cannot start: %s\n", SDL_GetError());
        return false;
    }
    // The mixer is set before the device opens because the callback reads it.
    m_mixer = mixer;
    SDL_AudioSpec want = {};
    want.freq = AudioMixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have = {};
    // With no changes allowed, SDL converts to the requested format itself, so have is not
    // consulted.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0)
    {
        AudioLog_Print("Audio output: the audio device cannot be opened: %s\n", SDL_GetError());
        // Each successful SDL_InitSubSystem is matched by exactly one SDL_QuitSubSystem, either
        // here or in Close.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_mixer = nullptr;
        return false;
    }
    m_framesMixed = 0;
    Start();
    return true;
}

void SdlAudioOutput::Close()
{
    if (m_device == 0)
        return;
    // Closing waits for a running callback to return.
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_device = 0;
    m_running = false;
    m_mixer = nullptr;
}

void SdlAudioOutput::Start()
{
    if (m_device == 0)
        return;
    SDL_PauseAudioDevice(m_device, 0);
    m_running = true;
}

void SdlAudioOutput::Pause()
{
    if (m_device == 0)
        return;
    SDL_PauseAudioDevice(m_device, 1);
    m_running = false;
}

void SdlAudioOutput::Callback(void* user, std::uint8_t* stream, int length)
{
    auto* self = static_cast<SdlAudioOutput*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    // Each frame is two floats: 8,192 bytes are 1,024 frames.
    std::size_t frames = static_cast<std::size_t>(length) / (2 * sizeof(float));
    self->m_mixer->Mix(out, frames);
    // The mixer sums channels without limit, so the values are clamped before they reach the
    // device.
    for (std::size_t i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    self->m_framesMixed += frames;
}

bool NullAudioOutput::Open(AudioMixer* mixer)
{
    m_mixer = mixer;
    m_framesMixed = 0;
    m_running = true;
    return true;
}

void NullAudioOutput::Close()
{
    m_mixer = nullptr;
    m_running = false;
}

bool NullAudioOutput::mix(std::size_t frames)
{
    // Nothing is mixed after Close or while paused, and m_frames keeps the previous mix.
    if (!m_mixer || !m_running)
        return false;
    m_frames.resize(2 * frames);
    m_mixer->Mix(m_frames.data(), frames);
    m_framesMixed += frames;
    return true;
}
