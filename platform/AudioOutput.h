#pragma once
// Where the mixer's frames go: the SDL2 audio device, or a null output that mixes only when asked,
// so that tests pull exact numbers of frames at once.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class AudioMixer;

class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    // Opens the output for the mixer; output starts running. False when it cannot be opened.
    virtual bool Open(AudioMixer* mixer) = 0;
    virtual void Close() = 0;
    // Resumes and pauses mixing.
    virtual void Start() = 0;
    virtual void Pause() = 0;
    virtual bool IsRunning() const = 0;
    // Frames mixed since the output was opened.
    std::uint64_t FramesMixed() const { return m_framesMixed.load(); }

protected:
    std::atomic<std::uint64_t> m_framesMixed{0};
};

// The default audio device through SDL2, 44,100 Hz stereo float; SDL's thread pulls the mixer.
class SdlAudioOutput final : public AudioOutput
{
public:
    ~SdlAudioOutput() override;
    bool Open(AudioMixer* mixer) override;
    void Close() override;
    void Start() override;
    void Pause() override;
    bool IsRunning() const override { return m_running; }

private:
    static void Callback(void* user, std::uint8_t* stream, int length);

    AudioMixer* m_mixer = nullptr;
    std::uint32_t m_device = 0;
    bool m_running = false;
};

// No device: frames are mixed only by mix(), on the calling thread.
class NullAudioOutput final : public AudioOutput
{
public:
    bool Open(AudioMixer* mixer) override;
    void Close() override;
    void Start() override { m_running = true; }
    void Pause() override { m_running = false; }
    bool IsRunning() const override { return m_running; }

    // Mixes frames frames (when running; paused, nothing moves) and keeps them in lastFrames().
    // Answers whether anything was mixed.
    bool mix(std::size_t frames);
    // The frames of the last mix(), 2 floats each.
    const std::vector<float>& lastFrames() const { return m_frames; }

private:
    AudioMixer* m_mixer = nullptr;
    std::atomic<bool> m_running{false};
    std::vector<float> m_frames;
};
