// Mixing 32 voices at once, reported as the ratio of audio time mixed to wall time
// ("realtime_ratio": 100 means one second of sound takes 10 ms to mix).

#include <benchmark/benchmark.h>

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/AudioOutput.h"
#include "platform/Bass.h"
#include "platform/BassDevice.h"

namespace
{

constexpr std::size_t kFramesPerMix = 1024;

bool WriteTone(const std::string& path, int format, int frames, double pitch)
{
    SF_INFO info = {};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<float> data(2 * static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        data[2 * i] = data[2 * i + 1] = 0.2f * static_cast<float>(std::sin(i * pitch));
    bool ok = sf_writef_float(file, data.data(), frames) == frames;
    sf_close(file);
    return ok;
}

// 32 looping voices: streams decoded while they play (Ogg Vorbis), the rest sample playbacks
// (8 per sample). With sliding set, every voice has a volume slide running.
void MixVoices(benchmark::State& state, int streams, bool sliding)
{
    char pattern[] = "/tmp/ge20bench-XXXXXX";
    if (!::mkdtemp(pattern) || !BASS_Init(0, 44100, 0, nullptr, nullptr))
    {
        state.SkipWithError("no temporary folder or audio device");
        return;
    }
    std::filesystem::path folder = pattern;
    std::vector<DWORD> voices;
    for (int i = 0; i < 4 && static_cast<int>(voices.size()) < 32 - streams; ++i)
    {
        std::string path = (folder / ("sample" + std::to_string(i) + ".wav")).string();
        WriteTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 0.02 + 0.01 * i);
        HSAMPLE sample =
            BASS_SampleLoad(FALSE, path.c_str(), 0, 0, 8, BASS_SAMPLE_LOOP | BASS_SAMPLE_OVER_POS);
        // Each channel plays at once: a channel that does not play is handed out again.
        for (int j = 0; j < 8 && static_cast<int>(voices.size()) < 32 - streams; ++j)
        {
            voices.push_back(BASS_SampleGetChannel(sample, FALSE));
            BASS_ChannelPlay(voices.back(), FALSE);
        }
    }
    for (int i = 0; i < streams; ++i)
    {
        std::string path = (folder / ("music" + std::to_string(i) + ".ogg")).string();
        WriteTone(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100 * 10, 0.03 + 0.01 * i);
        voices.push_back(BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, BASS_SAMPLE_LOOP));
        BASS_ChannelPlay(voices.back(), FALSE);
    }

    NullAudioOutput* out = BassDevice_GetNullOutput();
    for (auto _ : state)
    {
        if (sliding)
            for (DWORD voice : voices)
                BASS_ChannelSlideAttribute(voice, BASS_ATTRIB_VOL, 0.5f, 1000);
        out->mix(kFramesPerMix);
        benchmark::DoNotOptimize(out->lastFrames().data());
    }
    state.counters["voices"] = static_cast<double>(BassDevice_GetMixer().PlayingCount());
    state.counters["realtime_ratio"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFramesPerMix / 44100.0, benchmark::Counter::kIsRate);
    BASS_Free();
    std::filesystem::remove_all(folder);
}

void BM_Mix32SampleVoices(benchmark::State& state)
{
    MixVoices(state, 0, false);
}
void BM_Mix32SampleVoicesSliding(benchmark::State& state)
{
    MixVoices(state, 0, true);
}
void BM_Mix28SamplesAnd4VorbisStreams(benchmark::State& state)
{
    MixVoices(state, 4, false);
}

} // namespace

BENCHMARK(BM_Mix32SampleVoices);
BENCHMARK(BM_Mix32SampleVoicesSliding);
BENCHMARK(BM_Mix28SamplesAnd4VorbisStreams);
