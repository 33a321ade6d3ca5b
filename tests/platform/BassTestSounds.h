#pragma once
// Sound files for the audio tests, written with libsndfile, and a capture of the audio layer's log.

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AudioLog.h"

// Writes frames frames of channels channels at rate; value(frame, channel) gives each value.
inline bool WriteSoundFile(const std::string& path, int format, int rate, int channels, int frames,
                           const std::function<float(int, int)>& value)
{
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<float> data(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[static_cast<std::size_t>(i * channels + c)] = value(i, c);
    sf_count_t written = sf_writef_float(file, data.data(), frames);
    sf_close(file);
    return written == frames;
}

// A stereo 44,100 Hz float WAV holding one value throughout: mixed levels can be compared exactly.
inline bool WriteLevelWav(const std::string& path, int frames, float level)
{
    return WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 2, frames,
                          [level](int, int) { return level; });
}

// A stereo 44,100 Hz float WAV whose frame i holds (i + 1) / 65536 on both sides: the output shows
// which frame plays.
inline bool WriteRampWav(const std::string& path, int frames)
{
    return WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 2, frames,
                          [](int i, int) { return static_cast<float>(i + 1) / 65536.0f; });
}

// The value a ramp frame holds.
inline float RampValue(int frame)
{
    return static_cast<float>(frame + 1) / 65536.0f;
}

// A sine tone, for the compressed formats.
inline bool WriteToneFile(const std::string& path, int format, int rate, int channels, int frames)
{
    return WriteSoundFile(path, format, rate, channels, frames,
                          [rate](int i, int)
                          { return 0.5f * static_cast<float>(std::sin(i * 2764.6 / rate)); });
}

// Collects the audio layer's log lines while it lives.
class AudioLogCapture
{
public:
    AudioLogCapture()
    {
        m_previous = AudioLog_SetSink(&AudioLogCapture::Sink);
        Lines().clear();
    }
    ~AudioLogCapture() { AudioLog_SetSink(m_previous); }
    AudioLogCapture(const AudioLogCapture&) = delete;
    AudioLogCapture& operator=(const AudioLogCapture&) = delete;

    std::vector<std::string> Take()
    {
        std::lock_guard lock(Mutex());
        std::vector<std::string> lines;
        lines.swap(Lines());
        return lines;
    }

private:
    static void Sink(const char* line)
    {
        std::lock_guard lock(Mutex());
        Lines().emplace_back(line);
    }
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    AudioLogSink m_previous = nullptr;
};
